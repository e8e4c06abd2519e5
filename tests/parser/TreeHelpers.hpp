/*
 * Test helpers that flatten parsed trees into vectors: a node's children or a run of siblings,
 * kept in order, and their token types, so a whole shape can be checked in one expectation; one
 * more helper reads the value a ShortAST node holds.
 */
#pragma once
#include "ClassFileAST.hpp"
#include "ClassFileTokenTypes.hpp"

#include <antlr/AST.hpp>
#include <string>
#include <vector>

inline std::vector<antlr::RefAST> childrenOf(const antlr::RefAST& node)
{
    std::vector<antlr::RefAST> out;
    for (antlr::RefAST c = node ? node->getFirstChild() : antlr::RefAST(); c; c = c->getNextSibling())
        out.push_back(c);
    return out;
}

inline std::vector<antlr::RefAST> siblingsFrom(antlr::RefAST node)
{
    std::vector<antlr::RefAST> out;
    for (; node; node = node->getNextSibling())
        out.push_back(node);
    return out;
}

inline std::vector<int> typesOf(const std::vector<antlr::RefAST>& nodes)
{
    std::vector<int> out;
    for (const auto& n : nodes)
        out.push_back(n->getType());
    return out;
}

inline unsigned shortValue(const antlr::RefAST& node)
{
    auto* s = dynamic_cast<ShortAST*>(node.get());
    // A null node, or a node of another class, yields 0xFFFFFFFFu.
    return s ? s->getValue() : 0xFFFFFFFFu;
}
