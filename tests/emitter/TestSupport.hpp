// Small helpers shared by the emitter tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <antlr/AST.hpp>

#include "ClassFileAST.hpp"
#include "ClassFileTokenTypes.hpp"

// TT is a short alias for the generated token types used to tag every test node.
typedef ClassFileTokenTypes TT;
typedef std::vector<unsigned char> Bytes;

// Zero-based: i = 3 answers the fourth child, or a null reference when the node has fewer
// children.
inline antlr::RefAST childAt(antlr::RefAST node, int i) {
    antlr::RefAST c = node->getFirstChild();
    while (c && i-- > 0)
        c = c->getNextSibling();
    return c;
}

inline unsigned shortOf(antlr::RefAST n) {
    ShortAST* s = dynamic_cast<ShortAST*>(n.get());
    // 0xFFFFFFFF is outside the 16-bit range, so it cannot be mistaken for a real value when the
    // node is not a ShortAST.
    return s ? s->getValue() : 0xFFFFFFFFu;
}

inline antlr::RefAST shortNode(int type, unsigned short v) {
    return antlr::RefAST(new ShortAST(type, v));
}

inline antlr::RefAST stringNode(int type, const std::string& s = std::string()) {
    return antlr::RefAST(new StringAST(type, s));
}

// IntAST is built, typed and set in separate steps, unlike the short and string nodes built above.
inline antlr::RefAST intNode(int type, int v) {
    IntAST* n = new IntAST();
    n->setType(type);
    n->setValue(v);
    return antlr::RefAST(n);
}

inline antlr::RefAST bytesNode(int type, const Bytes& b) {
    return antlr::RefAST(new ByteArrayAST(type, b));
}

// A node with the given children attached in order.
inline antlr::RefAST tree(antlr::RefAST root, std::initializer_list<antlr::RefAST> children) {
    // Children are appended in list order, and the root is returned so that calls can nest.
    for (const antlr::RefAST& c : children)
        root->addChild(c);
    return root;
}

// Chains nodes as siblings and answers the first.
inline antlr::RefAST siblings(std::initializer_list<antlr::RefAST> nodes) {
    // An empty list gives a null reference.
    antlr::RefAST first, last;
    for (const antlr::RefAST& n : nodes) {
        if (!first)
            first = n;
        else
            last->setNextSibling(n);
        last = n;
    }
    return first;
}

inline Bytes toBytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Lowercase byte pairs separated by single spaces, the form every expected string in the writer
// tests uses; {0xca, 0x05} gives "ca 05".
inline std::string hex(const Bytes& b) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < b.size(); ++i) {
        if (i)
            out += ' ';
        out += digits[b[i] >> 4];
        out += digits[b[i] & 15];
    }
    return out;
}

inline std::string hex(const std::string& s) {
    return hex(toBytes(s));
}
