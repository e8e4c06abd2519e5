// A class's access flags, read from the head of its class file (the constant pool comes before
// them) without a parse, or from a parsed tree. Choosing classes by their flags out of a whole
// archive needs no more: java.base has six thousand classes, half of them not public.
#pragma once
#include <antlr/AST.hpp>

#include <cstddef>

// What the first bytes of a class file tell of its flags: read (Whole), not yet (Short: the
// bytes end before them, and more of the file may tell), or never (Malformed: no class file's
// head).
enum class HeadRead { Whole, Short, Malformed };
HeadRead readHeadAccessFlags(const unsigned char* data, std::size_t size, unsigned& flags);

// False when the bytes do not hold a whole, well-formed head of a class file up to the flags.
bool headAccessFlags(const unsigned char* data, std::size_t size, unsigned& flags);

// The access flags of a parsed class (the tree parseClassBytes answers): the first child of its
// fourth class-level node; 0 for a tree without them.
unsigned classAccessFlags(antlr::RefAST tree);
