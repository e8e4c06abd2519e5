/*
 * Feeds hand-built and real class files to parseClassBytes and checks both what it refuses and
 * what it builds. Minimal and ClassImage assemble small classes byte by byte, and codeBody and
 * attribute() fill in their bodies. failureOf sorts each thrown exception by its ANTLR class and
 * pairs the parser's own message with the sentence that parseFailureReason makes for the user. The
 * tables compare that kind, that text and that sentence case by case. The last tests read values
 * back through the tree and through constantPool, whose slot k is pool index k.
 */
#include "ClassImage.hpp"
#include "TreeHelpers.hpp"

#include "ParseClass.hpp"
#include "ZipEntries.hpp"

#include <antlr/MismatchedTokenException.hpp>
#include <antlr/NoViableAltException.hpp>
#include <antlr/SemanticException.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using antlr::RefAST;
using T = ClassFileTokenTypes;

namespace {

// Which ANTLR exception class was caught; Plain stands for any other ANTLRException.
enum class Kind { Semantic, Mismatched, NoViableAlt, Plain };

// text is the exception's own message, which for a failed check is the check's source text (such
// as "fields_count==0"); reason is the sentence built from the same exception and the same bytes.
struct Failure {
    Kind kind;
    std::string text;
    std::string reason; // what the user is told
};

// Parses and answers the failure, or fails the test when the parse succeeds.
Failure failureOf(const std::vector<unsigned char>& bytes, const std::string& path = std::string())
{
    // Takes bytes by reference, so the reason is worked out from exactly the input that failed.
    const auto failure = [&](Kind kind, const antlr::ANTLRException& e) {
        return Failure{kind, e.getMessage(), parseFailureReason(e, bytes.data(), bytes.size())};
    };
    // The three specific classes are caught before antlr::ANTLRException because they derive from
    // it. With the base handler first, every failure would come out as Plain.
    try {
        parseClassBytes(bytes.data(), bytes.size(), path, nullptr);
    } catch (const antlr::SemanticException& e) {
        return failure(Kind::Semantic, e);
    } catch (const antlr::MismatchedTokenException& e) {
        return failure(Kind::Mismatched, e);
    } catch (const antlr::NoViableAltException& e) {
        return failure(Kind::NoViableAlt, e);
    } catch (const antlr::ANTLRException& e) {
        return failure(Kind::Plain, e);
    }
    ADD_FAILURE() << "parse succeeded";
    return {Kind::Plain, "<none>", "<none>"};
}

// A case of a table: the bytes parse when no reason is given, else they are refused by the
// format check with that reason.
void expectVerdict(const std::vector<unsigned char>& bytes, const char* reason)
{
    // A null reason means the bytes must parse; any exception fails the test.
    if (reason == nullptr) {
        EXPECT_NO_THROW(parseClassBytes(bytes.data(), bytes.size()));
        return;
    }
    const Failure f = failureOf(bytes);
    // Every refusal that the format check gives a reason for is expected as a SemanticException; a
    // Mismatched or NoViableAlt failure here fails the case.
    EXPECT_EQ(f.kind, Kind::Semantic);
    EXPECT_EQ(f.reason, reason);
}

// A reason that quotes the parser: a check written as source, or the grammar runtime's words.
bool quotesTheParser(const std::string& reason)
{
    // "==" and "!=" appear in the texts of failed checks (as in "index != 0"); the other fragments
    // come from the runtime's token messages. A reason holding any of them has passed the parser's
    // words through to the user.
    for (const char* parserWords : {"==", "!=", "expecting", "unexpected", "found '", "line 1:"})
        if (reason.find(parserWords) != std::string::npos)
            return true;
    return false;
}

// A minimal class, `a/B` extends nothing, with pool slots the cases below use.
struct Minimal {
    // Each case changes this image before bytes() is called, so nothing here is written until
    // then.
    ClassImage img;
    // Pool indices of the attribute names, passed to attribute() as the name index; other is a
    // name the parser does not know.
    unsigned code, constantValue, exceptions, synthetic, sourceFile, stackMap, innerClasses, other;
    Minimal()
    {
        // this_class and super_class take the first pool slots, before any attribute name is
        // added.
        img.thisClass = img.classRef("a/B");
        img.superClass = img.classRef("java/lang/Object");
        code = img.utf8("Code");
        constantValue = img.utf8("ConstantValue");
        exceptions = img.utf8("Exceptions");
        synthetic = img.utf8("Synthetic");
        sourceFile = img.utf8("SourceFile");
        stackMap = img.utf8("StackMap");
        innerClasses = img.utf8("InnerClasses");
        other = img.utf8("Whatever");
    }
    // One method `m()V` with the given attributes.
    void method(const std::vector<std::vector<unsigned char>>& attrs, unsigned count = ~0u)
    {
        // Each call adds two more pool texts after those of the constructor.
        unsigned name = img.utf8("m"), desc = img.utf8("()V");
        // Access flags, name index, descriptor index and attribute count, in that order, each two
        // bytes.
        put2(img.methods, 0x0001);
        put2(img.methods, name);
        put2(img.methods, desc);
        put2(img.methods, count == ~0u ? static_cast<unsigned>(attrs.size()) : count);
        for (const auto& a : attrs)
            img.methods.insert(img.methods.end(), a.begin(), a.end());
        // Set rather than incremented, so one method() call per Minimal is all a case can
        // describe; member() is the one that adds up.
        img.methodsCount = 1;
    }
    // A member without attributes, by the pool indices of its name and descriptor.
    void member(bool isMethod, unsigned name, unsigned desc)
    {
        std::vector<unsigned char>& list = isMethod ? img.methods : img.fields;
        put2(list, 0x0001);
        put2(list, name);
        put2(list, desc);
        // An attribute count of 0: the member is just its name and descriptor.
        put2(list, 0);
        ++(isMethod ? img.methodsCount : img.fieldsCount);
    }
    // Appends one whole attribute to the class's attribute list and counts it.
    void classAttribute(const std::vector<unsigned char>& a)
    {
        img.attributes.insert(img.attributes.end(), a.begin(), a.end());
        ++img.attributesCount;
    }
};

// Builds a Code body of max_stack 2, max_locals 1, the claimed code length, the code bytes, the
// exception table length, then rest as given. codeLength need not match code.size(), so a case can
// claim more code than follows.
std::vector<unsigned char> codeBody(std::uint32_t codeLength, const std::vector<unsigned char>& code, unsigned exceptionCount,
                                    const std::vector<unsigned char>& rest)
{
    std::vector<unsigned char> b;
    put2(b, 2);
    put2(b, 1);
    put4(b, codeLength);
    b.insert(b.end(), code.begin(), code.end());
    put2(b, exceptionCount);
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

// Takes the seventh top-level node as the class's attribute list. The body is the first child of
// attribute n.
RefAST classAttributeBody(const ParsedClass& c, int n = 0)
{
    RefAST attrs = siblingsFrom(c.tree).at(6);
    return childrenOf(childrenOf(attrs).at(n)).at(0);
}

} // namespace

// Inputs that end inside the header come out as Mismatched, because a byte is missing. Four full
// bytes that are not the magic come out as Semantic.
TEST(Malformed, ShortOrWrongHeader)
{
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        Kind kind;
        const char* text;  // null: any
        const char* reason;
    } cases[] = {
        {"empty", {}, Kind::Mismatched, nullptr, "the file is empty"},
        {"three bytes", {0xCA, 0xFE, 0xBA}, Kind::Mismatched, nullptr, "the file is cut short: it ends after 3 bytes"},
        {"magic only", {0xCA, 0xFE, 0xBA, 0xBE}, Kind::Mismatched, nullptr, "the file is cut short: it ends after 4 bytes"},
        {"wrong magic", {0xCA, 0xFE, 0xBA, 0xBF, 0, 0, 0, 0x34}, Kind::Semantic,
         "ca == 0xca && fe == 0xfe && ba == 0xba && be == 0xbe", "not a class file: it begins with CA FE BA BF, not CA FE BA BE"},
        {"a ZIP archive", {0x50, 0x4B, 0x03, 0x04, 0x14, 0, 0, 0}, Kind::Semantic, nullptr,
         "not a class file: it begins with 50 4B 03 04, not CA FE BA BE"},
        {"text, shorter than the magic", {'h', 'i'}, Kind::Mismatched, nullptr, "not a class file: it begins with 68 69, not CA FE BA BE"},
    };
    // Checks the kind first and then, where the table names it, the check's text; the reason is
    // compared whole.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Failure f = failureOf(c.bytes);
        EXPECT_EQ(f.kind, c.kind) << f.text;
        if (c.text) {
            EXPECT_EQ(f.text, c.text);
        }
        EXPECT_EQ(f.reason, c.reason);
    }
}

// Each case breaks one count, index or tag of the Minimal class. Where items are missing, dropping
// cut bytes from the end leaves the input ending just where those items should begin.
TEST(Malformed, CountsIndicesAndTags)
{
    struct Case {
        const char* what;
        std::function<void(Minimal&)> build;
        Kind kind;
        const char* text;
        const char* reason; // what the user is told; "cut short": that the file is cut short where it ends
        // For "fields missing": a Minimal class ends with two-byte methods_count and
        // attributes_count. Dropping 4 bytes ends the input right after fields_count, where the
        // two claimed fields should start.
        std::size_t cut = 0;  // bytes dropped from the end, so that the input ends where items are missing
    };
    const char* const cutShort = "cut short";
    const Case cases[] = {
        {"trailing byte", [](Minimal& m) { m.img.trailer = {0}; }, Kind::Mismatched, nullptr,
         "damaged class file: the class ends after "},
        {"fields missing", [](Minimal& m) { m.img.fieldsCount = 2; }, Kind::Semantic, "fields_count==0", cutShort, 4},
        {"methods missing", [](Minimal& m) { m.img.methodsCount = 1; }, Kind::Semantic, "methods_count==0", cutShort, 2},
        {"class attributes missing", [](Minimal& m) { m.img.attributesCount = 3; }, Kind::Semantic, "attributes_count == 0", cutShort},
        {"member attributes missing",
         [](Minimal& m) {
             // Claims one attribute and writes none. The 2-byte cut removes the class's
             // attributes_count, so the input ends where that attribute should start.
             m.method({}, 1);
         },
         Kind::Semantic, "attributes_count==0", cutShort, 2},
        {"attribute name index 0", [](Minimal& m) { m.classAttribute(attribute(0, {})); }, Kind::Semantic,
         "m_oCPNodeList[attribute_name_index]->getType() == CONSTANT_UTF8",
         "damaged class file: an attribute's name is no text of the constant pool"},
        {"attribute name index beyond pool", [](Minimal& m) { m.classAttribute(attribute(0xFFFF, {})); }, Kind::Semantic,
         "m_oCPNodeList[attribute_name_index]->getType() == CONSTANT_UTF8",
         "damaged class file: an attribute's name is no text of the constant pool"},
        {"attribute name not UTF-8", [](Minimal& m) { m.classAttribute(attribute(m.img.thisClass, {})); }, Kind::Semantic,
         "m_oCPNodeList[attribute_name_index]->getType() == CONSTANT_UTF8",
         "damaged class file: an attribute's name is no text of the constant pool"},
        {"attribute name in a long's second slot",
         [](Minimal& m) {
             // A Long takes two pool indices. l + 1 is its second one, which holds no entry of its
             // own and so is no text.
             unsigned l = m.img.longConst(5);
             m.classAttribute(attribute(l + 1, {}));
         },
         Kind::Semantic, "m_oCPNodeList[attribute_name_index]->getType() == CONSTANT_UTF8",
         "damaged class file: an attribute's name is no text of the constant pool"},
        {"pool tag 13", [](Minimal& m) { m.img.rawEntry({13, 0, 0}); }, Kind::NoViableAlt, nullptr, "is no constant pool tag"},
        {"pool tag 14", [](Minimal& m) { m.img.rawEntry({14, 0, 0}); }, Kind::NoViableAlt, nullptr, "is no constant pool tag"},
        {"pool tag 21", [](Minimal& m) { m.img.rawEntry({21, 0, 0}); }, Kind::NoViableAlt, nullptr, "is no constant pool tag"},
        {"pool tag 0", [](Minimal& m) { m.img.rawEntry({0, 0, 0}); }, Kind::NoViableAlt, nullptr, "is no constant pool tag"},
        {"code longer than the input",
         [](Minimal& m) { m.method({attribute(m.code, codeBody(0xFFFFFFFFu, {0xB1}, 0, {}))}); }, Kind::Semantic,
         "codepos == code_length", cutShort},
        {"exception table short",
         [](Minimal& m) {
             // Claims three exception table entries and writes none; the 2-byte cut again removes
             // the class's attributes_count.
             m.method({attribute(m.code, codeBody(1, {0xB1}, 3, {}))});
         },
         Kind::Semantic, "exceptionpos == ((int)exception_table_length & 0xffff)", cutShort, 2},
        {"unknown attribute cut short", [](Minimal& m) { m.classAttribute(attribute(m.other, 10, {1, 2, 3})); },
         Kind::Semantic, "position == length", cutShort},
        {"exceptions entry 0",
         [](Minimal& m) { m.method({attribute(m.exceptions, {0, 1, 0, 0})}); }, Kind::Semantic, "index != 0",
         "damaged class file: an Exceptions attribute names the class 0"},
        {"synthetic with length 1", [](Minimal& m) { m.classAttribute(attribute(m.synthetic, 1, {})); }, Kind::Semantic,
         "length == 0",
         "damaged class file: a Synthetic or Deprecated attribute is not empty"},
        {"synthetic with length 65536", [](Minimal& m) { m.classAttribute(attribute(m.synthetic, 65536, {})); },
         Kind::Semantic, "length == 0", "damaged class file: a Synthetic or Deprecated attribute is not empty"},
        {"stack map frames missing", [](Minimal& m) { m.classAttribute(attribute(m.stackMap, {0, 2, 0, 5, 0, 0, 0, 0})); },
         Kind::Semantic, "entrypos == frame_count", cutShort},
        {"inner classes missing", [](Minimal& m) { m.classAttribute(attribute(m.innerClasses, {0, 2})); }, Kind::Semantic,
         "entrypos == number_of_classes", cutShort},
        // Each name and descriptor of a member is a text of the pool, and its descriptor is one.
        {"a method's descriptor is no text", [](Minimal& m) { m.member(true, m.img.utf8("m"), m.img.thisClass); },
         Kind::Semantic, nullptr, "damaged class file: the method #1's descriptor index 2 names no text of the constant pool"},
        {"a field's name index 0", [](Minimal& m) { m.member(false, 0, m.img.utf8("I")); }, Kind::Semantic, nullptr,
         "damaged class file: the field #1's name index 0 names no text of the constant pool"},
        {"a constructor returns a value", [](Minimal& m) { m.member(true, m.img.utf8("<init>"), m.img.utf8("()I")); },
         Kind::Semantic, nullptr, "damaged class file: the method <init> has the illegal descriptor \"()I\": \"<init>\" must return void"},
        {"a field of a method's descriptor", [](Minimal& m) { m.member(false, m.img.utf8("f"), m.img.utf8("()I")); },
         Kind::Semantic, nullptr, "damaged class file: the field f has the illegal descriptor \"()I\": \"(\" at offset 0 is no type"},
        {"a method of a field's descriptor", [](Minimal& m) { m.member(true, m.img.utf8("m"), m.img.utf8("I")); },
         Kind::Semantic, nullptr, "damaged class file: the method m has the illegal descriptor \"I\": it does not begin with \"(\""},
        // A descriptor read once for a method is read again for a field, and for a constructor.
        {"a method's sound descriptor taken by a field",
         [](Minimal& m) {
             // The method m's use of "(I)V" is sound. If the check kept its verdict per pool text,
             // the field's later use of the same index would pass.
             const unsigned d = m.img.utf8("(I)V");
             m.member(true, m.img.utf8("m"), d);
             m.member(false, m.img.utf8("f"), d);
         },
         Kind::Semantic, nullptr, "damaged class file: the field f has the illegal descriptor \"(I)V\": \"(\" at offset 0 is no type"},
        {"a method's sound descriptor taken by a constructor",
         [](Minimal& m) {
             const unsigned d = m.img.utf8("()I");
             m.member(true, m.img.utf8("m"), d);
             m.member(true, m.img.utf8("<init>"), d);
         },
         Kind::Semantic, nullptr, "damaged class file: the method <init> has the illegal descriptor \"()I\": \"<init>\" must return void"},
        // Twins among members whose texts have one length, one beginning and one end, in texts of
        // the pool of their own.
        {"twins among look-alikes",
         [](Minimal& m) {
             // All four names are 17 bytes long and share their first and last eight bytes. The
             // fourth repeats the first, so the duplicate is found by comparing whole texts, not
             // by length, ends or index.
             for (const char* name : {"aaaaaaaaXaaaaaaaa", "aaaaaaaaYaaaaaaaa", "aaaaaaaaZaaaaaaaa", "aaaaaaaaXaaaaaaaa"})
                 m.member(true, m.img.utf8(name), m.img.utf8("()V"));
         },
         Kind::Semantic, nullptr, "damaged class file: two methods are named aaaaaaaaXaaaaaaaa with the descriptor \"()V\""},
    };
    // A fresh Minimal per case, so slots and counts from one case never reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Minimal m;
        c.build(m);
        std::vector<unsigned char> bytes = m.img.bytes();
        // Drops cut bytes from the end. cut is 0 where the missing items are already at the end.
        bytes.resize(bytes.size() - c.cut);
        Failure f = failureOf(bytes);
        EXPECT_EQ(f.kind, c.kind) << f.text;
        if (c.text) {
            EXPECT_EQ(f.text, c.text);
        }
        if (c.reason == cutShort) {
            // The expected count is the length after the cut, so the sentence must name where the
            // shortened input really ends.
            EXPECT_EQ(f.reason, "the file is cut short: it ends after " + std::to_string(bytes.size()) + " bytes");
        } else {
            EXPECT_NE(f.reason.find(c.reason), std::string::npos) << f.reason;
        }
    }
}

// A reference (of a field, method, interface method, dynamic constant or call site) whose name
// and type index names no name and type is refused, as the virtual machine refuses it ("Invalid
// constant pool index"): whether the index names a text that a name and type reads as a
// descriptor, a class, or nothing.
TEST(Malformed, AReferenceThatNamesNoNameAndTypeIsRefused)
{
    // Tags 9, 10, 11, 17 and 18 are the field, method, interface method, dynamic constant and
    // call-site references. target 0 points at a text, 1 at a class entry, and 2 at index 0.
    for (const unsigned tag : {9u, 10u, 11u, 17u, 18u})
        for (const int target : {0, 1, 2}) {
            SCOPED_TRACE(std::to_string(tag) + " to " + std::to_string(target));
            Minimal m;
            const unsigned name = m.img.utf8("m"), descriptor = m.img.utf8("()V");
            // Pool indices are written as a zero high byte and a truncated low byte, so these
            // cases hold only while every index stays below 256.
            m.img.rawEntry({12, 0, static_cast<unsigned char>(name), 0, static_cast<unsigned char>(descriptor)});
            const unsigned pointed = target == 0 ? descriptor : target == 1 ? m.img.thisClass : 0;
            // poolCount is the index the next entry takes, so reference is the index of the entry
            // written on the next line.
            const unsigned reference = m.img.poolCount;
            // Every tag gets thisClass as its first index; the failure looked for is in the
            // second, the name and type index.
            m.img.rawEntry({static_cast<unsigned char>(tag), 0, static_cast<unsigned char>(m.img.thisClass), 0,
                            static_cast<unsigned char>(pointed)});
            const Failure f = failureOf(m.img.bytes());
            EXPECT_EQ(f.kind, Kind::Semantic);
            // The sentence names the reference's own index and the index it wrongly points to, as
            // built above.
            EXPECT_EQ(f.reason, "damaged class file: the constant pool's reference #" + std::to_string(reference) +
                                    " has the name and type index " + std::to_string(pointed) +
                                    ", which names no name and type of the constant pool");
        }
}

// Only java.lang.Object has no super class (index 0): a class or an interface of any version
// that has none is refused, and an interface's super class is java.lang.Object.
TEST(Malformed, SuperClassesOfClassesAndInterfaces)
{
    // 0x0601 is public, interface and abstract together in the class file's access flags.
    const unsigned interfaceFlags = 0x0601;
    struct Case {
        const char* what;
        const char* name;
        unsigned flags;
        unsigned major;
        const char* super; // null: index 0
        const char* reason; // null: parsed
    } cases[] = {
        {"a class without a super class", "a/B", 0x0021, 52, nullptr,
         "damaged class file: the class names no super class: only java.lang.Object has none"},
        {"an interface without a super class", "a/I", interfaceFlags, 52, nullptr,
         "damaged class file: the class names no super class: only java.lang.Object has none"},
        {"an old interface without a super class", "a/I", interfaceFlags, 45, nullptr,
         "damaged class file: the class names no super class: only java.lang.Object has none"},
        {"an interface extending a class", "a/I", interfaceFlags, 52, "java/lang/Thread",
         "damaged class file: an interface must have java.lang.Object as its super class, not java.lang.Thread"},
        {"java.lang.Object", "java/lang/Object", 0x0021, 52, nullptr, nullptr},
        {"an interface", "a/I", interfaceFlags, 52, "java/lang/Object", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClassImage img;
        // The version is set before the class entries, so the same super-class rule is checked at
        // major 45 as at 52.
        img.major = c.major;
        img.accessFlags = c.flags;
        img.thisClass = img.classRef(c.name);
        // A null super leaves super_class at 0, the case that only java/lang/Object may have.
        img.superClass = c.super != nullptr ? img.classRef(c.super) : 0;
        expectVerdict(img.bytes(), c.reason);
    }
}

// The name and type of a reference holds a name that a field or method (by its descriptor's
// kind) may have; a refusal names the reference as what it is, also a dynamic call site or
// constant, whose descriptor is named so too.
TEST(Malformed, NamesAndDescriptorsOfReferences)
{
    enum Tag : unsigned char { FieldRef = 9, MethodRef = 10, InterfaceMethodRef = 11, Dynamic = 17, InvokeDynamic = 18 };
    // Appended to the sentences of the cases below version 49, which judge names by the older
    // identifier rule.
    const std::string old = ", which a name of a class file before version 49 does not";
    struct Case {
        const char* what;
        Tag tag;
        unsigned major;
        const char* name;
        const char* descriptor;
        std::string reason; // empty: parsed
    } cases[] = {
        {"a field reference's dotted name", FieldRef, 52, "e.rr", "I",
         "the referenced field \"e.rr\" has an illegal name: it holds \".\" at offset 1"},
        {"a field reference's empty name", FieldRef, 52, "", "I", "the referenced field \"\" has an illegal name: it is empty"},
        {"a field reference's semicolon", FieldRef, 52, "e;rr", "I",
         "the referenced field \"e;rr\" has an illegal name: it holds \";\" at offset 1"},
        {"a field reference's \"<\"", FieldRef, 52, "e<rr", "I", ""},
        {"a method reference's \"<\"", MethodRef, 52, "parseInt<", "()V",
         "the referenced method \"parseInt<\" has an illegal name: it holds \"<\" at offset 8"},
        {"a method reference's \">\"", MethodRef, 52, "a>b", "()V",
         "the referenced method \"a>b\" has an illegal name: it holds \">\" at offset 1"},
        {"a method reference to a special name of its own", MethodRef, 52, "<make>", "()V",
         "the referenced method \"<make>\" has an illegal name: only \"<init>\" and \"<clinit>\" begin with \"<\""},
        {"a method reference to a constructor", MethodRef, 52, "<init>", "()V", ""},
        {"an interface method reference's slash", InterfaceMethodRef, 52, "r/un", "()V",
         "the referenced method \"r/un\" has an illegal name: it holds \"/\" at offset 1"},
        {"an interface method reference's bracket", InterfaceMethodRef, 52, "r[un", "()V",
         "the referenced method \"r[un\" has an illegal name: it holds \"[\" at offset 1"},
        // Before version 49 a name is a Java identifier.
        {"an old method reference's hyphen", MethodRef, 46, "value-Of", "()V",
         "the referenced method \"value-Of\" has an illegal name: it holds \"-\" at offset 5" + old},
        {"an old method reference's leading digit", MethodRef, 46, "1valueOf", "()V",
         "the referenced method \"1valueOf\" has an illegal name: it begins with \"1\"" + old},
        {"an old field reference's hyphen", FieldRef, 48, "a-b", "I",
         "the referenced field \"a-b\" has an illegal name: it holds \"-\" at offset 1" + old},
        {"a method reference's hyphen", MethodRef, 49, "value-Of", "()V", ""},
        {"a method reference's leading digit", MethodRef, 52, "1valueOf", "()V", ""},
        // Dynamic call sites and constants are named as what they are.
        {"a call site's slash", InvokeDynamic, 52, "r/un", "()Ljava/lang/Runnable;",
         "the dynamic call site \"r/un\" has an illegal name: it holds \"/\" at offset 1"},
        {"a call site's \"<\"", InvokeDynamic, 52, "<run>", "()Ljava/lang/Runnable;",
         "the dynamic call site \"<run>\" has an illegal name: only \"<init>\" and \"<clinit>\" begin with \"<\""},
        {"a dynamic constant's dot", Dynamic, 55, "x.y", "Ljava/lang/Object;",
         "the dynamic constant \"x.y\" has an illegal name: it holds \".\" at offset 1"},
        {"a call site's descriptor", InvokeDynamic, 52, "run", "(W)V",
         "the dynamic call site run has the illegal descriptor \"(W)V\": \"W\" at offset 1 is no type"},
        {"a dynamic constant's descriptor", Dynamic, 55, "x", "W",
         "the dynamic constant x has the illegal descriptor \"W\": \"W\" at offset 0 is no type"},
        {"a call site of a field's descriptor", InvokeDynamic, 52, "run", "Ljava/lang/Runnable;",
         "the dynamic call site run has the illegal descriptor \"Ljava/lang/Runnable;\": it does not begin with \"(\""},
        {"a method reference's descriptor", MethodRef, 52, "valueOf", "(W)I",
         "the referenced method valueOf has the illegal descriptor \"(W)I\": \"W\" at offset 1 is no type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Minimal m;
        m.img.major = c.major;
        const unsigned name = m.img.utf8(c.name), descriptor = m.img.utf8(c.descriptor);
        // The index the NameAndType written next will get; the reference after it points there.
        const unsigned nameAndType = m.img.poolCount;
        m.img.rawEntry({12, 0, static_cast<unsigned char>(name), 0, static_cast<unsigned char>(descriptor)});
        // A field or method reference's class, a dynamic one's bootstrap method (none is read here).
        const unsigned owner = c.tag == Dynamic || c.tag == InvokeDynamic ? 0 : m.img.thisClass;
        m.img.rawEntry({c.tag, 0, static_cast<unsigned char>(owner), 0, static_cast<unsigned char>(nameAndType)});
        // The c_str() of the temporary string lives until the end of the full expression, so
        // expectVerdict reads it while the string still exists.
        expectVerdict(m.img.bytes(), c.reason.empty() ? nullptr : ("damaged class file: " + c.reason).c_str());
    }
}

// Cuts a real class at every length from 0 up to one byte short. Each prefix must be told as empty
// or cut short at exactly n bytes, whichever check met the end.
TEST(Malformed, EveryTruncationOfARealClassFailsCleanly)
{
    std::vector<unsigned char> bytes = testsupport::readFileBytes(std::string(FIXTURES_DIR) + "/modern/p/Shapes.class");
    // The whole file must parse first, or every shorter failure would prove nothing.
    ASSERT_NO_THROW(parseClassBytes(bytes.data(), bytes.size()));
    // Each is told as what it is, whichever check of the parser met the end.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const Failure f = failureOf(std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
        EXPECT_EQ(f.reason, n == 0 ? std::string("the file is empty")
                                   : "the file is cut short: it ends after " + std::to_string(n) + " bytes")
            << f.text;
    }
}

// Sets each byte in turn to 0x00, 0xFF and 0x7F, which makes three parses per byte of the file.
TEST(Malformed, CorruptedBytesNeverCrash)
{
    // Every single-byte change of a real class either parses or fails with a parser exception.
    std::vector<unsigned char> bytes = testsupport::readFileBytes(std::string(FIXTURES_DIR) + "/legacy/q/Old.class");
    std::size_t failures = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        for (unsigned char v : {0x00, 0xFF, 0x7F}) {
            std::vector<unsigned char> changed = bytes;
            changed[i] = v;
            try {
                parseClassBytes(changed.data(), changed.size());
            } catch (const antlr::ANTLRException& e) {
                ++failures;
                // Told in the system's words, never in the parser's.
                const std::string reason = parseFailureReason(e, changed.data(), changed.size());
                EXPECT_FALSE(quotesTheParser(reason)) << "byte " << i << " = " << unsigned(v) << ": " << reason;
            }
        }
    }
    // With no failure at all, the reason check inside the loop would never have run.
    EXPECT_GT(failures, 0u);
}

TEST(ConstantPool, EntryShapesAndValues)
{
    ClassImage img;
    img.thisClass = img.classRef("a/B");
    img.superClass = img.classRef("java/lang/Object");
    // first is the index of the first raw entry below. The offsets in the checks are counted from
    // it, each Long and Double taking two.
    unsigned first = img.poolCount;
    img.rawEntry({1, 0, 2, 0xC3, 0xA9});                                  // Utf8, not decoded
    img.rawEntry({1, 0, 2, 0xC0, 0x80});                                  // modified UTF-8 NUL
    img.rawEntry({1, 0, 0});                                              // empty Utf8
    img.rawEntry({2, 0, 2, 0, 0x41, 0, 0x42});                            // Unicode
    img.rawEntry({3, 0xFF, 0xFF, 0xFF, 0xFE});                            // Integer -2
    img.rawEntry({4, 0x7F, 0xC0, 0x00, 0x01});                            // Float NaN with payload
    img.rawEntry({4, 0x7F, 0x80, 0x00, 0x00});                            // +inf
    img.rawEntry({5, 0, 0, 0, 1, 0x80, 0, 0, 0}, 2);                      // Long 0x180000000
    img.rawEntry({5, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, 2);             // Long 4294967295
    img.rawEntry({6, 0x7F, 0xF8, 0, 0, 0, 0, 0, 1}, 2);                   // Double NaN with payload
    img.rawEntry({7, 0, 0x0A});                                           // Class 10
    img.rawEntry({12, 0, 1, 0, 2});                                       // NameAndType
    img.rawEntry({15, 6, 0, 3});                                          // MethodHandle
    img.rawEntry({16, 0, 9});                                             // MethodType
    img.rawEntry({17, 0, 1, 0, static_cast<unsigned char>(first + 14)}); // Dynamic of the NameAndType
    img.rawEntry({19, 0, 4});                                             // Module
    img.rawEntry({20, 0, 5});                                             // Package
    std::vector<unsigned char> bytes = img.bytes();
    ParsedClass c = parseClassBytes(bytes.data(), bytes.size());
    // at(k) is pool index first + k; constantPool.at throws on an index beyond the list.
    auto at = [&](unsigned offset) { return c.constantPool.at(first + offset); };

    EXPECT_EQ(at(0)->getText(), "\xC3\xA9");
    EXPECT_EQ(at(1)->getText(), std::string("\xC0\x80", 2));
    EXPECT_EQ(at(2)->getText(), "");
    EXPECT_EQ(dynamic_cast<WStringAST*>(at(3).get())->getValue(), u"AB");
    EXPECT_EQ(dynamic_cast<IntAST*>(at(4).get())->getValue(), -2);
    EXPECT_TRUE(std::isnan(dynamic_cast<FloatAST*>(at(5).get())->getValue()));
    EXPECT_EQ(std::isinf(dynamic_cast<FloatAST*>(at(6).get())->getValue()), true);
    EXPECT_EQ(dynamic_cast<LongAST*>(at(7).get())->getValue(), 6442450944LL);
    // Offset 8 is the second index of the Long at offset 7, and the list leaves it empty.
    EXPECT_FALSE(at(8)) << "the slot after a Long is empty";
    EXPECT_EQ(dynamic_cast<LongAST*>(at(9).get())->getValue(), 4294967295LL);
    auto* nan = dynamic_cast<DoubleAST*>(at(11).get());
    ASSERT_NE(nan, nullptr);
    EXPECT_TRUE(std::isnan(nan->getValue()));
    // The Double's text is "nan" whatever its payload bits.
    EXPECT_EQ(nan->getText(), "nan");
    EXPECT_EQ(at(13)->getType(), T::CONSTANT_CLASS);
    // A Class entry is a single node carrying its name index, here 10, with no children.
    EXPECT_EQ(shortValue(at(13)), 10u);
    EXPECT_EQ(typesOf(childrenOf(at(14))), (std::vector<int>{T::NAME, T::TYPE}));
    EXPECT_EQ(at(15)->getType(), T::CONSTANT_METHODHANDLE);
    // A MethodHandle has two children: the one-byte reference kind (6) and the two-byte reference
    // index (3).
    EXPECT_EQ(shortValue(childrenOf(at(15))[0]), 6u);
    EXPECT_EQ(shortValue(childrenOf(at(15))[1]), 3u);
    EXPECT_EQ(shortValue(at(16)), 9u);
    EXPECT_EQ(at(17)->getType(), T::CONSTANT_DYNAMIC);
    EXPECT_EQ(at(18)->getType(), T::CONSTANT_MODULE);
    EXPECT_EQ(at(19)->getType(), T::CONSTANT_PACKAGE);

    // Child k of the pool root stands for index k, continuation slots included.
    std::vector<RefAST> children = childrenOf(siblingsFrom(c.tree).at(2));
    // One child per pool index from 1 on, with a continuation child standing for each second slot.
    EXPECT_EQ(children.size(), c.constantPool.size() - 1);
    // Child k - 1 stands for index k, so first + 8 - 1 is the child for the Long's second slot.
    EXPECT_EQ(children.at(first + 8 - 1)->getType(), T::CONSTANT_CONTINUED);
}

TEST(ConstantPool, LongInTheLastIndexAndEmptyPools)
{
    ClassImage img;
    img.thisClass = img.classRef("a/B");
    img.superClass = img.classRef("java/lang/Object");
    img.longConst(1);
    // With the count lowered by one, the Long's first slot is the pool's last index and its second
    // lies past the count.
    img.poolCount -= 1;  // constant_pool_count counts only the Long's first slot
    std::vector<unsigned char> bytes = img.bytes();
    ParsedClass c = parseClassBytes(bytes.data(), bytes.size());
    // The pool root carries a count; the tree and the list are both checked against it.
    unsigned count = shortValue(siblingsFrom(c.tree).at(2));
    EXPECT_EQ(childrenOf(siblingsFrom(c.tree).at(2)).size(), count);
    EXPECT_EQ(c.constantPool.size(), count + 1);
    // The list's last slot is the Long's second half, left empty like every continuation.
    EXPECT_FALSE(c.constantPool.back());

    ClassImage none;
    // A pool count of 0: no entries and no this_class to name, so the class name comes out empty.
    none.poolCount = 0;
    bytes = none.bytes();
    c = parseClassBytes(bytes.data(), bytes.size());
    EXPECT_TRUE(childrenOf(siblingsFrom(c.tree).at(2)).empty());
    // Even with no entries the list keeps slot 0, the index no entry may have.
    EXPECT_EQ(c.constantPool.size(), 1u);
    EXPECT_EQ(c.className, "");
}

TEST(Attributes, BodiesOfTheFurtherAttributes)
{
    Minimal m;
    // StackMap: one frame at offset 5 with locals Object(12), Uninitialized(3), UninitializedThis,
    // Integer and one stack item of an unknown tag 9.
    m.classAttribute(attribute(m.stackMap, {0, 1, 0, 5, 0, 4, 7, 0, 12, 8, 0, 3, 6, 1, 0, 1, 9}));
    m.classAttribute(attribute(m.innerClasses, {0, 1, 0, 2, 0, 0, 0, 0, 0, 8}));
    m.classAttribute(attribute(m.synthetic, {}));
    m.classAttribute(attribute(m.sourceFile, {0, 1, 0, 2}));  // length 4: not a SourceFile body
    // 70000 exceeds 0xFFFF, so the body's length needs all four bytes of the attribute length.
    std::vector<unsigned char> big(70000, 0x5A);
    m.classAttribute(attribute(m.other, big));
    m.classAttribute(attribute(m.sourceFile, {0, 9}));
    std::vector<unsigned char> bytes = m.img.bytes();
    ParsedClass c = parseClassBytes(bytes.data(), bytes.size());

    RefAST stackMap = classAttributeBody(c, 0);
    EXPECT_EQ(stackMap->getType(), T::ATTR_STACK_MAP);
    // A frame's first child holds the locals and carries the frame's offset (5); its second holds
    // the stack items.
    std::vector<RefAST> frame = childrenOf(childrenOf(stackMap).at(0));
    EXPECT_EQ(typesOf(frame), (std::vector<int>{T::ATTR_STACK_MAP_LOCALS, T::ATTR_STACK_MAP_ITEMS}));
    EXPECT_EQ(shortValue(frame[0]), 5u);
    EXPECT_EQ(typesOf(childrenOf(frame[0])),
              (std::vector<int>{T::ITEM_OBJECT, T::ITEM_UNINITIALIZED, T::ITEM_UNINITIALIZEDTHIS, T::ITEM_INTEGER}));
    EXPECT_EQ(shortValue(childrenOf(frame[0])[0]), 12u);
    EXPECT_EQ(shortValue(childrenOf(frame[0])[1]), 3u);
    // The stack item of tag 9 is kept as a TYPE node carrying the tag itself.
    EXPECT_EQ(typesOf(childrenOf(frame[1])), (std::vector<int>{T::TYPE}));
    EXPECT_EQ(shortValue(childrenOf(frame[1])[0]), 9u);

    // The single InnerClasses entry gives four children in the order the bytes hold them: 2, 0, 0
    // and 8.
    std::vector<RefAST> inner = childrenOf(childrenOf(classAttributeBody(c, 1)).at(0));
    EXPECT_EQ(typesOf(inner), (std::vector<int>{T::INNER_CLASS_INFO, T::OUTER_CLASS_INFO, T::INNER_CLASS_NAME, T::INNER_ACCESS_FLAGS}));
    EXPECT_EQ(shortValue(inner[0]), 2u);
    EXPECT_EQ(shortValue(inner[3]), 8u);

    EXPECT_EQ(classAttributeBody(c, 2)->getType(), T::ATTR_SYNTHETIC);

    // A 4-byte SourceFile body cannot be read as a SourceFile, so it is kept as unknown bytes
    // under its name.
    RefAST odd = classAttributeBody(c, 3);
    EXPECT_EQ(odd->getType(), T::ATTR_UNKNOWN);
    EXPECT_EQ(dynamic_cast<ByteArrayAST*>(odd.get())->value().size(), 4u);
    EXPECT_EQ(childrenOf(odd).at(0)->getText(), "SourceFile");

    RefAST large = classAttributeBody(c, 4);
    // The 70000-byte body comes back byte for byte, under its name "Whatever".
    EXPECT_EQ(dynamic_cast<ByteArrayAST*>(large.get())->value(), big);
    EXPECT_EQ(childrenOf(large).at(0)->getText(), "Whatever");

    RefAST source = classAttributeBody(c, 5);
    EXPECT_EQ(source->getType(), T::ATTR_SOURCE_FILE);
    // A SourceFile body of two bytes becomes a node carrying the index 9.
    EXPECT_EQ(shortValue(source), 9u);
}

// The outer class of an InnerClasses entry and the descriptor of a local variable are checked
// only where the virtual machine reads them: in the class's own InnerClasses, and in the
// LocalVariableTable of a method's Code. Elsewhere it passes over them, as over any attribute it
// does not know there, and so does the check.
TEST(Attributes, CheckedWhereTheVirtualMachineReadsThem)
{
    struct Case {
        const char* what;
        std::function<void(Minimal&, const std::vector<unsigned char>& inner, const std::vector<unsigned char>& locals)> build;
        const char* reason; // null: the class is read
    } const cases[] = {
        {"the class's InnerClasses", [](Minimal& m, auto& inner, auto&) { m.classAttribute(inner); },
         "damaged class file: an InnerClasses entry's outer class is the array class [[I"},
        {"a method's InnerClasses", [](Minimal& m, auto& inner, auto&) { m.method({inner}); }, nullptr},
        {"InnerClasses in a method's Code",
         [](Minimal& m, auto& inner, auto&) {
             // Two bytes counting one attribute of the Code body, followed by that attribute.
             std::vector<unsigned char> rest = {0, 1};
             rest.insert(rest.end(), inner.begin(), inner.end());
             m.method({attribute(m.code, codeBody(1, {0xB1}, 0, rest))});
         },
         nullptr},
        {"the LocalVariableTable of a method's Code",
         [](Minimal& m, auto&, auto& locals) {
             std::vector<unsigned char> rest = {0, 1};
             rest.insert(rest.end(), locals.begin(), locals.end());
             m.method({attribute(m.code, codeBody(1, {0xB1}, 0, rest))});
         },
         "damaged class file: the local variable x of the method m has the illegal descriptor \"Ljava//List;\": the class "
         "name \"java//List\" at offset 1 has an empty package or class name"},
        {"a method's LocalVariableTable", [](Minimal& m, auto&, auto& locals) { m.method({locals}); }, nullptr},
        {"the class's LocalVariableTable", [](Minimal& m, auto&, auto& locals) { m.classAttribute(locals); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Minimal m;
        // The outer class is the array class "[[I", and the local's descriptor has an empty part
        // between its two slashes. Each is wrong only where it is checked.
        const unsigned array = m.img.classRef("[[I"), name = m.img.utf8("x"), descriptor = m.img.utf8("Ljava//List;"),
                       table = m.img.utf8("LocalVariableTable");
        std::vector<unsigned char> inner, locals;
        put2(inner, 1);
        // One InnerClasses entry: inner class thisClass, outer class the array, no name, flags 9.
        for (unsigned v : {m.img.thisClass, array, 0u, 9u})
            put2(inner, v);
        put2(locals, 1);
        // One LocalVariableTable entry: start 0, length 1, name "x", the bad descriptor, slot 1.
        for (unsigned v : {0u, 1u, name, descriptor, 1u})
            put2(locals, v);
        // Each case puts the same two attributes in a different place, so only the place decides
        // whether the class is read.
        c.build(m, attribute(m.innerClasses, inner), attribute(table, locals));
        expectVerdict(m.img.bytes(), c.reason);
    }
}

TEST(Attributes, CodeWithNothingAndAnAttributeHeaderAtTheEnd)
{
    Minimal m;
    // No code bytes, no exception entries, and an attribute count of 0 (the {0, 0} rest).
    m.method({attribute(m.code, codeBody(0, {}, 0, {0, 0}))});
    std::vector<unsigned char> bytes = m.img.bytes();
    ParsedClass c = parseClassBytes(bytes.data(), bytes.size());
    RefAST method = childrenOf(siblingsFrom(c.tree).at(5)).at(0);
    RefAST code = childrenOf(childrenOf(childrenOf(method).at(3)).at(0)).at(0);
    std::vector<RefAST> body = childrenOf(code);
    EXPECT_EQ(typesOf(body), (std::vector<int>{T::MAXSTACK, T::MAXLOCALS, T::CODE_BYTES, T::ATTR_EXCEPTIONS, T::DEBUG_ATTRIBUTES}));
    // Even with a code length of 0 all five children are present, the code bytes being an empty
    // array.
    EXPECT_EQ(dynamic_cast<ByteArrayAST*>(body[2].get())->value().size(), 0u);
    EXPECT_TRUE(childrenOf(body[3]).empty());
    EXPECT_TRUE(childrenOf(body[4]).empty());

    // A "Code" header as the last thing in the input: no Code body can follow, so the header
    // becomes an empty unknown attribute.
    Minimal end;
    // attribute with an explicit length of 0 and no body; as the class's last attribute, it ends
    // the input.
    end.classAttribute(attribute(end.code, 0, {}));
    bytes = end.img.bytes();
    c = parseClassBytes(bytes.data(), bytes.size());
    RefAST last = classAttributeBody(c, 0);
    EXPECT_EQ(last->getType(), T::ATTR_UNKNOWN);
    EXPECT_EQ(childrenOf(last).at(0)->getText(), "Code");
}
