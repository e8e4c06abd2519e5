// The shared declaration files: a minimal proxy class for every referenced class and array
// wrapper, then the includes of every generated proxy, implementation and delegator header.
#include "CodeWriter.hpp"
#include "GeneratedFiles.hpp"
#include "ProxyGenerator.hpp"

#include <sstream>

// Letters of this file: E a referenced class's dotted Java name, S its simple C++ name, P the
// C++ scope it is declared in.

namespace {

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

// writeMinimalDeclaration of a class already taken apart: every proxy source holds one of
// these for each class it names.
bool writeMinimalClass(std::ostream& out, const MinimalClass& c, std::set<std::string>& declared)
{
    const std::string& S = c.name;
    if (!declared.insert(c.prefix + S).second)
        return false;
    const std::size_t k = c.parts.size();
    const std::string guard = guardOf(c.prefix + S);

    CodeWriter w(out);
    w.blank();
    w.line("#ifndef ", guard);
    w.line("#define ", guard);
    w.line("namespace CPP_Java_Brovan {");
    w.line("using namespace ::jni_helpers;");
    for (std::size_t i = 0; i < k; ++i) {
        CodeWriter::Indent package(w, i + 1);
        w.line("namespace ", c.parts[i], " {");
    }
    {
        CodeWriter::Indent inClass(w, k + 1);
        writeClassHeadForms(w, S, ": public JObject_t {");
        w.line("public:");
        {
            CodeWriter::Indent members(w);
            // The conversion takes a const reference, so that generated code can pass temporaries.
            w.line(S, "(){}");
            w.line(S, "(const JObject_t& o);");
            w.line(S, "& operator = (const jobject o);");
            // A primitive array made from C++ values and passed as a temporary is taken over, not
            // copied: its values become a Java array for the call only (see arrayArgument).
            // Converted, it makes the Java array that it keeps.
            if (isPrimitiveArrayClass(c.prefix + S)) {
                w.line(S, "(JObject_t&& o):JObject_t(static_cast<JObject_t&&>(o)){}");
                w.line("operator jobject() const { return arrayRef(); }");
            }
        }
        w.line("};");
    }
    for (std::size_t j = k; j >= 1; --j) {
        CodeWriter::Indent package(w, j);
        w.line("}");
    }
    w.line("};");
    w.line("#endif");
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
    const std::string headerPath = folder + defProxiesHeaderName;
    const std::string sourcePath = folder + defProxiesSourceName;
    // Both texts are made in memory and replace the old files together, or not at all.
    std::ostringstream h;
    std::ostringstream s;
    // Out of memory throws instead of cutting a text short, which would then be written.
    h.exceptions(std::ios::badbit);
    s.exceptions(std::ios::badbit);
    CodeWriter hw(h);
    CodeWriter sw(s);

    // Two parts under guards of their own: a proxy source (and this file's source) reads the
    // declarations alone, and a later include in the same translation unit, without
    // NUVIX_DEFPROXIES_DECLARATIONS_ONLY, still gets the headers.
    hw.line("#ifndef NUVIX_DEFPROXIES_DECLARATIONS");
    hw.line("#define NUVIX_DEFPROXIES_DECLARATIONS");
    hw.blank();
    hw.line("#ifdef _MSC_VER");
    hw.line("#pragma warning(disable: 4305 4309 4715)");
    hw.line("#endif");
    hw.line("#include \"JNIHelpers.h\"");

    if (precompiledHeader)
        sw.line("#include \"stdafx.h\"");
    sw.line("#define NUVIX_DEFPROXIES_DECLARATIONS_ONLY");
    sw.line("#include \"", defProxiesHeaderName, "\"");
    sw.line("#undef NUVIX_DEFPROXIES_DECLARATIONS_ONLY");
    sw.blank();
    sw.line("using namespace ::jni_helpers;");

    // Different entries can name one C++ class (a nested class recorded with "$" and with
    // "_", or a name and its substitute); each class is declared once.
    std::set<std::string> declared;
    for (const std::string& E : names.referencedClassNames) {
        const MinimalClass c = minimalClassOf(naming, E);
        if (!writeMinimalClass(h, c, declared))
            continue;
        const std::string& P = c.prefix;
        const std::string& S = c.name;
        sw.blank();
        sw.line(P, S, "::", S, "(const JObject_t& o):JObject_t(o){}");
        sw.line(P, S, "& ", P, S, "::operator = (const jobject o) {");
        {
            CodeWriter::Indent function(sw);
            sw.line("Assign(o);");
            sw.line("return *this;");
        }
        sw.line("}");
    }

    hw.line("#endif");

    hw.line("#if !defined(NUVIX_DEFPROXIES_DECLARATIONS_ONLY) && !defined(NUVIX_DEFPROXIES_HEADERS)");
    hw.line("#define NUVIX_DEFPROXIES_HEADERS");
    const auto include = [&hw](const std::string& E, const std::string& stem) {
        hw.line("#include \"", JavaClassName(E).fileName(stem, ".h"), "\"");
    };
    for (const std::string& E : names.proxiedClassNames)
        include(E, nameStems::JNIProxy);
    for (const std::string& E : names.implementedInterfaceNames)
        include(E, nameStems::JNIImpl);
    for (const std::string& E : names.delegatorClassNames)
        include(E, nameStems::JNIDelegator);
    hw.line("#endif");
    // Replaced only once every class file before it is: should one of them not be, the old
    // shared files stay, and include only what an earlier run wrote, never a header that a
    // failed rename left out.
    context.dependOnEarlierFiles();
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
