// The constant pool of a parsed class rebuilt as entry objects, as the walkers that derive a new
// class from a parsed one (an interface's implementation, a class's delegator) read it. Every
// index that the class file gives is checked before it is followed: a reference to index 0,
// beyond the pool or to an entry of the wrong kind throws antlr::ANTLRException naming it, so
// that malformed input ends the walk the way a recognition error does.
#ifndef NUVIX_EMITTER_INPUTPOOL_HPP
#define NUVIX_EMITTER_INPUTPOOL_HPP

#include <string>

#include "ConstantPool.hpp"

// Appends an entry made for the pool slot `index` (the running index of the slot, which equals
// the pool's size after the append).
void appendInputEntry(const PoolRef& pool, ConstantPoolEntry* entry, unsigned short index);

// Entries with references: a reference to an entry already in the pool is bound at once, one to
// the slot itself or a later slot stays unbound until resolveInputPool.
void appendInputClass(const PoolRef& pool, unsigned short nameIndex, unsigned short index);
void appendInputString(const PoolRef& pool, unsigned short stringIndex, unsigned short index);
// tag: 9 Fieldref, 10 Methodref, 11 InterfaceMethodref.
void appendInputMemberRef(const PoolRef& pool, unsigned char tag, unsigned short classIndex,
                          unsigned short nameAndTypeIndex, unsigned short index);
void appendInputNameAndType(const PoolRef& pool, unsigned short nameIndex, unsigned short descriptorIndex,
                            unsigned short index);

// Binds every forward reference; throws when a reference names no entry of the pool.
void resolveInputPool(const PoolRef& pool);

// The entry with a 1-based index, checked: what names the use in the error message.
EntryRef inputEntryAt(const PoolRef& pool, unsigned int index, const char* what);
EntryRef inputUtf8At(const PoolRef& pool, unsigned int index, const char* what);
// A Class entry whose name is a Utf8 entry.
EntryRef inputClassAt(const PoolRef& pool, unsigned int index, const char* what);
// The internal name that a Class entry (as inputClassAt answers it) names.
std::string inputClassName(const EntryRef& classEntry);

// The internal name of a class derived from the class `internalName`: its package, then prefix
// and its simple name as the class file spells it ("a/b/Map$Entry" gives "a/b/" + prefix +
// "Map$Entry"); empty pieces are dropped. Empty for an empty name. Where the class is then
// defined (a type of the platform's puts it elsewhere) is placeDerivedClass's to say.
std::string derivedClassName(const std::string& internalName, const std::string& prefix);

#endif
