// The proxy header: prologue, ID members, constants, properties, accessors, the standard
// members of every proxy, constructor and method declarations and the closing lines.
#include "ProxyWriter.hpp"

#include "CodeWriter.hpp"
#include "CppNames.hpp"

namespace {

// Letters of this file: S the class's simple C++ name, P the proxy class's name, X the member
// text of its handlers, F a field's C++ name, T a C++ type, A access flags, J a Java method
// name, d a descriptor, st "static " or nothing.

std::string accessComment(std::uint16_t flags) { return "// " + accessWord(flags); }

// Java's own text (a name, a Java type) in a declaration comment, in the UTF-8 of the rest of the
// header: class files write a character beyond U+FFFF as two three-byte surrogates, each led by
// the byte ED; only a text that holds one is converted.
bool hasSurrogates(const std::string& text) { return text.find('\xED') != std::string::npos; }
std::string javaText(const std::string& text) { return hasSurrogates(text) ? standardUtf8(text) : text; }


std::string joinParams(const std::vector<std::string>& types)
{
    std::string out;
    appendParams(out, types);
    return out;
}

bool startsWithInit(const std::string& key) { return key.compare(0, 6, "<init>") == 0; }

} // namespace

void ProxyWriter::writeHeaderPrologue(bool)
{
    if (headerStream == nullptr)
        return;
    CodeWriter w(*headerStream);
    const std::string S = simpleClassName(naming(), model_.name());
    w.line("#pragma once");
    w.blank();
    w.blank();
    w.line("namespace CPP_Java_Brovan {");
    for (std::size_t i = 0; i < packageParts.size(); ++i) {
        CodeWriter::Indent package(w, i + 1);
        w.line("namespace ", substituteName(naming(), packageParts[i]), " {");
    }
    CodeWriter::Indent inClass(w, classLevel());
    writeClassHeadForms(w, S + nameStems::JNIProxy, ": public JObject_t {");
    CodeWriter::Indent members(w);
    w.line("typedef jobjectArray jstringArray;");
    w.margin("private:");
    w.line("static const char* _clazzName;");
    w.line("mutable jclass clazz;");
    // The class and the member IDs are found once for all proxies of the class, not per object.
    w.line("static ::jni_helpers::JProxyClass _clazzCache;");
}

void ProxyWriter::writeFieldIdDeclarations()
{
    if (headerStream == nullptr)
        return;
    CodeWriter w(*headerStream, classLevel() + 1);
    const std::vector<const FieldInfo*> fields = accessorFields();
    if (!fields.empty()) {
        w.blank();
        w.line("// Field IDs:");
    }
    for (const FieldInfo* field : fields) {
        const FieldInfo& f = *field;
        w.line("static ::jni_helpers::JMemberID ", fieldIds[memberKey(f)], "_ID;");
    }
}

void ProxyWriter::writeMethodIdDeclarations()
{
    if (headerStream == nullptr)
        return;
    CodeWriter w(*headerStream, classLevel() + 1);
    bool first = true;
    for (const auto& entry : methodIds) {
        if (first) {
            w.blank();
            w.line("// Method IDs:");
            first = false;
        }
        if (!startsWithInit(entry.first))
            w.line("static ::jni_helpers::JMemberID ", entry.second, "_ID;");
    }
}

void ProxyWriter::writeConstructorIdDeclarations()
{
    if (headerStream == nullptr)
        return;
    CodeWriter w(*headerStream, classLevel() + 1);
    w.blank();
    w.line("// Constructor IDs:");
    for (const auto& entry : methodIds)
        if (startsWithInit(entry.first))
            w.line("static ::jni_helpers::JMemberID ", entry.second, "_ID;");
}

void ProxyWriter::writeConstantDeclarations()
{
    if (headerStream == nullptr)
        return;
    CodeWriter w(*headerStream, classLevel() + 1);
    w.margin("public:");
    bool first = true;
    for (const FieldInfo& f : model_.fields()) {
        if (!model_.isUsableConstantField(f))
            continue;
        if (first) {
            w.line("// Constants:");
            first = false;
        }
        const std::string F = cppFieldName(f);
        w.line("// ", javaText(javaTypeName(f.getDescriptor())), " ", javaText(f.getName()), ";");
        w.line("static const ", declTypeName(naming(), f.getDescriptor()), " ", F, ";");
    }
}

void ProxyWriter::writePropertyDeclarations()
{
    if (headerStream == nullptr)
        return;
    CodeWriter w(*headerStream, classLevel() + 1);
    const std::vector<const FieldInfo*> fields = accessorFields();
    if (!fields.empty()) {
        w.blank();
        w.line("// Fields:");
    }
    for (const FieldInfo* field : fields) {
        const FieldInfo& f = *field;
        const std::uint16_t A = f.accessFlags;
        const std::string F = cppFieldName(f);
        w.line(accessComment(A), (A & ACC_STATIC) ? "static " : "", (A & ACC_FINAL) ? "final " : "",
               javaText(javaTypeName(f.getDescriptor())), " ", javaText(f.getName()), ";");
        // A property is a compiler extension of one compiler only; elsewhere the accessors
        // below are the field's interface and no data member stands in for it.
        w.margin("#ifdef _MSC_VER");
        if (A & ACC_FINAL)
            w.line("__declspec(property(get=get_", F, "))");
        else
            w.line("__declspec(property(get=get_", F, " ,put=put_", F, "))");
        w.line(proxyTypeName(naming(), f.getDescriptor()), " ", F, ";");
        w.margin("#endif");
    }
}

void ProxyWriter::writeAccessorDeclarations()
{
    if (headerStream == nullptr)
        return;
    CodeWriter w(*headerStream, classLevel() + 1);
    const std::vector<const FieldInfo*> fields = accessorFields();
    if (!fields.empty()) {
        w.blank();
        w.line("// Property gets/sets:");
    }
    for (const FieldInfo* field : fields) {
        const FieldInfo& f = *field;
        const std::uint16_t A = f.accessFlags;
        const std::string F = cppFieldName(f);
        // Already a C++ type whose Java names went through the substitution.
        const std::string T = proxyTypeName(naming(), f.getDescriptor());
        const char* const st = (A & ACC_STATIC) ? "static " : "";
        w.line(st, T, " get_", F, "();");
        if (!(A & ACC_FINAL))
            w.line(st, "void put_", F, "(", T, " p);");
    }
}

void ProxyWriter::writeStandardCode()
{
    if (headerStream == nullptr)
        return;
    CodeWriter w(*headerStream, classLevel() + 1);
    const std::string S = simpleClassName(naming(), model_.name());
    const std::string P = S + nameStems::JNIProxy;
    const std::string X = JavaClassName(model_.name()).joined("::") + nameStems::JNIProxy;
    // The statements of a member's body, one step in from the member.
    auto body = [&w](auto&& statements) {
        CodeWriter::Indent in(w);
        statements();
    };

    w.blank();
    w.line("////////// Begin Proxy's standard code //////////////");

    // The class reference is the one kept for the proxy class: found on the first use of the
    // class, shared by every proxy of it, and never deleted by one of them.
    auto findClass = [&]() {
        body([&] {
            writeTryOpen(w);
            body([&] { w.line("clazz = _clazzCache.get();"); });
            writeCatchBlocks(w, X);
        });
        w.line("};");
    };

    if (!model_.getIsInterface()) {
        w.line(P, "(const JObject_t& o):JObject_t(o),clazz(0){");
        findClass();
        w.blank();
    }
    w.line(P, "(const jobject _peerObj):JObject_t(_peerObj),clazz(0){");
    findClass();
    if (!model_.getIsInterface()) {
        w.blank();
        // The copy takes a const reference so that temporaries can be copied. It shares the
        // object and its class, which the original found.
        w.line(P, "( const ", P, "&", " _Obj):JObject_t(_Obj),clazz(_Obj.clazz){");
        w.line("};");
    }

    w.blank();
    w.line("// Destructor:");
    w.line("virtual ~", P, "(){");
    w.line("}");
    w.blank();
    w.line("jobject getObjectClass(jobject obj) {");
    body([&] {
        w.line("jobject result = 0;");
        w.line("jclass tmpclazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::FindClass(\"java/lang/Object\"));");
        w.line("jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);");
        w.line("jmethodID getClass_ID = jni_helpers::JNIEnvHelper::GetMethodID(tmpclazz, \"getClass\", \"()Ljava/lang/Class;\" );");
        w.line("result = jni_helpers::JNIEnvHelper::CallNonvirtualObjectMethod(obj, tmpclazz, getClass_ID);");
        w.line("jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);");
        w.line("return result;");
    });
    w.line("}");
    w.blank();
    w.line(P, "& operator = (const jobject o){");
    body([&] {
        writeTryOpen(w);
        body([&] { w.line("JObject_t::Assign(o);"); });
        writeCatchBlocks(w, X + "::operator =");
        w.line("return *this;");
    });
    w.line("}");
    w.blank();
    // Assigning a proxy shares the Java object and the class it was found with.
    w.line(P, "& operator = (const ", P, "& o){");
    body([&] {
        w.line("JObject_t::Assign(o);");
        w.line("clazz = o.clazz;");
        w.line("return *this;");
    });
    w.line("}");
    w.blank();
    w.line("bool isNullObject() const {");
    body([&] { w.line("return JObject_t::isNullObject();"); });
    w.line("}");
    w.blank();
    // No const on the returned value: a strict build warns that it means nothing.
    w.line("jclass getProxyClass() const {");
    body([&] { w.line("return clazz;"); });
    w.line("}");
    w.blank();
    w.line("static const char* getJavaClassName() { ");
    body([&] { w.line("return _clazzName;"); });
    w.line("}");
    w.blank();
    // Other compilers warn that a conversion to a base class is never used: the implicit
    // one already applies.
    w.margin("#ifdef _MSC_VER");
    w.line("operator const JObject_t&() const {");
    body([&] { w.line("return (JObject_t&)*this;"); });
    w.line("}");
    w.margin("#endif");
    w.blank();
    w.line(P, "& operator = (const JObject_t& o){");
    body([&] {
        w.line("JObject_t::Assign(o);");
        w.line("return *this;");
    });
    w.line("}");
    w.line("////////// End Proxy's standard code //////////////");
}

void ProxyWriter::writeConstructorDeclarations()
{
    if (headerStream == nullptr)
        return;
    CodeWriter w(*headerStream, classLevel() + 1);
    const std::string S = simpleClassName(naming(), model_.name());
    w.blank();
    w.line("// Constructors:");
    for (const MethodInfo& c : model_.constructors()) {
        const std::uint16_t A = c.accessFlags;
        const std::string d = c.getDescriptor();
        w.line(accessComment(A), (A & ACC_STATIC) ? "static " : "", (A & ACC_FINAL) ? "final " : "",
               javaText(model_.name()), "(", javaText(joinParams(jmethodParams(d))), ");");
        w.line((A & ACC_STATIC) ? "static " : "", S, nameStems::JNIProxy, "(", joinParams(methodHelperParams(naming(), d)),
               ");");
    }
}

namespace {

// The default value of main's argument, given only to a main taking one String array.
const char* mainDefault(const std::string& name, const std::string& descriptor)
{
    if (name == "main" && descriptor.compare(0, 21, "([Ljava/lang/String;)") == 0)
        return " = ::jni_helpers::JStringArrayHelper(jobject(0))";
    return "";
}

} // namespace

void ProxyWriter::writeMethodDeclarations()
{
    if (headerStream == nullptr)
        return;
    CodeWriter w(*headerStream, classLevel() + 1);
    w.blank();
    w.line("// Methods:");
    // Each list of parameter types made once into one text: headers are mostly these.
    std::string params;
    std::string modifiers;
    auto declare = [&](const MethodInfo& m) {
        const std::uint16_t A = m.accessFlags;
        const std::string& J = m.nameRef();
        const std::string& d = m.descriptorRef();
        params.clear();
        appendParams(params, jmethodParams(d));
        if (hasSurrogates(params))
            params = standardUtf8(params);
        w.open();
        w.put(accessComment(A));
        modifiers.clear();
        appendMethodModifierWords(modifiers, A);
        w.put(modifiers);
        w.put(javaText(jmethodType(d)));
        w.put(' ');
        if (hasSurrogates(J))
            w.put(standardUtf8(J));
        else
            w.put(J);
        w.put('(');
        w.put(params);
        w.put(");");
        w.end();
        params.clear();
        appendParams(params, methodHelperParams(naming(), d));
        w.line((A & ACC_STATIC) ? "static " : "", methodHelperType(naming(), d), ' ', cppMethodName(J), '(', params,
               mainDefault(J, d), ");");
    };
    for (const MethodInfo& m : model_.methods()) {
        if (implementNatives && (m.accessFlags & ACC_NATIVE))
            continue;
        declare(m);
    }
    if (implementNatives && !model_.nativeMethods().empty()) {
        // The native entry points call these members; the user defines them.
        w.blank();
        w.line("// Native methods (implement these in your code):");
        for (const MethodInfo& m : model_.nativeMethods())
            declare(m);
    }
}

void ProxyWriter::writeHeaderEpilogue()
{
    if (headerStream == nullptr)
        return;
    CodeWriter w(*headerStream);
    for (std::size_t k = classLevel(); k >= 1; --k) {
        CodeWriter::Indent scope(w, k);
        w.line("};");
    }
    w.line("};");
}
