#include "DelegatorText.hpp"

#include <set>

#include "TypeMapping.hpp"

namespace {

const char Q = '"';
// The runtime's wrappers, named in full: the generated files need no using-directive.
const char* const kHelper = "::jni_helpers::JNIEnvHelper::";

bool isConstructor(const MethodInfo& m) { return m.getName() == "<init>"; }

// A class-typed or array-typed result, which comes back from the delegate as a jobject.
bool hasObjectResult(const std::string& descriptor) {
    const size_t close = descriptor.rfind(')');
    return close != std::string::npos && close + 1 < descriptor.size() &&
           (descriptor[close + 1] == 'L' || descriptor[close + 1] == '[');
}

void writeExceptionFrame(std::ostream& out, const std::string& I) {
    out << I << "}catch(::jni_helpers::JVMException e){\n";
    out << I << I << "throw ::jni_helpers::JVMException(e.getMessage(), e);\n";
    out << I << "}catch(...){\n";
    out << I << I << "throw ::jni_helpers::JVMException(" << Q << "System Error" << Q << ");\n";
    out << I << "}\n";
}

void writeEntryPoint(std::ostream& out, const DelegatorModel& model, const MethodInfo& m) {
    const std::string& I = model.indent;
    const std::string descriptor = m.getDescriptor();
    const std::string result = jniMethodType(descriptor);
    const std::vector<std::string> types = jniMethodParams(descriptor);
    out << result << " JNICALL " << entryNamespace(model) << "::" << entryName(model, m) << "\n";
    out << "(\n";
    out << I << "JNIEnv* env, \n";
    out << I << "jobject";
    for (size_t i = 0; i < types.size(); ++i)
        out << ", \n" << I << types[i] << (i == 0 ? std::string(" peer") : " p" + std::to_string(i));
    out << "\n";
    out << ")\n";
    out << "{\n";
    out << I << "if(!" << kHelper << "isInitialized())\n";
    out << I << I << kHelper << "init(env);\n";
    out << I << "try{\n";
    // Java can keep the object after its C++ object is gone, which leaves the peer 0.
    out << I << I << "if(peer == 0)\n";
    out << I << I << I << "throw ::jni_helpers::JVMException(" << Q << "The C++ object is gone." << Q << ");\n";
    const std::string name = m.getName();
    const std::string call = "((" + packageQualifier(model) + model.className + "*)peer)->" +
                             memberNameOf(model, name.size() > 7 ? name.substr(7) : std::string()) + "(" +
                             nativeCallArgs(model.naming, descriptor, 1) + ")";
    out << I << I;
    if (result == "void")
        out << call << ";\n";
    else if (result == "jobject")
        out << "return " << kHelper << "NewLocalRef(" << call << ");\n";
    else if (hasObjectResult(descriptor))
        out << "return static_cast<" << result << ">(" << kHelper << "NewLocalRef(" << call << "));\n";
    else
        out << "return " << call << ";\n";
    writeEntryPointTail(out, model, descriptor);
}

void writeConstructor(std::ostream& out, const DelegatorModel& model, const MethodInfo& m) {
    const std::string& I = model.indent;
    const std::string& C = model.className;
    const std::string descriptor = m.getDescriptor();
    const std::vector<std::string> types = methodHelperParams(model.naming, descriptor);
    const std::vector<std::string> letters = jvalueParams(descriptor);
    out << C << "::" << C << "\n";
    out << "(\n";
    out << I << "JObject_t delegatedObj";
    for (size_t i = 0; i < types.size(); ++i)
        out << ", \n" << I << types[i] << " p" << i;
    out << "\n";
    out << ")\n";
    out << "{\n";
    out << I << "try{\n";
    // An array of the arguments' count on the stack: no compiler-specific allocation.
    if (types.empty())
        out << I << I << "jvalue* params = 0;\n";
    else
        out << I << I << "jvalue params[" << types.size() << "];\n";
    for (size_t i = 0; i < types.size() && i < letters.size(); ++i)
        out << I << I << "params[" << i << "]." << letters[i] << " = p" << i << ";\n";
    // Qualified, so that a delegated method named init does not hide the base's.
    out << I << I << "JNIInterface::init(delegatedObj, _clazzName, methods, "
        << (nativeRecordCount(model) == 0 ? std::string("0") : std::string("sizeof(methods)/sizeof(JNINativeMethod)"))
        << ", reinterpret_cast<const jbyte*>(bytes), sizeof(bytes), " << Q << descriptor << Q << ", params);\n";
    writeExceptionFrame(out, I);
    out << "}\n";
}

void writeDefaultBody(std::ostream& out, const DelegatorModel& model, const MethodInfo& m) {
    const std::string& I = model.indent;
    const std::string descriptor = m.getDescriptor();
    const std::string result = jniMethodType(descriptor);
    const bool objectResult = hasObjectResult(descriptor);
    const std::vector<std::string> types = methodHelperParams(model.naming, descriptor);
    const std::vector<bool> objects = splitParameters(descriptor);
    out << delegatorResultType(model.naming, descriptor) << " " << model.className << "::" << memberNameOf(model, m.getName())
        << "\n";
    out << "(\n";
    for (size_t i = 0; i < types.size(); ++i) {
        if (i > 0)
            out << ", \n";
        out << I << types[i] << " p" << i;
    }
    out << "\n";
    out << ")\n";
    out << "{\n";
    out << I << "try{\n";
    if (objectResult)
        out << I << I << "JObject_t result;\n";
    out << I << I << "jclass objClass = " << kHelper << "GetObjectClass(getDelegator());\n";
    out << I << I << "jmethodID mthID = " << kHelper << "GetMethodID(objClass, " << Q << m.getName() << Q << ", " << Q
        << descriptor << Q << ");\n";
    out << I << I << kHelper << "DeleteLocalRef(objClass);\n";
    out << I << I << (result == "void" ? "" : objectResult ? "jobject o = " : "return ") << kHelper << "Call"
        << methodCallType(descriptor) << "Method(getDelegator(), mthID";
    // The delegator answers for itself as its delegate answers for itself: the delegate is
    // asked about itself, not about the object that stands for it.
    const bool equalsItself = recordKey(m) == "equals(Ljava/lang/Object;)Z";
    for (size_t i = 0; i < types.size(); ++i) {
        if (equalsItself)
            out << ", " << kHelper << "IsSameObject(p" << i << ", *this) ? getDelegator() : (jobject)p" << i;
        else
            out << ", " << (i < objects.size() && objects[i] ? "(jobject)" : "") << "p" << i;
    }
    out << ");\n";
    if (objectResult) {
        out << I << I << "result = JObject_t(o);\n";
        out << I << I << kHelper << "DeleteLocalRef(o);\n";
        out << I << I << "return result;\n";
    }
    writeExceptionFrame(out, I);
    out << "}\n";
}

} // namespace

std::vector<std::string> jvalueParams(const std::string& descriptor) {
    if (descriptor.empty() || descriptor[0] != '(')
        return {"ERROR:methodHelperParams(" + descriptor + ")"};
    std::vector<std::string> out;
    size_t pos = 1;
    while (pos < descriptor.size() && descriptor[pos] != ')') {
        size_t p = pos;
        while (p < descriptor.size() && descriptor[p] == '[')
            ++p;
        if (p >= descriptor.size())
            break;
        if (descriptor[p] == 'L') {
            const size_t semi = descriptor.find(';', p);
            pos = semi == std::string::npos ? descriptor.size() : semi + 1;
            out.push_back("l");
            continue;
        }
        out.push_back(p > pos ? "l" : std::string(1, static_cast<char>(descriptor[p] - 'A' + 'a')));
        pos = p + 1;
    }
    return out;
}

std::string delegatorResultType(const TypeNaming& naming, const std::string& descriptor) {
    return hasObjectResult(descriptor) ? methodHelperType(naming, descriptor, false) : jniMethodType(descriptor);
}

void writeDelegatorHeader(std::ostream& out, const DelegatorModel& model) {
    const size_t N = model.packageParts.size();
    const std::string& C = model.className;

    writeClassHead(out, model);
    out << indentTimes(model, N + 1) << C << "(const " << C << "& o):JNIInterface(o){}\n";
    std::set<std::string> virtualNames;
    for (const MethodInfo& m : model.methods) {
        if (isNativeRecord(m) || !hasOwnMember(model, m))
            continue;
        const std::string descriptor = m.getDescriptor();
        const std::vector<std::string> types = methodHelperParams(model.naming, descriptor);
        std::string params;
        for (size_t i = 0; i < types.size(); ++i)
            params += (isConstructor(m) || i > 0 ? ", " : "") + types[i] + " p" + std::to_string(i);
        if (isConstructor(m)) {
            out << indentTimes(model, N + 1) << C << "(JObject_t delegatedObj" << params << ");\n";
            continue;
        }
        const std::string name = memberNameOf(model, m.getName());
        virtualNames.insert(name);
        out << indentTimes(model, N + 1) << "virtual " << delegatorResultType(model.naming, descriptor) << " " << name << "(" << params
            << ");\n";
    }
    writeHiddenBaseMembers(out, model, virtualNames);
    writeClassTail(out, model);
}

void writeDelegatorSourceBody(std::ostream& out, const DelegatorModel& model) {
    const std::string& C = model.className;
    writeNamespaceOpening(out, model);
    out << "const char* " << C << "::_clazzName = " << Q << model.internalName << Q << ";\n";
    out << "const unsigned char " << C << "::bytes[] = {\n";
    out << model.classBytesText << "};\n";
    for (const MethodInfo& m : model.methods) {
        if (isNativeRecord(m))
            writeEntryPoint(out, model, m);
        else if (isConstructor(m))
            writeConstructor(out, model, m);
        else if (hasOwnMember(model, m))
            writeDefaultBody(out, model, m);
    }
    writeNamespaceClosing(out, model);
}
