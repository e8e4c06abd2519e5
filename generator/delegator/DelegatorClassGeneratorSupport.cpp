// Actions of the delegator builder's rules: the copy of the walked type's constant pool, the
// class header with the walks of the supertypes, the method selection across the walk, and the
// assembly of the new class at the root.
#include "DelegatorClassGenerator.hpp"

#include <antlr/ANTLRException.hpp>

#include "ClassFileAST.hpp"
#include "ClassFileLoader.hpp"
#include "DerivedClass.hpp"
#include "Delegator.hpp"
#include "InputPool.hpp"
#include "ProxyGenerator.hpp"

using antlr::RefAST;

namespace {

// The attribute names whose Utf8 indices the walk records, in the order a text is compared.
const char* const kAttributeNames[] = {"Code",         "ConstantValue", "Exceptions", "LineNumberTable",
                                       "LocalVariableTable", "SourceFile", "StackMap", "InnerClasses",
                                       "Synthetic",    "Deprecated",    "PMGClass",   "Signature",
                                       "EnclosingMethod"};

// Flags of methods that the compiler made: a bridge (ACC_VOLATILE's bit on a method) or a
// synthetic method. Overriding one would give C++ overloads that differ only in their results.
const unsigned short kBridge = 0x0040;
const unsigned short kSynthetic = 0x1000;

[[noreturn]] void fail(const std::string& message) { throw antlr::ANTLRException(message); }

std::string keyOf(const MemberGeneratorRef& g) {
    MethodGenerator* m = static_cast<MethodGenerator*>(g.get());
    const EntryRef name = m->getNameEntry();
    const EntryRef descriptor = m->getSignatureEntry();
    return (name.isNull() ? std::string() : name->getString()) +
           (descriptor.isNull() ? std::string() : descriptor->getString());
}

} // namespace

std::string DelegatorClassGenerator::delegatorName(const std::string& inputName) {
    return derivedClassName(inputName, "Delegator");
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
    loader.loadClass(tree, name, std::string());
    DelegatorClassGenerator walker(generator, static_cast<unsigned short>(depth + 1), keptPools, selectedMethods,
                                   finalKeys, typesOnPath);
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
    const bool madeByCompiler = (flags & (kBridge | kSynthetic)) != 0;
    // A final instance method may not be overridden, and a compiler's bridge keeps calling the
    // method it bridges to: neither is overridden, whichever type declares the key again.
    if (!constructor && (flags & (ACC_STATIC | ACC_PRIVATE)) == 0 && ((flags & ACC_FINAL) != 0 || madeByCompiler))
        finalKeys->insert(name->getString() + descriptor->getString());
    if (madeByCompiler)
        return;
    // Only the input's own constructors exist to be called by the new class's constructors.
    if (constructor && depth != 0)
        return;
    if ((flags & (ACC_PUBLIC | ACC_PROTECTED)) != 0 && (flags & (ACC_NATIVE | ACC_FINAL | ACC_STATIC)) == 0)
        methods.push_back(currentMethod);
}

void DelegatorClassGenerator::filterMethods() {
    keptPools->push_back(inputPool);
    for (const MemberGeneratorRef& g : methods) {
        const unsigned short flags = g->getAccessFlags();
        if ((flags & ACC_PUBLIC) != 0 && (flags & (ACC_STATIC | ACC_FINAL)) == 0)
            (*selectedMethods)[keyOf(g)] = g;
    }
    for (const std::string& key : *finalKeys)
        selectedMethods->erase(key);
    if (depth != 0)
        return;
    methods.clear();
    for (const auto& selected : *selectedMethods)
        methods.push_back(selected.second);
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
        ++count;
        MemberGeneratorRef native = appendNativePair(*m, newPool, &newPoolPositions, classEntry, peerField, methodsCopy);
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

    // 10. The records reach the generator once the whole class is built.
    if (generator != nullptr) {
        for (const MethodInfo& info : records)
            addDelegatedMethod(*generator, info);
        generator->setIsInterface(false);
    }
}
