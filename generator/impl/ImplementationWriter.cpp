#include "ImplementationWriter.hpp"

#include <set>

#include "TypeMapping.hpp"

namespace {

const char Q = '"';

std::string repeat(const std::string& unit, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i)
        out += unit;
    return out;
}

// "C(1)::C(2)::...::" of the substituted package components.
std::string packagePath(const ImplementationModel& model) {
    std::string out;
    for (const std::string& part : model.packageParts)
        out += substituteName(part) + "::";
    return out;
}

std::string className(const ImplementationModel& model) { return model.simpleName + "JNIImpl"; }

bool isNative(const MethodInfo& m) { return (m.accessFlags & ACC_NATIVE) != 0; }

std::string keyOf(const MethodInfo& m) { return m.getName() + m.getDescriptor(); }

std::string entryName(const ImplementationModel& model, const MethodInfo& m) {
    std::map<std::string, std::string>::const_iterator found = model.jniNames.find(keyOf(m));
    return found != model.jniNames.end() ? found->second : std::string();
}

// The virtual function's result: an object comes back as JObject_t.
std::string resultType(const std::string& descriptor) {
    const std::string jni = jniMethodType(descriptor);
    return jni == "jobject" ? "JObject_t" : jni;
}

size_t nativeCount(const ImplementationModel& model) {
    size_t n = 0;
    for (const MethodInfo& m : model.methods)
        if (isNative(m))
            ++n;
    return n;
}

// Member functions of the base classes that a virtual function of the same name would hide
// from the derived class; a using-declaration keeps them reachable. Public ones first.
const char* const kPublicBaseMembers[] = {"clear", "isNullObject"};
const char* const kProtectedBaseMembers[] = {"init", "Assign", "sharedIdentity"};

// The C++ name of an interface method, as prepareImplementationModel chose it.
std::string memberName(const ImplementationModel& model, const std::string& javaName) {
    auto found = model.cppNames.find(javaName);
    return found != model.cppNames.end() ? found->second : substituteName(javaName);
}

} // namespace

void prepareImplementationModel(ImplementationModel& model, const std::string& javaName) {
    model.simpleName = simpleClassName(javaName);
    const size_t dot = javaName.rfind('.');
    model.packageParts.clear();
    if (dot != std::string::npos)
        splitString(model.packageParts, javaName.substr(0, dot), ".");
    model.dottedName.clear();
    for (const std::string& part : model.packageParts)
        model.dottedName += part + ".";
    model.dottedName += "JNIImplementationOf" + model.simpleName;

    // Substituted, and kept apart from the names that the generated class itself declares, as
    // a C++ keyword is; distinct Java names keep distinct C++ names where the substitution
    // would merge them ("JNIEnv" and "JNIEnv_").
    model.cppNames.clear();
    std::set<std::string> taken = {"methods", "bytes", "_clazzName", className(model)};
    for (const MethodInfo& m : model.methods) {
        if (isNative(m) || model.cppNames.count(m.getName()) != 0)
            continue;
        std::string name = substituteName(m.getName());
        while (taken.count(name) != 0)
            name += "_";
        taken.insert(name);
        model.cppNames[m.getName()] = name;
    }

    model.jniNames.clear();
    std::map<std::string, int> perName;
    for (const MethodInfo& m : model.methods)
        if (isNative(m))
            ++perName[m.getName()];
    for (const MethodInfo& m : model.methods)
        if (isNative(m))
            model.jniNames[keyOf(m)] =
                jniNativeName(m.getName(), m.getDescriptor(), model.dottedName, perName[m.getName()] > 1);
}

void writeImplementationSourceHead(std::ostream& out, const ImplementationModel& model, bool usePrecompiledHeader) {
    const std::string& I = model.indent;
    const std::string qualified = "CPP_Java_Brovan::" + packagePath(model);
    if (usePrecompiledHeader)
        out << "#include " << Q << "stdafx.h" << Q << "\n";
    out << "#include " << Q << "defproxies.h" << Q << "\n";
    out << "\n";
    out << "\n";
    out << "const JNINativeMethod " << qualified << className(model) << "::methods[] = {\n";
    // JNINativeMethod holds non-const char pointers and a data pointer: the casts let the
    // table compile as C++.
    for (const MethodInfo& m : model.methods) {
        if (!isNative(m))
            continue;
        out << I << "{const_cast<char*>(" << Q << m.getName() << Q << "), const_cast<char*>(" << Q
            << m.getDescriptor() << Q << "), \n";
        out << I << " reinterpret_cast<void*>(&" << qualified << className(model) << "_Native::"
            << entryName(model, m) << ")},\n";
    }
    // An array may not be empty: a class without natives gets one unused entry, and the
    // constructor registers none.
    if (nativeCount(model) == 0)
        out << I << "{0, 0, 0}\n";
    out << "};\n";
    out << "\n";
}

void writeImplementationHeader(std::ostream& out, const ImplementationModel& model) {
    const std::string& I = model.indent;
    const size_t N = model.packageParts.size();
    const std::string C = className(model);

    out << "#pragma once\n";
    out << "\n";
    out << "#include " << Q << "JNIInteface.h" << Q << "\n";
    out << "\n";
    out << "namespace CPP_Java_Brovan{\n";
    for (size_t k = 1; k <= N; ++k)
        out << repeat(I, k) << "namespace " << substituteName(model.packageParts[k - 1]) << "{\n";
    out << "#ifdef __JNIHDLL\n";
    out << repeat(I, N) << "class __declspec(dllexport) " << C << ": public jni_helpers::JNIInterface{\n";
    out << "#elif __USEDLL\n";
    out << repeat(I, N) << "class __declspec(dllimport) " << C << ": public jni_helpers::JNIInterface{\n";
    out << "#else\n";
    out << repeat(I, N) << "class " << C << ": public jni_helpers::JNIInterface{\n";
    out << "#endif\n";
    out << repeat(I, N + 1) << "static const JNINativeMethod methods[];\n";
    // Bytes of 0x80 and above do not fit a signed jbyte initialiser.
    out << repeat(I, N + 1) << "static const unsigned char bytes[];\n";
    out << repeat(I, N + 1) << "static const char* _clazzName;\n";
    out << repeat(I, N) << "public:\n";
    out << repeat(I, N + 1) << C << "();\n";
    out << repeat(I, N + 1) << C << "(const " << C << "& o):JNIInterface(o){}\n";

    std::set<std::string> virtualNames;
    for (const MethodInfo& m : model.methods) {
        if (isNative(m))
            continue;
        const std::string descriptor = m.getDescriptor();
        const std::string name = memberName(model, m.getName());
        virtualNames.insert(name);
        std::string params;
        const std::vector<std::string> types = methodHelperParams(descriptor);
        for (size_t i = 0; i < types.size(); ++i) {
            if (i > 0)
                params += ", ";
            params += types[i] + " p" + std::to_string(i);
        }
        out << repeat(I, N + 1) << "virtual " << resultType(descriptor) << " " << name << "(" << params << "){"
            << defaultReturn(descriptor) << "}\n";
    }
    for (const char* base : kPublicBaseMembers)
        if (virtualNames.count(base) != 0)
            out << repeat(I, N + 1) << "using jni_helpers::JNIInterface::" << base << ";\n";
    bool protectedSection = false;
    for (const char* base : kProtectedBaseMembers) {
        if (virtualNames.count(base) == 0)
            continue;
        if (!protectedSection)
            out << repeat(I, N) << "protected:\n";
        protectedSection = true;
        out << repeat(I, N + 1) << "using jni_helpers::JNIInterface::" << base << ";\n";
    }
    out << repeat(I, N) << "};\n";

    out << "namespace " << C << "_Native{ extern " << Q << "C" << Q << " {\n";
    for (const MethodInfo& m : model.methods) {
        if (!isNative(m))
            continue;
        out << jniMethodType(m.getDescriptor()) << " JNICALL " << entryName(model, m) << "(JNIEnv *, jobject";
        for (const std::string& type : jniMethodParams(m.getDescriptor()))
            out << ", " << type;
        out << ");\n";
    }
    out << "}}\n";
    out << repeat("}", N + 1) << "\n";
}

void writeImplementationSourceBody(std::ostream& out, const ImplementationModel& model) {
    const std::string& I = model.indent;
    const size_t N = model.packageParts.size();
    const std::string C = className(model);
    const std::string qualified = "CPP_Java_Brovan::" + packagePath(model);

    out << "namespace CPP_Java_Brovan{\n";
    for (size_t k = 1; k <= N; ++k)
        out << repeat(I, k) << "namespace " << substituteName(model.packageParts[k - 1]) << "{\n";
    out << "const char* " << C << "::_clazzName = " << Q << model.internalName << Q << ";\n";
    out << "const unsigned char " << C << "::bytes[] = {\n";
    out << model.classBytesText << "};\n";
    out << C << "::" << C << "(){\n";
    out << I << "try{\n";
    // Qualified, so that an interface method named init does not hide the base's.
    out << I << I << "JNIInterface::init(_clazzName, methods, "
        << (nativeCount(model) == 0 ? std::string("0") : std::string("sizeof(methods)/sizeof(JNINativeMethod)"))
        << ", reinterpret_cast<const jbyte*>(bytes), sizeof(bytes));\n";
    out << I << "}catch(::jni_helpers::JVMException e){\n";
    out << I << I << "throw ::jni_helpers::JVMException(e.getMessage());\n";
    out << I << "}catch(...){\n";
    out << I << I << "throw ::jni_helpers::JVMException(" << Q << "System Error" << Q << ");\n";
    out << I << "}\n";
    out << "}\n";

    for (const MethodInfo& m : model.methods) {
        if (!isNative(m))
            continue;
        const std::string descriptor = m.getDescriptor();
        const std::string result = jniMethodType(descriptor);
        const std::vector<std::string> types = jniMethodParams(descriptor);
        out << result << " " << "JNICALL " << C << "_Native::" << entryName(model, m) << "\n";
        out << "(\n";
        out << I << "JNIEnv* env, jobject";
        for (size_t i = 0; i < types.size(); ++i)
            out << ", " << types[i] << (i == 0 ? std::string(" peer") : " p" + std::to_string(i));
        out << "\n";
        out << ")\n";
        out << "{\n";
        out << I << "if(!JNIEnvHelper::isInitialized())\n";
        out << I << I << "JNIEnvHelper::init(env);\n";
        out << I << "try{\n";
        // Java can keep the instance after its C++ object is gone, which leaves the peer 0.
        out << I << I << "if(peer == 0)\n";
        out << I << I << I << "throw ::jni_helpers::JVMException(" << Q << "The C++ object is gone." << Q << ");\n";
        const std::string name = m.getName();
        out << I << I << (result == "void" ? "" : "return ")
            << (result == "jobject" ? "::jni_helpers::JNIEnvHelper::NewLocalRef(" : "") << "((" << qualified << C
            << "*)peer)->" << memberName(model, name.size() > 7 ? name.substr(7) : std::string()) << "("
            << nativeCallArgs(descriptor, 1) << (result == "jobject" ? "));" : ");") << "\n";
        out << I << "}catch(...){\n";
        out << I << I << "jni_helpers::JNIEnvHelper::ThrowNew(" << Q << "An error in the native code." << Q << ");\n";
        out << I << "}\n";
        // The Java exception is pending, so the virtual machine ignores the value; the
        // function still returns one on every path.
        if (result != "void")
            out << I << defaultReturn(descriptor) << "\n";
        out << "}\n";
    }
    out << repeat("}", N + 1) << "\n";
}
