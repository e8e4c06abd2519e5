// One parse of one class file from bytes in memory: the lexer, the parser and a filled node
// factory, as every reader of class files sets them up.
#pragma once
#include <antlr/AST.hpp>
#include <antlr/ANTLRException.hpp>

#include <cstddef>
#include <string>
#include <vector>

// The constant pool's entry nodes by pool index, as the parser read them: element 0, and the
// slot after a Long or Double entry, are the null tree. Made from the tree's CONSTANT_POOL node
// when first asked for: most callers never ask, and a parse then makes no list of its own.
class PoolEntries {
public:
    PoolEntries() = default;
    explicit PoolEntries(antlr::RefAST poolRoot) : m_root(poolRoot) {}

    std::size_t size() const { return list().size(); }
    bool empty() const { return list().empty(); }
    const antlr::RefAST& operator[](std::size_t i) const { return list()[i]; }
    const antlr::RefAST& at(std::size_t i) const { return list().at(i); }
    const antlr::RefAST& back() const { return list().back(); }
    std::vector<antlr::RefAST>::const_iterator begin() const { return list().begin(); }
    std::vector<antlr::RefAST>::const_iterator end() const { return list().end(); }

private:
    const std::vector<antlr::RefAST>& list() const;
    antlr::RefAST m_root;
    mutable std::vector<antlr::RefAST> m_list;
    mutable bool m_made = false;
};

struct ParsedClass {
    antlr::RefAST tree;             // the MAGIC_NUMBER node and its six siblings
    std::string className;          // internal form
    std::string classPathRoot;      // empty unless a path was given
    unsigned char versionBytes[4] = {0, 0, 0, 0};
    bool isInterface = false;
    bool hasNativeMethods = false;
    PoolEntries constantPool;       // entry nodes by pool index
};

class ClassPathServices;

// Parses the class file held in `data`. `path`, when not empty, is the file's path: it must
// end in the class's relative file name, and its class-path root is added to the class path.
// The super types are loaded, and the root added, through `services` (null: not at all); the
// form without it uses the process-wide services (classPathServices()).
// Throws the parser's antlr::ANTLRException subclasses on malformed input.
ParsedClass parseClassBytes(const unsigned char* data, std::size_t size, const std::string& path = std::string());
ParsedClass parseClassBytes(const unsigned char* data, std::size_t size, const std::string& path,
                            ClassPathServices* services);

// Why the bytes (data, size) that a parse refused with `e` are no class, as a message tells the
// user, in the words of the system's other refusals: "the file is empty", "not a class file: it
// begins with 50 4B 03 04, not CA FE BA BE", "the file is cut short: it ends after 10 bytes",
// "damaged class file: ...". The parser's own texts are checks written as source or the grammar
// runtime's words ("expecting BYTE, found ''"), which tell a user nothing.
std::string parseFailureReason(const antlr::ANTLRException& e, const unsigned char* data, std::size_t size);
