// The generator of one Java class within one generation run: it holds the class's model (facts
// and members under the filters and exclusions), the texts being written, the run's naming, and
// the first step every writer takes (load the class, or say why and fail). The proxy writer,
// with the C++ identifiers of the members, is its own; the implementation and delegator writers
// are siblings of it over the same object. One object serves one task on one class.
#pragma once
#include "ClassFileLoader.hpp"
#include "ClassModel.hpp"
#include "GenerationContext.hpp"
#include "GeneratorOptions.hpp"
#include "JavaClassName.hpp"
#include "TypeMapping.hpp"

#include <memory>
#include <ostream>
#include <map>
#include <set>
#include <string>
#include <vector>

class ProxyGenerator {
public:
    // A generator of the given run: its options, substitutions, name sets, log and files.
    ProxyGenerator(GenerationContext& context, const std::string& className);
    virtual ~ProxyGenerator();
    ProxyGenerator(const ProxyGenerator&) = delete;
    ProxyGenerator& operator=(const ProxyGenerator&) = delete;

    // The class as loaded and walked: the writers read it; the walker and a builder's intake
    // fill it.
    const ClassModel& model() const { return model_; }
    ClassModel& model() { return model_; }
    std::string getClassName() const { return model_.getClassName(); }

    GenerationContext& context() const { return *context_; }
    // The type mapping's view of the run for this class's texts: the run's substitutions, and
    // the classes the texts name recorded as this proxy's references.
    TypeNaming naming() const { return TypeNaming{context_->substitutions, &referencedHere}; }
    // The classes the texts made through naming() named since forgetReferences; a writer
    // adds them to the run's names once its files are written.
    const std::set<std::string>& references() const { return referencedHere; }
    void forgetReferences() { referencedHere.clear(); }

    void setImplementNatives(bool value) { implementNatives = value; }
    // The run's settings of the class, and what a builder learns of the class it built.
    void setFiltersOn(bool value) { model_.setFiltersOn(value); }
    void setExcludedMembers(const ClassModel::MemberKeySet* keys) { model_.setExcludedMembers(keys); }
    void setIsInterface(bool value) { model_.setIsInterface(value); }
    const std::vector<std::string>& getPackageParts() const { return packageParts; }
    void setPackageParts(std::vector<std::string> parts) { packageParts = std::move(parts); }
    // Member key of each native that gets an entry point -> the entry point's name.
    const std::map<std::string, std::string>& getJniNames() const { return jniNames; }
    void setJniNames(std::map<std::string, std::string> names) { jniNames = std::move(names); }

    // The texts of the two files while they are generated (from startTexts to dropTexts);
    // null when there are none.
    std::ostream* header() const { return headerStream; }
    std::ostream* source() const { return sourceStream; }
    void startTexts();
    void dropTexts();

    // Writes <pkg_Class>JNIProxy.h and .cpp into folder (used as given, no separator added).
    // Both files are generated in memory and replace the old ones only when both were written
    // whole. False, with the old files left as they were, when the class or one of its super
    // types cannot be read or a file cannot be written; the log and failures() say why.
    bool writeProxy(const std::string& folder, bool precompiledHeader);

    // After a write: why it failed, and what the files leave out (super types that are not on
    // the class path), one sentence each, for the caller to show; kept by the run's context.
    const std::vector<std::string>& failures() const { return context_->failures(); }
    const std::vector<std::string>& warnings() const { return context_->warnings(); }
    void clearProblems() { context_->clearProblems(); }
    void fail(std::string sentence) { context_->fail(std::move(sentence)); }
    void warn(std::string sentence) { context_->warn(std::move(sentence)); }

    // The first step of every writer: drops the texts, problems and references of an earlier
    // write, then answers the class's tree (the model takes its facts from the load), or null
    // when there is none, with a line in folder's log and a failure that say why (each
    // problem the load met with the class itself, else that it is not on the class path).
    // What the load met is added to problems.
    antlr::RefAST loadOrFail(const std::string& folder, ClassFileLoader& loader, ClassLoadProblems& problems);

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

    ClassModel model_;
    bool implementNatives;
    std::vector<std::string> packageParts;
    std::map<std::string, std::string> methodIds;
    std::map<std::string, std::string> fieldIds;
    std::map<std::string, int> nameUseCounter;
    std::map<std::string, std::string> jniNames;
    // The texts of the two files while they are generated, and views of them for the writers.
    std::unique_ptr<std::ostream> headerText;
    std::unique_ptr<std::ostream> sourceText;
    std::ostream* headerStream = nullptr;
    std::ostream* sourceStream = nullptr;

    std::set<std::string> ownMemberNames;             // ID members, standard members, the _init function
    std::map<std::string, std::string> cppFieldNames;  // member key -> C++ name
    std::map<std::string, std::string> cppMethodNames; // Java name -> C++ name (overloads share one)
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
// not at all; on failure the context fails with why.
bool writeDefProxies(GenerationContext& context, const std::string& folder, bool precompiledHeader);
// The two steps by which a run has them written: each passes its arguments on.
bool writeDefProxiesInFolder(GenerationContext& context, const std::string& folder, bool precompiledHeader);
bool generateDefProxies(GenerationContext& context, const std::string& folder, bool precompiledHeader);
