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
    const std::string K = fieldCallType(D);
    const bool isStatic = (field.accessFlags & ACC_STATIC) != 0;

    // A static member has no object: it takes the class kept for the proxy class.
    auto classOf = [&]() {
        if (isStatic)
            w.line("jclass clazz = _clazzCache.get();");
    };
    const std::string fieldId = id + "_ID." + (isStatic ? "staticFieldID" : "fieldID") + "(clazz, " + cppStringLiteral(J) +
                                ", " + cppStringLiteral(D) + ")";
    const std::string G = isStatic ? "::jni_helpers::JNIEnvHelper::GetStatic" : "::jni_helpers::JNIEnvHelper::Get";
    const std::string O = isStatic ? "clazz, " : "*this, ";
    w.blank();
    w.line(T, " ", Q, "::get_", N, "() {");
    {
        CodeWriter::Indent function(w);
        writeTryOpen(w);
        {
            CodeWriter::Indent handled(w);
            w.line(T, " result;");
            classOf();
            if (K == "Object") {
                w.line("jobject tmpobject = ", G, K, "Field(", O, fieldId, ");");
                w.line("result = ", "tmpobject;");
                w.line("if(tmpobject)");
                CodeWriter::Indent conditional(w);
                w.line("::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);");
            } else {
                w.line("result = ", G, K, "Field(", O, fieldId, ");");
            }
            w.line("return result;");
        }
        writeCatchBlocks(w, Q + "::get_" + N);
    }
    w.line("}");

    if (field.accessFlags & ACC_FINAL)
        return;
    w.blank();
    w.line("void ", Q, "::put_", N, "(", T, " p) {");
    {
        CodeWriter::Indent function(w);
        writeTryOpen(w);
        {
            CodeWriter::Indent handled(w);
            classOf();
            if (isStatic)
                w.line("::jni_helpers::JNIEnvHelper::SetStatic", K, "Field(", "clazz, ", fieldId, ", p);");
            else
                w.line("::jni_helpers::JNIEnvHelper::Set", K, "Field(", "*this, ", fieldId, ", p);");
        }
        writeCatchBlocks(w, Q + "::put_" + N);
    }
    w.line("}");
}

// The C++ type of a java.lang.String parameter or result.
static const char* const stringType = "::jni_helpers::JStringHelper";

// The arguments of a call as a jvalue array declared here; answers what the call passes: the
// array, or a null pointer when there are none. types are the parameters' C++ types: a string
// made from C++ text gets its Java string for this call only (a local reference that the
// parameter deletes), not one it keeps; so does a temporary primitive array made from C++ values.
static std::string writeArgumentArray(CodeWriter& w, const std::string& descriptor,
                                      const std::vector<std::string>& types)
{
    std::vector<std::string> stores = jvalueArgumentStores(descriptor, "args");
    if (stores.empty())
        return "nullptr";
    for (std::size_t i = 0; i < stores.size() && i < types.size(); ++i)
        if (types[i] == stringType)
            stores[i] = "args[" + std::to_string(i) + "].l = ::jni_helpers::stringArgument(p" + std::to_string(i) + ");";
        else if (isPrimitiveArrayClass(types[i]))
            stores[i] = "args[" + std::to_string(i) + "].l = ::jni_helpers::arrayArgument(p" + std::to_string(i) + ");";
    w.line("jvalue args[", stores.size(), "];");
    for (const std::string& store : stores)
        w.line(store);
    return "args";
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
        CodeWriter::Indent function(w);
        // The Java call is checked outside the handler (see writeMethodBody).
        w.line("JNIEnv* env = nullptr;");
        w.line("jobject tmpobj = nullptr;");
        writeTryOpen(w);
        {
            CodeWriter::Indent handled(w);
            w.line("clazz = _clazzCache.get();");
            const std::string args = writeArgumentArray(w, D, types);
            w.line("env = ::jni_helpers::_proxyrt::acquire();");
            w.line("tmpobj = env->NewObjectA(clazz, ", id, "_ID.methodID(clazz, ", cppStringLiteral("<init>"), ", ", cppStringLiteral(D), "), ",
                   args, ");");
        }
        writeCatchBlocks(w, M);
        w.line("::jni_helpers::_proxyrt::checkFrom(env, ", cppStringLiteral(M), ", tmpobj);");
        writeTryOpen(w);
        {
            CodeWriter::Indent handled(w);
            w.line("JObject_t::Assign(tmpobj);");
            w.line("if(tmpobj)");
            CodeWriter::Indent conditional(w);
            w.line("::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobj);");
        }
        writeCatchBlocks(w, M);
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
    const std::string K = methodCallType(D);
    const std::vector<std::string> types = methodHelperParams(naming, D);
    const bool isVoid = R == "void";
    const bool isObject = K == "Object";
    const bool isStatic = form == CallForm::Static;

    std::string P;
    P.reserve(128);
    appendParams(P, types);
    w.blank();
    w.line(R, ' ', Q, "::", N, '(', P, ") {");
    // The Java call's exception is checked after the handler, so that it is thrown once, already
    // naming the member, and unwinds the stack once; the handler names what else fails. A result
    // that holds a reference is made after the check, so that nothing of this frame needs
    // destroying while that exception passes.
    const std::string M = Q + "::" + J;
    {
        CodeWriter::Indent function(w);
        w.line("JNIEnv* env = nullptr;");
        if (isObject && !isVoid)
            w.line("jobject tmpobject = nullptr;");
        else if (!isVoid)
            w.line(R, " result;");
        writeTryOpen(w);
        {
            CodeWriter::Indent handled(w);
            // A static method has no object: it takes the class kept for the proxy class.
            if (isStatic)
                w.line("jclass clazz = _clazzCache.get();");
            const std::string A = writeArgumentArray(w, D, types);
            w.line("env = ::jni_helpers::_proxyrt::acquire();");
            // The JNI function's name around the result kind, and the arguments before the method ID.
            const char* const call[3][2] = {{"CallStatic", "MethodA(clazz, "},
                                             {"CallNonvirtual", "MethodA(*this, clazz, "},
                                             {"Call", "MethodA(*this, "}};
            const int c = form == CallForm::Static ? 0 : form == CallForm::Nonvirtual ? 1 : 2;
            w.line(isVoid ? "" : isObject ? "tmpobject = " : "result = ", "env->", call[c][0], K, call[c][1], id,
                   isStatic ? "_ID.staticMethodID(clazz, " : "_ID.methodID(clazz, ", cppStringLiteral(J), ", ",
                   cppStringLiteral(D), "), ", A,
                   ");");
        }
        writeCatchBlocks(w, M);
        w.line("::jni_helpers::_proxyrt::checkFrom(env, ", cppStringLiteral(M), isObject && !isVoid ? ", tmpobject);" : ");");
        if (!isVoid && !isObject)
            w.line("return result;");
        if (isObject && !isVoid) {
            writeTryOpen(w);
            {
                CodeWriter::Indent handled(w);
                w.line(R, " result;");
                if (R == stringType) {
                    // The text is read at once, and the local reference deleted: the result needs no
                    // reference of its own.
                    w.line("::jni_helpers::takeStringResult(result, tmpobject);");
                } else {
                    w.line("result = tmpobject;");
                    w.line("if(tmpobject)");
                    CodeWriter::Indent conditional(w);
                    w.line("::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);");
                }
                w.line("return result;");
            }
            writeCatchBlocks(w, M);
        }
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
        w.put(isStatic ? "(JNIEnv* env, jclass clazz" : "(JNIEnv* env, jobject obj");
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
