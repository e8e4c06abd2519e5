// Turning Java descriptors into the texts that generated C++ needs: Java source types, JNI C
// types, proxy-side C++ types, call words, default returns, the try/catch fragments of
// generated bodies and the arguments of JNI calls. Free functions without state of their own:
// what the types depend on (the run's substitutions) and where the class names that types name
// are recorded come in as a TypeNaming (CppNames.hpp).
#pragma once
#include "CodeWriter.hpp"
#include "CppNames.hpp"
#include "StringUtil.hpp"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// A descriptor that is not of the kind a function below maps (kind: "method", "field" or
// "field or method") throws antlr::ANTLRException naming it, as a damaged class does: the
// job that asked fails with that sentence instead of writing C++ that cannot compile.
[[noreturn]] void throwUnreadableDescriptor(const std::string& descriptor, const char* kind);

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

// Appends a parameter list, "T0 p0, T1 p1", of the types given.
void appendParams(std::string& out, const std::vector<std::string>& types);
// Appends the modifier words a method's flags carry, each followed by a space, in Java's order:
// "abstract ", "native ", "static ", "final ".
void appendMethodModifierWords(std::string& out, std::uint16_t flags);

// Try/catch fragments around every generated proxy body.
// Each at the writer's level, the handler's statement one step further in.
void writeTryOpen(CodeWriter& w);
void writeCatchBlocks(CodeWriter& w, std::string_view member);
// The head of a generated class in its three forms: exported when the library that holds the
// generated code is built (__JNIHDLL), imported by its users (__USEDLL), plain otherwise. The
// preprocessor lines at the margin, the heads at the writer's level; rest follows the name.
void writeClassHeadForms(CodeWriter& w, std::string_view name, std::string_view rest);

// The argument text of a JNI call: ", p0, (jobject)p1" for (I[I)V.
std::string genFunctionCallParams(const std::string& descriptor);
// The same arguments stored in a jvalue array named array, one statement each ("array[0].i = p0;",
// "array[1].l = (jobject)p1;" for (I[I)V): the calls that take an array pass their arguments
// straight on, where a variadic call goes through a va_list twice.
std::vector<std::string> jvalueArgumentStores(const std::string& descriptor, const std::string& array);
// Whether a qualified C++ type names the proxy type of a one-dimensional primitive array
// ("CPP_Java_Brovan::JIntArray1D" and the like), which can hold C++ values without a Java array.
bool isPrimitiveArrayClass(const std::string& qualified);
