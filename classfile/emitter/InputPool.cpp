/*
 * Rebuilds a parsed class's constant pool as entry objects in two passes. The appendInput
 * functions add one entry per slot: a reference to an earlier slot is bound at once, and a
 * reference to the slot itself or a later one is kept as a bare index. resolveInputPool then binds
 * those indices and rejects any that still name nothing. Afterwards the checked lookups turn a
 * 1-based index into an entry of the wanted kind, and otherwise throw antlr::ANTLRException naming
 * the index and its use. derivedClassName is a separate string helper for naming a class built
 * from another.
 */
#include "InputPool.hpp"

#include <vector>

#include <antlr/ANTLRException.hpp>

namespace {

[[noreturn]] void fail(const std::string& message) { throw antlr::ANTLRException(message); }

std::string number(unsigned int n) { return std::to_string(n); }

// True when every index names an entry already in the pool (made from references at once);
// false when one refers forward or to the entry itself (made from indices, bound later).
bool refersBackward(const PoolRef& pool, unsigned short a, unsigned short b = 1) {
    // n counts the slots already filled, so the entry being appended is slot n + 1, and an index
    // is backward when it lies in 1..n. With 3 entries, index 3 binds at once, while 4 (the slot
    // itself) or 5 waits for resolveInputPool. The default b of 1 lets one-reference entries share
    // this check, since any backward a already implies n >= 1.
    const size_t n = pool->entries.size();
    // Index 0 is never valid, so it fails at once; the message reports the slot being appended (n
    // + 1).
    if (a == 0 || b == 0)
        fail("constant pool entry " + number(static_cast<unsigned int>(n + 1)) + " refers to index 0");
    return a <= n && b <= n;
}

} // namespace

void appendInputEntry(const PoolRef& pool, ConstantPoolEntry* entry, unsigned short index) {
    // The counted reference takes ownership of the raw entry before it is stored, and the stored
    // slot number is the one resolveInputPool reports in its errors.
    EntryRef ref(entry);
    ref->setIndex(index);
    pool->entries.push_back(ref);
}

void appendInputClass(const PoolRef& pool, unsigned short nameIndex, unsigned short index) {
    // entries is 0-based, so slot k sits at entries[k - 1].
    if (refersBackward(pool, nameIndex))
        appendInputEntry(pool, new ConstantClass(pool->entries[nameIndex - 1]), index);
    else
        appendInputEntry(pool, new ConstantClass(nameIndex), index);
}

void appendInputString(const PoolRef& pool, unsigned short stringIndex, unsigned short index) {
    if (refersBackward(pool, stringIndex))
        appendInputEntry(pool, new ConstantString(pool->entries[stringIndex - 1]), index);
    else
        appendInputEntry(pool, new ConstantString(stringIndex), index);
}

void appendInputMemberRef(const PoolRef& pool, unsigned char tag, unsigned short classIndex,
                          unsigned short nameAndTypeIndex, unsigned short index) {
    ConstantPoolEntry* entry = nullptr;
    // Both indices must be backward to bind at once; if either is forward, both are kept as
    // indices.
    if (refersBackward(pool, classIndex, nameAndTypeIndex)) {
        const EntryRef& cls = pool->entries[classIndex - 1];
        const EntryRef& nat = pool->entries[nameAndTypeIndex - 1];
        // Tag 9 makes a Fieldref and 10 a Methodref; any other tag makes an InterfaceMethodref.
        if (tag == 9)
            entry = new ConstantFieldref(cls, nat);
        else if (tag == 10)
            entry = new ConstantMethodref(cls, nat);
        else
            entry = new ConstantInterfaceMethodref(cls, nat);
    } else {
        if (tag == 9)
            entry = new ConstantFieldref(classIndex, nameAndTypeIndex);
        else if (tag == 10)
            entry = new ConstantMethodref(classIndex, nameAndTypeIndex);
        else
            entry = new ConstantInterfaceMethodref(classIndex, nameAndTypeIndex);
    }
    appendInputEntry(pool, entry, index);
}

void appendInputNameAndType(const PoolRef& pool, unsigned short nameIndex, unsigned short descriptorIndex,
                            unsigned short index) {
    if (refersBackward(pool, nameIndex, descriptorIndex))
        appendInputEntry(pool, new ConstantNameAndType(pool->entries[nameIndex - 1], pool->entries[descriptorIndex - 1]),
                         index);
    else
        appendInputEntry(pool, new ConstantNameAndType(nameIndex, descriptorIndex), index);
}

void resolveInputPool(const PoolRef& pool) {
    PoolRef target = pool;
    // First pass: each entry binds whatever indices it still holds against the complete pool.
    for (EntryRef& entry : pool->entries)
        entry->resolve(target);
    // A forward index beyond the pool stays unbound: such a class file names no entry there.
    for (const EntryRef& entry : pool->entries) {
        ConstantPoolEntry* e = entry.get();
        unsigned int bad = 0;
        bool broken = false;
        // Only these four kinds hold references; any other entry leaves broken false and passes.
        if (ConstantClass* c = dynamic_cast<ConstantClass*>(e)) {
            broken = c->getNameEntry().isNull();
            bad = c->getNameIndex();
        } else if (ConstantString* s = dynamic_cast<ConstantString*>(e)) {
            broken = s->getStringEntry().isNull();
            bad = s->getStringIndex();
        } else if (ConstantNameAndType* nt = dynamic_cast<ConstantNameAndType*>(e)) {
            broken = nt->getNameEntry().isNull() || nt->getDescriptorEntry().isNull();
            // When both references are missing, the name index is the one reported.
            bad = nt->getNameEntry().isNull() ? nt->getNameIndex() : nt->getDescriptorIndex();
        } else if (ConstantMemberRef* m = dynamic_cast<ConstantMemberRef*>(e)) {
            broken = m->getClassEntry().isNull() || m->getNameAndType().isNull();
            bad = m->getClassEntry().isNull() ? m->getClassIndex() : m->getNameAndTypeIndex();
        }
        // For example: "constant pool entry 7 refers to index 40, which names no entry".
        if (broken)
            fail("constant pool entry " + number(e->getIndex()) + " refers to index " + number(bad) +
                 ", which names no entry");
    }
}

EntryRef inputEntryAt(const PoolRef& pool, unsigned int index, const char* what) {
    EntryRef entry = poolEntryAt(pool, index);
    // Any null answer from poolEntryAt becomes an error naming the index and the use `what`.
    if (entry.isNull())
        fail(std::string("bad constant pool index ") + number(index) + " for " + what);
    return entry;
}

EntryRef inputUtf8At(const PoolRef& pool, unsigned int index, const char* what) {
    EntryRef entry = inputEntryAt(pool, index, what);
    if (!entry->isUtf8())
        fail(std::string("constant pool index ") + number(index) + " for " + what + " names no text");
    return entry;
}

EntryRef inputClassAt(const PoolRef& pool, unsigned int index, const char* what) {
    EntryRef entry = inputEntryAt(pool, index, what);
    ConstantClass* cls = dynamic_cast<ConstantClass*>(entry.get());
    if (cls == nullptr)
        fail(std::string("constant pool index ") + number(index) + " for " + what + " names no class");
    // The class must also have a bound Utf8 name, so inputClassName on the returned entry yields
    // its text.
    EntryRef name = cls->getNameEntry();
    if (name.isNull() || !name->isUtf8())
        fail(std::string("the class at constant pool index ") + number(index) + " for " + what + " has no name");
    return entry;
}

std::string inputClassName(const EntryRef& classEntry) {
    ConstantClass* cls = dynamic_cast<ConstantClass*>(classEntry.get());
    // Unlike the checked lookups, this answers an empty string instead of throwing for a non-class
    // entry or an unbound name.
    if (cls == nullptr || cls->getNameEntry().isNull())
        return std::string();
    return cls->getNameEntry()->getString();
}

std::string derivedClassName(const std::string& name, const std::string& prefix) {
    std::vector<std::string> pieces;
    std::string piece;
    // Splits on '/' and drops empty pieces: "a//b/Map" gives a, b, Map, and so "a/b/" + prefix +
    // "Map"; "/Foo/" gives prefix + "Foo".
    for (char c : name) {
        if (c == '/') {
            if (!piece.empty())
                pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty())
        pieces.push_back(piece);
    // A name made only of slashes has no pieces and yields an empty string, like an empty name.
    if (pieces.empty())
        return std::string();
    std::string result;
    for (size_t i = 0; i + 1 < pieces.size(); ++i)
        result += pieces[i] + "/";
    return result + prefix + pieces.back();
}
