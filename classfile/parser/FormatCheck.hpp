// What the virtual machine's format check refuses in a class file's texts and member
// descriptors, as the parser checks each while it reads: a class the virtual machine would not
// define is refused here too, before any of its bytes reach generated code.
//
// The rules are the virtual machine's for classes of an application's loader: constant-pool
// texts are modified UTF-8 (no NUL byte, no stray or cut sequence, each character in its
// shortest form from version 48 on); a descriptor is read whole by the descriptor grammar, with
// class names in internal form ("java/lang/Object": no ".", "[" or ";", no empty part) and at
// most 255 array dimensions. Each answers why, in words for a message, or nothing.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace formatcheck {

// `major` is the class file's major version: before 48 a character need not be in its
// shortest form.
std::optional<std::string> modifiedUtf8Problem(const unsigned char* data, std::size_t size, unsigned major);

// Before version 49 a class name in a descriptor is only checked for what both rules refuse (an
// empty name, "." or "["): the older rule of names is not the newer one.
std::optional<std::string> fieldDescriptorProblem(std::string_view descriptor, unsigned major);
// `name` is the method's: "<init>" and "<clinit>" return void, and "<clinit>" takes nothing
// from version 51 on.
std::optional<std::string> methodDescriptorProblem(std::string_view name, std::string_view descriptor, unsigned major);

} // namespace formatcheck
