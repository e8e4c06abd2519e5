// The generator object: class facts, member intake, the wizard's member lists, member
// identifiers and the per-class driver.
#include "ProxyGenerator.hpp"

#include "ClassFileLoader.hpp"
#include "GeneratedFiles.hpp"
#include "MemberWalk.hpp"

#include <antlr/ANTLRException.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>
#include <unordered_set>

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
    return alen < blen;
}

std::string memberKey(const MethodInfo& m) { return m.nameRef() + m.descriptorRef(); }
std::string memberKey(const FieldInfo& f) { return f.nameRef() + f.descriptorRef(); }

ProxyGenerator::ProxyGenerator(GenerationContext& context, const std::string& name)
    : filtersOn(true), notFound(false), implementNatives(false), hasNativeMethods(false), excludedMembers(nullptr),
      isInterface(false), className(name), headerStream(nullptr), sourceStream(nullptr), classVersion(version),
      javaClassName(className), excludedMemberSet(excludedMembers), context_(&context)
{
    std::memset(version, 0, sizeof version);
}

ProxyGenerator::ProxyGenerator(const std::string& name, int) : ProxyGenerator(defaultGenerationContext(), name) {}

ProxyGenerator::~ProxyGenerator()
{
    if (headerStream != nullptr) {
        headerStream->flush();
        delete headerStream;
    }
    if (sourceStream != nullptr) {
        sourceStream->flush();
        delete sourceStream;
    }
}

// ---- class facts ----

ProxyGenerator& ProxyGenerator::loadClassInfo(const std::string& name, const std::string& module)
{
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, name, module);
    notFound = !tree;
    tree = antlr::nullAST;
    std::memcpy(version, loader.version, sizeof version);
    className = JavaClassName(loader.getClassName()).dotted();
    isInterface = loader.isInterface;
    modulePath = loader.getModulePath();
    hasNativeMethods = loader.getHasNativeMethods();
    return *this;
}

ProxyGenerator& ProxyGenerator::loadClassInfoFromFile(const std::string& path)
{
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClassFile(tree, path);
    tree = antlr::nullAST;
    className = JavaClassName(loader.getClassName()).dotted();
    isInterface = loader.isInterface;
    modulePath = loader.getModulePath();
    hasNativeMethods = loader.getHasNativeMethods();
    return *this;
}

// ---- member intake ----

namespace {

enum class Filter { Fields, Methods };

bool inForce(bool option, bool filtersOn) { return option && filtersOn; }

bool passesAccess(const MemberFilterOptions& o, std::uint16_t flags, unsigned short depth, Filter which, bool filtersOn)
{
    const bool regular = which == Filter::Fields ? o.fields_bExcludeRegular : o.methods_bExcludeRegular;
    const bool priv = which == Filter::Fields ? o.fields_bExcludePrivate : o.methods_bExcludePrivate;
    const bool prot = which == Filter::Fields ? o.fields_bExcludeProtected : o.methods_bExcludeProtected;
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

bool excluded(const std::set<std::string>* keys, const std::string& key) { return keys != nullptr && keys->count(key) != 0; }

} // namespace

namespace {

// Puts member in set in place of an entry with the same member key, reusing that entry's node.
template <class Set, class Member>
void replaceOrInsert(Set& set, const Member& member)
{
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

void ProxyGenerator::addMethod(const MethodInfo& method, unsigned short depth)
{
    const std::string& name = method.nameRef();
    const std::string& descriptor = method.descriptorRef();
    if (holdsDollar(name, descriptor)) {
        // Names with "$" are mostly the compiler's own, which no proxy offers; but Java still
        // calls a native method so named, and without its entry point the call fails.
        if (depth == 0 && (method.accessFlags & ACC_NATIVE) &&
            passesAccess(context_->options.filter, method.accessFlags, depth, Filter::Methods, filtersOn))
            nativeMethodSet.insert(method);
        return;
    }
    if (!passesAccess(context_->options.filter, method.accessFlags, depth, Filter::Methods, filtersOn))
        return;
    const std::string key = name + descriptor;
    if (!excluded(excludedMembers, key)) {
        replaceOrInsert(methodSet, method);
        arrival[key] = ++arrivals;
    } else {
        methodSet.erase(method);
    }
    if (depth == 0 && (method.accessFlags & ACC_NATIVE))
        nativeMethodSet.insert(method);
}

void ProxyGenerator::addField(const FieldInfo& field, unsigned short depth)
{
    const std::string& name = field.nameRef();
    const std::string& descriptor = field.descriptorRef();
    if (holdsDollar(name, descriptor))
        return;
    if (!passesAccess(context_->options.filter, field.accessFlags, depth, Filter::Fields, filtersOn))
        return;
    if (!excluded(excludedMembers, name + descriptor))
        replaceOrInsert(fieldSet, field);
    else
        fieldSet.erase(field);
}

void ProxyGenerator::addConstructor(const MethodInfo& constructor, unsigned short depth)
{
    const std::string descriptor = constructor.getDescriptor();
    if (descriptor.find('$') != std::string::npos || depth != 0)
        return;
    const std::uint16_t flags = constructor.accessFlags;
    const MemberFilterOptions& o = context_->options.filter;
    const bool passes = (flags & ACC_PUBLIC) || ((flags & 7u) == 0 && !inForce(o.methods_bExcludeRegular, filtersOn)) ||
                        ((flags & ACC_PRIVATE) && !inForce(o.methods_bExcludePrivate, filtersOn)) ||
                        ((flags & ACC_PROTECTED) && !inForce(o.methods_bExcludeProtected, filtersOn));
    if (!passes)
        return;
    constructorSet.erase(constructor);
    if (!excluded(excludedMembers, constructor.getName() + descriptor))
        constructorSet.insert(constructor);
}

// ---- wizard member lists ----

ProxyGenerator& ProxyGenerator::loadMembers(std::string name)
{
    if (!name.empty())
        className = name;
    if (className.empty())
        return *this;
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, className, std::string());
    std::memcpy(version, loader.version, sizeof version);
    isInterface = loader.isInterface;
    hasNativeMethods = loader.getHasNativeMethods();
    walkClassMembers(*this, tree, filtersOn, context_->options.filter);
    return *this;
}

namespace {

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

std::string methodModifiers(std::uint16_t flags)
{
    std::string s = accessWord(flags);
    appendMethodModifierWords(s, flags);
    return s;
}

std::string otherModifiers(std::uint16_t flags)
{
    std::string s = accessWord(flags);
    if (flags & ACC_STATIC)
        s += "static ";
    if (flags & ACC_FINAL)
        s += "final ";
    return s;
}

std::string describedParameters(const std::string& descriptor)
{
    std::vector<std::string> types = jmethodParams(descriptor);
    std::string out;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (i != 0)
            out += ", ";
        out += types[i] + " p" + std::to_string(i);
    }
    return out;
}

void describeMethodSet(const ProxyGenerator::MethodSet& set, std::map<std::string, MethodInfo>& out)
{
    out.clear();
    for (const MethodInfo& m : set) {
        std::string text = methodModifiers(m.accessFlags) + replaceChar(jmethodType(m.getDescriptor()), '$', '.') +
                           " " + m.getName() + "(" + describedParameters(m.getDescriptor()) + ");";
        out[text] = m;
    }
}

} // namespace

void ProxyGenerator::describeMethods(std::map<std::string, MethodInfo>& out) const { describeMethodSet(methodSet, out); }

void ProxyGenerator::describeNativeMethods(std::map<std::string, MethodInfo>& out) const
{
    describeMethodSet(nativeMethodSet, out);
}

void ProxyGenerator::describeConstructors(std::map<std::string, MethodInfo>& out) const
{
    out.clear();
    for (const MethodInfo& m : constructorSet)
        out[otherModifiers(m.accessFlags) + className + "(" + describedParameters(m.getDescriptor()) + ");"] = m;
}

void ProxyGenerator::describeFields(std::map<std::string, FieldInfo>& out) const
{
    out.clear();
    for (const FieldInfo& f : fieldSet) {
        if (isConstantField(f) || f.getName().find('$') != std::string::npos)
            continue;
        out[otherModifiers(f.accessFlags) + replaceChar(javaTypeName(f.getDescriptor()), '$', '.') + " " +
            f.getName() + ";"] = f;
    }
}

void ProxyGenerator::describeConstants(std::map<std::string, FieldInfo>& out) const
{
    out.clear();
    for (const FieldInfo& f : fieldSet) {
        if (!isUsableConstantField(f))
            continue;
        out[otherModifiers(f.accessFlags) + javaTypeName(f.getDescriptor()) + " " + f.getName() + ";"] = f;
    }
}

// ---- member identifiers ----

bool ProxyGenerator::isUsableConstant(const FieldInfo& field) const
{
    if (className != "java.lang.Float" && className != "java.lang.Double")
        return true;
    const std::string name = field.getName();
    return name != "NaN" && name != "NEGATIVE_INFINITY" && name != "POSITIVE_INFINITY";
}

bool ProxyGenerator::isConstantField(const FieldInfo& field)
{
    const std::string d = field.getDescriptor();
    return arrayDimensions(d) == 0 && (field.accessFlags & ACC_STATIC) && (field.accessFlags & ACC_FINAL) &&
           isPrimitiveType(d);
}

bool ProxyGenerator::isUsableConstantField(const FieldInfo& field) const
{
    return isConstantField(field) && field.constantValue.kind != ConstantPoolValue::None &&
           field.getName().find('$') == std::string::npos && isUsableConstant(field);
}

std::string ProxyGenerator::nextIdentifier(const std::string& javaName, const std::string& base)
{
    // The numbering keys on the Java name; a number whose identifier another member already
    // has is passed over, so that no two generated members share a name.
    std::string id;
    for (;;) {
        auto it = nameUseCounter.find(javaName);
        int n = it == nameUseCounter.end() ? 0 : it->second + 1;
        nameUseCounter[javaName] = n;
        id = standardUtf8(base) + (n == 0 ? std::string() : "_" + std::to_string(n));
        // The ID member is named id + "_ID", which must not be a reserved name either.
        while (isCppReservedWord(id + "_ID"))
            id += '_';
        if (usedIdentifiers.insert(id).second)
            return id;
    }
}

void ProxyGenerator::assignFieldIds()
{
    nameUseCounter.clear();
    fieldIds.clear();
    usedIdentifiers.clear();
    for (const FieldInfo& f : fieldSet) {
        const std::string name = f.getName();
        fieldIds[name + f.getDescriptor()] = nextIdentifier(name, replaceChar(name, '$', '_'));
    }
}

void ProxyGenerator::assignMethodIds()
{
    if (implementNatives)
        assignNativeNames();
    methodIds.clear();
    for (const MethodInfo& m : methodSet) {
        const std::string name = m.getName();
        const std::string key = name + m.getDescriptor();
        if (implementNatives && jniNames.count(key) != 0)
            continue;
        methodIds[key] = nextIdentifier(name, replaceChar(name, '$', '_'));
    }
    const std::string S = replaceChar(simpleClassName(naming(), className), '$', '_');
    for (const MethodInfo& c : constructorSet)
        methodIds[c.getName() + c.getDescriptor()] = nextIdentifier(c.getName(), S);

    // What the proxy declares of its own, which no member named after Java may take.
    ownMemberNames = {"clazz", "_clazzName", "_clazzCache", "jstringArray", "getObjectClass", "isNullObject",
                      "getProxyClass", "getJavaClassName"};
    for (const FieldInfo* f : accessorFields())
        ownMemberNames.insert(fieldIds[memberKey(*f)] + "_ID");
    for (const auto& entry : methodIds)
        ownMemberNames.insert(entry.second + "_ID");
    // Distinct Java names keep distinct C++ names, also where the substitution would merge
    // them ("JNIEnv" and "JNIEnv_" both become "JNIEnv__"): the later one gets another "_".
    // The names taken so far are looked up by view: each lives in ownMemberNames or as a value
    // of the name maps below, whose entries stay put while they grow.
    cppFieldNames.clear();
    std::unordered_set<std::string_view> taken(ownMemberNames.begin(), ownMemberNames.end());
    for (const FieldInfo& f : fieldSet) {
        const std::string key = memberKey(f);
        auto id = fieldIds.find(key);
        std::string name = substituteName(naming(), (context_->options.FLDPX ? "fld_" : "") + (id == fieldIds.end() ? f.getName() : id->second));
        while (taken.count(name) != 0)
            name += '_';
        const std::string& kept = cppFieldNames[key] = std::move(name);
        taken.insert(kept);
    }
    // Methods stay apart from the constants, which are data members; other fields have only
    // accessors here.
    taken.clear();
    taken.insert(ownMemberNames.begin(), ownMemberNames.end());
    for (const FieldInfo& f : fieldSet)
        if (isUsableConstantField(f))
            taken.insert(cppFieldNames[memberKey(f)]);
    cppMethodNames.clear();
    for (const MethodSet* set : {&methodSet, &nativeMethodSet}) {
        for (const MethodInfo& m : *set) {
            const std::string& javaName = m.nameRef();
            if (cppMethodNames.count(javaName) != 0)
                continue;
            std::string name = replaceChar(substituteName(naming(), (context_->options.MTHPX ? "mth_" : "") + javaName), '$', '_');
            while (taken.count(name) != 0)
                name += '_';
            const std::string& kept = cppMethodNames[javaName] = std::move(name);
            taken.insert(kept);
        }
    }
}

std::string ProxyGenerator::cppMethodName(const std::string& javaName) const
{
    auto found = cppMethodNames.find(javaName);
    if (found != cppMethodNames.end())
        return found->second;
    return replaceChar(substituteName(naming(), (context_->options.MTHPX ? "mth_" : "") + javaName), '$', '_');
}

std::string ProxyGenerator::cppFieldName(const FieldInfo& field) const
{
    auto found = cppFieldNames.find(memberKey(field));
    if (found != cppFieldNames.end())
        return found->second;
    return substituteName(naming(), (context_->options.FLDPX ? "fld_" : "") + field.getName());
}

void ProxyGenerator::dropResultTypeOverloads()
{
    constexpr std::uint16_t ACC_BRIDGE = 0x0040;
    constexpr std::uint16_t ACC_SYNTHETIC = 0x1000;
    std::map<std::string, MethodSet::iterator> kept; // name + parameter part -> method kept
    std::vector<MethodSet::iterator> dropped;
    for (auto it = methodSet.begin(); it != methodSet.end(); ++it) {
        const std::string d = it->getDescriptor();
        const std::string signature = it->getName() + d.substr(0, d.rfind(')') + 1);
        auto found = kept.find(signature);
        if (found == kept.end()) {
            kept[signature] = it;
            continue;
        }
        auto other = found->second;
        const bool itBridge = (it->accessFlags & (ACC_BRIDGE | ACC_SYNTHETIC)) != 0;
        const bool otherBridge = (other->accessFlags & (ACC_BRIDGE | ACC_SYNTHETIC)) != 0;
        bool keepIt;
        if (itBridge != otherBridge)
            keepIt = !itBridge;
        else
            keepIt = arrival[memberKey(*it)] > arrival[memberKey(*other)];
        if (keepIt) {
            dropped.push_back(other);
            found->second = it;
        } else {
            dropped.push_back(it);
        }
    }
    for (auto it : dropped)
        methodSet.erase(it);
}

// ---- the per-class driver ----

namespace {

// Leaves out the members whose types name a class that generated C++ cannot hold (a class file
// may name one): the proxy would not build with them. Each is said in a warning.
// A member in two sets (a native method) is said once.
template <class Set>
void dropUnholdable(ProxyGenerator& generator, Set& set, const char* kind, std::set<std::string>& said)
{
    for (auto it = set.begin(); it != set.end();) {
        const std::string why = descriptorNameProblem(generator.naming(), it->descriptorRef());
        if (why.empty()) {
            ++it;
            continue;
        }
        const std::string key = it->nameRef() + it->descriptorRef();
        if (said.insert(key).second)
            generator.warnings.push_back(printableText(generator.className) + ": " + kind + " " + printableText(key) +
                                         " is left out: " + why);
        it = set.erase(it);
    }
}

} // namespace

bool ProxyGenerator::writeProxy(const std::string& folder, bool precompiledHeader)
{
    dropStreams(*this);
    failures.clear();
    warnings.clear();

    const JavaClassName name(className);
    const std::string headerPath = folder + name.fileName(nameStems::JNIProxy, ".h");
    const std::string sourcePath = folder + name.fileName(nameStems::JNIProxy, ".cpp");

    // Every class the load and the walk ask for; what could not be read fails the proxy,
    // which would otherwise lack members without a word.
    GenerationContext& run = *context_;
    ClassLoadProblems problems;
    // Whatever way this ends, the run learns of every problem its loads met.
    struct KeepProblems {
        ClassLoadProblems& problems;
        GenerationContext& run;
        ~KeepProblems()
        {
            // A destructor must not throw: out of memory here, the run hears of fewer problems.
            try {
                run.loadProblems.insert(run.loadProblems.end(), problems.all().begin(), problems.all().end());
            } catch (...) {
            }
        }
    } keep{problems, run};
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, className, std::string());
    if (!tree) {
        for (const ClassLoadProblem& p : problems.all()) {
            if (JavaClassName(p.className) != name)
                continue;
            run.log(folder, loadProblemLine(p));
            failures.push_back(p.text());
        }
        if (failures.empty()) {
            run.log(folder, "MISSING BYTECODE: " + className);
            failures.push_back(className + ": not found on the class path");
        }
        return false;
    }
    std::memcpy(version, loader.version, sizeof version);
    isInterface = loader.isInterface;

    referencedHere.clear();
    startTexts(*this);
    try {
        walkClassMembers(*this, tree, filtersOn, run.options.filter);
        packageParts = name.packageParts();
        dropResultTypeOverloads();
        std::set<std::string> leftOut;
        dropUnholdable(*this, fieldSet, "field", leftOut);
        dropUnholdable(*this, methodSet, "method", leftOut);
        dropUnholdable(*this, nativeMethodSet, "method", leftOut);
        dropUnholdable(*this, constructorSet, "constructor", leftOut);

        assignFieldIds();
        assignMethodIds();
        writeHeaderPrologue(precompiledHeader);
        writeFieldIdDeclarations();
        writeMethodIdDeclarations();
        writeConstructorIdDeclarations();
        writeConstantDeclarations();
        writePropertyDeclarations();
        writeAccessorDeclarations();
        writeStandardCode();
        writeConstructorDeclarations();
        writeMethodDeclarations();
        writeHeaderEpilogue();

        writeSourcePrologue(precompiledHeader);
        writeConstantDefinitions();
        writeFieldBodies();
        writeConstructorBodies();
        writeMethodBodies();
    } catch (antlr::ANTLRException& e) {
        // A proxy cut short is not written at all.
        failures.push_back(className + ": " + e.getMessage());
        run.log(folder, "FAILED TO GENERATE: " + className + ": " + e.getMessage());
    }
    // Moved into the list of files below rather than copied: a proxy's text runs to tens of KiB.
    std::vector<nuvix::files::FileText> files(2);
    files[0].text = takeText(headerStream);
    files[1].text = takeText(sourceStream);
    dropStreams(*this);

    // A super type that the parse and then the walk both asked for is reported once.
    std::set<std::string> reported;
    for (const ClassLoadProblem& p : problems.all()) {
        if (!reported.insert(p.className).second)
            continue;
        if (p.notFound()) {
            warnings.push_back(className + ": super type " + JavaClassName(p.className).dotted() +
                               " is not on the class path; its members are left out");
            continue;
        }
        run.log(folder, loadProblemLine(p) + " (a super type of " + className + ")");
        failures.push_back(className + ": super type " + p.text());
    }
    if (!failures.empty())
        return false;

    std::vector<std::string> reasons;
    files[0].path = headerPath;
    files[1].path = sourcePath;
    const bool written = run.writeFiles(folder, files, &reasons);
    for (nuvix::files::FileText& f : files)
        recycleText(std::move(f.text));
    if (!written) {
        failures.insert(failures.end(), reasons.begin(), reasons.end());
        return false;
    }
    // The shared declarations name what this proxy was written with, and nothing it was not.
    run.names.proxiedClassNames.insert(className);
    run.names.referencedClassNames.insert(referencedHere.begin(), referencedHere.end());
    return true;
}

void ProxyGenerator::line(std::ostream* out, const std::string& text) { *out << text << '\n'; }

std::string ProxyGenerator::qualifiedProxyName() const
{
    // Made again only when its parts changed, or whenever names are substituted (the user's
    // table may change between two calls).
    const bool substitutions = context_->substitutions != nullptr && !context_->substitutions->empty();
    if (!substitutions && !qualifiedName.text.empty() && qualifiedName.className == className &&
        qualifiedName.packageParts == packageParts)
        return qualifiedName.text;
    std::string q = proxyScope(naming(), packageParts);
    q += simpleClassName(naming(), className) + nameStems::JNIProxy;
    if (!substitutions)
        qualifiedName = QualifiedName{className, packageParts, q};
    return q;
}

std::string ProxyGenerator::memberIndent() const
{
    std::string m;
    for (std::size_t i = 0; i < packageParts.size() + 2; ++i)
        m += nameStems::indent;
    return m;
}

std::vector<const FieldInfo*> ProxyGenerator::accessorFields() const
{
    std::vector<const FieldInfo*> out;
    for (const FieldInfo& f : fieldSet)
        if (!isConstantField(f) && f.getName().find('$') == std::string::npos)
            out.push_back(&f);
    return out;
}
