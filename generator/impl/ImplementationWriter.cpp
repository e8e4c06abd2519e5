#include "ImplementationWriter.hpp"

#include <set>

#include "JavaClassName.hpp"
#include "JniNames.hpp"
#include "TypeMapping.hpp"

// Letters of this file: C the C++ class name, N the number of package parts.

namespace {

// The virtual function's result: an object comes back as JObject_t.
std::string resultType(const std::string& descriptor) {
    const std::string jni = jniMethodType(descriptor);
    return jni == "jobject" ? "JObject_t" : jni;
}

// The default body of a method: what java.lang.Object answers for equals, hashCode and
// toString, which a Java implementor need not supply (so an object equals itself in Java's
// collections, and prints as any object does); the type's zero for any other.
std::string defaultBody(const std::string& key, const std::string& descriptor) {
    if (key == "equals(Ljava/lang/Object;)Z")
        return "return ::jni_helpers::JNIEnvHelper::IsSameObject(*this, p0);";
    if (key == "hashCode()I")
        return "return ::jni_helpers::JNIInterface::identityHashCode(*this);";
    if (key == "toString()Ljava/lang/String;")
        return "return ::jni_helpers::JNIInterface::objectToString(*this);";
    return defaultReturn(descriptor);
}

// Whether defaultBody reads the parameters: only equals compares its argument.
bool defaultBodyUsesParameters(const std::string& key) { return key == "equals(Ljava/lang/Object;)Z"; }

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

    CodeWriter w = textWriter(out, model);
    writeClassHead(w, model);
    std::set<std::string> virtualNames;
    {
        CodeWriter::Indent members(w, N + 1);
        w.line(C, "();");
        w.line(C, "(const ", C, "& o):JNIInterface(o){}");

        std::string params;
        for (const MethodInfo& m : model.methods) {
            if (isNativeRecord(m) || !hasOwnMember(model, m))
                continue;
            const std::string descriptor = m.getDescriptor();
            const std::string name = memberNameOfRecord(model, m);
            virtualNames.insert(name);
            // A parameter that the default body does not use is unnamed: strict builds warn of
            // an unused one. The user's override names its own.
            params.clear();
            const std::vector<std::string> types = methodHelperParams(model.naming, descriptor);
            if (defaultBodyUsesParameters(recordKey(m))) {
                appendParams(params, types);
            } else {
                for (std::size_t i = 0; i < types.size(); ++i)
                    params += (i != 0 ? ", " : "") + types[i];
            }
            w.line("virtual ", resultType(descriptor), " ", name, "(", params, "){", defaultBody(recordKey(m), descriptor),
                   "}");
        }
    }
    writeHiddenBaseMembers(w, model, virtualNames);
    writeClassTail(w, model);
}

void writeImplementationSourceBody(std::ostream& out, const ImplementationModel& model) {
    const std::string& C = model.className;
    const std::string qualified = packageQualifier(model);

    CodeWriter w = textWriter(out, model);
    writeNamespaceOpening(w, model);
    w.line("const char* ", C, "::_clazzName = ", cppStringLiteral(model.internalName), ";");
    w.line("const unsigned char ", C, "::bytes[] = {");
    w.put(model.classBytesText);
    w.line("};");
    w.line(C, "::", C, "(){");
    {
        CodeWriter::Indent function(w);
        w.line("try{");
        {
            CodeWriter::Indent handled(w);
            // Qualified, so that an interface method named init does not hide the base's.
            w.line("JNIInterface::init(_clazzName, methods, ",
                   nativeRecordCount(model) == 0 ? "0" : "sizeof(methods)/sizeof(JNINativeMethod)",
                   ", reinterpret_cast<const jbyte*>(bytes), sizeof(bytes));");
        }
        writeRethrowHandlers(w);
    }
    w.line("}");

    for (const MethodInfo& m : model.methods) {
        if (!isNativeRecord(m))
            continue;
        const std::string descriptor = m.getDescriptor();
        const std::string result = jniMethodType(descriptor);
        const std::vector<std::string> types = jniMethodParams(descriptor);
        w.line(result, " ", "JNICALL ", entryNamespace(model), "::", entryName(model, m));
        w.line("(");
        {
            CodeWriter::Indent parameters(w);
            w.open();
            w.put("JNIEnv* env, jobject");
            for (size_t i = 0; i < types.size(); ++i) {
                w.put(", ");
                w.put(types[i]);
                if (i == 0) {
                    w.put(" peer");
                } else {
                    w.put(" p");
                    w.put(i);
                }
            }
            w.end();
        }
        w.line(")");
        w.line("{");
        {
            CodeWriter::Indent function(w);
            writeEntryPointOpening(w);
            CodeWriter::Indent handled(w);
            writeGonePeerCheck(w);
            w.line(result == "void" ? "" : "return ", result == "jobject" ? "::jni_helpers::JNIEnvHelper::NewLocalRef(" : "",
                   "((", qualified, C, "*)peer)->", memberNameOfRecord(model, m),
                   "(", nativeCallArgs(model.naming, descriptor, 1), result == "jobject" ? "));" : ");");
        }
        writeEntryPointTail(w, model, descriptor);
    }
    writeNamespaceClosing(w, model);
}
