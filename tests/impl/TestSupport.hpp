// Helpers of the implementation generator's tests: fixture classes parsed from the build's
// class folders, and class files written out byte by byte.
#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <antlr/AST.hpp>

#include "ImplementationMethodSink.hpp"
#include "ParseClass.hpp"

namespace impltest {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The parsed tree of a fixture class, by its path under the class folder ("a/b/Listener").
inline antlr::RefAST fixtureTree(const std::string& relative, const std::string& folder = IMPL_CLASSES) {
    const std::string bytes = readFile(folder + "/" + relative + ".class");
    return parseClassBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()).tree;
}

// Records what the builder hands over.
struct RecordingSink : ImplementationMethodSink {
    void addMethod(const ImplementedMethod& m) override { methods.push_back(m); }
    void setIsInterface(bool value) override {
        interfaceCalls++;
        isInterface = value;
    }
    std::vector<ImplementedMethod> methods;
    int interfaceCalls = 0;
    bool isInterface = true;
};

// A class file assembled item by item.
class Bytes {
public:
    Bytes& u1(unsigned v) { data.push_back(static_cast<char>(v & 0xff)); return *this; }
    Bytes& u2(unsigned v) { return u1(v >> 8).u1(v); }
    Bytes& u4(uint32_t v) { return u2(v >> 16).u2(v & 0xffff); }
    Bytes& raw(const std::string& s) { data += s; return *this; }
    Bytes& utf8(const std::string& s) { return u1(1).u2(static_cast<unsigned>(s.size())).raw(s); }
    Bytes& cls(unsigned name) { return u1(7).u2(name); }
    Bytes& nameAndType(unsigned n, unsigned t) { return u1(12).u2(n).u2(t); }
    Bytes& methodref(unsigned c, unsigned nt) { return u1(10).u2(c).u2(nt); }
    Bytes& fieldref(unsigned c, unsigned nt) { return u1(9).u2(c).u2(nt); }
    Bytes& code(unsigned codeName, unsigned maxStack, unsigned maxLocals, const std::vector<unsigned>& ops) {
        u2(codeName).u4(static_cast<uint32_t>(12 + ops.size())).u2(maxStack).u2(maxLocals);
        u4(static_cast<uint32_t>(ops.size()));
        for (unsigned op : ops)
            u1(op);
        return u2(0).u2(0);
    }
    std::string data;
};

} // namespace impltest
