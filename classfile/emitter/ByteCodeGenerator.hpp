#ifndef NUVIX_EMITTER_BYTECODEGENERATOR_HPP
#define NUVIX_EMITTER_BYTECODEGENERATOR_HPP

#include <string>
#include <vector>

#include <antlr/AST.hpp>

#include "ConstantPool.hpp"
#include "MemberGenerator.hpp"

// Assembles the two method bodies that synthesised classes need: a forwarding body that
// hands `this`'s peer and the parameters to a native companion, and a constructor body
// that calls the superclass constructor. Keeps stack depth and local slots for the
// Code attribute. A plain value object.
class ByteCodeGenerator {
public:
    explicit ByteCodeGenerator(bool superCall);

    // Generates the body calling `methodref` and answers its Code attribute subtree. With a
    // `superMethodref` a forwarding body first tests the peer: while it is 0 (the object is not
    // bound to a native one yet, as while its constructor runs) the superclass's method of the
    // same name and descriptor answers instead.
    antlr::RefAST buildCode(const PoolRef& pool, const EntryRef& methodref, const MemberGeneratorRef& peerField,
                            const EntryRef& superMethodref = nullEntryRef);

    // A bridge's body: `this` and the bridge's parameters (those with a class entry in casts
    // checked against it first) passed to `methodref` on `this`, whose result the bridge
    // returns. bridgeDescriptor is the bridge's own descriptor.
    antlr::RefAST buildBridgeCode(const PoolRef& pool, const std::string& bridgeDescriptor, const EntryRef& methodref,
                                  const std::vector<EntryRef>& casts);

    void setTargets(const EntryRef& methodref, const MemberGeneratorRef& peerField);
    void generateBody();

    void push(int n = 1);
    void pop(int n = 1);
    void useLocal(int i);
    static bool fitsSignedByte(int v) { return v >= -128 && v <= 127; }

    void emitU1(unsigned char b) { code.push_back(b); }
    void emitU2(unsigned short v);

    int emitLoad(char type, int index);
    void emitGetField(const EntryRef& fieldref);
    void emitInvokeVirtual(int n);
    void emitInvokeSpecial(int n);
    void emitIReturn();
    void emitLReturn();
    void emitFReturn();
    void emitDReturn();
    void emitAReturn();
    void emitReturn();

    std::vector<std::string> parseParameterTypes() const;
    // The Code attribute subtree of the bytes emitted so far.
    antlr::RefAST codeAttribute() const;
    std::string getReturnType() const;
    static int slotSize(const std::string& type);

    // Splits a method descriptor's parameter list; stops at the end of the text when the
    // descriptor is cut short.
    static std::vector<std::string> parseParameterTypes(const std::string& descriptor);

    size_t getCodeAttributeLength() const { return code.size() + 12; }

    const std::vector<unsigned char>& getCode() const { return code; }
    unsigned short getMaxStack() const { return maxStack; }
    unsigned short getMaxLocals() const { return maxLocals; }

private:
    // Descriptor of a member reference, followed through the pool by index; throws when the
    // path does not lead to a Utf8 constant.
    std::string memberDescriptor(const EntryRef& memberRef) const;

    // aload_0, the parameters, invokespecial on superMethodref and the return: the unbound path.
    void emitSuperFallback(const std::vector<std::string>& params, const std::string& result);
    void emitLoads(const std::vector<std::string>& params);
    void emitReturnOf(const std::string& result);

    std::vector<unsigned char> code;
    PoolRef pool;
    EntryRef superMethodref;
    EntryRef fieldref;
    EntryRef methodref;
    unsigned short maxStack;
    unsigned short depth;
    unsigned short maxLocals;
    bool superCall;
};

#endif
