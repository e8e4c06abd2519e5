#include "JavaClassName.hpp"

namespace {

std::string replaced(std::string text, char from, char to) {
    for (char& c : text)
        if (c == from)
            c = to;
    return text;
}

} // namespace

JavaClassName::JavaClassName(const std::string& name) : dotted_(replaced(name, '/', '.')) {}

std::string JavaClassName::internal() const { return replaced(dotted_, '.', '/'); }

std::string JavaClassName::fileStem() const { return replaced(dotted_, '.', '_'); }

std::string JavaClassName::fileName(const std::string& suffix, const std::string& extension) const {
    return fileStem() + suffix + extension;
}

std::string JavaClassName::cppQualified() const {
    std::string out = "CPP_Java_Brovan";
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = dotted_.find('.', start);
        out += "::" + replaced(dotted_.substr(start, dot == std::string::npos ? std::string::npos : dot - start), '$', '_');
        if (dot == std::string::npos)
            return out;
        start = dot + 1;
    }
}
