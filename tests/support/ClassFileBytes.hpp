// A class file assembled item by item, for tests that compare synthesised classes byte for byte.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class ClassFileBytes {
public:
    ClassFileBytes& u1(unsigned v) { data.push_back(static_cast<char>(v & 0xff)); return *this; }
    ClassFileBytes& u2(unsigned v) { return u1(v >> 8).u1(v); }
    ClassFileBytes& u4(uint32_t v) { return u2(v >> 16).u2(v & 0xffff); }
    ClassFileBytes& raw(const std::string& s) { data += s; return *this; }
    ClassFileBytes& utf8(const std::string& s) { return u1(1).u2(static_cast<unsigned>(s.size())).raw(s); }
    ClassFileBytes& cls(unsigned name) { return u1(7).u2(name); }
    ClassFileBytes& nameAndType(unsigned n, unsigned t) { return u1(12).u2(n).u2(t); }
    ClassFileBytes& methodref(unsigned c, unsigned nt) { return u1(10).u2(c).u2(nt); }
    ClassFileBytes& fieldref(unsigned c, unsigned nt) { return u1(9).u2(c).u2(nt); }
    // A Code attribute without exception table and attributes.
    ClassFileBytes& code(unsigned codeName, unsigned maxStack, unsigned maxLocals, const std::vector<unsigned>& ops) {
        u2(codeName).u4(static_cast<uint32_t>(12 + ops.size())).u2(maxStack).u2(maxLocals);
        u4(static_cast<uint32_t>(ops.size()));
        for (unsigned op : ops)
            u1(op);
        return u2(0).u2(0);
    }
    std::string data;
};

// Lower-case hexadecimal digits of bytes, for readable comparisons.
inline std::string hexOf(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

} // namespace testsupport
