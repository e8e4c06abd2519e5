// Nodes of the class-file tree: ANTLR nodes that carry a typed value beside their type and text,
// and give the value back in class-file (big-endian) byte order.
//
// Nodes are placed in memory with a word before them that names the arena they came from (the
// parser places a class's nodes in one NodeArena) or none (a node made with plain new).
#pragma once
#include "NodeArena.hpp"

#include <antlr/CommonAST.hpp>

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ClassFileAST : public antlr::CommonAST {
public:
    ClassFileAST() = default;
    ClassFileAST(const ClassFileAST&) = default;
    // Releases the chain of following siblings one node at a time: a list of tens of
    // thousands (a full constant pool) must not cost a call level each on the stack.
    ~ClassFileAST() override;

    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, NodeArena& arena)
    {
        void* block = arena.allocate(size + sizeof(NodeArena*));
        *static_cast<NodeArena**>(block) = &arena;
        arena.hold();
        return static_cast<unsigned char*>(block) + sizeof(NodeArena*);
    }
    static void operator delete(void* p);
    static void operator delete(void* p, NodeArena& arena);
    // The arena a node made with new lives in; null for one made without an arena.
    static NodeArena* arenaOf(const ClassFileAST* node)
    {
        return *reinterpret_cast<NodeArena* const*>(reinterpret_cast<const unsigned char*>(node) - sizeof(void*));
    }

    // A node of class N placed in `arena`, with its reference record already made in record
    // memory the arena kept: the first reference to it counts from there, as it would from a
    // record the runtime made. The caller must link it or take a reference to it at once.
    template <class N, class... Args>
    static N* make(NodeArena& arena, Args&&... args)
    {
        void* record = arena.takeRecord();
        N* node;
        try {
            node = new (arena) N(std::forward<Args>(args)...);
        } catch (...) {
            arena.keepRecord(record);
            throw;
        }
        adoptRecord(node, record);
        return node;
    }

    // The name of the node's token type, from the table last given to setTokenNames;
    // null while no table is set or for a type the table does not name.
    const char* typeName() const override;

    // The value in class-file byte order; valid until the value changes, getBytes is
    // called again, or the node is destroyed.
    virtual const unsigned char* getBytes() = 0;
    virtual int getByteCount() = 0;

    virtual bool isString() const { return false; }
    virtual bool isDouble() const { return false; }
    virtual bool isFloat() const { return false; }
    virtual bool isInt() const { return false; }
    virtual bool isLong() const { return false; }
    virtual bool isShort() const { return false; }
    virtual bool isByteArray() const { return false; }

    // For builders that link nodes they have just made (the parser): what setFirstChild and
    // setNextSibling do to a node without deferred children, without their virtual calls and
    // copies of the reference.
    void linkFirstChild(antlr::AST* child) { setLink(down, child); }
    void linkNextSibling(antlr::AST* next) { setLink(right, next); }
    // A handle to a node just made, its record counted in place.
    static antlr::RefAST handle(antlr::AST* node)
    {
        antlr::RefAST ref;
        if (antlr::ASTRef* record = node != nullptr ? recordOf(node) : nullptr)
            ref.*s_handleRecord = record->increment();
        else
            ref = node;
        return ref;
    }

    // `names` is a null-terminated table such as a grammar's getTokenNames(). Not for use while
    // other threads read names: the first parse sets the parser's table, once.
    static void setTokenNames(const char* const* names);

    // A node's reference record, read in place: the runtime's own way (ASTRef::getRef) takes a
    // reference, in a call, that must then be given back.
    static antlr::ASTRef* recordOf(const antlr::AST* node) { return node->*s_recordMember; }
    static antlr::ASTRef* antlr::AST::*const s_recordMember;
    // The records of handles and links, likewise.
    static antlr::ASTRef* antlr::RefAST::*const s_handleRecord;
    static antlr::ASTRef* antlr::RefBaseAST::*const s_linkRecord;
    // Links an empty link to a node that has a record, counting it in place; else as the
    // runtime does.
    static void setLink(antlr::RefBaseAST& link, antlr::AST* node)
    {
        antlr::ASTRef*& slot = link.*s_linkRecord;
        antlr::ASTRef* const record = node != nullptr ? recordOf(node) : nullptr;
        if (slot == nullptr && record != nullptr)
            slot = record->increment();
        else
            link = static_cast<antlr::BaseAST*>(node);
    }

private:
    // The runtime's record constructor attaches the record to the node and counts one
    // reference; the count starts at none, so that the first handle or link counts as the one.
    static void adoptRecord(antlr::AST* node, void* record) { (new (record) antlr::ASTRef(node))->count = 0; }
    // Lets go of a link. When the link is all that holds the node it names, the node goes and
    // its record's memory is kept in this node's arena for the next node.
    template <class Ref>
    void releaseLink(Ref& link);

    static const char* const* s_tokenNames;
    static int s_tokenCount;
};

// Shared by the numeric leaves: the value's bytes, most significant first, kept in the node.
// The text is the value's decimal (or other printed) form, made when it is asked for, unless
// a text was set on the node; setting a value drops a text that was set.
template <int N>
class FixedBytesAST : public ClassFileAST {
public:
    int getByteCount() override { return N; }
    std::string getText() const override { return m_ownText ? text : valueText(); }
    void setText(const std::string& t) override
    {
        antlr::CommonAST::setText(t);
        m_ownText = true;
    }

protected:
    virtual std::string valueText() const = 0;
    void dropOwnText()
    {
        if (m_ownText) {
            text.clear();
            m_ownText = false;
        }
    }

    unsigned char m_bytes[N] = {};
    bool m_ownText = false;
};

class ShortAST : public FixedBytesAST<2> {
public:
    ShortAST() = default;
    ShortAST(int type, unsigned short value);
    void setValue(unsigned short value);
    unsigned short getValue() const { return m_value; }
    const unsigned char* getBytes() override;
    bool isShort() const override { return true; }
    using antlr::CommonAST::initialize;
    void initialize(antlr::RefAST t) override;
    antlr::RefAST clone() const override;
    static antlr::RefAST factory();

private:
    std::string valueText() const override;
    unsigned short m_value = 0;
};

class IntAST : public FixedBytesAST<4> {
public:
    IntAST() = default;
    void setValue(int value);
    int getValue() const { return m_value; }
    const unsigned char* getBytes() override;
    bool isInt() const override { return true; }
    using antlr::CommonAST::initialize;
    void initialize(antlr::RefAST t) override;
    antlr::RefAST clone() const override;
    static antlr::RefAST factory();

private:
    std::string valueText() const override;
    int m_value = 0;
};

class FloatAST : public FixedBytesAST<4> {
public:
    FloatAST() = default;
    void setValue(float value);
    float getValue() const { return m_value; }
    const unsigned char* getBytes() override;
    bool isFloat() const override { return true; }
    using antlr::CommonAST::initialize;
    void initialize(antlr::RefAST t) override;
    antlr::RefAST clone() const override;
    static antlr::RefAST factory();

private:
    std::string valueText() const override;
    float m_value = 0.0f;
};

class LongAST : public FixedBytesAST<8> {
public:
    LongAST() = default;
    void setValue(std::int64_t value);
    std::int64_t getValue() const { return m_value; }
    const unsigned char* getBytes() override;
    bool isLong() const override { return true; }
    using antlr::CommonAST::initialize;
    void initialize(antlr::RefAST t) override;
    antlr::RefAST clone() const override;
    static antlr::RefAST factory();

private:
    std::string valueText() const override;
    std::int64_t m_value = 0;
};

class DoubleAST : public FixedBytesAST<8> {
public:
    DoubleAST() = default;
    void setValue(double value);
    double getValue() const { return m_value; }
    const unsigned char* getBytes() override;
    bool isDouble() const override { return true; }
    using antlr::CommonAST::initialize;
    void initialize(antlr::RefAST t) override;
    antlr::RefAST clone() const override;
    static antlr::RefAST factory();

private:
    std::string valueText() const override;
    double m_value = 0.0;
};

// The body of a Code attribute kept as bytes in a node's arena, to be read into children when
// they are first asked for (see StringAST::deferCodeBody).
struct DeferredCodeBody {
    std::uint32_t size;
    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(this + 1); }
};

// Bytes exactly as read (no character decoding). The value is the node's text, so that
// nodes made by the factory from a type and a text carry that text as their value.
//
// A StringAST that the parser made may hold its children in compact form: the index children
// of a constant-pool entry, or the body of a Code attribute. They are built, exactly as the
// parser would have built them, the first time anything asks for the node's children; until
// then they cost no nodes. Readers that only need to know that such children are there and
// well formed (the member walker) ask hasDeferredChildren instead and leave them unbuilt.
// Building is not locked: a tree is read by one thread at a time, as its reference counts
// (which every read changes) already require.
//
// Likewise the text of a long pool string that the parser read may stay as bytes in the node's
// arena (deferText): most of a pool's texts are never asked for, and kept this way they cost no
// allocation of their own. getText, getValue, getBytes and getByteCount answer from the kept
// bytes; only value(), which answers a reference, makes them the node's own string.
class StringAST : public ClassFileAST {
public:
    StringAST() = default;
    explicit StringAST(int type) { setType(type); }
    StringAST(int type, const std::string& value);
    StringAST(int type, const char* data, std::size_t size);
    // A copy has no children, deferred ones included, like every copied node; it holds its
    // text itself.
    StringAST(const StringAST& other);
    StringAST& operator=(const StringAST&) = delete;

    // A kept text is copied out without being made the node's own string: readers that take a
    // copy anyway leave the node (and the memory it holds) as it is.
    std::string getValue() const { return hasDeferredText() ? keptTextCopy() : text; }
    // Makes a kept text the node's own string first.
    const std::string& value() const
    {
        if (hasDeferredText())
            buildDeferredText();
        return text;
    }
    std::string getText() const override { return getValue(); }
    // The text where it lies, kept or made: valid while the node lives and its text is not set.
    std::string_view textView() const
    {
        if (!hasDeferredText())
            return text;
        const KeptText* kept = keptText(m_deferred);
        return std::string_view(kept->data(), kept->size);
    }
    void setText(const std::string& t) override;
    const unsigned char* getBytes() override;
    int getByteCount() override;
    bool isString() const override { return true; }
    using antlr::CommonAST::initialize;
    void initialize(antlr::RefAST t) override;
    antlr::RefAST clone() const override;
    static antlr::RefAST factory();

    antlr::RefAST getFirstChild() const override;
    void setFirstChild(antlr::RefAST c) override;
    void addChild(antlr::RefAST c) override;
    void removeChildren() override;
    std::size_t getNumberOfChildren() const override;

    bool hasDeferredChildren() const { return m_deferred != 0 && (m_deferred & 3) != 3; }
    // The node's text, `size` bytes at `data`, kept as bytes in the node's arena until it is
    // asked for. Only for a node placed in an arena, with no children, deferred ones included.
    void deferText(const char* data, std::size_t size);
    // One or two ShortAST children of the given types and values. Only for a node placed in an
    // arena, which the children will be placed in too, and which has no children yet.
    void deferIndexChildren(int type1, unsigned value1, int type2 = 0, unsigned value2 = 0);
    // The children of a Code attribute's root (MAXSTACK to DEBUG_ATTRIBUTES), read from `body`,
    // which must lie in the node's arena and must have been checked by a parse of it.
    void deferCodeBody(const DeferredCodeBody* body);

private:
    // Kept text: its size, then its bytes.
    struct KeptText {
        std::uint32_t size;
        const char* data() const { return reinterpret_cast<const char*>(this + 1); }
    };
    static const KeptText* keptText(std::uint64_t deferred)
    {
        return reinterpret_cast<const KeptText*>(deferred & ~std::uint64_t{3});
    }
    bool hasDeferredText() const { return (m_deferred & 3) == 3; }
    void buildDeferredChildren() const;
    void buildDeferredText() const;
    std::string keptTextCopy() const;
    // Tag in the low bits: 1 index children (types and values packed above), 2 a Code body,
    // 3 the text (for both, the rest is the address of the kept bytes); 0 none.
    mutable std::uint64_t m_deferred = 0;
};

// 16-bit code units of the obsolete Unicode pool entry.
class WStringAST : public ClassFileAST {
public:
    WStringAST() = default;
    WStringAST(int type, const std::u16string& value);
    std::u16string getValue() const { return m_value; }
    // The value as narrow text (UTF-8).
    std::string getText() const override;
    const unsigned char* getBytes() override;
    int getByteCount() override { return static_cast<int>(m_value.size() * 2); }
    bool isString() const override { return true; }
    using antlr::CommonAST::initialize;
    void initialize(antlr::RefAST t) override;
    antlr::RefAST clone() const override;
    static antlr::RefAST factory();

private:
    std::u16string m_value;
    std::vector<unsigned char> m_bytes;
};

// The text, "(Size-n)" and the first bytes in hexadecimal, is made when it is asked for.
//
// The parser may leave the bytes in the node's arena (keepBytes): a method's code or an
// attribute's body then costs no allocation of its own. getValue, getBytes, getByteCount and
// the text answer from the kept bytes; only value(), which answers a reference to a vector, and
// setValue make them the node's own vector.
class ByteArrayAST : public ClassFileAST {
public:
    ByteArrayAST() = default;
    explicit ByteArrayAST(int type) { setType(type); }
    ByteArrayAST(int type, const std::vector<unsigned char>& value);
    ByteArrayAST(int type, std::vector<unsigned char>&& value);
    // A copy holds its bytes itself.
    ByteArrayAST(const ByteArrayAST& other);
    ByteArrayAST& operator=(const ByteArrayAST&) = delete;
    void setValue(const std::vector<unsigned char>& value);
    void setValue(std::vector<unsigned char>&& value);
    std::vector<unsigned char> getValue() const { return std::vector<unsigned char>(data(), data() + size()); }
    const std::vector<unsigned char>& value() const
    {
        if (m_kept != nullptr)
            ownKeptBytes();
        return m_value;
    }
    const unsigned char* getBytes() override { return data(); }
    int getByteCount() override { return static_cast<int>(size()); }
    bool isByteArray() const override { return true; }
    std::string getText() const override;
    void setText(const std::string& t) override;
    using antlr::CommonAST::initialize;
    void initialize(antlr::RefAST t) override;
    antlr::RefAST clone() const override;
    static antlr::RefAST factory();

    // The value is the `size` bytes at `bytes`, which must lie in this node's arena and stay
    // there (copy false), or are copied there (copy true). Only for a node placed in an arena.
    void keepBytes(const unsigned char* bytes, std::size_t size, bool copy);

private:
    const unsigned char* data() const { return m_kept != nullptr ? m_kept : m_value.data(); }
    std::size_t size() const { return m_kept != nullptr ? m_keptSize : m_value.size(); }
    void ownKeptBytes() const;
    void dropOwnText();
    mutable std::vector<unsigned char> m_value;
    mutable const unsigned char* m_kept = nullptr;
    mutable std::uint32_t m_keptSize = 0;
    bool m_ownText = false;
};

// Builds the children of a node whose Code body was deferred (the parser does this).
void buildDeferredCodeChildren(StringAST& node, const DeferredCodeBody& body, NodeArena& arena);
