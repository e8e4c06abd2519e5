// What the walkers that derive a new class from a parsed one (an interface's implementation, a
// class's delegator) have alike: the node factory of their copies, the 16-bit values of nodes,
// the top-level list of the new tree, and the members through which the new class hands its
// calls to native methods: the long field "peer", constructors that call the superclass's, and
// for every other method a native companion that the method calls with the peer.
#ifndef NUVIX_EMITTER_DERIVEDCLASS_HPP
#define NUVIX_EMITTER_DERIVEDCLASS_HPP

#include <vector>

#include <antlr/AST.hpp>
#include <antlr/ASTFactory.hpp>

#include "ConstantPool.hpp"
#include "MemberGenerator.hpp"
#include "MethodGenerator.hpp"

// Registers the parser's node class for every node type, so that copies made through the
// factory keep their classes and typed values.
void fillClassFileFactory(antlr::ASTFactory& factory);

// The value of a ShortAST node; antlr::ANTLRException for a node of another class.
unsigned short shortValueOf(const antlr::RefAST& node);
void setShortValueOf(const antlr::RefAST& node, unsigned short value);
antlr::RefAST newShortNode(int type, unsigned short value);

// Chains the non-empty trees as siblings, after whatever siblings each already has.
antlr::RefAST linkTopLevel(const std::vector<antlr::RefAST>& trees);

// The field "peer" (type long, package access) of the class classEntry: its tree goes under
// fieldsNode, which then counts one field.
MemberGeneratorRef appendPeerField(const PoolRef& pool, Utf8PositionMap* positions, const EntryRef& classEntry,
                                   const antlr::RefAST& fieldsNode);

// Makes m (bound to pool) a constructor that calls the superclass's constructor of the same
// descriptor, and puts its tree under methodsNode.
void appendSuperConstructor(MethodGenerator& m, const PoolRef& pool, const EntryRef& superEntry,
                            const EntryRef& classEntry, const MemberGeneratorRef& peerField,
                            const antlr::RefAST& methodsNode);

// Puts m's native companion "native0" + name under methodsNode, then m made concrete with a
// body that calls the companion with the peer and m's arguments. Answers the companion. With a
// superEntry (a class whose method of m's name and descriptor has code), the body calls that
// method instead while the peer is 0: an object not yet bound to its native one runs its class's
// own code.
MemberGeneratorRef appendNativePair(MethodGenerator& m, const PoolRef& pool, Utf8PositionMap* positions,
                                    const EntryRef& classEntry, const MemberGeneratorRef& peerField,
                                    const antlr::RefAST& methodsNode, const EntryRef& superEntry = nullEntryRef);

// Puts m under methodsNode as a bridge to target, a method of the class classEntry with the
// same name and number of parameters: each parameter whose type differs is cast to target's.
void appendBridge(MethodGenerator& m, const PoolRef& pool, Utf8PositionMap* positions, const EntryRef& classEntry,
                  const MethodGenerator& target, const antlr::RefAST& methodsNode);

#endif
