#include "TypeMapping.hpp"

#include "ClassFileConstants.hpp"
#include "GeneratorOptions.hpp"
#include "JavaClassName.hpp"
#include "text/utf8.h"

#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <set>
#include <string_view>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <unordered_set>

namespace {

// One row of the table of base descriptor characters.
struct BaseType {
    char c;
    const char* java;
    const char* jni;
    const char* jniArray;
    const char* proxyArray;
    const char* callWord;
    const char* defaultReturn;
};

const BaseType baseTypes[] = {
    {'B', "byte", "jbyte", "jbyteArray", "JByteArray", "Byte", "return 0x00;"},
    {'C', "char", "jchar", "jcharArray", "JCharArray", "Char", "return 0;"},
    {'D', "double", "jdouble", "jdoubleArray", "JDoubleArray", "Double", "return 0.0;"},
    {'F', "float", "jfloat", "jfloatArray", "JFloatArray", "Float", "return 0.0;"},
    {'I', "int", "jint", "jintArray", "JIntArray", "Int", "return 0;"},
    {'J', "long", "jlong", "jlongArray", "JLongArray", "Long", "return 0L;"},
    {'S', "short", "jshort", "jshortArray", "JShortArray", "Short", "return 0;"},
    {'Z', "boolean", "jboolean", "jbooleanArray", "JBooleanArray", "Boolean", "return false;"},
};

const BaseType* baseType(char c)
{
    for (const BaseType& t : baseTypes)
        if (t.c == c)
            return &t;
    return nullptr;
}

bool endsWith(const std::string& s, char c) { return !s.empty() && s.back() == c; }

std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// The parameter descriptors of a method descriptor that begins with "(": the scan ends at the
// first ")" or at the end of the text; an L parameter without ";" runs to the end.
std::vector<std::string> parameterDescriptors(const std::string& d)
{
    std::vector<std::string> out;
    std::size_t pos = 1;
    while (pos < d.size() && d[pos] != ')') {
        std::size_t p = pos;
        while (p < d.size() && d[p] == '[')
            ++p;
        std::size_t end;
        if (p < d.size() && d[p] == 'L') {
            std::size_t semi = d.find(';', p);
            end = semi == std::string::npos ? d.size() : semi + 1;
        } else {
            end = p < d.size() ? p + 1 : d.size();
        }
        out.push_back(d.substr(pos, end - pos));
        pos = end;
    }
    return out;
}

// The text after the last ")" of a method descriptor, or the whole text without one.
std::string returnPart(const std::string& d)
{
    std::size_t close = d.rfind(')');
    return close == std::string::npos ? d : d.substr(close + 1);
}

// Calls part(start, length) for each run of characters between separators, in order, and
// says whether there was one: runs of separators count as one, and none at either end.
template <class Separator, class Part>
bool forEachPart(const std::string& text, Separator separator, Part part)
{
    const std::size_t n = text.size();
    bool any = false;
    for (std::size_t i = 0; i < n;) {
        while (i < n && separator(text[i]))
            ++i;
        if (i == n)
            break;
        const std::size_t start = i;
        while (i < n && !separator(text[i]))
            ++i;
        part(start, i - start);
        any = true;
    }
    return any;
}

} // namespace

void splitString(std::vector<std::string>& out, const std::string& text, const std::string& delimiters)
{
    out.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t start = text.find_first_not_of(delimiters, pos);
        if (start == std::string::npos)
            break;
        std::size_t end = text.find_first_of(delimiters, start);
        if (end == std::string::npos)
            end = text.size();
        out.push_back(text.substr(start, end - start));
        pos = end;
    }
}

std::string replaceAll(const std::string& text, const std::string& separators, const std::string& joiner)
{
    // splitString and a join in one pass: runs of separators become one joiner, and none is
    // left at either end.
    std::string out;
    out.reserve(text.size() + 8);
    const char only = separators.size() == 1 ? separators[0] : '\0';
    auto separator = [&](char c) { return only != '\0' ? c == only : separators.find(c) != std::string::npos; };
    bool first = true;
    forEachPart(text, separator, [&](std::size_t start, std::size_t length) {
        if (!first)
            out += joiner;
        out.append(text, start, length);
        first = false;
    });
    return out;
}

int arrayDimensions(const std::string& descriptor)
{
    int n = 0;
    while (n < static_cast<int>(descriptor.size()) && descriptor[n] == '[')
        ++n;
    return n;
}

bool isPrimitiveType(const std::string& descriptor)
{
    std::size_t n = static_cast<std::size_t>(arrayDimensions(descriptor));
    if (n >= descriptor.size())
        return false;
    char c = descriptor[n];
    return c == 'V' || baseType(c) != nullptr;
}

std::string javaTypeName(const std::string& descriptor)
{
    int n = arrayDimensions(descriptor);
    std::string rest = descriptor.substr(static_cast<std::size_t>(n));
    std::string type;
    if (!rest.empty() && rest[0] == 'V')
        type = "void";
    else if (!rest.empty() && baseType(rest[0]) != nullptr)
        type = baseType(rest[0])->java;
    else if (!rest.empty() && rest[0] == 'L' && endsWith(rest, ';'))
        type = JavaClassName(rest.substr(1, rest.size() - 2)).dotted();
    else
        type = rest;
    return type + repeat("[]", n);
}

std::string jmethodType(const std::string& descriptor)
{
    std::size_t close = descriptor.rfind(')');
    if (descriptor.empty() || close == std::string::npos || close == 0)
        return "ERROR:jmethodType(" + descriptor + ")";
    return javaTypeName(descriptor.substr(close + 1));
}

std::vector<std::string> jmethodParams(const std::string& descriptor)
{
    if (descriptor.empty() || descriptor[0] != '(')
        return {"ERROR:jmethodParams(" + descriptor + ")"};
    std::vector<std::string> out;
    for (const std::string& p : parameterDescriptors(descriptor))
        out.push_back(javaTypeName(p));
    return out;
}

std::string jniTypeName(const std::string& descriptor)
{
    if (descriptor.empty())
        return "jobject";
    char c = descriptor[0];
    if (c == 'V')
        return "void";
    if (const BaseType* t = baseType(c))
        return t->jni;
    if (c == '[') {
        const BaseType* t = descriptor.size() > 1 ? baseType(descriptor[1]) : nullptr;
        return t != nullptr ? t->jniArray : "jobjectArray";
    }
    return "jobject";
}

std::string jniMethodType(const std::string& descriptor)
{
    std::size_t close = descriptor.rfind(')');
    if (descriptor.empty() || close == 0)
        return "ERROR::jniMethodType(" + descriptor + ")";
    return jniTypeName(returnPart(descriptor));
}

std::vector<std::string> jniMethodParams(const std::string& descriptor)
{
    if (descriptor.empty() || descriptor[0] != '(')
        return {"ERROR:methodHelperParams(" + descriptor + ")"};
    std::vector<std::string> out;
    for (const std::string& p : parameterDescriptors(descriptor)) {
        std::string t = jniTypeName(p);
        out.push_back(t.empty() ? "jobject" : t);
    }
    return out;
}

namespace {

// declTypeName and proxyTypeName name at most one class each, which they record in the
// caller's set; these compute the text and say which name that is.
std::string declTypeNameOf(const TypeNaming& naming, const std::string& descriptor, std::string& recorded)
{
    if (descriptor.empty())
        return descriptor;
    char c = descriptor[0];
    if (c == 'V')
        return "void";
    if (const BaseType* t = baseType(c))
        return t->jni;
    if (c == 'L') {
        if (!endsWith(descriptor, ';'))
            return "jobject";
        const JavaClassName name(substituteQualifiedName(naming, descriptor.substr(1, descriptor.size() - 2)));
        if (name.dotted() == "java.lang.String")
            return "jstring";
        // The dotted name of the C++ class: what the shared declarations take apart again.
        recorded = replaceChar(name.dotted(), '$', '_');
        return name.cppQualified();
    }
    if (c == '[') {
        std::size_t n = static_cast<std::size_t>(arrayDimensions(descriptor));
        const BaseType* t = n < descriptor.size() ? baseType(descriptor[n]) : nullptr;
        return t != nullptr ? t->jniArray : "jobjectArray";
    }
    return descriptor.substr(static_cast<std::size_t>(arrayDimensions(descriptor)));
}

std::string proxyTypeNameOf(const TypeNaming& naming, const std::string& descriptor, std::string& recorded)
{
    // "$" stays until the name substitution has looked the Java names up, so that an entry
    // for a nested class applies here as it does in the shared declarations.
    std::string dotted = replaceChar(descriptor, '/', '.');
    std::string d = replaceChar(dotted, '$', '_');
    std::string type;
    if (!d.empty() && d[0] == '[') {
        int n = arrayDimensions(d);
        std::size_t at = static_cast<std::size_t>(n);
        std::string stem;
        if (at < d.size() && baseType(d[at]) != nullptr) {
            stem = baseType(d[at])->proxyArray;
            recorded = stem;
        } else if (at < d.size() && d[at] == 'L') {
            std::string element = d.substr(at + 1, d.size() - at - 2);
            recorded = element + "Array";
            // The shared declarations pass each part of the recorded name through the
            // substitution; the reference must name the class they declare.
            std::string javaElement = dotted.substr(at + 1, dotted.size() - at - 2);
            stem = replaceChar(substituteQualifiedName(naming, javaElement), '$', '_') + "Array";
        } else {
            stem = d;
            recorded = d;
        }
        std::string suffix = std::to_string(n) + "D";
        recorded += suffix;
        type = "CPP_Java_Brovan::" + stem + suffix;
    } else {
        type = declTypeNameOf(naming, !dotted.empty() && dotted[0] == 'L' ? dotted : d, recorded);
        if (type == "jstring")
            type = "::jni_helpers::JStringHelper";
    }
    return replaceAll(type, ".", "::");
}

// The texts already made, by descriptor, with the name each recorded. They depend on the
// descriptor alone while no name substitution is set; with substitutions (which the user may
// change between runs) every text is made afresh. Shared by the threads under locks, never
// held while a text is made: a thread-local cache with a destructor would pin the add-in's
// library in the process. The descriptors are spread over shards, each with its own lock, so
// that a run's workers, which map types all the time, seldom wait for each other.
struct MappedType {
    std::string text;
    std::string recorded;
};
struct MappedTypeShard {
    std::shared_mutex lock; // readers share it: after the first classes nearly every call is a hit
    std::unordered_map<std::string, MappedType> made;
};
constexpr std::size_t mappedTypeShards = 64;
struct MappedTypes {
    MappedTypeShard shards[mappedTypeShards];
};
constexpr std::size_t mappedTypesKept = (1u << 16) / mappedTypeShards;

std::string mapType(const TypeNaming& naming, MappedTypes& caches, const std::string& descriptor,
                    std::string (*map)(const TypeNaming&, const std::string&, std::string&))
{
    MappedTypeShard& cache = caches.shards[std::hash<std::string>()(descriptor) % mappedTypeShards];
    const bool substitutions = naming.substitutions != nullptr && !naming.substitutions->empty();
    std::string recorded;
    std::string text;
    bool found = false;
    if (!substitutions) {
        std::shared_lock<std::shared_mutex> guard(cache.lock);
        auto it = cache.made.find(descriptor);
        if (it != cache.made.end()) {
            text = it->second.text;
            recorded = it->second.recorded;
            found = true;
        }
    }
    if (!found)
        text = map(naming, descriptor, recorded);
    if (!recorded.empty() && naming.referenced != nullptr)
        naming.referenced->insert(recorded);
    if (!found && !substitutions) {
        std::lock_guard<std::shared_mutex> guard(cache.lock);
        if (cache.made.size() >= mappedTypesKept)
            cache.made.clear();
        cache.made.emplace(descriptor, MappedType{text, std::move(recorded)});
    }
    return text;
}

} // namespace

std::string declTypeName(const TypeNaming& naming, const std::string& descriptor)
{
    static MappedTypes made;
    return mapType(naming, made, descriptor, declTypeNameOf);
}

std::string proxyTypeName(const TypeNaming& naming, const std::string& descriptor)
{
    static MappedTypes made;
    return mapType(naming, made, descriptor, proxyTypeNameOf);
}

std::string methodHelperType(const TypeNaming& naming, const std::string& descriptor, bool lenient)
{
    std::size_t close = descriptor.rfind(')');
    if (descriptor.empty() || (close == 0 && !lenient))
        return "ERROR::methodHelperType(" + descriptor + ")";
    return proxyTypeName(naming, returnPart(descriptor));
}

std::vector<std::string> methodHelperParams(const TypeNaming& naming, const std::string& descriptor)
{
    if (descriptor.empty() || descriptor[0] != '(')
        return {"ERROR:methodHelperParams(" + descriptor + ")"};
    std::vector<std::string> out;
    for (const std::string& p : parameterDescriptors(descriptor)) {
        std::string t = proxyTypeName(naming, p);
        out.push_back(t.empty() ? "jobject" : t);
    }
    return out;
}

std::vector<bool> splitParameters(const std::string& descriptor)
{
    std::vector<bool> out;
    if (descriptor.empty() || descriptor[0] != '(')
        return out;
    for (const std::string& p : parameterDescriptors(descriptor))
        out.push_back(arrayDimensions(p) > 0 ? true : !isPrimitiveType(p));
    return out;
}

std::string fieldCallType(const std::string& descriptor)
{
    if (descriptor.empty())
        return "ERROR:fieldCallType(" + descriptor + ")";
    if (descriptor.size() == 1) {
        const BaseType* t = baseType(descriptor[0]);
        return t != nullptr ? t->callWord : "Object";
    }
    return "Object";
}

std::string methodCallType(const std::string& descriptor)
{
    std::size_t close = descriptor.rfind(')');
    if (descriptor.empty() || close == std::string::npos)
        return "ERROR:methodCallType(" + descriptor + ")";
    std::string r = descriptor.substr(close + 1);
    if (r.size() == 1) {
        if (r[0] == 'V')
            return "Void";
        const BaseType* t = baseType(r[0]);
        return t != nullptr ? t->callWord : "Object";
    }
    return "Object";
}

std::string defaultReturn(const std::string& descriptor)
{
    std::size_t close = descriptor.find(')');
    std::string r = close == std::string::npos ? descriptor : descriptor.substr(close + 1);
    if (r.size() == 1) {
        const BaseType* t = baseType(r[0]);
        return t != nullptr ? t->defaultReturn : std::string();
    }
    return "return 0;";
}

namespace {

const char* const keywords[] = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "char16_t",
    "char32_t", "char8_t", "compl", "concept", "consteval", "constexpr", "constinit", "const_cast",
    "co_await", "co_return", "co_yield", "decltype", "delete", "dynamic_cast", "explicit", "export",
    "extern", "friend", "inline", "mutable", "namespace", "noexcept", "not", "not_eq", "nullptr",
    "operator", "or", "or_eq", "register", "reinterpret_cast", "requires", "signed", "sizeof",
    "static_assert", "static_cast", "struct", "template", "thread_local", "typedef", "typeid",
    "typename", "union", "unsigned", "using", "virtual", "wchar_t", "xor", "xor_eq",
    // Words both languages reserve: javac never makes such a name, but a class file may hold one.
    "break", "case", "catch", "char", "class", "const", "continue", "default", "do", "double", "else",
    "enum", "false", "float", "for", "goto", "if", "int", "long", "new", "private", "protected", "public",
    "return", "short", "static", "switch", "this", "throw", "true", "try", "void", "volatile", "while",
    // Names that generated code itself declares or names without qualification: the
    // members every proxy declares, its namespace, and the standard library's namespace,
    // through which constants name their limits.
    "clazz", "_clazzName", "_clazzCache", "jstringArray", "CPP_Java_Brovan", "std"};
// Every macro of the headers that generated code and a project's "stdafx.h" commonly see,
// and every name the JNI and runtime headers declare at namespace scope; derived from
// those headers when the generator is built, in byte order.
const char* const fromHeaders[] = {
#include "ReservedNames.inc"
};

// Both lists in one table, looked up by hash: every Java name of every generated member
// passes through here.
const std::unordered_set<std::string_view>& reservedTable()
{
    static const std::unordered_set<std::string_view> table = [] {
        std::unordered_set<std::string_view> t(std::begin(keywords), std::end(keywords));
        t.insert(std::begin(fromHeaders), std::end(fromHeaders));
        return t;
    }();
    return table;
}

bool isReserved(std::string_view name)
{
    const std::size_t nul = name.find('\0');
    if (nul == std::string_view::npos)
        return reservedTable().count(name) != 0;
    // A name that holds a NUL: the keywords are compared whole, the names from the headers as
    // C strings, up to the NUL.
    if (std::find(std::begin(keywords), std::end(keywords), name) != std::end(keywords))
        return true;
    return std::binary_search(std::begin(fromHeaders), std::end(fromHeaders), name.substr(0, nul),
                              [](std::string_view a, std::string_view b) { return a < b; });
}

// substituteName of the name at [p, p + n), appended to out.
void appendSubstituted(const NameSubstitutionMap* substitutions, std::string& out, const char* p, std::size_t n)
{
    if (substitutions != nullptr && !substitutions->empty()) {
        auto it = substitutions->find(std::string(p, n));
        if (it != substitutions->end()) {
            out += it->second;
            return;
        }
    }
    bool plain = true;
    for (std::size_t i = 0; i < n && plain; ++i)
        plain = p[i] != '$' && static_cast<unsigned char>(p[i]) < 0x80;
    if (plain && !isReserved(std::string_view(p, n))) {
        // Nothing to replace, convert or add: the common case, without copies.
        out.append(p, n);
        return;
    }
    std::string r = plain ? std::string(p, n) : standardUtf8(replaceChar(std::string(p, n), '$', '_'));
    // Until free: a name with "_" added can be reserved too (_SIZE_T and _SIZE_T_ are both macros).
    while (isReserved(r))
        r += '_';
    out += r;
}

} // namespace

bool isCppReservedWord(const std::string& name) { return isReserved(name); }

namespace {

struct CodeRange {
    char32_t from, to;
};

// The characters beyond ASCII that C++ identifiers may hold (C++11 to C++20, which g++ and
// Visual C++ follow in C++17), less the bidirectional controls, which compilers warn of.
constexpr CodeRange identifierRanges[] = {
    {0xA8, 0xA8},       {0xAA, 0xAA},       {0xAD, 0xAD},       {0xAF, 0xAF},       {0xB2, 0xB5},
    {0xB7, 0xBA},       {0xBC, 0xBE},       {0xC0, 0xD6},       {0xD8, 0xF6},       {0xF8, 0xFF},
    {0x100, 0x167F},    {0x1681, 0x180D},   {0x180F, 0x1FFF},   {0x200B, 0x200D},   {0x203F, 0x2040},
    {0x2054, 0x2054},   {0x2060, 0x2065},   {0x206A, 0x206F},   {0x2070, 0x218F},   {0x2460, 0x24FF},
    {0x2776, 0x2793},   {0x2C00, 0x2DFF},   {0x2E80, 0x2FFF},   {0x3004, 0x3007},   {0x3021, 0x302F},
    {0x3031, 0x303F},   {0x3040, 0xD7FF},   {0xF900, 0xFD3D},   {0xFD40, 0xFDCF},   {0xFDF0, 0xFE44},
    {0xFE47, 0xFFFD},   {0x10000, 0x1FFFD}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD}, {0x40000, 0x4FFFD},
    {0x50000, 0x5FFFD}, {0x60000, 0x6FFFD}, {0x70000, 0x7FFFD}, {0x80000, 0x8FFFD}, {0x90000, 0x9FFFD},
    {0xA0000, 0xAFFFD}, {0xB0000, 0xBFFFD}, {0xC0000, 0xCFFFD}, {0xD0000, 0xDFFFD}, {0xE0000, 0xEFFFD}};
// Combining marks: allowed, but not first.
constexpr CodeRange combiningRanges[] = {{0x300, 0x36F}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F}};

template <std::size_t N>
bool inRanges(const CodeRange (&ranges)[N], char32_t c)
{
    for (const CodeRange& r : ranges)
        if (c >= r.from && c <= r.to)
            return true;
    return false;
}


std::string codePoint(char32_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

bool isAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// How a message names an ASCII character that a name may not hold.
std::string asciiCharacter(unsigned char c)
{
    if (c == ' ')
        return "a space";
    if (isControl(c))
        return "the control character " + codePoint(c);
    return std::string("\"") + static_cast<char>(c) + "\"";
}

} // namespace

std::string cppIdentifierProblem(const std::string& text)
{
    if (text.empty())
        return "it is empty";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if (isAsciiDigit(b) && i == 0)
                return "it begins with a digit";
            if (!isAsciiLetter(b) && !isAsciiDigit(b) && b != '_')
                return "it holds " + asciiCharacter(b);
            ++i;
            continue;
        }
        char32_t c = 0;
        const std::size_t n = utf8::decode(text, i, c);
        if (n == 0)
            return "it holds bytes that are not UTF-8";
        if (!inRanges(identifierRanges, c))
            return "it holds the character " + codePoint(c);
        if (i == 0 && inRanges(combiningRanges, c))
            return "it begins with the combining character " + codePoint(c);
        i += n;
    }
    return std::string();
}

std::string classNameProblem(const TypeNaming& naming, const std::string& className)
{
    const std::string dotted = JavaClassName(className).dotted();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(dotted.find('.', start), dotted.size());
        const std::string part = dotted.substr(start, end - start);
        if (part.empty())
            return "the name has an empty package or class name (a separator at either end, or two in a row)";
        const std::string cpp = substituteName(naming, part);
        const std::string why = cppIdentifierProblem(cpp);
        if (!why.empty()) {
            const bool substituted = cpp != standardUtf8(replaceChar(part, '$', '_'));
            return "\"" + printableText(part) + "\"" + (substituted ? " (as \"" + printableText(cpp) + "\")" : "") +
                   " cannot be a C++ name: " + why;
        }
        // A substitution makes the C++ name; the file names keep the Java name.
        for (const char c : part) {
            if (isControl(static_cast<unsigned char>(c)) || c == '"' || c == '\\')
                return "\"" + printableText(part) + "\" cannot be in the name of a generated file, which an #include "
                       "names: it holds " + asciiCharacter(static_cast<unsigned char>(c));
        }
        if (end == dotted.size())
            return std::string();
        start = end + 1;
    }
}

std::string descriptorNameProblem(const TypeNaming& naming, const std::string& descriptor)
{
    for (std::size_t i = 0; i < descriptor.size(); ++i) {
        if (descriptor[i] != 'L')
            continue; // "(", ")", "[" and the base types
        const std::size_t end = std::min(descriptor.find(';', i), descriptor.size());
        // Most names are plain: letters, digits, "_", "$", and "/" between parts that do not
        // begin with a digit. Only the others are looked at closely.
        bool plain = end > i + 1;
        bool partStart = true;
        for (std::size_t j = i + 1; j < end && plain; ++j) {
            const unsigned char c = static_cast<unsigned char>(descriptor[j]);
            if (c == '/') {
                plain = !partStart && j + 1 < end;
                partStart = true;
                continue;
            }
            plain = isAsciiLetter(c) || c == '_' || c == '$' || (isAsciiDigit(c) && !partStart);
            partStart = false;
        }
        if (!plain) {
            std::string why = classNameProblem(naming, descriptor.substr(i + 1, end - i - 1));
            if (!why.empty())
                return why;
        }
        i = end;
    }
    return std::string();
}

std::string printableText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        char32_t c = 0;
        const std::size_t n = b < 0x80 ? 1 : utf8::decode(text, i, c);
        if (n > 1) {
            out.append(text, i, n);
            i += n;
            continue;
        }
        ++i;
        switch (b) {
        case '\n':
            out += "\\n";
            continue;
        case '\r':
            out += "\\r";
            continue;
        case '\t':
            out += "\\t";
            continue;
        case '\\':
            out += "\\\\";
            continue;
        default:
            break;
        }
        if (n == 1 && !isControl(b)) {
            out += static_cast<char>(b);
            continue;
        }
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(b));
        out += escape;
    }
    return out;
}

std::string standardUtf8(const std::string& text)
{
    // A character beyond the 16-bit range is a pair of three-byte surrogates in class files;
    // C++ sources take it as one four-byte sequence.
    std::string out;
    const std::size_t n = text.size();
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 5 < n && at(i) == 0xED && (at(i + 1) & 0xF0) == 0xA0 && (at(i + 2) & 0xC0) == 0x80 &&
            at(i + 3) == 0xED && (at(i + 4) & 0xF0) == 0xB0 && (at(i + 5) & 0xC0) == 0x80) {
            const char32_t high = 0xD000 | ((at(i + 1) & 0x3F) << 6) | (at(i + 2) & 0x3F);
            const char32_t low = 0xD000 | ((at(i + 4) & 0x3F) << 6) | (at(i + 5) & 0x3F);
            const char32_t c = 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
            i += 5;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string substituteName(const TypeNaming& naming, const std::string& name)
{
    std::string out;
    appendSubstituted(naming.substitutions, out, name.data(), name.size());
    return out;
}

std::string substituteQualifiedName(const TypeNaming& naming, const std::string& name)
{
    // Each part between "." and ";" substituted, the parts joined by "." and a ";" of the
    // name kept at the end; empty parts are dropped.
    std::string out;
    out.reserve(name.size() + 8);
    auto separator = [](char c) { return c == '.' || c == ';'; };
    bool first = true;
    const bool any = forEachPart(name, separator, [&](std::size_t start, std::size_t length) {
        if (!first)
            out += '.';
        appendSubstituted(naming.substitutions, out, name.data() + start, length);
        first = false;
    });
    if (!any)
        return name;
    if (name.find(';') != std::string::npos)
        out += ';';
    return out;
}

std::string simpleClassName(const TypeNaming& naming, const std::string& dottedName)
{
    return substituteName(naming, JavaClassName(dottedName).simpleName());
}

std::string proxyScope(const TypeNaming& naming, const std::vector<std::string>& packageParts)
{
    std::string out = "CPP_Java_Brovan::";
    for (const std::string& part : packageParts) {
        appendSubstituted(naming.substitutions, out, part.data(), part.size());
        out += "::";
    }
    return out;
}

void appendParams(std::string& out, const std::vector<std::string>& types)
{
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (i != 0)
            out += ", ";
        out += types[i];
        out += " p";
        out += std::to_string(i);
    }
}

void appendMethodModifierWords(std::string& out, std::uint16_t flags)
{
    if (flags & ACC_ABSTRACT)
        out += "abstract ";
    if (flags & ACC_NATIVE)
        out += "native ";
    if (flags & ACC_STATIC)
        out += "static ";
    if (flags & ACC_FINAL)
        out += "final ";
}

void writeTryOpen(CodeWriter& w) { w.line("try{"); }

void writeCatchBlocks(CodeWriter& w, std::string_view member)
{
    // One handler, and the texts built in the runtime: a JVMException goes on as one that names
    // the member before its message (keeping its Java exception, so that Java can get it back as
    // a cause), anything else as "System Error" naming the member. Every generated member has
    // this handler; a call that raises nothing pays nothing for it.
    w.line("}catch(...){");
    {
        CodeWriter::Indent handler(w);
        w.line("::jni_helpers::rethrowFrom(\"", member, "\");");
    }
    w.line("}");
}

std::string genFunctionCallParams(const std::string& descriptor)
{
    if (descriptor.empty() || descriptor[0] != '(')
        return "ERROR:genFunctionCallParams(" + descriptor + ")";
    std::string out;
    int n = 0;
    for (const std::string& p : parameterDescriptors(descriptor)) {
        out += ", ";
        int dims = arrayDimensions(p);
        std::size_t at = static_cast<std::size_t>(dims);
        if ((at < p.size() && p[at] == 'L') || dims > 0)
            out += "(jobject)";
        out += "p" + std::to_string(n++);
    }
    return out;
}

std::vector<std::string> jvalueArgumentStores(const std::string& descriptor, const std::string& array)
{
    std::vector<std::string> out;
    if (descriptor.empty() || descriptor[0] != '(')
        return {"ERROR:jvalueArgumentStores(" + descriptor + ")"};
    for (const std::string& p : parameterDescriptors(descriptor)) {
        const std::string at = array + "[" + std::to_string(out.size()) + "]";
        const std::string name = "p" + std::to_string(out.size());
        // The member of jvalue that JNI reads for the type: its descriptor letter in lower case.
        const char kind = p.empty() ? 'L' : p[0];
        if (kind == 'L' || kind == '[')
            out.push_back(at + ".l = (jobject)" + name + ";");
        else
            out.push_back(at + "." + std::string(1, static_cast<char>(kind - 'A' + 'a')) + " = " + name + ";");
    }
    return out;
}

bool isPrimitiveArrayClass(const std::string& qualified)
{
    static const char* const kinds[] = {"Boolean", "Byte", "Char", "Short", "Int", "Long", "Float", "Double"};
    for (const char* kind : kinds)
        if (qualified == std::string("CPP_Java_Brovan::J") + kind + "Array1D")
            return true;
    return false;
}

std::string escapeJniChar(char16_t unit)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "_0%04x", static_cast<unsigned>(unit));
    return buffer;
}

std::string escapeJniChar(char byte) { return escapeJniChar(static_cast<char16_t>(static_cast<unsigned char>(byte))); }

std::string mangleJniName(const std::string& text)
{
    std::string out;
    const std::size_t size = text.size();
    auto cont = [&](std::size_t i) { return i < size && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; };
    std::size_t i = 0;
    while (i < size) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')) {
            out += static_cast<char>(b);
        } else if (b == '_') {
            out += "_1";
        } else if (b == '.') {
            out += "_";
        } else if (b == ';') {
            out += "_2";
        } else if (b == '[') {
            out += "_3";
        } else if (b < 0x80) {
            out += escapeJniChar(static_cast<char16_t>(b));
        } else if ((b & 0xE0) == 0xC0 && cont(i + 1)) {
            // Two bytes (also the modified form of NUL, 0xC0 0x80).
            out += escapeJniChar(static_cast<char16_t>(((b & 0x1F) << 6) | (text[i + 1] & 0x3F)));
            i += 2;
            continue;
        } else if ((b & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
            // Three bytes: one code unit; a surrogate of the modified form stays one unit.
            out += escapeJniChar(static_cast<char16_t>(((b & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) |
                                                       (text[i + 2] & 0x3F)));
            i += 3;
            continue;
        } else if ((b & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            // Standard four-byte UTF-8: the surrogate pair that Java holds.
            char32_t c = (static_cast<char32_t>(b & 0x07) << 18) | ((text[i + 1] & 0x3F) << 12) |
                         ((text[i + 2] & 0x3F) << 6) | (text[i + 3] & 0x3F);
            c -= 0x10000;
            out += escapeJniChar(static_cast<char16_t>(0xD800 + (c >> 10)));
            out += escapeJniChar(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
            i += 4;
            continue;
        } else {
            // A byte that starts no valid sequence is escaped by its own value.
            out += escapeJniChar(static_cast<char16_t>(b));
        }
        ++i;
    }
    return out;
}

std::string jniNativeName(const std::string& name, const std::string& descriptor, const std::string& dottedClassName,
                          bool overloaded)
{
    std::string out = "Java_" + mangleJniName(dottedClassName) + "_" + mangleJniName(name);
    if (overloaded) {
        std::string rest = descriptor.empty() ? std::string() : descriptor.substr(1);
        std::size_t close = rest.rfind(')');
        if (close != std::string::npos)
            rest = rest.substr(0, close);
        out += "__" + mangleJniName(replaceChar(rest, '/', '.'));
    }
    return out;
}

std::string nativeCallArgs(const TypeNaming& naming, const std::string& descriptor, int first)
{
    std::vector<std::string> types = methodHelperParams(naming, descriptor);
    std::vector<bool> refs = splitParameters(descriptor);
    std::string out;
    bool any = false;
    for (int i = first < 0 ? 0 : first; i < static_cast<int>(refs.size()); ++i) {
        if (any)
            out += ", ";
        any = true;
        std::string p = "p" + std::to_string(i);
        out += refs[static_cast<std::size_t>(i)] ? types[static_cast<std::size_t>(i)] + "(JObject_t(" + p + "))" : p;
    }
    return out;
}
