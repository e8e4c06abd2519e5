// Helpers of the delegator generator's tests: fixture classes parsed from the build's class
// folder, the tree nodes of a class, and the class path set up over the JDK and the fixtures.
#pragma once
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <antlr/AST.hpp>

#include "ClassFileAST.hpp"
#include "ClassFileLoader.hpp"
#include "ParseClass.hpp"
#include "Unheard.hpp"

namespace dlgtest {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The class path of every test: the JDK's modules and the fixture classes.
inline void useFixtureClassPath() {
    resetClassPath(DLG_JAVA_HOME);
    addClassPathEntry(DLG_CLASSES);
    addClassPathEntry(DLG_CLASSES7);
}

// The parsed tree of a fixture class, by its internal name ("dlgfix/Plain").
inline antlr::RefAST fixtureTree(const std::string& internalName) {
    const std::string bytes = readFile(std::string(DLG_CLASSES) + "/" + internalName + ".class");
    return parseClassBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()).tree;
}

// The tree of a class through the class path (JDK classes included).
inline antlr::RefAST loadedTree(const std::string& name) {
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, name, std::string(), Unheard());
    return tree;
}

// First node of a type, depth first, siblings of the start node included.
inline antlr::RefAST findNode(antlr::RefAST node, int type) {
    for (; node; node = node->getNextSibling()) {
        if (node->getType() == type)
            return node;
        if (antlr::RefAST inner = findNode(node->getFirstChild(), type))
            return inner;
    }
    return antlr::nullAST;
}

inline std::vector<antlr::RefAST> children(antlr::RefAST node) {
    std::vector<antlr::RefAST> out;
    for (antlr::RefAST c = node ? node->getFirstChild() : antlr::nullAST; c; c = c->getNextSibling())
        out.push_back(c);
    return out;
}

inline unsigned short shortOf(antlr::RefAST node) { return dynamic_cast<ShortAST*>(node.get())->getValue(); }
inline void setShortOf(antlr::RefAST node, unsigned short v) { dynamic_cast<ShortAST*>(node.get())->setValue(v); }

} // namespace dlgtest
