// The model of one Java class while the generator works on it: its facts, its members under
// the member filters and the class's exclusions, the C++ identifiers of its members, and the
// writers of its proxy header and source. One object serves one task on one class.
#pragma once
#include "GenerationContext.hpp"
#include "GeneratorOptions.hpp"
#include "JavaClassName.hpp"
#include "MemberInfo.hpp"
#include "MemberReceiver.hpp"
#include "TypeMapping.hpp"

#include <ostream>
#include <map>
#include <set>
#include <string>
#include <vector>

// Orders members by their member key: the name immediately followed by the descriptor,
// compared byte-wise.
struct MemberKeyLess {
    template <class M> bool operator()(const M& a, const M& b) const { return less(a.nameRef(), a.descriptorRef(), b.nameRef(), b.descriptorRef()); }
    static bool less(const std::string& an, const std::string& ad, const std::string& bn, const std::string& bd);
};

std::string memberKey(const MethodInfo& m);
std::string memberKey(const FieldInfo& f);

class ProxyGenerator : public MemberReceiver {
public:
    using MethodSet = std::set<MethodInfo, MemberKeyLess>;
    using FieldSet = std::set<FieldInfo, MemberKeyLess>;
    using MemberKeySet = std::set<std::string>;

    // A generator of the given run: its options, substitutions, name sets, log and files.
    ProxyGenerator(GenerationContext& context, const std::string& className);
    // A generator of the default context (the wizard's member lists). The second argument is
    // accepted for callers that pass one and changes nothing.
    explicit ProxyGenerator(const std::string& className = std::string(), int unused = 0);
    ~ProxyGenerator() override;
    ProxyGenerator(const ProxyGenerator&) = delete;
    ProxyGenerator& operator=(const ProxyGenerator&) = delete;

    GenerationContext& context() const { return *context_; }
    // The type mapping's view of the run for this class's texts: the run's substitutions, and
    // the classes the texts name recorded as this proxy's references.
    TypeNaming naming() const { return TypeNaming{context_->substitutions, &referencedHere}; }
    // The classes the texts made through naming() named since forgetReferences; a writer
    // adds them to the run's names once its files are written.
    const std::set<std::string>& references() const { return referencedHere; }
    void forgetReferences() { referencedHere.clear(); }

    // Class facts.
    std::string getClassName() const { return className; }
    bool getIsInterface() const { return isInterface; }
    bool getHasNativeMethods() const { return hasNativeMethods; }
    std::string getModulePath() const { return modulePath; }
    void setImplementNatives(bool value) { implementNatives = value; }
    void setIsInterface(bool value) override { isInterface = value; }
    void setFiltersOn(bool value) { filtersOn = value; }
    void setExcludedMembers(const MemberKeySet* keys) { excludedMembers = keys; }

    // Loads the class through the class path (module tried first when not empty).
    ProxyGenerator& loadClassInfo(const std::string& name, const std::string& module);
    // Parses the class file at path; the class name, module path and flags come from it.
    ProxyGenerator& loadClassInfoFromFile(const std::string& path);

    // Member intake: the walker delivers every member with the inheritance depth at which it
    // met it. Members that do not pass are dropped silently.
    void addField(const FieldInfo& field, unsigned short depth) override;
    void addMethod(const MethodInfo& method, unsigned short depth) override;
    void addConstructor(const MethodInfo& constructor, unsigned short depth) override;

    // Wizard member lists: fills the member sets without writing anything.
    ProxyGenerator& loadMembers(std::string name);
    void describeMethods(std::map<std::string, MethodInfo>& out) const;
    void describeNativeMethods(std::map<std::string, MethodInfo>& out) const;
    void describeConstructors(std::map<std::string, MethodInfo>& out) const;
    void describeFields(std::map<std::string, FieldInfo>& out) const;
    void describeConstants(std::map<std::string, FieldInfo>& out) const;

    // Writes <pkg_Class>JNIProxy.h and .cpp into folder (used as given, no separator added).
    // Both files are generated in memory and replace the old ones only when both were written
    // whole. False, with the old files left as they were, when the class or one of its super
    // types cannot be read or a file cannot be written; the log and `failures` say why.
    bool writeProxy(const std::string& folder, bool precompiledHeader);

    // Member identifiers.
    void assignFieldIds();
    void assignMethodIds();
    // The C++ names of a method, and of a field's constant, property and accessors: the Java
    // name with the prefix the options ask for, through the name substitution, and kept apart
    // from the data and standard members that the proxy declares itself (after assignMethodIds).
    std::string cppMethodName(const std::string& javaName) const;
    std::string cppFieldName(const FieldInfo& field) const;
    bool isUsableConstant(const FieldInfo& field) const;
    // Static final primitive non-array field; a usable constant also has a value, no "$" in
    // its name and passes isUsableConstant.
    static bool isConstantField(const FieldInfo& field);
    // The fields that get an ID member, a property and accessors, in field order: all but
    // constant fields and fields whose name holds "$".
    std::vector<const FieldInfo*> accessorFields() const;
    bool isUsableConstantField(const FieldInfo& field) const;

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

    // Fields, in the order of the class's model.
    unsigned char version[4];
    bool filtersOn;
    bool notFound;
    bool implementNatives;
    bool hasNativeMethods;
    const MemberKeySet* excludedMembers;
    std::string modulePath;
    bool isInterface;
    std::string className;
    MethodSet constructorSet;
    MethodSet methodSet;
    MethodSet delegatedMethods;
    MethodSet nativeMethodSet;
    FieldSet fieldSet;
    std::vector<std::string> packageParts;
    std::map<std::string, std::string> methodIds;
    std::map<std::string, std::string> fieldIds;
    std::map<std::string, int> nameUseCounter;
    std::map<std::string, std::string> jniNames;
    // The texts of the two files while they are generated; null when none.
    std::ostream* headerStream;
    std::ostream* sourceStream;
    // After a write: why it failed, and what the files leave out (super types that are not on
    // the class path), one sentence each, for the caller to show.
    std::vector<std::string> failures;
    std::vector<std::string> warnings;

    // The same fields under the names that other parts of the system use.
    unsigned char (&classVersion)[4];
    std::string& javaClassName;
    const MemberKeySet*& excludedMemberSet;

private:
    // Keeps one method of each name and parameter list: C++ cannot overload on the result
    // type alone, so of methods that differ only there (bridges of covariant overrides) the
    // declared one, else the one met last, stays.
    void dropResultTypeOverloads();
    // Identifier for a member of Java name J and C++ base name, unique within the class.
    std::string nextIdentifier(const std::string& javaName, const std::string& base);
    void line(std::ostream* out, const std::string& text);
    std::string qualifiedProxyName() const;
    std::string memberIndent() const;

    std::set<std::string> ownMemberNames;             // ID members, standard members, the _init function
    std::map<std::string, std::string> cppFieldNames;  // member key -> C++ name
    std::map<std::string, std::string> cppMethodNames; // Java name -> C++ name (overloads share one)
    std::map<std::string, unsigned long> arrival; // member key -> arrival number (methods)
    unsigned long arrivals = 0;
    std::set<std::string> usedIdentifiers;
    mutable std::set<std::string> referencedHere;     // the classes this proxy names, which its source declares
    GenerationContext* context_;
    // qualifiedProxyName as last made, and what it was made from: every body asks for it.
    struct QualifiedName {
        std::string className;
        std::vector<std::string> packageParts;
        std::string text;
    };
    mutable QualifiedName qualifiedName;
};

// The minimal proxy class of a referenced class (a dotted Java name), under a guard of its own
// so that the shared declarations and a proxy source that declares it too can meet in one
// translation unit. Writes nothing and answers false when declared already holds its C++ name.
bool writeMinimalDeclaration(std::ostream& out, const NameSubstitutionMap* substitutions, const std::string& javaName,
                             std::set<std::string>& declared);
// Shared declaration files "defproxies.h" and "defproxies.cpp" from the run's four name sets:
// what the run generated and what those files name. Both replace the old files together or
// not at all; on failure `reasons` (may be null) receives why.
bool writeDefProxies(GenerationContext& context, const std::string& folder, bool precompiledHeader,
                     std::vector<std::string>* reasons = nullptr);
bool writeDefProxiesInFolder(GenerationContext& context, const std::string& folder, bool precompiledHeader,
                             std::vector<std::string>* reasons = nullptr);
bool generateDefProxies(GenerationContext& context, const std::string& folder, bool precompiledHeader,
                        std::vector<std::string>* reasons = nullptr);
// The same from the default context's name sets.
bool generateDefProxies(const std::string& folder, bool precompiledHeader, std::vector<std::string>* reasons = nullptr);
