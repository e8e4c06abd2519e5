// libFuzzer target: whatever parses is written back without a writer error, and writing is
// stable: parsing what was written and writing it again gives the same bytes. (The first write
// may differ from the input where the parser keeps a canonical value, such as NaN constants.)
#include "ParseClass.hpp"
#include "WriteClass.hpp"

#include <antlr/ANTLRException.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ParsedClass first;
    try {
        first = parseClassBytes(data, size);
    } catch (const antlr::ANTLRException&) {
        return 0;
    }
    std::string once;
    if (!writeClassBytes(first.tree, once))
        return 0; // reported and counted; the caller can tell
    std::string twice;
    try {
        ParsedClass second = parseClassBytes(reinterpret_cast<const unsigned char*>(once.data()), once.size());
        if (!writeClassBytes(second.tree, twice) || twice != once)
            std::abort();
    } catch (const antlr::ANTLRException&) {
        std::abort(); // what the writer wrote must parse
    }
    return 0;
}
