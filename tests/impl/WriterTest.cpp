// The generated C++ header and source of an implementation class, from a model of methods
// as the generator's member intake keeps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "GeneratorOptions.hpp"
#include "ImplementationWriter.hpp"

namespace {

// Builds one method entry for the model; the pair helper below uses it for both members of a pair,
// so their flags differ only in the 0x0100 bit, which the class file format defines as native.
MethodInfo method(const std::string& name, const std::string& descriptor, unsigned short flags) {
    MethodInfo m;
    m.setName(name);
    m.setDescriptor(descriptor);
    m.setAccessFlags(flags);
    return m;
}

// The concrete method and its native companion, as the builder hands them over.
void addPair(ImplementationModel& model, const std::string& name, const std::string& descriptor) {
    // The companion is named "native0" plus the name, and its descriptor gains a leading J (a
    // long) after the opening parenthesis: substr(1) drops "(", so "(I)I" becomes "(JI)I".
    model.methods.push_back(method(name, descriptor, 0x0001));
    model.methods.push_back(method("native0" + name, "(J" + descriptor.substr(1), 0x0101));
}

// Builds a model with one concrete/native pair per (name, descriptor), sorts them, then prepares
// it for className; the tests then check the fields preparation fills: packageParts, dottedName,
// simpleName and jniNames.
ImplementationModel makeModel(const std::string& className, const std::string& internalName,
                              const std::vector<std::pair<std::string, std::string>>& methods,
                              const NameSubstitutionMap* substitutions = nullptr) {
    ImplementationModel model;
    // Null when a test passes no map. The model holds only a pointer, so the map must outlive
    // every use of the model; SubstitutedAndDollarNames keeps it in scope for the whole test.
    model.naming.substitutions = substitutions;
    model.indent = nameStems::indent;
    model.internalName = internalName;
    model.classBytesText = "0xca,0xfe";
    for (const auto& m : methods)
        addPair(model, m.first, m.second);
    // The intake's order: by name immediately followed by descriptor.
    std::sort(model.methods.begin(), model.methods.end(), [](const MethodInfo& a, const MethodInfo& b) {
        // The key is the name and descriptor joined into one string, so "put(I)V" sorts before
        // "put(Ljava/lang/String;)V" because 'I' < 'L', and "native0put(JI)V" sorts before
        // "put(I)V" because 'n' < 'p'.
        return a.getName() + a.getDescriptor() < b.getName() + b.getDescriptor();
    });
    // Runs only after the sort, so preparation sees the methods in intake order.
    prepareImplementationModel(model, className);
    return model;
}

// Writes the header into a string stream so the tests can compare it as text.
std::string header(const ImplementationModel& model) {
    std::ostringstream out;
    writeImplementationHeader(out, model);
    return out.str();
}

// The source is its head followed by its body; pch is passed to the head, and with false the head
// starts with the defproxies include, as InterfaceWithoutMethods checks.
std::string source(const ImplementationModel& model, bool pch = true) {
    std::ostringstream out;
    writeSourceHead(out, model, pch);
    writeImplementationSourceBody(out, model);
    return out.str();
}

// Substring test; the checks below match fragments with their exact indentation and line breaks.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST(Writer, DefaultPackageUsesNoPackageNamespaces) {
    // An internal name without a slash leaves packageParts empty, so the header opens only the
    // outer namespace and the class sits one level in.
    ImplementationModel model = makeModel("Plain", "JNIImplementationOfPlain", {{"run", "(I)I"}});
    EXPECT_TRUE(model.packageParts.empty());
    EXPECT_EQ(model.dottedName, "JNIImplementationOfPlain");
    const std::string h = header(model);
    // The JNI name has no parameter suffix because only one native0run exists; the native adds
    // JNIEnv*, jobject and the jlong peer before the Java parameters.
    EXPECT_EQ(h,
              "#pragma once\n"
              "\n"
              "#include \"JNIInteface.h\"\n"
              "\n"
              "namespace CPP_Java_Brovan{\n"
              "#ifdef __JNIHDLL\n"
              "class __declspec(dllexport) PlainJNIImpl: public jni_helpers::JNIInterface{\n"
              "#elif __USEDLL\n"
              "class __declspec(dllimport) PlainJNIImpl: public jni_helpers::JNIInterface{\n"
              "#else\n"
              "class PlainJNIImpl: public jni_helpers::JNIInterface{\n"
              "#endif\n"
              "    static const JNINativeMethod methods[];\n"
              "    static const unsigned char bytes[];\n"
              "    static const char* _clazzName;\n"
              "public:\n"
              "    PlainJNIImpl();\n"
              "    PlainJNIImpl(const PlainJNIImpl& o):JNIInterface(o){}\n"
              "    virtual jint run(jint){return 0;}\n"
              "};\n"
              "namespace PlainJNIImpl_Native{ extern \"C\" {\n"
              "jint JNICALL Java_JNIImplementationOfPlain_native0run(JNIEnv *, jobject, jlong, jint);\n"
              "}}\n"
              "}\n");
    const std::string s = source(model);
    EXPECT_TRUE(contains(s, "const JNINativeMethod CPP_Java_Brovan::PlainJNIImpl::methods[] = {\n"));
    EXPECT_TRUE(contains(s, "     reinterpret_cast<void*>(&CPP_Java_Brovan::PlainJNIImpl_Native::"
                            "Java_JNIImplementationOfPlain_native0run)},\n"));
    EXPECT_TRUE(contains(s, "        return ((CPP_Java_Brovan::PlainJNIImpl*)peer)->run(p1);\n"));
    // A non-void entry point returns on every path, also after reporting a C++ failure.
    EXPECT_TRUE(contains(s, "        jni_helpers::JNIEnvHelper::ThrowCaught(\"An error in the native code.\");\n"
                            "    }\n"
                            "    return 0;\n"
                            "}\n"));
    // The source ends with two closing braces, each on its own line.
    EXPECT_EQ(s.substr(s.size() - 4), "}\n}\n");
}

TEST(Writer, OverloadedNativesGetTheirParametersInTheJniName) {
    ImplementationModel model = makeModel("implfix.Overloads", "implfix/JNIImplementationOfOverloads",
                                          {{"put", "(I)V"}, {"put", "(Ljava/lang/String;)V"}, {"size", "()I"}});
    EXPECT_EQ(model.jniNames["native0put(JI)V"], "Java_implfix_JNIImplementationOfOverloads_native0put__JI");
    EXPECT_EQ(model.jniNames["native0put(JLjava/lang/String;)V"],
              "Java_implfix_JNIImplementationOfOverloads_native0put__JLjava_lang_String_2");
    EXPECT_EQ(model.jniNames["native0size(J)I"], "Java_implfix_JNIImplementationOfOverloads_native0size");
    const std::string h = header(model);
    // Eight spaces of indent here, versus four in the default package, because the package adds a
    // namespace level.
    EXPECT_TRUE(contains(h, "        virtual void put(jint){}\n"));
    EXPECT_TRUE(contains(h, "        virtual void put(::jni_helpers::JStringHelper){}\n"));
    EXPECT_TRUE(contains(h, "void JNICALL Java_implfix_JNIImplementationOfOverloads_native0put__JLjava_lang_String_2"
                            "(JNIEnv *, jobject, jlong, jobject);\n"));
    const std::string s = source(model);
    // A String parameter arrives as jobject and reaches the C++ object as a string holder.
    EXPECT_TRUE(contains(s, "    JNIEnv* env, jobject, jlong peer, jobject p1\n"));
    EXPECT_TRUE(contains(s, "->put(::jni_helpers::JStringHelper(JObject_t(p1)));\n"));
}

TEST(Writer, SubstitutedAndDollarNames) {
    // The map renames both the class stem and the method; the Java class name in _clazzName is
    // left unchanged.
    NameSubstitutionMap substitutions{{"Listener", "Hearer"}, {"onEvent", "handle"}};
    ImplementationModel listener =
        makeModel("a.b.Listener", "a/b/JNIImplementationOfListener", {{"onEvent", "(I)V"}}, &substitutions);
    ImplementationModel entry = makeModel("implfix.Outer$Entry", "implfix/JNIImplementationOfOuter$Entry",
                                          {{"key", "()Ljava/lang/String;"}}, &substitutions);
    const std::string h = header(listener);
    const std::string listenerSource = source(listener);

    EXPECT_EQ(listener.simpleName, "Hearer");
    EXPECT_EQ(listener.dottedName, "a.b.JNIImplementationOfHearer");
    EXPECT_TRUE(contains(h, "        class HearerJNIImpl: public jni_helpers::JNIInterface{\n"));
    EXPECT_TRUE(contains(h, "            virtual void handle(jint){}\n"));
    // The Java class keeps the name its bytes define.
    EXPECT_TRUE(contains(listenerSource, "->handle(p1);\n"));
    EXPECT_TRUE(contains(listenerSource, "const char* HearerJNIImpl::_clazzName = \"a/b/JNIImplementationOfListener\";\n"));

    // The '$' of a nested class becomes '_' in the C++ name, while _clazzName keeps the '$'.
    EXPECT_EQ(entry.simpleName, "Outer_Entry");
    const std::string s = source(entry);
    EXPECT_TRUE(contains(s, "const char* Outer_EntryJNIImpl::_clazzName = \"implfix/JNIImplementationOfOuter$Entry\";\n"));
    // An object result becomes a new local reference.
    EXPECT_TRUE(contains(s, "        return ::jni_helpers::JNIEnvHelper::NewLocalRef(((CPP_Java_Brovan::implfix::"
                            "Outer_EntryJNIImpl*)peer)->key());\n"));
    // An object result is declared as JObject_t with a default body returning 0.
    EXPECT_TRUE(contains(header(entry), "        virtual JObject_t key(){return 0;}\n"));
}

TEST(Writer, InterfaceWithoutMethods) {
    ImplementationModel model = makeModel("implfix.Empty", "implfix/JNIImplementationOfEmpty", {});
    const std::string h = header(model);
    // The native namespace is still opened and closed with nothing in it.
    EXPECT_TRUE(contains(h, "namespace EmptyJNIImpl_Native{ extern \"C\" {\n}}\n}}\n"));
    EXPECT_FALSE(contains(h, "virtual"));
    const std::string s = source(model, false);
    // rfind from position 0 finds only a match at the start, so this is a prefix check.
    EXPECT_EQ(s.rfind("#include \"defproxies.h\"\n", 0), 0u);
    // No empty array: one unused entry, and nothing registered.
    EXPECT_TRUE(contains(s, "methods[] = {\n    {0, 0, 0}\n};\n"));
    // Registration gets a count of 0, so the single placeholder entry is never read.
    EXPECT_TRUE(contains(s, "JNIInterface::init(_clazzName, methods, 0, reinterpret_cast<const jbyte*>(bytes), sizeof(bytes));"));
    EXPECT_FALSE(contains(s, "JNICALL"));
}

TEST(Writer, TypesOfParametersAndResults) {
    ImplementationModel model = makeModel("p.T", "p/JNIImplementationOfT",
                                          {{"a", "([I[[ILjava/lang/Object;[Ljava/lang/String;)[I"},
                                           {"b", "(ZBCSJFD)Z"}});
    const std::string h = header(model);
    EXPECT_TRUE(contains(h, "virtual jintArray a(CPP_Java_Brovan::JIntArray1D, CPP_Java_Brovan::JIntArray2D, "
                            "CPP_Java_Brovan::java::lang::Object, CPP_Java_Brovan::java::lang::StringArray1D)"
                            "{return 0;}\n"));
    EXPECT_TRUE(contains(h, "virtual jboolean b(jboolean, jbyte, jchar, jshort, jlong, jfloat, "
                            "jdouble){return false;}\n"));
    EXPECT_TRUE(contains(h, "(JNIEnv *, jobject, jlong, jintArray, jobjectArray, jobject, jobjectArray);\n"));
    const std::string s = source(model);
    EXPECT_TRUE(contains(s, "->a(CPP_Java_Brovan::JIntArray1D(JObject_t(p1)), CPP_Java_Brovan::JIntArray2D(JObject_t(p2)), "
                            "CPP_Java_Brovan::java::lang::Object(JObject_t(p3)), "
                            "CPP_Java_Brovan::java::lang::StringArray1D(JObject_t(p4)));\n"));
    // Primitive parameters are passed through without conversion; only reference parameters are
    // wrapped from JObject_t.
    EXPECT_TRUE(contains(s, "->b(p1, p2, p3, p4, p5, p6, p7);\n    }catch(...){\n"));
    // A boolean result defaults to false rather than 0.
    EXPECT_TRUE(contains(s, "    return false;\n}\n"));
}

TEST(Writer, NamesOfBaseMembersAndCppWordsStayUsable) {
    // The C++ keywords delete and and get a trailing underscore, but init and clear, which the
    // JNIInterface base also declares, keep their names.
    ImplementationModel model = makeModel("implfix.Clashing", "implfix/JNIImplementationOfClashing",
                                          {{"init", "(I)I"}, {"clear", "()V"}, {"delete", "()V"}, {"and", "(II)I"},
                                           {"bytes", "()[B"}, {"ClashingJNIImpl", "()V"}});
    const std::string h = header(model);
    EXPECT_TRUE(contains(h, "virtual jint init(jint){return 0;}\n"));
    EXPECT_TRUE(contains(h, "virtual void delete_(){}\n"));
    EXPECT_TRUE(contains(h, "virtual jint and_(jint, jint){return 0;}\n"));
    // A using declaration keeps the base's clear reachable in the public section, and the base's
    // init in a protected section, next to the generated overloads.
    EXPECT_TRUE(contains(h, "        using jni_helpers::JNIInterface::clear;\n"
                            "    protected:\n"
                            "        using jni_helpers::JNIInterface::init;\n"
                            "    };\n"));
    const std::string s = source(model);
    EXPECT_TRUE(contains(s, "->delete_();\n"));
    EXPECT_TRUE(contains(s, "->and_(p1, p2);\n"));
    // Names the generated class declares itself.
    EXPECT_TRUE(contains(h, "virtual jbyteArray bytes_(){return 0;}\n"));
    EXPECT_TRUE(contains(h, "virtual void ClashingJNIImpl_(){}\n"));
    EXPECT_TRUE(contains(s, "->bytes_();\n"));
}
