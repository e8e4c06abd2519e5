/*
 * Gives a method of a class under construction its entries and its body. A generator starts with
 * name and descriptor entries of a source pool, and internNames moves them into the target pool.
 * After that, makeNativeMethod derives the native companion, addMethodref appends references to
 * the method, and makeConcrete or makeBridge have ByteCodeGenerator build the body. generate wraps
 * the flags, the indices and any body into a METHOD_INFO subtree once.
 */
#include "MethodGenerator.hpp"

#include "ByteCodeGenerator.hpp"
#include "ClassFileAST.hpp"
#include "ClassFileTokenTypes.hpp"
#include "EmitterError.hpp"

using antlr::RefAST;

namespace {
typedef ClassFileTokenTypes T;
}

MethodGenerator::MethodGenerator(const PoolRef& sourcePool, unsigned short flags, const EntryRef& nameEntry,
                                 const EntryRef& descriptorEntry)
    : MemberGenerator(true),
      descriptorIndex(descriptorEntry.isNull() ? 0 : descriptorEntry->getIndex()),
      refEntryIndex(0),
      descriptor(descriptorEntry),
      refEntry(nullEntryRef),
      sourcePool(sourcePool),
      code(antlr::nullAST) {
    accessFlags = flags;
    name = nameEntry;
    nameIndex = nameEntry.isNull() ? 0 : nameEntry->getIndex();
}

std::string MethodGenerator::key() const {
    // Name and descriptor are joined without a separator: "run" and "()V" give "run()V".
    const EntryRef name = getNameEntry();
    return (name.isNull() ? std::string() : name->getString()) +
           (descriptor.isNull() ? std::string() : descriptor->getString());
}

void MethodGenerator::updateIndices() {
    MemberGenerator::updateIndices();
    if (!descriptor.isNull())
        descriptorIndex = descriptor->getIndex();
    // Unlike the other indices, refEntryIndex falls back to 0 when no entry is bound.
    refEntryIndex = refEntry.isNull() ? 0 : refEntry->getIndex();
}

void MethodGenerator::internNames(const PoolRef& target, Utf8PositionMap* positions, bool fromSource) {
    // The text is read from sourcePool at the current nameIndex, so this must run while the
    // indices still refer to the source pool; afterwards they refer to the target.
    std::string nameText = poolStringAt(sourcePool, nameIndex);
    name = internUtf8(target, positions, nameText, true);
    nameIndex = name.isNull() ? 0 : name->getIndex();

    // Only with fromSource is the source descriptor entry passed on, so that an appended entry is
    // made from it rather than from the text.
    EntryRef sourceDescriptor = fromSource ? poolEntryAt(sourcePool, descriptorIndex) : EntryRef();
    std::string descriptorText = poolStringAt(sourcePool, descriptorIndex);
    descriptor = internUtf8(target, positions, descriptorText, true, sourceDescriptor);
    descriptorIndex = descriptor.isNull() ? 0 : descriptor->getIndex();

    // The descriptor doubles as refEntry, which is how makeNativeMethod finds the descriptor
    // through refEntryIndex.
    refEntry = descriptor;
    refEntryIndex = descriptorIndex;
    updateIndices();
}

MethodGenerator* MethodGenerator::makeNativeMethod(const PoolRef& target, Utf8PositionMap* positions) {
    // Reads the target pool, so internNames must have run first.
    std::string nativeName = "native0" + poolStringAt(target, nameIndex);
    std::string methodDescriptor = poolStringAt(target, refEntryIndex);
    // substr(1) drops the opening parenthesis: "run" with "(I)V" gives "native0run" with "(JI)V";
    // an empty descriptor gives just "(J".
    std::string nativeDescriptor = "(J" + (methodDescriptor.empty() ? std::string() : methodDescriptor.substr(1));

    EntryRef nameEntry = internUtf8(target, positions, nativeName, true);
    EntryRef descriptorEntry = internUtf8(target, positions, nativeDescriptor, true);
    // Every other flag is kept; only abstract is cleared and native set.
    unsigned short flags = static_cast<unsigned short>((accessFlags & ~ACC_ABSTRACT) | ACC_NATIVE);
    // The companion shares sourcePool, but its name and descriptor are already target entries.
    return new MethodGenerator(sourcePool, flags, nameEntry, descriptorEntry);
}

EntryRef MethodGenerator::addMethodref(const PoolRef& pool, const EntryRef& defaultClass, const EntryRef& classEntry) {
    // A non-null classEntry overrides defaultClass.
    const EntryRef& owningClass = classEntry.isNull() ? defaultClass : classEntry;
    // A Methodref with a missing part would point at index 0 and fail verification.
    if (owningClass.isNull() || name.isNull() || descriptor.isNull())
        throw EmitterError("method reference without class, name or descriptor");
    // Each call appends a new NameAndType and Methodref pair; nothing is shared between calls.
    EntryRef nameAndType = appendEntry(pool, new ConstantNameAndType(name, descriptor));
    return appendEntry(pool, new ConstantMethodref(owningClass, nameAndType));
}

void MethodGenerator::makeConcrete(bool superCall, const PoolRef& pool, const EntryRef& methodref, const EntryRef&,
                                   const MemberGeneratorRef& peerField, const EntryRef& superMethodref) {
    accessFlags = static_cast<unsigned short>(accessFlags & ~ACC_ABSTRACT);
    ByteCodeGenerator generator(superCall);
    // The fourth parameter is not passed on; the body is the tree ByteCodeGenerator answers.
    code = generator.buildCode(pool, methodref, peerField, superMethodref);
}

void MethodGenerator::makeBridge(const PoolRef& pool, const EntryRef& methodref, const std::vector<EntryRef>& casts) {
    constexpr unsigned short kBridge = 0x0040;
    constexpr unsigned short kSynthetic = 0x1000;
    // 0x0040 and 0x1000 are the class-file values of ACC_BRIDGE and ACC_SYNTHETIC.
    accessFlags = static_cast<unsigned short>((accessFlags & ~ACC_ABSTRACT) | kBridge | kSynthetic);
    ByteCodeGenerator generator(false);
    // The descriptor text is read from `pool` at descriptorIndex, so the names must already live
    // in that pool.
    code = generator.buildBridgeCode(pool, poolStringAt(pool, descriptorIndex), methodref, casts);
}

RefAST MethodGenerator::generate() {
    if (node == antlr::nullAST) {
        RefAST root(new StringAST(T::METHOD_INFO, std::string()));
        flagsNode = RefAST(new ShortAST(T::ACCESS_FLAGS, accessFlags));
        nameNode = RefAST(new ShortAST(T::NAME, nameIndex));
        signatureNode = RefAST(new ShortAST(T::SIGNATURE, descriptorIndex));
        ShortAST* attributes = new ShortAST(T::METHOD_ATTRIBUTES, 0);
        attributesNode = RefAST(attributes);
        root->addChild(flagsNode);
        root->addChild(nameNode);
        root->addChild(signatureNode);
        root->addChild(attributesNode);
        // A method with a body gets an attribute count of 1 and its Code subtree as the attributes
        // node's child; without a body the count stays 0.
        if (code != antlr::nullAST) {
            attributes->setValue(static_cast<unsigned short>(attributes->getValue() + 1));
            attributesNode->addChild(code);
        }
        node = root;
    }
    return node;
}
