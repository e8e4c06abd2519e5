// The node tree: structure, attributes, searches and the value conversions.
#include "xml/dom.h"
#include "XmlText.hpp"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace xml {

// Construction needs a Key; the create functions below pass one and put the node in a shared_ptr,
// which shared_from_this in insertBefore requires.
Node::Node(Key, NodeType type, std::string name, std::string value)
    : type_(type), name_(std::move(name)), value_(std::move(value)) {}

// Only elements and processing instructions report their stored name; the other kinds give the
// fixed DOM names. The last return is reached only for a value outside the enum.
std::string Node::nodeName() const {
    switch (type_) {
    case NodeType::Element:
    case NodeType::ProcessingInstruction:
        return name_;
    case NodeType::Text:
        return "#text";
    case NodeType::CData:
        return "#cdata-section";
    case NodeType::Comment:
        return "#comment";
    case NodeType::Document:
        return "#document";
    }
    return name_;
}

// Elements and documents hold their content as children, so setting a value on them is refused.
void Node::setNodeValue(const std::string& value) {
    if (type_ == NodeType::Element || type_ == NodeType::Document)
        throw Error("an " + nodeName() + " node has no value to set");
    value_ = value;
}

// Text and CDATA of all descendants are joined in document order; comments and processing
// instructions inside an element add nothing.
void Node::appendText(std::string& out) const {
    if (type_ == NodeType::Text || type_ == NodeType::CData) {
        out += value_;
        return;
    }
    if (type_ == NodeType::Element || type_ == NodeType::Document)
        for (const NodePtr& child : children_)
            child->appendText(out);
}

// For example, <a>x<![CDATA[y]]><!--z--></a> gives "xy", while the comment node alone gives "z".
std::string Node::text() const {
    if (type_ == NodeType::Comment || type_ == NodeType::ProcessingInstruction)
        return value_;
    std::string out;
    appendText(out);
    return out;
}

// The children are detached (their parent links cleared) before the list is emptied, so they no
// longer point here. Empty text leaves the element with no children at all.
void Node::setText(const std::string& text) {
    if (type_ != NodeType::Element) {
        setNodeValue(text);
        return;
    }
    for (const NodePtr& child : children_)
        child->parent_.reset();
    children_.clear();
    if (!text.empty())
        appendChild(createTextNode(text));
}

// The parent's children are searched linearly. A detached node and a last child both give null.
NodePtr Node::nextSibling() const {
    NodePtr parent = parent_.lock();
    if (!parent)
        return nullptr;
    const NodeList& siblings = parent->children_;
    for (size_t i = 0; i + 1 < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return siblings[i + 1];
    return nullptr;
}

NodePtr Node::previousSibling() const {
    NodePtr parent = parent_.lock();
    if (!parent)
        return nullptr;
    const NodeList& siblings = parent->children_;
    for (size_t i = 1; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return siblings[i - 1];
    return nullptr;
}

// Checks run in this order: null child, whether this kind can hold children, a document as the
// child, a cycle, then the document's own rules. The cycle test walks from this node up to the
// root, so inserting an ancestor into its descendant throws.
void Node::checkInsertable(const NodePtr& child) const {
    if (!child)
        throw Error("no node to insert");
    if (type_ != NodeType::Element && type_ != NodeType::Document)
        throw Error("a " + nodeName() + " node cannot have children");
    if (child->type_ == NodeType::Document)
        throw Error("a document cannot be a child");
    for (const Node* up = this; up; up = up->parent_.lock().get())
        if (up == child.get())
            throw Error("a node cannot become its own descendant");
    if (type_ == NodeType::Document) {
        if (child->type_ == NodeType::Text || child->type_ == NodeType::CData)
            throw Error("text cannot stand outside the document element");
        // Re-inserting the current document element passes, so it can be moved among the
        // document's other children.
        if (child->type_ == NodeType::Element && firstChildElement() && firstChildElement() != child)
            throw Error("a document has only one document element");
    }
}

NodePtr Node::appendChild(const NodePtr& child) {
    return insertBefore(child, nullptr);
}

// A child that already has a parent, including this node, is removed from it first. A null
// reference appends. If child is reference, nothing moves. Since they differ by then, the removal
// leaves reference in place for the find.
NodePtr Node::insertBefore(const NodePtr& child, const NodePtr& reference) {
    checkInsertable(child);
    if (reference && reference->parent_.lock().get() != this)
        throw Error("the reference node is not a child of this node");
    if (child == reference)
        return child;
    if (NodePtr old = child->parent_.lock())
        old->removeChild(child);
    auto at = reference ? std::find(children_.begin(), children_.end(), reference) : children_.end();
    children_.insert(at, child);
    child->parent_ = shared_from_this();
    return child;
}

// Only a direct child can be removed; its parent link is cleared and it is returned, so the caller
// can keep it alive.
NodePtr Node::removeChild(const NodePtr& child) {
    auto it = child ? std::find(children_.begin(), children_.end(), child) : children_.end();
    if (it == children_.end())
        throw Error("the node to remove is not a child of this node");
    children_.erase(it);
    child->parent_.reset();
    return child;
}

void Node::requireElement(const char* operation) const {
    if (type_ != NodeType::Element)
        throw Error(std::string(operation) + " needs an element, not a " + nodeName() + " node");
}

// Only elements take attributes through setAttribute, so on other kinds this finds nothing.
std::optional<std::string> Node::getAttribute(const std::string& name) const {
    for (const Attribute& a : attributes_)
        if (a.name == name)
            return a.value;
    return std::nullopt;
}

// An existing name keeps its position and gets the new value. New names are appended, so
// attributes stay in the order first set.
void Node::setAttribute(const std::string& name, const std::string& value) {
    requireElement("setting an attribute");
    if (!text::isName(name))
        throw Error("\"" + name + "\" is not an XML attribute name");
    for (Attribute& a : attributes_)
        if (a.name == name) {
            a.value = value;
            return;
        }
    attributes_.push_back({name, value});
}

// Removing an absent name does nothing, and no element check is made.
void Node::removeAttribute(const std::string& name) {
    attributes_.erase(std::remove_if(attributes_.begin(), attributes_.end(),
                                     [&](const Attribute& a) { return a.name == name; }),
                      attributes_.end());
}

// Collection is depth-first in document order, and "*" matches any element. With firstOnly, each
// loop step returns as soon as out holds a match, so nested calls stop too.
void Node::collect(const std::string& name, NodeList& out, bool deep, bool firstOnly) const {
    for (const NodePtr& child : children_) {
        if (firstOnly && !out.empty())
            return;
        if (child->type_ != NodeType::Element)
            continue;
        if (name == "*" || child->name_ == name)
            out.push_back(child);
        if (deep)
            child->collect(name, out, deep, firstOnly);
    }
}

NodeList Node::getElementsByTagName(const std::string& name) const {
    NodeList out;
    collect(name, out, true, false);
    return out;
}

NodePtr Node::firstElementByTagName(const std::string& name) const {
    NodeList out;
    collect(name, out, true, true);
    return out.empty() ? nullptr : out.front();
}

NodeList Node::childElements(const std::string& name) const {
    NodeList out;
    collect(name, out, false, false);
    return out;
}

// Only direct children are searched, and the search stops at the first match without building a
// list.
NodePtr Node::firstChildElement(const std::string& name) const {
    for (const NodePtr& child : children_)
        if (child->type_ == NodeType::Element && (name == "*" || child->name_ == name))
            return child;
    return nullptr;
}

NodePtr Node::createElement(const std::string& name) {
    if (!text::isName(name))
        throw Error("\"" + name + "\" is not an XML element name");
    return std::make_shared<Node>(Key(), NodeType::Element, name, std::string());
}

NodePtr Node::createTextNode(const std::string& value) {
    return std::make_shared<Node>(Key(), NodeType::Text, std::string(), value);
}

NodePtr Node::createCDataSection(const std::string& value) {
    return std::make_shared<Node>(Key(), NodeType::CData, std::string(), value);
}

NodePtr Node::createComment(const std::string& value) {
    return std::make_shared<Node>(Key(), NodeType::Comment, std::string(), value);
}

// OR-ing 0x20 lower-cases ASCII letters, so "xml" is refused in any case, e.g. "XmL".
NodePtr Node::createProcessingInstruction(const std::string& target, const std::string& data) {
    const bool reserved = target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' &&
                          (target[2] | 0x20) == 'l';
    if (!text::isName(target) || reserved)
        throw Error("\"" + target + "\" is not a processing-instruction target");
    return std::make_shared<Node>(Key(), NodeType::ProcessingInstruction, target, data);
}

// The name is used only for elements and processing-instruction targets. Documents cannot be made
// here.
NodePtr Node::createNode(NodeType type, const std::string& name) {
    switch (type) {
    case NodeType::Element:
        return createElement(name);
    case NodeType::Text:
        return createTextNode(std::string());
    case NodeType::CData:
        return createCDataSection(std::string());
    case NodeType::Comment:
        return createComment(std::string());
    case NodeType::ProcessingInstruction:
        return createProcessingInstruction(name, std::string());
    case NodeType::Document:
        break;
    }
    throw Error("a node of this type cannot be created");
}

std::string ParseError::describe() const {
    if (line <= 0)
        return file.empty() ? reason : file + ": " + reason;
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + reason;
}

Document::Document() { reset(); }

// A fresh, empty document is counted as parsed; the loading paths set parsed_ to false after
// calling this.
void Document::reset() {
    root_ = std::make_shared<Node>(Node::Key(), NodeType::Document, std::string(), std::string());
    declaration_.reset();
    encodedForms_.clear();
    error_ = ParseError();
    parsed_ = true;
}

// The new element takes the old one's place, before the old one's next sibling. So [comment, old,
// pi] becomes [comment, new, pi], and surrounding nodes keep their order.
void Document::setDocumentElement(const NodePtr& element) {
    if (!element || element->type() != NodeType::Element)
        throw Error("the document element must be an element");
    NodePtr old = documentElement();
    if (old == element)
        return;
    NodePtr next = old ? old->nextSibling() : nullptr;
    if (old)
        root_->removeChild(old);
    root_->insertBefore(element, next);
}

// "true" and "false" are matched in any case. Otherwise any decimal number is accepted, and
// nonzero means true: " -0.0 " gives false, "2e3" true, "1,5" and "" nullopt.
std::optional<bool> toBoolean(const std::string& raw) {
    const std::string t = text::trim(raw);
    std::string lower = t;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    if (t.empty())
        return std::nullopt;
    // Decimal numbers only; from_chars reads them the same in every process locale, and takes
    // no sign of its own.
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'))
            return std::nullopt;
    // The sign is skipped because it cannot change whether the value is zero.
    const size_t start = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    double value = 0.0;
    const auto result = std::from_chars(t.data() + start, t.data() + t.size(), value);
    if (result.ec != std::errc() || result.ptr != t.data() + t.size())
        return std::nullopt;
    return value != 0.0;
}

// Only an optional sign and decimal digits are read. Stopping once the value exceeds 32768 keeps
// long input from overflowing. "-32768" gives -32768; "32768" passes the loop but fails the range
// check; "40000" stops inside the loop.
std::optional<std::int16_t> toShort(const std::string& raw) {
    const std::string t = text::trim(raw);
    if (t.empty())
        return std::nullopt;
    size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size())
        return std::nullopt;
    long value = 0;
    for (; i < t.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i])))
            return std::nullopt;
        value = value * 10 + (t[i] - '0');
        if (value > 32768)
            return std::nullopt;
    }
    if (t[0] == '-')
        value = -value;
    if (value > 32767 || value < -32768)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

} // namespace xml
