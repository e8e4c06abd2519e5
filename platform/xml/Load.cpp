// Loading: libxml2 parses the bytes (network, DTD loading and entity substitution off) and
// the result is copied into our own tree, after which libxml2's tree is freed.
#include "xml/dom.h"
#include "CodePage.hpp"
#include "XmlText.hpp"
#include "text/utf8.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

namespace xml {

namespace text {

bool decodeUtf8(const std::string& s, size_t& i, std::uint32_t& out) {
    char32_t c;
    const size_t n = utf8::decode(s, i, c);
    if (n == 0)
        return false;
    out = c;
    i += n;
    return true;
}

void appendUtf8(std::uint32_t c, std::string& out) { utf8::append(c, out); }

bool isName(const std::string& name) {
    if (name.empty())
        return false;
    for (size_t i = 0; i < name.size();) {
        const bool first = i == 0;
        std::uint32_t c;
        if (!decodeUtf8(name, i, c))
            return false;
        if (c >= 0x80)
            continue;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
        const bool other = (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!(letter || (!first && other)))
            return false;
    }
    return true;
}

std::string trim(const std::string& t) {
    const char* blanks = " \t\r\n";
    const size_t first = t.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return t.substr(first, t.find_last_not_of(blanks) - first + 1);
}

} // namespace text

namespace {

struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct ContextFree {
    void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

// The first error of a parse; libxml2 reports further errors after the first, which only
// follow from it.
struct ErrorSink {
    ParseError first;
    bool seen = false;
};

void onError(void* data, xmlErrorPtr error) {
    // Called from inside libxml2: nothing may throw out of here.
    try {
        auto* context = static_cast<xmlParserCtxt*>(data);
        auto* sink = context ? static_cast<ErrorSink*>(context->_private) : nullptr;
        if (!sink || !error || sink->seen || error->level < XML_ERR_ERROR)
            return;
        sink->seen = true;
        sink->first.reason = error->message ? text::trim(error->message) : "malformed XML";
        sink->first.line = error->line;
        sink->first.column = error->int2;
    } catch (...) {
    }
}

void ignore(void*, const char*, ...) {}

// libxml2 reports some errors (of encoding conversion) through its generic channel, which
// prints to the standard error stream; they are kept quiet during a parse, as the first error
// reaches the caller through the parser's own channel.
class QuietGenericErrors {
public:
    QuietGenericErrors() : handler_(xmlGenericError), context_(xmlGenericErrorContext) {
        xmlSetGenericErrorFunc(nullptr, ignore);
    }
    ~QuietGenericErrors() { xmlSetGenericErrorFunc(context_, handler_); }
    QuietGenericErrors(const QuietGenericErrors&) = delete;
    QuietGenericErrors& operator=(const QuietGenericErrors&) = delete;

private:
    xmlGenericErrorFunc handler_;
    void* context_;
};

std::string str(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : std::string(); }

std::string qualified(const xmlNs* ns, const xmlChar* name) {
    return ns && ns->prefix ? str(ns->prefix) + ":" + str(name) : str(name);
}

// libxml2 joins a CDATA section to one right before it; files that list one path per section,
// side by side, need each section as a node of its own, as the DOM gives them.
void separateCDataBlock(void* ctx, const xmlChar* value, int len) {
    auto* context = static_cast<xmlParserCtxtPtr>(ctx);
    if (!context || !context->node)
        return;
    xmlNodePtr section = xmlNewCDataBlock(context->myDoc, value, len);
    if (section && !xmlAddChild(context->node, section))
        xmlFreeNode(section);
}

// Marks, in libxml2's tree, an element that its file wrote as one empty tag ("<a/>"); one
// without the mark was closed by an end tag. libxml2 keeps no such difference itself.
char emptyTagMark;

// libxml2 reports the end of an element right after consuming either "/>" or the end tag's
// ">"; only the first has "/" before the ">".
void markEmptyTag(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri) {
    auto* context = static_cast<xmlParserCtxtPtr>(ctx);
    if (context && context->node && context->input && context->input->cur &&
        context->input->cur - 2 >= context->input->base && context->input->cur[-1] == '>' &&
        context->input->cur[-2] == '/')
        context->node->_private = &emptyTagMark;
    xmlSAX2EndElementNs(ctx, localname, prefix, uri);
}

bool whitespaceOnly(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

class Converter {
public:
    explicit Converter(ParseError& error) : error_(error) {}

    bool children(xmlNode* first, const NodePtr& into) {
        for (xmlNode* n = first; n; n = n->next)
            if (!node(n, into))
                return false;
        return true;
    }

private:
    bool refuseEntity(xmlNode* n) {
        error_.reason = "reference to the entity &" + str(n->name) + "; (only the predefined entities are read)";
        error_.line = static_cast<int>(xmlGetLineNo(n));
        error_.column = 0;
        return false;
    }

    bool attributeValue(xmlAttr* a, std::string& out) {
        for (xmlNode* v = a->children; v; v = v->next) {
            if (v->type == XML_ENTITY_REF_NODE)
                return refuseEntity(v);
            out += str(v->content);
        }
        return true;
    }

    bool node(xmlNode* n, const NodePtr& into) {
        switch (n->type) {
        case XML_ELEMENT_NODE: {
            NodePtr element = Node::createElement(qualified(n->ns, n->name));
            element->setEmptyForm(n->_private == &emptyTagMark ? Node::EmptyForm::Tag : Node::EmptyForm::Pair);
            into->appendChild(element);
            for (xmlNs* ns = n->nsDef; ns; ns = ns->next)
                element->setAttribute(ns->prefix ? "xmlns:" + str(ns->prefix) : "xmlns", str(ns->href));
            for (xmlAttr* a = n->properties; a; a = a->next) {
                std::string value;
                if (!attributeValue(a, value))
                    return false;
                element->setAttribute(qualified(a->ns, a->name), value);
            }
            return children(n->children, element);
        }
        case XML_TEXT_NODE: {
            std::string value = str(n->content);
            if (!whitespaceOnly(value))
                into->appendChild(Node::createTextNode(value));
            return true;
        }
        case XML_CDATA_SECTION_NODE:
            into->appendChild(Node::createCDataSection(str(n->content)));
            return true;
        case XML_COMMENT_NODE:
            into->appendChild(Node::createComment(str(n->content)));
            return true;
        case XML_PI_NODE:
            into->appendChild(Node::createProcessingInstruction(str(n->name), str(n->content)));
            return true;
        case XML_ENTITY_REF_NODE:
            return refuseEntity(n);
        case XML_DTD_NODE:
            // The document type is neither loaded nor kept.
            return true;
        default:
            return true;
        }
    }

    ParseError& error_;
};

} // namespace

bool Document::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    if (in)
        bytes << in.rdbuf();
    if (!in || in.bad()) {
        reset();
        parsed_ = false;
        error_.file = path;
        error_.reason = "the file cannot be read";
        return false;
    }
    return loadXML(bytes.str(), path);
}

bool Document::loadXML(const std::string& bytes, const std::string& name) {
    reset();
    parsed_ = false;
    error_.file = name;

    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        error_.reason = "the file is too large";
        return false;
    }
    std::unique_ptr<xmlParserCtxt, ContextFree> context(xmlNewParserCtxt());
    if (!context) {
        error_.reason = "out of memory";
        return false;
    }
    // libxml2 sets up its global tables once; done here so that threads do not race to it.
    static std::once_flag initialised;
    std::call_once(initialised, [] {
        xmlInitParser();
        codepage::registerCp932Names();
    });
    QuietGenericErrors quiet;
    ErrorSink sink;
    context->_private = &sink;
    context->sax->serror = onError;
    context->sax->cdataBlock = separateCDataBlock;
    context->sax->endElementNs = markEmptyTag;
    // No network, no DTD loading, no entity substitution (so no external entity is read),
    // and nothing printed: the first error is kept and reported by the caller.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, DocFree> doc(xmlCtxtReadMemory(context.get(), bytes.data(), static_cast<int>(bytes.size()),
                                                           name.c_str(), nullptr, options));
    if (!doc || !context->wellFormed || sink.seen) {
        ParseError found = sink.seen ? sink.first : ParseError{"malformed XML", name, 0, 0};
        found.file = name;
        error_ = found;
        return false;
    }
    ParseError conversion;
    conversion.file = name;
    Converter converter(conversion);
    if (!converter.children(doc->children, root_)) {
        reset();
        parsed_ = false;
        error_ = conversion;
        return false;
    }
    if (!documentElement()) {
        reset();
        parsed_ = false;
        error_.file = name;
        error_.reason = "the document has no element";
        return false;
    }
    // libxml2 marks a document without a declaration with standalone -1.
    if (doc->standalone != -1) {
        Declaration d;
        if (doc->version)
            d.version = str(doc->version);
        d.encoding = str(doc->encoding);
        if (doc->standalone == 1)
            d.standalone = "yes";
        else if (doc->standalone == 0)
            d.standalone = "no";
        declaration_ = d;
        if (codepage::isCp932(d.encoding)) {
            try {
                encodedForms_ = codepage::Cp932().otherForms(bytes);
            } catch (const Error&) {
                // No converter: libxml2 could not have read the file either.
            }
        }
    }
    parsed_ = true;
    return true;
}

} // namespace xml
