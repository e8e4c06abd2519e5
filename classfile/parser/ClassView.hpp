// A parsed class read as plain values: the texts of its constant pool, its name, supertypes and
// members, each with its generic signature. Readers that need a class's facts rather than its
// tree's shape ask this view, so that the shape is read in one place.
#pragma once
#include <antlr/AST.hpp>

#include <cstdint>
#include <string>
#include <vector>

// A field or method: its flags, name, descriptor and the text of its Signature attribute (empty
// without one).
struct MemberView {
    std::uint16_t flags = 0;
    std::string name;
    std::string descriptor;
    std::string signature;
};

class ClassView {
public:
    // The view of a tree as the parser builds it (the MAGIC_NUMBER node and its siblings). What
    // the tree lacks or names wrongly reads as empty: an index that names no entry of the right
    // kind gives the empty text, and a member whose name or descriptor is empty is still listed.
    explicit ClassView(const antlr::RefAST& tree);

    // The text of the Utf8 entry at a constant-pool index; empty for any other index.
    std::string utf8(unsigned index) const;
    // The internal name of the Class entry at a constant-pool index; empty for any other index.
    std::string className(unsigned index) const;

    std::uint16_t accessFlags() const { return accessFlags_; }
    bool isInterface() const { return isInterface_; }
    const std::string& name() const { return name_; }
    // Empty for a class without a superclass (java/lang/Object).
    const std::string& superName() const { return superName_; }
    // In the order of the class file; entries that name no class are left out.
    const std::vector<std::string>& interfaceNames() const { return interfaceNames_; }
    // The text of the class's Signature attribute; empty without one.
    const std::string& signature() const { return signature_; }
    const std::vector<MemberView>& fields() const { return fields_; }
    const std::vector<MemberView>& methods() const { return methods_; }

private:
    std::vector<antlr::RefAST> pool_; // entry i at position i - 1
    std::uint16_t accessFlags_ = 0;
    bool isInterface_ = false;
    std::string name_;
    std::string superName_;
    std::vector<std::string> interfaceNames_;
    std::string signature_;
    std::vector<MemberView> fields_;
    std::vector<MemberView> methods_;
};
