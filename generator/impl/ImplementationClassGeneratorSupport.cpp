// Actions of the implementation builder's rules: the copy of the interface's constant pool,
// the class header, the member filter and the synthesis of the new class.
#include "ImplementationClassGenerator.hpp"

#include <algorithm>

#include <antlr/ANTLRException.hpp>

#include "ClassFileAST.hpp"
#include "ClassFileLoader.hpp"
#include "DerivedClass.hpp"
#include "GenericOverrides.hpp"
#include "InputPool.hpp"
#include "JavaClassName.hpp"

using antlr::RefAST;

namespace {

const unsigned short kPublic = 0x0001;
const unsigned short kPrivate = 0x0002;
const unsigned short kStatic = 0x0008;
const unsigned short kFinal = 0x0010;
// Deeper than any real hierarchy of interfaces; a bound, as the walk follows what class files say.
const unsigned short kMaxDepth = 64;

// The class was found and could not be read.
bool unreadable(const ClassLoadProblems& problems, const std::string& internalName) {
    const JavaClassName name(internalName);
    for (const ClassLoadProblem& p : problems.all())
        if (!p.notFound() && JavaClassName(p.className) == name)
            return true;
    return false;
}

} // namespace

std::string ImplementationClassGenerator::implementationName(const std::string& name) {
    return placeDerivedClass(name, derivedClassName(name, "JNIImplementationOf"));
}

void ImplementationClassGenerator::resetWalk() {
    returnAST = antlr::nullAST;
    peerField = nullMemberGeneratorRef;
    currentMethod = nullMemberGeneratorRef;
    constructorGenerator = nullMemberGeneratorRef;
    constantPoolAST = antlr::nullAST;
    superClassInfoAST = antlr::nullAST;
    interfacesAST = antlr::nullAST;
    thisClassInfoAST = antlr::nullAST;
    newClassEntry = nullEntryRef;
    interfaceClassEntry = nullEntryRef;
    superClassEntry = nullEntryRef;
    constantPool = new ConstantPoolList();
    newConstantPool = new ConstantPoolList();
    methodGenerators.clear();
    utf8Index.clear();
    newUtf8Index.clear();
    newClassName.clear();
    interfaceName.clear();
    isSealed = false;
    bridgeTargets.clear();
}

void ImplementationClassGenerator::prepareFactory(antlr::ASTFactory& factory) { fillClassFileFactory(factory); }

RefAST ImplementationClassGenerator::copy(const RefAST& node) {
    return astFactory->create(node);
}

RefAST ImplementationClassGenerator::newShort(int type, unsigned short value) { return newShortNode(type, value); }

unsigned short ImplementationClassGenerator::shortValue(const RefAST& node) { return shortValueOf(node); }

void ImplementationClassGenerator::setShort(const RefAST& node, unsigned short value) { setShortValueOf(node, value); }

void ImplementationClassGenerator::fail(const std::string& message) const {
    throw antlr::ANTLRException(message);
}

// The indices that the interface's class file gives are checked before they are used: an
// index of 0 or beyond the pool, or one naming an entry of the wrong kind, ends the build.
EntryRef ImplementationClassGenerator::entryAt(unsigned int index, const char* what) const {
    return inputEntryAt(constantPool, index, what);
}

EntryRef ImplementationClassGenerator::utf8At(unsigned int index, const char* what) const {
    return inputUtf8At(constantPool, index, what);
}

EntryRef ImplementationClassGenerator::classAt(unsigned int index, const char* what) const {
    return inputClassAt(constantPool, index, what);
}

// ---- constant pool copy --------------------------------------------------------------------

void ImplementationClassGenerator::appendEntry(ConstantPoolEntry* entry, unsigned short index) {
    appendInputEntry(constantPool, entry, index);
}

void ImplementationClassGenerator::addUtf8(const RefAST& node, unsigned short index) {
    StringAST* s = dynamic_cast<StringAST*>(node.get());
    const std::string text = s != nullptr ? s->getValue() : node->getText();
    appendEntry(new ConstantUtf8(text), index);
    utf8Index.emplace(text, static_cast<unsigned short>(index - 1));
}

void ImplementationClassGenerator::addClass(unsigned short nameIndex, unsigned short index) {
    appendInputClass(constantPool, nameIndex, index);
}

void ImplementationClassGenerator::addString(unsigned short stringIndex, unsigned short index) {
    appendInputString(constantPool, stringIndex, index);
}

void ImplementationClassGenerator::addMemberRef(int type, unsigned short classIndex, unsigned short nameAndTypeIndex,
                                                unsigned short index) {
    const unsigned char tag = type == CONSTANT_FIELDREF ? 9 : type == CONSTANT_METHODREF ? 10 : 11;
    appendInputMemberRef(constantPool, tag, classIndex, nameAndTypeIndex, index);
}

void ImplementationClassGenerator::addNameAndType(unsigned short nameIndex, unsigned short descriptorIndex,
                                                  unsigned short index) {
    appendInputNameAndType(constantPool, nameIndex, descriptorIndex, index);
}

void ImplementationClassGenerator::resolvePool() { resolveInputPool(constantPool); }

void ImplementationClassGenerator::numberPool(bool indexTexts) {
    std::vector<EntryRef>& entries = constantPool->entries;
    for (size_t p = 0; p < entries.size(); ++p) {
        entries[p]->setIndex(static_cast<unsigned short>(p + 1));
        if (indexTexts && entries[p]->getTag() == 1)
            utf8Index[entries[p]->getString()] = static_cast<unsigned short>(p);
    }
    for (EntryRef& entry : entries)
        entry->updateIndices();
}

// ---- class header --------------------------------------------------------------------------

void ImplementationClassGenerator::enterHeader(const RefAST& classInfo) {
    interfaceClassEntry = classAt(shortValue(classInfo), "this_class");
    interfaceName = static_cast<ConstantClass*>(interfaceClassEntry.get())->getNameEntry()->getString();
    newClassName = implementationName(interfaceName);
    if (newClassName.empty())
        fail("the interface has no name");

    utf8Index[newClassName] = static_cast<unsigned short>(constantPool->entries.size());
    EntryRef nameEntry(new ConstantUtf8(newClassName));
    constantPool->entries.push_back(nameEntry);

    newClassEntry = new ConstantClass(nameEntry);
    constantPool->entries.push_back(newClassEntry);
    newClassEntry->setIndex(static_cast<unsigned short>(constantPool->entries.size()));

    thisClassInfoAST = classInfo;
    setShort(thisClassInfoAST, newClassEntry->getIndex());
}

void ImplementationClassGenerator::enterSuperClass(const RefAST& superInfo) {
    const unsigned short s = shortValue(superInfo);
    if (s > 0)
        superClassEntry = classAt(s, "super_class");
}

void ImplementationClassGenerator::enterSuperInterface(const RefAST& interfaceInfo) {
    const std::string name = inputClassName(classAt(shortValue(interfaceInfo), "a superinterface"));
    hierarchy->superInterfaces[interfaceName].insert(name);
    if (depth == 0)
        hierarchy->walked.insert(interfaceName);
    // Each interface once: one reached again along another path declares the same methods.
    if (!hierarchy->walked.insert(name).second)
        return;
    if (depth >= kMaxDepth)
        fail("the superinterfaces of " + interfaceName + " nest too deeply");
    // As a proxy leaves out the members of a missing super type: the class is built with what is
    // known, and the user is told what it lacks.
    ClassFileLoader loader;
    RefAST tree;
    loader.loadClass(tree, name, std::string(), *loadProblems);
    if (!tree) {
        // A damaged one is the caller's to report, with what is wrong with it.
        if (generator != nullptr && !unreadable(*loadProblems, name)) {
            std::string dotted = name;
            std::replace(dotted.begin(), dotted.end(), '/', '.');
            generator->warn("superinterface " + dotted + " is not on the class path; its methods are left out");
        }
        return;
    }
    ImplementationClassGenerator walker(generator, static_cast<unsigned short>(depth + 1), poolLists, methodsByKey,
                                        hierarchy, loadProblems);
    try {
        walker.classFile(tree);
    } catch (const antlr::ANTLRException& e) {
        // Not a recognition error of this interface's header: the message says which type failed.
        throw antlr::ANTLRException("the superinterface " + name + ": " + e.getMessage());
    }
}

void ImplementationClassGenerator::noteClassAttributes(const RefAST& attributesNode) {
    for (RefAST length = attributesNode ? attributesNode->getFirstChild() : antlr::nullAST; length;
         length = length->getNextSibling()) {
        RefAST attribute = length->getFirstChild();
        if (!attribute || attribute->getType() != ATTR_UNKNOWN)
            continue;
        for (RefAST child = attribute->getFirstChild(); child; child = child->getNextSibling())
            if (child->getType() == UNKNOWN_ATTRIBUTE_NAME && child->getText() == "PermittedSubclasses")
                isSealed = true;
    }
}

// ---- methods -------------------------------------------------------------------------------

EntryRef ImplementationClassGenerator::workingUtf8(const std::string& text) {
    unsigned short& position = utf8Index[text];
    if (position == 0) {
        position = static_cast<unsigned short>(constantPool->entries.size());
        EntryRef entry(new ConstantUtf8(text));
        constantPool->entries.push_back(entry);
        entry->setIndex(static_cast<unsigned short>(constantPool->entries.size()));
        return entry;
    }
    return constantPool->entries[position];
}

void ImplementationClassGenerator::addConstructorGenerator() {
    EntryRef name = workingUtf8("<init>");
    EntryRef descriptor = workingUtf8("()V");
    MemberGeneratorRef constructor(new MethodGenerator(constantPool, kPublic, name, descriptor));
    constructor->setOwnerClass(newClassEntry);
    constructor->updateIndices();
    methodGenerators.push_back(constructor);
    constructorGenerator = constructor;
}

void ImplementationClassGenerator::addMethodGenerator(const RefAST& flags, const RefAST& name,
                                                      const RefAST& descriptor) {
    EntryRef nameEntry = utf8At(shortValue(name), "a method name");
    EntryRef descriptorEntry = utf8At(shortValue(descriptor), "a method descriptor");
    MemberGeneratorRef method(new MethodGenerator(constantPool, shortValue(flags), nameEntry, descriptorEntry));
    method->setOwnerClass(newClassEntry);
    method->updateIndices();
    methodGenerators.push_back(method);
    currentMethod = method;
}

namespace {

std::string keyOf(const MemberGeneratorRef& g) { return static_cast<MethodGenerator*>(g.get())->key(); }

// True when `super` is a superinterface of `sub`, directly or further up.
bool inherits(const std::map<std::string, std::set<std::string>>& supers, const std::string& sub,
              const std::string& super) {
    std::set<std::string> seen;
    std::vector<std::string> pending{sub};
    while (!pending.empty()) {
        const std::string type = pending.back();
        pending.pop_back();
        auto found = supers.find(type);
        if (found == supers.end())
            continue;
        for (const std::string& next : found->second) {
            if (next == super)
                return true;
            if (seen.insert(next).second)
                pending.push_back(next);
        }
    }
    return false;
}

} // namespace

void ImplementationClassGenerator::filterMethods() {
    poolLists->push_back(constantPool);
    // Static and private methods are no members that a class inherits or overrides; every other
    // method, abstract or with a body, counts when deciding what the class must implement.
    std::map<std::string, Declaration> own;
    for (const MemberGeneratorRef& g : methodGenerators) {
        const unsigned short flags = g->getAccessFlags();
        if (g == constructorGenerator || (flags & (kStatic | kFinal | kPrivate)) != 0)
            continue;
        // A later declaration of a key replaces an earlier one of the same class file.
        own[keyOf(g)] = Declaration{interfaceName, g, (flags & ACC_ABSTRACT) != 0};
    }
    for (const auto& declared : own)
        hierarchy->declarations[declared.first].push_back(declared.second);
    if (depth != 0)
        return;
    chooseInheritedMethods();
    methodGenerators.clear();
    for (const auto& kept : *methodsByKey)
        methodGenerators.push_back(kept.second);
}

void ImplementationClassGenerator::chooseInheritedMethods() {
    if (!constructorGenerator.isNull())
        (*methodsByKey)[keyOf(constructorGenerator)] = constructorGenerator;
    for (const auto& perKey : hierarchy->declarations) {
        const std::vector<Declaration>& all = perKey.second;
        const Declaration* chosen = nullptr;
        bool hasBody = false;
        for (const Declaration& d : all) {
            // A declaration that a subinterface of its interface makes again is overridden there.
            bool overridden = false;
            for (const Declaration& other : all)
                if (other.owner != d.owner && inherits(hierarchy->superInterfaces, other.owner, d.owner)) {
                    overridden = true;
                    break;
                }
            if (overridden)
                continue;
            if (!d.isAbstract)
                hasBody = true;
            else if (chosen == nullptr || d.owner == interfaceName)
                chosen = &d;
        }
        // A default method that remains answers the call in Java.
        if (hasBody || chosen == nullptr)
            continue;
        // The method belongs to the new class, whichever interface declared it.
        chosen->method->setOwnerClass(newClassEntry);
        (*methodsByKey)[perKey.first] = chosen->method;
    }
    // A Java 7 interface that narrows the parameters of a generic one holds no bridge: the new
    // class bridges the erased method to the narrowed one, whose C++ member Java's generic
    // callers (Collections.sort, a Box<T>'s user) must reach.
    ClassLoadProblems heardBefore; // the walk of the superinterfaces has said what they lack
    for (const auto& overridden : genericOverrides(interfaceName, heardBefore))
        if (methodsByKey->count(overridden.first) != 0 && methodsByKey->count(overridden.second) != 0)
            bridgeTargets[overridden.first] = overridden.second;
    // Equal objects must have equal hash codes: where C++ may answer one of the two, it may
    // answer the other as well (java.lang.Object's hashCode is native and would stay out).
    const std::pair<const char*, const char*> pairs[] = {{"equals", "(Ljava/lang/Object;)Z"}, {"hashCode", "()I"}};
    for (size_t i = 0; i < 2; ++i) {
        const auto& have = pairs[i];
        const auto& want = pairs[1 - i];
        if (methodsByKey->count(std::string(have.first) + have.second) == 0 ||
            methodsByKey->count(std::string(want.first) + want.second) != 0)
            continue;
        MemberGeneratorRef method(
            new MethodGenerator(constantPool, kPublic | ACC_ABSTRACT, workingUtf8(want.first), workingUtf8(want.second)));
        method->setOwnerClass(newClassEntry);
        method->updateIndices();
        (*methodsByKey)[std::string(want.first) + want.second] = method;
    }
}

// ---- synthesis -----------------------------------------------------------------------------

namespace {

// Appends an entry to the new pool and numbers it there.
EntryRef appendNew(const PoolRef& pool, const EntryRef& entry) {
    pool->entries.push_back(entry);
    entry->setIndex(static_cast<unsigned short>(pool->entries.size()));
    return entry;
}

} // namespace

void ImplementationClassGenerator::synthesize(const RefAST& fieldsCopy, const RefAST& methodsCopy) {
    if (newClassEntry.isNull() || interfaceClassEntry.isNull() || !thisClassInfoAST || !interfacesAST)
        throw antlr::ANTLRException("This is not an interface!");
    if (superClassEntry.isNull() || !superClassInfoAST)
        fail("the interface names no superclass");
    if (!fieldsCopy || !methodsCopy || !constantPoolAST)
        fail("the interface's class file is incomplete");

    Utf8PositionMap* positions = &newUtf8Index;
    auto enter = [&](const EntryRef& utf8) {
        positions->emplace(utf8->getString(), static_cast<unsigned short>(utf8->getIndex() - 1));
    };
    auto shareClass = [&](const EntryRef& workingClass) {
        EntryRef utf8 = static_cast<ConstantClass*>(workingClass.get())->getNameEntry();
        EntryRef cls(new ConstantClass(utf8));
        appendNew(newConstantPool, utf8);
        utf8->updateIndices();
        enter(utf8);
        appendNew(newConstantPool, cls);
        cls->updateIndices();
        return cls;
    };

    // 1. The new class.
    EntryRef classEntry = shareClass(newClassEntry);
    setShort(thisClassInfoAST, classEntry->getIndex());

    // 2. The method generators still hold indices of the working pool.
    for (const MemberGeneratorRef& g : methodGenerators)
        g->updateIndices();

    // 3. The superclass, 4. the interface.
    EntryRef superEntry = shareClass(superClassEntry);
    setShort(superClassInfoAST, superEntry->getIndex());
    EntryRef interfaceEntry = shareClass(interfaceClassEntry);
    interfacesAST->addChild(newShort(CLASS_INFO, interfaceEntry->getIndex()));

    // 5. The name of the code attributes.
    appendNew(newConstantPool, EntryRef(new ConstantUtf8("Code")));

    // 6. The peer field.
    peerField = appendPeerField(newConstantPool, positions, classEntry, fieldsCopy);

    // 7. Names and descriptors move into the new pool.
    for (const MemberGeneratorRef& g : methodGenerators)
        static_cast<MethodGenerator*>(g.get())->internNames(newConstantPool, positions, false);

    // 8. and 9. Bodies and native companions.
    unsigned short count = static_cast<unsigned short>(methodGenerators.size());
    std::vector<ImplementedMethod> handOver;
    auto record = [&](MethodGenerator* m) {
        ImplementedMethod info;
        info.accessFlags = m->getAccessFlags();
        info.name = poolStringAt(newConstantPool, m->getNameIndex());
        info.descriptor = poolStringAt(newConstantPool, m->getSignatureIndex());
        const auto declarations = hierarchy->declarations.find(info.name + info.descriptor);
        info.declaredByInterface =
            declarations != hierarchy->declarations.end() &&
            std::any_of(declarations->second.begin(), declarations->second.end(),
                        [&](const Declaration& d) { return d.owner == interfaceName; });
        handOver.push_back(info);
    };
    for (const MemberGeneratorRef& g : methodGenerators) {
        MethodGenerator* m = static_cast<MethodGenerator*>(g.get());
        Utf8PositionMap::const_iterator init = positions->find("<init>");
        const bool isConstructor = init != positions->end() && m->getNameIndex() == init->second + 1;
        if (isConstructor) {
            appendSuperConstructor(*m, newConstantPool, superEntry, classEntry, peerField, methodsCopy);
            continue;
        }
        const auto bridged = bridgeTargets.find(m->key());
        if (bridged != bridgeTargets.end()) {
            const MemberGeneratorRef& target = (*methodsByKey)[bridged->second];
            appendBridge(*m, newConstantPool, positions, classEntry, *static_cast<MethodGenerator*>(target.get()),
                         methodsCopy);
            continue;
        }
        ++count;
        MemberGeneratorRef native = appendNativePair(*m, newConstantPool, positions, classEntry, peerField, methodsCopy);
        record(m);
        record(static_cast<MethodGenerator*>(native.get()));
    }

    // 10. and 11. The pool's tree and the counts.
    for (const EntryRef& entry : newConstantPool->entries)
        constantPoolAST->addChild(entry->toAST());
    setShort(methodsCopy, count);
    setShort(constantPoolAST, static_cast<unsigned short>(newConstantPool->entries.size() + 1));

    // 12. No class attributes.
    methodsCopy->setNextSibling(newShort(ATTRIBUTES, 0));

    // 13. The methods reach the generator only now that the whole class is built.
    if (generator != nullptr) {
        for (const ImplementedMethod& info : handOver)
            generator->addMethod(info);
        generator->setIsInterface(false);
    }
}
