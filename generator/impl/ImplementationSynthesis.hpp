// The Java side of an interface implementation: runs the builder over an interface's tree and
// writes the class it synthesised as class-file bytes and as C array text.
#pragma once
#include <string>

#include <antlr/AST.hpp>

#include "ImplementationMethodSink.hpp"

class ClassLoadProblems;

struct ImplementationClass {
    std::string newClassName;  // internal name, with '/'
    std::string bytes;         // the class file
    std::string cArrayText;    // the bytes as C array text, 15 to a line
};

// Builds the implementation class of the interface whose parsed tree is given; the sink (may
// be null) receives the new class's methods. Throws antlr::ANTLRException (or a subclass) when
// the tree is not an interface's or the class cannot be built or written; the sink has then
// received nothing. What the loads of the superinterfaces met is added to problems.
ImplementationClass synthesizeImplementation(antlr::RefAST interfaceTree, ImplementationMethodSink* sink,
                                             ClassLoadProblems& problems);
