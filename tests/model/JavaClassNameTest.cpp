// The spellings of a Java class name, for the shapes that trip up character replacement: a
// nested class, the default package, and '_' in a name (which the file stem shares with '.').
#include "JavaClassName.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct NameCase {
    const char* given;
    const char* dotted;
    const char* internal;
    const char* fileStem;
    const char* cppQualified;
    const char* scoped;   // joined by "::"
    std::vector<std::string> packageParts;
    const char* simpleName;
};

const NameCase nameCases[] = {
    {"java.util.Vector", "java.util.Vector", "java/util/Vector", "java_util_Vector",
     "CPP_Java_Brovan::java::util::Vector", "java::util::Vector", {"java", "util"}, "Vector"},
    {"java/util/Map$Entry", "java.util.Map$Entry", "java/util/Map$Entry", "java_util_Map$Entry",
     "CPP_Java_Brovan::java::util::Map_Entry", "java::util::Map$Entry", {"java", "util"}, "Map$Entry"},
    {"Plain", "Plain", "Plain", "Plain", "CPP_Java_Brovan::Plain", "Plain", {}, "Plain"},
    {"Outer$Inner", "Outer$Inner", "Outer$Inner", "Outer$Inner", "CPP_Java_Brovan::Outer_Inner", "Outer$Inner", {},
     "Outer$Inner"},
    {"sun/nio/cs/UTF_8", "sun.nio.cs.UTF_8", "sun/nio/cs/UTF_8", "sun_nio_cs_UTF_8",
     "CPP_Java_Brovan::sun::nio::cs::UTF_8", "sun::nio::cs::UTF_8", {"sun", "nio", "cs"}, "UTF_8"},
    {"a_b.C", "a_b.C", "a_b/C", "a_b_C", "CPP_Java_Brovan::a_b::C", "a_b::C", {"a_b"}, "C"},
};

TEST(JavaClassName, EveryFormOfEveryShape)
{
    for (const NameCase& c : nameCases) {
        const JavaClassName name(c.given);
        SCOPED_TRACE(c.given);
        EXPECT_EQ(name.dotted(), c.dotted);
        EXPECT_EQ(name.internal(), c.internal);
        EXPECT_EQ(name.fileStem(), c.fileStem);
        EXPECT_EQ(name.fileName("JNIProxy", ".h"), std::string(c.fileStem) + "JNIProxy.h");
        EXPECT_EQ(name.cppQualified(), c.cppQualified);
        EXPECT_EQ(name.joined("::"), c.scoped);
        EXPECT_EQ(name.joined("."), c.dotted);
        EXPECT_EQ(name.joined("/"), c.internal);
        EXPECT_EQ(name.packageParts(), c.packageParts);
        EXPECT_EQ(name.simpleName(), c.simpleName);
        // Either spelling names the same class.
        EXPECT_EQ(JavaClassName(name.internal()), name);
    }
}

TEST(JavaClassName, FileStemsOfDifferentClassesMayMeetAndAreNeverReadBack)
{
    // a_b.C and a.b_C (and a.b.C) share one stem: only the name makes the stem.
    EXPECT_EQ(JavaClassName("a_b.C").fileStem(), JavaClassName("a.b_C").fileStem());
    EXPECT_NE(JavaClassName("a_b.C"), JavaClassName("a.b_C"));
    EXPECT_LT(JavaClassName("a.b_C"), JavaClassName("a_b.C"));
}

TEST(JavaClassName, EmptyName)
{
    const JavaClassName name;
    EXPECT_TRUE(name.empty());
    EXPECT_TRUE(name.packageParts().empty());
    EXPECT_EQ(name.simpleName(), "");
    EXPECT_EQ(name.joined("::"), "");
}

} // namespace
