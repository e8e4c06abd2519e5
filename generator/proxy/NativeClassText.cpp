#include "NativeClassText.hpp"

#include "TypeMapping.hpp"

namespace {

const char Q = '"';

// Members of the base classes that a virtual member of the same name would hide from the
// derived class; a using-declaration keeps them reachable. Public ones first.
const char* const kPublicBaseMembers[] = {"clear", "isNullObject"};
const char* const kProtectedBaseMembers[] = {"init", "Assign", "sharedIdentity"};

} // namespace

bool isNativeRecord(const MethodInfo& m) { return (m.accessFlags & ACC_NATIVE) != 0; }

std::size_t nativeRecordCount(const NativeClassModel& model) {
    std::size_t n = 0;
    for (const MethodInfo& m : model.methods)
        if (isNativeRecord(m))
            ++n;
    return n;
}

std::string recordKey(const MethodInfo& m) { return m.getName() + m.getDescriptor(); }

std::string indentTimes(const NativeClassModel& model, std::size_t k) {
    std::string out;
    for (std::size_t i = 0; i < k; ++i)
        out += model.indent;
    return out;
}

std::string packageQualifier(const NativeClassModel& model) { return proxyScope(model.naming, model.packageParts); }

std::string entryNamespace(const NativeClassModel& model) { return model.className + "_Native"; }

void assignEntryNames(NativeClassModel& model, const std::string& dottedClassText) {
    model.jniNames.clear();
    std::map<std::string, int> perName;
    for (const MethodInfo& m : model.methods)
        if (isNativeRecord(m))
            ++perName[m.getName()];
    for (const MethodInfo& m : model.methods)
        if (isNativeRecord(m))
            model.jniNames[recordKey(m)] =
                jniNativeName(m.getName(), m.getDescriptor(), dottedClassText, perName[m.getName()] > 1);

    model.cppNames.clear();
    std::set<std::string> taken = model.ownNames;
    taken.insert(model.className);
    for (const MethodInfo& m : model.methods) {
        if (isNativeRecord(m) || model.cppNames.count(m.getName()) != 0)
            continue;
        std::string name = substituteName(model.naming, m.getName());
        while (taken.count(name) != 0)
            name += "_";
        taken.insert(name);
        model.cppNames[m.getName()] = name;
    }
}

std::string entryName(const NativeClassModel& model, const MethodInfo& m) {
    std::map<std::string, std::string>::const_iterator found = model.jniNames.find(recordKey(m));
    return found != model.jniNames.end() ? found->second : std::string();
}

std::string memberNameOf(const NativeClassModel& model, const std::string& javaName) {
    auto chosen = model.cppNames.find(javaName);
    if (chosen != model.cppNames.end())
        return chosen->second;
    std::string name = substituteName(model.naming, javaName);
    if (model.ownNames.count(name) != 0 || name == model.className)
        name += "_";
    return name;
}

void writeNativesTable(std::ostream& out, const NativeClassModel& model) {
    const std::string& I = model.indent;
    const std::string qualified = packageQualifier(model) + model.className;
    out << "const JNINativeMethod " << qualified << "::methods[] = {\n";
    for (const MethodInfo& m : model.methods) {
        if (!isNativeRecord(m))
            continue;
        out << I << "{const_cast<char*>(" << Q << m.getName() << Q << "), const_cast<char*>(" << Q
            << m.getDescriptor() << Q << "), \n";
        out << I << " reinterpret_cast<void*>(&" << packageQualifier(model) << entryNamespace(model)
            << "::" << entryName(model, m) << ")},\n";
    }
    if (nativeRecordCount(model) == 0)
        out << I << "{0, 0, 0}\n";
    out << "};\n";
}

void writeSourceHead(std::ostream& out, const NativeClassModel& model, bool usePrecompiledHeader) {
    if (usePrecompiledHeader)
        out << "#include " << Q << "stdafx.h" << Q << "\n";
    out << "#include " << Q << "defproxies.h" << Q << "\n";
    out << "\n";
    out << "\n";
    writeNativesTable(out, model);
    out << "\n";
}

void writeNamespaceOpening(std::ostream& out, const NativeClassModel& model) {
    out << "namespace CPP_Java_Brovan{\n";
    for (std::size_t k = 1; k <= model.packageParts.size(); ++k)
        out << indentTimes(model, k) << "namespace " << substituteName(model.naming, model.packageParts[k - 1]) << "{\n";
}

void writeNamespaceClosing(std::ostream& out, const NativeClassModel& model) {
    out << std::string(model.packageParts.size() + 1, '}') << "\n";
}

void writeEntryPointTail(std::ostream& out, const NativeClassModel& model, const std::string& descriptor) {
    const std::string& I = model.indent;
    out << I << "}catch(...){\n";
    out << I << I << "jni_helpers::JNIEnvHelper::ThrowCaught(\"An error in the native code.\");\n";
    out << I << "}\n";
    // The Java exception is pending, so the virtual machine ignores the value; the function
    // still returns one on every path.
    const std::string result = jniMethodType(descriptor);
    if (result != "void")
        out << I << defaultReturn(descriptor) << "\n";
    out << "}\n";
}

void writeClassHead(std::ostream& out, const NativeClassModel& model) {
    const std::size_t N = model.packageParts.size();
    const std::string& C = model.className;
    out << "#pragma once\n";
    out << "\n";
    out << "#include " << Q << "JNIInteface.h" << Q << "\n";
    out << "\n";
    writeNamespaceOpening(out, model);
    out << "#ifdef __JNIHDLL\n";
    out << indentTimes(model, N) << "class __declspec(dllexport) " << C << ": public jni_helpers::JNIInterface{\n";
    out << "#elif __USEDLL\n";
    out << indentTimes(model, N) << "class __declspec(dllimport) " << C << ": public jni_helpers::JNIInterface{\n";
    out << "#else\n";
    out << indentTimes(model, N) << "class " << C << ": public jni_helpers::JNIInterface{\n";
    out << "#endif\n";
    out << indentTimes(model, N + 1) << "static const JNINativeMethod methods[];\n";
    // Bytes of 0x80 and above do not fit a signed jbyte initialiser.
    out << indentTimes(model, N + 1) << "static const unsigned char bytes[];\n";
    out << indentTimes(model, N + 1) << "static const char* _clazzName;\n";
    out << indentTimes(model, N) << "public:\n";
}

void writeHiddenBaseMembers(std::ostream& out, const NativeClassModel& model, const std::set<std::string>& memberNames) {
    const std::size_t N = model.packageParts.size();
    for (const char* base : kPublicBaseMembers)
        if (memberNames.count(base) != 0)
            out << indentTimes(model, N + 1) << "using jni_helpers::JNIInterface::" << base << ";\n";
    bool protectedSection = false;
    for (const char* base : kProtectedBaseMembers) {
        if (memberNames.count(base) == 0)
            continue;
        if (!protectedSection)
            out << indentTimes(model, N) << "protected:\n";
        protectedSection = true;
        out << indentTimes(model, N + 1) << "using jni_helpers::JNIInterface::" << base << ";\n";
    }
}

void writeClassTail(std::ostream& out, const NativeClassModel& model) {
    out << indentTimes(model, model.packageParts.size()) << "};\n";
    out << "namespace " << entryNamespace(model) << "{ extern " << Q << "C" << Q << " {\n";
    for (const MethodInfo& m : model.methods) {
        if (!isNativeRecord(m))
            continue;
        out << jniMethodType(m.getDescriptor()) << " JNICALL " << entryName(model, m) << "(JNIEnv *, jobject";
        for (const std::string& type : jniMethodParams(m.getDescriptor()))
            out << ", " << type;
        out << ");\n";
    }
    out << "}}\n";
    writeNamespaceClosing(out, model);
}
