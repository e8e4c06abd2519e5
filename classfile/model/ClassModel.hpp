// One Java class as the wizard and the writers see it: its facts (name, kind, version, where it
// was found, whether it has native methods) and its members under the member filters and the
// class's exclusions. Only its loads set the facts; the walker fills the members through the
// intake. The wizard's pages use a model alone (MemberDescriptions.hpp words its members for
// them); a generator holds one and its writers read it.
//
// Loads go through the shared parse cache unless the thread is in a ParseCacheScope. The
// model holds ClassPathLock while it loads and walks a tree, so that its reads may meet other
// threads' loads (see ClassFileLoader.hpp).
#pragma once
#include "ClassFileLoader.hpp"
#include "MemberFilterOptions.hpp"
#include "MemberInfo.hpp"
#include "MemberReceiver.hpp"

#include <antlr/AST.hpp>

#include <cstdint>
#include <functional>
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

class ClassFileLoader;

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
    const std::string& name() const { return className; }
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
    bool filtersApply() const { return filtersOn; }
    // Member keys left out; not owned, null for none.
    void setExcludedMembers(const MemberKeySet* keys) { excludedMembers = keys; }

    // Loads the class through the class path (module tried first when not empty).
    ClassModel& loadClassInfo(const std::string& name, const std::string& module);
    // Parses the class file at path; the class name, module path and flags come from it.
    ClassModel& loadClassInfoFromFile(const std::string& path);
    // Fills the member sets from the class (the name given, else the model's) and its super
    // types, without writing anything.
    ClassModel& loadMembers(std::string name);
    // A writer's load: the tree of the model's class through loader (the name kept as given),
    // with the class's facts taken from it; null, and notFound(), when there is none. What the
    // load met is added to problems. The caller keeps the class path's rule for the tree (see
    // ClassFileLoader.hpp).
    antlr::RefAST loadTree(ClassFileLoader& loader, ClassLoadProblems& problems);

    // Member intake: the walker delivers every member with the inheritance depth at which it
    // met it. Members that do not pass are dropped silently.
    void addField(const FieldInfo& field, unsigned short depth) override;
    void addMethod(const MethodInfo& method, unsigned short depth) override;
    void addConstructor(const MethodInfo& constructor, unsigned short depth) override;
    // Whether the user left the member of this key out of the class.
    bool isExcluded(const std::string& key) const;
    // The order in which the intake last kept a method (a later one has a greater number); 0
    // for one it never kept.
    unsigned long arrivalOf(const MethodInfo& method) const;

    // Which member set a writer narrows.
    enum class Members { Constructors, Methods, NativeMethods };
    // Leaves out of a set the members that `leave` picks, in member key order: a writer keeps
    // of the class what it can write.
    void leaveOut(Members which, const std::function<bool(const MethodInfo&)>& leave);
    void leaveOutFields(const std::function<bool(const FieldInfo&)>& leave);

    // The members kept, in member key order.
    const MethodSet& constructors() const { return constructorSet; }
    const MethodSet& methods() const { return methodSet; }
    const MethodSet& nativeMethods() const { return nativeMethodSet; }
    const FieldSet& fields() const { return fieldSet; }

    bool isUsableConstant(const FieldInfo& field) const;
    // Static final primitive non-array field; a usable constant also has a value, no "$" in
    // its name and passes isUsableConstant.
    static bool isConstantField(const FieldInfo& field);
    bool isUsableConstantField(const FieldInfo& field) const;
    // The model of a class whose members pass the options that `filter` holds at each intake
    // (a run's, which its owner keeps alive).
    ClassModel(const std::string& className, const MemberFilterOptions* filter);

private:
    const MemberFilterOptions& filterOptions() const { return *filter_; }
    void takeFacts(const ClassFileLoader& loader);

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
    MethodSet nativeMethodSet;
    FieldSet fieldSet;
    ClassLoadProblems loadProblems_;
    MemberFilterOptions ownFilter_;
    const MemberFilterOptions* filter_;
    std::map<std::string, unsigned long> arrival; // member key -> arrival number (methods)
    unsigned long arrivals = 0;
};
