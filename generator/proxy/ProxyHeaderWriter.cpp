// The proxy header: prologue, ID members, constants, properties, accessors, the standard
// members of every proxy, constructor and method declarations and the closing lines.
#include "ProxyGenerator.hpp"

namespace {

const std::string& U() { return nameStems::indent; }

std::string repeatIndent(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += nameStems::indent;
    return s;
}

std::string accessComment(std::uint16_t flags) { return "// " + accessWord(flags); }


std::string joinParams(const std::vector<std::string>& types)
{
    std::string out;
    appendParams(out, types);
    return out;
}

bool startsWithInit(const std::string& key) { return key.compare(0, 6, "<init>") == 0; }

} // namespace

void ProxyGenerator::writeHeaderPrologue(bool)
{
    if (headerStream == nullptr)
        return;
    std::ostream* h = headerStream;
    const std::string C = repeatIndent(packageParts.size() + 1);
    const std::string M = memberIndent();
    const std::string S = simpleClassName(naming(), model_.name());
    line(h, "#pragma once");
    line(h, "");
    line(h, "");
    line(h, "namespace CPP_Java_Brovan {");
    for (std::size_t i = 0; i < packageParts.size(); ++i)
        line(h, repeatIndent(i + 1) + "namespace " + substituteName(naming(), packageParts[i]) + " {");
    line(h, "#ifdef __JNIHDLL");
    line(h, C + "class __declspec(dllexport) " + S + nameStems::JNIProxy + ": public JObject_t {");
    line(h, "#elif __USEDLL");
    line(h, C + "class __declspec(dllimport) " + S + nameStems::JNIProxy + ": public JObject_t {");
    line(h, "#else");
    line(h, C + "class " + S + nameStems::JNIProxy + ": public JObject_t {");
    line(h, "#endif");
    line(h, M + "typedef jobjectArray jstringArray;");
    line(h, "private:");
    line(h, M + "static const char* _clazzName;");
    line(h, M + "mutable jclass clazz;");
    // The class and the member IDs are found once for all proxies of the class, not per object.
    line(h, M + "static ::jni_helpers::JProxyClass _clazzCache;");
}

void ProxyGenerator::writeFieldIdDeclarations()
{
    if (headerStream == nullptr)
        return;
    const std::string M = memberIndent();
    const std::vector<const FieldInfo*> fields = accessorFields();
    if (!fields.empty()) {
        line(headerStream, "");
        line(headerStream, M + "// Field IDs:");
    }
    for (const FieldInfo* field : fields) {
        const FieldInfo& f = *field;
        line(headerStream, M + "static ::jni_helpers::JMemberID " + fieldIds[memberKey(f)] + "_ID;");
    }
}

void ProxyGenerator::writeMethodIdDeclarations()
{
    if (headerStream == nullptr)
        return;
    const std::string M = memberIndent();
    bool first = true;
    for (const auto& entry : methodIds) {
        if (first) {
            line(headerStream, "");
            line(headerStream, M + "// Method IDs:");
            first = false;
        }
        if (!startsWithInit(entry.first))
            line(headerStream, M + "static ::jni_helpers::JMemberID " + entry.second + "_ID;");
    }
}

void ProxyGenerator::writeConstructorIdDeclarations()
{
    if (headerStream == nullptr)
        return;
    const std::string M = memberIndent();
    line(headerStream, "");
    line(headerStream, M + "// Constructor IDs:");
    for (const auto& entry : methodIds)
        if (startsWithInit(entry.first))
            line(headerStream, M + "static ::jni_helpers::JMemberID " + entry.second + "_ID;");
}

void ProxyGenerator::writeConstantDeclarations()
{
    if (headerStream == nullptr)
        return;
    const std::string M = memberIndent();
    line(headerStream, "public:");
    bool first = true;
    for (const FieldInfo& f : model_.fields()) {
        if (!model_.isUsableConstantField(f))
            continue;
        if (first) {
            line(headerStream, M + "// Constants:");
            first = false;
        }
        const std::string F = cppFieldName(f);
        line(headerStream, M + "// " + javaTypeName(f.getDescriptor()) + " " + f.getName() + ";");
        line(headerStream, M + "static const " + declTypeName(naming(), f.getDescriptor()) + " " + F + ";");
    }
}

void ProxyGenerator::writePropertyDeclarations()
{
    if (headerStream == nullptr)
        return;
    const std::string M = memberIndent();
    const std::vector<const FieldInfo*> fields = accessorFields();
    if (!fields.empty()) {
        line(headerStream, "");
        line(headerStream, M + "// Fields:");
    }
    for (const FieldInfo* field : fields) {
        const FieldInfo& f = *field;
        const std::uint16_t A = f.accessFlags;
        const std::string F = cppFieldName(f);
        line(headerStream, M + accessComment(A) + ((A & ACC_STATIC) ? "static " : "") +
                               ((A & ACC_FINAL) ? "final " : "") + javaTypeName(f.getDescriptor()) + " " +
                               f.getName() + ";");
        // A property is a compiler extension of one compiler only; elsewhere the accessors
        // below are the field's interface and no data member stands in for it.
        line(headerStream, "#ifdef _MSC_VER");
        if (A & ACC_FINAL)
            line(headerStream, M + "__declspec(property(get=get_" + F + "))");
        else
            line(headerStream, M + "__declspec(property(get=get_" + F + " ,put=put_" + F + "))");
        line(headerStream, M + proxyTypeName(naming(), f.getDescriptor()) + " " + F + ";");
        line(headerStream, "#endif");
    }
}

void ProxyGenerator::writeAccessorDeclarations()
{
    if (headerStream == nullptr)
        return;
    const std::string M = memberIndent();
    const std::vector<const FieldInfo*> fields = accessorFields();
    if (!fields.empty()) {
        line(headerStream, "");
        line(headerStream, M + "// Property gets/sets:");
    }
    for (const FieldInfo* field : fields) {
        const FieldInfo& f = *field;
        const std::uint16_t A = f.accessFlags;
        const std::string F = cppFieldName(f);
        // Already a C++ type whose Java names went through the substitution.
        const std::string T = proxyTypeName(naming(), f.getDescriptor());
        const std::string st = (A & ACC_STATIC) ? "static " : "";
        line(headerStream, M + st + T + " get_" + F + "();");
        if (!(A & ACC_FINAL))
            line(headerStream, M + st + "void put_" + F + "(" + T + " p);");
    }
}

void ProxyGenerator::writeStandardCode()
{
    if (headerStream == nullptr)
        return;
    std::ostream* h = headerStream;
    const std::string M = memberIndent();
    const std::string MU = M + U();
    const std::string MUU = MU + U();
    const std::string S = simpleClassName(naming(), model_.name());
    const std::string P = S + nameStems::JNIProxy;
    const std::string X = JavaClassName(model_.name()).joined("::") + nameStems::JNIProxy;

    line(h, "");
    line(h, M + "////////// Begin Proxy's standard code //////////////");

    // The class reference is the one kept for the proxy class: found on the first use of the
    // class, shared by every proxy of it, and never deleted by one of them.
    auto findClass = [&]() {
        writeTryOpen(MU, *h);
        line(h, MUU + "clazz = _clazzCache.get();");
        writeCatchBlocks(MU, X, *h);
        line(h, M + "};");
    };

    if (!model_.getIsInterface()) {
        line(h, M + P + "(const JObject_t& o):JObject_t(o),clazz(0){");
        findClass();
        line(h, "");
    }
    line(h, M + P + "(const jobject _peerObj):JObject_t(_peerObj),clazz(0){");
    findClass();
    if (!model_.getIsInterface()) {
        line(h, "");
        // The copy takes a const reference so that temporaries can be copied. It shares the
        // object and its class, which the original found.
        line(h, M + P + "( const " + P + "&" + " _Obj):JObject_t(_Obj),clazz(_Obj.clazz){");
        line(h, M + "};");
    }

    line(h, "");
    line(h, M + "// Destructor:");
    line(h, M + "virtual ~" + P + "(){");
    line(h, M + "}");
    line(h, "");
    line(h, M + "jobject getObjectClass(jobject obj) {");
    line(h, MU + "jobject result = 0;");
    line(h, MU + "jclass tmpclazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::FindClass(\"java/lang/Object\"));");
    line(h, MU + "jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);");
    line(h, MU + "jmethodID getClass_ID = jni_helpers::JNIEnvHelper::GetMethodID(tmpclazz, \"getClass\", \"()Ljava/lang/Class;\" );");
    line(h, MU + "result = jni_helpers::JNIEnvHelper::CallNonvirtualObjectMethod(obj, tmpclazz, getClass_ID);");
    line(h, MU + "jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);");
    line(h, MU + "return result;");
    line(h, M + "}");
    line(h, "");
    line(h, M + P + "& operator = (const jobject o){");
    writeTryOpen(MU, *h);
    line(h, MUU + "JObject_t::Assign(o);");
    writeCatchBlocks(MU, X + "::operator =", *h);
    line(h, MU + "return *this;");
    line(h, M + "}");
    line(h, "");
    // Assigning a proxy shares the Java object and the class it was found with.
    line(h, M + P + "& operator = (const " + P + "& o){");
    line(h, MU + "JObject_t::Assign(o);");
    line(h, MU + "clazz = o.clazz;");
    line(h, MU + "return *this;");
    line(h, M + "}");
    line(h, "");
    line(h, M + "bool isNullObject() const {");
    line(h, MU + "return JObject_t::isNullObject();");
    line(h, M + "}");
    line(h, "");
    line(h, M + "const jclass getProxyClass() const {");
    line(h, MU + "return clazz;");
    line(h, M + "}");
    line(h, "");
    line(h, M + "static const char* getJavaClassName() { ");
    line(h, MU + "return _clazzName;");
    line(h, M + "}");
    line(h, "");
    // Other compilers warn that a conversion to a base class is never used: the implicit
    // one already applies.
    line(h, "#ifdef _MSC_VER");
    line(h, M + "operator const JObject_t&() const {");
    line(h, MU + "return (JObject_t&)*this;");
    line(h, M + "}");
    line(h, "#endif");
    line(h, "");
    line(h, M + P + "& operator = (const JObject_t& o){");
    line(h, MU + "JObject_t::Assign(o);");
    line(h, MU + "return *this;");
    line(h, M + "}");
    line(h, M + "////////// End Proxy's standard code //////////////");
}

void ProxyGenerator::writeConstructorDeclarations()
{
    if (headerStream == nullptr)
        return;
    const std::string M = memberIndent();
    const std::string S = simpleClassName(naming(), model_.name());
    line(headerStream, "");
    line(headerStream, M + "// Constructors:");
    for (const MethodInfo& c : model_.constructors()) {
        const std::uint16_t A = c.accessFlags;
        const std::string d = c.getDescriptor();
        line(headerStream, M + accessComment(A) + ((A & ACC_STATIC) ? "static " : "") +
                               ((A & ACC_FINAL) ? "final " : "") + model_.name() + "(" + joinParams(jmethodParams(d)) +
                               ");");
        line(headerStream, M + ((A & ACC_STATIC) ? "static " : "") + S + nameStems::JNIProxy + "(" +
                               joinParams(methodHelperParams(naming(), d)) + ");");
    }
}

namespace {

// The default value of main's argument, given only to a main taking one String array.
std::string mainDefault(const std::string& name, const std::string& descriptor)
{
    if (name == "main" && descriptor.compare(0, 21, "([Ljava/lang/String;)") == 0)
        return " = ::jni_helpers::JStringArrayHelper(jobject(0))";
    return std::string();
}

} // namespace

void ProxyGenerator::writeMethodDeclarations()
{
    if (headerStream == nullptr)
        return;
    const std::string M = memberIndent();
    line(headerStream, "");
    line(headerStream, M + "// Methods:");
    // Both lines of a method made in one string and written at once: headers are mostly these.
    std::string t;
    auto declare = [&](const MethodInfo& m) {
        const std::uint16_t A = m.accessFlags;
        const std::string& J = m.nameRef();
        const std::string& d = m.descriptorRef();
        t.clear();
        t += M;
        t += accessComment(A);
        appendMethodModifierWords(t, A);
        t += jmethodType(d);
        t += ' ';
        t += J;
        t += '(';
        appendParams(t, jmethodParams(d));
        t += ");\n";
        t += M;
        if (A & ACC_STATIC)
            t += "static ";
        t += methodHelperType(naming(), d);
        t += ' ';
        t += cppMethodName(J);
        t += '(';
        appendParams(t, methodHelperParams(naming(), d));
        t += mainDefault(J, d);
        t += ");\n";
        headerStream->write(t.data(), static_cast<std::streamsize>(t.size()));
    };
    for (const MethodInfo& m : model_.methods()) {
        if (implementNatives && (m.accessFlags & ACC_NATIVE))
            continue;
        declare(m);
    }
    if (implementNatives && !model_.nativeMethods().empty()) {
        // The native entry points call these members; the user defines them.
        line(headerStream, "");
        line(headerStream, M + "// Native methods (implement these in your code):");
        for (const MethodInfo& m : model_.nativeMethods())
            declare(m);
    }
}

void ProxyGenerator::writeHeaderEpilogue()
{
    if (headerStream == nullptr)
        return;
    for (std::size_t k = packageParts.size() + 1; k >= 1; --k)
        line(headerStream, repeatIndent(k) + "};");
    line(headerStream, "};");
}
