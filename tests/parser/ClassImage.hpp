// Builds class-file bytes by hand, for inputs that javac never writes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ClassImage {
    unsigned major = 45;               // minor version 3
    std::vector<unsigned char> pool;   // entries after the count
    unsigned poolCount = 1;            // constant_pool_count
    unsigned accessFlags = 0x0021;
    unsigned thisClass = 0, superClass = 0;
    std::vector<unsigned> interfaces;
    std::vector<unsigned char> fields;      // after fields_count
    unsigned fieldsCount = 0;
    std::vector<unsigned char> methods;     // after methods_count
    unsigned methodsCount = 0;
    std::vector<unsigned char> attributes;  // after attributes_count
    unsigned attributesCount = 0;
    std::vector<unsigned char> trailer;     // bytes after the class

    unsigned utf8(const std::string& s);
    unsigned classRef(const std::string& name);   // a Class entry and its name
    unsigned longConst(std::int64_t v);           // takes two slots
    void rawEntry(const std::vector<unsigned char>& bytes, unsigned slots = 1);

    std::vector<unsigned char> bytes() const;
};

// Appenders for hand-written bodies.
void put1(std::vector<unsigned char>& v, unsigned x);
void put2(std::vector<unsigned char>& v, unsigned x);
void put4(std::vector<unsigned char>& v, std::uint32_t x);
// One attribute: name index, length (as given), body.
std::vector<unsigned char> attribute(unsigned nameIndex, std::uint32_t length, const std::vector<unsigned char>& body);
inline std::vector<unsigned char> attribute(unsigned nameIndex, const std::vector<unsigned char>& body)
{
    return attribute(nameIndex, static_cast<std::uint32_t>(body.size()), body);
}
