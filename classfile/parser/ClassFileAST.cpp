/*
 * Implements the class-file tree's nodes: allocation with a one-word arena header before each
 * node, the reuse of reference-record memory, and a destructor that keeps long sibling lists from
 * recursing deeply. Numeric leaves store a typed value, print it on demand and write it big-endian
 * into a buffer held in the node. StringAST packs its deferred text or children into one tagged
 * word, m_deferred, and builds them on the first ask, restoring the tag if building throws.
 * ByteArrayAST may point at bytes kept in the arena until a caller needs its own vector.
 */
#include "ClassFileAST.hpp"

#include "ByteOrder.hpp"
#include "NodeArena.hpp"
#include "StringUtil.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <new>

using antlr::RefAST;

namespace {
// The record member of a node, which the runtime keeps private: named in an explicit
// instantiation, where access is not checked, and handed out by the friend it defines.
template <class Tag, typename Tag::type Member>
struct Expose {
    friend constexpr typename Tag::type member(Tag) { return Member; }
};
// Each tag gives the member pointer's type and declares the friend that its Expose instantiation
// defines. Because the tags differ, the three overloads of member stay distinct, and member(Tag{})
// finds the right one by argument-dependent lookup.
struct RecordMember {
    using type = antlr::ASTRef* antlr::AST::*;
    friend constexpr type member(RecordMember);
};
template struct Expose<RecordMember, &antlr::AST::ref>;
struct HandleRecord {
    using type = antlr::ASTRef* antlr::RefAST::*;
    friend constexpr type member(HandleRecord);
};
template struct Expose<HandleRecord, &antlr::RefAST::ref>;
struct LinkRecord {
    using type = antlr::ASTRef* antlr::RefBaseAST::*;
    friend constexpr type member(LinkRecord);
};
template struct Expose<LinkRecord, &antlr::RefBaseAST::ref>;
} // namespace

// Resolved once here; recordOf, handle, setLink and recordSlot read records through these pointers
// to members.
antlr::ASTRef* antlr::AST::*const ClassFileAST::s_recordMember = member(RecordMember{});
antlr::ASTRef* antlr::RefAST::*const ClassFileAST::s_handleRecord = member(HandleRecord{});
antlr::ASTRef* antlr::RefBaseAST::*const ClassFileAST::s_linkRecord = member(LinkRecord{});

// Until setTokenNames is called there is no table, and typeName answers null for every type.
const char* const* ClassFileAST::s_tokenNames = nullptr;
int ClassFileAST::s_tokenCount = 0;

void ClassFileAST::setTokenNames(const char* const* names)
{
    // Counts entries up to the terminating null; a null table gives a count of 0.
    int count = 0;
    if (names)
        while (names[count])
            ++count;
    s_tokenNames = names;
    s_tokenCount = count;
}

// Every node made with new has one word before it: the arena it lives in, or null (arenaOf reads
// it too).
namespace {
// One pointer wide, matching arenaOf in the header, which reads sizeof(void*) bytes before the
// node.
constexpr std::size_t nodeHeader = sizeof(void*);
NodeArena*& headerOf(void* node)
{
    return *reinterpret_cast<NodeArena**>(static_cast<unsigned char*>(node) - nodeHeader);
}
} // namespace

void* ClassFileAST::operator new(std::size_t size)
{
    // Plain new writes a null header, so operator delete returns the whole block (the node less
    // the header) to the global heap, and arenaOf answers null.
    void* block = ::operator new(size + nodeHeader);
    void* node = static_cast<unsigned char*>(block) + nodeHeader;
    headerOf(node) = nullptr;
    return node;
}

void ClassFileAST::operator delete(void* p)
{
    if (p == nullptr)
        return;
    // An arena node's memory is not freed on its own; release pairs with the hold() taken by the
    // arena form of operator new.
    if (NodeArena* arena = headerOf(p))
        arena->release();
    else
        ::operator delete(static_cast<unsigned char*>(p) - nodeHeader);
}

// The placement form matching operator new(size, NodeArena&) runs only when a constructor throws
// inside a new (arena) expression, and lets go of the hold in the same way.
void ClassFileAST::operator delete(void* p, NodeArena&) { operator delete(p); }

namespace {
// How many node destructions are under way on this thread, each inside the one before: a node
// releases its next sibling, which releases its own, and so on down a list.
thread_local unsigned nestedDestructions = 0;
// Beyond this depth the rest of a list is released one node at a time.
constexpr unsigned deepestDestruction = 256;
} // namespace

namespace {
antlr::ASTRef*& recordSlot(antlr::RefAST& link) { return link.*ClassFileAST::s_handleRecord; }
antlr::ASTRef*& recordSlot(antlr::RefBaseAST& link) { return link.*ClassFileAST::s_linkRecord; }
} // namespace

template <class Ref>
void ClassFileAST::releaseLink(Ref& link)
{
    antlr::ASTRef*& slot = recordSlot(link);
    // The link is emptied before anything is destroyed, so nothing reached during that destruction
    // finds it still pointing at the record.
    antlr::ASTRef* const record = slot;
    if (record == nullptr)
        return;
    slot = nullptr;
    // Held elsewhere too: one count less, which leaves it more than none.
    if (record->count != 1) {
        record->decrement();
        return;
    }
    // Ours alone now: the record's destructor deletes the node, and its memory is kept.
    record->~ASTRef();
    // The record's memory goes back to this node's arena for make to take again; a node made
    // without an arena hands it to freeRecord.
    if (NodeArena* arena = arenaOf(this))
        arena->keepRecord(record);
    else
        NodeArena::freeRecord(record);
}

ClassFileAST::~ClassFileAST()
{
    // Below the limit, releasing right runs the sibling's destructor nested one level deeper. For
    // a list of 1000 siblings, the first 256 nest; the 257th sees the count at 256 and releases
    // the remaining 743 in its loop, all in one frame.
    if (nestedDestructions < deepestDestruction) {
        ++nestedDestructions;
        releaseLink(right);
        releaseLink(down);
        --nestedDestructions;
        return;
    }
    releaseLink(down);
    // The sibling is moved into a handle of its own and the link emptied, so the sibling's count
    // is 1 exactly when `next` is its only holder.
    antlr::RefAST next(right.get());
    right = antlr::RefBaseAST();
    // Each following sibling that nothing else holds gives up its own next sibling before it
    // goes, so that its destruction does not reach down the rest of the list.
    while (next) {
        // Held by `next` alone?
        if (recordOf(next.get())->count != 1)
            break;
        // `after` holds the following sibling, and clearing next's link drops that link's count.
        // Once `next` goes, `after` is then the sole holder unless something else holds it too.
        antlr::RefAST after = next->getNextSibling();
        if (after)
            next->setNextSibling(antlr::RefAST());
        // The released node's destructor also runs at the limit, and finds its right link already
        // empty, so it lets go only of its children.
        releaseLink(next);
        next = after;
    }
}


const char* ClassFileAST::typeName() const
{
    int type = getType();
    // An unknown type or a negative one answers null rather than reading past the table.
    if (!s_tokenNames || type < 0 || type >= s_tokenCount)
        return nullptr;
    return s_tokenNames[type];
}

namespace {

// Numbers are written locale-independently: to_chars follows the "C" locale's printf forms.
std::string formatUnsigned(unsigned long long v)
{
    // 24 characters hold any unsigned long long (at most 20 digits) and any long long (at most 19
    // digits and a sign).
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string formatSigned(long long v)
{
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string formatDouble(double v, std::chars_format fmt)
{
    char buf[64];
    // Precision 6: 1.5f in scientific form reads "1.500000e+00"; 0.1 in general form reads "0.1",
    // and 1234567.0 reads "1.23457e+06".
    auto r = std::to_chars(buf, buf + sizeof buf, v, fmt, 6);
    return std::string(buf, r.ptr);
}

template <class Node>
const Node* sameClass(const RefAST& t)
{
    // Null unless t is of class Node, so initialize copies the value only from a node of the same
    // class.
    return dynamic_cast<const Node*>(t.get());
}

void putBigEndian(unsigned char* out, std::uint64_t v, int n)
{
    // Writes the low n bytes of v, least significant at out[n-1], and drops any higher bits. v =
    // 0x1234 with n = 2 gives {0x12, 0x34}.
    for (int i = n - 1; i >= 0; --i) {
        out[i] = static_cast<unsigned char>(v & 0xFF);
        v >>= 8;
    }
}

} // namespace

// ShortAST ---------------------------------------------------------------------------------

ShortAST::ShortAST(int type, unsigned short value) : m_value(value)
{
    setType(type);
}

void ShortAST::setValue(unsigned short value)
{
    m_value = value;
    // Drops a text set earlier, so getText prints the new value from then on.
    dropOwnText();
}

std::string ShortAST::valueText() const { return formatUnsigned(m_value); }

const unsigned char* ShortAST::getBytes()
{
    putBigEndian(m_bytes, m_value, 2);
    return m_bytes;
}

void ShortAST::initialize(RefAST t)
{
    antlr::CommonAST::initialize(t);
    // setValue runs last, so a text set before it (by the base's initialize or earlier) is
    // dropped, and the text comes from the copied value.
    if (const ShortAST* s = sameClass<ShortAST>(t))
        setValue(s->m_value);
}

RefAST ShortAST::clone() const { return RefAST(new ShortAST(*this)); }
RefAST ShortAST::factory() { return RefAST(new ShortAST); }

// IntAST -----------------------------------------------------------------------------------

void IntAST::setValue(int value)
{
    m_value = value;
    dropOwnText();
}

std::string IntAST::valueText() const { return formatSigned(m_value); }

const unsigned char* IntAST::getBytes()
{
    // Written as its two's-complement bits: -1 gives FF FF FF FF.
    putBigEndian(m_bytes, static_cast<std::uint32_t>(m_value), 4);
    return m_bytes;
}

void IntAST::initialize(RefAST t)
{
    antlr::CommonAST::initialize(t);
    if (const IntAST* s = sameClass<IntAST>(t))
        setValue(s->m_value);
}

RefAST IntAST::clone() const { return RefAST(new IntAST(*this)); }
RefAST IntAST::factory() { return RefAST(new IntAST); }

// FloatAST ---------------------------------------------------------------------------------

void FloatAST::setValue(float value)
{
    m_value = value;
    dropOwnText();
}

std::string FloatAST::valueText() const
{
    return formatDouble(static_cast<double>(m_value), std::chars_format::scientific);
}

const unsigned char* FloatAST::getBytes()
{
    // Every NaN gives the same four bytes. Other values, infinities and -0.0 included, keep their
    // own bits: 1.0f gives 3F 80 00 00.
    std::uint32_t bits = 0x7FC00000u; // the canonical NaN, whatever the payload
    if (!std::isnan(m_value))
        std::memcpy(&bits, &m_value, 4);
    putBigEndian(m_bytes, bits, 4);
    return m_bytes;
}

void FloatAST::initialize(RefAST t)
{
    antlr::CommonAST::initialize(t);
    if (const FloatAST* s = sameClass<FloatAST>(t))
        setValue(s->m_value);
}

RefAST FloatAST::clone() const { return RefAST(new FloatAST(*this)); }
RefAST FloatAST::factory() { return RefAST(new FloatAST); }

// LongAST ----------------------------------------------------------------------------------

void LongAST::setValue(std::int64_t value)
{
    m_value = value;
    dropOwnText();
}

// The suffix marks a long: -5 reads "-5l".
std::string LongAST::valueText() const { return formatSigned(m_value) + "l"; }

const unsigned char* LongAST::getBytes()
{
    putBigEndian(m_bytes, static_cast<std::uint64_t>(m_value), 8);
    return m_bytes;
}

void LongAST::initialize(RefAST t)
{
    antlr::CommonAST::initialize(t);
    if (const LongAST* s = sameClass<LongAST>(t))
        setValue(s->m_value);
}

RefAST LongAST::clone() const { return RefAST(new LongAST(*this)); }
RefAST LongAST::factory() { return RefAST(new LongAST); }

// DoubleAST --------------------------------------------------------------------------------

void DoubleAST::setValue(double value)
{
    m_value = value;
    dropOwnText();
}

std::string DoubleAST::valueText() const { return formatDouble(m_value, std::chars_format::general); }

const unsigned char* DoubleAST::getBytes()
{
    std::uint64_t bits = 0x7FF8000000000000ull; // the canonical NaN, whatever the payload
    if (!std::isnan(m_value))
        std::memcpy(&bits, &m_value, 8);
    putBigEndian(m_bytes, bits, 8);
    return m_bytes;
}

void DoubleAST::initialize(RefAST t)
{
    antlr::CommonAST::initialize(t);
    if (const DoubleAST* s = sameClass<DoubleAST>(t))
        setValue(s->m_value);
}

RefAST DoubleAST::clone() const { return RefAST(new DoubleAST(*this)); }
RefAST DoubleAST::factory() { return RefAST(new DoubleAST); }

// StringAST --------------------------------------------------------------------------------

StringAST::StringAST(int type, const std::string& value)
{
    // The base's two-argument initialize, brought in by the using declaration, sets type and text,
    // and the text is this node's value.
    initialize(type, value);
}

StringAST::StringAST(int type, const char* data, std::size_t size)
{
    setType(type);
    // Exactly size bytes are copied, embedded zero bytes included.
    text.assign(data, size);
}

namespace {
// The tag lives in the two low bits of m_deferred, so any address stored with it must have both
// bits clear. deferredText and the mask deferredTag are both 3.
constexpr std::uint64_t deferredIndices = 1;
constexpr std::uint64_t deferredCode = 2;
constexpr std::uint64_t deferredText = 3;
constexpr std::uint64_t deferredTag = 3;

} // namespace


StringAST::StringAST(const StringAST& other) : ClassFileAST(other)
{
    // m_deferred starts at 0 in the copy, so the copy has no deferred children, and a kept text is
    // copied into its own string.
    if (other.hasDeferredText()) {
        const KeptText* kept = keptText(other.m_deferred);
        text.assign(kept->data(), kept->size);
    }
}

void StringAST::setText(const std::string& t)
{
    // Only the reference is dropped; the kept bytes stay in the arena until it goes.
    if (hasDeferredText())
        m_deferred = 0;
    antlr::CommonAST::setText(t);
}

const unsigned char* StringAST::getBytes()
{
    // The kept bytes have no terminating zero; getByteCount gives their length.
    if (hasDeferredText())
        return reinterpret_cast<const unsigned char*>(keptText(m_deferred)->data());
    return reinterpret_cast<const unsigned char*>(text.data());
}

int StringAST::getByteCount()
{
    if (hasDeferredText())
        return static_cast<int>(keptText(m_deferred)->size);
    return static_cast<int>(text.size());
}

void StringAST::deferText(const char* data, std::size_t size)
{
    // A short text fits the string itself and costs no allocation either.
    if (size < 16) {
        // Appended to the emptied string: the cheaper of the library's paths to the same text.
        text.clear();
        text.append(data, size);
        return;
    }
    // The layout is a KeptText header with the size, then the bytes; tagging it 3 overwrites
    // m_deferred, which is why the node must have no deferred children.
    void* room = arenaOf(this)->allocate(sizeof(KeptText) + size);
    KeptText* kept = new (room) KeptText{static_cast<std::uint32_t>(size)};
    std::memcpy(kept + 1, data, size);
    m_deferred = reinterpret_cast<std::uintptr_t>(kept) | deferredText;
}

std::string StringAST::keptTextCopy() const
{
    const KeptText* kept = keptText(m_deferred);
    return std::string(kept->data(), kept->size);
}

void StringAST::buildDeferredText() const
{
    const KeptText* kept = keptText(m_deferred);
    // Made before the text is dropped from the kept state, so that a failed allocation leaves
    // the node as it was.
    std::string made(kept->data(), kept->size);
    StringAST& self = const_cast<StringAST&>(*this);
    // Only the swap and a store follow the allocation, and neither can throw.
    self.text.swap(made);
    m_deferred = 0;
}

void StringAST::initialize(RefAST t)
{
    antlr::CommonAST::initialize(t);
}

RefAST StringAST::clone() const { return RefAST(new StringAST(*this)); }
RefAST StringAST::factory() { return RefAST(new StringAST); }

void StringAST::deferIndexChildren(int type1, unsigned value1, int type2, unsigned value2)
{
    // deferIndexChildren(7, 12, 8, 300) packs 1 | 7<<8 | 12<<16 | 8<<32 | 300<<40. Types keep 8
    // bits and values 16, so 0x1FFFF is stored as 0xFFFF; a type2 of 0 means a single child.
    m_deferred = deferredIndices | (std::uint64_t(type1 & 0xFF) << 8) | (std::uint64_t(value1 & 0xFFFF) << 16) |
                 (std::uint64_t(type2 & 0xFF) << 32) | (std::uint64_t(value2 & 0xFFFF) << 40);
}

void StringAST::deferCodeBody(const DeferredCodeBody* body)
{
    // DeferredCodeBody starts with a uint32_t, which gives the address the clear low bits the tag
    // needs.
    m_deferred = reinterpret_cast<std::uintptr_t>(body) | deferredCode;
}

void StringAST::buildDeferredChildren() const
{
    const std::uint64_t deferred = m_deferred;
    StringAST& self = const_cast<StringAST&>(*this);
    NodeArena* arena = arenaOf(this);
    if ((deferred & deferredTag) == deferredIndices) {
        auto child = [&](int type, unsigned value) {
            const unsigned short v = static_cast<unsigned short>(value);
            // Without an arena the children are made with plain new and have no record made in
            // advance.
            return arena ? ClassFileAST::make<ShortAST>(*arena, type, v) : new ShortAST(type, v);
        };
        // Linked as they are made: the links are the children's first references. Should making
        // them fail, the children stay deferred.
        self.linkFirstChild(child(static_cast<int>((deferred >> 8) & 0xFF), static_cast<unsigned>((deferred >> 16) & 0xFFFF)));
        // A second type of 0 means the node has only the first child.
        if (const int type2 = static_cast<int>((deferred >> 32) & 0xFF))
            static_cast<ClassFileAST*>(self.down.get())->linkNextSibling(child(type2, static_cast<unsigned>((deferred >> 40) & 0xFFFF)));
        m_deferred = 0;
    } else {
        // Children are read from bytes a parse has checked; should that fail all the same, the
        // body stays deferred and the error reaches whoever asked.
        const auto* body = reinterpret_cast<const DeferredCodeBody*>(deferred & ~deferredTag);
        // The tag is cleared before building, so the node reads as having no deferred children
        // while buildDeferredCodeChildren links them. On failure, partial children are dropped and
        // the tag is restored so a later ask tries again. This path dereferences arena, so a Code
        // body needs an arena node.
        m_deferred = 0;
        try {
            buildDeferredCodeChildren(self, *body, *arena);
        } catch (...) {
            self.down = antlr::RefBaseAST();
            m_deferred = deferred;
            throw;
        }
    }
}

RefAST StringAST::getFirstChild() const
{
    // Tags 1 and 2 count as deferred children; a kept text (tag 3) does not.
    if (hasDeferredChildren())
        buildDeferredChildren();
    return RefAST(down);
}

void StringAST::setFirstChild(RefAST c)
{
    // Children about to be replaced are dropped unbuilt; removeChildren does the same.
    if (hasDeferredChildren())
        m_deferred = 0;
    ClassFileAST::setFirstChild(c);
}

void StringAST::addChild(RefAST c)
{
    // Built first, so the added child goes after them rather than before.
    if (hasDeferredChildren())
        buildDeferredChildren();
    ClassFileAST::addChild(c);
}

void StringAST::removeChildren()
{
    if (hasDeferredChildren())
        m_deferred = 0;
    ClassFileAST::removeChildren();
}

std::size_t StringAST::getNumberOfChildren() const
{
    if (hasDeferredChildren())
        buildDeferredChildren();
    return ClassFileAST::getNumberOfChildren();
}

// WStringAST -------------------------------------------------------------------------------

WStringAST::WStringAST(int type, const std::u16string& value) : m_value(value)
{
    setType(type);
}

std::string WStringAST::getText() const { return utf16ToUtf8(m_value); }

const unsigned char* WStringAST::getBytes()
{
    // Two bytes per code unit, high byte first: u'A' (0x0041) gives 00 41.
    m_bytes.resize(m_value.size() * 2);
    for (std::size_t i = 0; i < m_value.size(); ++i) {
        m_bytes[2 * i] = static_cast<unsigned char>(m_value[i] >> 8);
        m_bytes[2 * i + 1] = static_cast<unsigned char>(m_value[i] & 0xFF);
    }
    return m_bytes.data();
}

void WStringAST::initialize(RefAST t)
{
    antlr::CommonAST::initialize(t);
    if (const WStringAST* s = sameClass<WStringAST>(t))
        m_value = s->m_value;
}

RefAST WStringAST::clone() const { return RefAST(new WStringAST(*this)); }
RefAST WStringAST::factory() { return RefAST(new WStringAST); }

// ByteArrayAST -----------------------------------------------------------------------------

ByteArrayAST::ByteArrayAST(int type, const std::vector<unsigned char>& value)
{
    setType(type);
    setValue(value);
}

ByteArrayAST::ByteArrayAST(int type, std::vector<unsigned char>&& value)
{
    setType(type);
    setValue(std::move(value));
}

ByteArrayAST::ByteArrayAST(const ByteArrayAST& other)
    : ClassFileAST(other), m_value(other.data(), other.data() + other.size()), m_ownText(other.m_ownText)
{
}

void ByteArrayAST::keepBytes(const unsigned char* bytes, std::size_t size, bool copy)
{
    // With a size of 0 the node keeps the value it had.
    if (size == 0)
        return;
    // With copy set, the bytes are copied into the arena, so the caller's buffer may go away
    // afterwards.
    if (copy) {
        void* room = arenaOf(this)->allocate(size);
        std::memcpy(room, bytes, size);
        bytes = static_cast<const unsigned char*>(room);
    }
    m_value.clear();
    m_kept = bytes;
    // The size is stored in 32 bits.
    m_keptSize = static_cast<std::uint32_t>(size);
}

void ByteArrayAST::ownKeptBytes() const
{
    // Made before the kept bytes are let go, so that a failed allocation leaves the node as it was.
    std::vector<unsigned char> made(m_kept, m_kept + m_keptSize);
    // Only the swap and stores follow the allocation, so a failed allocation changes nothing.
    m_value.swap(made);
    m_kept = nullptr;
    m_keptSize = 0;
}

void ByteArrayAST::setValue(const std::vector<unsigned char>& value)
{
    m_value = value;
    // Clearing m_kept makes data() and size() read m_value again.
    m_kept = nullptr;
    m_keptSize = 0;
    dropOwnText();
}

void ByteArrayAST::setValue(std::vector<unsigned char>&& value)
{
    m_value = std::move(value);
    m_kept = nullptr;
    m_keptSize = 0;
    dropOwnText();
}

void ByteArrayAST::dropOwnText()
{
    if (m_ownText) {
        text.clear();
        m_ownText = false;
    }
}

void ByteArrayAST::setText(const std::string& t)
{
    antlr::CommonAST::setText(t);
    m_ownText = true;
}

std::string ByteArrayAST::getText() const
{
    if (m_ownText)
        return text;
    static const char hex[] = "0123456789ABCDEF";
    const unsigned char* bytes = data();
    const std::size_t count = size();
    // {0xCA, 0xFE} reads "(Size-2)CAFE"; 25 bytes read "(Size-25)", then 40 hex digits, then
    // "...".
    std::string t = "(Size-" + formatUnsigned(count) + ")";
    std::size_t shown = count < 20 ? count : 20;
    for (std::size_t i = 0; i < shown; ++i) {
        t.push_back(hex[bytes[i] >> 4]);
        t.push_back(hex[bytes[i] & 0xF]);
    }
    if (count > 20)
        t += "...";
    return t;
}

void ByteArrayAST::initialize(RefAST t)
{
    antlr::CommonAST::initialize(t);
    if (const ByteArrayAST* s = sameClass<ByteArrayAST>(t))
        setValue(s->getValue());
}

RefAST ByteArrayAST::clone() const { return RefAST(new ByteArrayAST(*this)); }
RefAST ByteArrayAST::factory() { return RefAST(new ByteArrayAST); }
