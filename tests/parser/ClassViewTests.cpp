// The typed view of a parsed class: names, supertypes, members and generic signatures of
// javac's class files, and empty texts for pool indices that name nothing of the kind asked.
#include "ClassImage.hpp"

#include "ClassView.hpp"
#include "ParseClass.hpp"
#include "ZipEntries.hpp"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

ClassView viewOf(const std::vector<unsigned char>& bytes)
{
    return ClassView(parseClassBytes(bytes.data(), bytes.size()).tree);
}

ClassView fixtureView(const std::string& relative)
{
    return viewOf(testsupport::readFileBytes(std::string(FIXTURES_DIR) + "/" + relative));
}

// Members as "flags name descriptor [signature]", one after another.
std::string describe(const std::vector<MemberView>& members)
{
    std::string out;
    for (const MemberView& m : members) {
        char flags[8];
        std::snprintf(flags, sizeof flags, "%04x", m.flags);
        out += std::string(flags) + " " + m.name + " " + m.descriptor + (m.signature.empty() ? "" : " " + m.signature) + ";";
    }
    return out;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ",") + n;
    return out;
}

} // namespace

TEST(ClassView, ReadsJavacClassFiles)
{
    struct Case {
        const char* file;
        bool isInterface;
        const char* name;
        const char* super;
        const char* interfaces;
        const char* signature;
        const char* fields;
        const char* methods; // empty: not compared
    } cases[] = {
        {"legacy/q/Old.class", false, "q/Old", "java/lang/Object", "java/lang/Runnable,java/io/Serializable", "",
         "0019 ANSWER I;0019 MIN J;0019 NEG_ZERO D;0002 name Ljava/lang/String;;0004 grid [[I;",
         "0001 <init> (Ljava/lang/String;)V;0001 run ()V;0101 poke (JD)V;"},
        // Generic: the class's and the field's signatures, the erased descriptor beside them.
        {"legacy/q/Old$Holder.class", false, "q/Old$Holder", "java/lang/Object", "",
         "<T::Ljava/lang/Comparable<TT;>;>Ljava/lang/Object;", "0000 value Ljava/lang/Comparable; TT;;", ""},
        {"legacy/q/Marker.class", true, "q/Marker", "java/lang/Object", "java/lang/Runnable", "",
         "0019 VERSION I;", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const ClassView view = fixtureView(c.file);
        EXPECT_EQ(view.isInterface(), c.isInterface);
        EXPECT_EQ(view.name(), c.name);
        EXPECT_EQ(view.superName(), c.super);
        EXPECT_EQ(joined(view.interfaceNames()), c.interfaces);
        EXPECT_EQ(view.signature(), c.signature);
        EXPECT_EQ(describe(view.fields()), c.fields);
        if (*c.methods) {
            EXPECT_EQ(describe(view.methods()), c.methods);
        }
    }
    EXPECT_EQ(fixtureView("legacy/q/Marker.class").accessFlags(), 0x0601);
}

// An index that names no entry, or an entry of another kind, reads as the empty text; the class
// without a superclass names none.
TEST(ClassView, IndicesThatNameNothingOfTheKindReadEmpty)
{
    ClassImage img;
    img.thisClass = img.classRef("java/lang/Object"); // 1 "java/lang/Object", 2 Class
    const unsigned wide = img.longConst(7);           // 3 and its unusable slot 4
    const unsigned text = img.utf8("text");           // 5
    img.superClass = 0;
    const ClassView view = viewOf(img.bytes());
    EXPECT_EQ(view.name(), "java/lang/Object");
    EXPECT_EQ(view.superName(), "");
    EXPECT_EQ(view.utf8(text), "text");
    EXPECT_EQ(view.className(img.thisClass), "java/lang/Object");
    struct Case {
        unsigned index;
        const char* what;
    } cases[] = {{0, "zero"}, {img.thisClass, "a class entry as text"}, {wide, "a long"},
                 {wide + 1, "the slot after a long"}, {text + 1, "beyond the pool"}, {0xFFFF, "far beyond"}};
    for (const Case& c : cases) {
        EXPECT_EQ(view.utf8(c.index), "") << c.what;
        if (c.index != img.thisClass) {
            EXPECT_EQ(view.className(c.index), "") << c.what;
        }
    }
    EXPECT_EQ(view.className(text), "") << "a text as a class";
}
