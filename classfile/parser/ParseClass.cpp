#include "ParseClass.hpp"

#include "ByteInputBuffer.hpp"
#include "ClassFileLexer.hpp"
#include "ClassFileParser.hpp"
#include "ClassPathServices.hpp"

#include <antlr/MismatchedTokenException.hpp>
#include <antlr/NoViableAltException.hpp>

#include <algorithm>
#include <mutex>
#include <new>
#include <utility>

namespace {

// The parser's list of pool entries is kept between parses, so that a parse asks the allocator
// for a list only at its end, sized exactly. A large request at the start of a parse makes the
// allocator merge the small blocks that the previous tree gave back (the reference records of
// its nodes) which the new nodes would otherwise take again at once; made at the end, it finds
// most of them taken.
//
// One list, under a lock; plain data, never destroyed, so that a parse after the cleanup below
// (at exit or unload) still works and simply keeps nothing.
constexpr std::size_t keptListEntries = 8192;  // larger lists go back to the allocator
struct KeptList {
    std::mutex lock;
    std::vector<antlr::RefAST>* list;
    bool closed;
};
KeptList kept;

struct KeptListCleanup {
    ~KeptListCleanup()
    {
        std::lock_guard<std::mutex> guard(kept.lock);
        delete kept.list;
        kept.list = nullptr;
        kept.closed = true;
    }
} cleanup;

std::vector<antlr::RefAST> takeKeptList()
{
    std::lock_guard<std::mutex> guard(kept.lock);
    if (kept.list == nullptr)
        return {};
    return std::move(*kept.list);
}

void keepList(std::vector<antlr::RefAST>& list)
{
    list.clear();
    if (list.capacity() > keptListEntries)
        return;
    std::lock_guard<std::mutex> guard(kept.lock);
    if (kept.closed)
        return;
    if (kept.list == nullptr)
        kept.list = new (std::nothrow) std::vector<antlr::RefAST>(); // called from a destructor: must not throw
    if (kept.list == nullptr)
        return;
    if (kept.list->capacity() < list.capacity())
        kept.list->swap(list);
}

// Lends the kept list to a parser for one parse, and takes it back however the parse ends.
class ListLoan {
public:
    explicit ListLoan(std::vector<antlr::RefAST>& list) : m_list(list) { m_list = takeKeptList(); }
    ~ListLoan() { keepList(m_list); }
    ListLoan(const ListLoan&) = delete;
    ListLoan& operator=(const ListLoan&) = delete;

private:
    std::vector<antlr::RefAST>& m_list;
};

} // namespace

ParsedClass parseClassBytes(const unsigned char* data, std::size_t size, const std::string& path)
{
    return parseClassBytes(data, size, path, classPathServices());
}

ParsedClass parseClassBytes(const unsigned char* data, std::size_t size, const std::string& path,
                            ClassPathServices* services)
{
    ByteInputBuffer input(data, size);
    ClassFileLexer lexer(input);
    ClassFileParser parser(lexer);
    ListLoan loan(parser.m_oCPNodeList);
    // The parser places its nodes itself; a node factory would go unused. The names that nodes
    // give their types are set once, by the first parse: nodes on other threads read them.
    static const bool namesSet = (ClassFileAST::setTokenNames(parser.getTokenNames()), true);
    (void)namesSet;
    parser.readDirectlyFrom(lexer);
    parser.services = services;
    parser.classFile(path);

    ParsedClass result;
    result.tree = parser.getAST();
    result.className = parser.getClassName();
    result.classPathRoot = parser.getClassPathRoot();
    for (int i = 0; i < 4; ++i)
        result.versionBytes[i] = parser.versionBytes[i];
    result.isInterface = parser.isInterface;
    result.hasNativeMethods = parser.hasNativeMethods;
    result.constantPool = PoolEntries(antlr::RefAST(parser.constantPoolRoot));
    return result;
}

const std::vector<antlr::RefAST>& PoolEntries::list() const
{
    if (!m_made && m_root) {
        // Child k of the CONSTANT_POOL node stands for pool index k.
        std::vector<antlr::RefAST> made;
        made.reserve(m_root->getNumberOfChildren() + 1);
        made.push_back(antlr::nullAST);
        for (antlr::RefAST c = m_root->getFirstChild(); c; c = c->getNextSibling())
            made.push_back(c->getType() == ClassFileTokenTypes::CONSTANT_CONTINUED ? antlr::nullAST : c);
        m_list.swap(made);
        m_made = true;
    }
    return m_list;
}

namespace {

// The bytes as a message shows them: "50 4B 03 04".
std::string hexBytes(const unsigned char* bytes, std::size_t count)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i != 0)
            out += ' ';
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0xF];
    }
    return out;
}

// What the parser's checks find, by the text of the check that failed, in the words a user reads.
// The checks of a count (fields_count==0 and the like) fail only where the input ends before the
// counted items: the file is cut short.
struct CheckWords {
    const char* check;
    const char* reason; // null: the file is cut short
};
const CheckWords checkWords[] = {
    {"fields_count==0", nullptr},
    {"methods_count==0", nullptr},
    {"attributes_count==0", nullptr},
    {"attributes_count == 0", nullptr},
    {"codepos == code_length", nullptr},
    {"exceptionpos == ((int)exception_table_length & 0xffff)", nullptr},
    {"attributepos == ((int)attribute_count & 0xffff)", nullptr},
    {"entrypos == ((int)line_number_table_length & 0xffff)", nullptr},
    {"entrypos == frame_count", nullptr},
    {"entrypos == number_of_locals", nullptr},
    {"entrypos == number_of_stack_items", nullptr},
    {"entrypos == number_of_classes", nullptr},
    {"position == length", nullptr},
    {"m_oCPNodeList[attribute_name_index]->getType() == CONSTANT_UTF8",
     "damaged class file: an attribute's name is no text of the constant pool"},
    {"index != 0", "damaged class file: an Exceptions attribute names the class 0"},
    {"length == 0", "damaged class file: a Synthetic or Deprecated attribute is not empty"},
    {"Wrong Path!", "the file does not lie in the folder of its package (a class p.q.C must be read from "
                    ".../p/q/C.class)"},
};

} // namespace

std::string parseFailureReason(const antlr::ANTLRException& e, const unsigned char* bytes, std::size_t size)
{
    if (size == 0)
        return "the file is empty";
    static const unsigned char magic[] = {0xCA, 0xFE, 0xBA, 0xBE};
    const std::size_t head = std::min<std::size_t>(size, 4);
    if (!std::equal(bytes, bytes + head, magic))
        return "not a class file: it begins with " + hexBytes(bytes, head) + ", not " + hexBytes(magic, 4);
    const std::string cutShort = "the file is cut short: it ends after " + std::to_string(size) + " bytes";
    antlr::RefToken at;
    if (const auto* mismatch = dynamic_cast<const antlr::MismatchedTokenException*>(&e))
        at = mismatch->token;
    else if (const auto* noAlternative = dynamic_cast<const antlr::NoViableAltException*>(&e))
        at = noAlternative->token;
    if (at && at->getType() == antlr::Token::EOF_TYPE)
        return cutShort;
    // A token's column is its offset in the file, counted from 1.
    const std::size_t column = at ? static_cast<std::size_t>(std::max(at->getColumn(), 0)) : 0;
    if (column >= 1 && column <= size && dynamic_cast<const antlr::MismatchedTokenException*>(&e) != nullptr) {
        // The one match of anything but a byte: the end of the input after the class's last
        // attribute.
        return "damaged class file: the class ends after " + std::to_string(column - 1) + " of its " +
               std::to_string(size) + " bytes";
    }
    if (column >= 2 && column <= size + 1 && dynamic_cast<const antlr::NoViableAltException*>(&e) != nullptr) {
        // The parser looks one byte past what it cannot take: a constant pool entry's tag.
        return "damaged class file: the byte " + hexBytes(&bytes[column - 2], 1) + " at offset " +
               std::to_string(column - 2) + " is no constant pool tag";
    }
    const std::string text = e.getMessage();
    for (const CheckWords& words : checkWords)
        if (text == words.check)
            return words.reason != nullptr ? std::string(words.reason) : cutShort;
    return "damaged class file: " + text;
}
