#include "ParseClass.hpp"

#include "ByteInputBuffer.hpp"
#include "ClassFileLexer.hpp"
#include "ClassFileParser.hpp"
#include "ClassPathServices.hpp"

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
