/*
 * Builds the pieces that the class-deriving walkers share: a node factory filled by an idle
 * parser, access to ShortAST values, sibling chaining, and the synthesised members. Each append
 * function first adds the pool entries a member needs, numbered by appendEntry. It then hands them
 * to the MethodGenerator or FieldGenerator and updates its indices. Only after that does generate
 * put the member's tree under the given node.
 */
#include "DerivedClass.hpp"

#include <sstream>
#include <string>

#include <antlr/ANTLRException.hpp>

#include "ClassFileAST.hpp"
#include "ClassFileLexer.hpp"
#include "ClassFileParser.hpp"
#include "ByteCodeGenerator.hpp"

using antlr::RefAST;

void fillClassFileFactory(antlr::ASTFactory& factory) {
    // A parser over no input registers the node class of every node type with the factory.
    std::istringstream empty;
    // No parse is run, so the empty input is enough; the lexer and parser exist only for
    // initializeASTFactory.
    ClassFileLexer lexer(empty);
    ClassFileParser parser(lexer);
    parser.initializeASTFactory(factory);
}

namespace {

ShortAST* shortNode(const RefAST& node) {
    ShortAST* s = dynamic_cast<ShortAST*>(node.get());
    // A null node also throws, and its type is reported as 0.
    if (s == nullptr)
        throw antlr::ANTLRException("a node of type " + std::to_string(node ? node->getType() : 0) +
                                    " holds no 16-bit value");
    return s;
}

} // namespace

unsigned short shortValueOf(const RefAST& node) { return shortNode(node)->getValue(); }

void setShortValueOf(const RefAST& node, unsigned short value) { shortNode(node)->setValue(value); }

RefAST newShortNode(int type, unsigned short value) { return RefAST(new ShortAST(type, value)); }

RefAST linkTopLevel(const std::vector<RefAST>& trees) {
    // Example: trees A (already followed by A2), null and B give A, A2, B; null trees are skipped.
    RefAST first = antlr::nullAST, last = antlr::nullAST;
    for (const RefAST& tree : trees) {
        if (!tree)
            continue;
        if (!first)
            first = tree;
        else
            last->setNextSibling(tree);
        last = tree;
        // The new class's methods may already have their attribute list behind them.
        while (last->getNextSibling())
            last = last->getNextSibling();
    }
    return first;
}

MemberGeneratorRef appendPeerField(const PoolRef& pool, Utf8PositionMap* positions, const EntryRef& classEntry,
                                   const RefAST& fieldsNode) {
    MemberGeneratorRef peer(new FieldGenerator(pool, positions, 0, "peer", "J"));
    peer->setOwnerClass(classEntry);
    peer->updateIndices();
    fieldsNode->addChild(peer->generate());
    // The count is set to 1, not increased, whatever it held before.
    setShortValueOf(fieldsNode, 1);
    return peer;
}

void appendSuperConstructor(MethodGenerator& m, const PoolRef& pool, const EntryRef& superEntry,
                            const EntryRef& classEntry, const MemberGeneratorRef& peerField, const RefAST& methodsNode) {
    // The name-and-type and method reference are appended first, so the method reference already
    // has its index when handed to makeConcrete.
    EntryRef nameAndType = appendEntry(pool, new ConstantNameAndType(m.getNameEntry(), m.getSignatureEntry()));
    EntryRef methodref = appendEntry(pool, new ConstantMethodref(superEntry, nameAndType));
    m.makeConcrete(true, pool, methodref, classEntry, peerField);
    m.updateIndices();
    methodsNode->addChild(m.generate());
}

MemberGeneratorRef appendNativePair(MethodGenerator& m, const PoolRef& pool, Utf8PositionMap* positions,
                                    const EntryRef& classEntry, const MemberGeneratorRef& peerField,
                                    const RefAST& methodsNode, const EntryRef& superEntry) {
    // The companion is generated first; its method reference, appended after it, is what m's body
    // calls.
    MemberGeneratorRef native(m.makeNativeMethod(pool, positions));
    MethodGenerator* n = static_cast<MethodGenerator*>(native.get());
    n->setOwnerClass(classEntry);
    n->updateIndices();
    methodsNode->addChild(n->generate());
    EntryRef nativeRef = n->addMethodref(pool, classEntry, nullEntryRef);
    EntryRef superRef = nullEntryRef;
    // Without a superclass entry superRef stays null and the body gets no fallback for an unbound
    // peer.
    if (!superEntry.isNull()) {
        EntryRef nameAndType = appendEntry(pool, new ConstantNameAndType(m.getNameEntry(), m.getSignatureEntry()));
        superRef = appendEntry(pool, new ConstantMethodref(superEntry, nameAndType));
    }
    m.makeConcrete(false, pool, nativeRef, classEntry, peerField, superRef);
    m.updateIndices();
    methodsNode->addChild(m.generate());
    return native;
}

void appendBridge(MethodGenerator& m, const PoolRef& pool, Utf8PositionMap* positions, const EntryRef& classEntry,
                  const MethodGenerator& target, const RefAST& methodsNode) {
    const std::vector<std::string> own = ByteCodeGenerator::parseParameterTypes(poolStringAt(pool, m.getSignatureIndex()));
    const std::vector<std::string> wanted =
        ByteCodeGenerator::parseParameterTypes(poolStringAt(pool, target.getSignatureIndex()));
    // One slot per own parameter. A slot stays null where the types match, where the target's type
    // has fewer than two characters (a primitive), or beyond the target's list.
    std::vector<EntryRef> casts(own.size(), nullEntryRef);
    for (size_t i = 0; i < own.size() && i < wanted.size(); ++i) {
        if (own[i] == wanted[i] || wanted[i].size() < 2)
            continue;
        // A class entry names a class by its internal name, an array type by its descriptor.
        const std::string name = wanted[i][0] == 'L' ? wanted[i].substr(1, wanted[i].size() - 2) : wanted[i];
        casts[i] = appendEntry(pool, new ConstantClass(internUtf8(pool, positions, name, true)));
    }
    // The reference names target on classEntry itself, so the bridge calls the class's own method.
    EntryRef nameAndType = appendEntry(pool, new ConstantNameAndType(target.getNameEntry(), target.getSignatureEntry()));
    EntryRef methodref = appendEntry(pool, new ConstantMethodref(classEntry, nameAndType));
    m.makeBridge(pool, methodref, casts);
    m.updateIndices();
    methodsNode->addChild(m.generate());
}
