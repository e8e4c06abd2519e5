// The proxy source: includes, the class name, the ID reset, constants, accessor,
// constructor and method bodies, and in natives mode the JNI entry points.
#include "ProxyWriter.hpp"

#include "CodeWriter.hpp"
#include "JniNames.hpp"

#include <cmath>

// Letters of this file: Q the proxy class's qualified name, W its internal Java name, J a Java
// member name, D a descriptor, N a member's C++ name, T a field's C++ type, K the call word, S
// the class's simple C++ name, M the member text of a body's handlers, R a result's C++ type,
// P a parameter list, A the arguments of a call, E a referenced class, Nt a constant's type.

namespace {

bool isNonFinite(const ConstantPoolValue& v)
{
    return (v.kind == ConstantPoolValue::Float && !std::isfinite(static_cast<double>(v.number.f))) ||
           (v.kind == ConstantPoolValue::Double && !std::isfinite(v.number.d));
}

// The value of a constant as C++ text that compiles without warnings on every compiler: the
// most negative int and long are written as expressions (their digits alone do not fit the
// signed type), NaN and the infinities through std::numeric_limits.
std::string constantText(const ConstantPoolValue& v, const std::string& type)
{
    if (v.kind == ConstantPoolValue::Integer && v.number.i == INT32_MIN)
        return "(-2147483647 - 1)";
    if (v.kind == ConstantPoolValue::Long && v.number.l == INT64_MIN)
        return "(-9223372036854775807l - 1)";
    if (isNonFinite(v)) {
        const double d = v.kind == ConstantPoolValue::Float ? static_cast<double>(v.number.f) : v.number.d;
        const std::string limits = "std::numeric_limits<" + type + ">::";
        if (std::isnan(d))
            return limits + "quiet_NaN()";
        return (d < 0 ? "-" : "") + limits + "infinity()";
    }
    return v.toString();
}

} // namespace

void ProxyWriter::writeSourcePrologue(bool precompiledHeader)
{
    if (sourceStream == nullptr)
        return;
    CodeWriter w(*sourceStream);
    const std::string Q = qualifiedProxyName();
    const std::string W = JavaClassName(model_.name()).internal();
    if (precompiledHeader)
        w.line("#include \"stdafx.h\"");
    // Only the minimal classes that this proxy names, under the guards that the shared
    // declarations use too: reading every proxy header, or every minimal class, made each
    // source cost a large part of the whole set. Its header names no other (the body names
    // what the declarations named), so the names recorded so far are all it needs.
    w.line("#ifdef _MSC_VER");
    w.line("#pragma warning(disable: 4305 4309 4715)");
    w.line("#endif");
    w.line("#include \"JNIHelpers.h\"");
    w.blank();
    w.line("namespace CPP_Java_Brovan {");
    w.line("using namespace ::jni_helpers;");
    w.line("}");
    std::set<std::string> declared;
    for (const std::string& E : job.references())
        writeMinimalDeclaration(*sourceStream, job.context().substitutions, E, declared);
    w.blank();
    w.line("#include \"", JavaClassName(model_.name()).fileName(nameStems::JNIProxy, ".h"), "\"");
    for (const FieldInfo& f : model_.fields())
        if (model_.isUsableConstantField(f) && isNonFinite(f.constantValue)) {
            w.line("#include <limits>");
            break;
        }
    w.blank();
    w.line("const char* ", Q, "::_clazzName = ", cppStringLiteral(W), ";");
    w.line("::jni_helpers::JProxyClass ", Q, "::_clazzCache(", cppStringLiteral(W), ");");
    w.blank();
    writeFieldIdResets();
    writeMethodIdResets();
}

// The ID slots start empty: each is filled on the first use of its member by any proxy.
void ProxyWriter::writeFieldIdResets()
{
    if (sourceStream == nullptr)
        return;
    CodeWriter w(*sourceStream);
    const std::string Q = qualifiedProxyName();
    for (const FieldInfo* f : accessorFields())
        w.line("::jni_helpers::JMemberID ", Q, "::", fieldIds[memberKey(*f)], "_ID;");
}

void ProxyWriter::writeMethodIdResets()
{
    if (sourceStream == nullptr)
        return;
    CodeWriter w(*sourceStream);
    const std::string Q = qualifiedProxyName();
    for (const auto& entry : methodIds)
        w.line("::jni_helpers::JMemberID ", Q, "::", entry.second, "_ID;");
}

void ProxyWriter::writeConstantDefinitions()
{
    if (sourceStream == nullptr)
        return;
    CodeWriter w(*sourceStream);
    const std::string Q = qualifiedProxyName();
    for (const FieldInfo& f : model_.fields()) {
        if (!model_.isUsableConstantField(f))
            continue;
        const std::string Nt = declTypeName(naming(), f.getDescriptor());
        const std::string F = cppFieldName(f);
        w.line("const ", Nt, " ", Q, "::", F, " = ", constantText(f.constantValue, Nt), ";");
    }
}

void ProxyWriter::writeFieldBodies()
{
    if (sourceStream == nullptr)
        return;
    for (const FieldInfo* f : accessorFields())
        writeFieldBody(*f);
}

void ProxyWriter::writeFieldBody(const FieldInfo& field)
{
    CodeWriter w(*sourceStream);
    const std::string Q = qualifiedProxyName();
    const std::string J = field.getName();
    const std::string D = field.getDescriptor();
    const std::string id = fieldIds[J + D];
    const std::string N = cppFieldName(field);
    const std::string T = proxyTypeName(naming(), D);
    const bool isStatic = (field.accessFlags & ACC_STATIC) != 0;

    // The runtime's helpers read and write the field, and name this member in whatever fails; a
    // static member takes the class kept for the proxy class.
    const std::string place = std::string(isStatic ? "StaticField" : "Field");
    const std::string target = isStatic ? "_clazzCache, " : "*this, clazz, ";
    const std::string where = id + "_ID, " + cppStringLiteral(J) + ", " + cppStringLiteral(D);
    w.blank();
    w.line(T, " ", Q, "::get_", N, "() {");
    {
        CodeWriter::Indent function(w);
        w.line("return ::jni_helpers::get", place, "<", T, ">(", cppStringLiteral(Q + "::get_" + N), ", ", target, where, ");");
    }
    w.line("}");

    if (field.accessFlags & ACC_FINAL)
        return;
    w.blank();
    w.line("void ", Q, "::put_", N, "(", T, " p) {");
    {
        CodeWriter::Indent function(w);
        w.line("::jni_helpers::set", place, "(", cppStringLiteral(Q + "::put_" + N), ", ", target, where, ", p);");
    }
    w.line("}");
}

// The parameters of a member as the arguments of its runtime helper: ", p0, p1, ...".
static std::string parameterArguments(std::size_t count)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += ", p" + std::to_string(i);
    return out;
}

void ProxyWriter::writeConstructorBodies()
{
    if (sourceStream == nullptr)
        return;
    for (const MethodInfo& c : model_.constructors())
        writeConstructorBody(c);
}

void ProxyWriter::writeConstructorBody(const MethodInfo& constructor)
{
    CodeWriter w(*sourceStream);
    const std::string Q = qualifiedProxyName();
    const std::string S = simpleClassName(naming(), model_.name());
    const std::string D = constructor.getDescriptor();
    const std::string id = methodIds[constructor.getName() + D];
    const std::vector<std::string> types = methodHelperParams(naming(), D);
    std::string P;
    for (std::size_t i = 0; i < types.size(); ++i)
        P += (i != 0 ? ", " : "") + types[i] + " p" + std::to_string(i);
    w.blank();
    const std::string M = Q + "::" + S + nameStems::JNIProxy;
    w.line(M, "(", P, ") : clazz(0) {");
    {
        // The runtime's helper makes the object and names this member in whatever fails.
        CodeWriter::Indent function(w);
        w.line("::jni_helpers::construct(*this, ", cppStringLiteral(M), ", clazz, _clazzCache, ", id, "_ID, ", cppStringLiteral(D),
               parameterArguments(types.size()), ");");
    }
    w.line("}");
}

void ProxyWriter::writeMethodBodies()
{
    if (sourceStream == nullptr)
        return;
    for (const MethodInfo& m : model_.methods()) {
        if (implementNatives && (m.accessFlags & ACC_NATIVE))
            continue;
        if (m.accessFlags & ACC_STATIC)
            writeStaticMethodBody(m);
        else if (m.accessFlags & ACC_FINAL)
            writeNonvirtualMethodBody(m);
        else
            writeVirtualMethodBody(m);
    }
    writeNativeStubs();
}

namespace {

enum class CallForm { Static, Nonvirtual, Virtual };

} // namespace

// One method body; the three call forms differ in the lookup of the class and the call.
static void writeMethodBody(const TypeNaming& naming, std::ostream& out, const std::string& Q, const MethodInfo& m, const std::string& id,
                            const std::string& N, CallForm form)
{
    CodeWriter w(out);
    const std::string J = m.getName();
    const std::string D = m.getDescriptor();
    const std::string R = replaceAll(methodHelperType(naming, D), ".", "::");
    const std::vector<std::string> types = methodHelperParams(naming, D);
    const bool isVoid = R == "void";
    const bool isStatic = form == CallForm::Static;

    std::string P;
    P.reserve(128);
    appendParams(P, types);
    w.blank();
    w.line(R, ' ', Q, "::", N, '(', P, ") {");
    {
        // The runtime's helper of the call form makes the call, and names this member (its Java
        // name, in UTF-8 as messages are) in whatever fails; a static method takes the class kept
        // for the proxy class. The name it looks the method up by stays as the class file has it.
        CodeWriter::Indent function(w);
        const char* const helper = form == CallForm::Static       ? "callStatic<"
                                   : form == CallForm::Nonvirtual ? "callNonvirtual<"
                                                                  : "callMethod<";
        w.line(isVoid ? "" : "return ", "::jni_helpers::", helper, R, ">(", cppStringLiteral(Q + "::" + standardUtf8(J)),
               isStatic ? ", _clazzCache, " : ", *this, clazz, ", id, "_ID, ", cppStringLiteral(J), ", ", cppStringLiteral(D),
               parameterArguments(types.size()), ");");
    }
    w.line("}");
}

void ProxyWriter::writeStaticMethodBody(const MethodInfo& method)
{
    writeMethodBody(naming(), *sourceStream, qualifiedProxyName(), method, methodIds[memberKey(method)], cppMethodName(method.getName()),
                    CallForm::Static);
}

void ProxyWriter::writeNonvirtualMethodBody(const MethodInfo& method)
{
    writeMethodBody(naming(), *sourceStream, qualifiedProxyName(), method, methodIds[memberKey(method)], cppMethodName(method.getName()),
                    CallForm::Nonvirtual);
}

void ProxyWriter::writeVirtualMethodBody(const MethodInfo& method)
{
    writeMethodBody(naming(), *sourceStream, qualifiedProxyName(), method, methodIds[memberKey(method)], cppMethodName(method.getName()),
                    CallForm::Virtual);
}

// ---- native entry points ----

void ProxyWriter::assignNativeNames()
{
    if (sourceStream == nullptr || !implementNatives || model_.nativeMethods().empty())
        return;
    jniNames.clear();
    std::map<std::string, int> count;
    for (const MethodInfo& m : model_.nativeMethods())
        ++count[m.getName()];
    for (const MethodInfo& m : model_.nativeMethods()) {
        const std::string J = m.getName();
        jniNames[J + m.getDescriptor()] = jniNativeName(J, m.getDescriptor(), model_.name(), count[J] > 1);
    }
    // The job answers for every writer what entry points the class's natives got.
    job.setJniNames(jniNames);
}

void ProxyWriter::writeNativeStubs()
{
    if (sourceStream == nullptr || !implementNatives)
        return;
    CodeWriter w(*sourceStream);
    const std::string Q = qualifiedProxyName();
    static const std::set<std::string> referenceResults = {
        "jobject",      "jintArray",   "jbyteArray",    "jcharArray",    "jdoubleArray",
        "jfloatArray",  "jlongArray",  "jshortArray",   "jbooleanArray", "jobjectArray"};

    w.blank();
    if (model_.nativeMethods().empty())
        return;
    // The opening shares its line with the first entry point's blank line.
    w.put("extern \"C\" {");
    for (const MethodInfo& m : model_.nativeMethods()) {
        const std::string J = m.getName();
        const std::string D = m.getDescriptor();
        const std::string R = jniMethodType(D);
        const bool isStatic = (m.accessFlags & ACC_STATIC) != 0;
        const std::string N = cppMethodName(J);
        const std::vector<std::string> jniTypes = jniMethodParams(D);
        const bool isReference = referenceResults.count(R) != 0;
        w.blank();
        w.open();
        w.put("JNIEXPORT ");
        w.put(R);
        w.put(" JNICALL ");
        w.put(jniNames[J + D]);
        // A static native's class goes unused, and so unnamed: strict builds warn of it.
        w.put(isStatic ? "(JNIEnv* env, jclass" : "(JNIEnv* env, jobject obj");
        for (std::size_t i = 0; i < jniTypes.size(); ++i) {
            w.put(", ");
            w.put(jniTypes[i]);
            w.put(" p");
            w.put(i);
        }
        w.put("){");
        w.end();
        {
            CodeWriter::Indent function(w);
            w.line("try{");
            {
                CodeWriter::Indent handled(w);
                // Qualified: a proxy source has no using-directive for the runtime's namespace.
                w.line("if(!jni_helpers::JNIEnvHelper::isInitialized())");
                {
                    CodeWriter::Indent conditional(w);
                    w.line("jni_helpers::JNIEnvHelper::init(env);");
                }
                if (!isStatic)
                    w.line(Q, " jniObj(obj);");
                w.open();
                if (R != "void")
                    w.put("return ");
                if (isReference) {
                    w.put('(');
                    w.put(R);
                    w.put(")jni_helpers::JNIEnvHelper::NewLocalRef((jobject)");
                }
                if (isStatic) {
                    w.put(Q);
                    w.put("::");
                } else {
                    w.put("jniObj.");
                }
                w.put(N);
                w.put('(');
                w.put(nativeCallArgs(naming(), D, 0));
                w.put(')');
                if (isReference)
                    w.put(')');
                w.put(';');
                w.end();
            }
            // The Java caller gets the Java exception that the C++ code met (a JVMException that
            // carries one) as itself; any other exception as a RuntimeException that says what it
            // said: what() of a standard exception, else "System Error" with the runtime's text
            // (of a JVMException or another exception of the runtime) as the cause.
            w.line("}catch(const std::exception& e){");
            {
                CodeWriter::Indent handler(w);
                w.line("jni_helpers::JNIEnvHelper::ThrowCaught(e.what());");
            }
            w.line("}catch(...){");
            {
                CodeWriter::Indent handler(w);
                w.line("jni_helpers::JNIEnvHelper::ThrowCaught(\"System Error\");");
            }
            w.line("}");
            // Java ignores the value of a native that returns with an exception pending, but the
            // function still has to return one.
            if (R != "void")
                w.line("return 0;");
        }
        w.line("}");
    }
    w.line("}");
    w.line("///////////////////////////////////////");
    w.line(model_.nativeMethods().size() > 1 ? "//Implement these methods in your code:" : "//Implement this method in your code:");
    for (const MethodInfo& m : model_.nativeMethods()) {
        const std::string D = m.getDescriptor();
        const std::vector<std::string> types = methodHelperParams(naming(), D);
        std::string list;
        for (std::size_t i = 0; i < types.size(); ++i)
            list += (i != 0 ? ", " : "") + types[i];
        // The member's C++ name, which is what the user defines.
        const std::string N = cppMethodName(m.getName());
        w.line("//", replaceAll(methodHelperType(naming(), D), ".", "::"), " ", Q, "::", N, "(", list, ");");
    }
    w.line("///////////////////////////////////////");
}
