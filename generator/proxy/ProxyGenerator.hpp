// The generator job of one Java class within one generation run: it holds the class's model
// (facts and members under the filters and exclusions), the texts being written, the run's
// context and naming, and the first step every writer takes (load the class, or say why and
// fail). Three writers work over a job: the proxy writer (ProxyWriter), the interface
// implementation writer and the delegator writer. One job serves one task on one class.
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

    // Whether the proxy implements the class's native methods (writes their entry points).
    void setImplementNatives(bool value) { implementNatives = value; }
    bool implementsNatives() const { return implementNatives; }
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

    // Writes <pkg_Class>JNIProxy.h and .cpp into folder (used as given, no separator added) with
    // a ProxyWriter. Both files are generated in memory and replace the old ones only when both were written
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

private:
    ClassModel model_;
    bool implementNatives;
    std::vector<std::string> packageParts;
    std::map<std::string, std::string> jniNames;
    // The texts of the two files while they are generated, and views of them for the writers.
    std::unique_ptr<std::ostream> headerText;
    std::unique_ptr<std::ostream> sourceText;
    std::ostream* headerStream = nullptr;
    std::ostream* sourceStream = nullptr;

    mutable std::set<std::string> referencedHere; // the classes the texts name, which a proxy source declares
    GenerationContext* context_;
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
