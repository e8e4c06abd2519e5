#include "JNIHelpers.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace jni_helpers {
namespace {

// UTF-8 to UTF-16. A byte that does not start a well-formed sequence stands for the unit of
// its own value, so no input is lost.
void widen(const char* s, size_t n, std::vector<unsigned short>& out) {
    out.clear();
    // Never more units than bytes; one allocation.
    out.reserve(n + 1);
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    size_t i = 0;
    while (i < n && p[i]) {
        if (p[i] < 0x80) {
            out.push_back(p[i++]);
            continue;
        }
        const unsigned char b = p[i];
        unsigned long cp = b;
        size_t len = 1;
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            cp = b & 0x07;
        }
        bool ok = len == 1 || i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (ok && len == 3 && cp < 0x800) ok = false;               // overlong
        if (ok && len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ok = false;
        if (!ok) {
            out.push_back(b);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<unsigned short>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<unsigned short>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<unsigned short>(cp));   // lone surrogates pass as written
        }
        i += len;
    }
    out.push_back(0);
}

// UTF-16 to UTF-8, ending at the first NUL unit. An unpaired surrogate is written as its own
// three bytes, so the narrow form widens back to the same units. Two passes over the units, the
// bytes counted and then written, so that the narrow form is made in one allocation at most.
// The code point at s[i] (a surrogate pair joined) and how many units it took.
unsigned long codePoint(const unsigned short* s, size_t n, size_t i, size_t& units) {
    unsigned long cp = s[i];
    units = 1;
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
        units = 2;
    }
    return cp;
}

size_t narrowLength(const unsigned short* s, size_t n, size_t ascii) {
    size_t bytes = ascii;
    for (size_t i = ascii, units = 1; i < n && s[i]; i += units) {
        const unsigned long cp = codePoint(s, n, i, units);
        bytes += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    }
    return bytes;
}

void narrowInto(const unsigned short* s, size_t n, size_t ascii, char* out) {
    for (size_t i = 0; i < ascii; ++i) *out++ = static_cast<char>(s[i]);
    for (size_t i = ascii, units = 1; i < n && s[i]; i += units) {
        const unsigned long cp = codePoint(s, n, i, units);
        if (cp < 0x80) {
            *out++ = static_cast<char>(cp);
        } else if (cp < 0x800) {
            *out++ = static_cast<char>(0xC0 | (cp >> 6));
            *out++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *out++ = static_cast<char>(0xE0 | (cp >> 12));
            *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            *out++ = static_cast<char>(0xF0 | (cp >> 18));
            *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
}

// How many of the first units are ASCII (the whole text, as most are).
size_t asciiUnits(const unsigned short* s, size_t n) {
    size_t ascii = 0;
    while (ascii < n && s[ascii] && s[ascii] < 0x80) ++ascii;
    return ascii;
}

size_t unitsUpToNul(const unsigned short* s) {
    size_t n = 0;
    while (s[n]) ++n;
    return n;
}

} // namespace

char* CSmartString::narrowRoom(size_t n) {
    char* block = n < sizeof m_narrowInline ? m_narrowInline : new char[n + 1];
    if (m_narrow != m_narrowInline) delete[] m_narrow;
    m_narrow = block;
    m_narrowSize = n;
    block[n] = 0;
    return block;
}

void CSmartString::assignNarrow(const char* s, size_t n) {
    char* block = n < sizeof m_narrowInline ? m_narrowInline : new char[n + 1];
    // s may be in the place kept for short texts, or in the block about to be freed.
    std::memmove(block, s, n);
    block[n] = 0;
    if (m_narrow != m_narrowInline && m_narrow != block) delete[] m_narrow;
    m_narrow = block;
    m_narrowSize = n;
}

CSmartString::CSmartString() : m_wide(1, 0), m_narrow(m_narrowInline), m_narrowSize(0), m_narrowInline{} {}

CSmartString::CSmartString(const CSmartString& other)
    : m_narrow(m_narrowInline), m_narrowSize(0), m_narrowInline{} {
    // Copies end at the first NUL of either form; nothing is converted.
    const size_t n = unitsUpToNul(other.m_wide.data());
    m_wide.reserve(n + 1);
    m_wide.assign(other.m_wide.data(), other.m_wide.data() + n);
    m_wide.push_back(0);
    assignNarrow(other.m_narrow, std::char_traits<char>::length(other.m_narrow));
}

// The constructors build both forms in place: there is nothing to keep if they fail (the
// destructor of a member that was made runs, and the narrow form's block is freed by hand).
CSmartString::CSmartString(const char* s, unsigned long n)
    : m_narrow(m_narrowInline), m_narrowSize(0), m_narrowInline{} {
    if (!s) s = "";
    if (!n) n = std::char_traits<char>::length(s);
    assignNarrow(s, n);
    try {
        widen(s, n, m_wide);
    } catch (...) {
        narrowRoom(0);
        throw;
    }
}

CSmartString::CSmartString(const unsigned short* s, unsigned long n)
    : m_narrow(m_narrowInline), m_narrowSize(0), m_narrowInline{} {
    static const unsigned short empty = 0;
    if (!s) s = &empty;
    if (!n) n = unitsUpToNul(s);
    m_wide.reserve(n + 1);
    m_wide.assign(s, s + n);
    m_wide.push_back(0);
    const size_t ascii = asciiUnits(s, n);
    narrowInto(s, n, ascii, narrowRoom(ascii == n ? n : narrowLength(s, n, ascii)));
}

CSmartString::~CSmartString() {
    if (m_narrow != m_narrowInline) delete[] m_narrow;
}

void CSmartString::setWide(const unsigned short* s, size_t n) {
    std::vector<unsigned short> w;
    w.reserve(n + 1);
    w.assign(s, s + n);
    w.push_back(0);
    const size_t ascii = asciiUnits(w.data(), n);
    const size_t bytes = ascii == n ? n : narrowLength(w.data(), n, ascii);
    // Nothing fails after the room is made.
    narrowInto(w.data(), n, ascii, narrowRoom(bytes));
    m_wide.swap(w);
}

void CSmartString::setNarrow(const char* s, size_t n) {
    std::vector<unsigned short> w;
    widen(s, n, w);
    assignNarrow(s, n);
    m_wide.swap(w);
}

CSmartString& CSmartString::operator=(const CSmartString& other) {
    if (this != &other) {
        CSmartString copy(other);
        m_wide.swap(copy.m_wide);
        assignNarrow(copy.m_narrow, copy.m_narrowSize);
    }
    return *this;
}

CSmartString& CSmartString::operator=(const char* s) {
    if (!s) s = "";
    setNarrow(s, std::char_traits<char>::length(s));
    return *this;
}

CSmartString& CSmartString::operator=(const unsigned short* s) {
    static const unsigned short empty = 0;
    if (!s) s = &empty;
    setWide(s, unitsUpToNul(s));
    return *this;
}

namespace {
int compareWide(const std::vector<unsigned short>& a, const std::vector<unsigned short>& b) {
    // Both end in a NUL that is not part of the text.
    const size_t na = a.size() - 1, nb = b.size() - 1;
    const size_t n = std::min(na, nb);
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return na == nb ? 0 : (na < nb ? -1 : 1);
}
} // namespace

bool CSmartString::operator==(const CSmartString& o) const { return compareWide(m_wide, o.m_wide) == 0; }
bool CSmartString::operator!=(const CSmartString& o) const { return compareWide(m_wide, o.m_wide) != 0; }
bool CSmartString::operator<(const CSmartString& o) const { return compareWide(m_wide, o.m_wide) < 0; }
bool CSmartString::operator<=(const CSmartString& o) const { return compareWide(m_wide, o.m_wide) <= 0; }
bool CSmartString::operator>(const CSmartString& o) const { return compareWide(m_wide, o.m_wide) > 0; }
bool CSmartString::operator>=(const CSmartString& o) const { return compareWide(m_wide, o.m_wide) >= 0; }

CSmartString& CSmartString::operator+=(const CSmartString& other) {
    const size_t addUnits = unitsUpToNul(other.m_wide.data());
    const size_t addBytes = std::char_traits<char>::length(other.m_narrow);
    const size_t units = m_wide.size() - 1;
    // Room first, then the operand (which may be this string) is copied from where it now is.
    const size_t bytes = m_narrowSize + addBytes;
    char* block = bytes < sizeof m_narrowInline ? m_narrowInline : new char[bytes + 1];
    try {
        m_wide.resize(units + addUnits + 1);
    } catch (...) {
        if (block != m_narrowInline) delete[] block;
        throw;
    }
    std::copy_n(other.m_wide.data(), addUnits, m_wide.data() + units);
    m_wide.back() = 0;
    if (block != m_narrow) std::memcpy(block, m_narrow, m_narrowSize);
    std::memmove(block + m_narrowSize, other.m_narrow, addBytes);
    block[bytes] = 0;
    if (block != m_narrow && m_narrow != m_narrowInline) delete[] m_narrow;
    m_narrow = block;
    m_narrowSize = bytes;
    return *this;
}

CSmartString CSmartString::operator+(const CSmartString& other) const {
    CSmartString r(m_wide.data(), static_cast<unsigned long>(length()));
    if (length() == 0) r = CSmartString();
    r += other;
    return r;
}

bool CSmartString::operator!() const { return m_wide.size() == 1; }

unsigned int CSmartString::length() const { return static_cast<unsigned int>(m_wide.size() - 1); }

CSmartString::operator unsigned short*() const { return const_cast<unsigned short*>(m_wide.data()); }
CSmartString::operator const unsigned short*() const { return m_wide.data(); }
CSmartString::operator char*() const { return m_narrow; }
CSmartString::operator const char*() const { return m_narrow; }

CSmartString operator+(const char* left, const CSmartString& right) {
    CSmartString r(left);
    r += right;
    return r;
}

} // namespace jni_helpers
