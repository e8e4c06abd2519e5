#ifndef NUVIX_EMITTER_CONSTANTPOOL_HPP
#define NUVIX_EMITTER_CONSTANTPOOL_HPP

#include <cstdint>
#include <string>
#include <vector>

#include <antlr/AST.hpp>

#include "RefHandle.hpp"

class ConstantPoolEntry;
class ConstantPoolList;

typedef CountedRef<ConstantPoolEntry> EntryRef;
typedef CountedRef<ConstantPoolList> PoolRef;

// Process-wide null references: unresolved entry references and pools not yet given.
extern const EntryRef nullEntryRef;
extern const PoolRef nullPoolRef;

// One entry of a constant pool under construction. A plain instance is the placeholder
// that holds the unusable second index of a long or double constant in a copied pool.
class ConstantPoolEntry {
    template <class> friend class RefHandle;

public:
    ConstantPoolEntry();
    // Copies index and node. The copy is a new object, so it starts without a handle:
    // a reference made from it owns the copy, not the entry it was copied from.
    ConstantPoolEntry(const ConstantPoolEntry& other);
    virtual ~ConstantPoolEntry();

    virtual void assign(const ConstantPoolEntry& other);
    virtual unsigned char getTag() const;
    virtual antlr::RefAST toAST();
    virtual bool isUtf8() const;
    virtual void updateIndices();
    virtual std::string getString() const;
    virtual std::u16string getWString() const;
    virtual void resolve(PoolRef& pool);

    unsigned short getIndex() const { return index; }
    void setIndex(unsigned short i) { index = i; }

protected:
    unsigned short index;
    antlr::RefAST node;

private:
    ConstantPoolEntry& operator=(const ConstantPoolEntry&) = delete;
    RefHandle<ConstantPoolEntry>* handle;
};

class ConstantUtf8 : public ConstantPoolEntry {
public:
    explicit ConstantUtf8(const std::string& text);
    ConstantUtf8(const ConstantUtf8& other);
    // The text of another entry; "" when that entry is not a Utf8 constant.
    explicit ConstantUtf8(const EntryRef& source);

    void assign(const ConstantPoolEntry& other) override;
    unsigned char getTag() const override { return 1; }
    antlr::RefAST toAST() override;
    bool isUtf8() const override { return true; }
    std::string getString() const override { return text; }
    void setString(const std::string& s) { text = s; }

private:
    std::string text;
};

class ConstantUnicode : public ConstantPoolEntry {
public:
    explicit ConstantUnicode(const std::u16string& text);

    void assign(const ConstantPoolEntry& other) override;
    unsigned char getTag() const override { return 2; }
    antlr::RefAST toAST() override;
    std::u16string getWString() const override { return text; }

private:
    std::u16string text;
};

class ConstantInteger : public ConstantPoolEntry {
public:
    explicit ConstantInteger(int32_t value) : value(value) {}
    void assign(const ConstantPoolEntry& other) override;
    unsigned char getTag() const override { return 3; }
    antlr::RefAST toAST() override;
    int32_t getValue() const { return value; }

private:
    int32_t value;
};

class ConstantFloat : public ConstantPoolEntry {
public:
    explicit ConstantFloat(float value) : value(value) {}
    void assign(const ConstantPoolEntry& other) override;
    unsigned char getTag() const override { return 4; }
    antlr::RefAST toAST() override;
    float getValue() const { return value; }

private:
    float value;
};

class ConstantLong : public ConstantPoolEntry {
public:
    explicit ConstantLong(int64_t value) : value(value) {}
    void assign(const ConstantPoolEntry& other) override;
    unsigned char getTag() const override { return 5; }
    antlr::RefAST toAST() override;
    int64_t getValue() const { return value; }

private:
    int64_t value;
};

class ConstantDouble : public ConstantPoolEntry {
public:
    explicit ConstantDouble(double value) : value(value) {}
    void assign(const ConstantPoolEntry& other) override;
    unsigned char getTag() const override { return 6; }
    antlr::RefAST toAST() override;
    double getValue() const { return value; }

private:
    double value;
};

class ConstantClass : public ConstantPoolEntry {
public:
    explicit ConstantClass(unsigned short nameIndex);
    explicit ConstantClass(const EntryRef& name);

    void assign(const ConstantPoolEntry& other) override;
    unsigned char getTag() const override { return 7; }
    antlr::RefAST toAST() override;
    void updateIndices() override;
    void resolve(PoolRef& pool) override;

    unsigned short getNameIndex() const { return nameIndex; }
    EntryRef getNameEntry() const { return name; }

private:
    unsigned short nameIndex;
    EntryRef name;
};

class ConstantString : public ConstantPoolEntry {
public:
    explicit ConstantString(unsigned short stringIndex);
    explicit ConstantString(const EntryRef& stringEntry);

    void assign(const ConstantPoolEntry& other) override;
    unsigned char getTag() const override { return 8; }
    antlr::RefAST toAST() override;
    void updateIndices() override;
    void resolve(PoolRef& pool) override;

    unsigned short getStringIndex() const { return stringIndex; }
    EntryRef getStringEntry() const { return stringEntry; }

private:
    unsigned short stringIndex;
    EntryRef stringEntry;
};

class ConstantNameAndType : public ConstantPoolEntry {
public:
    ConstantNameAndType(unsigned short nameIndex, unsigned short descriptorIndex);
    ConstantNameAndType(const EntryRef& name, const EntryRef& descriptor);

    void assign(const ConstantPoolEntry& other) override;
    unsigned char getTag() const override { return 12; }
    antlr::RefAST toAST() override;
    void updateIndices() override;
    void resolve(PoolRef& pool) override;

    unsigned short getNameIndex() const { return nameIndex; }
    unsigned short getDescriptorIndex() const { return descriptorIndex; }
    EntryRef getNameEntry() const { return name; }
    EntryRef getDescriptorEntry() const { return descriptor; }

private:
    unsigned short nameIndex;
    unsigned short descriptorIndex;
    EntryRef name;
    EntryRef descriptor;
};

// Common base of the three member references; only its subclasses are made.
class ConstantMemberRef : public ConstantPoolEntry {
public:
    void assign(const ConstantPoolEntry& other) override;
    antlr::RefAST toAST() override;
    void updateIndices() override;
    void resolve(PoolRef& pool) override;

    unsigned short getClassIndex() const { return classIndex; }
    unsigned short getNameAndTypeIndex() const { return nameAndTypeIndex; }
    EntryRef getClassEntry() const { return classEntry; }
    EntryRef getNameAndType() const { return nameAndType; }

protected:
    ConstantMemberRef(unsigned short classIndex, unsigned short nameAndTypeIndex);
    ConstantMemberRef(const EntryRef& classEntry, const EntryRef& nameAndType);
    // The node type of the subtree that toAST builds.
    virtual int nodeType() const = 0;

private:
    unsigned short classIndex;
    unsigned short nameAndTypeIndex;
    EntryRef classEntry;
    EntryRef nameAndType;
};

class ConstantFieldref : public ConstantMemberRef {
public:
    ConstantFieldref(unsigned short classIndex, unsigned short nameAndTypeIndex)
        : ConstantMemberRef(classIndex, nameAndTypeIndex) {}
    ConstantFieldref(const EntryRef& classEntry, const EntryRef& nameAndType)
        : ConstantMemberRef(classEntry, nameAndType) {}
    unsigned char getTag() const override { return 9; }

protected:
    int nodeType() const override;
};

class ConstantMethodref : public ConstantMemberRef {
public:
    ConstantMethodref(unsigned short classIndex, unsigned short nameAndTypeIndex)
        : ConstantMemberRef(classIndex, nameAndTypeIndex) {}
    ConstantMethodref(const EntryRef& classEntry, const EntryRef& nameAndType)
        : ConstantMemberRef(classEntry, nameAndType) {}
    unsigned char getTag() const override { return 10; }

protected:
    int nodeType() const override;
};

class ConstantInterfaceMethodref : public ConstantMemberRef {
public:
    ConstantInterfaceMethodref(unsigned short classIndex, unsigned short nameAndTypeIndex)
        : ConstantMemberRef(classIndex, nameAndTypeIndex) {}
    ConstantInterfaceMethodref(const EntryRef& classEntry, const EntryRef& nameAndType)
        : ConstantMemberRef(classEntry, nameAndType) {}
    unsigned char getTag() const override { return 11; }

protected:
    int nodeType() const override;
};

// The pool: entry i stands at position i - 1 of `entries`. Fillers append and number.
class ConstantPoolList {
    template <class> friend class RefHandle;

public:
    ConstantPoolList() : handle(nullptr) {}
    virtual ~ConstantPoolList() {}

    std::vector<EntryRef> entries;

private:
    ConstantPoolList(const ConstantPoolList&) = delete;
    ConstantPoolList& operator=(const ConstantPoolList&) = delete;
    RefHandle<ConstantPoolList>* handle;
};

// The entry with the given 1-based index, or a null reference when the pool has none there.
EntryRef poolEntryAt(const PoolRef& pool, unsigned int index);

// The text of the Utf8 constant at the given index; "" when there is none.
std::string poolStringAt(const PoolRef& pool, unsigned int index);

// Appends an entry to a new pool: its index becomes the pool's new size, then its indices
// are brought up to date. Answers the entry.
EntryRef appendEntry(const PoolRef& pool, const EntryRef& entry);

#endif
