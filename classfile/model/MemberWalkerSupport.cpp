// The walker's actions: pool resolution with checked indices, the records handed to the
// receiver, and the walks of super types.
#include "MemberWalker.hpp"

#include "ClassFileAST.hpp"
#include "ClassFileLoader.hpp"

#include <antlr/ANTLRException.hpp>
#include <antlr/SemanticException.hpp>

#include <algorithm>
#include <string>
#include <typeinfo>

using antlr::RefAST;

MemberReceiver::~MemberReceiver() = default;

namespace {

// The parser's own node classes are met nearly always: their exact type is a cheap test, and
// anything else (a subclass, another factory's node) goes the long way.
template <typename T> T* as(const RefAST& node)
{
    antlr::AST* p = node.get();
    if (p != nullptr && typeid(*p) == typeid(T))
        return static_cast<T*>(p);
    return dynamic_cast<T*>(p);
}

} // namespace

unsigned short MemberWalker::u16(RefAST node)
{
    ShortAST* s = as<ShortAST>(node);
    if (s == nullptr)
        throw antlr::SemanticException("node of type " + std::to_string(node ? node->getType() : 0) +
                                       " holds no 16-bit value");
    return s->getValue();
}

bool MemberWalker::deferred(const RefAST& node)
{
    const StringAST* s = as<StringAST>(node);
    return s != nullptr && s->hasDeferredChildren();
}

void MemberWalker::startPool(RefAST pool)
{
    // Room for every index the pool counts.
    if (auto* count = dynamic_cast<ShortAST*>(pool.get()))
        constantPool.reserve(count->getValue());
    constantPool.push_back(antlr::nullAST);
}

RefAST MemberWalker::keepPlainEntries(RefAST entry)
{
    while (entry) {
        const int type = entry->getType();
        switch (type) {
        case CONSTANT_UTF8:
        case CONSTANT_UNICODE:
        case CONSTANT_INTEGER:
        case CONSTANT_FLOAT:
        case CONSTANT_LONG:
        case CONSTANT_DOUBLE:
        case CONSTANT_CLASS:
        case CONSTANT_CONTINUED:
        case CONSTANT_METHODTYPE:
        case CONSTANT_MODULE:
        case CONSTANT_PACKAGE:
            break;
        case CONSTANT_STRING:
        case CONSTANT_FIELDREF:
        case CONSTANT_METHODREF:
        case CONSTANT_INTERFACEMETHODREF:
        case CONSTANT_NAMEANDTYPE:
        case CONSTANT_METHODHANDLE:
        case CONSTANT_DYNAMIC:
        case CONSTANT_INVOKEDYNAMIC:
            if (!deferred(entry))
                return entry;
            break;
        default:
            return entry;
        }
        keepEntry(entry);
        entry = entry->getNextSibling();
    }
    return entry;
}

void MemberWalker::keepEntry(RefAST entry)
{
    const int type = entry ? entry->getType() : 0;
    const bool kept = type == CONSTANT_UTF8 || (type >= CONSTANT_INTEGER && type <= CONSTANT_STRING);
    constantPool.push_back(kept ? entry : RefAST(antlr::nullAST));
}

RefAST MemberWalker::poolEntry(unsigned i, const char* what)
{
    if (i >= constantPool.size()) {
        reportError(std::string(what) + ": constant pool index " + std::to_string(i) + " out of range");
        return antlr::nullAST;
    }
    return constantPool[i];
}

std::string MemberWalker::poolText(unsigned i, const char* what)
{
    RefAST entry = poolEntry(i, what);
    if (entry && entry->getType() == CONSTANT_UTF8) {
        if (StringAST* s = as<StringAST>(entry))
            return s->getValue();
    }
    return std::string();
}

std::string MemberWalker::className(RefAST classInfo, bool report)
{
    const unsigned i = u16(classInfo);
    if (i == 0)
        return std::string();
    RefAST entry = i < constantPool.size() ? constantPool[i] : RefAST(antlr::nullAST);
    ShortAST* cls = (entry && entry->getType() == CONSTANT_CLASS) ? as<ShortAST>(entry) : nullptr;
    if (cls == nullptr) {
        if (report)
            reportError("class index " + std::to_string(i) + " names no class entry");
        return std::string();
    }
    const unsigned n = cls->getValue();
    RefAST name = n < constantPool.size() ? constantPool[n] : RefAST(antlr::nullAST);
    StringAST* text = (name && name->getType() == CONSTANT_UTF8) ? as<StringAST>(name) : nullptr;
    if (text == nullptr) {
        if (report)
            reportError("class entry " + std::to_string(i) + " names no text");
        return std::string();
    }
    return text->getValue();
}

ConstantPoolValue MemberWalker::constantValue(RefAST node)
{
    const unsigned index = u16(node);
    if (index == 0)
        return ConstantPoolValue();
    RefAST entry = poolEntry(index, "ConstantValue");
    if (!entry)
        return ConstantPoolValue();
    switch (entry->getType()) {
    case CONSTANT_INTEGER:
        if (IntAST* v = as<IntAST>(entry))
            return ConstantPoolValue(static_cast<std::int32_t>(v->getValue()));
        break;
    case CONSTANT_FLOAT:
        if (FloatAST* v = as<FloatAST>(entry))
            return ConstantPoolValue(v->getValue());
        break;
    case CONSTANT_LONG:
        if (LongAST* v = as<LongAST>(entry))
            return ConstantPoolValue(static_cast<std::int64_t>(v->getValue()));
        break;
    case CONSTANT_DOUBLE:
        if (DoubleAST* v = as<DoubleAST>(entry))
            return ConstantPoolValue(v->getValue());
        break;
    case CONSTANT_STRING: {
        RefAST child = entry->getFirstChild();
        if (!child || child->getType() != STRING_INDEX)
            break;
        const unsigned index2 = u16(child);
        if (index2 == 0)
            return ConstantPoolValue();
        RefAST text = poolEntry(index2, "String constant");
        if (!text)
            return ConstantPoolValue();
        // Only a text entry gives a string constant.
        if (text->getType() == CONSTANT_UTF8)
            if (StringAST* s = as<StringAST>(text))
                return ConstantPoolValue(s->getValue());
        reportError("String constant " + std::to_string(index) + " names no text");
        return ConstantPoolValue();
    }
    default:
        return ConstantPoolValue();
    }
    reportError("constant pool entry " + std::to_string(index) + " is malformed");
    return ConstantPoolValue();
}

namespace {

std::string packageOf(const std::string& internalName)
{
    const std::size_t slash = internalName.rfind('/');
    return slash == std::string::npos ? std::string() : internalName.substr(0, slash);
}

} // namespace

bool MemberWalker::reachable(std::uint16_t flags) const
{
    if (depth == 0 || (flags & (ACC_PUBLIC | ACC_PRIVATE | ACC_PROTECTED)) != 0)
        return true;
    const std::string& root = lineage.empty() ? ownName : lineage.front();
    return packageOf(ownName) == packageOf(root);
}

void MemberWalker::handField(RefAST flags, RefAST name, RefAST type, const ConstantPoolValue& constant)
{
    if (!reachable(u16(flags)))
        return;
    FieldInfo field;
    field.setAccessFlags(u16(flags));
    field.setName(poolText(u16(name), "field name"));
    field.setDescriptor(poolText(u16(type), "field type"));
    field.constantValue = constant;
    if (!skipFields)
        generator->addField(field, static_cast<unsigned short>(depth));
}

void MemberWalker::handMethod(RefAST flags, RefAST name, RefAST signature)
{
    if (!reachable(u16(flags)))
        return;
    MethodInfo method;
    std::uint16_t access = u16(flags);
    // An inherited native method is an ordinary method to the class that inherits it.
    if (depth > 0)
        access = static_cast<std::uint16_t>(access & ~ACC_NATIVE);
    method.setAccessFlags(access);
    method.setName(poolText(u16(name), "method name"));
    method.setDescriptor(poolText(u16(signature), "method signature"));
    const std::string n = method.getName();
    // A static method of an interface is called through the interface alone: Java does not
    // inherit it, and a class's proxy could not call it.
    if (depth > 0 && ownIsInterface && (access & ACC_STATIC) != 0)
        return;
    if (n != "<init>" && n != "<clinit>") {
        if (!(filtersOn && skipMethods))
            generator->addMethod(method, static_cast<unsigned short>(depth));
    } else if (n == "<init>") {
        generator->addConstructor(method, static_cast<unsigned short>(depth));
    }
}

void MemberWalker::walkSupertype(RefAST classInfo)
{
    if (u16(classInfo) == 0)
        return;
    const std::string name = className(classInfo, true);
    if (name.empty())
        return;
    // The loader refuses a class whose super types form a cycle, and says so to the load's
    // caller; a tree that reached the walk another way still ends here, without a word.
    if (name == ownName || std::find(lineage.begin(), lineage.end(), name) != lineage.end())
        return;
    ClassFileLoader loader;
    RefAST tree;
    loader.loadClass(tree, name, std::string(), *problems);
    // A super type that is missing or unreadable has been reported by the load; a walk of the
    // null tree would only add the tree parser's own complaint on standard error.
    if (!tree)
        return;

    antlr::ASTFactory factory;
    MemberWalker child(generator, depth + 1, *problems);
    child.skipFields = filtersOn && (fields_bExcludeInherited || skipFields);
    child.skipMethods = filtersOn && (methods_bExcludeInherited || skipMethods);
    child.lineage = lineage;
    child.lineage.push_back(ownName);
    initializeASTFactory(factory);
    try {
        child.classFile(tree);
    } catch (const antlr::ANTLRException&) {
        // A super type's walk never fails the class that names it.
    }
}
