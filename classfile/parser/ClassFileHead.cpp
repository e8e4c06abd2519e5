/*
 * Skips a class file's constant pool entry by entry, by each tag's fixed size or a UTF-8 entry's
 * length, to reach the access flags after it. A wrapper turns the three-way answer into a bool,
 * and a tree reader takes the flags from a parsed class instead.
 */
#include "ClassFileHead.hpp"

#include "ClassFileAST.hpp"

HeadRead readHeadAccessFlags(const unsigned char* b, std::size_t size, unsigned& flags)
{
    const auto u16 = [&](std::size_t at) -> unsigned { return (b[at] << 8) | b[at + 1]; };
    static const unsigned char magic[] = {0xCA, 0xFE, 0xBA, 0xBE};
    // Only the magic bytes present are compared, so a matching prefix shorter than four bytes
    // answers Short, not Malformed.
    for (std::size_t i = 0; i < 4 && i < size; ++i)
        if (b[i] != magic[i])
            return HeadRead::Malformed;
    if (size < 10)
        return HeadRead::Short;
    // The pool count, after the magic and versions, is one more than the entries, so the loop
    // starts at 1.
    const unsigned count = u16(8);
    std::size_t at = 10;
    for (unsigned i = 1; i < count; ++i) {
        if (at >= size)
            return HeadRead::Short;
        switch (b[at]) {
        case 1: // UTF-8: a length, then the bytes
            if (at + 3 > size)
                return HeadRead::Short;
            // Tag, two length bytes, then the text: a length of 5 read at 10 moves on to 18.
            at += 3 + u16(at + 1);
            break;
        case 3: case 4: case 9: case 10: case 11: case 12: case 17: case 18:
            at += 5;
            break;
        case 5: case 6: // long and double take two entries
            at += 9;
            // The extra step counts the second pool slot such an entry takes.
            ++i;
            break;
        case 7: case 8: case 16: case 19: case 20:
            at += 3;
            break;
        case 15:
            at += 4;
            break;
        default:
            return HeadRead::Malformed;
        }
    }
    // The flags are the two bytes just past the pool.
    if (at + 2 > size)
        return HeadRead::Short;
    flags = u16(at);
    return HeadRead::Whole;
}

bool headAccessFlags(const unsigned char* b, std::size_t size, unsigned& flags)
{
    return readHeadAccessFlags(b, size, flags) == HeadRead::Whole;
}

unsigned classAccessFlags(antlr::RefAST tree)
{
    // Three steps from the first class-level node reach the fourth.
    for (int i = 0; i < 3 && tree; ++i)
        tree = tree->getNextSibling();
    auto* flags = tree ? dynamic_cast<ShortAST*>(tree->getFirstChild().get()) : nullptr;
    return flags ? flags->getValue() : 0;
}
