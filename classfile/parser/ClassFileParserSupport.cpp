// The parts of ClassFileParser that are plain C++ rather than grammar.
#include "ClassFileParser.hpp"

#include "ByteInputBuffer.hpp"
#include "ClassPathServices.hpp"
#include "FormatCheck.hpp"
#include "StringUtil.hpp"
#include "text/shown.h"

#include <antlr/NoViableAltException.hpp>
#include <antlr/SemanticException.hpp>
#include <antlr/TokenStream.hpp>

#include <algorithm>
#include <cstring>
#include <optional>

using antlr::RefAST;

namespace {

// The token source of a parser that only ever reads in place.
class NoTokens : public antlr::TokenStream {
public:
    antlr::RefToken nextToken() override { return antlr::RefToken(new antlr::CommonToken(antlr::Token::EOF_TYPE, "")); }
};

} // namespace

void ClassFileParser::readDirectlyFrom(ClassFileLexer& lexer)
{
    if (auto* bytes = dynamic_cast<ByteInputBuffer*>(&lexer.getInputBuffer()))
        readInPlace(bytes->data() + bytes->position(), bytes->size() - bytes->position());
}

void ClassFileParser::readInPlace(const unsigned char* data, std::size_t size)
{
    m_inPlace = true;
    m_defer = true;
    m_begin = data;
    m_cur = data;
    m_end = data + size;
}

void ClassFileParser::readDeferredCodeBody(StringAST& node, const DeferredCodeBody& body, NodeArena& arena)
{
    readInPlace(body.bytes(), body.size);
    m_defer = false;
    m_nameSource = &arena;
    m_inputInArena = true;
    m_arena.share(&arena);
    codeAttributeBody(&node);
}

void buildDeferredCodeChildren(StringAST& node, const DeferredCodeBody& body, NodeArena& arena)
{
    NoTokens none;
    ClassFileParser parser(none);
    parser.readDeferredCodeBody(node, body, arena);
}

RefAST ClassFileParser::poolEntry()
{
    const unsigned int tag = u1();
    if (!nextIsByte())
        throw antlr::NoViableAltException(LT(1), getFilename());
    switch (tag) {
    case 1: return utf8Entry();
    case 2: return unicodeEntry();
    case 3: return integerEntry();
    case 4: return floatEntry();
    case 5: return longEntry();
    case 6: return doubleEntry();
    case 7: return classEntry();
    case 8: return stringEntry();
    case 9: return linkedPairEntry(PoolLink::Field, CONSTANT_FIELDREF, CLASS_INDEX, NAME_AND_TYPE_INDEX);
    case 10: return linkedPairEntry(PoolLink::Method, CONSTANT_METHODREF, CLASS_INDEX, NAME_AND_TYPE_INDEX);
    case 11: return linkedPairEntry(PoolLink::InterfaceMethod, CONSTANT_INTERFACEMETHODREF, CLASS_INDEX, NAME_AND_TYPE_INDEX);
    case 12: return linkedPairEntry(PoolLink::NameAndType, CONSTANT_NAMEANDTYPE, NAME, TYPE);
    case 15: return methodHandleEntry();
    case 16: return shortEntry(CONSTANT_METHODTYPE);
    case 17: return linkedPairEntry(PoolLink::Dynamic, CONSTANT_DYNAMIC, INDEX, NAME_AND_TYPE_INDEX);
    case 18: return linkedPairEntry(PoolLink::InvokeDynamic, CONSTANT_INVOKEDYNAMIC, INDEX, NAME_AND_TYPE_INDEX);
    case 19: return shortEntry(CONSTANT_MODULE);
    case 20: return shortEntry(CONSTANT_PACKAGE);
    default: throw antlr::NoViableAltException(LT(1), getFilename());
    }
}

namespace {

// Throws for a text of the pool that the virtual machine would refuse (`index` is its pool
// index); called only for one that the quick checks did not pass. A text cut short by the end of
// the input is left to the read that fails next: the file is cut short.
[[gnu::noinline]] void checkPoolText(const unsigned char* data, std::size_t size, std::size_t index, unsigned major)
{
    if (const std::optional<std::string> why = formatcheck::modifiedUtf8Problem(data, size, major))
        throw antlr::SemanticException("the constant pool's text #" + std::to_string(index) +
                                       " is no modified UTF-8 (" + *why + "): \"" +
                                       text::shownName(std::string_view(reinterpret_cast<const char*>(data), size)) +
                                       "\"");
}

} // namespace

RefAST ClassFileParser::classEntry()
{
    const unsigned int name = be16();
    m_poolLinks.push_back({PoolLink::Class, static_cast<unsigned>(m_oCPNodeList.size()), name, 0});
    return newShort(CONSTANT_CLASS, name);
}

RefAST ClassFileParser::linkedPairEntry(PoolLink::Kind kind, int type, int type1, int type2)
{
    const unsigned int first = be16();
    const unsigned int second = be16();
    m_poolLinks.push_back({kind, static_cast<unsigned>(m_oCPNodeList.size()), first, second});
    return indexEntry(type, type1, first, type2, second);
}

RefAST ClassFileParser::utf8Entry()
{
    const unsigned int length = be16();
    // Read while the pool is: the entries before this one are listed.
    const std::size_t index = m_oCPNodeList.size();
    if (m_inPlace) {
        // Straight from the input into the node's arena; a text cut short by the end of the
        // input keeps what is there.
        const std::size_t n = std::min<std::size_t>(length, available());
        if (n == length && !formatcheck::isPoolText(m_cur, n, majorVersion()))
            checkPoolText(m_cur, n, index, majorVersion());
        StringAST* node = place<StringAST>(CONSTANT_UTF8);
        RefAST ref = ClassFileAST::handle(node);
        node->deferText(reinterpret_cast<const char*>(m_cur), n);
        m_cur += n;
        return ref;
    }
    std::string text;
    readRun(length, text);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    if (text.size() == length && !formatcheck::isPoolText(bytes, text.size(), majorVersion()))
        checkPoolText(bytes, text.size(), index, majorVersion());
    return newText(CONSTANT_UTF8, text);
}

namespace {

// A key of a text that equal texts share: its length and its first and last bytes, mixed.
[[gnu::always_inline]] inline std::uint64_t textKey(std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::uint64_t first = 0, last = 0;
    if (n >= 8) {
        std::memcpy(&first, p, 8);
        std::memcpy(&last, p + n - 8, 8);
    } else if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        first = a;
        last = b;
    } else if (n > 0) {
        first = p[0] | static_cast<std::uint64_t>(p[n / 2]) << 8 | static_cast<std::uint64_t>(p[n - 1]) << 16;
    }
    const std::uint64_t h = (first ^ n) * 0x9E3779B97F4A7C15ull + last * 0xC2B2AE3D27D4EB4Full;
    return h ^ (h >> 31);
}

} // namespace

std::optional<std::string> ClassFileParser::descriptorProblem(bool method, std::string_view name, unsigned int descriptor,
                                                              std::string_view descriptorText)
{
    if (descriptorPasses(method, name, descriptor, descriptorText))
        return std::nullopt;
    const unsigned major = majorVersion();
    return method ? formatcheck::methodDescriptorProblem(name, descriptorText, major)
                  : formatcheck::fieldDescriptorProblem(descriptorText, major);
}

void ClassFileParser::checkMember(bool method, unsigned int name, unsigned int descriptor)
{
    const char* kind = method ? "method" : "field";
    const StringAST* nameEntry = poolText(name);
    const StringAST* descriptorEntry = poolText(descriptor);
    if (nameEntry == nullptr || descriptorEntry == nullptr)
        throw antlr::SemanticException("the " + std::string(kind) + " #" + std::to_string(m_memberTexts.size() + 1) +
                                       "'s " + (nameEntry == nullptr ? "name" : "descriptor") + " index " +
                                       std::to_string(nameEntry == nullptr ? name : descriptor) +
                                       " names no text of the constant pool");
    const std::string_view nameText = nameEntry->textView();
    const std::string_view descriptorText = descriptorEntry->textView();
    if (!descriptorPasses(method, nameText, descriptor, descriptorText))
        if (const std::optional<std::string> why = descriptorProblem(method, nameText, descriptor, descriptorText))
            throw antlr::SemanticException("the " + std::string(kind) + " " + text::shownName(nameText) +
                                           " has the illegal descriptor \"" + text::shownName(descriptorText) +
                                           "\": " + *why);
    const std::uint64_t key = (textKey(nameText) * 0xFF51AFD7ED558CCDull) ^ textKey(descriptorText);
    m_memberTexts.push_back({(key & ~std::uint64_t{0xFFFF}) | (m_memberTexts.size() & 0xFFFF), nameText, descriptorText});
}

void ClassFileParser::checkPoolLinks()
{
    const unsigned major = majorVersion();
    if (m_poolMarks.size() < m_oCPNodeList.size())
        m_poolMarks.resize(m_oCPNodeList.size());
    // A reference's descriptor is its name and type's: each name and type is read by its
    // descriptor's form and marked with it; a reference then asks for its own kind. Read from the
    // pool's end, as compilers place a name and type after the references to it; a reference
    // met before its name and type is read again at the end.
    bool early = false;
    for (auto link = m_poolLinks.rbegin(); link != m_poolLinks.rend(); ++link) {
        switch (link->kind) {
        case PoolLink::Class: {
            // A name that is no text is left to the reader of the entry.
            const StringAST* name = poolText(link->first);
            if (name != nullptr && !formatcheck::isClassName(name->textView(), major))
                refuseClassName(*link);
            break;
        }
        case PoolLink::NameAndType: {
            m_poolMarks[link->index] |= nameAndTypeEntry;
            const StringAST* name = poolText(link->first);
            const StringAST* descriptor = poolText(link->second);
            if (name == nullptr || descriptor == nullptr)
                break;
            const std::string_view nameText = name->textView(), descriptorText = descriptor->textView();
            const bool method = !descriptorText.empty() && descriptorText[0] == '(';
            // Its name is a method's or a field's by its descriptor's kind.
            if (!namePasses(method, link->first, nameText))
                refuseMemberName(referrerOf(link->index, method), method, nameText, major);
            // Read as any method's: what a special name's descriptor must be ("<init>" returns
            // void) binds a method reference to it only (below); other virtual machines take it
            // in a name and type nothing, or an interface method reference, calls.
            // A constructor's descriptor that returns void is a method's (it is marked as both).
            PoolMark mark = method ? methodDescriptor : fieldDescriptor;
            const bool special = method && nameText[0] == '<';
            if (!(special && nameText == "<init>" && descriptorPasses(true, nameText, link->second, descriptorText))) {
                if (!descriptorPasses(method, {}, link->second, descriptorText))
                    checkReferenced(method ? PoolLink::InterfaceMethod : PoolLink::Field, nameText, link->second,
                                    referrerOf(link->index, method));
                if (special)
                    mark |= notCalledByMethodref;
            }
            m_poolMarks[link->index] |= mark;
            break;
        }
        default:
            if (link->second > link->index) {
                early = early || !referenceFits(*link);
                break;
            }
            // Its name and type is read, unless it follows (below): then it is read again.
            early = early || link->second >= m_poolMarks.size() ||
                    (m_poolMarks[link->second] & (methodDescriptor | fieldDescriptor)) == 0 || !referenceFits(*link);
            break;
        }
    }
    if (!early)
        return;
    for (const PoolLink& link : m_poolLinks)
        if (link.kind != PoolLink::Class && link.kind != PoolLink::NameAndType && !referenceFits(link)) {
            const auto pair = std::lower_bound(m_poolLinks.begin(), m_poolLinks.end(), link.second,
                                               [](const PoolLink& l, unsigned int index) { return l.index < index; });
            if (pair == m_poolLinks.end() || pair->index != link.second || pair->kind != PoolLink::NameAndType)
                throw antlr::SemanticException("the constant pool's reference #" + std::to_string(link.index) +
                                               " has the name and type index " + std::to_string(link.second) +
                                               ", which names no name and type of the constant pool");
            // A name and type whose name or descriptor is no text is left to the reader of the entry.
            if (poolText(pair->first) == nullptr || poolText(pair->second) == nullptr)
                continue;
            checkReferenced(link.kind, poolText(pair->first)->textView(), pair->second);
        }
}

bool ClassFileParser::referenceFits(const PoolLink& link) const
{
    const PoolMark read = link.second < m_poolMarks.size() ? m_poolMarks[link.second] : 0;
    // No name and type (or one not read yet): read again at the end.
    if ((read & nameAndTypeEntry) == 0)
        return false;
    // A name and type whose texts are not there: left to the reader of the entry.
    if ((read & (methodDescriptor | fieldDescriptor)) == 0)
        return true;
    if ((read & (link.wantsMethod() ? methodDescriptor : fieldDescriptor)) == 0)
        return false;
    return link.kind != PoolLink::Method || (read & notCalledByMethodref) == 0;
}

void ClassFileParser::refuseClassName(const PoolLink& link)
{
    const std::string_view text = poolText(link.first)->textView();
    const std::optional<std::string> why = formatcheck::classNameProblem(text, majorVersion());
    throw antlr::SemanticException("the constant pool's class #" + std::to_string(link.index) +
                                   " has the illegal name \"" + text::shownName(text) + "\": " +
                                   why.value_or("it is no class name"));
}

const char* ClassFileParser::referenceWords(PoolLink::Kind kind)
{
    return kind == PoolLink::Field           ? "the referenced field"
           : kind == PoolLink::Dynamic       ? "the dynamic constant"
           : kind == PoolLink::InvokeDynamic ? "the dynamic call site"
                                             : "the referenced method";
}

[[gnu::noinline]] const char* ClassFileParser::referrerOf(unsigned int index, bool method) const
{
    for (const PoolLink& link : m_poolLinks)
        if (link.kind != PoolLink::Class && link.kind != PoolLink::NameAndType && link.second == index &&
            link.wantsMethod() == method)
            return referenceWords(link.kind);
    return referenceWords(method ? PoolLink::Method : PoolLink::Field);
}

[[gnu::noinline]] void ClassFileParser::checkReferenced(PoolLink::Kind kind, std::string_view name, unsigned int descriptor,
                                                        const char* referrer)
{
    const std::string_view descriptorText = poolText(descriptor)->textView();
    const std::string what = std::string(referrer != nullptr ? referrer : referenceWords(kind)) + " ";
    // A method reference calls no special method but a constructor, which returns void.
    if (kind == PoolLink::Method && !name.empty() && name[0] == '<' && name != "<init>")
        throw antlr::SemanticException(what + text::shownName(name) +
                                       " may not be called: a method reference calls no special method but \"<init>\"");
    const std::string_view rule = kind == PoolLink::Method ? name : std::string_view();
    const bool method = PoolLink{kind, 0, 0, 0}.wantsMethod();
    if (const std::optional<std::string> why = descriptorProblem(method, rule, descriptor, descriptorText))
        throw antlr::SemanticException(what + text::shownName(name) + " has the illegal descriptor \"" +
                                       text::shownName(descriptorText) + "\": " + *why);
}

[[gnu::noinline]] void ClassFileParser::refuseMemberName(const std::string& what, bool method, std::string_view name,
                                                         unsigned major)
{
    throw antlr::SemanticException(what + " \"" + text::shownName(name) + "\" has an illegal name: " +
                                   formatcheck::memberNameProblem(name, method, major).value_or("it is none"));
}

namespace {

// A class name as a message shows it: dotted, as Java names it ("[Ljava.lang.Object;" for an array).
std::string shownClass(std::string_view internal) { return text::shownName(replaceChar(std::string(internal), '/', '.')); }

} // namespace

void ClassFileParser::checkNoSuperClass()
{
    // A class without a name is refused by whoever loads it by its name, which it is not.
    if (!className.empty() && className != "java/lang/Object" && !m_isModule)
        throw antlr::SemanticException("the class names no super class: only java.lang.Object has none");
}

void ClassFileParser::checkClassNoArray(unsigned int index, const char* what)
{
    if (!poolEntryIs(index, CONSTANT_CLASS))
        throw antlr::SemanticException(what + (" index " + std::to_string(index)) +
                                       " names no class of the constant pool");
    // A class whose name is no text is left to the reader of the entry.
    const StringAST* name = poolText(static_cast<const ShortAST*>(m_oCPNodeList[index].get())->getValue());
    if (name != nullptr && !name->textView().empty() && name->textView()[0] == '[')
        throw antlr::SemanticException(what + (" is the array class " + shownClass(name->textView())));
}

void ClassFileParser::checkLocalVariable(unsigned int name, unsigned int descriptor)
{
    const StringAST* nameEntry = poolText(name);
    const StringAST* descriptorEntry = poolText(descriptor);
    if (nameEntry == nullptr || descriptorEntry == nullptr || !descriptorPasses(false, {}, descriptor, descriptorEntry->textView()))
        refuseLocalVariable(name, descriptor);
}

[[gnu::noinline]] void ClassFileParser::refuseLocalVariable(unsigned int name, unsigned int descriptor)
{
    const StringAST* nameEntry = poolText(name);
    const StringAST* descriptorEntry = poolText(descriptor);
    const StringAST* method = poolText(m_methodName);
    const std::string of = " of the method " + (method != nullptr ? text::shownName(method->textView()) : std::string("?"));
    if (nameEntry == nullptr || descriptorEntry == nullptr)
        throw antlr::SemanticException("a local variable" + of + " has a " +
                                       (nameEntry == nullptr ? "name" : "descriptor") + " index " +
                                       std::to_string(nameEntry == nullptr ? name : descriptor) +
                                       " that names no text of the constant pool");
    const std::string_view nameText = nameEntry->textView(), descriptorText = descriptorEntry->textView();
    if (const std::optional<std::string> why = descriptorProblem(false, {}, descriptor, descriptorText))
        throw antlr::SemanticException("the local variable " + text::shownName(nameText) + of +
                                       " has the illegal descriptor \"" + text::shownName(descriptorText) + "\": " + *why);
}

void ClassFileParser::checkInterfaceSuper(unsigned int index)
{
    // A super class index that names no class's name is not this check's to refuse.
    if (!poolEntryIs(index, CONSTANT_CLASS))
        return;
    const StringAST* name = poolText(static_cast<const ShortAST*>(m_oCPNodeList[index].get())->getValue());
    if (name == nullptr || name->textView() == "java/lang/Object")
        return;
    throw antlr::SemanticException("an interface must have java.lang.Object as its super class, not " +
                                   shownClass(name->textView()));
}

void ClassFileParser::checkNoTwins(bool method)
{
    if (m_memberTexts.size() < 2)
        return;
    // By key: twins then lie in one run of equal high bits. A run (most members have none) is
    // put in the order of its texts, so that its twins lie side by side: whatever keys a class
    // file's texts make, the cost stays that of sorting.
    const auto same = [](const MemberTexts& a, const MemberTexts& b) { return (a.key >> 16) == (b.key >> 16); };
    std::sort(m_memberTexts.begin(), m_memberTexts.end(),
              [](const MemberTexts& a, const MemberTexts& b) { return a.key < b.key; });
    const MemberTexts* twin = nullptr; // the later of the twins first in the list
    for (auto run = m_memberTexts.begin(); run != m_memberTexts.end();) {
        auto end = run + 1;
        while (end != m_memberTexts.end() && same(*run, *end))
            ++end;
        if (end - run > 2)
            std::sort(run, end, [](const MemberTexts& a, const MemberTexts& b) {
                if (a.name != b.name)
                    return a.name < b.name;
                if (a.descriptor != b.descriptor)
                    return a.descriptor < b.descriptor;
                return a.key < b.key;
            });
        for (auto a = run; a + 1 < end; ++a) {
            const MemberTexts& b = a[1];
            if (a->name == b.name && a->descriptor == b.descriptor &&
                (twin == nullptr || (b.key & 0xFFFF) < (twin->key & 0xFFFF)))
                twin = &b;
        }
        run = end;
    }
    if (twin != nullptr)
        throw antlr::SemanticException(std::string("two ") + (method ? "methods" : "fields") + " are named " +
                                       text::shownName(twin->name) + " with the descriptor \"" +
                                       text::shownName(twin->descriptor) + "\"");
}

RefAST ClassFileParser::unicodeEntry()
{
    std::u16string text;
    for (unsigned int count = be16(); count > 0 && nextIsByte(); --count)
        text.push_back(static_cast<char16_t>(be16()));
    return ClassFileAST::handle(place<WStringAST>(CONSTANT_UNICODE, text));
}

RefAST ClassFileParser::integerEntry() { return newInt(CONSTANT_INTEGER, static_cast<int>(be32())); }

RefAST ClassFileParser::floatEntry()
{
    const std::uint32_t bits = be32();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    if (f != f)
        f = __builtin_nanf("");
    FloatAST* node = place<FloatAST>();
    RefAST ref = ClassFileAST::handle(node);
    node->setType(CONSTANT_FLOAT);
    node->setValue(f);
    return ref;
}

RefAST ClassFileParser::longEntry()
{
    const std::uint64_t high = be32();
    const std::uint64_t value = (high << 32) | be32();
    LongAST* node = place<LongAST>();
    RefAST ref = ClassFileAST::handle(node);
    node->setType(CONSTANT_LONG);
    node->setValue(static_cast<std::int64_t>(value));
    return ref;
}

RefAST ClassFileParser::doubleEntry()
{
    const std::uint64_t bits = bigEndian64(eightBytes());
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (d != d)
        d = __builtin_nan("");
    DoubleAST* node = place<DoubleAST>();
    RefAST ref = ClassFileAST::handle(node);
    node->setType(CONSTANT_DOUBLE);
    node->setValue(d);
    return ref;
}

RefAST ClassFileParser::shortEntry(int type) { return newShort(type, be16()); }

RefAST ClassFileParser::stringEntry() { return indexEntry(CONSTANT_STRING, STRING_INDEX, be16()); }

RefAST ClassFileParser::pairEntry(int type, int type1, int type2)
{
    const unsigned int first = be16();
    const unsigned int second = be16();
    return indexEntry(type, type1, first, type2, second);
}

RefAST ClassFileParser::methodHandleEntry()
{
    const unsigned int kind = u1();
    const unsigned int index = be16();
    return indexEntry(CONSTANT_METHODHANDLE, TAG, kind, INDEX, index);
}

RefAST ClassFileParser::exceptionTableNode()
{
    const unsigned int start = be16();
    const unsigned int end = be16();
    const unsigned int handler = be16();
    const unsigned int catchType = be16();
    return make(newString(EXCEPTION_INFO), ShortChild{START_PC, start}, ShortChild{END_PC, end},
                ShortChild{HANDLER_PC, handler}, ShortChild{CATCH_TYPE, catchType});
}

RefAST ClassFileParser::lineNumberNode()
{
    const unsigned int pc = be16();
    const unsigned int line = be16();
    return make(newString(LINE_NUMBER_ENTRY), ShortChild{START_PC, pc}, ShortChild{LINE_NUMBER, line});
}

RefAST ClassFileParser::localVariableNode()
{
    const unsigned int pc = be16();
    const unsigned int length = be16();
    const unsigned int name = be16();
    const unsigned int descriptor = be16();
    const unsigned int index = be16();
    if (m_owner == AttributeOwner::MethodCode)
        checkLocalVariable(name, descriptor);
    return make(newString(LOCAL_VARIABLE_TABLE_ENTRY), ShortChild{START_PC, pc}, ShortChild{LENGTH, length},
                ShortChild{NAME, name}, ShortChild{TYPE, descriptor}, ShortChild{INDEX, index});
}

RefAST ClassFileParser::innerClassNode()
{
    const unsigned int inner = be16();
    const unsigned int outer = be16();
    const unsigned int name = be16();
    const unsigned int flags = be16();
    if (m_owner == AttributeOwner::Class && outer != 0)
        checkClassNoArray(outer, "an InnerClasses entry's outer class");
    return make(newString(INNER_CLASS), ShortChild{INNER_CLASS_INFO, inner}, ShortChild{OUTER_CLASS_INFO, outer},
                ShortChild{INNER_CLASS_NAME, name}, ShortChild{INNER_ACCESS_FLAGS, flags});
}

int ClassFileParser::LA(unsigned int i)
{
    if (!m_inPlace)
        return LLkParser::LA(i);
    return static_cast<std::size_t>(m_end - m_cur) >= i ? static_cast<int>(BYTE) : antlr::Token::EOF_TYPE;
}

antlr::RefToken ClassFileParser::LT(unsigned int i)
{
    if (!m_inPlace)
        return LLkParser::LT(i);
    // Made only for matching at the end and for error reports: the token a lexer would give.
    const std::size_t at = static_cast<std::size_t>(m_cur - m_begin) + i - 1;
    const bool byte = at < static_cast<std::size_t>(m_end - m_begin);
    antlr::RefToken token(new antlr::CommonToken(byte ? static_cast<int>(BYTE) : antlr::Token::EOF_TYPE,
                                                 byte ? std::string(1, static_cast<char>(m_begin[at])) : std::string()));
    token->setLine(1);
    token->setColumn(static_cast<int>(at) + 1);
    return token;
}

void ClassFileParser::consume()
{
    if (!m_inPlace)
        LLkParser::consume();
    else if (m_cur != m_end)
        ++m_cur;
}

void ClassFileParser::endOfInput(int expected)
{
    throw antlr::MismatchedTokenException(getTokenNames(), getNumTokens(), LT(1), expected, false, getFilename());
}

unsigned int ClassFileParser::slowBe16() { return bigEndian16(static_cast<std::uint16_t>(u2())); }

unsigned int ClassFileParser::slowBe32() { return bigEndian32(u4()); }

unsigned int ClassFileParser::tokenByte()
{
    antlr::RefToken token = LT(1);
    match(BYTE);
    return static_cast<unsigned char>(token->getText()[0]);
}

NodeArena& ClassFileParser::arena()
{
    if (!m_arena)
        m_arena.adopt(NodeArena::create());
    return *m_arena.get();
}

RefAST ClassFileParser::newInt(int type, int value)
{
    if (!m_build)
        return RefAST();
    IntAST* node = place<IntAST>();
    RefAST ref = ClassFileAST::handle(node);
    node->setType(type);
    node->setValue(value);
    return ref;
}

RefAST ClassFileParser::newText(int type, const std::string& text)
{
    if (!m_build)
        return RefAST();
    return ClassFileAST::handle(place<StringAST>(type, text.data(), text.size()));
}

RefAST ClassFileParser::newBytes(int type, std::vector<unsigned char>&& bytes)
{
    if (!m_build)
        return RefAST();
    return ClassFileAST::handle(place<ByteArrayAST>(type, std::move(bytes)));
}

RefAST ClassFileParser::newKeptBytes(int type, const unsigned char* data, std::size_t size)
{
    if (!m_build)
        return RefAST();
    ByteArrayAST* node = place<ByteArrayAST>(type);
    RefAST ref = ClassFileAST::handle(node);
    node->keepBytes(data, size, !m_inputInArena);
    return ref;
}

RefAST ClassFileParser::indexEntry(int type, int type1, unsigned int value1, int type2, unsigned int value2)
{
    if (!m_build)
        return RefAST();
    if (m_defer) {
        StringAST* node = place<StringAST>(type);
        RefAST ref = ClassFileAST::handle(node);
        node->deferIndexChildren(type1, value1, type2, value2);
        return ref;
    }
    RefAST root = newString(type);
    if (type2 != 0)
        return make(root, ShortChild{type1, value1}, ShortChild{type2, value2});
    return make(root, ShortChild{type1, value1});
}

const std::string* ClassFileParser::attributeName(unsigned int index)
{
    if (m_nameSource != nullptr)
        return m_nameSource->attributeName(index);
    if (!poolEntryIs(index, CONSTANT_UTF8))
        return nullptr;
    // The parser's own entry: a CONSTANT_UTF8 entry is always a StringAST.
    const auto* text = static_cast<const StringAST*>(m_oCPNodeList[index].get());
    // A Code body that is checked now and built later reads its names from the arena then.
    if (!m_build)
        arena().keepAttributeName(index, text->value());
    return &text->value();
}

ClassFileParser::KnownAttribute ClassFileParser::newAttributeKind(unsigned int index)
{
    static const char* const noText = "m_oCPNodeList[attribute_name_index]->getType() == CONSTANT_UTF8";
    // A Code body built later reads its names from the arena: not cached, it is read once.
    if (m_nameSource != nullptr) {
        const std::string* name = m_nameSource->attributeName(index);
        if (name == nullptr)
            throw antlr::SemanticException(noText);
        return knownAttribute(*name);
    }
    const StringAST* text = poolText(index);
    if (text == nullptr)
        throw antlr::SemanticException(noText);
    const std::string_view name = text->textView();
    // A Code body that is checked now and built later reads its names from the arena then.
    if (!m_build)
        arena().keepAttributeName(index, name);
    const KnownAttribute kind = knownAttribute(name);
    poolMark(index) |= static_cast<PoolMark>(static_cast<unsigned>(kind) + 1) | (m_build ? 0 : keptName);
    return kind;
}

ClassFileParser::KnownAttribute ClassFileParser::knownAttribute(std::string_view name)
{
    // By length first: most names are then told apart by one comparison of their text, or none.
    const auto is = [&](std::string_view known) { return name == known; };
    switch (name.size()) {
    case 4:
        return is("Code") ? KnownAttribute::Code : KnownAttribute::None;
    case 8:
        return is("StackMap") ? KnownAttribute::StackMap : is("PMGClass") ? KnownAttribute::PMGClass : KnownAttribute::None;
    case 9:
        return is("Signature") ? KnownAttribute::Signature : is("Synthetic") ? KnownAttribute::Synthetic : KnownAttribute::None;
    case 10:
        return is("SourceFile")   ? KnownAttribute::SourceFile
               : is("Exceptions") ? KnownAttribute::Exceptions
               : is("Deprecated") ? KnownAttribute::Deprecated
                                  : KnownAttribute::None;
    case 12:
        return is("InnerClasses") ? KnownAttribute::InnerClasses : KnownAttribute::None;
    case 13:
        return is("ConstantValue") ? KnownAttribute::ConstantValue : KnownAttribute::None;
    case 15:
        return is("LineNumberTable")   ? KnownAttribute::LineNumberTable
               : is("EnclosingMethod") ? KnownAttribute::EnclosingMethod
                                       : KnownAttribute::None;
    case 18:
        return is("LocalVariableTable") ? KnownAttribute::LocalVariableTable : KnownAttribute::None;
    default:
        return KnownAttribute::None;
    }
}

std::string ClassFileParser::resolveClassName(RefAST node) const
{
    if (!node || node->getType() != CLASS_INFO)
        return std::string();
    const ShortAST* info = dynamic_cast<const ShortAST*>(node.get());
    if (!info)
        return std::string();
    unsigned int i = info->getValue();
    if (i == 0 || !poolEntryIs(i, CONSTANT_CLASS))
        return std::string();
    const ShortAST* cls = dynamic_cast<const ShortAST*>(m_oCPNodeList[i].get());
    if (!cls)
        return std::string();
    unsigned int j = cls->getValue();
    if (j == 0 || !poolEntryIs(j, CONSTANT_UTF8))
        return std::string();
    return m_oCPNodeList[j]->getText();
}

void ClassFileParser::checkPath()
{
    // The file must be <root>/<package path>/<Name>.class: the relative name ends the path and
    // starts it or follows a separator, so that a class never lands in a folder of another name.
    const std::string relative = className + ".class";
    if (className.empty() || path.size() < relative.size() ||
        path.compare(path.size() - relative.size(), relative.size(), relative) != 0)
        throw antlr::ANTLRException("Wrong Path!");
    std::size_t pos = path.size() - relative.size();
    if (pos == 0) {
        path = ".";
    } else {
        if (path[pos - 1] != '/')
            throw antlr::ANTLRException("Wrong Path!");
        path.resize(pos - 1);
        if (path.empty())
            path = "/";
    }
    classPathRoot = path;
    if (services != nullptr)
        services->addClassPathEntry(path);
}

void ClassFileParser::loadSuperType(const std::string& name)
{
    if (name.empty())
        return;
    if (services != nullptr)
        services->loadClass(name);
}
