// Type mapping, name helpers and the try/catch fragments.
#include "GeneratorOptions.hpp"
#include "JniNames.hpp"
#include "Shell.hpp"
#include "TypeMapping.hpp"
#include "TempFolders.hpp"

#include <antlr/ANTLRException.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace {

using Strings = std::vector<std::string>;

struct Mapping {
    std::string descriptor;
    std::string java, jni, decl, proxy, fieldCall;
};

// Each test maps with a naming of its own: no substitutions until it sets some, and a set
// that records what the mapped types name.
class TypeMapping : public testing::Test {
protected:
    void setNameSubstitutions(const NameSubstitutionMap* map) { naming.substitutions = map; }
    std::set<std::string> referencedClassNames;
    TypeNaming naming{nullptr, &referencedClassNames};
};

TEST_F(TypeMapping, FieldDescriptorsMapToEveryTypeText)
{
    const Mapping cases[] = {
        {"B", "byte", "jbyte", "jbyte", "jbyte", "Byte"},
        {"C", "char", "jchar", "jchar", "jchar", "Char"},
        {"D", "double", "jdouble", "jdouble", "jdouble", "Double"},
        {"F", "float", "jfloat", "jfloat", "jfloat", "Float"},
        {"I", "int", "jint", "jint", "jint", "Int"},
        {"J", "long", "jlong", "jlong", "jlong", "Long"},
        {"S", "short", "jshort", "jshort", "jshort", "Short"},
        {"Z", "boolean", "jboolean", "jboolean", "jboolean", "Boolean"},
        {"V", "void", "void", "void", "void", "Object"},
        {"Ljava/lang/String;", "java.lang.String", "jobject", "jstring", "::jni_helpers::JStringHelper", "Object"},
        {"Ljava/util/Vector;", "java.util.Vector", "jobject", "CPP_Java_Brovan::java::util::Vector",
         "CPP_Java_Brovan::java::util::Vector", "Object"},
        {"Ljava/util/Map$Entry;", "java.util.Map$Entry", "jobject", "CPP_Java_Brovan::java::util::Map_Entry",
         "CPP_Java_Brovan::java::util::Map_Entry", "Object"},
        {"[I", "int[]", "jintArray", "jintArray", "CPP_Java_Brovan::JIntArray1D", "Object"},
        {"[[I", "int[][]", "jobjectArray", "jintArray", "CPP_Java_Brovan::JIntArray2D", "Object"},
        {"[[Ljava/lang/String;", "java.lang.String[][]", "jobjectArray", "jobjectArray",
         "CPP_Java_Brovan::java::lang::StringArray2D", "Object"},
        {"[Z", "boolean[]", "jbooleanArray", "jbooleanArray", "CPP_Java_Brovan::JBooleanArray1D", "Object"},
    };
    for (const Mapping& c : cases) {
        SCOPED_TRACE(c.descriptor);
        EXPECT_EQ(javaTypeName(c.descriptor), c.java);
        EXPECT_EQ(jniTypeName(c.descriptor), c.jni);
        EXPECT_EQ(declTypeName(naming, c.descriptor), c.decl);
        EXPECT_EQ(proxyTypeName(naming, c.descriptor), c.proxy);
        EXPECT_EQ(fieldCallType(c.descriptor), c.fieldCall);
    }
    // Every class and wrapper named is recorded for the shared declarations; strings are not.
    EXPECT_EQ(referencedClassNames,
              (std::set<std::string>{"JBooleanArray1D", "JIntArray1D", "JIntArray2D", "java.lang.StringArray2D",
                                     "java.util.Map_Entry", "java.util.Vector"}));
}

TEST_F(TypeMapping, MethodDescriptors)
{
    EXPECT_EQ(jmethodType("(I)Ljava/lang/String;"), "java.lang.String");
    EXPECT_EQ(jniMethodType("(I)[B"), "jbyteArray");
    EXPECT_EQ(jniMethodType("I"), "jint"); // a field descriptor is accepted
    EXPECT_EQ(methodHelperType(naming, "Ljava/lang/String;"), "::jni_helpers::JStringHelper");
    EXPECT_EQ(methodHelperType(naming, ")I", true), "jint");
    EXPECT_EQ(methodCallType("()V"), "Void");
    EXPECT_EQ(methodCallType("()[I"), "Object");
    EXPECT_EQ(defaultReturn("()Z"), "return false;");
    EXPECT_EQ(defaultReturn("()V"), "");
    EXPECT_EQ(defaultReturn("()J"), "return 0L;");
    EXPECT_EQ(defaultReturn("()Ljava/lang/String;"), "return 0;");

    const std::string d = "(I[ILjava/lang/String;[[Ljava/lang/Object;)V";
    EXPECT_EQ(jmethodParams(d), (Strings{"int", "int[]", "java.lang.String", "java.lang.Object[][]"}));
    EXPECT_EQ(jniMethodParams(d), (Strings{"jint", "jintArray", "jobject", "jobjectArray"}));
    EXPECT_EQ(methodHelperParams(naming, d), (Strings{"jint", "CPP_Java_Brovan::JIntArray1D", "::jni_helpers::JStringHelper",
                                              "CPP_Java_Brovan::java::lang::ObjectArray2D"}));
    EXPECT_EQ(splitParameters(d), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(genFunctionCallParams(d), ", p0, (jobject)p1, (jobject)p2, (jobject)p3");
    EXPECT_EQ(genFunctionCallParams("()V"), "");
    // The jvalue member that JNI reads for each kind of parameter.
    EXPECT_EQ(jvalueArgumentStores("(ZBCSIJFD[[ZLjava/lang/String;)V", "a"),
              (Strings{"a[0].z = p0;", "a[1].b = p1;", "a[2].c = p2;", "a[3].s = p3;", "a[4].i = p4;", "a[5].j = p5;",
                       "a[6].f = p6;", "a[7].d = p7;", "a[8].l = (jobject)p8;", "a[9].l = (jobject)p9;"}));
    EXPECT_TRUE(jvalueArgumentStores("()V", "a").empty());
    EXPECT_TRUE(splitParameters("I").empty());
    // A descriptor without ")" ends the scan at its end; an L without ";" runs to the end.
    EXPECT_EQ(jmethodParams("(ILjava/lang"), (Strings{"int", "Ljava/lang"}));
}

// A descriptor that is not of the kind a function maps is an error of the class file, not a
// type: it throws the parser's exception, naming the descriptor, which the jobs turn into a
// failure of the class instead of C++ text that cannot compile.
TEST_F(TypeMapping, UnreadableDescriptorsThrow)
{
    struct Case {
        const char* what;
        std::function<void()> map;
        const char* message;
    };
    const Case cases[] = {
        {"jmethodType without )", [] { jmethodType("I"); }, "the method descriptor \"I\" cannot be read"},
        {"jmethodType with ) first", [] { jmethodType(")V"); }, "the method descriptor \")V\" cannot be read"},
        {"jmethodParams", [] { jmethodParams("I"); }, "the method descriptor \"I\" cannot be read"},
        {"jniMethodType of nothing", [] { jniMethodType(""); },
         "the field or method descriptor \"\" cannot be read"},
        {"jniMethodParams", [] { jniMethodParams("I"); }, "the method descriptor \"I\" cannot be read"},
        {"methodHelperType", [this] { methodHelperType(naming, ")I"); },
         "the method descriptor \")I\" cannot be read"},
        {"methodHelperParams", [this] { methodHelperParams(naming, "I"); },
         "the method descriptor \"I\" cannot be read"},
        {"methodCallType", [] { methodCallType("I"); }, "the method descriptor \"I\" cannot be read"},
        {"fieldCallType of nothing", [] { fieldCallType(""); }, "the field descriptor \"\" cannot be read"},
        {"genFunctionCallParams", [] { genFunctionCallParams("V"); }, "the method descriptor \"V\" cannot be read"},
        {"jvalueArgumentStores", [] { jvalueArgumentStores("V", "a"); },
         "the method descriptor \"V\" cannot be read"},
        // What a class file holds reaches the log: a line end in it is shown escaped.
        {"a control character", [] { jmethodParams("I\nJ"); }, "the method descriptor \"I\\nJ\" cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.map();
            ADD_FAILURE() << "no exception";
        } catch (const antlr::ANTLRException& e) {
            EXPECT_EQ(e.getMessage(), c.message);
        }
    }
}

TEST_F(TypeMapping, StringUtilities)
{
    Strings parts{"stale"};
    splitString(parts, "..a..b.", ".");
    EXPECT_EQ(parts, (Strings{"a", "b"}));
    splitString(parts, "...", ".");
    EXPECT_TRUE(parts.empty());
    EXPECT_EQ(replaceAll("java.lang.Object", ".", "/"), "java/lang/Object");
    EXPECT_EQ(replaceAll(".x..y.", ".", "::"), "x::y");
    EXPECT_EQ(replaceAll("", ".", "::"), "");
    EXPECT_EQ(replaceAll("a.b;c", ".;", "-"), "a-b-c");
    EXPECT_EQ(arrayDimensions("[[I"), 2);
    EXPECT_EQ(arrayDimensions(""), 0);
    EXPECT_TRUE(isPrimitiveType("[[V"));
    EXPECT_FALSE(isPrimitiveType("Ljava/lang/Object;"));
}

TEST_F(TypeMapping, NameSubstitution)
{
    EXPECT_EQ(substituteName(naming, "Outer$Inner"), "Outer_Inner");
    // Names that C++ reserves get a trailing underscore.
    EXPECT_EQ(substituteName(naming, "and"), "and_");
    EXPECT_EQ(substituteName(naming, "delete"), "delete_");
    NameSubstitutionMap map{{"Outer$Inner", "Nested"}, {"Other_Name", "X"}, {"util", "utl"}, {"and", "both"}};
    setNameSubstitutions(&map);
    EXPECT_EQ(substituteName(naming, "Outer$Inner"), "Nested");
    EXPECT_EQ(substituteName(naming, "Other$Name"), "Other_Name"); // the map is keyed by the Java name
    EXPECT_EQ(substituteName(naming, "and"), "both");
    EXPECT_EQ(substituteQualifiedName(naming, "pkg.util.Name;"), "pkg.utl.Name;");
    EXPECT_EQ(substituteQualifiedName(naming, ""), "");
    EXPECT_EQ(substituteQualifiedName(naming, "java/util/Vector"), "java/util/Vector"); // one part
    EXPECT_EQ(simpleClassName(naming, "a.b.Outer$Inner"), "Nested");
    EXPECT_EQ(simpleClassName(naming, "Plain"), "Plain");
    EXPECT_EQ(proxyTypeName(naming, "Ljava/util/Vector;"), "CPP_Java_Brovan::java::utl::Vector");
    // The element class of an object array names the class the shared declarations declare.
    EXPECT_EQ(proxyTypeName(naming, "[Ljava/util/Vector;"), "CPP_Java_Brovan::java::utl::VectorArray1D");
    EXPECT_EQ(referencedClassNames.count("java.util.VectorArray1D"), 1u);
    EXPECT_EQ(proxyTypeName(naming, "Lp/Outer$Inner;"), "CPP_Java_Brovan::p::Nested");
}

TEST_F(TypeMapping, CatchBlocksNameTheMember)
{
    std::ostringstream out;
    CodeWriter w(out, 1);
    writeTryOpen(w);
    writeCatchBlocks(w, "M");
    EXPECT_EQ(out.str(), "    try{\n"
                         "    }catch(...){\n"
                         "        ::jni_helpers::rethrowFrom(\"M\");\n"
                         "    }\n");
}

TEST_F(TypeMapping, JniNamesEscapeUtf16Units)
{
    EXPECT_EQ(escapeJniChar('$'), "_00024");
    EXPECT_EQ(escapeJniChar('/'), "_0002f");
    EXPECT_EQ(escapeJniChar('\xe9'), "_000e9");
    EXPECT_EQ(mangleJniName("a_b.c;d[e$"), "a_1b_c_2d_3e_00024");
    EXPECT_EQ(mangleJniName("gr\xc3\xb6\xc3\x9f" "e"), "gr_000f6_000dfe");           // two-byte sequences
    EXPECT_EQ(mangleJniName("\xe6\x97\xa5"), "_065e5");                              // three bytes, one unit
    EXPECT_EQ(mangleJniName("\xed\xa0\xb5\xed\xb2\x9c"), "_0d835_0dc9c");            // modified UTF-8 pair
    EXPECT_EQ(mangleJniName("\xf0\x9d\x92\x9c"), "_0d835_0dc9c");                    // standard four bytes
    EXPECT_EQ(mangleJniName("\xff"), "_000ff");                                      // a stray byte
    EXPECT_EQ(jniNativeName("do_it", "(Ljava/lang/String;[I)V", "pkg.My_Class", false), "Java_pkg_My_1Class_do_1it");
    EXPECT_EQ(jniNativeName("do_it", "(Ljava/lang/String;[I)V", "pkg.My_Class", true),
              "Java_pkg_My_1Class_do_1it__Ljava_lang_String_2_3I");
    EXPECT_EQ(jniNativeName("f", "()V", "pkg.Outer$Inner", true), "Java_pkg_Outer_00024Inner_f__");
    EXPECT_EQ(nativeCallArgs(naming, "(ILjava/lang/Object;)V", 0), "p0, CPP_Java_Brovan::java::lang::Object(JObject_t(p1))");
    EXPECT_EQ(nativeCallArgs(naming, "(ILjava/lang/Object;)V", 1), "CPP_Java_Brovan::java::lang::Object(JObject_t(p1))");
    EXPECT_EQ(nativeCallArgs(naming, "(I)V", 1), "");
}

} // namespace

TEST_F(TypeMapping, ReservedNamesComeFromTheHeadersGeneratedCodeSees)
{
    // Macros of the JNI and C++ headers, types and namespaces of the JNI and runtime headers,
    // and the names generated code itself declares or names unqualified.
    for (const char* name : {"jint", "jobject", "jclass", "jboolean", "jlong", "jmethodID", "jfieldID", "jsize",
                             "JNIEnv", "JNINativeMethod", "JNIInvalidRefType", "JObject_t", "jni_helpers",
                             "JNIEnvHelper", "SUN_JRE", "EXIT_SUCCESS", "JNI_ENOMEM", "EACCES", "NAN", "EOF",
                             "errno", "va_start", "CLOCK_PROCESS_CPUTIME_ID", "std", "CPP_Java_Brovan", "clazz",
                             // predefined in the GNU dialect, which g++ compiles when given no -std
                             "linux", "unix"})
        EXPECT_TRUE(isCppReservedWord(name)) << name;
    // Members of classes and functions of the headers stay free: Java uses them everywhere.
    for (const char* name : {"remove", "getMessage", "size", "length", "getClass", "init", "value", "FindClass",
                             "printf", "clazzLoader", "load", "Object",
                             // template parameters of the runtime's headers, not names at namespace scope
                             "T", "A", "E"})
        EXPECT_FALSE(isCppReservedWord(name)) << name;
    EXPECT_EQ(substituteName(naming, "jint"), "jint_");
    EXPECT_EQ(substituteName(naming, "NAN"), "NAN_");
    // Package and class names too.
    EXPECT_EQ(proxyScope(naming, {"linux"}) + simpleClassName(naming, "linux.unix"), "CPP_Java_Brovan::linux_::unix_");
}

TEST_F(TypeMapping, ClassNamesThatCppCannotHoldAreRefusedWithTheirReason)
{
    struct Case {
        const char* name;
        const char* reason; // empty: the name can be generated
    } const cases[] = {
        {"p.Good", ""},
        {"p/Good$Inner", ""},
        {"Outer$1", ""},
        {"$", ""},
        {"q.\xC3\x9C" "ber", ""},                    // Über
        {"\xF0\x9F\x98\x80", ""},                    // an emoji: C++ names may hold it
        {"class.int", ""},                           // reserved words get "_" as other keywords do
        {"9x", "\"9x\" cannot be a C++ name: it begins with a digit"},
        {"p.-x", "\"-x\" cannot be a C++ name: it holds \"-\""},
        {"A B", "\"A B\" cannot be a C++ name: it holds a space"},
        {"a\nb", "\"a\\nb\" cannot be a C++ name: it holds the control character U+000A"},
        {"p.a;b", "\"a;b\" cannot be a C++ name: it holds \";\""},
        {"[I", "\"[I\" cannot be a C++ name: it holds \"[\""},
        {"/abs/Root", "the name has an empty package or class name"},
        {"p//Double", "the name has an empty package or class name"},
        {"p.", "the name has an empty package or class name"},
        {"", "the name has an empty package or class name"},
        {"p.\xC2\xA0x", "cannot be a C++ name: it holds the character U+00A0"},       // no-break space
        {"p.\xE2\x80\xAEx", "cannot be a C++ name: it holds the character U+202E"},   // a bidirectional control
        {"p.\xCC\x80x", "cannot be a C++ name: it begins with the combining character U+0300"},
        {"p.x\xC0\x80", "cannot be a C++ name: it holds bytes that are not UTF-8"},  // a class file's NUL
        {"p.x\xED\xA0\x80", "cannot be a C++ name: it holds bytes that are not UTF-8"}, // a lone surrogate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(printableText(c.name));
        const std::optional<std::string> reason = classNameProblem(naming, c.name);
        if (*c.reason == '\0') {
            EXPECT_EQ(reason, std::nullopt) << reason.value_or("");
        } else {
            ASSERT_TRUE(reason.has_value());
            EXPECT_NE(reason->find(c.reason), std::string::npos) << *reason;
        }
    }
    // Only the first character may not be a digit or a combining mark.
    EXPECT_EQ(cppIdentifierProblem("x9\xCC\x80"), std::nullopt);
}

TEST_F(TypeMapping, ASubstitutionDecidesTheCppNameButNotTheFileName)
{
    const NameSubstitutionMap map = {{"9x", "Nine"}, {"A B", "A_B"}, {"ok", "not ok"}, {"a\nb", "ab"}};
    setNameSubstitutions(&map);
    EXPECT_EQ(classNameProblem(naming, "p.9x"), std::nullopt);
    EXPECT_EQ(classNameProblem(naming, "A B.C"), std::nullopt);
    EXPECT_EQ(classNameProblem(naming, "p.ok"), "\"ok\" (as \"not ok\") cannot be a C++ name: it holds a space");
    // The files keep the Java name, which an #include cannot give with a line end in it.
    EXPECT_NE(classNameProblem(naming, "p.a\nb").value_or("").find("cannot be in the name of a generated file"),
              std::string::npos);
}

// Every name that generated code quotes goes through cppStringLiteral: whatever it holds, the
// literal ends where it should and holds the name's bytes, as the compiler reads it back.
TEST_F(TypeMapping, NamesInStringLiteralsCannotEndThem)
{
    struct Case {
        std::string name;
        std::string literal;
    } const cases[] = {
        {"p/Plain$Inner", "\"p/Plain$Inner\""},
        {"(Ljava/lang/String;[I)V", "\"(Ljava/lang/String;[I)V\""},
        {"q/\xC3\x9C" "ber\xC0\x80", "\"q/\xC3\x9C" "ber\xC0\x80\""}, // modified UTF-8 stays as JNI takes it
        {"p/Y\";int evil=1;//", "\"p/Y\\\";int evil=1;//\""},
        {"a\\", "\"a\\\\\""},
        {std::string("n\0" "7", 3), "\"n\\0007\""},
        {"line\nend\r", "\"line\\012end\\015\""},
        {"tri?\?/\"", "\"tri\\?\\?/\\\"\""},
        {"\x1b" "1\x7f", "\"\\0331\\177\""},
    };
    std::string program = "#include <cstdio>\nstruct L { const char* text; unsigned long size; };\n"
                          "#define L_(s) {s, sizeof(s) - 1},\nstatic const L literals[] = {\n";
    std::string expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(printableText(c.name));
        const std::string literal = cppStringLiteral(c.name);
        EXPECT_EQ(literal, c.literal);
        EXPECT_EQ(literal.find('\n'), std::string::npos);
        program += "L_(" + literal + ")\n";
        for (unsigned char b : c.name)
            expected += std::to_string(b) + " ";
        expected += "\n";
    }
    program += "};\nint main() {\n  for (const L& l : literals) {\n"
               "    for (unsigned long i = 0; i < l.size; ++i) std::printf(\"%u \", (unsigned char)l.text[i]);\n"
               "    std::printf(\"\\n\");\n  }\n}\n";
    const std::string folder = testsupport::makeTempFolder("literals");
    const std::string base = folder + "/literals";
    std::ofstream(base + ".cpp") << program;
    // Strict C++14 reads trigraphs, as older compilers do by default.
    const std::string build = std::string(PROXY_CXX) + " -std=c++14 -Wall -Werror -Wno-trigraphs -o " +
                              shellQuoted(base) + " " + shellQuoted(base + ".cpp") + " && " + shellQuoted(base) +
                              " > " + shellQuoted(base + ".out");
    ASSERT_EQ(std::system(build.c_str()), 0) << program;
    std::ifstream out(base + ".out");
    const std::string printed((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_EQ(printed, expected) << program;
    std::system(("rm -rf " + shellQuoted(folder)).c_str());
}

TEST_F(TypeMapping, PrintableTextKeepsOneLine)
{
    EXPECT_EQ(printableText("p.Good"), "p.Good");
    EXPECT_EQ(printableText("q.\xC3\x9C" "ber"), "q.\xC3\x9C" "ber");
    EXPECT_EQ(printableText("a\nb\tc\\d\x01\x7f\xff"), "a\\nb\\tc\\\\d\\x01\\x7f\\xff");
}
