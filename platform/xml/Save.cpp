// Saving: our own serializer (escaping, the two layouts, the file's encoding) and the atomic
// replacement of the target file.
#include "xml/dom.h"
#include "CodePage.hpp"
#include "XmlText.hpp"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "files/atomic_write.h"

namespace xml {

namespace {

// The encodings the writer produces; charsetOf maps a declaration's encoding name onto one, and
// any name it does not recognize, the empty one included, lands on Utf8.
enum class Charset { Utf8, Windows1252, Latin1, Cp932 };

// The code points of the bytes 0x80 to 0x9F in Windows-1252; 0 where the code page has no
// character.
const std::uint16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Works on a copy, byte by byte; the cast to unsigned char keeps bytes above 0x7F valid arguments
// for std::tolower.
std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Matching ignores letter case: "Latin1" lowers to "latin1" and gives Latin1. Which names mean
// code page 932 is left to codepage::isCp932.
Charset charsetOf(const std::string& encoding) {
    const std::string e = lower(encoding);
    if (e == "windows-1252" || e == "cp1252" || e == "x-cp1252")
        return Charset::Windows1252;
    if (e == "iso-8859-1" || e == "iso_8859-1" || e == "latin1" || e == "l1" || e == "iso-latin-1")
        return Charset::Latin1;
    if (codepage::isCp932(e))
        return Charset::Cp932;
    return Charset::Utf8;
}

// The byte of c in the charset; false when the charset cannot hold it.
bool encodeByte(Charset charset, std::uint32_t c, unsigned char& out) {
    // ASCII and U+00A0 to U+00FF have the same byte in both single-byte charsets, e.g. U+00E9 is
    // 0xE9. Only Latin1 also takes U+0080 to U+009F as themselves, since Windows-1252 gives those
    // bytes other characters. Only putChar calls this, and never for Utf8 or Cp932.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF) || (charset == Charset::Latin1 && c <= 0xFF)) {
        out = static_cast<unsigned char>(c);
        return true;
    }
    // A match at index i is written as byte 0x80 + i, e.g. the entry at index 3 becomes 0x83; the
    // zero entries mark bytes with no character and never match.
    if (charset == Charset::Windows1252)
        for (int i = 0; i < 32; ++i)
            if (kWindows1252High[i] == c && c != 0) {
                out = static_cast<unsigned char>(0x80 + i);
                return true;
            }
    // Anything else, e.g. U+0100 in either charset, is left to putChar, which writes a character
    // reference or throws.
    return false;
}

// Text and Attribute escape markup characters; Raw, used for names, CDATA, comments and processing
// instructions, writes each character as it is.
enum class Context { Text, Attribute, Raw };

// Collects the output bytes: put checks, escapes and encodes text, literal appends markup
// unchanged, and take hands the result out at the end. forms_ is held by reference, so the map
// given must outlive the Writer.
class Writer {
public:
    Writer(Charset charset, std::string encodingName, const std::map<std::uint32_t, std::string>& forms)
        : charset_(charset), encodingName_(std::move(encodingName)), forms_(forms) {
        // cp932_ stays null for the other charsets; putChar reaches it only in its Cp932 branch.
        if (charset_ == Charset::Cp932)
            cp932_ = std::make_unique<codepage::Cp932>();
    }

    // Writes s escaped for its context. Raw text (CDATA, comments, processing instructions)
    // cannot hold references: a character the file's encoding lacks is an error there.
    void put(const std::string& s, Context context, const char* what) {
        for (size_t i = 0; i < s.size();) {
            std::uint32_t c;
            // decodeUtf8 advances i past one character, so each pass consumes exactly one.
            // Malformed bytes throw rather than being copied through, with what naming the kind of
            // text.
            if (!text::decodeUtf8(s, i, c))
                throw Error(std::string(what) + " is not valid UTF-8 text");
            // Checked in every context, before escaping: U+0001 throws with "U+0001" in the
            // message.
            if (!text::isXmlChar(c))
                throw Error(std::string(what) + " holds the character U+" + hex(c) + ", which XML cannot hold");
            // '>' is always escaped, so "]]>" never appears in text, and '\r' becomes a reference
            // so that a reader's line-end handling keeps it. In attribute values a quote would end
            // the value, and a literal tab or newline would be read back as a space.
            if (context != Context::Raw) {
                const char* entity = nullptr;
                switch (c) {
                case '&': entity = "&amp;"; break;
                case '<': entity = "&lt;"; break;
                case '>': entity = "&gt;"; break;
                case '\r': entity = "&#13;"; break;
                case '"': entity = context == Context::Attribute ? "&quot;" : nullptr; break;
                case '\t': entity = context == Context::Attribute ? "&#9;" : nullptr; break;
                case '\n': entity = context == Context::Attribute ? "&#10;" : nullptr; break;
                default: break;
                }
                if (entity) {
                    out_ += entity;
                    // i has already moved past the character, so skipping putChar is all that is
                    // needed.
                    continue;
                }
            }
            putChar(c, context, what);
        }
    }

    // Appends without checking or encoding; used for markup the serializer builds itself.
    void literal(const char* s) { out_ += s; }
    void literal(const std::string& s) { out_ += s; }
    // Moves the buffer out; meant to be called once, when the document is complete.
    std::string take() { return std::move(out_); }

private:
    // At least four uppercase hex digits: 0x1 gives "0001", 0x1F600 gives "1F600".
    static std::string hex(std::uint32_t c) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(c));
        return buffer;
    }

    // Tries, in order, the charset's own ways to write c; a character none of them can hold
    // becomes a decimal reference, or an error in raw context.
    void putChar(std::uint32_t c, Context context, const char* what) {
        if (charset_ == Charset::Utf8) {
            text::appendUtf8(c, out_);
            return;
        }
        if (charset_ == Charset::Cp932) {
            if (c < 0x80) {
                out_ += static_cast<char>(c);
                return;
            }
            // A character the loaded file wrote in one of several possible byte forms is written
            // the same way again, so an untouched file keeps its bytes.
            const auto form = forms_.find(c);
            if (form != forms_.end()) {
                out_ += form->second;
                return;
            }
            if (cp932_->encode(c, out_))
                return;
        }
        unsigned char byte;
        // encodeByte's identity mapping of the upper half is meant for the single-byte charsets; a
        // CP932 character the encoder lacks goes straight to the fallback below.
        if (charset_ != Charset::Cp932 && encodeByte(charset_, c, byte)) {
            out_ += static_cast<char>(byte);
            return;
        }
        if (context == Context::Raw)
            throw Error(std::string(what) + " holds the character U+" + hex(c) + ", which " + encodingName_ +
                        " cannot hold");
        // E.g. U+20AC in a Latin1 file is written as "&#8364;".
        out_ += "&#" + std::to_string(c) + ";";
    }

    Charset charset_;
    std::string encodingName_;
    const std::map<std::uint32_t, std::string>& forms_;
    std::unique_ptr<codepage::Cp932> cp932_;
    std::string out_;
};

// Walks the tree and writes it through the Writer; the layout decides only the whitespace, and
// Compact adds none.
class Serializer {
public:
    Serializer(Writer& writer, Layout layout) : w_(writer), layout_(layout) {}

    void document(const Node& root, bool declared) {
        // With a declaration already written, even the first top-level node starts on a new line;
        // without one nothing comes before it.
        bool first = !declared;
        for (const NodePtr& child : root.childNodes()) {
            if (!first)
                newline();
            first = false;
            node(*child, 0);
        }
        // A project file ends with a line break; a compact one ends right after its last node.
        if (layout_ == Layout::ProjectFile)
            newline();
    }

private:
    // Writes CRLF in ProjectFile only, and nothing in Compact.
    void newline() {
        if (layout_ == Layout::ProjectFile)
            w_.literal("\r\n");
    }
    void indent(int depth) {
        if (layout_ == Layout::ProjectFile)
            w_.literal(std::string(static_cast<size_t>(depth), '\t'));
    }

    // Text and CDATA are never indented: whitespace before them would become part of their text.
    void node(const Node& n, int depth) {
        switch (n.type()) {
        case NodeType::Element:
            indent(depth);
            element(n, depth);
            break;
        case NodeType::Text:
            w_.put(n.nodeValue(), Context::Text, "text");
            break;
        case NodeType::CData: {
            // "]]>" cannot stand inside a section: it is split across two.
            const std::string& v = n.nodeValue();
            w_.literal("<![CDATA[");
            size_t start = 0;
            // "a]]>b" gives end = 1: "a]]" is written, a new section opens, start moves to 3, and
            // ">b" ends it, giving <![CDATA[a]]]]><![CDATA[>b]]>.
            for (size_t end = v.find("]]>"); end != std::string::npos; end = v.find("]]>", start)) {
                w_.put(v.substr(start, end + 2 - start), Context::Raw, "a CDATA section");
                w_.literal("]]><![CDATA[");
                start = end + 2;
            }
            w_.put(v.substr(start), Context::Raw, "a CDATA section");
            w_.literal("]]>");
            break;
        }
        case NodeType::Comment: {
            const std::string& v = n.nodeValue();
            // A trailing '-' would run into the closing "-->". The check comes before any of the
            // comment is written, and the throw ends xml() as a whole.
            if (v.find("--") != std::string::npos || (!v.empty() && v.back() == '-'))
                throw Error("a comment cannot hold \"--\" or end with \"-\"");
            indent(depth);
            w_.literal("<!--");
            w_.put(v, Context::Raw, "a comment");
            w_.literal("-->");
            break;
        }
        case NodeType::ProcessingInstruction: {
            const std::string& v = n.nodeValue();
            // "?>" inside the data would end the instruction early.
            if (v.find("?>") != std::string::npos)
                throw Error("a processing instruction cannot hold \"?>\"");
            indent(depth);
            w_.literal("<?");
            // The target is encoded like any raw text; an unencodable character throws here.
            w_.put(n.nodeName(), Context::Raw, "a name");
            if (!v.empty()) {
                w_.literal(" ");
                w_.put(v, Context::Raw, "a processing instruction");
            }
            w_.literal("?>");
            break;
        }
        // Nothing to write: document() walks the document node's children itself.
        case NodeType::Document:
            break;
        }
    }

    void element(const Node& n, int depth) {
        const std::string& name = n.nodeName();
        w_.literal("<");
        w_.put(name, Context::Raw, "a name");
        for (const Attribute& a : n.attributes()) {
            // ProjectFile puts each attribute on its own line, one level deeper than the tag;
            // Compact separates them with one space.
            if (layout_ == Layout::ProjectFile) {
                newline();
                indent(depth + 1);
            } else {
                w_.literal(" ");
            }
            w_.put(a.name, Context::Raw, "a name");
            w_.literal("=\"");
            w_.put(a.value, Context::Attribute, "an attribute value");
            w_.literal("\"");
        }
        const NodeList& children = n.childNodes();
        if (children.empty()) {
            // The form the element was read in; else the IDE's: an empty element without
            // attributes as a pair.
            const bool pair = n.emptyForm() == Node::EmptyForm::Unset
                                  ? layout_ == Layout::ProjectFile && n.attributes().empty()
                                  : n.emptyForm() == Node::EmptyForm::Pair;
            // In Compact, reached only for a loaded pair, newline and indent write nothing, and
            // this gives "<a></a>".
            if (pair) {
                w_.literal(">");
                newline();
                indent(depth);
                endTag(name);
            } else {
                w_.literal("/>");
            }
            return;
        }
        w_.literal(">");
        bool hasText = false;
        for (const NodePtr& c : children)
            hasText = hasText || c->type() == NodeType::Text || c->type() == NodeType::CData;
        // Mixed content is written inline, so that no whitespace is added to its text.
        const bool block = layout_ == Layout::ProjectFile && !hasText;
        for (const NodePtr& c : children) {
            if (block)
                newline();
            // Children of inline content get depth 0 and so no indent; the depth only matters in
            // block layout.
            node(*c, block ? depth + 1 : 0);
        }
        // The end tag then goes on its own line at the element's own depth.
        if (block) {
            newline();
            indent(depth);
        }
        endTag(name);
    }

    // Names are written in the file's encoding too; one it cannot hold cannot be written.
    void endTag(const std::string& name) {
        w_.literal("</");
        w_.put(name, Context::Raw, "a name");
        w_.literal(">");
    }

    // Set once; the Writer belongs to the caller and must outlive the Serializer.
    Writer& w_;
    Layout layout_;
};

} // namespace

std::string Document::xml() const {
    std::string encodingName = declaration_ ? declaration_->encoding : std::string();
    // E.g. "UTF-16" is not recognized, gives Utf8, and is rewritten as "UTF-8" below, while
    // "utf-8" keeps its spelling. Without a declaration the name stays empty, and no encoding
    // attribute is written.
    const Charset charset = charsetOf(encodingName);
    // An encoding this layer cannot write is replaced by UTF-8 in the declaration.
    if (charset == Charset::Utf8 && !encodingName.empty() && lower(encodingName) != "utf-8")
        encodingName = "UTF-8";
    Writer writer(charset, encodingName, encodedForms_);
    if (declaration_) {
        // An empty version is written as "1.0".
        writer.literal("<?xml version=\"" + (declaration_->version.empty() ? std::string("1.0") : declaration_->version) +
                       "\"");
        if (!encodingName.empty())
            writer.literal(" encoding=\"" + encodingName + "\"");
        if (!declaration_->standalone.empty())
            writer.literal(" standalone=\"" + declaration_->standalone + "\"");
        writer.literal("?>");
    }
    // Checked after the declaration is already in the writer; the throw discards all of it, and
    // nothing is returned.
    if (!documentElement())
        throw Error("the document has no document element");
    Serializer serializer(writer, layout_);
    // declared tells document() to put a line break before the first node.
    serializer.document(*root_, declaration_.has_value());
    return writer.take();
}

void Document::save(const std::string& path) const {
    // The whole text is built before the file is touched, so an encoding error throws with the
    // target unchanged.
    writeFileAtomically(path, xml());
}

void writeFileAtomically(const std::string& path, const std::string& bytes) {
    // The user's own files: a link stays a link and the file it points to is replaced.
    nuvix::files::Replacement replacement(path);
    nuvix::files::WriteError error;
    // Each step runs only if the one before it succeeded; error holds the reason for the first
    // failure.
    if (!replacement.create(error) || !replacement.write(bytes, error) || !replacement.commit(error))
        throw Error("cannot write " + error.text());
    // What earlier writers of this file that were killed left beside it, looked for once.
    nuvix::files::removeLeftoversOfOnce(replacement.resolvedTarget());
}

} // namespace xml
