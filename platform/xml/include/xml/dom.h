// A small XML document object model: what the add-in's settings files and the IDE's project
// files need of one. Documents are read with libxml2 (never from the network, no external
// entity or DTD loaded) into a tree of our own, and written by our own serializer to a
// temporary file that is renamed over the target (the file a link points to, for a link), so
// a failed save leaves the old file whole.
//
// Text is UTF-8 in memory whatever the file's encoding. A file that declares Windows-1252,
// ISO-8859-1 or Shift_JIS (read and written as code page 932, as the IDE writes it, byte for
// byte) is written back in that encoding (characters it cannot hold become character
// references); any other file is written as UTF-8. Whitespace-only text between elements is
// dropped on load, so an indented file reads like a compact one.
//
// Nodes are shared: a handle keeps its node (and the subtree below it) alive. Nothing here is
// locked; a document and its nodes belong to one thread at a time.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace xml {

// Node types with the numbers the DOM gives them.
enum class NodeType {
    Element = 1,
    Text = 3,
    CData = 4,
    ProcessingInstruction = 7,
    Comment = 8,
    Document = 9,
};

// A failed operation: a malformed file (with where), a file that cannot be read or written,
// a name or text that XML cannot hold, or a tree operation the DOM does not allow.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& what) : std::runtime_error(what) {}
};

class Node;
using NodePtr = std::shared_ptr<Node>;
using NodeList = std::vector<NodePtr>;

struct Attribute {
    std::string name;
    std::string value;
};

class Node : public std::enable_shared_from_this<Node> {
public:
    NodeType type() const { return type_; }
    bool isElement() const { return type_ == NodeType::Element; }
    // Element tag or processing-instruction target; "#text", "#cdata-section", "#comment",
    // "#document" for the others.
    std::string nodeName() const;
    // The text of a text, CDATA, comment or processing-instruction node; empty for elements
    // and documents.
    const std::string& nodeValue() const { return value_; }
    void setNodeValue(const std::string& value);
    // All text and CDATA below this node, in document order (the DOM's `text`).
    std::string text() const;
    // Replaces the children of an element by one text node (none for an empty text); sets
    // the value of any other node.
    void setText(const std::string& text);

    NodePtr parentNode() const { return parent_.lock(); }
    const NodeList& childNodes() const { return children_; }
    NodePtr firstChild() const { return children_.empty() ? nullptr : children_.front(); }
    NodePtr lastChild() const { return children_.empty() ? nullptr : children_.back(); }
    NodePtr nextSibling() const;
    NodePtr previousSibling() const;
    bool hasChildNodes() const { return !children_.empty(); }

    // Appends child as the last child, taking it from its old parent first. A node cannot
    // become its own descendant; a document cannot be a child; only elements and documents
    // take children.
    NodePtr appendChild(const NodePtr& child);
    // Inserts child before reference (a child of this node; null appends).
    NodePtr insertBefore(const NodePtr& child, const NodePtr& reference);
    // Takes child (a child of this node) out of the tree and answers it.
    NodePtr removeChild(const NodePtr& child);

    // Attributes of an element, in the order they were set; a set of an existing name keeps
    // its place. Other node types have none.
    const std::vector<Attribute>& attributes() const { return attributes_; }
    std::optional<std::string> getAttribute(const std::string& name) const;
    bool hasAttribute(const std::string& name) const { return getAttribute(name).has_value(); }
    void setAttribute(const std::string& name, const std::string& value);
    void removeAttribute(const std::string& name);

    // How an element without children is written: as one empty tag (<a/>) or as a start and an
    // end tag (<a></a>). A loaded element keeps the form its file gave it, so that saving an
    // untouched file changes nothing there; unset (an element built in memory), the layout
    // decides.
    enum class EmptyForm { Unset, Tag, Pair };
    EmptyForm emptyForm() const { return emptyForm_; }
    void setEmptyForm(EmptyForm form) { emptyForm_ = form; }

    // Elements named name ("*": every element) below this node at any depth, in document
    // order; the node itself is not included.
    NodeList getElementsByTagName(const std::string& name) const;
    // The first of them, or null.
    NodePtr firstElementByTagName(const std::string& name) const;
    // Element children named name ("*": all), in order; no deeper ones.
    NodeList childElements(const std::string& name = "*") const;
    NodePtr firstChildElement(const std::string& name = "*") const;

    // Creates a detached node; names are checked to be XML names.
    static NodePtr createElement(const std::string& name);
    static NodePtr createTextNode(const std::string& text);
    static NodePtr createCDataSection(const std::string& text);
    static NodePtr createComment(const std::string& text);
    static NodePtr createProcessingInstruction(const std::string& target, const std::string& data);
    // The DOM's createNode for the types above; a name is needed for elements and processing
    // instructions only (the DOM passes an empty one for the others).
    static NodePtr createNode(NodeType type, const std::string& name);

    // Protected by a key so that nodes are only made through the factories above.
    struct Key {
    private:
        Key() = default;
        friend class Node;
        friend class Document;
    };
    Node(Key, NodeType type, std::string name, std::string value);

private:
    void requireElement(const char* operation) const;
    void checkInsertable(const NodePtr& child) const;
    void collect(const std::string& name, NodeList& out, bool deep, bool firstOnly) const;
    void appendText(std::string& out) const;

    NodeType type_;
    std::string name_;
    std::string value_;
    std::vector<Attribute> attributes_;
    NodeList children_;
    std::weak_ptr<Node> parent_;
    EmptyForm emptyForm_ = EmptyForm::Unset;

    friend class Document;
};

// The XML declaration of a loaded document, as far as saving needs it.
struct Declaration {
    std::string version = "1.0";
    std::string encoding;    // as written; empty when the declaration names none
    std::string standalone;  // "yes", "no" or empty
};

// Where and why a load failed.
struct ParseError {
    std::string reason;  // what is wrong with the file, in our words; empty after a successful load
    std::string file;
    int line = 0;
    int column = 0;
    // "file:line:column: reason", or just the reason when there is no position.
    std::string describe() const;
};

// How save lays the document out.
enum class Layout {
    Compact,      // no whitespace added between nodes
    ProjectFile,  // the IDE's project-file shape: one tab per level, each attribute on a line
};

class Document {
public:
    Document();

    // Replaces the content of the document by the file's. False when the file cannot be read
    // or is not well-formed XML; parseError() then tells what and where, and the document is
    // left empty. Loading never reaches the network and loads no DTD or external entity; a
    // document that refers to an entity other than the five predefined ones is refused. What
    // is no regular file (a FIFO, a folder, a device) is refused at once, saying what it is,
    // without being read: a FIFO would wait for a writer.
    bool load(const std::string& path);
    // The same from text in memory; name is used in error messages.
    bool loadXML(const std::string& text, const std::string& name = "<memory>");
    // True after a load that succeeded, and for a document built in memory.
    bool parsed() const { return parsed_; }
    const ParseError& parseError() const { return error_; }

    // The document node: holds the document element and any comments or processing
    // instructions around it.
    const NodePtr& node() const { return root_; }
    NodePtr documentElement() const { return root_->firstChildElement(); }
    // Makes element the document element, replacing the old one in its place.
    void setDocumentElement(const NodePtr& element);
    NodeList getElementsByTagName(const std::string& name) const { return root_->getElementsByTagName(name); }

    // The declaration read by the last load (none for a document built in memory); save
    // writes it back, in its encoding. Without one the document is saved as UTF-8 with no
    // declaration.
    const std::optional<Declaration>& declaration() const { return declaration_; }

    void setLayout(Layout layout) { layout_ = layout; }
    Layout layout() const { return layout_; }

    // The document as it would be saved (bytes in the file's encoding).
    std::string xml() const;
    // Writes xml() to a temporary file beside path and renames it over path. Throws Error
    // (the file left as it was) when the text cannot be encoded, the target exists but is
    // read-only, or the file cannot be written.
    void save(const std::string& path) const;

private:
    void reset();

    NodePtr root_;
    std::optional<Declaration> declaration_;
    // Characters that the file's code page writes in more than one way, with the bytes the
    // loaded file used for them (see CodePage.hpp).
    std::map<std::uint32_t, std::string> encodedForms_;
    ParseError error_;
    Layout layout_ = Layout::Compact;
    bool parsed_ = true;
};

// Value conversions of attribute texts, by the rules of OLE Automation's variant conversion.
// A boolean: "true"/"false" in any letter case, or a number (zero is false). A 16-bit integer:
// a decimal number within range (surrounding blanks allowed). Empty when not convertible.
std::optional<bool> toBoolean(const std::string& text);
std::optional<std::int16_t> toShort(const std::string& text);

// Writes bytes to a temporary file beside path, then renames it over path; throws Error with
// the reason when that fails, leaving path as it was. A path that is a symbolic link stays
// one: the file it points to is replaced, keeping its owner, group and mode. A target that
// exists without any write permission is refused, as a read-only file is on the IDE's
// platform, also when it is reached through a link.
void writeFileAtomically(const std::string& path, const std::string& bytes);

} // namespace xml
