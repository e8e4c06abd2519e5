// Reads a parsed class's tree into plain values, every index checked against the pool.
#include "ClassView.hpp"

#include "ClassFileAST.hpp"
#include "ClassFileTokenTypes.hpp"

namespace {

typedef ClassFileTokenTypes T;

unsigned shortOf(const antlr::RefAST& node) {
    const ShortAST* s = dynamic_cast<const ShortAST*>(node.get());
    return s != nullptr ? s->getValue() : 0u;
}

} // namespace

// Collects the pool and the header, field, method and attribute nodes in one pass. Only then are
// indexes resolved, so the pool is complete whatever order the siblings come in.
ClassView::ClassView(const antlr::RefAST& tree) {
    antlr::RefAST header, fields, methods, attributes;
    for (antlr::RefAST top = tree; top; top = top->getNextSibling()) {
        switch (top->getType()) {
        case T::CONSTANT_POOL:
            for (antlr::RefAST e = top->getFirstChild(); e; e = e->getNextSibling())
                pool_.push_back(e);
            break;
        case T::THIS_CLASS: case T::THIS_INTERFACE: header = top; break;
        case T::FIELDS: fields = top; break;
        case T::METHODS: methods = top; break;
        case T::ATTRIBUTES: attributes = top; break;
        default: break;
        }
    }
    // The Signature attribute among the children of an attribute list.
    auto signatureIn = [this](const antlr::RefAST& list) {
        // Each child of an attribute list is a length node whose first child is the attribute
        // itself. The first Signature attribute found wins; with none, or with a null list, the
        // text is empty.
        for (antlr::RefAST length = list ? list->getFirstChild() : antlr::nullAST; length;
             length = length->getNextSibling()) {
            const antlr::RefAST attribute = length->getFirstChild();
            if (attribute && attribute->getType() == T::ATTR_SIGNATURE)
                return utf8(shortOf(attribute->getFirstChild()));
        }
        return std::string();
    };
    // Without a THIS_CLASS or THIS_INTERFACE node, the flags, name and supertypes keep their
    // defaults (zero, false and empty).
    if (header) {
        isInterface_ = header->getType() == T::THIS_INTERFACE;
        for (antlr::RefAST part = header->getFirstChild(); part; part = part->getNextSibling()) {
            switch (part->getType()) {
            case T::ACCESS_FLAGS: accessFlags_ = static_cast<std::uint16_t>(shortOf(part)); break;
            case T::CLASS_INFO: name_ = className(shortOf(part)); break;
            // Unlike CLASS_INFO, the superclass index sits on the EXTENDS node's first child; a
            // missing child gives index 0 and so an empty name.
            case T::EXTENDS: superName_ = className(shortOf(part->getFirstChild())); break;
            case T::IMPLEMENTS:
                for (antlr::RefAST info = part->getFirstChild(); info; info = info->getNextSibling()) {
                    const std::string name = className(shortOf(info));
                    if (!name.empty())
                        interfaceNames_.push_back(name);
                }
                break;
            default: break;
            }
        }
    }
    signature_ = signatureIn(attributes);
    // Children of another type than memberType are skipped. A member is listed even when its parts
    // are missing, with each missing part left at its default.
    auto readMembers = [&](const antlr::RefAST& list, int memberType, std::vector<MemberView>& out) {
        for (antlr::RefAST m = list ? list->getFirstChild() : antlr::nullAST; m; m = m->getNextSibling()) {
            if (m->getType() != memberType)
                continue;
            MemberView member;
            for (antlr::RefAST part = m->getFirstChild(); part; part = part->getNextSibling()) {
                switch (part->getType()) {
                case T::ACCESS_FLAGS: member.flags = static_cast<std::uint16_t>(shortOf(part)); break;
                case T::NAME: member.name = utf8(shortOf(part)); break;
                // A field's descriptor is its TYPE node, a method's its SIGNATURE node.
                case T::TYPE: case T::SIGNATURE: member.descriptor = utf8(shortOf(part)); break;
                case T::FIELD_ATTRIBUTES: case T::METHOD_ATTRIBUTES: member.signature = signatureIn(part); break;
                default: break;
                }
            }
            out.push_back(member);
        }
    };
    readMembers(fields, T::FIELD_INFO, fields_);
    readMembers(methods, T::METHOD_INFO, methods_);
}

// Indexes count from 1, so entry i is at pool_[i - 1]: with 10 entries, index 10 reads pool_[9]
// and index 11 gives empty text. Index 0, which shortOf also returns for a null or non-short node,
// is always empty.
std::string ClassView::utf8(unsigned index) const {
    if (index == 0 || index > pool_.size())
        return std::string();
    const StringAST* s = dynamic_cast<const StringAST*>(pool_[index - 1].get());
    return s != nullptr && s->getType() == T::CONSTANT_UTF8 ? s->getValue() : std::string();
}

std::string ClassView::className(unsigned index) const {
    if (index == 0 || index > pool_.size())
        return std::string();
    const antlr::RefAST& entry = pool_[index - 1];
    // A Class entry's own short value is the index of its Utf8 name; for example, a Class entry
    // whose value is 7 reads utf8(7).
    return entry && entry->getType() == T::CONSTANT_CLASS ? utf8(shortOf(entry)) : std::string();
}
