// libFuzzer target of the input driver's script language: any text either loads as actions or
// is refused with an InputError that names its line; nothing else may come of it (no crash, no
// other exception, no read outside the text). Loading only parses: no action runs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        ui::driver::load(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const ui::driver::InputError& e) {
        const std::string what = e.what();
        if (what.empty())
            __builtin_trap();
    }
    ui::driver::reset();
    return 0;
}
