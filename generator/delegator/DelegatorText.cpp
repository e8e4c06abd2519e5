/*
 * Writes the C++ text of a delegator class. writeDelegatorHeader declares a copy constructor, one
 * constructor per Java constructor and one virtual member per delegated method, then hands the
 * collected member names to writeHiddenBaseMembers. writeDelegatorSourceBody defines the class
 * name and the embedded bytes. It then walks model.methods once more and writes, for each record,
 * a JNI entry point for a native record, a constructor that packs its arguments into jvalues for
 * JNIInterface::init, or a default body that calls the Java delegate through JNIEnvHelper.
 */
#include "DelegatorText.hpp"

#include <set>

#include "JniNames.hpp"
#include "TypeMapping.hpp"

// Letters of this file: C the C++ class name, N the number of package parts.

namespace {

// The runtime's wrappers, named in full: the generated files need no using-directive.
const char* const kHelper = "::jni_helpers::JNIEnvHelper::";

// "<init>" is the name the class-file format gives every constructor.
bool isConstructor(const MethodInfo& m) { return m.getName() == "<init>"; }

// A class-typed or array-typed result, which comes back from the delegate as a jobject.
bool hasObjectResult(const std::string& descriptor) {
    // The result type follows the last ')': "(I)Ljava/lang/String;" has ')' at 2 and 'L' at 3, so
    // it is true; "(I)V" is false, and so is a descriptor with no ')' or nothing after it.
    const size_t close = descriptor.rfind(')');
    return close != std::string::npos && close + 1 < descriptor.size() &&
           (descriptor[close + 1] == 'L' || descriptor[close + 1] == '[');
}

// A parameter list of one parameter a line, each one step in: "(", the lines, ")".
template <class EachParameter>
void writeParameterLines(CodeWriter& w, std::size_t count, EachParameter parameter) {
    w.line("(");
    {
        CodeWriter::Indent parameters(w);
        for (size_t i = 0; i < count; ++i) {
            w.open();
            parameter(i);
            // The separator follows every parameter but the last: for a count of 3 the lines end
            // "p0, ", "p1, ", "p2". A count of 0 leaves just the "(" and ")" lines.
            w.put(i + 1 < count ? ", " : "");
            w.end();
        }
    }
    w.line(")");
}

void writeEntryPoint(CodeWriter& w, const DelegatorModel& model, const MethodInfo& m) {
    const std::string descriptor = m.getDescriptor();
    const std::string result = jniMethodType(descriptor);
    const std::vector<std::string> types = jniMethodParams(descriptor);
    w.line(result, " JNICALL ", entryNamespace(model), "::", entryName(model, m));
    // The list is env and self, then the descriptor's JNI types. The first delegated parameter is
    // named peer and later ones p1, p2, and so on (i - 2), so types {jlong, jint} give "JNIEnv*
    // env, jobject self, jlong peer, jint p1".
    writeParameterLines(w, types.size() + 2, [&](std::size_t i) {
        if (i == 0) {
            w.put("JNIEnv* env");
        } else if (i == 1) {
            w.put("jobject self");
        } else {
            w.put(types[i - 2]);
            if (i == 2) {
                w.put(" peer");
            } else {
                w.put(" p");
                w.put(i - 2);
            }
        }
    });
    w.line("{");
    {
        CodeWriter::Indent function(w);
        writeEntryPointOpening(w);
        // This Indent lasts to the end of the enclosing block, so the body sits one step inside
        // what writeEntryPointOpening wrote, and writeEntryPointTail starts back at the function's
        // level.
        CodeWriter::Indent handled(w);
        // A peer of 0: a method the class has no code for, called by the superclass's constructor
        // before the object is bound (the object under construction passes it on to the
        // delegate), or a call after the C++ object was destroyed (the runtime says it is gone).
        w.line("if(peer == 0)");
        {
            CodeWriter::Indent conditional(w);
            w.line("peer = ::jni_helpers::JNIInterface::unboundPeer(self);");
        }
        // peer holds the address of the C++ object; it is cast to the package-qualified class to
        // call the member that answers this record.
        const std::string call = "((" + packageQualifier(model) + model.className + "*)peer)->" +
                                 memberNameOfRecord(model, m) + "(" +
                                 nativeCallArgs(model.naming, descriptor, 1) + ")";
        // void becomes a plain statement and primitives are returned as they are. Object results
        // go through NewLocalRef; a narrower JNI type such as jstring must be cast back, as
        // NewLocalRef returns jobject.
        if (result == "void")
            w.line(call, ";");
        else if (result == "jobject")
            w.line("return ", kHelper, "NewLocalRef(", call, ");");
        else if (hasObjectResult(descriptor))
            w.line("return static_cast<", result, ">(", kHelper, "NewLocalRef(", call, "));");
        else
            w.line("return ", call, ";");
    }
    writeEntryPointTail(w, model, descriptor);
}

void writeConstructor(CodeWriter& w, const DelegatorModel& model, const MethodInfo& m) {
    const std::string& C = model.className;
    const std::string descriptor = m.getDescriptor();
    const std::vector<std::string> types = methodHelperParams(model.naming, descriptor);
    const std::vector<std::string> letters = jvalueParams(descriptor);
    w.line(C, "::", C);
    // The first parameter is the Java delegate; the Java constructor's own parameters follow as
    // p0, p1, and so on.
    writeParameterLines(w, types.size() + 1, [&](std::size_t i) {
        if (i == 0) {
            w.put("JObject_t delegatedObj");
        } else {
            w.put(types[i - 1]);
            w.put(" p");
            w.put(i - 1);
        }
    });
    w.line("{");
    {
        CodeWriter::Indent function(w);
        w.line("try{");
        {
            CodeWriter::Indent handled(w);
            // An array of the arguments' count on the stack: no compiler-specific allocation.
            if (types.empty())
                w.line("jvalue* params = 0;");
            else
                w.line("jvalue params[", types.size(), "];");
            // letters come from jvalueParams, so params[i].i, params[i].l and the like name the
            // jvalue member that matches parameter i; the loop stops at the shorter list.
            for (size_t i = 0; i < types.size() && i < letters.size(); ++i)
                w.line("params[", i, "].", letters[i], " = p", i, ";");
            // Qualified, so that a delegated method named init does not hide the base's.
            w.line("JNIInterface::init(delegatedObj, _clazzName, methods, ",
                   nativeRecordCount(model) == 0 ? "0" : "sizeof(methods)/sizeof(JNINativeMethod)",
                   ", reinterpret_cast<const jbyte*>(bytes), sizeof(bytes), ", cppStringLiteral(descriptor), ", params);");
        }
        writeRethrowHandlers(w);
    }
    w.line("}");
}

void writeDefaultBody(CodeWriter& w, const DelegatorModel& model, const MethodInfo& m) {
    const std::string descriptor = m.getDescriptor();
    const std::string result = jniMethodType(descriptor);
    const bool objectResult = hasObjectResult(descriptor);
    const std::vector<std::string> types = methodHelperParams(model.naming, descriptor);
    const std::vector<bool> objects = splitParameters(descriptor);
    // delegatorResultType keeps this return type the same as the header's declaration.
    w.line(delegatorResultType(model.naming, descriptor), " ", model.className, "::", memberNameOfRecord(model, m));
    if (types.empty()) {
        // No parameter: the list still has its (empty) line.
        w.line("(");
        w.blank();
        w.line(")");
    } else {
        writeParameterLines(w, types.size(), [&](std::size_t i) {
            w.put(types[i]);
            w.put(" p");
            w.put(i);
        });
    }
    w.line("{");
    {
        CodeWriter::Indent function(w);
        w.line("try{");
        {
            CodeWriter::Indent handled(w);
            if (objectResult)
                w.line("JObject_t result;");
            w.line("jclass objClass = ", kHelper, "GetObjectClass(getDelegator());");
            w.line("jmethodID mthID = ", kHelper, "GetMethodID(objClass, ", cppStringLiteral(m.getName()), ", ",
                   cppStringLiteral(descriptor), ");");
            // The class reference is needed only for GetMethodID, so its local reference is
            // deleted at once, while the method ID is used below.
            w.line(kHelper, "DeleteLocalRef(objClass);");
            w.open();
            // For void the call stands alone. An object result lands in o for wrapping, and any
            // other result is returned directly.
            w.put(result == "void" ? "" : objectResult ? "jobject o = " : "return ");
            w.put(kHelper);
            w.put("Call");
            // methodCallType picks the Call<Type>Method variant that matches the result.
            w.put(methodCallType(descriptor));
            w.put("Method(getDelegator(), mthID");
            // The delegator answers for itself as its delegate answers for itself: the delegate is
            // asked about itself, not about the object that stands for it.
            const bool equalsItself = recordKey(m) == "equals(Ljava/lang/Object;)Z";
            for (size_t i = 0; i < types.size(); ++i) {
                w.put(", ");
                if (equalsItself) {
                    w.put(kHelper);
                    w.put("IsSameObject(p");
                    w.put(i);
                    w.put(", *this) ? getDelegator() : (jobject)p");
                } else {
                    // Object-typed parameters arrive as proxy types and are cast to jobject for
                    // the varargs call.
                    w.put(i < objects.size() && objects[i] ? "(jobject)" : "");
                    w.put('p');
                }
                w.put(i);
            }
            w.put(");");
            w.end();
            // The JObject_t is built from o before o's local reference is deleted; the order of
            // these lines must stay.
            if (objectResult) {
                w.line("result = JObject_t(o);");
                w.line(kHelper, "DeleteLocalRef(o);");
                w.line("return result;");
            }
        }
        writeRethrowHandlers(w);
    }
    w.line("}");
}

} // namespace

// Walk of "(I[JLjava/lang/String;)V": 'I' gives "i", "[J" gives "l" (p > pos), and the class gives
// "l" after skipping to ';', so the result is {"i", "l", "l"}.
std::vector<std::string> jvalueParams(const std::string& descriptor) {
    if (descriptor.empty() || descriptor[0] != '(')
        throwUnreadableDescriptor(descriptor, "method");
    std::vector<std::string> out;
    size_t pos = 1;
    while (pos < descriptor.size() && descriptor[pos] != ')') {
        size_t p = pos;
        while (p < descriptor.size() && descriptor[p] == '[')
            ++p;
        // Brackets that run to the end of the text end the walk.
        if (p >= descriptor.size())
            break;
        if (descriptor[p] == 'L') {
            const size_t semi = descriptor.find(';', p);
            // A class name with no ';' ends the walk at the end of the text.
            pos = semi == std::string::npos ? descriptor.size() : semi + 1;
            out.push_back("l");
            continue;
        }
        // A primitive letter is lowered ('Z' to "z", 'J' to "j"), which are the names of jvalue's
        // members.
        out.push_back(p > pos ? "l" : std::string(1, static_cast<char>(descriptor[p] - 'A' + 'a')));
        pos = p + 1;
    }
    return out;
}

std::string delegatorResultType(const TypeNaming& naming, const std::string& descriptor) {
    // Both files take the result type from here, so a declaration and its definition always agree.
    return hasObjectResult(descriptor) ? methodHelperType(naming, descriptor, false) : jniMethodType(descriptor);
}

void writeDelegatorHeader(std::ostream& out, const DelegatorModel& model) {
    const size_t N = model.packageParts.size();
    const std::string& C = model.className;

    CodeWriter w = textWriter(out, model);
    writeClassHead(w, model);
    std::set<std::string> virtualNames;
    {
        // N + 1 steps: one for each package namespace and one for the class body.
        CodeWriter::Indent members(w, N + 1);
        // The copy constructor passes the copy on to JNIInterface's own.
        w.line(C, "(const ", C, "& o):JNIInterface(o){}");
        std::string params;
        for (const MethodInfo& m : model.methods) {
            if (isNativeRecord(m) || !hasOwnMember(model, m))
                continue;
            const std::string descriptor = m.getDescriptor();
            const std::vector<std::string> types = methodHelperParams(model.naming, descriptor);
            params.clear();
            for (size_t i = 0; i < types.size(); ++i)
                params += (isConstructor(m) || i > 0 ? ", " : "") + types[i] + " p" + std::to_string(i);
            if (isConstructor(m)) {
                w.line(C, "(JObject_t delegatedObj", params, ");");
                continue;
            }
            const std::string name = memberNameOfRecord(model, m);
            // The names declared here are passed to writeHiddenBaseMembers with the class's
            // members.
            virtualNames.insert(name);
            w.line("virtual ", delegatorResultType(model.naming, descriptor), " ", name, "(", params, ");");
        }
    }
    writeHiddenBaseMembers(w, model, virtualNames);
    writeClassTail(w, model);
}

void writeDelegatorSourceBody(std::ostream& out, const DelegatorModel& model) {
    const std::string& C = model.className;
    CodeWriter w = textWriter(out, model);
    writeNamespaceOpening(w, model);
    // The class name comes from the delegator's bytes, not from the C++ naming.
    w.line("const char* ", C, "::_clazzName = ", cppStringLiteral(model.internalName), ";");
    w.line("const unsigned char ", C, "::bytes[] = {");
    w.put(model.classBytesText);
    w.line("};");
    // Native records are tested first, then constructors, and any other record is written only
    // when hasOwnMember accepts it, as in the header.
    for (const MethodInfo& m : model.methods) {
        if (isNativeRecord(m))
            writeEntryPoint(w, model, m);
        else if (isConstructor(m))
            writeConstructor(w, model, m);
        else if (hasOwnMember(model, m))
            writeDefaultBody(w, model, m);
    }
    writeNamespaceClosing(w, model);
}
