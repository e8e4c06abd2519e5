#ifndef NUVIX_EMITTER_WRITECLASS_HPP
#define NUVIX_EMITTER_WRITECLASS_HPP

#include <ostream>
#include <string>

#include <antlr/AST.hpp>

// Writes one class-file tree (its first top-level node) to `out` (may be null) and answers
// the number of errors the writer reported; 0 means the class was written whole.
int writeClassFile(antlr::RefAST tree, std::ostream* out);

// Writes one class-file tree into `bytes`; true when it was written without an error.
bool writeClassBytes(antlr::RefAST tree, std::string& bytes);

#endif
