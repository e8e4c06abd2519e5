// One Java class as the wizard and the writers see it: its facts (name, kind, version, where it
// was found, whether it has native methods) and its members under the member filters and the
// class's exclusions, with the wizard's one-line descriptions of them. The proxy writer is a
// class model that also writes; the wizard's pages use the model alone.
//
// Loads go through the shared parse cache unless the thread is in a ParseCacheScope. The
// model holds ClassPathLock while it loads and walks a tree, so that its reads may meet other
// threads' loads (see ClassFileLoader.hpp).
#pragma once
#include "ClassFileLoader.hpp"
#include "GeneratorOptions.hpp"
#include "MemberInfo.hpp"
#include "MemberReceiver.hpp"

#include <cstdint>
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
// "public ", "protected ", "private " or nothing, as the member's access flags say.
std::string accessWord(std::uint16_t flags);

class ClassModel : public MemberReceiver {
public:
    using MethodSet = std::set<MethodInfo, MemberKeyLess>;
    using FieldSet = std::set<FieldInfo, MemberKeyLess>;
    using MemberKeySet = std::set<std::string>;

    // The model of a class (dotted name) whose members pass the given filter options.
    explicit ClassModel(const std::string& className = std::string(),
                        const MemberFilterOptions& filter = MemberFilterOptions());
    ~ClassModel() override;
    ClassModel(const ClassModel&) = delete;
    ClassModel& operator=(const ClassModel&) = delete;

    // Class facts.
    std::string getClassName() const { return className; }
    bool getIsInterface() const { return isInterface; }
    bool getHasNativeMethods() const { return hasNativeMethods; }
    std::string getModulePath() const { return modulePath; }
    // loadClassInfo found no class of that name.
    bool notFound() const { return notFound_; }
    // What the last loadClassInfo, loadClassInfoFromFile or loadMembers met, the loads of the
    // super types included.
    const ClassLoadProblems& loadProblems() const { return loadProblems_; }
    // Minor then major version, as the class file stores them.
    const unsigned char* version() const { return version_; }
    void setIsInterface(bool value) override { isInterface = value; }

    // Whether the filter options apply (the class's "use the global filter"); on by default.
    void setFiltersOn(bool value) { filtersOn = value; }
    // Member keys left out; not owned, null for none.
    void setExcludedMembers(const MemberKeySet* keys) { excludedMembers = keys; }

    // Loads the class through the class path (module tried first when not empty).
    ClassModel& loadClassInfo(const std::string& name, const std::string& module);
    // Parses the class file at path; the class name, module path and flags come from it.
    ClassModel& loadClassInfoFromFile(const std::string& path);
    // Fills the member sets from the class (the name given, else the model's) and its super
    // types, without writing anything.
    ClassModel& loadMembers(std::string name);

    // Member intake: the walker delivers every member with the inheritance depth at which it
    // met it. Members that do not pass are dropped silently.
    void addField(const FieldInfo& field, unsigned short depth) override;
    void addMethod(const MethodInfo& method, unsigned short depth) override;
    void addConstructor(const MethodInfo& constructor, unsigned short depth) override;
    // The delegator's intake: of two records with one name and descriptor the first stays;
    // names that hold "$" (nested classes) are kept.
    void addDelegatedMethod(const MethodInfo& method);
    // An implementation's intake of a method whose name or descriptor names a nested class
    // ("$"), which addMethod leaves out: the synthesised Java class declares it all the same,
    // and a native method without its entry point fails the call. Excluded keys stay out.
    void addNestedClassMethod(const MethodInfo& method);

    // The members kept, in member key order.
    const MethodSet& constructors() const { return constructorSet; }
    const MethodSet& methods() const { return methodSet; }
    const MethodSet& nativeMethods() const { return nativeMethodSet; }
    const MethodSet& delegatedMethods() const { return delegatedMethodSet; }
    const FieldSet& fields() const { return fieldSet; }

    // The wizard's member lists: display text -> member.
    void describeMethods(std::map<std::string, MethodInfo>& out) const;
    void describeNativeMethods(std::map<std::string, MethodInfo>& out) const;
    void describeConstructors(std::map<std::string, MethodInfo>& out) const;
    void describeFields(std::map<std::string, FieldInfo>& out) const;
    void describeConstants(std::map<std::string, FieldInfo>& out) const;

    bool isUsableConstant(const FieldInfo& field) const;
    // Static final primitive non-array field; a usable constant also has a value, no "$" in
    // its name and passes isUsableConstant.
    static bool isConstantField(const FieldInfo& field);
    bool isUsableConstantField(const FieldInfo& field) const;
    // The fields that get an ID member, a property and accessors, in field order: all but
    // constant fields and fields whose name holds "$".
    std::vector<const FieldInfo*> accessorFields() const;

protected:
    // The model of a class whose members pass the options that `filter` holds at each intake
    // (a run's, which its owner keeps alive).
    ClassModel(const std::string& className, const MemberFilterOptions* filter);
    const MemberFilterOptions& filterOptions() const { return *filter_; }
    // Keeps one method of each name and parameter list: C++ cannot overload on the result
    // type alone, so of methods that differ only there (bridges of covariant overrides) the
    // declared one, else the one met last, stays.
    void dropResultTypeOverloads();

    // Fields, in the order of the class's model.
    unsigned char version_[4];
    bool filtersOn;
    bool notFound_;
    bool hasNativeMethods;
    const MemberKeySet* excludedMembers;
    std::string modulePath;
    bool isInterface;
    std::string className;
    MethodSet constructorSet;
    MethodSet methodSet;
    MethodSet delegatedMethodSet;
    MethodSet nativeMethodSet;
    FieldSet fieldSet;

private:
    ClassLoadProblems loadProblems_;
    MemberFilterOptions ownFilter_;
    const MemberFilterOptions* filter_;
    std::map<std::string, unsigned long> arrival; // member key -> arrival number (methods)
    unsigned long arrivals = 0;
};
