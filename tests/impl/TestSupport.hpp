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

#include "ClassFileBytes.hpp"
#include "ClassFileLoader.hpp"
#include "ImplementationMethodSink.hpp"
#include "ParseClass.hpp"
#include "Unheard.hpp"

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

// The JDK's classes and the fixture folders: the builder loads the superinterfaces it walks.
inline void useFixtureClassPath() {
    resetClassPath(IMPL_JAVA_HOME);
    addClassPathEntry(IMPL_CLASSES);
    addClassPathEntry(IMPL_CLASSES17);
    addClassPathEntry(IMPL_CLASSES7);
}

// The parsed tree of a class found on the class path ("java/lang/Runnable").
inline antlr::RefAST loadedTree(const std::string& internalName) {
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, internalName, std::string(), Unheard());
    if (!tree)
        throw std::runtime_error("cannot load " + internalName);
    return tree;
}

// Records what the builder hands over.
struct RecordingSink : ImplementationMethodSink {
    void addMethod(const ImplementedMethod& m) override { methods.push_back(m); }
    void setIsInterface(bool value) override {
        interfaceCalls++;
        isInterface = value;
    }
    void warn(const std::string& text) override { warnings.push_back(text); }
    std::vector<ImplementedMethod> methods;
    std::vector<std::string> warnings;
    int interfaceCalls = 0;
    bool isInterface = true;
};

using Bytes = testsupport::ClassFileBytes;

} // namespace impltest
