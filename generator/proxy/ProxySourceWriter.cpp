// The proxy source: includes, the class name, the ID reset, constants, accessor,
// constructor and method bodies, and in natives mode the JNI entry points.
#include "ProxyGenerator.hpp"

#include <cmath>

namespace {

const std::string& U() { return nameStems::indent; }

std::string strlit(const std::string& s) { return "\"" + s + "\""; }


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

void ProxyGenerator::writeSourcePrologue(bool precompiledHeader)
{
    if (sourceStream == nullptr)
        return;
    std::ostream* s = sourceStream;
    const std::string Q = qualifiedProxyName();
    const std::string W = JavaClassName(model_.name()).internal();
    if (precompiledHeader)
        line(s, "#include \"stdafx.h\"");
    // Only the minimal classes that this proxy names, under the guards that the shared
    // declarations use too: reading every proxy header, or every minimal class, made each
    // source cost a large part of the whole set. Its header names no other (the body names
    // what the declarations named), so the names recorded so far are all it needs.
    line(s, "#ifdef _MSC_VER");
    line(s, "#pragma warning(disable: 4305 4309 4715)");
    line(s, "#endif");
    line(s, "#include \"JNIHelpers.h\"");
    line(s, "");
    line(s, "namespace CPP_Java_Brovan {");
    line(s, "using namespace ::jni_helpers;");
    line(s, "}");
    std::set<std::string> declared;
    for (const std::string& E : referencedHere)
        writeMinimalDeclaration(*s, context_->substitutions, E, declared);
    line(s, "");
    line(s, "#include \"" + JavaClassName(model_.name()).fileName(nameStems::JNIProxy, ".h") + "\"");
    for (const FieldInfo& f : model_.fields())
        if (model_.isUsableConstantField(f) && isNonFinite(f.constantValue)) {
            line(s, "#include <limits>");
            break;
        }
    line(s, "");
    line(s, "const char* " + Q + "::_clazzName = \"" + W + "\";");
    line(s, "::jni_helpers::JProxyClass " + Q + "::_clazzCache(\"" + W + "\");");
    line(s, "");
    writeFieldIdResets();
    writeMethodIdResets();
}

// The ID slots start empty: each is filled on the first use of its member by any proxy.
void ProxyGenerator::writeFieldIdResets()
{
    if (sourceStream == nullptr)
        return;
    const std::string Q = qualifiedProxyName();
    for (const FieldInfo* f : accessorFields())
        line(sourceStream, "::jni_helpers::JMemberID " + Q + "::" + fieldIds[memberKey(*f)] + "_ID;");
}

void ProxyGenerator::writeMethodIdResets()
{
    if (sourceStream == nullptr)
        return;
    const std::string Q = qualifiedProxyName();
    for (const auto& entry : methodIds)
        line(sourceStream, "::jni_helpers::JMemberID " + Q + "::" + entry.second + "_ID;");
}

void ProxyGenerator::writeConstantDefinitions()
{
    if (sourceStream == nullptr)
        return;
    const std::string Q = qualifiedProxyName();
    for (const FieldInfo& f : model_.fields()) {
        if (!model_.isUsableConstantField(f))
            continue;
        const std::string Nt = declTypeName(naming(), f.getDescriptor());
        const std::string F = cppFieldName(f);
        line(sourceStream, "const " + Nt + " " + Q + "::" + F + " = " + constantText(f.constantValue, Nt) + ";");
    }
}

void ProxyGenerator::writeFieldBodies()
{
    if (sourceStream == nullptr)
        return;
    for (const FieldInfo* f : accessorFields())
        writeFieldBody(*f);
}

void ProxyGenerator::writeFieldBody(const FieldInfo& field)
{
    std::ostream* s = sourceStream;
    const std::string Q = qualifiedProxyName();
    const std::string J = field.getName();
    const std::string D = field.getDescriptor();
    const std::string id = fieldIds[J + D];
    const std::string N = cppFieldName(field);
    const std::string T = proxyTypeName(naming(), D);
    const std::string K = fieldCallType(D);
    const bool isStatic = (field.accessFlags & ACC_STATIC) != 0;
    const std::string U2 = U() + U();
    const std::string U3 = U2 + U();

    // A static member has no object: it takes the class kept for the proxy class.
    auto classOf = [&]() {
        if (isStatic)
            line(s, U2 + "jclass clazz = _clazzCache.get();");
    };
    const std::string fieldId = id + "_ID." + (isStatic ? "staticFieldID" : "fieldID") + "(clazz, " + strlit(J) +
                                ", " + strlit(D) + ")";
    const std::string G = isStatic ? "::jni_helpers::JNIEnvHelper::GetStatic" : "::jni_helpers::JNIEnvHelper::Get";
    const std::string O = isStatic ? "clazz, " : "*this, ";
    line(s, "");
    line(s, T + " " + Q + "::get_" + N + "() {");
    writeTryOpen(U(), *s);
    line(s, U2 + T + " result;");
    classOf();
    if (K == "Object") {
        line(s, U2 + "jobject tmpobject = " + G + K + "Field(" + O + fieldId + ");");
        line(s, U2 + "result = " + "tmpobject;");
        line(s, U2 + "if(tmpobject)");
        line(s, U3 + "::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);");
    } else {
        line(s, U2 + "result = " + G + K + "Field(" + O + fieldId + ");");
    }
    line(s, U2 + "return result;");
    writeCatchBlocks(U(), Q + "::get_" + N, *s);
    line(s, "}");

    if (field.accessFlags & ACC_FINAL)
        return;
    line(s, "");
    line(s, "void " + Q + "::put_" + N + "(" + T + " p) {");
    writeTryOpen(U(), *s);
    classOf();
    if (isStatic)
        line(s, U2 + "::jni_helpers::JNIEnvHelper::SetStatic" + K + "Field(" + "clazz, " + fieldId + ", p);");
    else
        line(s, U2 + "::jni_helpers::JNIEnvHelper::Set" + K + "Field(" + "*this, " + fieldId + ", p);");
    writeCatchBlocks(U(), Q + "::put_" + N, *s);
    line(s, "}");
}

// The C++ type of a java.lang.String parameter or result.
static const char* const stringType = "::jni_helpers::JStringHelper";

// The arguments of a call as a jvalue array declared here; answers what the call passes: the
// array, or a null pointer when there are none. types are the parameters' C++ types: a string
// made from C++ text gets its Java string for this call only (a local reference that the
// parameter deletes), not one it keeps; so does a temporary primitive array made from C++ values.
static std::string writeArgumentArray(std::ostream* s, const std::string& indent, const std::string& descriptor,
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
    *s << indent << "jvalue args[" << stores.size() << "];\n";
    for (const std::string& store : stores)
        *s << indent << store << '\n';
    return "args";
}

void ProxyGenerator::writeConstructorBodies()
{
    if (sourceStream == nullptr)
        return;
    for (const MethodInfo& c : model_.constructors())
        writeConstructorBody(c);
}

void ProxyGenerator::writeConstructorBody(const MethodInfo& constructor)
{
    std::ostream* s = sourceStream;
    const std::string Q = qualifiedProxyName();
    const std::string S = simpleClassName(naming(), model_.name());
    const std::string D = constructor.getDescriptor();
    const std::string id = methodIds[constructor.getName() + D];
    const std::vector<std::string> types = methodHelperParams(naming(), D);
    std::string P;
    for (std::size_t i = 0; i < types.size(); ++i)
        P += (i != 0 ? ", " : "") + types[i] + " p" + std::to_string(i);
    const std::string U2 = U() + U();
    const std::string U3 = U2 + U();
    line(s, "");
    const std::string M = Q + "::" + S + nameStems::JNIProxy;
    line(s, M + "(" + P + ") : clazz(0) {");
    // The Java call is checked outside the handler (see writeMethodBody).
    line(s, U() + "JNIEnv* env = nullptr;");
    line(s, U() + "jobject tmpobj = nullptr;");
    writeTryOpen(U(), *s);
    line(s, U2 + "clazz = _clazzCache.get();");
    const std::string args = writeArgumentArray(s, U2, D, types);
    line(s, U2 + "env = ::jni_helpers::_proxyrt::acquire();");
    line(s, U2 + "tmpobj = env->NewObjectA(clazz, " + id + "_ID.methodID(clazz, " + strlit("<init>") + ", " + strlit(D) +
                "), " + args + ");");
    writeCatchBlocks(U(), M, *s);
    line(s, U() + "::jni_helpers::_proxyrt::checkFrom(env, " + strlit(M) + ", tmpobj);");
    writeTryOpen(U(), *s);
    line(s, U2 + "JObject_t::Assign(tmpobj);");
    line(s, U2 + "if(tmpobj)");
    line(s, U3 + "::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobj);");
    writeCatchBlocks(U(), M, *s);
    line(s, "}");
}

void ProxyGenerator::writeMethodBodies()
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
static void writeMethodBody(const TypeNaming& naming, std::ostream* s, const std::string& Q, const MethodInfo& m, const std::string& id,
                            const std::string& N, CallForm form)
{
    // Each part is made in one string and written at once: a proxy source is mostly these.
    const std::string J = m.getName();
    const std::string D = m.getDescriptor();
    const std::string R = replaceAll(methodHelperType(naming, D), ".", "::");
    const std::string K = methodCallType(D);
    const std::vector<std::string> types = methodHelperParams(naming, D);
    const bool isVoid = R == "void";
    const bool isObject = K == "Object";
    const bool isStatic = form == CallForm::Static;
    const std::string& U1 = nameStems::indent;
    const std::string U2 = U1 + U1;
    auto flush = [s](std::string& text) {
        s->write(text.data(), static_cast<std::streamsize>(text.size()));
        text.clear();
    };

    std::string t;
    t.reserve(512);
    t += '\n';
    t += R;
    t += ' ';
    t += Q;
    t += "::";
    t += N;
    t += '(';
    appendParams(t, types);
    t += ") {\n";
    // The Java call's exception is checked after the handler, so that it is thrown once, already
    // naming the member, and unwinds the stack once; the handler names what else fails. A result
    // that holds a reference is made after the check, so that nothing of this frame needs
    // destroying while that exception passes.
    const std::string M = Q + "::" + J;
    t += U1;
    t += "JNIEnv* env = nullptr;\n";
    if (isObject && !isVoid) {
        t += U1;
        t += "jobject tmpobject = nullptr;\n";
    } else if (!isVoid) {
        t += U1;
        t += R;
        t += " result;\n";
    }
    flush(t);
    writeTryOpen(U1, *s);
    // A static method has no object: it takes the class kept for the proxy class.
    if (isStatic) {
        t += U2;
        t += "jclass clazz = _clazzCache.get();\n";
    }
    flush(t);
    const std::string A = writeArgumentArray(s, U2, D, types);
    t += U2;
    t += "env = ::jni_helpers::_proxyrt::acquire();\n";
    t += U2;
    if (!isVoid)
        t += isObject ? "tmpobject = " : "result = ";
    // The JNI function's name around the result kind, and the arguments before the method ID.
    const char* const call[3][2] = {{"CallStatic", "MethodA(clazz, "},
                                     {"CallNonvirtual", "MethodA(*this, clazz, "},
                                     {"Call", "MethodA(*this, "}};
    const int c = form == CallForm::Static ? 0 : form == CallForm::Nonvirtual ? 1 : 2;
    t += "env->";
    t += call[c][0];
    t += K;
    t += call[c][1];
    t += id;
    t += isStatic ? "_ID.staticMethodID(clazz, " : "_ID.methodID(clazz, ";
    t += strlit(J);
    t += ", ";
    t += strlit(D);
    t += "), ";
    t += A;
    t += ");\n";
    flush(t);
    writeCatchBlocks(U1, M, *s);
    t += U1;
    t += "::jni_helpers::_proxyrt::checkFrom(env, ";
    t += strlit(M);
    t += isObject && !isVoid ? ", tmpobject);\n" : ");\n";
    if (!isVoid && !isObject) {
        t += U1;
        t += "return result;\n";
    }
    flush(t);
    if (isObject && !isVoid) {
        writeTryOpen(U1, *s);
        t += U2;
        t += R;
        t += " result;\n";
        if (R == stringType) {
            // The text is read at once, and the local reference deleted: the result needs no
            // reference of its own.
            t += U2;
            t += "::jni_helpers::takeStringResult(result, tmpobject);\n";
        } else {
            t += U2;
            t += "result = tmpobject;\n";
            t += U2;
            t += "if(tmpobject)\n";
            t += U2;
            t += U1;
            t += "::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);\n";
        }
        t += U2;
        t += "return result;\n";
        flush(t);
        writeCatchBlocks(U1, M, *s);
    }
    s->write("}\n", 2);
}

void ProxyGenerator::writeStaticMethodBody(const MethodInfo& method)
{
    writeMethodBody(naming(), sourceStream, qualifiedProxyName(), method, methodIds[memberKey(method)], cppMethodName(method.getName()),
                    CallForm::Static);
}

void ProxyGenerator::writeNonvirtualMethodBody(const MethodInfo& method)
{
    writeMethodBody(naming(), sourceStream, qualifiedProxyName(), method, methodIds[memberKey(method)], cppMethodName(method.getName()),
                    CallForm::Nonvirtual);
}

void ProxyGenerator::writeVirtualMethodBody(const MethodInfo& method)
{
    writeMethodBody(naming(), sourceStream, qualifiedProxyName(), method, methodIds[memberKey(method)], cppMethodName(method.getName()),
                    CallForm::Virtual);
}

// ---- native entry points ----

void ProxyGenerator::assignNativeNames()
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
}

void ProxyGenerator::writeNativeStubs()
{
    if (sourceStream == nullptr || !implementNatives)
        return;
    std::ostream* s = sourceStream;
    const std::string Q = qualifiedProxyName();
    const std::string U1 = U();
    const std::string U2 = U1 + U1;
    const std::string U3 = U2 + U1;
    static const std::set<std::string> referenceResults = {
        "jobject",      "jintArray",   "jbyteArray",    "jcharArray",    "jdoubleArray",
        "jfloatArray",  "jlongArray",  "jshortArray",   "jbooleanArray", "jobjectArray"};

    line(s, "");
    if (model_.nativeMethods().empty())
        return;
    *s << "extern \"C\" {";
    for (const MethodInfo& m : model_.nativeMethods()) {
        const std::string J = m.getName();
        const std::string D = m.getDescriptor();
        const std::string R = jniMethodType(D);
        const bool isStatic = (m.accessFlags & ACC_STATIC) != 0;
        const std::string N = cppMethodName(J);
        std::string head = "JNIEXPORT " + R + " JNICALL " + jniNames[J + D] + "(JNIEnv* env" +
                           (isStatic ? ", jclass clazz" : ", jobject obj");
        const std::vector<std::string> jniTypes = jniMethodParams(D);
        for (std::size_t i = 0; i < jniTypes.size(); ++i)
            head += ", " + jniTypes[i] + " p" + std::to_string(i);
        head += "){";
        const bool isReference = referenceResults.count(R) != 0;
        line(s, "");
        line(s, head);
        line(s, U1 + "try{");
        // Qualified: a proxy source has no using-directive for the runtime's namespace.
        line(s, U2 + "if(!jni_helpers::JNIEnvHelper::isInitialized())");
        line(s, U3 + "jni_helpers::JNIEnvHelper::init(env);");
        if (!isStatic)
            line(s, U2 + Q + " jniObj(obj);");
        std::string call = U2;
        if (R != "void")
            call += "return ";
        if (isReference)
            call += "(" + R + ")jni_helpers::JNIEnvHelper::NewLocalRef((jobject)";
        call += (isStatic ? Q + "::" : std::string("jniObj.")) + N + "(" + nativeCallArgs(naming(), D, 0) + ")";
        if (isReference)
            call += ")";
        line(s, call + ";");
        // The Java caller gets the Java exception that the C++ code met (a JVMException that
        // carries one) as itself; any other exception as a RuntimeException that says what it
        // said: what() of a standard exception, else "System Error" with the runtime's text
        // (of a JVMException or another exception of the runtime) as the cause.
        line(s, U1 + "}catch(const std::exception& e){");
        line(s, U2 + "jni_helpers::JNIEnvHelper::ThrowCaught(e.what());");
        line(s, U1 + "}catch(...){");
        line(s, U2 + "jni_helpers::JNIEnvHelper::ThrowCaught(\"System Error\");");
        line(s, U1 + "}");
        // Java ignores the value of a native that returns with an exception pending, but the
        // function still has to return one.
        if (R != "void")
            line(s, U1 + "return 0;");
        line(s, "}");
    }
    line(s, "}");
    line(s, "///////////////////////////////////////");
    line(s, model_.nativeMethods().size() > 1 ? "//Implement these methods in your code:" : "//Implement this method in your code:");
    for (const MethodInfo& m : model_.nativeMethods()) {
        const std::string D = m.getDescriptor();
        const std::vector<std::string> types = methodHelperParams(naming(), D);
        std::string list;
        for (std::size_t i = 0; i < types.size(); ++i)
            list += (i != 0 ? ", " : "") + types[i];
        // The member's C++ name, which is what the user defines.
        const std::string N = cppMethodName(m.getName());
        line(s, "//" + replaceAll(methodHelperType(naming(), D), ".", "::") + " " + Q + "::" + N + "(" + list + ");");
    }
    line(s, "///////////////////////////////////////");
}
