#include "ImplementationWriter.hpp"

#include <set>

#include "JavaClassName.hpp"
#include "TypeMapping.hpp"

namespace {

const char Q = '"';

// The virtual function's result: an object comes back as JObject_t.
std::string resultType(const std::string& descriptor) {
    const std::string jni = jniMethodType(descriptor);
    return jni == "jobject" ? "JObject_t" : jni;
}

// The default body of a method: what java.lang.Object answers for equals and hashCode, which a
// Java implementor need not supply (so an object equals itself in Java's collections); the
// type's zero for any other.
std::string defaultBody(const std::string& key, const std::string& descriptor) {
    if (key == "equals(Ljava/lang/Object;)Z")
        return "return ::jni_helpers::JNIEnvHelper::IsSameObject(*this, p0);";
    if (key == "hashCode()I")
        return "return ::jni_helpers::JNIInterface::identityHashCode(*this);";
    return defaultReturn(descriptor);
}

} // namespace

void prepareImplementationModel(ImplementationModel& model, const std::string& javaName) {
    model.simpleName = simpleClassName(model.naming, javaName);
    model.className = model.simpleName + "JNIImpl";
    model.packageParts = JavaClassName(javaName).packageParts();
    model.dottedName.clear();
    for (const std::string& part : model.packageParts)
        model.dottedName += part + ".";
    model.dottedName += "JNIImplementationOf" + model.simpleName;
    assignEntryNames(model, model.dottedName);
}

void writeImplementationHeader(std::ostream& out, const ImplementationModel& model) {
    const size_t N = model.packageParts.size();
    const std::string& C = model.className;

    writeClassHead(out, model);
    out << indentTimes(model, N + 1) << C << "();\n";
    out << indentTimes(model, N + 1) << C << "(const " << C << "& o):JNIInterface(o){}\n";

    std::set<std::string> virtualNames;
    for (const MethodInfo& m : model.methods) {
        if (isNativeRecord(m) || !hasOwnMember(model, m))
            continue;
        const std::string descriptor = m.getDescriptor();
        const std::string name = memberNameOf(model, m.getName());
        virtualNames.insert(name);
        std::string params;
        const std::vector<std::string> types = methodHelperParams(model.naming, descriptor);
        for (size_t i = 0; i < types.size(); ++i) {
            if (i > 0)
                params += ", ";
            params += types[i] + " p" + std::to_string(i);
        }
        out << indentTimes(model, N + 1) << "virtual " << resultType(descriptor) << " " << name << "(" << params
            << "){" << defaultBody(recordKey(m), descriptor) << "}\n";
    }
    writeHiddenBaseMembers(out, model, virtualNames);
    writeClassTail(out, model);
}

void writeImplementationSourceBody(std::ostream& out, const ImplementationModel& model) {
    const std::string& I = model.indent;
    const std::string& C = model.className;
    const std::string qualified = packageQualifier(model);

    writeNamespaceOpening(out, model);
    out << "const char* " << C << "::_clazzName = " << Q << model.internalName << Q << ";\n";
    out << "const unsigned char " << C << "::bytes[] = {\n";
    out << model.classBytesText << "};\n";
    out << C << "::" << C << "(){\n";
    out << I << "try{\n";
    // Qualified, so that an interface method named init does not hide the base's.
    out << I << I << "JNIInterface::init(_clazzName, methods, "
        << (nativeRecordCount(model) == 0 ? std::string("0") : std::string("sizeof(methods)/sizeof(JNINativeMethod)"))
        << ", reinterpret_cast<const jbyte*>(bytes), sizeof(bytes));\n";
    out << I << "}catch(::jni_helpers::JVMException e){\n";
    out << I << I << "throw ::jni_helpers::JVMException(e.getMessage(), e);\n";
    out << I << "}catch(...){\n";
    out << I << I << "throw ::jni_helpers::JVMException(" << Q << "System Error" << Q << ");\n";
    out << I << "}\n";
    out << "}\n";

    for (const MethodInfo& m : model.methods) {
        if (!isNativeRecord(m))
            continue;
        const std::string descriptor = m.getDescriptor();
        const std::string result = jniMethodType(descriptor);
        const std::vector<std::string> types = jniMethodParams(descriptor);
        out << result << " " << "JNICALL " << entryNamespace(model) << "::" << entryName(model, m) << "\n";
        out << "(\n";
        out << I << "JNIEnv* env, jobject";
        for (size_t i = 0; i < types.size(); ++i)
            out << ", " << types[i] << (i == 0 ? std::string(" peer") : " p" + std::to_string(i));
        out << "\n";
        out << ")\n";
        out << "{\n";
        // Qualified: a file that declares no proxy has no using-directive for the runtime.
        out << I << "if(!::jni_helpers::JNIEnvHelper::isInitialized())\n";
        out << I << I << "::jni_helpers::JNIEnvHelper::init(env);\n";
        out << I << "try{\n";
        // Java can keep the instance after its C++ object is gone, which leaves the peer 0.
        out << I << I << "if(peer == 0)\n";
        out << I << I << I << "throw ::jni_helpers::JVMException(" << Q << "The C++ object is gone." << Q << ");\n";
        const std::string name = m.getName();
        out << I << I << (result == "void" ? "" : "return ")
            << (result == "jobject" ? "::jni_helpers::JNIEnvHelper::NewLocalRef(" : "") << "((" << qualified << C
            << "*)peer)->" << memberNameOf(model, name.size() > 7 ? name.substr(7) : std::string()) << "("
            << nativeCallArgs(model.naming, descriptor, 1) << (result == "jobject" ? "));" : ");") << "\n";
        writeEntryPointTail(out, model, descriptor);
    }
    writeNamespaceClosing(out, model);
}
