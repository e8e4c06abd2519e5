/*
 * Stores only the dotted form of a Java class name and derives every other spelling from it by
 * replacing characters, so two names compare equal whichever form they were built from.
 * binaryNameProblem is separate: it checks an internal name before any of this and explains why it
 * is not a binary name.
 */
#include "JavaClassName.hpp"

namespace {

// Takes the text by value and swaps every from for to in that copy, leaving the caller's string as
// it was.
std::string replaced(std::string text, char from, char to) {
    for (char& c : text)
        if (c == from)
            c = to;
    return text;
}

} // namespace

// Each '/' becomes '.', so "java/util/Map$Entry" and "java.util.Map$Entry" give the same dotted_.
JavaClassName::JavaClassName(const std::string& name) : dotted_(replaced(name, '/', '.')) {}

std::string JavaClassName::internal() const { return replaced(dotted_, '.', '/'); }

std::string JavaClassName::fileStem() const { return replaced(dotted_, '.', '_'); }

std::string JavaClassName::fileName(const std::string& suffix, const std::string& extension) const {
    return fileStem() + suffix + extension;
}

std::string JavaClassName::cppQualified() const {
    std::string out = "CPP_Java_Brovan::";
    // Joins with "::" first and then swaps '$' for '_', so java.util.Map$Entry gives
    // CPP_Java_Brovan::java::util::Map_Entry.
    out += replaced(joined("::"), '$', '_');
    return out;
}

std::string JavaClassName::joined(const std::string& separator) const {
    // The stored form already uses '.', so it is returned unchanged.
    if (separator == ".")
        return dotted_;
    std::string out;
    out.reserve(dotted_.size() + 8);
    for (char c : dotted_) {
        if (c == '.')
            out += separator;
        else
            out += c;
    }
    return out;
}

std::vector<std::string> JavaClassName::packageParts() const {
    std::vector<std::string> parts;
    const std::size_t last = dotted_.rfind('.');
    // With no dot the name is in the default package and has no package parts.
    if (last == std::string::npos)
        return parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = dotted_.find('.', start);
        // Each piece ends at the next dot; the loop stops after the piece before the last dot, so
        // java.util.Map$Entry gives java and util but not Map$Entry.
        parts.push_back(dotted_.substr(start, dot - start));
        if (dot == last)
            return parts;
        start = dot + 1;
    }
}

std::string JavaClassName::simpleName() const {
    const std::size_t last = dotted_.rfind('.');
    return last == std::string::npos ? dotted_ : dotted_.substr(last + 1);
}

std::optional<std::string> binaryNameProblem(const std::string& internalName) {
    if (internalName.empty())
        return std::string("it is empty");
    std::size_t partStart = 0;
    for (std::size_t i = 0; i <= internalName.size(); ++i) {
        // A '/' is assumed past the end so that the last part is checked too: "java/" fails when i
        // reaches 5.
        const char c = i < internalName.size() ? internalName[i] : '/';
        if (c == '/') {
            if (i == partStart)
                return std::string("it has an empty package or class name");
            partStart = i + 1;
        } else if (c == '.' || c == ';' || c == '[') {
            return std::string("it holds \"") + c + "\"";
        }
    }
    return std::nullopt;
}
