// The C++ names of generated code: the user's name substitution applied to Java names, the
// names C++ and the headers that generated code sees already take, and why a Java name cannot
// become a C++ identifier. Free functions without state of their own: the run's substitutions
// come in as a TypeNaming.
#pragma once
#include "GeneratorOptions.hpp"

#include <optional>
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
// Why text cannot be a C++ identifier ("it begins with a digit"), nothing when it can: ASCII
// letters, digits and "_", and the characters beyond ASCII that C++ lets names hold (as UTF-8),
// with neither a digit nor a combining mark first.
std::optional<std::string> cppIdentifierProblem(const std::string& text);
// Why a class (dotted or internal name) cannot be generated, nothing when it can. Java lets a
// class file name a class with what C++ names cannot hold ("9x", "A B", a line end) and the
// parser takes malformed names ("p//C"): each package name and the class name, as the run's
// substitutions make them, must be a C++ identifier, and the Java name, which the file names
// and their #include lines keep, must not hold a control character, quote or backslash.
std::optional<std::string> classNameProblem(const TypeNaming& naming, const std::string& className);
// Why a field or method descriptor names a class that generated C++ cannot hold (as
// classNameProblem says), nothing when it names none.
std::optional<std::string> descriptorNameProblem(const TypeNaming& naming, const std::string& descriptor);
// Why a Java field or method name cannot name the C++ members generated for it, nothing when it
// can: the virtual machine takes names that C++ cannot hold ("a-b", a quote, a line end), which
// a class file may use. "$" counts as "_", as the members are named.
std::optional<std::string> memberNameProblem(const std::string& javaName);
// Text as a C++ string literal, quotes included: the one way a name from a class file enters a
// literal of generated code. A quote, a backslash, a "?" (which could begin a trigraph) and every
// control character (NUL and line ends among them) are escaped, so that no text can end the
// literal or the line; every other byte is kept as it is (a class file's modified UTF-8 is what
// JNI's functions take), so plain names read as they always did.
std::string cppStringLiteral(std::string_view text);
// Text as one line of a log or message can show it: control characters, backslashes and bytes
// that are not UTF-8 escaped as in C ("\n", "\x0b").
std::string printableText(const std::string& text);
// Class-file text (modified UTF-8) as standard UTF-8, as C++ identifiers need it.
std::string standardUtf8(const std::string& text);
