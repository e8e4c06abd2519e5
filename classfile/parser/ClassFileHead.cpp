#include "ClassFileHead.hpp"

#include "ClassFileAST.hpp"

bool headAccessFlags(const unsigned char* b, std::size_t size, unsigned& flags)
{
    const auto u16 = [&](std::size_t at) -> unsigned { return (b[at] << 8) | b[at + 1]; };
    if (size < 10 || b[0] != 0xCA || b[1] != 0xFE || b[2] != 0xBA || b[3] != 0xBE)
        return false;
    const unsigned count = u16(8);
    std::size_t at = 10;
    for (unsigned i = 1; i < count; ++i) {
        if (at >= size)
            return false;
        switch (b[at]) {
        case 1: // UTF-8: a length, then the bytes
            if (at + 3 > size)
                return false;
            at += 3 + u16(at + 1);
            break;
        case 3: case 4: case 9: case 10: case 11: case 12: case 17: case 18:
            at += 5;
            break;
        case 5: case 6: // long and double take two entries
            at += 9;
            ++i;
            break;
        case 7: case 8: case 16: case 19: case 20:
            at += 3;
            break;
        case 15:
            at += 4;
            break;
        default:
            return false;
        }
    }
    if (at + 2 > size)
        return false;
    flags = u16(at);
    return true;
}

unsigned classAccessFlags(antlr::RefAST tree)
{
    for (int i = 0; i < 3 && tree; ++i)
        tree = tree->getNextSibling();
    auto* flags = tree ? dynamic_cast<ShortAST*>(tree->getFirstChild().get()) : nullptr;
    return flags ? flags->getValue() : 0;
}
