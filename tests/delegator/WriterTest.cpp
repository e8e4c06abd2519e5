// The C++ text of a delegator, written from a model of records: layout by package depth, names
// that C++ or the class itself reserve, array results, constructor arguments, substitutions,
// and the intake through which the builder hands over its records.
#include <antlr/ANTLRException.hpp>
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "Delegator.hpp"
#include "DelegatorText.hpp"
#include "GeneratorOptions.hpp"
#include "ProxyGenerator.hpp"

namespace {

// Builds a bare method record from a name, a JVM descriptor and access flags. Flags default to
// public, so tests pass flags only where they matter, as with the synchronized duplicate in the
// intake test.
MethodInfo record(const std::string& name, const std::string& descriptor, unsigned short flags = ACC_PUBLIC) {
    MethodInfo m;
    m.setName(name);
    m.setDescriptor(descriptor);
    m.setAccessFlags(flags);
    return m;
}

// A method and its native companion, in set order of their keys.
void addPair(ClassModel::MethodSet& set, const std::string& name, const std::string& descriptor) {
    set.insert(record(name, descriptor));
    // The companion takes a long first: substr(1) drops the descriptor's opening parenthesis and
    // "(J" is put back in front, so "()I" becomes "(J)I". This jlong is the extra parameter in
    // every Java_..._native0 entry point the header tests expect.
    set.insert(record("native0" + name, "(J" + descriptor.substr(1), ACC_PUBLIC | ACC_NATIVE));
}

// Sets up a model as the writer tests need it. With parts {"a","b"} and simple name "X",
// jniClassText becomes "a.b.XJNIDelegator". Methods are copied in the set's key order, which is
// the order the expected members and calls appear in.
DelegatorModel modelOf(const std::string& simple, const std::vector<std::string>& parts,
                       const ClassModel::MethodSet& set, const NameSubstitutionMap* substitutions = nullptr) {
    DelegatorModel model;
    // The model only points at the map, so the map must outlive the model; in the substitution
    // test it lives on that test's stack.
    model.naming.substitutions = substitutions;
    model.indent = "    ";
    model.simpleName = simple;
    model.className = simple + "JNIDelegator";
    model.packageParts = parts;
    for (const std::string& part : parts)
        model.jniClassText += part + ".";
    model.jniClassText += model.className;
    model.internalName = "x/Delegator" + simple;
    model.classBytesText = "0x01";
    model.methods.assign(set.begin(), set.end());
    // Entry names are assigned only once the methods and jniClassText are in place. The
    // result-type test assigns them again after changing ownKeys, since those keys affect which
    // method keeps a name.
    assignEntryNames(model, model.jniClassText);
    return model;
}

// Writes into a string stream so that tests can search the generated header as plain text.
std::string header(const DelegatorModel& model) {
    std::ostringstream out;
    writeDelegatorHeader(out, model);
    return out.str();
}

std::string source(const DelegatorModel& model) {
    std::ostringstream out;
    // The source is its head followed by its body, in that order, so checks on how the text ends
    // see the body's closing braces.
    writeSourceHead(out, model, false);
    writeDelegatorSourceBody(out, model);
    return out.str();
}

// True when part occurs anywhere in text; none of the checks depend on where.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

// Indentation grows by four spaces per package part. With no parts the class starts at column 0
// and its members at 4; with three parts the class starts at 12 and members at 16. Both files
// close with one brace per part plus one for the outer namespace: "}\n" for none, "}}}}\n" for
// three.
TEST(DelegatorText, LayoutFollowsThePackageDepth) {
    ClassModel::MethodSet set;
    set.insert(record("<init>", "()V"));
    addPair(set, "size", "()I");
    struct Case {
        std::vector<std::string> parts;
        const char* classHead;
        const char* member;
        const char* last;
    } cases[] = {
        {{}, "class XJNIDelegator: public jni_helpers::JNIInterface{\n", "    virtual jint size();\n", "}\n"},
        {{"a", "b", "c"}, "            class XJNIDelegator: public jni_helpers::JNIInterface{\n",
         "                virtual jint size();\n", "}}}}\n"},
    };
    for (const Case& c : cases) {
        const DelegatorModel model = modelOf("X", c.parts, set);
        const std::string h = header(model);
        EXPECT_TRUE(contains(h, c.classHead)) << h;
        EXPECT_TRUE(contains(h, c.member)) << h;
        EXPECT_EQ(h.substr(h.size() - std::string(c.last).size()), c.last);
        const std::string s = source(model);
        EXPECT_EQ(s.substr(s.size() - std::string(c.last).size()), c.last);
        // The k-th namespace opens at 4*(k+1) spaces, e.g. "c" (k=2) at twelve.
        for (size_t k = 0; k < c.parts.size(); ++k)
            EXPECT_TRUE(contains(h, std::string(4 * (k + 1), ' ') + "namespace " + c.parts[k] + "{\n")) << h;
    }
    // The full tail of a package-less header: both constructors, the member, the class end, then
    // each entry point in an extern "C" block. The entry point takes JNIEnv*, jobject and the
    // companion's jlong.
    const std::string h = header(modelOf("X", {}, set));
    EXPECT_TRUE(contains(h, "    XJNIDelegator(const XJNIDelegator& o):JNIInterface(o){}\n"
                            "    XJNIDelegator(JObject_t delegatedObj);\n"
                            "    virtual jint size();\n"
                            "};\n"
                            "namespace XJNIDelegator_Native{ extern \"C\" {\n"
                            "jint JNICALL Java_XJNIDelegator_native0size(JNIEnv *, jobject, jlong);\n"
                            "}}\n"))
        << h;
}

// C++ keywords (delete, and) and names the generated class already uses (getDelegator, methods,
// the class's own name) get a trailing underscore. init and clear keep their names, and the base's
// members of those names stay reachable through using declarations: clear as public, init under
// protected.
TEST(DelegatorText, NamesReservedInCppOrByTheClass) {
    ClassModel::MethodSet set;
    for (const char* name : {"delete", "and", "getDelegator", "methods", "XJNIDelegator", "init", "clear"})
        addPair(set, name, "()V");
    const DelegatorModel model = modelOf("X", {"p"}, set);
    const std::string h = header(model);
    for (const char* declared : {"virtual void delete_();", "virtual void and_();", "virtual void getDelegator_();",
                                 "virtual void methods_();", "virtual void XJNIDelegator_();", "virtual void init();",
                                 "virtual void clear();"})
        EXPECT_TRUE(contains(h, declared)) << declared << "\n" << h;
    // Members that the base's would be hidden by stay reachable.
    EXPECT_TRUE(contains(h, "        using jni_helpers::JNIInterface::clear;\n"
                            "    protected:\n"
                            "        using jni_helpers::JNIInterface::init;\n"))
        << h;
    // The source uses the renamed members in both its calls and its definitions.
    const std::string s = source(model);
    EXPECT_TRUE(contains(s, "->delete_();")) << s;
    EXPECT_TRUE(contains(s, "void XJNIDelegator::getDelegator_\n")) << s;
    // The Java names stay in the calls to the delegate and in the natives table.
    EXPECT_TRUE(contains(s, "GetMethodID(objClass, \"delete\", \"()V\")")) << s;
    // The natives table pairs the Java companion name with its "(J)V" descriptor, not the C++
    // name.
    EXPECT_TRUE(contains(s, "{const_cast<char*>(\"native0getDelegator\"), const_cast<char*>(\"(J)V\"), \n")) << s;
}

// An int[] result or parameter maps to JIntArray1D; a String[] maps to StringArray1D inside
// java::lang. Header declarations and source definitions must name the same type.
TEST(DelegatorText, ArrayResultsHaveOneTypeInBothFiles) {
    ClassModel::MethodSet set;
    addPair(set, "twice", "([I)[I");
    addPair(set, "split", "(Ljava/lang/String;)[Ljava/lang/String;");
    const DelegatorModel model = modelOf("X", {"p"}, set);
    const std::string h = header(model);
    const std::string s = source(model);
    EXPECT_TRUE(contains(h, "virtual CPP_Java_Brovan::JIntArray1D twice(CPP_Java_Brovan::JIntArray1D p0);")) << h;
    EXPECT_TRUE(contains(s, "CPP_Java_Brovan::JIntArray1D XJNIDelegator::twice\n")) << s;
    EXPECT_TRUE(contains(h, "virtual CPP_Java_Brovan::java::lang::StringArray1D split(")) << h;
    EXPECT_TRUE(contains(s, "CPP_Java_Brovan::java::lang::StringArray1D XJNIDelegator::split\n")) << s;
    // The entry point hands Java the JNI array type; the default body takes the delegate's
    // array as an object result.
    EXPECT_TRUE(contains(s, "return static_cast<jintArray>(::jni_helpers::JNIEnvHelper::NewLocalRef("
                            "((CPP_Java_Brovan::p::XJNIDelegator*)peer)->twice(CPP_Java_Brovan::JIntArray1D("
                            "JObject_t(p1)))));\n"))
        << s;
    // The default body looks up the method by its Java name and descriptor and passes p0 cast to
    // jobject. It wraps the returned object in JObject_t and frees both local references before
    // returning.
    EXPECT_TRUE(contains(s, "        JObject_t result;\n"
                            "        jclass objClass = ::jni_helpers::JNIEnvHelper::GetObjectClass(getDelegator());\n"
                            "        jmethodID mthID = ::jni_helpers::JNIEnvHelper::GetMethodID(objClass, \"twice\", "
                            "\"([I)[I\");\n"
                            "        ::jni_helpers::JNIEnvHelper::DeleteLocalRef(objClass);\n"
                            "        jobject o = ::jni_helpers::JNIEnvHelper::CallObjectMethod(getDelegator(), mthID, "
                            "(jobject)p0);\n"
                            "        result = JObject_t(o);\n"
                            "        ::jni_helpers::JNIEnvHelper::DeleteLocalRef(o);\n"
                            "        return result;\n"))
        << s;
}

// A parameterless constructor passes a null jvalue pointer to init. A constructor with parameters
// fills one jvalue per argument, with String mapped to JStringHelper, and passes its own
// descriptor. Any JVMException is rethrown wrapped, and any other exception becomes "System
// Error".
TEST(DelegatorText, ConstructorsPassTheirArguments) {
    ClassModel::MethodSet set;
    set.insert(record("<init>", "()V"));
    set.insert(record("<init>", "(ILjava/lang/String;[I)V"));
    const std::string s = source(modelOf("X", {"p"}, set));
    EXPECT_TRUE(contains(s, "XJNIDelegator::XJNIDelegator\n"
                            "(\n"
                            "    JObject_t delegatedObj\n"
                            ")\n"
                            "{\n"
                            "    try{\n"
                            "        jvalue* params = 0;\n"
                            "        JNIInterface::init(delegatedObj, _clazzName, methods, 0, "
                            "reinterpret_cast<const jbyte*>(bytes), sizeof(bytes), \"()V\", params);\n"))
        << s;
    // Each argument lands in the jvalue field named by its letter: i for jint, l for the String
    // and the int[].
    EXPECT_TRUE(contains(s, "XJNIDelegator::XJNIDelegator\n"
                            "(\n"
                            "    JObject_t delegatedObj, \n"
                            "    jint p0, \n"
                            "    ::jni_helpers::JStringHelper p1, \n"
                            "    CPP_Java_Brovan::JIntArray1D p2\n"
                            ")\n"
                            "{\n"
                            "    try{\n"
                            "        jvalue params[3];\n"
                            "        params[0].i = p0;\n"
                            "        params[1].l = p1;\n"
                            "        params[2].l = p2;\n"
                            "        JNIInterface::init(delegatedObj, _clazzName, methods, 0, "
                            "reinterpret_cast<const jbyte*>(bytes), sizeof(bytes), \"(ILjava/lang/String;[I)V\", "
                            "params);\n"
                            "    }catch(::jni_helpers::JVMException e){\n"
                            "        throw ::jni_helpers::JVMException(e.getMessage(), e);\n"
                            "    }catch(...){\n"
                            "        throw ::jni_helpers::JVMException(\"System Error\");\n"
                            "    }\n"
                            "}\n"))
        << s;
    // Without natives the table keeps one unused element.
    EXPECT_TRUE(contains(s, "methods[] = {\n    {0, 0, 0}\n};\n")) << s;
}

// jvalueParams gives one jvalue field letter per parameter: a primitive's descriptor letter in
// lower case (Z to z, J to j), and l for any class or array of any depth, including nested class
// names with $. "()V" gives an empty list. A descriptor without parentheses throws ANTLRException.
TEST(DelegatorText, JvalueLetters) {
    struct Case {
        const char* descriptor;
        std::vector<std::string> letters;
    } cases[] = {
        {"()V", {}},
        {"(ILjava/lang/String;[I)V", {"i", "l", "l"}},
        {"(ZBCSIJFD)V", {"z", "b", "c", "s", "i", "j", "f", "d"}},
        {"([[Ljava/lang/Object;[[JLa/B$C;)V", {"l", "l", "l"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jvalueParams(c.descriptor), c.letters) << c.descriptor;
    EXPECT_THROW(jvalueParams("I"), antlr::ANTLRException);
}

// Substitutions reach only the C++ names (namespace pkg to pk, member size to count). The JNI
// symbol Java_pkg_..._native0size and the GetMethodID lookup keep the Java names, or the JVM could
// not bind them.
TEST(DelegatorText, SubstitutionsRenameTheCppSideOnly) {
    NameSubstitutionMap names{{"pkg", "pk"}, {"size", "count"}};
    ClassModel::MethodSet set;
    addPair(set, "size", "()I");
    const DelegatorModel model = modelOf("X", {"pkg"}, set, &names);
    const std::string h = header(model);
    const std::string s = source(model);
    EXPECT_TRUE(contains(h, "    namespace pk{\n")) << h;
    EXPECT_TRUE(contains(h, "virtual jint count();")) << h;
    EXPECT_TRUE(contains(h, "Java_pkg_XJNIDelegator_native0size")) << h;
    EXPECT_TRUE(contains(s, "->count();")) << s;
    EXPECT_TRUE(contains(s, "GetMethodID(objClass, \"size\", \"()I\")")) << s;
}

// Records are kept per name and descriptor, and the first one wins. The synchronized duplicate is
// dropped, leaving three records whose first keeps only ACC_PUBLIC; the $ name and the nested
// class descriptor count as ordinary records.
TEST(DelegatorIntake, FirstRecordPerKeyStaysAndNestedClassNamesAreKept) {
    DelegatedMethods d;
    d.add(record("run", "()V", ACC_PUBLIC));
    d.add(record("run", "()V", ACC_PUBLIC | ACC_SYNCHRONIZED));
    d.add(record("tag$x", "()V"));
    d.add(record("take", "(La/Outer$Inner;)V"));
    ASSERT_EQ(d.all().size(), 3u);
    EXPECT_EQ(d.all().begin()->getName(), "run");
    EXPECT_EQ(d.all().begin()->accessFlags, ACC_PUBLIC);
}

// One name and list of parameters with results that no one C++ member can return: the class's
// own method keeps the name, every other one gets its result's kind appended, and each entry
// point calls the member of its own descriptor (a wider result the member of a narrower one).
TEST(DelegatorText, ResultsOfNoCommonTypeGetMembersOfTheirOwn) {
    // own lists name-plus-descriptor keys of methods declared by the class itself. members and
    // calls are the texts the loop extracts from the header and the source.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> methods;
        std::set<std::string> own;
        std::vector<std::string> members;  // the header's virtual members, in order
        std::vector<std::string> calls;    // the member each entry point calls, in set order
    } cases[] = {
        {"the class's boolean one and the interface's void one",
         {{"addFirst", "(Ljava/lang/Object;)Z"}, {"addFirst", "(Ljava/lang/Object;)V"}},
         {"addFirst(Ljava/lang/Object;)Z"},
         {"void addFirst_void(CPP_Java_Brovan::java::lang::Object p0)",
          "jboolean addFirst(CPP_Java_Brovan::java::lang::Object p0)"},
         {"addFirst_void", "addFirst"}},
        {"none of its own: the first in set order keeps the name",
         {{"addFirst", "(Ljava/lang/Object;)Z"}, {"addFirst", "(Ljava/lang/Object;)V"}},
         {},
         {"void addFirst(CPP_Java_Brovan::java::lang::Object p0)",
          "jboolean addFirst_boolean(CPP_Java_Brovan::java::lang::Object p0)"},
         {"addFirst", "addFirst_boolean"}},
        {"a wider result served by the narrower of two unrelated ones",
         {{"f", "()I"}, {"f", "()Ljava/lang/Object;"}, {"f", "()Ljava/lang/String;"}},
         {},
         {"jint f()", "::jni_helpers::JStringHelper f_String()"},
         {"f", "f_String", "f_String"}},
        {"arrays of related elements share the member of the narrower",
         {{"toArray", "()[Ljava/lang/Object;"}, {"toArray", "()[Ljava/lang/String;"}},
         {"toArray()[Ljava/lang/Object;"},
         {"CPP_Java_Brovan::java::lang::StringArray1D toArray()"},
         {"toArray", "toArray"}},
        {"arrays, and a name that a Java method already bears",
         {{"items", "()[I"}, {"items", "()[[Ljava/util/Map$Entry;"}, {"items_intArray", "()V"}},
         {"items()[[Ljava/util/Map$Entry;"},
         {"CPP_Java_Brovan::JIntArray1D items_intArray_()", "CPP_Java_Brovan::java::util::Map_EntryArray2D items()",
          "void items_intArray()"},
         {"items_intArray_", "items", "items_intArray"}},
    };
    for (const Case& c : cases) {
        ClassModel::MethodSet set;
        for (const auto& m : c.methods)
            addPair(set, m.first, m.second);
        DelegatorModel model = modelOf("Old", {"p"}, set);
        model.ownKeys = c.own;
        assignEntryNames(model, model.jniClassText);
        std::vector<std::string> members;
        // Each member is the text between "virtual " (eight characters) and the line's last
        // semicolon.
        std::istringstream h(header(model));
        for (std::string line; std::getline(h, line);)
            if (line.find("virtual ") != std::string::npos)
                members.push_back(line.substr(line.find("virtual ") + 8, line.rfind(';') - line.find("virtual ") - 8));
        EXPECT_EQ(members, c.members) << c.what;
        std::vector<std::string> calls;
        const std::string text = source(model);
        // Every entry point calls through "*)peer)->", nine characters. The member name runs from
        // there to the next parenthesis, e.g. "...*)peer)->addFirst_void(" gives addFirst_void.
        // The search resumes one past each hit, so every call is collected in source order.
        for (size_t at = text.find("*)peer)->"); at != std::string::npos; at = text.find("*)peer)->", at + 1))
            calls.push_back(text.substr(at + 9, text.find('(', at + 9) - at - 9));
        EXPECT_EQ(calls, c.calls) << c.what;
    }
}
