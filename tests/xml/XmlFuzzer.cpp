// libFuzzer target: whatever loads is written without a crash, and in either layout what was
// written loads again and writes to the same text (or the save refuses with xml::Error, as for
// a character the file's encoding cannot hold in a CDATA section).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "xml/dom.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    xml::Document doc;
    if (!doc.loadXML(std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    for (xml::Layout layout : {xml::Layout::Compact, xml::Layout::ProjectFile}) {
        doc.setLayout(layout);
        std::string once;
        try {
            once = doc.xml();
        } catch (const xml::Error&) {
            continue;
        }
        xml::Document again;
        again.setLayout(layout);
        if (!again.loadXML(once))
            std::abort();  // what was written must load
        if (again.xml() != once)
            std::abort();  // and write the same again
    }
    return 0;
}
