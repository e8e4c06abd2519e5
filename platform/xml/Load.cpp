// Loading: libxml2 parses the bytes (network, DTD loading and entity substitution off) and
// the result is copied into our own tree, after which libxml2's tree is freed.
#include "xml/dom.h"
#include "CodePage.hpp"
#include "XmlText.hpp"
#include "text/utf8.h"
#include "files/descriptors.h"
#include "files/file_kind.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>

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

// The first error of a parse, as libxml2 gave it; libxml2 reports further errors after the
// first, which only follow from it.
struct ErrorSink {
    bool seen = false;
    int code = 0;
    int line = 0;
    int column = 0;
    int int1 = 0;
    // The parser stood at the end of the text it had: where a converter that stopped cut it.
    bool atEndOfInput = false;
    std::string message;
    std::string str1;
    std::string str2;
    // The bytes the encoding converter stopped at ("0x81 0x27 ..."), when it stopped.
    std::string unconvertible;
};

void onError(void* data, xmlErrorPtr error) {
    // Called from inside libxml2: nothing may throw out of here.
    try {
        auto* context = static_cast<xmlParserCtxt*>(data);
        auto* sink = context ? static_cast<ErrorSink*>(context->_private) : nullptr;
        if (!sink || !error || sink->seen || error->level < XML_ERR_ERROR)
            return;
        sink->seen = true;
        sink->code = error->code;
        sink->line = error->line;
        sink->column = error->int2;
        sink->int1 = error->int1;
        sink->message = error->message ? text::trim(error->message) : std::string();
        sink->str1 = error->str1 ? error->str1 : "";
        sink->str2 = error->str2 ? error->str2 : "";
        sink->atEndOfInput = context->input && context->input->cur && context->input->cur >= context->input->end;
    } catch (...) {
    }
}

// The encoding converter reports without a parser context, through libxml2's global channel;
// the bytes it could not convert are kept for the message.
void onGlobalError(void* data, xmlErrorPtr error) {
    try {
        auto* sink = static_cast<ErrorSink*>(data);
        if (!sink || !error || error->domain != XML_FROM_I18N || error->code != XML_I18N_CONV_FAILED ||
            !sink->unconvertible.empty() || !error->message)
            return;
        const std::string message = error->message;
        const size_t bytes = message.find("0x");
        if (bytes != std::string::npos)
            sink->unconvertible = text::trim(message.substr(bytes));
    } catch (...) {
    }
}

void ignore(void*, const char*, ...) {}

// libxml2 reports some errors (of encoding conversion) through its global channels, which
// print to the standard error stream; during a parse the generic one is kept quiet and the
// structured one tells the sink, as the first error reaches the caller through the parser's
// own channel. Both channels belong to the calling thread.
class QuietGlobalErrors {
public:
    explicit QuietGlobalErrors(ErrorSink& sink)
        : handler_(xmlGenericError), context_(xmlGenericErrorContext), structured_(xmlStructuredError),
          structuredContext_(xmlStructuredErrorContext) {
        xmlSetGenericErrorFunc(nullptr, ignore);
        xmlSetStructuredErrorFunc(&sink, onGlobalError);
    }
    ~QuietGlobalErrors() {
        xmlSetStructuredErrorFunc(structuredContext_, structured_);
        xmlSetGenericErrorFunc(context_, handler_);
    }
    QuietGlobalErrors(const QuietGlobalErrors&) = delete;
    QuietGlobalErrors& operator=(const QuietGlobalErrors&) = delete;

private:
    xmlGenericErrorFunc handler_;
    void* context_;
    xmlStructuredErrorFunc structured_;
    void* structuredContext_;
};

std::string str(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : std::string(); }

std::string qualified(const xmlNs* ns, const xmlChar* name) {
    return ns && ns->prefix ? str(ns->prefix) + ":" + str(name) : str(name);
}

// The first byte of libxml2's "0x81 0x27 ..." or "Bytes: 0xFF 0xFE ...".
std::string firstByte(const std::string& bytes) {
    const size_t at = bytes.find("0x");
    return at == std::string::npos ? std::string() : bytes.substr(at, 4);
}

std::string byteNotInEncoding(const std::string& byte, const xmlParserCtxt& context) {
    const std::string what = byte.empty() ? "a byte" : "byte " + byte;
    // libxml2 keeps a declared encoding that it converts from with the input, UTF-8 with the parser.
    const xmlChar* stated = context.input && context.input->encoding ? context.input->encoding : context.encoding;
    if (stated)
        return what + " is not valid in the encoding the file states, " + str(stated);
    return what + " is not valid UTF-8, the encoding of a file that states none";
}

// What is wrong with the file, in our words, from the first error libxml2 gave (its position
// travels beside). libxml2's own text is kept only where no sentence of ours fits, as a detail.
bool converterStopped(const xmlParserCtxt& context) {
    return context.input && context.input->buf && context.input->buf->error == XML_IO_ENCODER;
}

std::string reasonOf(const ErrorSink& sink, const xmlParserCtxt& context) {
    // A byte the converter could not take cuts the text there, and libxml2 reports whatever the
    // cut leaves (an unclosed attribute, an unclosed element) at that place; an error before the
    // cut is the file's own. A cut that the parse never met leaves text unread all the same.
    if (converterStopped(context) && (!sink.seen || sink.atEndOfInput))
        return byteNotInEncoding(firstByte(sink.unconvertible), context);
    const std::string quotedName = "<" + sink.str1 + ">";
    switch (sink.code) {
    case XML_ERR_INVALID_CHAR:
        if (sink.str1.rfind("Bytes:", 0) == 0)
            return byteNotInEncoding(firstByte(sink.str1), context);
        if (sink.int1 > 0) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(sink.int1));
            return "the character " + std::string(code) + " is not allowed in XML";
        }
        return "a character that is not allowed in XML";
    case XML_ERR_INTERNAL_ERROR:
        if (sink.message.find("depth") != std::string::npos)
            return "the elements are nested too deeply" +
                   (sink.int1 > 0 ? ": more than " + std::to_string(sink.int1) + " levels" : std::string());
        break;
    case XML_ERR_ENTITY_LOOP:
        return "entity expansion refused: an entity that the document declares refers to further entities "
               "(only the predefined entities are read)";
    case XML_ERR_UNSUPPORTED_ENCODING:
        return "the encoding the file states, " + sink.str1 + ", is not known";
    case XML_ERR_DOCUMENT_EMPTY:
        return "the file holds no XML element";
    case XML_ERR_DOCUMENT_END:
        return "there is more after the end of the document element";
    case XML_ERR_TAG_NAME_MISMATCH:
        return "the end tag </" + sink.str2 + "> does not close the element " + quotedName + " opened at line " +
               std::to_string(sink.int1);
    case XML_ERR_TAG_NOT_FINISHED:
        return "the file ends inside the element " + quotedName + " opened at line " + std::to_string(sink.int1);
    case XML_ERR_UNDECLARED_ENTITY:
        return "the entity &" + sink.str1 + "; is not defined (only the predefined entities are read)";
    case XML_ERR_ATTRIBUTE_REDEFINED:
        return "the attribute " + sink.str1 + " is given twice in one element";
    case XML_ERR_ATTRIBUTE_NOT_STARTED:
        return "an attribute value is not in quotes";
    case XML_ERR_ATTRIBUTE_NOT_FINISHED:
        return "an attribute value is not closed by its quote";
    case XML_ERR_ATTRIBUTE_WITHOUT_VALUE:
        return "the attribute " + sink.str1 + " has no value";
    case XML_ERR_LT_IN_ATTRIBUTE:
        return "an attribute value holds \"<\", which must be written &lt;";
    case XML_ERR_GT_REQUIRED:
        return "the start tag " + quotedName + " of line " + std::to_string(sink.int1) + " is not closed by \">\"";
    case XML_ERR_NAME_REQUIRED:
        return "a tag without a valid element name";
    case XML_ERR_ENTITYREF_SEMICOL_MISSING:
        return "an entity reference is not ended by \";\" (an \"&\" in text must be written &amp;)";
    case XML_ERR_COMMENT_NOT_FINISHED:
        return "a comment is not closed by \"-->\"";
    case XML_ERR_HYPHEN_IN_COMMENT:
        return "a comment holds \"--\", which XML does not allow there";
    case XML_ERR_CDATA_NOT_FINISHED:
        return "a CDATA section is not closed by \"]]>\"";
    case XML_ERR_MISPLACED_CDATA_END:
        return "the text holds \"]]>\", which must be written ]]&gt;";
    case XML_ERR_RESERVED_XML_NAME:
        return "an XML declaration that is not at the start of the file";
    case XML_NS_ERR_UNDEFINED_NAMESPACE:
        return "the namespace prefix " + sink.str1 + " of <" + sink.str1 + ":" + sink.str2 + "> is not declared";
    default:
        break;
    }
    return sink.message.empty() ? "the text is not well-formed XML"
                                : "the text is not well-formed XML (" + sink.message + ")";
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

// The bytes of the file at path, or why they cannot be had. The name is opened without
// blocking and looked at through the descriptor before anything is read: a FIFO (or a FIFO put
// in the file's place) would otherwise wait for a writer for ever.
std::string readRegularFile(const std::string& path, std::string& bytes) {
    const int fd = nuvix::files::openRelieved(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return "the file cannot be read: " + nuvix::files::systemReason(errno);
    struct stat st;
    std::string problem;
    if (::fstat(fd, &st) != 0)
        problem = "the file cannot be read: " + nuvix::files::systemReason(errno);
    else if (!S_ISREG(st.st_mode))
        problem = nuvix::files::notRegularFile(st.st_mode);
    char buffer[65536];
    while (problem.empty()) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            problem = "the file cannot be read: " + nuvix::files::systemReason(errno);
        else if (n == 0)
            break;
        else
            bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return problem;
}

} // namespace

bool Document::load(const std::string& path) {
    std::string bytes;
    const std::string problem = readRegularFile(path, bytes);
    if (!problem.empty()) {
        reset();
        parsed_ = false;
        error_.file = path;
        error_.reason = problem;
        return false;
    }
    return loadXML(bytes, path);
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
    ErrorSink sink;
    QuietGlobalErrors quiet(sink);
    context->_private = &sink;
    context->sax->serror = onError;
    context->sax->cdataBlock = separateCDataBlock;
    context->sax->endElementNs = markEmptyTag;
    // No network, no DTD loading, no entity substitution (so no external entity is read),
    // and nothing printed: the first error is kept and reported by the caller.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, DocFree> doc(xmlCtxtReadMemory(context.get(), bytes.data(), static_cast<int>(bytes.size()),
                                                           name.c_str(), nullptr, options));
    if (!doc || !context->wellFormed || sink.seen || converterStopped(*context)) {
        error_.reason = reasonOf(sink, *context);
        error_.line = sink.seen ? sink.line : 0;
        error_.column = sink.seen ? sink.column : 0;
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
