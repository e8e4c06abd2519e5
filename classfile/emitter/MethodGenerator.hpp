#ifndef NUVIX_EMITTER_METHODGENERATOR_HPP
#define NUVIX_EMITTER_METHODGENERATOR_HPP

#include <string>
#include <vector>

#include <antlr/AST.hpp>

#include "ConstantPool.hpp"
#include "MemberGenerator.hpp"

// The member generator of a method: moves its name and descriptor into another pool,
// makes its native companion and Methodrefs to it, and gives it a body.
class MethodGenerator : public MemberGenerator {
public:
    MethodGenerator(const PoolRef& sourcePool, unsigned short accessFlags, const EntryRef& name,
                    const EntryRef& descriptor);

    void updateIndices() override;
    antlr::RefAST generate() override;

    unsigned short getSignatureIndex() const { return descriptorIndex; }
    EntryRef getSignatureEntry() const { return descriptor; }
    unsigned short getRefEntryIndex() const { return refEntryIndex; }
    antlr::RefAST getCode() const { return code; }
    // Name followed by descriptor: the key under which a class holds one method.
    std::string key() const;

    // Re-points name and descriptor at entries of `target` (shared through `positions`).
    // `fromSource` makes an appended descriptor entry from the source entry rather than its text.
    void internNames(const PoolRef& target, Utf8PositionMap* positions, bool fromSource);

    // The native companion "native0" + name, descriptor "(J" + parameters + return type.
    // Created with new; the caller puts it into a reference.
    MethodGenerator* makeNativeMethod(const PoolRef& target, Utf8PositionMap* positions);

    // Appends a NameAndType and a Methodref to this method; `classEntry` when it is not null,
    // else `defaultClass`.
    EntryRef addMethodref(const PoolRef& pool, const EntryRef& defaultClass, const EntryRef& classEntry = nullEntryRef);

    // Clears ACC_ABSTRACT and gives the method a body calling `methodref`; with a
    // `superMethodref`, one that calls that instead while the peer is 0 (ByteCodeGenerator).
    void makeConcrete(bool superCall, const PoolRef& pool, const EntryRef& methodref, const EntryRef& unused,
                      const MemberGeneratorRef& peerField, const EntryRef& superMethodref = nullEntryRef);

    // Makes the method a bridge (ACC_BRIDGE and ACC_SYNTHETIC, not abstract) whose body passes
    // its arguments, cast through the class entries of casts where they are not null, to
    // `methodref` on `this` (ByteCodeGenerator::buildBridgeCode).
    void makeBridge(const PoolRef& pool, const EntryRef& methodref, const std::vector<EntryRef>& casts);

private:
    unsigned short descriptorIndex;
    unsigned short refEntryIndex;
    EntryRef descriptor;
    EntryRef refEntry;
    PoolRef sourcePool;
    antlr::RefAST code;
    antlr::RefAST flagsNode, nameNode, signatureNode, attributesNode;
};

#endif
