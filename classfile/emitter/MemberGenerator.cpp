/*
 * Builds the fields of a class under construction. internUtf8 shares one Utf8 entry per text
 * through a position map. MemberGenerator keeps copies of entry indices that updateIndices
 * refreshes from the entries. FieldGenerator turns its flags, name and descriptor into a
 * FIELD_INFO subtree and, on request, a Fieldref. generate reads the copied indices and builds its
 * tree only on the first call, so refreshes made after that do not reach the tree.
 */
#include "MemberGenerator.hpp"

#include "ClassFileAST.hpp"
#include "ClassFileTokenTypes.hpp"
#include "EmitterError.hpp"

using antlr::RefAST;

const MemberGeneratorRef nullMemberGeneratorRef;

namespace {
typedef ClassFileTokenTypes T;
}

EntryRef internUtf8(const PoolRef& pool, Utf8PositionMap* positions, const std::string& text,
                    bool record, const EntryRef& source) {
    if (positions != nullptr) {
        // The map stores 0-based positions while poolEntryAt takes 1-based indices, hence the + 1:
        // position 4 answers index 5.
        Utf8PositionMap::const_iterator found = positions->find(text);
        if (found != positions->end())
            return poolEntryAt(pool, found->second + 1u);
    }
    if (pool.isNull())
        return EntryRef();
    // With a source entry, the new Utf8 is made from that entry rather than from the text.
    EntryRef entry = source.isNull() ? new ConstantUtf8(text) : new ConstantUtf8(source);
    appendEntry(pool, entry);
    // Only a recorded text is shared later; with record false the entry is appended, and the next
    // lookup of the same text appends again. size() - 1 is the new entry's 0-based position.
    if (record && positions != nullptr)
        (*positions)[text] = static_cast<unsigned short>(pool->entries.size() - 1);
    return entry;
}

// ---------------------------------------------------------------------------

MemberGenerator::MemberGenerator(bool isMethod)
    : isMethod(isMethod), accessFlags(0), nameIndex(0), ownerIndex(0),
      owner(nullEntryRef), name(nullEntryRef), node(antlr::nullAST), handle(nullptr) {}

MemberGenerator::~MemberGenerator() {}

void MemberGenerator::updateIndices() {
    // Only bound entries are read; an unbound name or owner keeps its previous index.
    if (!name.isNull())
        nameIndex = name->getIndex();
    if (!owner.isNull())
        ownerIndex = owner->getIndex();
}

void MemberGenerator::addAttribute(RefAST attribute) {
    // Before generate has built the node, the attribute is not kept anywhere.
    if (node != antlr::nullAST)
        node->addChild(attribute);
}

// ---------------------------------------------------------------------------

FieldGenerator::FieldGenerator(const PoolRef& pool, Utf8PositionMap* positions, unsigned short flags,
                               const std::string& nameText, const std::string& descriptorText)
    : MemberGenerator(false), descriptorIndex(0), descriptor(nullEntryRef), fieldref(nullEntryRef) {
    accessFlags = flags;
    // record is false here, so a field reuses an existing recorded text but does not make its own
    // entries shareable.
    name = internUtf8(pool, positions, nameText, false);
    descriptor = internUtf8(pool, positions, descriptorText, false);
    nameIndex = name.isNull() ? 0 : name->getIndex();
    descriptorIndex = descriptor.isNull() ? 0 : descriptor->getIndex();
}

void FieldGenerator::updateIndices() {
    MemberGenerator::updateIndices();
    if (!descriptor.isNull())
        descriptorIndex = descriptor->getIndex();
}

RefAST FieldGenerator::generate() {
    // The tree is built once from the indices current at that moment; later calls answer the same
    // node.
    if (node == antlr::nullAST) {
        RefAST root(new StringAST(T::FIELD_INFO, std::string()));
        flagsNode = RefAST(new ShortAST(T::ACCESS_FLAGS, accessFlags));
        nameNode = RefAST(new ShortAST(T::NAME, nameIndex));
        typeNode = RefAST(new ShortAST(T::TYPE, descriptorIndex));
        attributesNode = RefAST(new ShortAST(T::FIELD_ATTRIBUTES, 0));
        root->addChild(flagsNode);
        root->addChild(nameNode);
        root->addChild(typeNode);
        root->addChild(attributesNode);
        node = root;
    }
    return node;
}

EntryRef FieldGenerator::getFieldref(const PoolRef& pool) {
    if (fieldref.isNull()) {
        // A Fieldref without its class or name would point at index 0 and fail verification.
        if (owner.isNull() || name.isNull() || descriptor.isNull())
            throw EmitterError("field generator without owner class, name or descriptor");
        // The first call appends a NameAndType and then the Fieldref; later calls answer the
        // cached Fieldref without appending.
        EntryRef nameAndType = appendEntry(pool, new ConstantNameAndType(name, descriptor));
        fieldref = appendEntry(pool, new ConstantFieldref(owner, nameAndType));
    }
    return fieldref;
}
