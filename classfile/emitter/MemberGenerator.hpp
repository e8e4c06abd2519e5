#ifndef NUVIX_EMITTER_MEMBERGENERATOR_HPP
#define NUVIX_EMITTER_MEMBERGENERATOR_HPP

#include <map>
#include <string>

#include <antlr/AST.hpp>

#include "ClassFileConstants.hpp"
#include "ConstantPool.hpp"

class MemberGenerator;
typedef CountedRef<MemberGenerator> MemberGeneratorRef;

extern const MemberGeneratorRef nullMemberGeneratorRef;

// Maps the text of a Utf8 constant of the target pool to the 0-based position of that entry,
// so that generators share one entry per text.
typedef std::map<std::string, unsigned short> Utf8PositionMap;

// One field or method of a class under construction.
class MemberGenerator {
    template <class> friend class RefHandle;

public:
    explicit MemberGenerator(bool isMethod);
    virtual ~MemberGenerator();

    virtual void updateIndices();
    virtual antlr::RefAST generate() = 0;

    unsigned short getAccessFlags() const { return accessFlags; }
    void setAccessFlags(unsigned short flags) { accessFlags = flags; }
    unsigned short getNameIndex() const { return nameIndex; }
    EntryRef getNameEntry() const { return name; }
    void setOwnerClass(const EntryRef& ownerClass) { owner = ownerClass; }

    // Appends an attribute to the member's node once that node has been built.
    void addAttribute(antlr::RefAST attribute);

protected:
    bool isMethod;
    unsigned short accessFlags;
    unsigned short nameIndex;
    unsigned short ownerIndex;
    EntryRef owner;
    EntryRef name;
    antlr::RefAST node;

private:
    MemberGenerator(const MemberGenerator&) = delete;
    MemberGenerator& operator=(const MemberGenerator&) = delete;
    RefHandle<MemberGenerator>* handle;
};

class FieldGenerator : public MemberGenerator {
public:
    FieldGenerator(const PoolRef& pool, Utf8PositionMap* positions, unsigned short accessFlags,
                   const std::string& name, const std::string& descriptor);

    void updateIndices() override;
    antlr::RefAST generate() override;

    // The field's Fieldref in the pool, appended (with its NameAndType) on the first call.
    // Requires the owner class to be set.
    EntryRef getFieldref(const PoolRef& pool);

    unsigned short getDescriptorIndex() const { return descriptorIndex; }
    EntryRef getDescriptorEntry() const { return descriptor; }

private:
    unsigned short descriptorIndex;
    EntryRef descriptor;
    EntryRef fieldref;
    antlr::RefAST flagsNode, nameNode, typeNode, attributesNode;
};

// Finds the Utf8 entry of a text through the map, or appends one (recording its position when
// `record` is set). Answers the entry; null when the map names a position outside the pool.
EntryRef internUtf8(const PoolRef& pool, Utf8PositionMap* positions, const std::string& text,
                    bool record, const EntryRef& source = EntryRef());

#endif
