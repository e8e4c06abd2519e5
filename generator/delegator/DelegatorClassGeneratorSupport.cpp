// Actions of the delegator builder's rules: the copy of the walked type's constant pool, the
// class header with the walks of the supertypes, the method selection across the walk, and the
// assembly of the new class at the root.
#include "DelegatorClassGenerator.hpp"

#include <algorithm>

#include <antlr/ANTLRException.hpp>

#include "ClassFileAST.hpp"
#include "ClassFileLoader.hpp"
#include "DerivedClass.hpp"
#include "Delegator.hpp"
#include "GenericOverrides.hpp"
#include "InputPool.hpp"

using antlr::RefAST;

namespace {

// The attribute names whose Utf8 indices the walk records, in the order a text is compared.
const char* const kAttributeNames[] = {"Code",         "ConstantValue", "Exceptions", "LineNumberTable",
                                       "LocalVariableTable", "SourceFile", "StackMap", "InnerClasses",
                                       "Synthetic",    "Deprecated",    "PMGClass",   "Signature",
                                       "EnclosingMethod"};

// Flags of methods that the compiler made: a bridge (ACC_VOLATILE's bit on a method) or a
// synthetic method.
const unsigned short kBridge = 0x0040;
const unsigned short kSynthetic = 0x1000;
// Class flags that no subclass can live with, beside ACC_FINAL.
const unsigned short kEnum = 0x4000;

[[noreturn]] void fail(const std::string& message) { throw antlr::ANTLRException(message); }

// The number of parameters of a method descriptor; a malformed one counts what it can.
size_t parameterCount(const std::string& descriptor) {
    size_t count = 0;
    for (size_t i = 1; i < descriptor.size() && descriptor[i] != ')'; ++i) {
        while (i < descriptor.size() && descriptor[i] == '[')
            ++i;
        if (i < descriptor.size() && descriptor[i] == 'L') {
            const size_t end = descriptor.find(';', i);
            i = end == std::string::npos ? descriptor.size() : end;
        }
        ++count;
    }
    return count;
}

std::string keyOf(const MemberGeneratorRef& g) { return static_cast<MethodGenerator*>(g.get())->key(); }

// The package part of an internal name, up to its last '/' ("" for the unnamed package).
std::string packageOf(const std::string& internalName) {
    const size_t slash = internalName.rfind('/');
    return slash == std::string::npos ? std::string() : internalName.substr(0, slash);
}

std::string dotted(std::string name) {
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

} // namespace

std::string DelegatorClassGenerator::delegatorName(const std::string& inputName) {
    return placeDerivedClass(inputName, derivedClassName(inputName, "Delegator"));
}

void DelegatorClassGenerator::prepareFactory(antlr::ASTFactory& factory) { fillClassFileFactory(factory); }

void DelegatorClassGenerator::resetWalk() {
    returnAST = antlr::nullAST;
    constantPoolNode = antlr::nullAST;
    superClassNode = antlr::nullAST;
    extendsNode = antlr::nullAST;
    interfacesNode = antlr::nullAST;
    thisClassNode = antlr::nullAST;
    peerField = nullMemberGeneratorRef;
    currentMethod = nullMemberGeneratorRef;
    thisClassEntry = nullEntryRef;
    superClassEntry = nullEntryRef;
    interfaceEntry = nullEntryRef;
    inputIsInterface = false;
    inputAccessFlags = 0;
    inputIsRecord = false;
    inputIsSealed = false;
    bridges.clear();
    declared.clear();
    protectedAbstract.clear();
    bridgeTargets.clear();
    inputPool = new ConstantPoolList();
    newPool = new ConstantPoolList();
    methods.clear();
    inputPoolPositions.clear();
    newPoolPositions.clear();
    newClassName.clear();
    attributeNameIndex.clear();
    for (const char* name : kAttributeNames)
        attributeNameIndex[name] = 0;
    attributeNameIndex["this"] = 0;
}

RefAST DelegatorClassGenerator::copy(const RefAST& node) {
    return astFactory->create(node);
}

RefAST DelegatorClassGenerator::newShort(int type, unsigned short value) { return newShortNode(type, value); }

unsigned short DelegatorClassGenerator::shortValue(const RefAST& node) { return shortValueOf(node); }

void DelegatorClassGenerator::setShort(const RefAST& node, unsigned short value) { setShortValueOf(node, value); }

// ---- constant pool -------------------------------------------------------------------------

void DelegatorClassGenerator::addUtf8(const RefAST& node, unsigned short index) {
    StringAST* s = dynamic_cast<StringAST*>(node.get());
    const std::string text = s != nullptr ? s->getValue() : node->getText();
    for (const char* name : kAttributeNames)
        if (text == name)
            attributeNameIndex[text] = index;
    appendInputEntry(inputPool, new ConstantUtf8(text), index);
    inputPoolPositions.emplace(text, static_cast<unsigned short>(index - 1));
}

void DelegatorClassGenerator::numberPool(bool indexTexts) {
    std::vector<EntryRef>& entries = inputPool->entries;
    if (indexTexts)
        inputPoolPositions.clear();
    for (size_t p = 0; p < entries.size(); ++p) {
        entries[p]->setIndex(static_cast<unsigned short>(p + 1));
        if (indexTexts && entries[p]->getTag() == 1)
            inputPoolPositions[entries[p]->getString()] = static_cast<unsigned short>(p);
    }
    for (EntryRef& entry : entries)
        entry->updateIndices();
    if (indexTexts)
        for (const MemberGeneratorRef& g : methods)
            g->updateIndices();
}

// ---- class header and supertypes -----------------------------------------------------------

void DelegatorClassGenerator::enterHeader(const RefAST& classInfo, bool isInterface) {
    EntryRef own = inputClassAt(inputPool, shortValue(classInfo), "this_class");
    inputIsInterface = isInterface;
    if (isInterface)
        interfaceEntry = own;
    else
        superClassEntry = own;
    const std::string inputName = inputClassName(own);
    newClassName = delegatorName(inputName);
    if (newClassName.empty())
        fail("the class has no name");
    if (depth == 0)
        typesOnPath->insert(inputName);

    inputPoolPositions[newClassName] = static_cast<unsigned short>(inputPool->entries.size());
    EntryRef nameEntry(new ConstantUtf8(newClassName));
    inputPool->entries.push_back(nameEntry);
    nameEntry->setIndex(static_cast<unsigned short>(inputPool->entries.size()));
    thisClassEntry = new ConstantClass(nameEntry);
    inputPool->entries.push_back(thisClassEntry);
    thisClassEntry->setIndex(static_cast<unsigned short>(inputPool->entries.size()));
    attributeNameIndex[newClassName] = thisClassEntry->getIndex();

    thisClassNode = classInfo;
    setShort(thisClassNode, thisClassEntry->getIndex());
}

void DelegatorClassGenerator::enterSuperClass(const RefAST& superInfo) {
    const unsigned short s = shortValue(superInfo);
    // Index 0 names no superclass: the assembly then gives the new class java/lang/Object.
    if (s == 0)
        return;
    EntryRef super = inputClassAt(inputPool, s, "super_class");
    if (inputIsInterface)
        superClassEntry = super;
    inputIsRecord = !inputIsInterface && inputClassName(super) == "java/lang/Record";
    walkSupertype(super);
}

void DelegatorClassGenerator::enterInterface(const RefAST& interfaceInfo) {
    const unsigned short i = shortValue(interfaceInfo);
    if (i > 0)
        walkSupertype(inputClassAt(inputPool, i, "an interface"));
}

void DelegatorClassGenerator::walkSupertype(const EntryRef& classEntry) {
    const std::string name = inputClassName(classEntry);
    // A type whose walk is already under way closes a cycle; no compiler makes such a hierarchy.
    if (name.empty() || typesOnPath->count(name) != 0 || depth >= maxDepth)
        return;
    ClassFileLoader loader;
    RefAST tree;
    // A supertype that cannot be loaded adds no methods (below); what its load met goes to the
    // caller, who fails the class for a damaged one.
    loader.loadClass(tree, name, std::string(), *loadProblems);
    DelegatorClassGenerator walker(intake, static_cast<unsigned short>(depth + 1), keptPools, selectedMethods,
                                   finalKeys, typesOnPath, chainFacts, loadProblems);
    typesOnPath->insert(name);
    try {
        walker.classFile(tree);
    } catch (const antlr::ANTLRException&) {
        // A supertype that cannot be loaded or walked adds no methods; the walk goes on.
    }
    typesOnPath->erase(name);
}

// ---- methods -------------------------------------------------------------------------------

EntryRef DelegatorClassGenerator::inputUtf8(const std::string& text) {
    std::map<std::string, unsigned short>::const_iterator found = inputPoolPositions.find(text);
    if (found != inputPoolPositions.end()) {
        EntryRef entry = poolEntryAt(inputPool, found->second + 1u);
        if (!entry.isNull() && entry->isUtf8() && entry->getString() == text)
            return entry;
    }
    inputPoolPositions[text] = static_cast<unsigned short>(inputPool->entries.size());
    EntryRef entry(new ConstantUtf8(text));
    inputPool->entries.push_back(entry);
    entry->setIndex(static_cast<unsigned short>(inputPool->entries.size()));
    return entry;
}

void DelegatorClassGenerator::addDefaultConstructor() {
    EntryRef name = inputUtf8("<init>");
    EntryRef descriptor = inputUtf8("()V");
    MemberGeneratorRef constructor(new MethodGenerator(inputPool, ACC_PUBLIC, name, descriptor));
    constructor->setOwnerClass(thisClassEntry);
    constructor->updateIndices();
    methods.push_back(constructor);
}

void DelegatorClassGenerator::addMethod(const RefAST& flagsNode, const RefAST& nameNode, const RefAST& descriptorNode) {
    currentMethod = nullMemberGeneratorRef;
    const unsigned short flags = shortValue(flagsNode);
    EntryRef name = inputUtf8At(inputPool, shortValue(nameNode), "a method name");
    EntryRef descriptor = inputUtf8At(inputPool, shortValue(descriptorNode), "a method descriptor");
    currentMethod = new MethodGenerator(inputPool, flags, name, descriptor);
    currentMethod->setAccessFlags(static_cast<unsigned short>(flags & ~ACC_ABSTRACT));
    currentMethod->setOwnerClass(thisClassEntry);
    currentMethod->updateIndices();

    const bool constructor = name->getString() == "<init>";
    const bool bridge = (flags & kBridge) != 0;
    const bool madeByCompiler = (flags & (kBridge | kSynthetic)) != 0;
    const bool instance = !constructor && (flags & (ACC_STATIC | ACC_PRIVATE)) == 0;
    if (bridge)
        bridges.emplace_back(name->getString(), descriptor->getString());
    else if (!madeByCompiler)
        declared.emplace_back(name->getString(), descriptor->getString());
    // A final instance method may not be overridden, whichever type declares the key again; so
    // for a synthetic one, which keeps calling what it was made for. Bridges wait for the end of
    // the type's walk (filterMethods).
    if (instance && !bridge && ((flags & ACC_FINAL) != 0 || madeByCompiler))
        finalKeys->insert(name->getString() + descriptor->getString());
    if (instance && !inputIsInterface)
        noteClassMethod(flags, name->getString() + descriptor->getString());
    if (madeByCompiler)
        return;
    // Only the input's own constructors exist to be called by the new class's constructors.
    if (constructor && depth != 0)
        return;
    if ((flags & (ACC_PUBLIC | ACC_PROTECTED)) != 0 && (flags & (ACC_NATIVE | ACC_FINAL | ACC_STATIC)) == 0) {
        if (!constructor && (flags & (ACC_PUBLIC | ACC_PROTECTED | ACC_ABSTRACT)) == (ACC_PROTECTED | ACC_ABSTRACT))
            protectedAbstract.insert(name->getString() + descriptor->getString());
        methods.push_back(currentMethod);
    }
}

void DelegatorClassGenerator::noteClassMethod(unsigned short flags, const std::string& key) {
    const std::string type = inputClassName(superClassEntry);
    const bool isAbstract = (flags & ACC_ABSTRACT) != 0;
    // The class chain is walked from java/lang/Object down: the latest declaration tells.
    chainFacts->hasCode[key] = !isAbstract;
    if ((flags & kBridge) != 0)
        chainFacts->bridged.insert(key);
    else
        chainFacts->bridged.erase(key);
    auto open = chainFacts->packageAbstract.find(key);
    // Only a class of its own package implements a package-private method.
    if (open != chainFacts->packageAbstract.end() && packageOf(open->second.first) == packageOf(type))
        chainFacts->packageAbstract.erase(open);
    if (isAbstract && (flags & (ACC_PUBLIC | ACC_PROTECTED | ACC_PRIVATE)) == 0)
        chainFacts->packageAbstract[key] = std::make_pair(type, currentMethod);
}

void DelegatorClassGenerator::completeSelection() {
    for (const auto& open : chainFacts->packageAbstract) {
        const std::string& key = open.first;
        const std::string& type = open.second.first;
        if (finalKeys->count(key) != 0)
            continue;
        // The virtual machine lets a method override a package-private one only in the same
        // runtime package: the delegator's class loader defines it beside its superclass.
        if (packageOf(type) == packageOf(newClassName)) {
            (*selectedMethods)[key] = open.second.second;
            continue;
        }
        if (intake != nullptr)
            intake->warn(dotted(inputClassName(superClassEntry)) + ": the package-private abstract method " +
                            dotted(type) + "." + key + " cannot be delegated: the delegator " + dotted(newClassName) +
                            " is in another package, so a call of it throws AbstractMethodError");
    }
    // Equal objects must have equal hash codes: where C++ may answer equals, it may answer
    // hashCode too (java.lang.Object's is native, so no walk selects it).
    const std::string equalsKey = "equals(Ljava/lang/Object;)Z";
    const std::string hashKey = "hashCode()I";
    if (selectedMethods->count(equalsKey) != 0 && selectedMethods->count(hashKey) == 0 &&
        finalKeys->count(hashKey) == 0) {
        MemberGeneratorRef hash(new MethodGenerator(inputPool, ACC_PUBLIC, inputUtf8("hashCode"), inputUtf8("()I")));
        hash->setOwnerClass(thisClassEntry);
        hash->updateIndices();
        (*selectedMethods)[hashKey] = hash;
    }
}

void DelegatorClassGenerator::filterMethods() {
    keptPools->push_back(inputPool);
    // A bridge beside a method of its name and number of parameters calls that method (a
    // covariant result, a generic parameter): the key stays the class's own, or the C++ side
    // would get overloads that differ only in their results and a Java call through the bridge
    // would miss the C++ override. A bridge alone is the compiler's public face of a method of a
    // package-private superclass: that method is delegated like any other.
    for (const auto& bridge : bridges) {
        const size_t count = parameterCount(bridge.second);
        for (const auto& method : declared)
            if (method.first == bridge.first && parameterCount(method.second) == count) {
                finalKeys->insert(bridge.first + bridge.second);
                break;
            }
    }
    for (const MemberGeneratorRef& g : methods) {
        const unsigned short flags = g->getAccessFlags();
        const bool constructor = g->getNameEntry()->getString() == "<init>";
        // A protected constructor serves the subclass that the delegator is; the delegator's own
        // is public, for the C++ side to call.
        if (constructor && (flags & ACC_PROTECTED) != 0)
            g->setAccessFlags(static_cast<unsigned short>((flags & ~ACC_PROTECTED) | ACC_PUBLIC));
        const std::string key = keyOf(g);
        if ((g->getAccessFlags() & ACC_PUBLIC) != 0 && (flags & (ACC_STATIC | ACC_FINAL)) == 0)
            (*selectedMethods)[key] = g;
        // A protected abstract method has no code in the input that could answer it: only the
        // delegator can supply it, or Java gets AbstractMethodError. A protected method with code
        // stays the input's own, also where it implements an abstract one walked before.
        else if (!constructor && (flags & ACC_PROTECTED) != 0) {
            if (protectedAbstract.count(key) != 0)
                (*selectedMethods)[key] = g;
            else
                selectedMethods->erase(key);
        }
    }
    for (const std::string& key : *finalKeys)
        selectedMethods->erase(key);
    if (depth != 0)
        return;
    completeSelection();
    // Where the class chain has no code for the erased method, Java's generic callers would
    // reach the delegate's; where its code is a superclass's bridge, that calls the narrowed
    // method the superclass inherits. The new class's bridge sends them to the narrowed method
    // and its C++ member. (A bridge beside the narrowed method calls it virtually, and is kept.)
    const std::string inputName = inputClassName(inputIsInterface ? interfaceEntry : superClassEntry);
    ClassLoadProblems heardBefore; // the walk of the supertypes has said what they lack
    for (const auto& overridden : genericOverrides(inputName, heardBefore)) {
        const auto code = chainFacts->hasCode.find(overridden.first);
        if (selectedMethods->count(overridden.first) != 0 && selectedMethods->count(overridden.second) != 0 &&
            (code == chainFacts->hasCode.end() || !code->second || chainFacts->bridged.count(overridden.first) != 0))
            bridgeTargets[overridden.first] = overridden.second;
    }
    methods.clear();
    for (const auto& selected : *selectedMethods)
        methods.push_back(selected.second);
}

void DelegatorClassGenerator::noteClassAttribute(const RefAST& attribute) {
    if (!attribute || attribute->getType() != ATTR_UNKNOWN)
        return;
    for (RefAST child = attribute->getFirstChild(); child; child = child->getNextSibling())
        if (child->getType() == UNKNOWN_ATTRIBUTE_NAME && child->getText() == "PermittedSubclasses")
            inputIsSealed = true;
}

void DelegatorClassGenerator::refuseUnextendable() {
    const std::string name = inputClassName(inputIsInterface ? interfaceEntry : superClassEntry);
    if ((inputAccessFlags & kEnum) != 0)
        fail(name + " is an enum: no class may extend it");
    if (inputIsRecord)
        fail(name + " is a record: no class may extend it");
    if (inputIsSealed)
        fail(name + " is sealed: only the classes it permits may extend it");
    if (!inputIsInterface && (inputAccessFlags & ACC_FINAL) != 0)
        fail(name + " is final: no class may extend it");
    for (const MemberGeneratorRef& g : methods)
        if (static_cast<MethodGenerator*>(g.get())->getNameEntry()->getString() == "<init>")
            return;
    fail(name + " has no public or protected constructor that a delegator could call");
}

// ---- assembly ------------------------------------------------------------------------------

void DelegatorClassGenerator::assemble(const RefAST& fieldsCopy, const RefAST& methodsCopy) {
    if (thisClassEntry.isNull() || !thisClassNode || !extendsNode || !interfacesNode)
        fail("the class header is incomplete");
    if (!fieldsCopy || !methodsCopy || !constantPoolNode)
        fail("the class file is incomplete");

    // A class entry of the new pool, with a copy of its name.
    auto newClass = [&](const std::string& name) {
        EntryRef utf8 = appendEntry(newPool, new ConstantUtf8(name));
        newPoolPositions.emplace(name, static_cast<unsigned short>(utf8->getIndex() - 1));
        return appendEntry(newPool, new ConstantClass(utf8));
    };

    // 1. The new class.
    EntryRef classEntry = newClass(inputClassName(thisClassEntry));
    setShort(thisClassNode, classEntry->getIndex());

    // 2. The superclass: the input class, or an interface's superclass; a type that names none
    // (java/lang/Object itself) is extended by a class that has java/lang/Object above it.
    std::string superName = superClassEntry.isNull() ? std::string() : inputClassName(superClassEntry);
    if (superName.empty())
        superName = "java/lang/Object";
    EntryRef superEntry = newClass(superName);
    if (!superClassNode) {
        superClassNode = newShort(CLASS_INFO, 0);
        extendsNode->addChild(superClassNode);
    }
    setShort(superClassNode, superEntry->getIndex());

    // 3. The interface of an interface input.
    if (inputIsInterface) {
        EntryRef implemented = newClass(inputClassName(interfaceEntry));
        interfacesNode->addChild(newShort(CLASS_INFO, implemented->getIndex()));
        inputIsInterface = false;
    }

    // 4. The name of the code attributes.
    appendEntry(newPool, EntryRef(new ConstantUtf8("Code")));

    // 5. The peer field, the class's only field.
    peerField = appendPeerField(newPool, &newPoolPositions, classEntry, fieldsCopy);

    // 6. Names and descriptors move into the new pool.
    for (const MemberGeneratorRef& g : methods)
        static_cast<MethodGenerator*>(g.get())->internNames(newPool, &newPoolPositions, false);

    // 7. Constructors call the superclass's; every other method calls its native companion.
    unsigned short count = static_cast<unsigned short>(methods.size());
    std::vector<MethodInfo> records;
    std::vector<std::string> ownKeys;
    auto record = [&](MethodGenerator* m) {
        MethodInfo info;
        info.setName(poolStringAt(newPool, m->getNameIndex()));
        info.setDescriptor(poolStringAt(newPool, m->getSignatureIndex()));
        info.setAccessFlags(m->getAccessFlags());
        records.push_back(info);
    };
    for (const MemberGeneratorRef& g : methods) {
        MethodGenerator* m = static_cast<MethodGenerator*>(g.get());
        Utf8PositionMap::const_iterator init = newPoolPositions.find("<init>");
        if (init != newPoolPositions.end() && m->getNameIndex() == init->second + 1) {
            appendSuperConstructor(*m, newPool, superEntry, classEntry, peerField, methodsCopy);
            record(m);
            continue;
        }
        const auto bridged = bridgeTargets.find(m->key());
        if (bridged != bridgeTargets.end()) {
            const MemberGeneratorRef& target = (*selectedMethods)[bridged->second];
            appendBridge(*m, newPool, &newPoolPositions, classEntry, *static_cast<MethodGenerator*>(target.get()),
                         methodsCopy);
            continue;
        }
        ++count;
        // What the input declares or its class chain holds is what the class's callers reach.
        const bool declaredByInput =
            std::any_of(declared.begin(), declared.end(),
                        [&](const std::pair<std::string, std::string>& d) { return d.first + d.second == m->key(); });
        if (declaredByInput || chainFacts->hasCode.count(m->key()) != 0)
            ownKeys.push_back(m->key());
        // What the class chain has code for runs that code until the object is bound to C++.
        const auto code = chainFacts->hasCode.find(m->key());
        const bool hasCode = code != chainFacts->hasCode.end() && code->second;
        MemberGeneratorRef native = appendNativePair(*m, newPool, &newPoolPositions, classEntry, peerField, methodsCopy,
                                                     hasCode ? superEntry : nullEntryRef);
        record(m);
        record(static_cast<MethodGenerator*>(native.get()));
    }

    // 8. The pool's tree and its count.
    for (const EntryRef& entry : newPool->entries)
        constantPoolNode->addChild(entry->toAST());
    setShort(constantPoolNode, static_cast<unsigned short>(newPool->entries.size() + 1));

    // 9. The method count, and no class attributes.
    setShort(methodsCopy, count);
    methodsCopy->setNextSibling(newShort(ATTRIBUTES, 0));

    // 10. The records reach the intake once the whole class is built.
    if (intake != nullptr) {
        for (const MethodInfo& info : records)
            intake->add(info);
        for (const std::string& key : ownKeys)
            intake->addOwnKey(key);
        intake->builtClass();
    }
}
