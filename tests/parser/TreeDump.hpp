// Whole-tree comparison for the parser tests: a parsed tree written out as text (every
// node's type, node class, text and value bytes, children in order), and the same text made
// straight from the bytes of a well-formed class file by a plain reader that builds no nodes.
#pragma once
#include <antlr/AST.hpp>

#include <cstddef>
#include <string>

// The text of a sibling list and everything below it.
std::string dumpTree(const antlr::RefAST& first);

// The text that the tree of a well-formed class file must dump to. Throws std::runtime_error
// on input it does not understand; it is no checker of malformed files.
std::string referenceDump(const unsigned char* data, std::size_t size);
