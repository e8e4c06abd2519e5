// Tree walker that writes a class-file tree (as the class-file parser builds it, or as the
// emitter's model and the class builders make it) back out as the bytes of a class file.
// Every multi-byte number goes out most significant byte first. Recognition errors are
// reported, counted and recovered from at the next sibling of the failing node; the
// caller reads getErrorCount() to tell a damaged class from a good one.

header "post_include_hpp" {
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ClassFileAST.hpp"
#include <antlr/ASTNULLType.hpp>
}

options {
    language = "Cpp";
}

class ClassFileWriter extends TreeParser;

options {
    importVocab = ClassFileVocab;
    exportVocab = ClassFileWriter;
    defaultErrorHandler = true;
}

{
public:
    explicit ClassFileWriter(std::ostream* stream)
        : ANTLR_USE_NAMESPACE(antlr)TreeParser(), outputStream(stream) {}

    // Errors reported during the last walk: recognition errors and values the writer
    // could not put out faithfully. Zero means the bytes are a complete image of the tree.
    int getErrorCount() const { return errorCount; }

    typedef std::map<std::string, unsigned short, std::less<>> NameIndexMap;
    const NameIndexMap& getAttributeNameIndex() const { return attributeNameIndex; }
    const std::deque<int>& getAttributeLengths() const { return attributeLengths; }

    void reportError(const ANTLR_USE_NAMESPACE(antlr)RecognitionException& ex) override {
        ++errorCount;
        ANTLR_USE_NAMESPACE(antlr)TreeParser::reportError(ex);
    }

    void reportError(const std::string& s) override {
        ++errorCount;
        ANTLR_USE_NAMESPACE(antlr)TreeParser::reportError(s);
    }

private:
    // The tree parser's marker of a missing node, one for each walker: the rules find this one
    // before the runtime's single static node, whose reference count (not atomic) every walk
    // changes, also walks on other threads.
    ANTLR_USE_NAMESPACE(antlr)RefAST ASTNULL{new ANTLR_USE_NAMESPACE(antlr)ASTNULLType()};
    typedef ANTLR_USE_NAMESPACE(antlr)RefAST Node;

    std::ostream* outputStream = nullptr;
    NameIndexMap attributeNameIndex;
    // Every Utf8 text of the pool with its index, viewing the text held by the pool node
    // (the tree outlives the walk); names the attributes of unknown kind.
    std::vector<std::pair<std::string_view, unsigned short>> utf8Entries;
    std::vector<std::string> utf8Copies;  // texts of nodes that hold no string of their own
    std::map<std::string, unsigned short> unknownNameIndex;
    std::deque<int> attributeLengths;
    int errorCount = 0;

    void resetWalk() {
        std::deque<int>().swap(attributeLengths);
        attributeNameIndex.clear();
        utf8Entries.clear();
        utf8Copies.clear();
        unknownNameIndex.clear();
        errorCount = 0;
    }

    void writeRaw(const void* p, std::streamsize n) {
        if (outputStream != nullptr && n > 0)
            outputStream->write(static_cast<const char*>(p), n);
    }

    void writeU1(unsigned int v) {
        const unsigned char b = static_cast<unsigned char>(v & 0xffu);
        writeRaw(&b, 1);
    }

    void writeU2(unsigned int v) {
        const unsigned char b[2] = { static_cast<unsigned char>((v >> 8) & 0xffu),
                                     static_cast<unsigned char>(v & 0xffu) };
        writeRaw(b, 2);
    }

    void writeU4(uint32_t v) {
        const unsigned char b[4] = { static_cast<unsigned char>((v >> 24) & 0xffu),
                                     static_cast<unsigned char>((v >> 16) & 0xffu),
                                     static_cast<unsigned char>((v >> 8) & 0xffu),
                                     static_cast<unsigned char>(v & 0xffu) };
        writeRaw(b, 4);
    }

    std::string describe(const Node& n) const {
        if (!n)
            return "no node";
        const char* name = getTokenName(n->getType());
        return name != nullptr ? std::string(name) : "node type " + std::to_string(n->getType());
    }

    void valueError(const Node& n, const std::string& what) {
        reportError("ClassFileWriter: " + describe(n) + ": " + what);
    }

    // The node's value in class-file byte order. With `expected` >= 0 the value must have
    // exactly that many bytes; a node that carries no such value is reported and skipped.
    void writeNode(const Node& n, int expected = -1) {
        ClassFileAST* c = dynamic_cast<ClassFileAST*>(n.get());
        if (c == nullptr) {
            valueError(n, "carries no value");
            return;
        }
        const int count = c->getByteCount();
        if (expected >= 0 && count != expected) {
            valueError(n, "holds " + std::to_string(count) + " bytes where " + std::to_string(expected) + " belong");
            return;
        }
        if (outputStream != nullptr && count > 0)
            writeRaw(reinterpret_cast<const char*>(c->getBytes()), count);
    }

    unsigned int shortValue(const Node& n) {
        ShortAST* s = dynamic_cast<ShortAST*>(n.get());
        if (s == nullptr) {
            valueError(n, "holds no 16-bit value");
            return 0;
        }
        return s->getValue();
    }

    int intValue(const Node& n) {
        IntAST* i = dynamic_cast<IntAST*>(n.get());
        if (i == nullptr) {
            valueError(n, "holds no 32-bit value");
            return 0;
        }
        return i->getValue();
    }

    void writeChildCount(const Node& n) {
        writeU2(static_cast<unsigned int>(n->getNumberOfChildren()) & 0xffffu);
    }

    void writeUtf8(const Node& n, unsigned short index) {
        ClassFileAST* c = dynamic_cast<ClassFileAST*>(n.get());
        if (c == nullptr) {
            valueError(n, "carries no value");
            return;
        }
        const int count = c->getByteCount();
        if (count > 0xffff) {
            // The two-byte length cannot hold it; writing it cut short would corrupt the pool.
            valueError(n, "text of " + std::to_string(count) + " bytes does not fit a constant");
        } else {
            writeU1(1);
            writeU2(static_cast<unsigned int>(count));
            if (outputStream != nullptr && count > 0)
                writeRaw(reinterpret_cast<const char*>(c->getBytes()), count);
        }
        if (StringAST* text = dynamic_cast<StringAST*>(n.get())) {
            recordUtf8(text->value(), index);
        } else {
            utf8Copies.push_back(n->getText());
            recordUtf8(utf8Copies.back(), index);
        }
    }

    void writeUnicode(const Node& n) {
        ClassFileAST* c = dynamic_cast<ClassFileAST*>(n.get());
        if (c == nullptr) {
            valueError(n, "carries no value");
            return;
        }
        // The length counts 16-bit units, as the parser reads it back.
        const int count = c->getByteCount();
        if (count / 2 > 0xffff) {
            valueError(n, "text of " + std::to_string(count / 2) + " units does not fit a constant");
            return;
        }
        writeU1(2);
        writeU2(static_cast<unsigned int>(count / 2));
        if (outputStream != nullptr && count > 0)
            writeRaw(reinterpret_cast<const char*>(c->getBytes()), count);
    }

    void recordUtf8(std::string_view text, unsigned short index) {
        static const char* const names[] = {
            "Code", "ConstantValue", "Exceptions", "LineNumberTable", "LocalVariableTable",
            "SourceFile", "StackMap", "InnerClasses", "Synthetic", "Deprecated", "PMGClass",
            "Signature", "EnclosingMethod"
        };
        for (const char* name : names) {
            if (text == name) {
                attributeNameIndex[std::string(text)] = index;
                break;
            }
        }
        utf8Entries.emplace_back(text, index);
    }

    // The index of the last Utf8 entry holding `name`, 0 when there is none.
    unsigned short utf8IndexOf(const std::string& name) {
        std::map<std::string, unsigned short>::const_iterator cached = unknownNameIndex.find(name);
        if (cached != unknownNameIndex.end())
            return cached->second;
        unsigned short index = 0;
        for (auto it = utf8Entries.rbegin(); it != utf8Entries.rend(); ++it) {
            if (it->first == name) {
                index = it->second;
                break;
            }
        }
        unknownNameIndex[name] = index;
        return index;
    }

    int topLength() const {
        return attributeLengths.empty() ? 0 : attributeLengths.back();
    }

    void popLength() {
        if (!attributeLengths.empty())
            attributeLengths.pop_back();
    }

    void writeNameIndex(const std::string& name, unsigned short index) {
        if (index == 0)
            reportError("ClassFileWriter: attribute name \"" + name + "\" is not in the constant pool");
        writeU2(index);
    }

    // attribute_name_index and attribute_length of a known attribute kind.
    void writeHeader(const char* name) {
        NameIndexMap::iterator found = attributeNameIndex.find(name);
        if (found == attributeNameIndex.end())
            found = attributeNameIndex.emplace(name, 0).first;  // a name not in the pool reads as 0
        writeNameIndex(name, found->second);
        writeU4(static_cast<uint32_t>(topLength()));
    }

    // An attribute kept as raw bytes: its name comes from its name child.
    void writeUnknown(const Node& n) {
        ClassFileAST* c = dynamic_cast<ClassFileAST*>(n.get());
        if (c == nullptr) {
            valueError(n, "carries no value");
            return;
        }
        std::string name;
        Node child = n->getFirstChild();
        if (child && child->getType() == UNKNOWN_ATTRIBUTE_NAME)
            name = child->getText();
        writeNameIndex(name, utf8IndexOf(name));
        const int count = c->getByteCount();
        writeU4(static_cast<uint32_t>(count));
        if (outputStream != nullptr && count > 0)
            writeRaw(reinterpret_cast<const char*>(c->getBytes()), count);
    }

    // A frame's bytecode offset: the frame node's own value, or (as the parser keeps it)
    // the value of the frame's locals node.
    void writeFrameOffset(const Node& frame) {
        if (dynamic_cast<ShortAST*>(frame.get()) != nullptr) {
            writeNode(frame, 2);
            return;
        }
        Node locals = frame->getFirstChild();
        if (locals && dynamic_cast<ShortAST*>(locals.get()) != nullptr)
            writeNode(locals, 2);
        else
            valueError(frame, "frame without its bytecode offset");
    }

    // The operand of an object or uninitialised item: an INDEX child if there is one,
    // else the item's own value.
    void writeItemOperand(const Node& item) {
        Node child = item->getFirstChild();
        if (child && child->getType() == INDEX)
            writeNode(child, 2);
        else
            writeNode(item, 2);
    }

    void flushStream() {
        if (outputStream != nullptr)
            outputStream->flush();
    }
}

classFile
{
    resetWalk();
}
    : magic version constantPool thisClass fields methods attributes
    ;

magic
    : m:MAGIC_NUMBER { writeNode(m); }
    ;

version
    : #(VERSION mi:MINOR ma:MAJOR) { writeNode(mi, 2); writeNode(ma, 2); }
    ;

constantPool
{
    unsigned short index = 1;
}
    : #(cp:CONSTANT_POOL { writeNode(cp, 2); }
        ( cpInfo[index] { ++index; flushStream(); } )+ )
    ;

cpInfo[unsigned short index]
    : u:CONSTANT_UTF8 { writeUtf8(u, index); }
    | w:CONSTANT_UNICODE { writeUnicode(w); }
    | i:CONSTANT_INTEGER { writeU1(3); writeNode(i, 4); }
    | f:CONSTANT_FLOAT { writeU1(4); writeNode(f, 4); }
    | l:CONSTANT_LONG { writeU1(5); writeNode(l, 8); }
    | d:CONSTANT_DOUBLE { writeU1(6); writeNode(d, 8); }
    | c:CONSTANT_CLASS { writeU1(7); writeNode(c, 2); }
    | #(CONSTANT_STRING s:STRING_INDEX) { writeU1(8); writeNode(s, 2); }
    | #(CONSTANT_FIELDREF fc:CLASS_INDEX fn:NAME_AND_TYPE_INDEX)
        { writeU1(9); writeNode(fc, 2); writeNode(fn, 2); }
    | #(CONSTANT_METHODREF mc:CLASS_INDEX mn:NAME_AND_TYPE_INDEX)
        { writeU1(10); writeNode(mc, 2); writeNode(mn, 2); }
    | #(CONSTANT_INTERFACEMETHODREF ic:CLASS_INDEX in:NAME_AND_TYPE_INDEX)
        { writeU1(11); writeNode(ic, 2); writeNode(in, 2); }
    | #(CONSTANT_NAMEANDTYPE nn:NAME nt:TYPE)
        { writeU1(12); writeNode(nn, 2); writeNode(nt, 2); }
    | CONSTANT_CONTINUED
    | #(CONSTANT_METHODHANDLE hk:TAG hi:INDEX)
        { writeU1(15); writeU1(shortValue(hk)); writeNode(hi, 2); }
    | mt:CONSTANT_METHODTYPE { writeU1(16); writeNode(mt, 2); }
    | #(CONSTANT_DYNAMIC di:INDEX dn:NAME_AND_TYPE_INDEX)
        { writeU1(17); writeNode(di, 2); writeNode(dn, 2); }
    | #(CONSTANT_INVOKEDYNAMIC ii:INDEX inat:NAME_AND_TYPE_INDEX)
        { writeU1(18); writeNode(ii, 2); writeNode(inat, 2); }
    | mo:CONSTANT_MODULE { writeU1(19); writeNode(mo, 2); }
    | pa:CONSTANT_PACKAGE { writeU1(20); writeNode(pa, 2); }
    ;

thisClass
    : #(THIS_CLASS accessFlags c:CLASS_INFO { writeNode(c, 2); }
        #(EXTENDS ( s:CLASS_INFO { writeNode(s, 2); } )? )
        interfaces )
    | #(THIS_INTERFACE accessFlags ci:CLASS_INFO { writeNode(ci, 2); }
        #(EXTENDS ( si:CLASS_INFO { writeNode(si, 2); } )? )
        interfaces )
    ;

accessFlags
    : a:ACCESS_FLAGS { writeNode(a, 2); }
    ;

interfaces
    : #(im:IMPLEMENTS { writeChildCount(im); }
        ( c:CLASS_INFO { writeNode(c, 2); } )* )
    ;

fields
    : #(f:FIELDS { writeNode(f, 2); } ( fieldInfo )* )
    ;

fieldInfo
    : #(FIELD_INFO a:ACCESS_FLAGS n:NAME t:TYPE { writeNode(a, 2); writeNode(n, 2); writeNode(t, 2); }
        fieldAttributes )
    ;

fieldAttributes
    : #(fa:FIELD_ATTRIBUTES { writeNode(fa, 2); } ( attributeWithLength )* )
    ;

methods
    : #(m:METHODS { writeNode(m, 2); } ( methodInfo )* )
    ;

methodInfo
    : #(METHOD_INFO a:ACCESS_FLAGS n:NAME s:SIGNATURE { writeNode(a, 2); writeNode(n, 2); writeNode(s, 2); }
        methodAttributes )
    ;

methodAttributes
    : #(ma:METHOD_ATTRIBUTES { writeNode(ma, 2); } ( attributeWithLength )* )
    ;

attributes
    : #(at:ATTRIBUTES { writeNode(at, 2); } ( attributeWithLength )* )
    ;

attributeWithLength
    : #(l:ATTRIBUTE_INFO_LENGTH { attributeLengths.push_back(intValue(l)); } attributeInfo )
    ;

attributeInfo
    : #(ATTR_CODE ms:MAXSTACK ml:MAXLOCALS cb:CODE_BYTES
        {
            writeHeader("Code");
            writeNode(ms, 2);
            writeNode(ml, 2);
            ClassFileAST* code = dynamic_cast<ClassFileAST*>(cb.get());
            writeU4(static_cast<uint32_t>(code != nullptr ? code->getByteCount() : 0));
            writeNode(cb);
            popLength();
        }
        #(et:ATTR_EXCEPTIONS { writeU2(shortValue(et)); } ( exceptionInfo )* )
        #(da:DEBUG_ATTRIBUTES { writeU2(shortValue(da)); } ( attributeWithLength )* ) )
    | cv:ATTR_CONSTANT_VALUE { writeHeader("ConstantValue"); writeNode(cv, 2); popLength(); }
    | #(ex:ATTR_EXCEPTIONS { writeHeader("Exceptions"); writeNode(ex, 2); }
        ( ec:EXCEPTION_CLASS { writeNode(ec, 2); } )* ) { popLength(); }
    | #(ln:ATTR_LINE_NUMBER_TABLE { writeHeader("LineNumberTable"); writeNode(ln, 2); }
        ( lineNumberEntry )* ) { popLength(); }
    | #(lv:ATTR_LOCAL_VARIABLE_TABLE { writeHeader("LocalVariableTable"); writeNode(lv, 2); }
        ( localVariableEntry )* ) { popLength(); }
    | sf:ATTR_SOURCE_FILE { writeHeader("SourceFile"); writeNode(sf, 2); popLength(); }
    | #(sm:ATTR_STACK_MAP { writeHeader("StackMap"); writeNode(sm, 2); }
        ( stackMapFrame )* ) { popLength(); }
    | #(ic:ATTR_INNER_CLASSES { writeHeader("InnerClasses"); writeNode(ic, 2); }
        ( innerClass )* ) { popLength(); }
    | ATTR_SYNTHETIC { writeHeader("Synthetic"); popLength(); }
    | ATTR_DEPRECATED { writeHeader("Deprecated"); popLength(); }
    | #(ATTR_PMG pn:NAME pc:CLASS_INFO)
        { writeHeader("PMGClass"); writeNode(pn, 2); writeNode(pc, 2); popLength(); }
    | #(ATTR_SIGNATURE si:SIGNATURE_INDEX)
        { writeHeader("Signature"); writeNode(si, 2); popLength(); }
    | #(ATTR_ENCLOSINGMETHOD ecl:CLASS_INFO emi:METHOD_INFO)
        { writeHeader("EnclosingMethod"); writeNode(ecl, 2); writeNode(emi, 2); popLength(); }
    | un:ATTR_UNKNOWN { writeUnknown(un); popLength(); }
    ;

exceptionInfo
    : #(EXCEPTION_INFO s:START_PC e:END_PC h:HANDLER_PC c:CATCH_TYPE)
        { writeNode(s, 2); writeNode(e, 2); writeNode(h, 2); writeNode(c, 2); }
    ;

lineNumberEntry
    : #(LINE_NUMBER_ENTRY s:START_PC l:LINE_NUMBER) { writeNode(s, 2); writeNode(l, 2); }
    ;

localVariableEntry
    : #(LOCAL_VARIABLE_TABLE_ENTRY s:START_PC l:LENGTH n:NAME t:TYPE i:INDEX)
        { writeNode(s, 2); writeNode(l, 2); writeNode(n, 2); writeNode(t, 2); writeNode(i, 2); }
    ;

innerClass
    : #(INNER_CLASS a:INNER_CLASS_INFO b:OUTER_CLASS_INFO c:INNER_CLASS_NAME d:INNER_ACCESS_FLAGS)
        { writeNode(a, 2); writeNode(b, 2); writeNode(c, 2); writeNode(d, 2); }
    ;

stackMapFrame
    : #(f:ATTR_STACK_MAP { writeFrameOffset(f); } stackMapLocals stackMapItems )
    ;

stackMapLocals
    : #(l:ATTR_STACK_MAP_LOCALS { writeChildCount(l); } ( verificationTypeInfo )* )
    ;

stackMapItems
    : #(s:ATTR_STACK_MAP_ITEMS { writeChildCount(s); } ( verificationTypeInfo )* )
    ;

verificationTypeInfo
    : ITEM_BOGUS { writeU1(0); }
    | ITEM_INTEGER { writeU1(1); }
    | ITEM_FLOAT { writeU1(2); }
    | ITEM_DOUBLE { writeU1(3); }
    | ITEM_LONG { writeU1(4); }
    | ITEM_NULL { writeU1(5); }
    | ITEM_UNINITIALIZEDTHIS { writeU1(6); }
    | o:ITEM_OBJECT { writeU1(7); writeItemOperand(o); }
    | u:ITEM_UNINITIALIZED { writeU1(8); writeItemOperand(u); }
    | t:TYPE { writeU1(shortValue(t)); }
    ;
