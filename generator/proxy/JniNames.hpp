// The names of native entry points and the arguments they pass on to C++ members.
#pragma once
#include "CppNames.hpp"

#include <string>

// JNI names of native entry points. Names are taken as the (modified) UTF-8 of class files
// and escaped per UTF-16 code unit, as the JNI specification and `javac -h` do.
std::string mangleJniName(const std::string& text);
std::string escapeJniChar(char byte);
std::string escapeJniChar(char16_t unit);
std::string jniNativeName(const std::string& name, const std::string& descriptor, const std::string& dottedClassName,
                          bool overloaded);
// Arguments forwarding JNI parameters from index `first` on to a C++ member.
std::string nativeCallArgs(const TypeNaming& naming, const std::string& descriptor, int first);
