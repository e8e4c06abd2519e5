// The proxy writer: one write of a class's <pkg_Class>JNIProxy.h and .cpp (and, when the job
// implements natives, their JNI entry points) over a generator job, as the implementation and
// delegator writers are. It owns what only the proxy needs: the C++ identifiers of the members
// and the names kept apart from the proxy's own. Its driver and identifiers are in
// ProxyWriter.cpp, the header sections in ProxyHeaderWriter.cpp, the source sections in
// ProxySourceWriter.cpp.
#pragma once
#include "ProxyGenerator.hpp"

#include <cstddef>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

class ProxyWriter {
public:
    // A writer of the job's class, with the job's natives setting as it is now.
    explicit ProxyWriter(ProxyGenerator& job);
    ProxyWriter(const ProxyWriter&) = delete;
    ProxyWriter& operator=(const ProxyWriter&) = delete;

    // What ProxyGenerator::writeProxy promises: loads the class through the job, writes the two
    // files into folder, or fails with the old files left as they were.
    bool write(const std::string& folder, bool precompiledHeader);

    // The fields that get an ID member, a property and accessors, in field order: all but
    // constant fields and fields whose name holds "$".
    std::vector<const FieldInfo*> accessorFields() const;

    // Member identifiers.
    void assignFieldIds();
    void assignMethodIds();
    // Member key -> identifier (after assignFieldIds and assignMethodIds).
    const std::map<std::string, std::string>& fieldIdentifiers() const { return fieldIds; }
    const std::map<std::string, std::string>& methodIdentifiers() const { return methodIds; }
    // The C++ names of a method, and of a field's constant, property and accessors: the Java
    // name with the prefix the options ask for, through the name substitution, and kept apart
    // from the data and standard members that the proxy declares itself (after assignMethodIds).
    std::string cppMethodName(const std::string& javaName) const;
    std::string cppFieldName(const FieldInfo& field) const;

private:
    // Header sections.
    void writeHeaderPrologue(bool precompiledHeader);
    void writeFieldIdDeclarations();
    void writeMethodIdDeclarations();
    void writeConstructorIdDeclarations();
    void writeConstantDeclarations();
    void writePropertyDeclarations();
    void writeAccessorDeclarations();
    void writeStandardCode();
    void writeConstructorDeclarations();
    void writeMethodDeclarations();
    void writeHeaderEpilogue();

    // Source sections.
    void writeSourcePrologue(bool precompiledHeader);
    void writeFieldIdResets();
    void writeMethodIdResets();
    void writeConstantDefinitions();
    void writeFieldBodies();
    void writeFieldBody(const FieldInfo& field);
    void writeConstructorBodies();
    void writeConstructorBody(const MethodInfo& constructor);
    void writeMethodBodies();
    void writeStaticMethodBody(const MethodInfo& method);
    void writeNonvirtualMethodBody(const MethodInfo& method);
    void writeVirtualMethodBody(const MethodInfo& method);

    // Native entry points.
    void assignNativeNames();
    void writeNativeStubs();

    // Identifier for a member of Java name J and C++ base name, unique within the class.
    std::string nextIdentifier(const std::string& javaName, const std::string& base);
    std::string qualifiedProxyName() const;
    // The indentation level of the proxy class in its text: one step per package namespace and
    // one for CPP_Java_Brovan; its members are one step further in.
    std::size_t classLevel() const { return packageParts.size() + 1; }
    TypeNaming naming() const { return job.naming(); }

    ProxyGenerator& job;
    // The job's model and package namespaces, which the sections read throughout.
    ClassModel& model_;
    const std::vector<std::string>& packageParts;
    const bool implementNatives;
    // The job's texts while this writer writes them; null before and when there are none.
    std::ostream* headerStream = nullptr;
    std::ostream* sourceStream = nullptr;

    std::map<std::string, std::string> methodIds;
    std::map<std::string, std::string> fieldIds;
    std::map<std::string, int> nameUseCounter;
    // Member key of each native that gets an entry point -> its name; given to the job too.
    std::map<std::string, std::string> jniNames;
    std::set<std::string> ownMemberNames;             // ID members, standard members, the _init function
    std::map<std::string, std::string> cppFieldNames;  // member key -> C++ name
    std::map<std::string, std::string> cppMethodNames; // Java name -> C++ name (overloads share one)
    std::set<std::string> accessorNames;               // get_ and put_ members of the fields
    std::set<std::string> usedIdentifiers;
    // qualifiedProxyName as last made, and what it was made from: every body asks for it.
    struct QualifiedName {
        std::string className;
        std::vector<std::string> packageParts;
        std::string text;
    };
    mutable QualifiedName qualifiedName;
};
