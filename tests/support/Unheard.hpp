// A place for the problems of a load or walk that a test does not look at:
//     loader.loadClass(tree, name, "", Unheard());
// The temporary lives to the end of the call.
#pragma once
#include "ClassFileLoader.hpp"

struct Unheard {
    ClassLoadProblems problems;
    operator ClassLoadProblems&() { return problems; }
};
