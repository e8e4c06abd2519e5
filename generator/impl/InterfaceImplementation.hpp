// The interface implementation run for one class marked to be implemented in C++: creates
// <pkg_Interface>JNIImpl.h and .cpp in the output folder, loads the interface, synthesises its
// Java implementation class and writes the C++ class that embeds it. This is one of the three
// writers over a generator job (with ProxyWriter and the delegator writer); it takes the job
// that the run made for the class.
#pragma once
#include <string>

#include <antlr/AST.hpp>

class ClassLoadProblems;
class ProxyGenerator;

// folder must end with a path separator. True when both files were written whole; on failure
// the old files stay as they were, a line in the log and the run's failures name the
// cause, and the interface is not recorded as implemented.
bool writeInterfaceImpl(ProxyGenerator& generator, std::string folder, bool usePrecompiledHeader);

// With both of the generator's streams set: synthesises the class from the interface's tree
// and writes both texts into them. False, with nothing written, when the class cannot be
// built or a stream is missing; the generator then fails with "<class>: <why>". What the
// loads of the superinterfaces met is added to problems.
bool writeInterfaceImplFiles(ProxyGenerator& generator, antlr::RefAST interfaceTree, bool usePrecompiledHeader,
                             ClassLoadProblems& problems);
