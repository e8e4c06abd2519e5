/*
 * Builds class-file bytes by hand. The put helpers append big-endian values of one, two or four
 * bytes. The pool methods append constant-pool entries and return each entry's index. bytes then
 * lays out the header, the pool, the class fields, the field, method and attribute sections and a
 * trailer, writing every count exactly as the caller set it.
 */
#include "ClassImage.hpp"

void put1(std::vector<unsigned char>& v, unsigned x) { v.push_back(static_cast<unsigned char>(x)); }
void put2(std::vector<unsigned char>& v, unsigned x)
{
    // The high byte goes first: 0x1234 is written as 0x12, 0x34, and the cast in put1 keeps only
    // the low 8 bits.
    put1(v, x >> 8);
    put1(v, x);
}
void put4(std::vector<unsigned char>& v, std::uint32_t x)
{
    put2(v, x >> 16);
    put2(v, x & 0xFFFF);
}

std::vector<unsigned char> attribute(unsigned nameIndex, std::uint32_t length, const std::vector<unsigned char>& body)
{
    std::vector<unsigned char> v;
    put2(v, nameIndex);
    put4(v, length);
    v.insert(v.end(), body.begin(), body.end());
    return v;
}

unsigned ClassImage::utf8(const std::string& s)
{
    put1(pool, 1);
    put2(pool, static_cast<unsigned>(s.size()));
    pool.insert(pool.end(), s.begin(), s.end());
    // The index before the increment is returned, so on a fresh image the first entry gets index
    // 1.
    return poolCount++;
}

unsigned ClassImage::classRef(const std::string& name)
{
    // The name entry is added first so that the Class entry can refer back to it: on a fresh image
    // the name is entry 1 and the Class entry is 2.
    unsigned n = utf8(name);
    put1(pool, 7);
    put2(pool, n);
    return poolCount++;
}

unsigned ClassImage::longConst(std::int64_t v)
{
    put1(pool, 5);
    put4(pool, static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) >> 32));
    put4(pool, static_cast<std::uint32_t>(v));
    unsigned index = poolCount;
    // A Long entry takes two pool indices, so a long at index 3 makes the next entry 5.
    poolCount += 2;
    return index;
}

void ClassImage::rawEntry(const std::vector<unsigned char>& bytes, unsigned slots)
{
    pool.insert(pool.end(), bytes.begin(), bytes.end());
    // With slots set to 2, a raw entry takes two indices, as a long does.
    poolCount += slots;
}

std::vector<unsigned char> ClassImage::bytes() const
{
    // The class-file magic is followed by minor version 3.
    std::vector<unsigned char> v = {0xCA, 0xFE, 0xBA, 0xBE, 0x00, 0x03};
    put2(v, major);
    put2(v, poolCount);
    v.insert(v.end(), pool.begin(), pool.end());
    put2(v, accessFlags);
    put2(v, thisClass);
    put2(v, superClass);
    put2(v, static_cast<unsigned>(interfaces.size()));
    for (unsigned i : interfaces)
        put2(v, i);
    put2(v, fieldsCount);
    v.insert(v.end(), fields.begin(), fields.end());
    put2(v, methodsCount);
    v.insert(v.end(), methods.begin(), methods.end());
    put2(v, attributesCount);
    v.insert(v.end(), attributes.begin(), attributes.end());
    v.insert(v.end(), trailer.begin(), trailer.end());
    return v;
}
