// Java descriptors as the types generated C++ names: Java source types, JNI C types,
// proxy-side C++ types, call words, default returns, and the call texts built from them.
#include "TypeMapping.hpp"

#include "ClassFileConstants.hpp"
#include "JavaClassName.hpp"
#include "TextParts.hpp"

#include <antlr/ANTLRException.hpp>

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

using textparts::forEachPart;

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

} // namespace

void throwUnreadableDescriptor(const std::string& descriptor, const char* kind)
{
    throw antlr::ANTLRException(std::string("the ") + kind + " descriptor \"" + printableText(descriptor) +
                                "\" cannot be read");
}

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
        throwUnreadableDescriptor(descriptor, "method");
    return javaTypeName(descriptor.substr(close + 1));
}

std::vector<std::string> jmethodParams(const std::string& descriptor)
{
    if (descriptor.empty() || descriptor[0] != '(')
        throwUnreadableDescriptor(descriptor, "method");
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
        throwUnreadableDescriptor(descriptor, "field or method");
    return jniTypeName(returnPart(descriptor));
}

std::vector<std::string> jniMethodParams(const std::string& descriptor)
{
    if (descriptor.empty() || descriptor[0] != '(')
        throwUnreadableDescriptor(descriptor, "method");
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
        throwUnreadableDescriptor(descriptor, lenient ? "field or method" : "method");
    return proxyTypeName(naming, returnPart(descriptor));
}

std::vector<std::string> methodHelperParams(const TypeNaming& naming, const std::string& descriptor)
{
    if (descriptor.empty() || descriptor[0] != '(')
        throwUnreadableDescriptor(descriptor, "method");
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
        throwUnreadableDescriptor(descriptor, "field");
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
        throwUnreadableDescriptor(descriptor, "method");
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

void writeClassHeadForms(CodeWriter& w, std::string_view name, std::string_view rest)
{
    w.margin("#ifdef __JNIHDLL");
    w.line("class __declspec(dllexport) ", name, rest);
    w.margin("#elif __USEDLL");
    w.line("class __declspec(dllimport) ", name, rest);
    w.margin("#else");
    w.line("class ", name, rest);
    w.margin("#endif");
}

void writeCatchBlocks(CodeWriter& w, std::string_view member)
{
    // One handler, and the texts built in the runtime: a JVMException goes on as one that names
    // the member before its message (keeping its Java exception, so that Java can get it back as
    // a cause), anything else as "System Error" naming the member. Every generated member has
    // this handler; a call that raises nothing pays nothing for it.
    w.line("}catch(...){");
    {
        CodeWriter::Indent handler(w);
        w.line("::jni_helpers::rethrowFrom(", cppStringLiteral(member), ");");
    }
    w.line("}");
}

std::string genFunctionCallParams(const std::string& descriptor)
{
    if (descriptor.empty() || descriptor[0] != '(')
        throwUnreadableDescriptor(descriptor, "method");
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
        throwUnreadableDescriptor(descriptor, "method");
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
