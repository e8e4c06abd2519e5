/*
 * Implements the constant pool entries and the pool helpers. Each entry that points at others
 * keeps both a raw index and a reference. resolve binds still-null references from the indices
 * against a pool, as for a pool copied from a parsed class. updateIndices copies the referenced
 * entries' current indices back. appendEntry numbers a new entry and then calls updateIndices on
 * it, so an entry's targets must be appended before it. toAST renders an entry as the subtree the
 * class-file writer takes.
 */
#include "ConstantPool.hpp"

#include "ClassFileAST.hpp"
#include "ClassFileTokenTypes.hpp"

using antlr::RefAST;

// Default-constructed, hence null; handed out where no entry or pool is meant.
const EntryRef nullEntryRef;
const PoolRef nullPoolRef;

namespace {

typedef ClassFileTokenTypes T;

// A node carrying one 16-bit value, used for the index fields.
RefAST shortNode(int type, unsigned short value) {
    return RefAST(new ShortAST(type, value));
}

// An empty-text node that serves as the parent of an entry's index children.
RefAST structNode(int type) {
    return RefAST(new StringAST(type, std::string()));
}

// The index of an entry a reference designates; `fallback` for a null reference, so that
// an unresolved reference never reads through a null pointer.
unsigned short indexOf(const EntryRef& ref, unsigned short fallback) {
    // Constructors pass 0 as fallback, so an entry built from a null reference shows index 0.
    // updateIndices passes the current index, so the entry keeps its raw number until the
    // reference is set.
    return ref.isNull() ? fallback : ref->getIndex();
}

// Binds a still-unresolved reference from its index; an index outside the pool leaves it null.
void bindFromIndex(EntryRef& ref, unsigned short index, const PoolRef& pool) {
    // A reference already bound is kept, so resolve never replaces an entry given at construction
    // or bound earlier.
    if (ref.isNull())
        ref = poolEntryAt(pool, index);
}

}  // namespace

EntryRef poolEntryAt(const PoolRef& pool, unsigned int index) {
    // Indices are 1-based: with three entries, index 3 answers entries[2], while 0 and 4 answer
    // null.
    if (pool.isNull() || index == 0 || index > pool->entries.size())
        return EntryRef();
    return pool->entries[index - 1];
}

std::string poolStringAt(const PoolRef& pool, unsigned int index) {
    EntryRef entry = poolEntryAt(pool, index);
    return entry.isNull() ? std::string() : entry->getString();
}

// A null pool or entry leaves the entry unnumbered and unappended, and it is answered as given.
EntryRef appendEntry(const PoolRef& pool, const EntryRef& entry) {
    if (pool.isNull() || entry.isNull())
        return entry;
    pool->entries.push_back(entry);
    entry->setIndex(static_cast<unsigned short>(pool->entries.size()));
    // Runs after setIndex, so it sees entries appended earlier with their final indices; a target
    // appended later shows only when updateIndices runs again.
    entry->updateIndices();
    return entry;
}

// ---------------------------------------------------------------------------

ConstantPoolEntry::ConstantPoolEntry() : index(0), node(antlr::nullAST), handle(nullptr) {}

ConstantPoolEntry::ConstantPoolEntry(const ConstantPoolEntry& other)
    : index(other.index), node(other.node), handle(nullptr) {}

ConstantPoolEntry::~ConstantPoolEntry() {}

// Defaults for the placeholder entry: tag 0, no subtree and no text, while assign, updateIndices
// and resolve do nothing.
void ConstantPoolEntry::assign(const ConstantPoolEntry&) {}
unsigned char ConstantPoolEntry::getTag() const { return 0; }
RefAST ConstantPoolEntry::toAST() { return antlr::nullAST; }
bool ConstantPoolEntry::isUtf8() const { return false; }
void ConstantPoolEntry::updateIndices() {}
std::string ConstantPoolEntry::getString() const { return std::string(); }
std::u16string ConstantPoolEntry::getWString() const { return std::u16string(); }
void ConstantPoolEntry::resolve(PoolRef&) {}

// ---------------------------------------------------------------------------

ConstantUtf8::ConstantUtf8(const std::string& text) : text(text) {}

ConstantUtf8::ConstantUtf8(const ConstantUtf8& other) : ConstantPoolEntry(other), text(other.text) {}

ConstantUtf8::ConstantUtf8(const EntryRef& source)
    : text(source.isNull() ? std::string() : source->getString()) {}

// An entry of another kind leaves this one unchanged; each assign below does the same, and none
// copies index or node.
void ConstantUtf8::assign(const ConstantPoolEntry& other) {
    if (const ConstantUtf8* o = dynamic_cast<const ConstantUtf8*>(&other))
        text = o->text;
}

RefAST ConstantUtf8::toAST() {
    // A fresh node each call, so a later setString shows in the next subtree.
    return RefAST(new StringAST(T::CONSTANT_UTF8, text));
}

ConstantUnicode::ConstantUnicode(const std::u16string& text) : text(text) {}

void ConstantUnicode::assign(const ConstantPoolEntry& other) {
    if (const ConstantUnicode* o = dynamic_cast<const ConstantUnicode*>(&other))
        text = o->text;
}

RefAST ConstantUnicode::toAST() {
    return RefAST(new WStringAST(T::CONSTANT_UNICODE, text));
}

void ConstantInteger::assign(const ConstantPoolEntry& other) {
    if (const ConstantInteger* o = dynamic_cast<const ConstantInteger*>(&other))
        value = o->value;
}

// Number constants build a new node per call, set through the typed node's setters.
RefAST ConstantInteger::toAST() {
    IntAST* n = new IntAST();
    n->setType(T::CONSTANT_INTEGER);
    n->setValue(value);
    return RefAST(n);
}

void ConstantFloat::assign(const ConstantPoolEntry& other) {
    if (const ConstantFloat* o = dynamic_cast<const ConstantFloat*>(&other))
        value = o->value;
}

RefAST ConstantFloat::toAST() {
    FloatAST* n = new FloatAST();
    n->setType(T::CONSTANT_FLOAT);
    n->setValue(value);
    return RefAST(n);
}

void ConstantLong::assign(const ConstantPoolEntry& other) {
    if (const ConstantLong* o = dynamic_cast<const ConstantLong*>(&other))
        value = o->value;
}

RefAST ConstantLong::toAST() {
    LongAST* n = new LongAST();
    n->setType(T::CONSTANT_LONG);
    n->setValue(value);
    return RefAST(n);
}

void ConstantDouble::assign(const ConstantPoolEntry& other) {
    if (const ConstantDouble* o = dynamic_cast<const ConstantDouble*>(&other))
        value = o->value;
}

RefAST ConstantDouble::toAST() {
    DoubleAST* n = new DoubleAST();
    n->setType(T::CONSTANT_DOUBLE);
    n->setValue(value);
    return RefAST(n);
}

// ---------------------------------------------------------------------------

ConstantClass::ConstantClass(unsigned short nameIndex) : nameIndex(nameIndex) {}

ConstantClass::ConstantClass(const EntryRef& name) : nameIndex(indexOf(name, 0)), name(name) {}

void ConstantClass::assign(const ConstantPoolEntry& other) {
    if (const ConstantClass* o = dynamic_cast<const ConstantClass*>(&other)) {
        nameIndex = o->nameIndex;
        name = o->name;
    }
}

RefAST ConstantClass::toAST() {
    return shortNode(T::CONSTANT_CLASS, nameIndex);
}

// Keeps the raw nameIndex while the name reference is null, as for a class known only by its
// index.
void ConstantClass::updateIndices() {
    nameIndex = indexOf(name, nameIndex);
}

void ConstantClass::resolve(PoolRef& pool) {
    bindFromIndex(name, nameIndex, pool);
}

ConstantString::ConstantString(unsigned short stringIndex) : stringIndex(stringIndex) {}

ConstantString::ConstantString(const EntryRef& stringEntry)
    : stringIndex(indexOf(stringEntry, 0)), stringEntry(stringEntry) {}

void ConstantString::assign(const ConstantPoolEntry& other) {
    if (const ConstantString* o = dynamic_cast<const ConstantString*>(&other)) {
        stringIndex = o->stringIndex;
        stringEntry = o->stringEntry;
    }
}

// Unlike NameAndType and the member references, builds a new subtree on each call, so index
// changes always show.
RefAST ConstantString::toAST() {
    RefAST root = structNode(T::CONSTANT_STRING);
    root->addChild(shortNode(T::STRING_INDEX, stringIndex));
    return root;
}

void ConstantString::updateIndices() {
    stringIndex = indexOf(stringEntry, stringIndex);
}

void ConstantString::resolve(PoolRef& pool) {
    bindFromIndex(stringEntry, stringIndex, pool);
}

ConstantNameAndType::ConstantNameAndType(unsigned short nameIndex, unsigned short descriptorIndex)
    : nameIndex(nameIndex), descriptorIndex(descriptorIndex) {}

ConstantNameAndType::ConstantNameAndType(const EntryRef& name, const EntryRef& descriptor)
    : nameIndex(indexOf(name, 0)), descriptorIndex(indexOf(descriptor, 0)), name(name), descriptor(descriptor) {}

void ConstantNameAndType::assign(const ConstantPoolEntry& other) {
    if (const ConstantNameAndType* o = dynamic_cast<const ConstantNameAndType*>(&other)) {
        nameIndex = o->nameIndex;
        name = o->name;
        descriptorIndex = o->descriptorIndex;
        descriptor = o->descriptor;
    }
}

RefAST ConstantNameAndType::toAST() {
    // Built once: the indices shown are those of the first call.
    if (node == antlr::nullAST) {
        RefAST root = structNode(T::CONSTANT_NAMEANDTYPE);
        root->addChild(shortNode(T::NAME, nameIndex));
        root->addChild(shortNode(T::TYPE, descriptorIndex));
        node = root;
    }
    return node;
}

void ConstantNameAndType::updateIndices() {
    nameIndex = indexOf(name, nameIndex);
    descriptorIndex = indexOf(descriptor, descriptorIndex);
}

// Only references still null are bound; an index outside the pool leaves that reference null and
// the raw index in use.
void ConstantNameAndType::resolve(PoolRef& pool) {
    bindFromIndex(name, nameIndex, pool);
    bindFromIndex(descriptor, descriptorIndex, pool);
}

// ---------------------------------------------------------------------------

ConstantMemberRef::ConstantMemberRef(unsigned short classIndex, unsigned short nameAndTypeIndex)
    : classIndex(classIndex), nameAndTypeIndex(nameAndTypeIndex) {}

ConstantMemberRef::ConstantMemberRef(const EntryRef& classEntry, const EntryRef& nameAndType)
    : classIndex(indexOf(classEntry, 0)),
      nameAndTypeIndex(indexOf(nameAndType, 0)),
      classEntry(classEntry),
      nameAndType(nameAndType) {}

void ConstantMemberRef::assign(const ConstantPoolEntry& other) {
    if (const ConstantMemberRef* o = dynamic_cast<const ConstantMemberRef*>(&other)) {
        classIndex = o->classIndex;
        classEntry = o->classEntry;
        nameAndTypeIndex = o->nameAndTypeIndex;
        nameAndType = o->nameAndType;
    }
}

// Cached like the NameAndType subtree; nodeType picks the node type, so one body serves field,
// method and interface method references.
RefAST ConstantMemberRef::toAST() {
    if (node == antlr::nullAST) {
        RefAST root = structNode(nodeType());
        root->addChild(shortNode(T::CLASS_INDEX, classIndex));
        root->addChild(shortNode(T::NAME_AND_TYPE_INDEX, nameAndTypeIndex));
        node = root;
    }
    return node;
}

void ConstantMemberRef::updateIndices() {
    classIndex = indexOf(classEntry, classIndex);
    nameAndTypeIndex = indexOf(nameAndType, nameAndTypeIndex);
}

// Binds the class before the name-and-type; each is looked up on its own, so one can resolve while
// the other stays null.
void ConstantMemberRef::resolve(PoolRef& pool) {
    bindFromIndex(classEntry, classIndex, pool);
    bindFromIndex(nameAndType, nameAndTypeIndex, pool);
}

int ConstantFieldref::nodeType() const { return T::CONSTANT_FIELDREF; }
int ConstantMethodref::nodeType() const { return T::CONSTANT_METHODREF; }
int ConstantInterfaceMethodref::nodeType() const { return T::CONSTANT_INTERFACEMETHODREF; }
