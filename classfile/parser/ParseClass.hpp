// One parse of one class file from bytes in memory: the lexer, the parser and a filled node
// factory, as every reader of class files sets them up.
#pragma once
#include <antlr/AST.hpp>

#include <cstddef>
#include <string>
#include <vector>

struct ParsedClass {
    antlr::RefAST tree;             // the MAGIC_NUMBER node and its six siblings
    std::string className;          // internal form
    std::string classPathRoot;      // empty unless a path was given
    unsigned char versionBytes[4] = {0, 0, 0, 0};
    bool isInterface = false;
    bool hasNativeMethods = false;
    std::vector<antlr::RefAST> constantPool;  // entry nodes by pool index
};

// Parses the class file held in `data`. `path`, when not empty, is the file's path: it must
// end in the class's relative file name, and its class-path root is added to the class path.
// Throws the parser's antlr::ANTLRException subclasses on malformed input.
ParsedClass parseClassBytes(const unsigned char* data, std::size_t size, const std::string& path = std::string());
