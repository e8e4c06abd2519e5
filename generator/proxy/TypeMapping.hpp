// Turning Java descriptors and names into the texts that generated C++ needs: Java source
// types, JNI C types, proxy-side C++ types, call words, name substitution, the try/catch
// fragments of generated bodies and the JNI names of native entry points. Free functions
// without state of their own: what the names depend on (the run's substitutions) and where
// the class names that types name are recorded come in as a TypeNaming.
#pragma once
#include "CodeWriter.hpp"
#include "GeneratorOptions.hpp"
#include "StringUtil.hpp"

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// What the name and type functions read and fill for one text: the user's name substitutions
// (null: none) and the set that records each class or array wrapper a mapped type names, which
// the text must see declared (null: not recorded).
struct TypeNaming {
    const NameSubstitutionMap* substitutions = nullptr;
    std::set<std::string>* referenced = nullptr;
};

// String utilities.
void splitString(std::vector<std::string>& out, const std::string& text, const std::string& delimiters);
std::string replaceAll(const std::string& text, const std::string& separators, const std::string& joiner);

// Descriptor basics.
int arrayDimensions(const std::string& descriptor);
bool isPrimitiveType(const std::string& descriptor);

// Java source types.
std::string javaTypeName(const std::string& descriptor);
std::string jmethodType(const std::string& descriptor);
std::vector<std::string> jmethodParams(const std::string& descriptor);

// JNI C types.
std::string jniTypeName(const std::string& descriptor);
std::string jniMethodType(const std::string& descriptor);
std::vector<std::string> jniMethodParams(const std::string& descriptor);

// C and C++ types of generated declarations.
std::string declTypeName(const TypeNaming& naming, const std::string& descriptor);
std::string proxyTypeName(const TypeNaming& naming, const std::string& descriptor);
std::string methodHelperType(const TypeNaming& naming, const std::string& descriptor, bool lenient = false);
std::vector<std::string> methodHelperParams(const TypeNaming& naming, const std::string& descriptor);
std::vector<bool> splitParameters(const std::string& descriptor);

// Call words and default returns.
std::string fieldCallType(const std::string& descriptor);
std::string methodCallType(const std::string& descriptor);
std::string defaultReturn(const std::string& descriptor);

// Names.
std::string substituteName(const TypeNaming& naming, const std::string& name);
std::string substituteQualifiedName(const TypeNaming& naming, const std::string& name);
std::string simpleClassName(const TypeNaming& naming, const std::string& dottedName);
// The C++ scope of a class's generated classes: "CPP_Java_Brovan::" followed by each name of
// its package (JavaClassName::packageParts), substituted, and "::".
std::string proxyScope(const TypeNaming& naming, const std::vector<std::string>& packageParts);
// True for the words that C++ reserves (keywords and alternative tokens, those Java reserves
// too: a class file may still use them as names); substituteName appends "_" to such a name
// (again, while the result is reserved too) so that it can be a C++ identifier.
bool isCppReservedWord(const std::string& name);
// Why text cannot be a C++ identifier ("it begins with a digit"), empty when it can: ASCII
// letters, digits and "_", and the characters beyond ASCII that C++ lets names hold (as UTF-8),
// with neither a digit nor a combining mark first.
std::string cppIdentifierProblem(const std::string& text);
// Why a class (dotted or internal name) cannot be generated, empty when it can. Java lets a
// class file name a class with what C++ names cannot hold ("9x", "A B", a line end) and the
// parser takes malformed names ("p//C"): each package name and the class name, as the run's
// substitutions make them, must be a C++ identifier, and the Java name, which the file names
// and their #include lines keep, must not hold a control character, quote or backslash.
std::string classNameProblem(const TypeNaming& naming, const std::string& className);
// Why a field or method descriptor names a class that generated C++ cannot hold (as
// classNameProblem says), empty when it names none.
std::string descriptorNameProblem(const TypeNaming& naming, const std::string& descriptor);
// Text as one line of a log or message can show it: control characters, backslashes and bytes
// that are not UTF-8 escaped as in C ("\n", "\x0b").
std::string printableText(const std::string& text);
// Class-file text (modified UTF-8) as standard UTF-8, as C++ identifiers need it.
std::string standardUtf8(const std::string& text);

// Appends a parameter list, "T0 p0, T1 p1", of the types given.
void appendParams(std::string& out, const std::vector<std::string>& types);
// Appends the modifier words a method's flags carry, each followed by a space, in Java's order:
// "abstract ", "native ", "static ", "final ".
void appendMethodModifierWords(std::string& out, std::uint16_t flags);

// Try/catch fragments around every generated proxy body.
// Each at the writer's level, the handler's statement one step further in.
void writeTryOpen(CodeWriter& w);
void writeCatchBlocks(CodeWriter& w, std::string_view member);

// The argument text of a JNI call: ", p0, (jobject)p1" for (I[I)V.
std::string genFunctionCallParams(const std::string& descriptor);
// The same arguments stored in a jvalue array named array, one statement each ("array[0].i = p0;",
// "array[1].l = (jobject)p1;" for (I[I)V): the calls that take an array pass their arguments
// straight on, where a variadic call goes through a va_list twice. One "ERROR:" text for a
// descriptor that is not a method's.
std::vector<std::string> jvalueArgumentStores(const std::string& descriptor, const std::string& array);
// Whether a qualified C++ type names the proxy type of a one-dimensional primitive array
// ("CPP_Java_Brovan::JIntArray1D" and the like), which can hold C++ values without a Java array.
bool isPrimitiveArrayClass(const std::string& qualified);

// JNI names of native entry points. Names are taken as the (modified) UTF-8 of class files
// and escaped per UTF-16 code unit, as the JNI specification and `javac -h` do.
std::string mangleJniName(const std::string& text);
std::string escapeJniChar(char byte);
std::string escapeJniChar(char16_t unit);
std::string jniNativeName(const std::string& name, const std::string& descriptor, const std::string& dottedClassName,
                          bool overloaded);
// Arguments forwarding JNI parameters from index `first` on to a C++ member.
std::string nativeCallArgs(const TypeNaming& naming, const std::string& descriptor, int first);
