// libFuzzer target: any input either parses or fails with a parser exception.
#include "ParseClass.hpp"

#include <antlr/ANTLRException.hpp>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        parseClassBytes(data, size);
    } catch (const antlr::ANTLRException&) {
    }
    return 0;
}
