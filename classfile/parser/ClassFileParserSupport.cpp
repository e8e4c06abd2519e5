// The parts of ClassFileParser that are plain C++ rather than grammar.
#include "ClassFileParser.hpp"

#include "ByteInputBuffer.hpp"
#include "ClassPathServices.hpp"

#include <antlr/NoViableAltException.hpp>
#include <antlr/TokenStream.hpp>

#include <cstring>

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

void ClassFileParser::poolEntry()
{
    const unsigned int tag = u1();
    if (!nextIsByte())
        throw antlr::NoViableAltException(LT(1), getFilename());
    switch (tag) {
    case 1: constantUtf8Info(); break;
    case 2: constantUnicodeInfo(); break;
    case 3: constantIntegerInfo(); break;
    case 4: constantFloatInfo(); break;
    case 5: constantLongInfo(); break;
    case 6: constantDoubleInfo(); break;
    case 7: constantClassInfo(); break;
    case 8: constantStringInfo(); break;
    case 9: constantFieldrefInfo(); break;
    case 10: constantMethodrefInfo(); break;
    case 11: constantInterfaceMethodrefInfo(); break;
    case 12: constantNameAndTypeInfo(); break;
    case 15: constantMethodHandleInfo(); break;
    case 16: constantMethodTypeInfo(); break;
    case 17: constantDynamicInfo(); break;
    case 18: constantInvokeDynamicInfo(); break;
    case 19: constantModuleInfo(); break;
    case 20: constantPackageInfo(); break;
    default: throw antlr::NoViableAltException(LT(1), getFilename());
    }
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
    RefAST ref(node);
    node->setType(type);
    node->setValue(value);
    return ref;
}

RefAST ClassFileParser::newText(int type, const std::string& text)
{
    if (!m_build)
        return RefAST();
    return RefAST(place<StringAST>(type, text.data(), text.size()));
}

RefAST ClassFileParser::newBytes(int type, std::vector<unsigned char>&& bytes)
{
    if (!m_build)
        return RefAST();
    return RefAST(place<ByteArrayAST>(type, std::move(bytes)));
}

RefAST ClassFileParser::newKeptBytes(int type, const unsigned char* data, std::size_t size)
{
    if (!m_build)
        return RefAST();
    ByteArrayAST* node = place<ByteArrayAST>(type);
    RefAST ref(node);
    node->keepBytes(data, size, !m_inputInArena);
    return ref;
}

RefAST ClassFileParser::indexEntry(int type, int type1, unsigned int value1, int type2, unsigned int value2)
{
    if (!m_build)
        return RefAST();
    if (m_defer) {
        StringAST* node = place<StringAST>(type);
        RefAST ref(node);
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
    const auto* text = dynamic_cast<const StringAST*>(m_oCPNodeList[index].get());
    if (text == nullptr)
        return nullptr;
    // A Code body that is checked now and built later reads its names from the arena then.
    if (!m_build)
        arena().keepAttributeName(index, text->value());
    return &text->value();
}

ClassFileParser::KnownAttribute ClassFileParser::knownAttribute(const std::string& name)
{
    // Asked for every attribute of every member: the length is compared first, so that most
    // names are told apart without reading their text.
    struct Known {
        const char* name;
        std::size_t length;
        KnownAttribute kind;
    };
#define NUVIX_KNOWN(text, kind) {text, sizeof(text) - 1, KnownAttribute::kind}
    static const Known known[] = {
        NUVIX_KNOWN("Code", Code),
        NUVIX_KNOWN("ConstantValue", ConstantValue),
        NUVIX_KNOWN("Exceptions", Exceptions),
        NUVIX_KNOWN("LineNumberTable", LineNumberTable),
        NUVIX_KNOWN("LocalVariableTable", LocalVariableTable),
        NUVIX_KNOWN("SourceFile", SourceFile),
        NUVIX_KNOWN("StackMap", StackMap),
        NUVIX_KNOWN("InnerClasses", InnerClasses),
        NUVIX_KNOWN("Synthetic", Synthetic),
        NUVIX_KNOWN("Deprecated", Deprecated),
        NUVIX_KNOWN("PMGClass", PMGClass),
        NUVIX_KNOWN("Signature", Signature),
        NUVIX_KNOWN("EnclosingMethod", EnclosingMethod),
    };
#undef NUVIX_KNOWN
    const std::size_t length = name.size();
    for (const Known& k : known)
        if (k.length == length && std::memcmp(name.data(), k.name, length) == 0)
            return k.kind;
    return KnownAttribute::None;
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
    if (ClassPathServices* services = classPathServices())
        services->addClassPathEntry(path);
}

void ClassFileParser::loadSuperType(const std::string& name)
{
    if (name.empty())
        return;
    if (ClassPathServices* services = classPathServices())
        services->loadClass(name);
}
