// The proxy writer's driver (load, walk, sections, files) and the members' C++ identifiers.
#include "ProxyWriter.hpp"

#include "ClassFileLoader.hpp"
#include "GeneratedFiles.hpp"
#include "MemberWalk.hpp"

#include <antlr/ANTLRException.hpp>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_set>

ProxyWriter::ProxyWriter(ProxyGenerator& generator)
    : job(generator), model_(generator.model()), packageParts(generator.getPackageParts()),
      implementNatives(generator.implementsNatives()), headerStream(generator.header()),
      sourceStream(generator.source()), jniNames(generator.getJniNames())
{
}

std::vector<const FieldInfo*> ProxyWriter::accessorFields() const
{
    std::vector<const FieldInfo*> out;
    for (const FieldInfo& f : model_.fields())
        if (!ClassModel::isConstantField(f) && f.getName().find('$') == std::string::npos)
            out.push_back(&f);
    return out;
}

// ---- member identifiers ----

std::string ProxyWriter::nextIdentifier(const std::string& javaName, const std::string& base)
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

void ProxyWriter::assignFieldIds()
{
    nameUseCounter.clear();
    fieldIds.clear();
    usedIdentifiers.clear();
    for (const FieldInfo& f : model_.fields()) {
        const std::string name = f.getName();
        fieldIds[name + f.getDescriptor()] = nextIdentifier(name, replaceChar(name, '$', '_'));
    }
}

void ProxyWriter::assignMethodIds()
{
    if (implementNatives)
        assignNativeNames();
    methodIds.clear();
    for (const MethodInfo& m : model_.methods()) {
        const std::string name = m.getName();
        const std::string key = name + m.getDescriptor();
        if (implementNatives && jniNames.count(key) != 0)
            continue;
        methodIds[key] = nextIdentifier(name, replaceChar(name, '$', '_'));
    }
    const std::string S = replaceChar(simpleClassName(naming(), model_.name()), '$', '_');
    for (const MethodInfo& c : model_.constructors())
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
    // of the name maps below, whose entries stay put while they grow. Of the fields only the
    // constants are members here (the others are properties of one compiler alone), and a field
    // with accessors has get_x, and put_x unless it is final: a constant whose name, or a field
    // whose accessor, another member already has gets another "_" as a whole.
    cppFieldNames.clear();
    accessorNames.clear();
    std::unordered_set<std::string_view> taken(ownMemberNames.begin(), ownMemberNames.end());
    std::unordered_set<std::string_view> members(ownMemberNames.begin(), ownMemberNames.end());
    auto isMember = [&](const std::string& n) { return members.count(n) != 0 || accessorNames.count(n) != 0; };
    for (const FieldInfo& f : model_.fields()) {
        const std::string key = memberKey(f);
        auto id = fieldIds.find(key);
        std::string name = substituteName(naming(), (job.context().options.FLDPX ? "fld_" : "") + (id == fieldIds.end() ? f.getName() : id->second));
        const bool constant = model_.isUsableConstantField(f);
        const bool accessors = !ClassModel::isConstantField(f) && f.getName().find('$') == std::string::npos;
        const bool setter = accessors && !(f.accessFlags & ACC_FINAL);
        auto free = [&](const std::string& n) {
            return taken.count(n) == 0 && !(constant && isMember(n)) &&
                   !(accessors && isMember("get_" + n)) && !(setter && isMember("put_" + n));
        };
        while (!free(name))
            name += '_';
        const std::string& kept = cppFieldNames[key] = std::move(name);
        taken.insert(kept);
        if (constant)
            members.insert(kept);
        if (accessors) {
            accessorNames.insert("get_" + kept);
            if (setter)
                accessorNames.insert("put_" + kept);
        }
    }
    // Methods stay apart from the constants, which are data members, and from the accessors of
    // the other fields ("get_x" beside a field x): a method yields its name, as it does to a
    // reserved word. Other fields are no members here.
    taken = std::move(members);
    taken.insert(accessorNames.begin(), accessorNames.end());
    cppMethodNames.clear();
    for (const ClassModel::MethodSet* set : {&model_.methods(), &model_.nativeMethods()}) {
        for (const MethodInfo& m : *set) {
            const std::string& javaName = m.nameRef();
            if (cppMethodNames.count(javaName) != 0)
                continue;
            std::string name = replaceChar(substituteName(naming(), (job.context().options.MTHPX ? "mth_" : "") + javaName), '$', '_');
            while (taken.count(name) != 0)
                name += '_';
            const std::string& kept = cppMethodNames[javaName] = std::move(name);
            taken.insert(kept);
        }
    }
}

std::string ProxyWriter::cppMethodName(const std::string& javaName) const
{
    auto found = cppMethodNames.find(javaName);
    if (found != cppMethodNames.end())
        return found->second;
    return replaceChar(substituteName(naming(), (job.context().options.MTHPX ? "mth_" : "") + javaName), '$', '_');
}

std::string ProxyWriter::cppFieldName(const FieldInfo& field) const
{
    auto found = cppFieldNames.find(memberKey(field));
    if (found != cppFieldNames.end())
        return found->second;
    return substituteName(naming(), (job.context().options.FLDPX ? "fld_" : "") + field.getName());
}

// ---- the per-class driver ----

namespace {

// Leaves out the members whose names, or the classes their types name, generated C++ cannot hold
// (a class file may use such names): the proxy would not build with them. Each is said in a
// warning. A member in two sets (a native method) is said once.
template <class Member>
bool unholdable(ProxyGenerator& generator, const Member& member, const char* kind, std::set<std::string>& said)
{
    // A constructor is named after its class.
    std::optional<std::string> why;
    if (member.nameRef() != "<init>")
        why = memberNameProblem(member.nameRef());
    if (!why)
        why = descriptorNameProblem(generator.naming(), member.descriptorRef());
    if (!why)
        return false;
    const std::string key = member.nameRef() + member.descriptorRef();
    if (said.insert(key).second)
        generator.warn(printableText(generator.getClassName()) + ": " + kind + " " + printableText(key) +
                       " is left out: " + *why);
    return true;
}

void dropUnholdable(ProxyGenerator& generator, ClassModel& model)
{
    std::set<std::string> said;
    model.leaveOutFields([&](const FieldInfo& f) { return unholdable(generator, f, "field", said); });
    model.leaveOut(ClassModel::Members::Methods,
                   [&](const MethodInfo& m) { return unholdable(generator, m, "method", said); });
    model.leaveOut(ClassModel::Members::NativeMethods,
                   [&](const MethodInfo& m) { return unholdable(generator, m, "method", said); });
    model.leaveOut(ClassModel::Members::Constructors,
                   [&](const MethodInfo& c) { return unholdable(generator, c, "constructor", said); });
}

// Keeps one method of each name and parameter list: C++ cannot overload on the result type
// alone, so of methods that differ only there (bridges of covariant overrides) the declared
// one, else the one met last, stays.
void dropResultTypeOverloads(ClassModel& model)
{
    constexpr std::uint16_t ACC_BRIDGE = 0x0040;
    constexpr std::uint16_t ACC_SYNTHETIC = 0x1000;
    std::map<std::string, const MethodInfo*> kept; // name + parameter part -> method kept
    std::set<std::string> dropped;                 // member keys
    for (const MethodInfo& m : model.methods()) {
        const std::string d = m.getDescriptor();
        const std::string signature = m.getName() + d.substr(0, d.rfind(')') + 1);
        auto found = kept.find(signature);
        if (found == kept.end()) {
            kept[signature] = &m;
            continue;
        }
        const MethodInfo& other = *found->second;
        const bool itBridge = (m.accessFlags & (ACC_BRIDGE | ACC_SYNTHETIC)) != 0;
        const bool otherBridge = (other.accessFlags & (ACC_BRIDGE | ACC_SYNTHETIC)) != 0;
        bool keepIt;
        if (itBridge != otherBridge)
            keepIt = !itBridge;
        else
            keepIt = model.arrivalOf(m) > model.arrivalOf(other);
        if (keepIt) {
            dropped.insert(memberKey(other));
            found->second = &m;
        } else {
            dropped.insert(memberKey(m));
        }
    }
    if (!dropped.empty())
        model.leaveOut(ClassModel::Members::Methods,
                       [&](const MethodInfo& m) { return dropped.count(memberKey(m)) != 0; });
}

} // namespace

bool ProxyWriter::write(const std::string& folder, bool precompiledHeader)
{
    const std::string& className = model_.name();
    const JavaClassName name(className);
    const std::string headerPath = folder + name.fileName(nameStems::JNIProxy, ".h");
    const std::string sourcePath = folder + name.fileName(nameStems::JNIProxy, ".cpp");

    // Every class the load and the walk ask for; what could not be read fails the proxy,
    // which would otherwise lack members without a word.
    GenerationContext& run = job.context();
    ClassLoadProblems problems;
    ClassFileLoader loader;
    antlr::RefAST tree = job.loadOrFail(folder, loader, problems);
    if (!tree)
        return false;

    job.startTexts();
    headerStream = job.header();
    sourceStream = job.source();
    try {
        walkClassMembers(model_, tree, model_.filtersApply(), problems, run.options.filter);
        job.setPackageParts(name.packageParts());
        dropResultTypeOverloads(model_);
        dropUnholdable(job, model_);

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
        run.fail(className + ": " + e.getMessage());
        run.log(folder, "FAILED TO GENERATE: " + className + ": " + e.getMessage());
    }
    // Moved into the list of files below rather than copied: a proxy's text runs to tens of KiB.
    std::vector<nuvix::files::FileText> files(2);
    files[0].text = takeText(headerStream);
    files[1].text = takeText(sourceStream);
    job.dropTexts();
    headerStream = nullptr;
    sourceStream = nullptr;

    // A missing super type leaves its members out; a damaged one fails the proxy. Each is told
    // once, though the parse and then the walk both asked for it; with how they asked, for the
    // run to tell it as one parse cache would (MissingSuperType).
    std::vector<MissingSuperType> missing;
    for (const ClassLoadProblem& p : problems.all()) {
        if (!p.notFound())
            continue;
        auto known = std::find_if(missing.begin(), missing.end(),
                                  [&](const MissingSuperType& m) { return m.type == p.className; });
        if (known == missing.end())
            known = missing.insert(missing.end(), MissingSuperType{p.className, false, {}});
        if (p.askedBy.empty())
            known->askedDirectly = true;
        else
            known->askedBy.push_back(p.askedBy);
    }
    for (MissingSuperType& m : missing) {
        std::string sentence = className + ": super type " + JavaClassName(m.type).dotted() +
                               " is not on the class path; its members are left out";
        run.warnOfMissing(std::move(sentence), std::move(m));
    }
    failUnreadableSuperTypes(run, folder, className, problems);
    if (!run.failures().empty())
        return false;

    files[0].path = headerPath;
    files[1].path = sourcePath;
    const bool written = run.writeFiles(folder, files);
    for (nuvix::files::FileText& f : files)
        recycleText(std::move(f.text));
    // The shared declarations name what this proxy was written with, and nothing it was not;
    // or the old proxy that stays when the new one could not be written (see keepsOldHeader).
    if (!written && !keepsOldHeader(headerPath))
        return false;
    run.names.proxiedClassNames.insert(className);
    run.names.referencedClassNames.insert(job.references().begin(), job.references().end());
    return written;
}

std::string ProxyWriter::qualifiedProxyName() const
{
    // Made again only when its parts changed, or whenever names are substituted (the user's
    // table may change between two calls).
    const bool substitutions = job.context().substitutions != nullptr && !job.context().substitutions->empty();
    const std::string& className = model_.name();
    if (!substitutions && !qualifiedName.text.empty() && qualifiedName.className == className &&
        qualifiedName.packageParts == packageParts)
        return qualifiedName.text;
    std::string q = proxyScope(naming(), packageParts);
    q += simpleClassName(naming(), className) + nameStems::JNIProxy;
    if (!substitutions)
        qualifiedName = QualifiedName{className, packageParts, q};
    return q;
}
