/*
 * Emits JVM bytecode for a method body that forwards its call, and wraps it as a Code attribute
 * node of the class-file AST. buildCode forwards either to the superclass's method with
 * invokespecial, or with invokevirtual to a method called on the value read from the peer field.
 * Given a super methodref, it first tests that long field against zero and lets the superclass
 * answer when it is zero. buildBridgeCode passes a bridge's arguments, optionally cast, on to
 * another method. Each emit step appends to code while push, pop and useLocal track the figures
 * codeAttribute reports as max stack and max locals.
 */
#include "ByteCodeGenerator.hpp"

#include "ClassFileAST.hpp"
#include "ClassFileTokenTypes.hpp"
#include "EmitterError.hpp"

using antlr::RefAST;

namespace {

typedef ClassFileTokenTypes T;

// JVM opcodes; each *_0 form is the first of four one-byte loads, so adding a local index 0 to 3
// picks the opcode, e.g. OP_LLOAD_0 + 2 is lload_2.
enum : unsigned char {
    OP_ILOAD = 0x15, OP_LLOAD = 0x16, OP_FLOAD = 0x17, OP_DLOAD = 0x18, OP_ALOAD = 0x19,
    OP_ILOAD_0 = 0x1a, OP_LLOAD_0 = 0x1e, OP_FLOAD_0 = 0x22, OP_DLOAD_0 = 0x26, OP_ALOAD_0 = 0x2a,
    OP_IRETURN = 0xac, OP_LRETURN = 0xad, OP_FRETURN = 0xae, OP_DRETURN = 0xaf, OP_ARETURN = 0xb0,
    OP_RETURN = 0xb1, OP_GETFIELD = 0xb4, OP_INVOKEVIRTUAL = 0xb6, OP_INVOKESPECIAL = 0xb7,
    OP_LCONST_0 = 0x09, OP_LCMP = 0x94, OP_IFNE = 0x9a, OP_CHECKCAST = 0xc0
};

bool isPrimitiveLetter(char c) {
    switch (c) {
    case 'B': case 'C': case 'D': case 'F': case 'I': case 'J': case 'S': case 'Z':
        return true;
    default:
        return false;
    }
}

// A whole field descriptor: primitive, class type "L...;" or array of either.
bool isFieldType(const std::string& t) {
    // Counts the leading '[' dimensions; at most 255 are accepted, and a string of brackets alone
    // has no element type. E.g. "[[I" gives dims 2 and element "I".
    size_t dims = 0;
    while (dims < t.size() && t[dims] == '[')
        ++dims;
    if (dims > 255 || dims == t.size())
        return false;
    std::string element = t.substr(dims);
    if (element.size() == 1)
        return isPrimitiveLetter(element[0]);
    // A class type needs a name and exactly one ';', at its end: "Ljava/lang/String;" passes, "L;"
    // and "LA;B;" do not.
    return element.size() > 2 && element[0] == 'L' && element.back() == ';' &&
           element.find(';') == element.size() - 1;
}

}  // namespace

ByteCodeGenerator::ByteCodeGenerator(bool superCall)
    : pool(nullPoolRef), fieldref(nullEntryRef), methodref(nullEntryRef),
      maxStack(0), depth(0), maxLocals(0), superCall(superCall) {}

RefAST ByteCodeGenerator::buildCode(const PoolRef& thePool, const EntryRef& theMethodref,
                                    const MemberGeneratorRef& peerField, const EntryRef& theSuperMethodref) {
    pool = thePool;
    setTargets(theMethodref, peerField);
    // Only a body that does not call the superclass directly can get the super fallback.
    superMethodref = superCall ? nullEntryRef : theSuperMethodref;
    generateBody();
    return codeAttribute();
}

RefAST ByteCodeGenerator::buildBridgeCode(const PoolRef& thePool, const std::string& bridgeDescriptor,
                                          const EntryRef& theMethodref, const std::vector<EntryRef>& casts) {
    pool = thePool;
    methodref = theMethodref;
    fieldref = nullEntryRef;
    superMethodref = nullEntryRef;
    maxStack = 0;
    depth = 0;
    maxLocals = 0;
    // The bridge's own descriptor gives the argument kinds and the return opcode; the target's
    // descriptor, read from the pool through methodref, must match in argument count and in being
    // void or not.
    const std::vector<std::string> params = parseParameterTypes(bridgeDescriptor);
    const size_t close = bridgeDescriptor.find(')');
    const std::string r = close == std::string::npos ? std::string() : bridgeDescriptor.substr(close + 1);
    for (const std::string& t : params)
        if (!isFieldType(t))
            throw EmitterError("unsupported parameter type: " + t);
    if (r != "V" && !isFieldType(r))
        throw EmitterError("unsupported return type: " + r);
    const std::string target = getReturnType();
    if (parseParameterTypes().size() != params.size() || (target == "V") != (r == "V"))
        throw EmitterError("a bridge to a method of another shape");

    emitLoad('A', 0);
    int local = 1;
    int slots = 1;
    for (size_t i = 0; i < params.size(); ++i) {
        const std::string& t = params[i];
        // Class and array types load as references; emitLoad answers the last local used, so a
        // long or double moves the next local two along.
        local = emitLoad(t.size() == 1 ? t[0] : 'A', local) + 1;
        slots += slotSize(t);
        // casts may be shorter than params or hold nulls; only a non-null entry adds a checkcast
        // to that entry's pool index before the call.
        if (i < casts.size() && !casts[i].isNull()) {
            emitU1(OP_CHECKCAST);
            emitU2(casts[i]->getIndex());
        }
    }
    emitInvokeVirtual(slots);
    push(slotSize(target));
    emitReturnOf(r);
    return codeAttribute();
}

// The root is the attribute length; its one child holds max stack, max locals, the bytes, an empty
// exception table and no debug attributes.
RefAST ByteCodeGenerator::codeAttribute() const {
    IntAST* length = new IntAST();
    length->setType(T::ATTRIBUTE_INFO_LENGTH);
    length->setValue(static_cast<int>(getCodeAttributeLength()));
    RefAST root(length);

    RefAST codeNode(new StringAST(T::ATTR_CODE, std::string()));
    codeNode->addChild(RefAST(new ShortAST(T::MAXSTACK, maxStack)));
    codeNode->addChild(RefAST(new ShortAST(T::MAXLOCALS, maxLocals)));
    codeNode->addChild(RefAST(new ByteArrayAST(T::CODE_BYTES, code)));
    codeNode->addChild(RefAST(new ShortAST(T::ATTR_EXCEPTIONS, 0)));
    codeNode->addChild(RefAST(new ShortAST(T::DEBUG_ATTRIBUTES, 0)));
    root->addChild(codeNode);
    return root;
}

void ByteCodeGenerator::setTargets(const EntryRef& theMethodref, const MemberGeneratorRef& peerField) {
    FieldGenerator* peer = dynamic_cast<FieldGenerator*>(peerField.get());
    // Only a FieldGenerator peer yields a fieldref; otherwise it stays null and emitGetField
    // refuses to emit.
    fieldref = peer != nullptr ? peer->getFieldref(pool) : nullEntryRef;
    methodref = theMethodref;
    maxStack = 0;
    depth = 0;
    maxLocals = 0;
}

void ByteCodeGenerator::generateBody() {
    // The parameters come from the target methodref's descriptor in the pool, so the target's
    // shape decides what the body loads.
    std::vector<std::string> params = parseParameterTypes();
    // The companion's first parameter is the peer, loaded from the field.
    if (!superCall && !params.empty())
        params.erase(params.begin());
    // A body that skipped a parameter would not verify; refuse it instead.
    for (const std::string& t : params)
        if (!isFieldType(t))
            throw EmitterError("unsupported parameter type: " + t);
    const std::string r = getReturnType();
    if (r != "V" && !isFieldType(r))
        throw EmitterError("unsupported return type: " + r);

    if (!superMethodref.isNull()) {
        // if (this.peer != 0) goto bound; else the superclass's method answers.
        emitLoad('A', 0);
        emitGetField(fieldref);
        emitU1(OP_LCONST_0);
        push(2);
        emitU1(OP_LCMP);
        pop(3);
        // The ifne's two offset bytes are written as zero here and patched once the fallback's
        // length is known.
        const size_t branch = code.size();
        emitU1(OP_IFNE);
        emitU2(0);
        pop(1);
        emitSuperFallback(params, r);
        // A JVM branch offset counts from the branch opcode's own address, so this spans the ifne
        // and the whole fallback and lands on the bound path's first byte.
        const size_t offset = code.size() - branch;
        if (offset > 0x7fff)
            throw EmitterError("not implemented yet");
        code[branch + 1] = static_cast<unsigned char>(offset >> 8);
        code[branch + 2] = static_cast<unsigned char>(offset & 0xff);
        // The bound path is entered from ifne with an empty stack, so counting restarts at zero;
        // maxStack keeps the fallback's peak.
        depth = 0;
    }

    emitLoad('A', 0);
    if (!superCall) {
        emitLoad('A', 0);
        emitGetField(fieldref);
    }
    emitLoads(params);
    // One slot for the receiver plus one or two per parameter, e.g. (IJ) gives 1 + 1 + 2 = 4.
    int slots = 1;
    for (const std::string& t : params)
        slots += slotSize(t);
    if (superCall)
        emitInvokeSpecial(slots);
    else
        emitInvokeVirtual(slots);
    emitReturnOf(r);
}

void ByteCodeGenerator::emitLoads(const std::vector<std::string>& params) {
    int local = 1;
    for (const std::string& t : params) {
        // Locals start at 1, after this; for (IJD) the loads use locals 1, 2 and 4.
        local = emitLoad(t.size() == 1 ? t[0] : 'A', local);
        local += 1;
    }
}

void ByteCodeGenerator::emitReturnOf(const std::string& r) {
    if (r == "V") {
        emitReturn();
        return;
    }
    // Any multi-letter return type is a class or array reference, answered with areturn; below, B,
    // C, S and Z fall to ireturn with I.
    if (r.size() > 1) {
        emitAReturn();
        return;
    }
    switch (r[0]) {
    case 'D': emitDReturn(); break;
    case 'F': emitFReturn(); break;
    case 'J': emitLReturn(); break;
    default: emitIReturn(); break;
    }
}

void ByteCodeGenerator::emitSuperFallback(const std::vector<std::string>& params, const std::string& r) {
    emitLoad('A', 0);
    emitLoads(params);
    int slots = 1;
    for (const std::string& t : params)
        slots += slotSize(t);
    pop(slots);
    // The result takes the room of the arguments it replaces.
    push(slotSize(r));
    emitU1(OP_INVOKESPECIAL);
    emitU2(superMethodref->getIndex());
    if (r == "V")
        emitReturn();
    else
        emitReturnOf(r);
}

void ByteCodeGenerator::push(int n) {
    // Depth is kept as an unsigned short; maxStack records the highest depth reached.
    depth = static_cast<unsigned short>(depth + n);
    if (depth > maxStack)
        maxStack = depth;
}

void ByteCodeGenerator::pop(int n) {
    if (depth < n)
        throw EmitterError("ByteCodeGenerator stack underflow");
    depth = static_cast<unsigned short>(depth - n);
}

void ByteCodeGenerator::useLocal(int i) {
    // maxLocals is one past the highest index touched, e.g. a double in locals 4 and 5 makes it 6.
    if (i >= maxLocals)
        maxLocals = static_cast<unsigned short>(i + 1);
}

void ByteCodeGenerator::emitU2(unsigned short v) {
    code.push_back(static_cast<unsigned char>(v >> 8));
    code.push_back(static_cast<unsigned char>(v & 0xff));
}

int ByteCodeGenerator::emitLoad(char type, int index) {
    push(1);
    useLocal(index);
    unsigned char op, shortOp;
    switch (type) {
    case 'A': op = OP_ALOAD; shortOp = OP_ALOAD_0; break;
    case 'D': op = OP_DLOAD; shortOp = OP_DLOAD_0; push(1); useLocal(index + 1); break;
    case 'F': op = OP_FLOAD; shortOp = OP_FLOAD_0; break;
    case 'J': op = OP_LLOAD; shortOp = OP_LLOAD_0; push(1); useLocal(index + 1); break;
    default: op = OP_ILOAD; shortOp = OP_ILOAD_0; break;
    }
    // Locals 0 to 3 take the one-byte short opcode; other indexes that fitsSignedByte accepts use
    // the opcode and an index byte, and any other throws.
    if (index >= 0 && index <= 3) {
        emitU1(static_cast<unsigned char>(shortOp + index));
    } else if (fitsSignedByte(index)) {
        emitU1(op);
        emitU1(static_cast<unsigned char>(index));
    } else {
        throw EmitterError("not implemented yet");
    }
    // Answers the last local occupied, so a long or double at 2 answers 3.
    return (type == 'D' || type == 'J') ? index + 1 : index;
}

void ByteCodeGenerator::emitGetField(const EntryRef& theFieldref) {
    if (theFieldref.isNull())
        throw EmitterError("no peer field for the forwarding body");
    // getfield replaces the reference with the field's value, so only a two-slot field raises the
    // depth, by one.
    if (slotSize(memberDescriptor(theFieldref)) == 2)
        push(1);
    emitU1(OP_GETFIELD);
    emitU2(theFieldref->getIndex());
}

void ByteCodeGenerator::emitInvokeVirtual(int n) {
    pop(n);
    emitU1(OP_INVOKEVIRTUAL);
    emitU2(methodref.isNull() ? 0 : methodref->getIndex());
}

void ByteCodeGenerator::emitInvokeSpecial(int n) {
    pop(n);
    emitU1(OP_INVOKESPECIAL);
    emitU2(methodref.isNull() ? 0 : methodref->getIndex());
}

void ByteCodeGenerator::emitIReturn() { pop(1); emitU1(OP_IRETURN); }
void ByteCodeGenerator::emitLReturn() { pop(2); emitU1(OP_LRETURN); }
void ByteCodeGenerator::emitFReturn() { pop(1); emitU1(OP_FRETURN); }
void ByteCodeGenerator::emitDReturn() { pop(2); emitU1(OP_DRETURN); }
void ByteCodeGenerator::emitAReturn() { pop(1); emitU1(OP_ARETURN); }
void ByteCodeGenerator::emitReturn() { emitU1(OP_RETURN); }

std::string ByteCodeGenerator::memberDescriptor(const EntryRef& memberRef) const {
    const ConstantMemberRef* member = dynamic_cast<const ConstantMemberRef*>(memberRef.get());
    // Follows the member reference to its NameAndType entry, then to the UTF-8 descriptor; a
    // missing or wrongly typed entry at any step throws.
    const ConstantNameAndType* nat =
        member ? dynamic_cast<const ConstantNameAndType*>(poolEntryAt(pool, member->getNameAndTypeIndex()).get())
               : nullptr;
    EntryRef descriptor = nat ? poolEntryAt(pool, nat->getDescriptorIndex()) : EntryRef();
    if (descriptor.isNull() || !descriptor->isUtf8())
        throw EmitterError("member descriptor not found in the constant pool");
    return descriptor->getString();
}

std::vector<std::string> ByteCodeGenerator::parseParameterTypes() const {
    return parseParameterTypes(memberDescriptor(methodref));
}

std::vector<std::string> ByteCodeGenerator::parseParameterTypes(const std::string& d) {
    std::vector<std::string> result;
    if (d.find(')') == std::string::npos)
        return result;
    // Starts after '('; e.g. "(I[Ljava/lang/String;J)V" yields "I", "[Ljava/lang/String;" and "J",
    // and a descriptor without ')' yields nothing.
    size_t pos = 1;
    while (pos < d.size() && d[pos] != ')') {
        size_t p = pos;
        while (p < d.size() && d[p] == '[')
            ++p;
        size_t end;
        if (p < d.size() && d[p] == 'L') {
            // A class type runs to its ';', leading brackets included; any other type is the
            // brackets plus one letter.
            size_t semi = d.find(';', pos);
            end = semi == std::string::npos ? d.size() : semi + 1;
        } else {
            end = p < d.size() ? p + 1 : d.size();
        }
        result.push_back(d.substr(pos, end - pos));
        pos = end;
    }
    return result;
}

std::string ByteCodeGenerator::getReturnType() const {
    std::string d = memberDescriptor(methodref);
    size_t close = d.find(')');
    return close == std::string::npos ? std::string() : d.substr(close + 1);
}

// Long and double take two slots, void none, and every other type, references and arrays included,
// one.
int ByteCodeGenerator::slotSize(const std::string& type) {
    if (type == "D" || type == "J")
        return 2;
    if (type == "V")
        return 0;
    return 1;
}
