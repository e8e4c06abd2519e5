// Text shared by the generated C++ classes that stand behind a synthesised Java class whose
// native methods they register: interface implementations and delegators. Both derive from
// jni_helpers::JNIInterface, embed the Java class's bytes and bind its natives to plain C entry
// points that call virtual members; these functions write the parts that the two have alike.
#pragma once
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "CodeWriter.hpp"
#include "MemberInfo.hpp"
#include "TypeMapping.hpp"

struct NativeClassModel {
    std::string indent;                           // one indentation step
    std::string className;                        // the C++ class name
    std::vector<std::string> packageParts;        // raw Java package components
    std::vector<MethodInfo> methods;              // the records, in set order; natives carry ACC_NATIVE
    std::map<std::string, std::string> jniNames;  // member key of each native -> entry-point name
    // Names that a member may not take because the class itself declares them; such a
    // member gets "_" appended, as a C++ keyword does. The class name is always among them.
    std::set<std::string> ownNames{"methods", "bytes", "_clazzName"};
    std::map<std::string, std::string> cppNames;  // Java name of each other record -> C++ member name
    // Records whose C++ member another record's serves, by member key: a method that a class
    // file declares under several results and one list of parameters (a result narrowed in an
    // interface compiled without bridges) has one C++ member, that of its narrowest result;
    // every descriptor keeps its own native and entry point, which call that member.
    std::map<std::string, std::string> servedBy;
    // Keys of the records that the class's own Java callers reach: where one name and list of
    // parameters come with results that no one member can return (a boolean and void, two
    // unrelated classes), the one of these keeps the plain name. Empty: the first in set order.
    std::set<std::string> ownKeys;
    // The C++ member of every other such record, by member key: its name, "_" and the kind of
    // its result (addFirst_void, get_String, items_intArray); see resultKindName.
    std::map<std::string, std::string> distinctNames;
    TypeNaming naming;                            // the run's substitutions; where named classes are recorded
};

bool isNativeRecord(const MethodInfo& m);
std::size_t nativeRecordCount(const NativeClassModel& model);
// The member key of a record: its name immediately followed by its descriptor.
std::string recordKey(const MethodInfo& m);

// A writer of the class's texts into out, at the margin, in the model's indentation steps.
CodeWriter textWriter(std::ostream& out, const NativeClassModel& model);
// "CPP_Java_Brovan::" followed by every substituted package component and "::".
std::string packageQualifier(const NativeClassModel& model);
// The entry-point namespace: the class name + "_Native".
std::string entryNamespace(const NativeClassModel& model);

// Fills jniNames for the native records: the JNI name of each, with the mangled parameters
// appended when another native shares its name. dottedClassText names the class in them.
// Fills cppNames for the other records (see memberNameOf), servedBy and distinctNames. Two
// natives that differ in their results alone get the mangled result appended as well.
void assignEntryNames(NativeClassModel& model, const std::string& dottedClassText);
std::string entryName(const NativeClassModel& model, const MethodInfo& m);
// False for a record whose C++ member another record's serves (servedBy).
bool hasOwnMember(const NativeClassModel& model, const MethodInfo& m);
// The name of the C++ member that answers a record: for a native, the member its entry point
// calls; for another, its own member's or that of the record that serves it.
std::string memberNameOfRecord(const NativeClassModel& model, const MethodInfo& m);
// The kind of a result as a distinct member's name ends: a primitive's Java keyword ("void",
// "int"), a class's C++ simple name ("String", "Map_Entry"), "Array" once per dimension after
// its element's ("intArray", "StringArrayArray").
std::string resultKindName(const TypeNaming& naming, const std::string& fieldDescriptor);

// The C++ member for a Java method name: substituted, and kept apart from the class's own names;
// distinct Java names keep distinct members also where the substitution would merge them
// ("JNIEnv" and "JNIEnv_" both become "JNIEnv__"): the later one in record order gets another "_".
std::string memberNameOf(const NativeClassModel& model, const std::string& javaName);

// Why a record keeps the class from being generated, nothing when none does: a method whose name
// its C++ member cannot take, or whose descriptor names a class that C++ cannot hold (a class
// file may use such names). The class cannot leave such a method out: Java calls it.
std::optional<std::string> methodNamesProblem(const NativeClassModel& model);

// "const JNINativeMethod <qualified class>::methods[] = {", one element per native, "};".
// JNINativeMethod holds non-const char pointers and a data pointer; the casts let the table
// compile as C++. A class without natives gets one unused element (an array may not be empty).
void writeNativesTable(CodeWriter& w, const NativeClassModel& model);

// The first lines of the source, written before the header: the precompiled header's include
// when the project has one, "defproxies.h", two empty lines, the natives table, an empty line.
void writeSourceHead(std::ostream& out, const NativeClassModel& model, bool usePrecompiledHeader);

// "namespace CPP_Java_Brovan{" and one nested namespace line per package component.
void writeNamespaceOpening(CodeWriter& w, const NativeClassModel& model);
// One line closing the package namespaces and CPP_Java_Brovan.
void writeNamespaceClosing(CodeWriter& w, const NativeClassModel& model);

// The start of a native entry point's body, at the body's level: the runtime initialised from
// the caller's environment, then "try{". The caller raises the level for the try block.
void writeEntryPointOpening(CodeWriter& w);
// In an entry point's try block: Java can keep the object after its C++ object is gone, which
// leaves the peer 0; the call then throws instead of reaching through it.
void writeGonePeerCheck(CodeWriter& w);
// The end of a native entry point's body: the handler that turns a C++ exception into a
// pending Java exception, a value for the result type on that path, and the closing brace.
// The writer is at the function's level (the margin).
void writeEntryPointTail(CodeWriter& w, const NativeClassModel& model, const std::string& descriptor);

// "#pragma once", the runtime's header, the namespaces, the class head in its three export
// forms, the three private statics and "public:". These three write from the margin; the
// class head stands one step per package component in, its members one step further.
void writeClassHead(CodeWriter& w, const NativeClassModel& model);
// Using-declarations for the base-class members that virtual members of the same names hide.
void writeHiddenBaseMembers(CodeWriter& w, const NativeClassModel& model, const std::set<std::string>& memberNames);
// "};", the entry-point declarations in their namespace, and the closing of the namespaces.
void writeClassTail(CodeWriter& w, const NativeClassModel& model);
// The handlers closing a try block in a member of such a class: a JVMException goes on with its
// Java exception, anything else as "System Error". The writer is at the try's level.
void writeRethrowHandlers(CodeWriter& w);
