// The class model: class facts, member intake under the filters and exclusions, and the
// member-set queries that the wizard and the writers share.
#include "ClassModel.hpp"

#include "ClassFileLoader.hpp"
#include "JavaClassName.hpp"
#include "MemberWalk.hpp"

#include <antlr/ANTLRException.hpp>

#include <algorithm>
#include <cstring>
#include <iterator>

// Worked example: "get"+"()I" against "getX"+"()I" gives n = 6; the first run is min(6, 3, 4) = 3
// and "get" matches; at i = 3 the run is min(3, 3, 1) = 1 and '(' is below 'X', so the result is
// true. Each run is at least one byte, so the loop always ends.
bool MemberKeyLess::less(const std::string& an, const std::string& ad, const std::string& bn, const std::string& bd)
{
    // Compares an+ad with bn+bd byte-wise without building either: a run at a time, each run
    // lying within one part of each key.
    const std::size_t alen = an.size() + ad.size();
    const std::size_t blen = bn.size() + bd.size();
    const std::size_t n = alen < blen ? alen : blen;
    std::size_t i = 0;
    while (i < n) {
        const char* a = i < an.size() ? an.data() + i : ad.data() + (i - an.size());
        const char* b = i < bn.size() ? bn.data() + i : bd.data() + (i - bn.size());
        std::size_t run = n - i;
        run = std::min(run, i < an.size() ? an.size() - i : alen - i);
        run = std::min(run, i < bn.size() ? bn.size() - i : blen - i);
        // memcmp compares as unsigned bytes, as std::string does.
        const int c = std::memcmp(a, b, run);
        if (c != 0)
            return c < 0;
        i += run;
    }
    // With an equal common part the shorter key comes first, and two equal keys are not less
    // either way, so a set holds one member per name and descriptor.
    return alen < blen;
}

// The same concatenation that MemberKeyLess orders by, built as a string for the exclusion set and
// the arrival map.
std::string memberKey(const MethodInfo& m) { return m.nameRef() + m.descriptorRef(); }
std::string memberKey(const FieldInfo& f) { return f.nameRef() + f.descriptorRef(); }

// Delegating with nullptr points filter_ at ownFilter_, which then takes the copy. Copying is
// deleted, so that pointer never refers to another object's ownFilter_.
ClassModel::ClassModel(const std::string& name, const MemberFilterOptions& filter) : ClassModel(name, nullptr)
{
    ownFilter_ = filter;
}

// A given filter is only pointed at: it must outlive the model. filtersOn starts true, so the
// options apply by default.
ClassModel::ClassModel(const std::string& name, const MemberFilterOptions* filter)
    : filtersOn(true), notFound_(false), hasNativeMethods(false), excludedMembers(nullptr), isInterface(false),
      className(name), filter_(filter != nullptr ? filter : &ownFilter_)
{
    // version() reads four zero bytes until a load copies the loader's version in.
    std::memset(version_, 0, sizeof version_);
}

ClassModel::~ClassModel() = default;

// ---- class facts ----

ClassModel& ClassModel::loadClassInfo(const std::string& name, const std::string& module)
{
    const ClassPathLock sharedTrees;
    ClassFileLoader loader;
    antlr::RefAST tree;
    // Reset so that loadProblems() reports only this load and the super-type loads it makes.
    loadProblems_ = ClassLoadProblems();
    loader.loadClass(tree, name, module, loadProblems_);
    notFound_ = !tree;
    // Only the facts read into the loader are kept; the tree itself is dropped while the lock is
    // still held.
    tree = antlr::nullAST;
    std::memcpy(version_, loader.version, sizeof version_);
    // The stored name is the loader's, in dotted form, not necessarily the name that was asked
    // for.
    className = JavaClassName(loader.getClassName()).dotted();
    isInterface = loader.isInterface;
    modulePath = loader.getModulePath();
    hasNativeMethods = loader.getHasNativeMethods();
    return *this;
}

// Copies only version, kind and the native flag; className and modulePath stay as they were.
void ClassModel::takeFacts(const ClassFileLoader& loader)
{
    std::memcpy(version_, loader.version, sizeof version_);
    isInterface = loader.isInterface;
    hasNativeMethods = loader.getHasNativeMethods();
}

// Takes no lock, does not reset problems and loads without a module, so the caller controls all
// three.
antlr::RefAST ClassModel::loadTree(ClassFileLoader& loader, ClassLoadProblems& problems)
{
    antlr::RefAST tree;
    loader.loadClass(tree, className, std::string(), problems);
    notFound_ = !tree;
    takeFacts(loader);
    if (!tree) {
        // A loader without a tree tells nothing of the class.
        isInterface = false;
        hasNativeMethods = false;
    }
    return tree;
}

ClassModel& ClassModel::loadClassInfoFromFile(const std::string& path)
{
    const ClassPathLock sharedTrees;
    ClassFileLoader loader;
    antlr::RefAST tree;
    loadProblems_ = ClassLoadProblems();
    loader.loadClassFile(tree, path, loadProblems_);
    tree = antlr::nullAST;
    // A class file refused for a super-type cycle gives no class, as a damaged one does; its
    // problem says why.
    const std::vector<ClassLoadProblem>& said = loadProblems_.all();
    // A refusal is known only by a problem with no class name, this path as its location and a
    // non-empty cycle.
    const bool refused = std::any_of(said.begin(), said.end(), [&](const ClassLoadProblem& p) {
        return p.className.empty() && p.location == path && !p.cycle.empty();
    });
    // An empty name is what marks a refused file.
    className = refused ? std::string() : JavaClassName(loader.getClassName()).dotted();
    isInterface = loader.isInterface;
    modulePath = loader.getModulePath();
    hasNativeMethods = loader.getHasNativeMethods();
    return *this;
}

// ---- member intake ----

namespace {

enum class Filter { Fields, Methods };

// An exclude option counts only while filters are on; with filtersOn false every access level
// passes.
bool inForce(bool option, bool filtersOn) { return option && filtersOn; }

// Public members pass at every depth, package-access ones at every depth unless the regular option
// is in force; private and protected members pass at depth 0 under their own options, and none
// passes beyond depth 1.
bool passesAccess(const MemberFilterOptions& o, std::uint16_t flags, unsigned short depth, Filter which, bool filtersOn)
{
    const bool regular = which == Filter::Fields ? o.fields_bExcludeRegular : o.methods_bExcludeRegular;
    const bool priv = which == Filter::Fields ? o.fields_bExcludePrivate : o.methods_bExcludePrivate;
    const bool prot = which == Filter::Fields ? o.fields_bExcludeProtected : o.methods_bExcludeProtected;
    // The low three bits are the public, private and protected flags; 0 means package access.
    const unsigned access = flags & 7u;
    if (flags & ACC_PUBLIC)
        return true;
    if (access == 0 && !inForce(regular, filtersOn))
        return true;
    if (depth == 0 && (flags & ACC_PRIVATE) && !inForce(priv, filtersOn))
        return true;
    if (depth == 0 && (flags & ACC_PROTECTED) && !inForce(prot, filtersOn))
        return true;
    if (depth == 1 && (flags & ACC_PROTECTED) && !inForce(priv, filtersOn))
        return true;
    return false;
}

// A null set excludes nothing.
bool excluded(const std::set<std::string>* keys, const std::string& key) { return keys != nullptr && keys->count(key) != 0; }

} // namespace

namespace {

// Puts member in set in place of an entry with the same member key, reusing that entry's node.
template <class Set, class Member>
void replaceOrInsert(Set& set, const Member& member)
{
    // The set compares by member key only, so find meets an entry of the same name and descriptor
    // even when its other data differ. A plain insert would keep that older entry; the extracted
    // node takes the new value instead.
    auto it = set.find(member);
    if (it == set.end()) {
        set.insert(member);
        return;
    }
    auto node = set.extract(it);
    node.value() = member;
    set.insert(std::move(node));
}

bool holdsDollar(const std::string& name, const std::string& descriptor)
{
    return name.find('$') != std::string::npos || descriptor.find('$') != std::string::npos;
}

} // namespace

void ClassModel::addMethod(const MethodInfo& method, unsigned short depth)
{
    const std::string& name = method.nameRef();
    const std::string& descriptor = method.descriptorRef();
    if (holdsDollar(name, descriptor)) {
        // Names with "$" are mostly the compiler's own, which no proxy offers; but Java still
        // calls a native method so named, and without its entry point the call fails.
        if (depth == 0 && (method.accessFlags & ACC_NATIVE) &&
            passesAccess(filterOptions(), method.accessFlags, depth, Filter::Methods, filtersOn))
            nativeMethodSet.insert(method);
        return;
    }
    if (!passesAccess(filterOptions(), method.accessFlags, depth, Filter::Methods, filtersOn))
        return;
    // Same text as memberKey(method), used for the exclusion test and the arrival number.
    const std::string key = name + descriptor;
    if (!excluded(excludedMembers, key)) {
        replaceOrInsert(methodSet, method);
        // Numbers start at 1, leaving 0 for a method never kept; a method replaced later gets a
        // new, greater number.
        arrival[key] = ++arrivals;
    } else {
        // An excluded key also removes a member of that key kept earlier at another depth.
        methodSet.erase(method);
    }
    // A native method of the class itself enters the native set even when excluded from methodSet;
    // insert keeps an earlier entry of the same key.
    if (depth == 0 && (method.accessFlags & ACC_NATIVE))
        nativeMethodSet.insert(method);
}

void ClassModel::addField(const FieldInfo& field, unsigned short depth)
{
    const std::string& name = field.nameRef();
    const std::string& descriptor = field.descriptorRef();
    if (holdsDollar(name, descriptor))
        return;
    if (!passesAccess(filterOptions(), field.accessFlags, depth, Filter::Fields, filtersOn))
        return;
    if (!excluded(excludedMembers, name + descriptor))
        replaceOrInsert(fieldSet, field);
    else
        fieldSet.erase(field);
}

// Only the class's own constructors count, since depth 0 is required; a '$' is looked for in the
// descriptor alone.
void ClassModel::addConstructor(const MethodInfo& constructor, unsigned short depth)
{
    const std::string descriptor = constructor.getDescriptor();
    if (descriptor.find('$') != std::string::npos || depth != 0)
        return;
    const std::uint16_t flags = constructor.accessFlags;
    const MemberFilterOptions& o = filterOptions();
    // The test passesAccess makes at depth 0 with the method options.
    const bool passes = (flags & ACC_PUBLIC) || ((flags & 7u) == 0 && !inForce(o.methods_bExcludeRegular, filtersOn)) ||
                        ((flags & ACC_PRIVATE) && !inForce(o.methods_bExcludePrivate, filtersOn)) ||
                        ((flags & ACC_PROTECTED) && !inForce(o.methods_bExcludeProtected, filtersOn));
    if (!passes)
        return;
    // Erase then insert, so a later constructor of the same key replaces the earlier one, and an
    // excluded one leaves none.
    constructorSet.erase(constructor);
    if (!excluded(excludedMembers, constructor.getName() + descriptor))
        constructorSet.insert(constructor);
}

// ---- wizard member lists ----

ClassModel& ClassModel::loadMembers(std::string name)
{
    if (!name.empty())
        className = name;
    // Without a name there is nothing to load, and the member sets stay as they are.
    if (className.empty())
        return *this;
    // The walk reads the tree and loads the super types: all of it under the lock.
    const ClassPathLock sharedTrees;
    ClassFileLoader loader;
    loadProblems_ = ClassLoadProblems();
    antlr::RefAST tree = loadTree(loader, loadProblems_);
    // The walk calls back addField, addMethod and addConstructor with each member's depth.
    walkClassMembers(*this, tree, filtersOn, loadProblems_, filterOptions());
    return *this;
}

// Public is tested first, so it wins if several access bits are set; the trailing blank lets the
// word be prefixed directly.
std::string accessWord(std::uint16_t flags)
{
    if (flags & ACC_PUBLIC)
        return "public ";
    if (flags & ACC_PROTECTED)
        return "protected ";
    if (flags & ACC_PRIVATE)
        return "private ";
    return std::string();
}

bool ClassModel::isUsableConstant(const FieldInfo& field) const
{
    // Only Float and Double have fields left out: NaN and the infinities, which have no Java
    // literal.
    if (className != "java.lang.Float" && className != "java.lang.Double")
        return true;
    const std::string name = field.getName();
    return name != "NaN" && name != "NEGATIVE_INFINITY" && name != "POSITIVE_INFINITY";
}

bool ClassModel::isConstantField(const FieldInfo& field)
{
    const std::string d = field.getDescriptor();
    // A primitive type without array dimensions is one letter of the descriptor's grammar.
    const bool primitive = !d.empty() && std::string("VBCDFIJSZ").find(d[0]) != std::string::npos;
    return primitive && (field.accessFlags & ACC_STATIC) && (field.accessFlags & ACC_FINAL);
}

bool ClassModel::isUsableConstantField(const FieldInfo& field) const
{
    // Also needs a constant value attribute and no '$' in the name.
    return isConstantField(field) && field.constantValue.kind != ConstantPoolValue::None &&
           field.getName().find('$') == std::string::npos && isUsableConstant(field);
}

bool ClassModel::isExcluded(const std::string& key) const { return excluded(excludedMembers, key); }

unsigned long ClassModel::arrivalOf(const MethodInfo& method) const
{
    auto found = arrival.find(memberKey(method));
    return found == arrival.end() ? 0 : found->second;
}

void ClassModel::leaveOut(Members which, const std::function<bool(const MethodInfo&)>& leave)
{
    MethodSet& set = which == Members::Constructors ? constructorSet
                     : which == Members::Methods    ? methodSet
                                                    : nativeMethodSet;
    // erase returns the next iterator, so the walk continues in key order without skipping an
    // entry.
    for (auto it = set.begin(); it != set.end();)
        it = leave(*it) ? set.erase(it) : std::next(it);
}

void ClassModel::leaveOutFields(const std::function<bool(const FieldInfo&)>& leave)
{
    for (auto it = fieldSet.begin(); it != fieldSet.end();)
        it = leave(*it) ? fieldSet.erase(it) : std::next(it);
}
