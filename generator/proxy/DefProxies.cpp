// The shared declaration files: a minimal proxy class for every referenced class and array
// wrapper, then the includes of every generated proxy, implementation and delegator header.
#include "GeneratedFiles.hpp"
#include "ProxyGenerator.hpp"

#include <sstream>

namespace {

void line(std::ostream& out, const std::string& text) { out << text << '\n'; }

std::string repeatIndent(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += nameStems::indent;
    return s;
}

struct MinimalClass {
    std::vector<std::string> parts;   // the namespaces below CPP_Java_Brovan
    std::string prefix;               // "CPP_Java_Brovan::" and the parts, each with "::"
    std::string name;
};

MinimalClass minimalClassOf(const TypeNaming& naming, const std::string& E)
{
    MinimalClass c;
    for (const std::string& part : JavaClassName(E).packageParts())
        c.parts.push_back(substituteName(naming, part));
    const std::string qualified = substituteQualifiedName(naming, E);
    const std::size_t last = qualified.rfind('.');
    c.name = last == std::string::npos ? qualified : qualified.substr(last + 1);
    c.prefix = "CPP_Java_Brovan::";
    for (const std::string& part : c.parts)
        c.prefix += part + "::";
    return c;
}

// A macro name of its own for each C++ class: "_" becomes "_1" and "::" becomes "_0", so that
// two classes never share one.
std::string guardOf(const std::string& qualified)
{
    std::string g = "NUVIX_DECLARED_";
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        if (qualified.compare(i, 2, "::") == 0) {
            g += "_0";
            ++i;
        } else if (qualified[i] == '_') {
            g += "_1";
        } else {
            g += qualified[i];
        }
    }
    return g;
}

// writeMinimalDeclaration of a class already taken apart. Made in one string and written at
// once: every proxy source holds one of these for each class it names.
bool writeMinimalClass(std::ostream& h, const MinimalClass& c, std::set<std::string>& declared)
{
    const std::string& U = nameStems::indent;
    const std::string& S = c.name;
    if (!declared.insert(c.prefix + S).second)
        return false;
    const std::size_t k = c.parts.size();
    const std::string I = repeatIndent(k + 1);
    const std::string guard = guardOf(c.prefix + S);

    std::string t;
    t.reserve(640 + 3 * guard.size() + 8 * S.size() + k * (24 + 2 * I.size()));
    t += "\n#ifndef ";
    t += guard;
    t += "\n#define ";
    t += guard;
    t += "\nnamespace CPP_Java_Brovan {\nusing namespace ::jni_helpers;\n";
    for (std::size_t i = 0; i < k; ++i) {
        for (std::size_t j = 0; j <= i; ++j)
            t += U;
        t += "namespace ";
        t += c.parts[i];
        t += " {\n";
    }
    const char* const openings[] = {"#ifdef __JNIHDLL\n", "class __declspec(dllexport) ", "#elif __USEDLL\n",
                                    "class __declspec(dllimport) ", "#else\n", "class "};
    for (std::size_t i = 0; i < 6; i += 2) {
        t += openings[i];
        t += I;
        t += openings[i + 1];
        t += S;
        t += ": public JObject_t {\n";
    }
    t += "#endif\n";
    t += I;
    t += "public:\n";
    // The conversion takes a const reference, so that generated code can pass temporaries.
    for (const char* member : {"(){}\n", "(const JObject_t& o);\n", "& operator = (const jobject o);\n"}) {
        t += I;
        t += U;
        t += S;
        t += member;
    }
    // A primitive array made from C++ values and passed as a temporary is taken over, not copied:
    // its values become a Java array for the call only (see arrayArgument). Converted, it makes
    // the Java array that it keeps.
    if (isPrimitiveArrayClass(c.prefix + S)) {
        t += I;
        t += U;
        t += S;
        t += "(JObject_t&& o):JObject_t(static_cast<JObject_t&&>(o)){}\n";
        t += I;
        t += U;
        t += "operator jobject() const { return arrayRef(); }\n";
    }
    t += I;
    t += "};\n";
    for (std::size_t j = k; j >= 1; --j) {
        for (std::size_t i = 0; i < j; ++i)
            t += U;
        t += "}\n";
    }
    t += "};\n#endif\n";
    h.write(t.data(), static_cast<std::streamsize>(t.size()));
    return true;
}

} // namespace

bool writeMinimalDeclaration(std::ostream& h, const NameSubstitutionMap* substitutions, const std::string& E,
                             std::set<std::string>& declared)
{
    return writeMinimalClass(h, minimalClassOf(TypeNaming{substitutions}, E), declared);
}

bool writeDefProxies(GenerationContext& context, const std::string& folder, bool precompiledHeader)
{
    const GeneratedNames& names = context.names;
    const TypeNaming naming{context.substitutions};
    const std::string headerPath = folder + "defproxies.h";
    const std::string sourcePath = folder + "defproxies.cpp";
    // Both texts are made in memory and replace the old files together, or not at all.
    std::ostringstream h;
    std::ostringstream s;
    // Out of memory throws instead of cutting a text short, which would then be written.
    h.exceptions(std::ios::badbit);
    s.exceptions(std::ios::badbit);
    const std::string& U = nameStems::indent;

    // Two parts under guards of their own: a proxy source (and this file's source) reads the
    // declarations alone, and a later include in the same translation unit, without
    // NUVIX_DEFPROXIES_DECLARATIONS_ONLY, still gets the headers.
    line(h, "#ifndef NUVIX_DEFPROXIES_DECLARATIONS");
    line(h, "#define NUVIX_DEFPROXIES_DECLARATIONS");
    line(h, "");
    line(h, "#ifdef _MSC_VER");
    line(h, "#pragma warning(disable: 4305 4309 4715)");
    line(h, "#endif");
    line(h, "#include \"JNIHelpers.h\"");

    if (precompiledHeader)
        line(s, "#include \"stdafx.h\"");
    line(s, "#define NUVIX_DEFPROXIES_DECLARATIONS_ONLY");
    line(s, "#include \"defproxies.h\"");
    line(s, "#undef NUVIX_DEFPROXIES_DECLARATIONS_ONLY");
    line(s, "");
    line(s, "using namespace ::jni_helpers;");

    // Different entries can name one C++ class (a nested class recorded with "$" and with
    // "_", or a name and its substitute); each class is declared once.
    std::set<std::string> declared;
    for (const std::string& E : names.referencedClassNames) {
        const MinimalClass c = minimalClassOf(naming, E);
        if (!writeMinimalClass(h, c, declared))
            continue;
        const std::string& P = c.prefix;
        const std::string& S = c.name;
        line(s, "");
        line(s, P + S + "::" + S + "(const JObject_t& o):JObject_t(o){}");
        line(s, P + S + "& " + P + S + "::operator = (const jobject o) {");
        line(s, U + "Assign(o);");
        line(s, U + "return *this;");
        line(s, "}");
    }

    line(h, "#endif");

    line(h, "#if !defined(NUVIX_DEFPROXIES_DECLARATIONS_ONLY) && !defined(NUVIX_DEFPROXIES_HEADERS)");
    line(h, "#define NUVIX_DEFPROXIES_HEADERS");
    const auto include = [&h](const std::string& E, const std::string& stem) {
        line(h, "#include \"" + JavaClassName(E).fileName(stem, ".h") + "\"");
    };
    for (const std::string& E : names.proxiedClassNames)
        include(E, nameStems::JNIProxy);
    for (const std::string& E : names.implementedInterfaceNames)
        include(E, nameStems::JNIImpl);
    for (const std::string& E : names.delegatorClassNames)
        include(E, nameStems::JNIDelegator);
    line(h, "#endif");
    return context.writeFiles(folder, {{headerPath, h.str()}, {sourcePath, s.str()}});
}

bool writeDefProxiesInFolder(GenerationContext& context, const std::string& folder, bool precompiledHeader)
{
    return writeDefProxies(context, folder, precompiledHeader);
}

bool generateDefProxies(GenerationContext& context, const std::string& folder, bool precompiledHeader)
{
    return writeDefProxiesInFolder(context, folder, precompiledHeader);
}
