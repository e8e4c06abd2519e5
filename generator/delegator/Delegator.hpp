// The delegator run for one Java class or interface: creates <pkg_Class>JNIDelegator.h and .cpp
// in the output folder, loads the type through the class path, builds its Java delegator class
// and writes the C++ class that embeds it. This is one of the three writers over a generator
// job (with ProxyWriter and the implementation writer); it takes the job made for the class. No
// command of the add-in runs it.
#pragma once
#include <set>
#include <string>

#include <antlr/AST.hpp>

#include "ClassModel.hpp"

class ClassLoadProblems;
class ProxyGenerator;

// The builder's intake: a record of each method of the class it built, of two records with one
// name and descriptor the first kept. Names and descriptors that hold "$" (nested classes) are
// kept: their entry points are named as `javac -h` names them. The generator of the class (may
// be null) hears the builder's warnings and learns that what was built is a class.
class DelegatedMethods {
public:
    explicit DelegatedMethods(ProxyGenerator* generator = nullptr) : generator_(generator) {}
    void add(const MethodInfo& record) { methods_.insert(record); }
    const ClassModel::MethodSet& all() const { return methods_; }
    // Keys of the methods that the input declares or its class chain holds: what the class's
    // own Java callers reach where one name and parameters come with unrelated results.
    void addOwnKey(const std::string& key) { ownKeys_.insert(key); }
    const std::set<std::string>& ownKeys() const { return ownKeys_; }
    void warn(const std::string& sentence);
    void builtClass();

private:
    ProxyGenerator* generator_;
    ClassModel::MethodSet methods_;
    std::set<std::string> ownKeys_;
};

struct DelegatorClass {
    std::string newClassName;  // internal name, with '/'
    std::string bytes;         // the class file
    std::string cArrayText;    // the bytes as C array text, 15 to a line
};

// Builds the delegator class of the type whose parsed tree is given; intake (may be null)
// receives the new class's method records. Throws antlr::ANTLRException (or a subclass) when
// the tree cannot be walked or the class cannot be built or written. What the loads of the
// supertypes met is added to problems.
DelegatorClass synthesizeDelegator(antlr::RefAST inputTree, DelegatedMethods* intake, ClassLoadProblems& problems);

// folder must end with a path separator. Both files are written whole or not at all (a
// temporary file beside each, renamed into place once both are complete). True when both were
// written; on failure a line in the log (folder + the log's name) names the cause, the files
// that were there stay as they were, and the class is not recorded in delegatorClassNames.
bool writeDelegator(ProxyGenerator& generator, std::string folder, bool usePrecompiledHeader);

// Builds the delegator class from the type's tree and writes both texts into the generator's
// streams. False, with nothing written, when the class cannot be built or a stream is missing;
// the generator then fails with "<class>: <why>".
bool writeDelegatorFiles(ProxyGenerator& generator, antlr::RefAST classTree, bool usePrecompiledHeader,
                         ClassLoadProblems& problems);
