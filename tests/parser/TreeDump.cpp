/*
 * Builds two string dumps of a class-file tree so that tests can compare them. dumpTree walks a
 * parsed tree, while referenceDump reads the raw class bytes with its own reader and writes the
 * tree those bytes should give. Both use one encoding per node: the type number, a letter for the
 * node class, the text preceded by its length, and the value bytes in hex. Children follow in
 * braces, and a semicolon ends each node. The Reference reader keeps a stack of open nodes, so the
 * brace before a first child is written only when that child arrives. It also keeps a map of UTF-8
 * pool entries, so attribute names can be matched.
 */
#include "TreeDump.hpp"

#include "ClassFileAST.hpp"
#include "ClassFileTokenTypes.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <vector>

using antlr::RefAST;
using T = ClassFileTokenTypes;

namespace {

const char hexDigits[] = "0123456789ABCDEF";

// Two upper-case hex digits per byte, high nibble first; n of 0 gives an empty string.
std::string hex(const unsigned char* b, std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(hexDigits[b[i] >> 4]);
        out.push_back(hexDigits[b[i] & 15]);
    }
    return out;
}

// One node: type, class letter, text (length first, so that any bytes may stand in it), value.
void node(std::string& out, int type, char cls, const std::string& text, const std::string& bytes)
{
    // For example, a short of 5 with type 7 and bytes "0005" writes "7S1:5:0005".
    out += std::to_string(type);
    out += cls;
    out += std::to_string(text.size());
    out += ':';
    out += text;
    out += ':';
    out += bytes;
}

// Classes are tried in this order and the first match wins. A node of none of them, such as a
// plain CommonAST, gets '?'.
char classLetter(antlr::AST* n)
{
    if (dynamic_cast<ShortAST*>(n))
        return 'S';
    if (dynamic_cast<IntAST*>(n))
        return 'I';
    if (dynamic_cast<FloatAST*>(n))
        return 'F';
    if (dynamic_cast<LongAST*>(n))
        return 'L';
    if (dynamic_cast<DoubleAST*>(n))
        return 'D';
    if (dynamic_cast<StringAST*>(n))
        return 's';
    if (dynamic_cast<WStringAST*>(n))
        return 'w';
    if (dynamic_cast<ByteArrayAST*>(n))
        return 'b';
    return '?';
}

// Walks a sibling list and recurses into each node's children. A node that is not a ClassFileAST
// writes an empty byte field. Children go between braces before the node's semicolon, the same
// shape Reference writes.
void dumpList(std::string& out, RefAST n)
{
    for (; n; n = n->getNextSibling()) {
        std::string bytes;
        if (auto* c = dynamic_cast<ClassFileAST*>(n.get())) {
            const int count = c->getByteCount();
            bytes = hex(c->getBytes(), static_cast<std::size_t>(count));
        }
        node(out, n->getType(), classLetter(n.get()), n->getText(), bytes);
        if (RefAST child = n->getFirstChild()) {
            out += '{';
            dumpList(out, child);
            out += '}';
        }
        out += ';';
    }
}

// The reference reader: the tree's shape as the class-file format and the node classes give it.
class Reference {
public:
    // Reads from data up to data+size. p moves forward as fields are read, and every read first
    // checks that enough bytes remain.
    Reference(const unsigned char* data, std::size_t size) : p(data), end(data + size) {}

    // Writes the seven top-level items in file order. It throws std::runtime_error on truncated
    // input, an unknown pool tag, an attribute name index that is not a UTF-8 entry, a Synthetic
    // or Deprecated attribute with a length, or bytes left after the class attributes.
    std::string run()
    {
        need(4);
        // The magic node's text and bytes are written as fixed values, and the four input bytes
        // are then skipped without being compared.
        leaf(T::MAGIC_NUMBER, 'b', "(Size-4)CAFEBABE", "CAFEBABE");
        p += 4;
        unsigned minor = u2(), major = u2();
        open(T::VERSION);
        shortLeaf(T::MINOR, minor);
        shortLeaf(T::MAJOR, major);
        close();
        pool();
        unsigned access = u2(), self = u2(), super = u2();
        // Access flag bit 0x0200 marks an interface and picks THIS_INTERFACE.
        open((access & 0x0200) ? T::THIS_INTERFACE : T::THIS_CLASS);
        shortLeaf(T::ACCESS_FLAGS, access);
        shortLeaf(T::CLASS_INFO, self);
        open(T::EXTENDS);
        shortLeaf(T::CLASS_INFO, super);
        close();
        open(T::IMPLEMENTS);
        // The interface count is read once as the loop's start value, then one u2 is read per
        // interface.
        for (unsigned n = u2(); n > 0; --n)
            shortLeaf(T::CLASS_INFO, u2());
        close();
        close();
        members(T::FIELDS, T::FIELD_INFO, T::TYPE, T::FIELD_ATTRIBUTES);
        members(T::METHODS, T::METHOD_INFO, T::SIGNATURE, T::METHOD_ATTRIBUTES);
        unsigned n = u2();
        // Equivalent to openShort: the count becomes the node's decimal text and its two value
        // bytes.
        open(T::ATTRIBUTES, 'S', std::to_string(n), hex2(n));
        attributes(n);
        close();
        // Every input byte must be consumed by the class attributes.
        if (p != end)
            throw std::runtime_error("bytes after the class attributes");
        return out;
    }

private:
    const unsigned char* p;
    const unsigned char* end;
    std::string out;
    // One entry per open node. The back entry turns true when that node's first child is written,
    // so close knows whether a closing brace is owed.
    std::vector<bool> hasChildren;  // per open node: whether a child was written yet
    // Maps a pool index to its UTF-8 text. Only tag 1 entries are stored, filled while the pool is
    // read, so attribute names can be looked up afterwards.
    std::map<unsigned, std::string> utf8;

    void need(std::size_t n)
    {
        // Throws "truncated" when fewer than n bytes remain; an n of 0 always passes.
        if (static_cast<std::size_t>(end - p) < n)
            throw std::runtime_error("truncated");
    }
    unsigned u1()
    {
        need(1);
        return *p++;
    }
    unsigned u2()
    {
        need(2);
        // High byte first: the bytes 01 02 give 258.
        unsigned v = (p[0] << 8) | p[1];
        p += 2;
        return v;
    }
    std::uint32_t u4()
    {
        need(4);
        std::uint32_t v = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
        p += 4;
        return v;
    }
    // The low 16 bits of v as four hex digits, so 258 gives "0102"; higher bits are dropped.
    static std::string hex2(unsigned v)
    {
        unsigned char b[2] = {static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
        return hex(b, 2);
    }

    // Runs before each node is written. Nothing is needed at top level, and inside an open node
    // only the first child writes the '{'.
    void beforeNode()
    {
        if (hasChildren.empty())
            return;
        if (!hasChildren.back())
            out += '{';
        hasChildren.back() = true;
    }
    // Writes the node's fields and leaves it open until close. The defaults give a string node
    // with empty text and no bytes, the form that structural nodes take.
    void open(int type, char cls = 's', const std::string& text = std::string(), const std::string& bytes = std::string())
    {
        beforeNode();
        node(out, type, cls, text, bytes);
        hasChildren.push_back(false);
    }
    // Must pair with an open. It writes '}' only if a child was written, then the node's ';', so
    // open(A), leaf(B), close() writes "A{B;};".
    void close()
    {
        if (hasChildren.back())
            out += '}';
        hasChildren.pop_back();
        out += ';';
    }
    void leaf(int type, char cls, const std::string& text, const std::string& bytes)
    {
        open(type, cls, text, bytes);
        close();
    }
    void shortLeaf(int type, unsigned v) { leaf(type, 'S', std::to_string(v), hex2(v)); }
    void openShort(int type, unsigned v) { open(type, 'S', std::to_string(v), hex2(v)); }
    // The text's own bytes are its value; with no text this gives an empty string node.
    void stringLeaf(int type, const std::string& text = std::string()) { leaf(type, 's', text, hex(reinterpret_cast<const unsigned char*>(text.data()), text.size())); }

    // The text shows at most 20 bytes, adding "..." when there are more. Exactly 20 show in full,
    // while 21 give "(Size-21)", 40 hex digits and "...".
    static std::string byteArrayText(const unsigned char* b, std::size_t n)
    {
        std::string t = "(Size-" + std::to_string(n) + ")" + hex(b, n < 20 ? n : 20);
        if (n > 20)
            t += "...";
        return t;
    }

    void pool()
    {
        // The count is one more than the number of entries, since indices start at 1. i is the
        // pool index, so UTF-8 texts are stored under the index attributes will use.
        unsigned count = u2();
        openShort(T::CONSTANT_POOL, count);
        for (unsigned i = 1; i < count; ++i) {
            unsigned tag = u1();
            switch (tag) {
            case 1: {
                unsigned n = u2();
                // Guards the UTF-8 length before the text is copied out of the input.
                need(n);
                std::string text(reinterpret_cast<const char*>(p), n);
                p += n;
                utf8[i] = text;
                stringLeaf(T::CONSTANT_UTF8, text);
                break;
            }
            case 2: {
                unsigned n = u2();
                // A tag 2 entry holds n UTF-16 units. Its text comes from a WStringAST, so it
                // matches that class's UTF-8 conversion, and each unit's bytes are written high
                // byte first.
                std::u16string units;
                std::string bytes;
                for (unsigned k = 0; k < n; ++k) {
                    unsigned u = u2();
                    units.push_back(static_cast<char16_t>(u));
                    bytes += hex2(u);
                }
                WStringAST w(T::CONSTANT_UNICODE, units);
                leaf(T::CONSTANT_UNICODE, 'w', w.getText(), bytes);
                break;
            }
            case 3: {
                std::uint32_t v = u4();
                unsigned char b[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                      static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
                // The bytes are the input bits in order, and the text is the signed 32-bit value,
                // so FFFFFFFE gives "-2".
                leaf(T::CONSTANT_INTEGER, 'I', std::to_string(static_cast<std::int32_t>(v)), hex(b, 4));
                break;
            }
            case 4: {
                std::uint32_t bits = u4();
                float f;
                std::memcpy(&f, &bits, 4);
                // Any NaN is written with the bits 7FC00000 whatever its payload. The text uses %e
                // as FloatAST's does, so 1.0 gives "1.000000e+00".
                if (std::isnan(f))
                    bits = 0x7FC00000u;
                std::memcpy(&f, &bits, 4);
                char text[64];
                std::snprintf(text, sizeof text, "%e", static_cast<double>(f));
                unsigned char b[4] = {static_cast<unsigned char>(bits >> 24), static_cast<unsigned char>(bits >> 16),
                                      static_cast<unsigned char>(bits >> 8), static_cast<unsigned char>(bits)};
                leaf(T::CONSTANT_FLOAT, 'F', text, hex(b, 4));
                break;
            }
            case 5:
            case 6: {
                std::uint64_t bits = (std::uint64_t(u4()) << 32) | u4();
                unsigned char b[8];
                std::string text;
                if (tag == 5) {
                    text = std::to_string(static_cast<std::int64_t>(bits)) + "l";
                } else {
                    double d;
                    std::memcpy(&d, &bits, 8);
                    // A double NaN becomes 7FF8000000000000. The text uses %g, so 0.1 writes
                    // "0.1".
                    if (std::isnan(d))
                        bits = 0x7FF8000000000000ull;
                    std::memcpy(&d, &bits, 8);
                    char buf[64];
                    std::snprintf(buf, sizeof buf, "%g", d);
                    text = buf;
                }
                // The bytes go high first, taken from the bits after any NaN rewrite.
                for (int k = 0; k < 8; ++k)
                    b[k] = static_cast<unsigned char>(bits >> (56 - 8 * k));
                leaf(tag == 5 ? T::CONSTANT_LONG : T::CONSTANT_DOUBLE, tag == 5 ? 'L' : 'D', text, hex(b, 8));
                // A long or double takes two pool slots. The second is written as an empty
                // CONSTANT_CONTINUED node, and i steps past it.
                stringLeaf(T::CONSTANT_CONTINUED);
                ++i;
                break;
            }
            case 7: shortLeaf(T::CONSTANT_CLASS, u2()); break;
            // A String entry has a single index, so pair is given 0 for no second child.
            case 8: pair(T::CONSTANT_STRING, T::STRING_INDEX, 0); break;
            case 9: pair(T::CONSTANT_FIELDREF, T::CLASS_INDEX, T::NAME_AND_TYPE_INDEX); break;
            case 10: pair(T::CONSTANT_METHODREF, T::CLASS_INDEX, T::NAME_AND_TYPE_INDEX); break;
            case 11: pair(T::CONSTANT_INTERFACEMETHODREF, T::CLASS_INDEX, T::NAME_AND_TYPE_INDEX); break;
            case 12: pair(T::CONSTANT_NAMEANDTYPE, T::NAME, T::TYPE); break;
            // A MethodHandle reads a one-byte kind and then a u2 index, written as the TAG and
            // INDEX children.
            case 15: {
                unsigned kind = u1();
                open(T::CONSTANT_METHODHANDLE);
                shortLeaf(T::TAG, kind);
                shortLeaf(T::INDEX, u2());
                close();
                break;
            }
            case 16: shortLeaf(T::CONSTANT_METHODTYPE, u2()); break;
            case 17: pair(T::CONSTANT_DYNAMIC, T::INDEX, T::NAME_AND_TYPE_INDEX); break;
            case 18: pair(T::CONSTANT_INVOKEDYNAMIC, T::INDEX, T::NAME_AND_TYPE_INDEX); break;
            case 19: shortLeaf(T::CONSTANT_MODULE, u2()); break;
            case 20: shortLeaf(T::CONSTANT_PACKAGE, u2()); break;
            // Tag 0, 13, 14 and any tag above 20 stop the dump.
            default: throw std::runtime_error("pool tag " + std::to_string(tag));
            }
        }
        close();
    }

    // An entry of u2 children (one when second is 0).
    void pair(int type, int first, int second)
    {
        open(type);
        shortLeaf(first, u2());
        if (second != 0)
            shortLeaf(second, u2());
        close();
    }

    // Fields and methods share one layout: a count, then for each member its access flags, name
    // index and descriptor index, followed by an attribute list whose count is its text. The four
    // u2 values are read before the member's nodes are written.
    void members(int listType, int itemType, int descriptorType, int attributesType)
    {
        unsigned n = u2();
        openShort(listType, n);
        for (; n > 0; --n) {
            unsigned access = u2(), name = u2(), descriptor = u2(), count = u2();
            open(itemType);
            shortLeaf(T::ACCESS_FLAGS, access);
            shortLeaf(T::NAME, name);
            shortLeaf(descriptorType, descriptor);
            openShort(attributesType, count);
            attributes(count);
            close();
            close();
        }
        close();
    }

    void attributes(unsigned n)
    {
        for (; n > 0; --n)
            attribute();
    }

    // Each attribute becomes an IntAST length node whose only child is its body, chosen by the
    // name found in the pool. SourceFile counts as known only with length 2, and Synthetic and
    // Deprecated only with length 0. A longer SourceFile falls through to raw bytes, while
    // Synthetic or Deprecated with a length throws.
    void attribute()
    {
        unsigned nameIndex = u2();
        auto it = utf8.find(nameIndex);
        // The name index must be a UTF-8 entry seen in the pool.
        if (it == utf8.end())
            throw std::runtime_error("attribute name");
        const std::string name = it->second;
        std::uint32_t length = u4();
        unsigned char lb[4] = {static_cast<unsigned char>(length >> 24), static_cast<unsigned char>(length >> 16),
                               static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length)};
        open(T::ATTRIBUTE_INFO_LENGTH, 'I', std::to_string(static_cast<std::int32_t>(length)), hex(lb, 4));
        if (name == "Code") {
            open(T::ATTR_CODE);
            shortLeaf(T::MAXSTACK, u2());
            shortLeaf(T::MAXLOCALS, u2());
            std::uint32_t codeLength = u4();
            need(codeLength);
            // need runs before leaf, since both the text and the bytes read codeLength bytes at p.
            leaf(T::CODE_BYTES, 'b', byteArrayText(p, codeLength), hex(p, codeLength));
            p += codeLength;
            unsigned handlers = u2();
            openShort(T::ATTR_EXCEPTIONS, handlers);
            for (; handlers > 0; --handlers) {
                open(T::EXCEPTION_INFO);
                shortLeaf(T::START_PC, u2());
                shortLeaf(T::END_PC, u2());
                shortLeaf(T::HANDLER_PC, u2());
                shortLeaf(T::CATCH_TYPE, u2());
                close();
            }
            close();
            // The attributes nested in Code go under DEBUG_ATTRIBUTES and follow the same rules as
            // any other attribute.
            unsigned nested = u2();
            openShort(T::DEBUG_ATTRIBUTES, nested);
            attributes(nested);
            close();
            close();
        } else if (name == "ConstantValue") {
            shortLeaf(T::ATTR_CONSTANT_VALUE, u2());
        } else if (name == "Exceptions") {
            unsigned n = u2();
            openShort(T::ATTR_EXCEPTIONS, n);
            for (; n > 0; --n)
                shortLeaf(T::EXCEPTION_CLASS, u2());
            close();
        } else if (name == "LineNumberTable") {
            unsigned n = u2();
            openShort(T::ATTR_LINE_NUMBER_TABLE, n);
            for (; n > 0; --n) {
                open(T::LINE_NUMBER_ENTRY);
                shortLeaf(T::START_PC, u2());
                shortLeaf(T::LINE_NUMBER, u2());
                close();
            }
            close();
        } else if (name == "LocalVariableTable") {
            unsigned n = u2();
            openShort(T::ATTR_LOCAL_VARIABLE_TABLE, n);
            for (; n > 0; --n) {
                open(T::LOCAL_VARIABLE_TABLE_ENTRY);
                for (int type : {T::START_PC, T::LENGTH, T::NAME, T::TYPE, T::INDEX})
                    shortLeaf(type, u2());
                close();
            }
            close();
        } else if (name == "SourceFile" && length == 2) {
            shortLeaf(T::ATTR_SOURCE_FILE, u2());
        } else if (name == "StackMap") {
            stackMap();
        } else if (name == "InnerClasses") {
            unsigned n = u2();
            openShort(T::ATTR_INNER_CLASSES, n);
            for (; n > 0; --n) {
                open(T::INNER_CLASS);
                for (int type : {T::INNER_CLASS_INFO, T::OUTER_CLASS_INFO, T::INNER_CLASS_NAME, T::INNER_ACCESS_FLAGS})
                    shortLeaf(type, u2());
                close();
            }
            close();
        } else if (name == "Synthetic" && length == 0) {
            stringLeaf(T::ATTR_SYNTHETIC);
        } else if (name == "Deprecated" && length == 0) {
            stringLeaf(T::ATTR_DEPRECATED);
        } else if (name == "PMGClass") {
            open(T::ATTR_PMG);
            shortLeaf(T::NAME, u2());
            shortLeaf(T::CLASS_INFO, u2());
            close();
        } else if (name == "Signature") {
            open(T::ATTR_SIGNATURE);
            shortLeaf(T::SIGNATURE_INDEX, u2());
            close();
        } else if (name == "EnclosingMethod") {
            open(T::ATTR_ENCLOSINGMETHOD);
            shortLeaf(T::CLASS_INFO, u2());
            shortLeaf(T::METHOD_INFO, u2());
            close();
        } else if (name == "Synthetic" || name == "Deprecated") {
            throw std::runtime_error(name + " with a length");
        } else {
            // An unknown attribute keeps its raw body as an ATTR_UNKNOWN byte node, with its name
            // as the only child.
            need(length);
            open(T::ATTR_UNKNOWN, 'b', byteArrayText(p, length), hex(p, length));
            p += length;
            stringLeaf(T::UNKNOWN_ATTRIBUTE_NAME, name);
            close();
        }
        close();
    }

    // A frame count, then for each frame an offset, the locals and the stack, each read as a u2
    // count of items. The outer list and each frame share one type, and a frame's offset becomes
    // the text of its locals node.
    void stackMap()
    {
        unsigned frames = u2();
        openShort(T::ATTR_STACK_MAP, frames);
        for (; frames > 0; --frames) {
            open(T::ATTR_STACK_MAP);
            unsigned offset = u2(), locals = u2();
            openShort(T::ATTR_STACK_MAP_LOCALS, offset);
            for (; locals > 0; --locals)
                item();
            close();
            open(T::ATTR_STACK_MAP_ITEMS);
            for (unsigned stack = u2(); stack > 0; --stack)
                item();
            close();
            close();
        }
        close();
    }

    // Tags 7 and 8 carry a u2 value. Tags 0 to 6 become token types counted up from ITEM_BOGUS,
    // which relies on those seven types being consecutive. Any other tag is kept as a TYPE short
    // holding the tag itself.
    void item()
    {
        unsigned tag = u1();
        if (tag == 7 || tag == 8)
            shortLeaf(tag == 7 ? T::ITEM_OBJECT : T::ITEM_UNINITIALIZED, u2());
        else if (tag <= 6)
            stringLeaf(T::ITEM_BOGUS + static_cast<int>(tag));
        else
            shortLeaf(T::TYPE, tag);
    }
};

} // namespace

// The parsed side of the comparison, for any sibling list; a null tree gives an empty string.
std::string dumpTree(const RefAST& first)
{
    std::string out;
    dumpList(out, first);
    return out;
}

// Throws std::runtime_error wherever the bytes do not fit the layout this reader expects.
std::string referenceDump(const unsigned char* data, std::size_t size)
{
    return Reference(data, size).run();
}
