#include "NodeArena.hpp"

#include <antlr/ASTRefCount.hpp>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {

constexpr std::size_t alignment = 8;  // NodeArena::allocate (in the header) rounds to it too
// Small enough that the unused end of a class's last block costs little, large enough that a
// class takes a dozen of them.
constexpr std::size_t blockSize = 2048;
// A request larger than this gets a block of its own, so that it wastes no partly used block.
constexpr std::size_t ownBlockAbove = blockSize / 4;
// Blocks of arenas that ended are kept for the next arenas, up to this many:
// a class parsed and dropped then costs the allocator nothing for its nodes, and the allocator
// is not made to merge its small free chunks for a large request at every parse.
constexpr std::size_t keptBlocks = 64;

std::size_t aligned(std::size_t n) { return (n + alignment - 1) & ~(alignment - 1); }

// Blocks kept for the whole process, under a lock: a block is taken or given back once per 2 KiB
// of nodes, so the lock costs little. Not per thread: a thread-local object with a destructor
// would pin the library that holds the parser in the process (it could not be unloaded).
// Plain data, never destroyed, so that arenas that end after the cleanup below (trees in
// static caches freed at exit or unload) still find it; they then free their blocks at once.
struct KeptBlocks {
    std::mutex lock;
    void* blocks[keptBlocks];
    std::size_t count;
    bool closed;
};
KeptBlocks kept;

// Frees the kept blocks when the process ends or the library is unloaded.
struct KeptBlocksCleanup {
    ~KeptBlocksCleanup()
    {
        std::lock_guard<std::mutex> guard(kept.lock);
        for (std::size_t i = 0; i < kept.count; ++i)
            std::free(kept.blocks[i]);
        kept.count = 0;
        kept.closed = true;
    }
} cleanup;

void* takeKeptBlock()
{
    std::lock_guard<std::mutex> guard(kept.lock);
    return kept.count > 0 ? kept.blocks[--kept.count] : nullptr;
}

// Memory of reference records that arenas gave back, for the arenas that come: a tree dropped
// and the next one parsed then cost the allocator nothing for their records. One list: an arena
// gives its own list back in whole and takes the whole list when it has none (both without
// walking a list under the lock). Kept up to a bound (a few large classes' worth); beyond it,
// and after the cleanup below, records go back to the allocator.
constexpr std::size_t recordSize = sizeof(antlr::ASTRef);
constexpr std::size_t keptRecordsBound = std::size_t(1) << 16;

struct KeptRecords {
    std::mutex lock;
    void* head;  // linked through each record memory's first word
    void* last;
    std::size_t count;
    bool closed;
};
KeptRecords keptRecords;

void*& nextRecord(void* memory) { return *static_cast<void**>(memory); }

void freeRecords(void* head)
{
    while (head != nullptr) {
        void* next = nextRecord(head);
        ::operator delete(head, recordSize);
        head = next;
    }
}

struct KeptRecordsCleanup {
    ~KeptRecordsCleanup()
    {
        std::lock_guard<std::mutex> guard(keptRecords.lock);
        freeRecords(keptRecords.head);
        keptRecords.head = keptRecords.last = nullptr;
        keptRecords.count = 0;
        keptRecords.closed = true;
    }
} recordsCleanup;

} // namespace

static_assert(sizeof(void*) <= sizeof(antlr::ASTRef), "record memory holds a link while it is kept");

void NodeArena::freeRecord(void* memory) { ::operator delete(memory, recordSize); }

void* NodeArena::refillRecords()
{
    void* head = nullptr;
    {
        std::lock_guard<std::mutex> guard(keptRecords.lock);
        head = keptRecords.head;
        if (head != nullptr) {
            m_records = static_cast<RecordMemory*>(nextRecord(head));
            m_recordsLast = static_cast<RecordMemory*>(keptRecords.last);
            m_recordCount = keptRecords.count - 1;
            keptRecords.head = keptRecords.last = nullptr;
            keptRecords.count = 0;
        }
    }
    return head != nullptr ? head : ::operator new(recordSize);
}

void NodeArena::giveBackRecords()
{
    RecordMemory* given = m_records;
    if (given == nullptr)
        return;
    RecordMemory* last = m_recordsLast;
    const std::size_t count = m_recordCount;
    m_records = m_recordsLast = nullptr;
    m_recordCount = 0;
    {
        std::lock_guard<std::mutex> guard(keptRecords.lock);
        if (!keptRecords.closed && keptRecords.count + count <= keptRecordsBound) {
            last->next = static_cast<RecordMemory*>(keptRecords.head);
            if (keptRecords.head == nullptr)
                keptRecords.last = last;
            keptRecords.head = given;
            keptRecords.count += count;
            return;
        }
    }
    freeRecords(given);
}

struct NodeArena::Block {
    Block* next;
    std::size_t size;  // bytes after the header

    unsigned char* data() { return reinterpret_cast<unsigned char*>(this) + aligned(sizeof(Block)); }

    static Block* make(std::size_t size, Block* next)
    {
        void* raw = size == blockSize ? takeKeptBlock() : nullptr;
        if (raw == nullptr) {
            raw = std::malloc(aligned(sizeof(Block)) + size);
            if (raw == nullptr)
                throw std::bad_alloc();
        }
        Block* b = static_cast<Block*>(raw);
        b->next = next;
        b->size = size;
        return b;
    }

};

NodeArena* NodeArena::create()
{
    // The arena itself lives at the start of its first block.
    Block* first = Block::make(blockSize, nullptr);
    return new (first->data()) NodeArena(first);
}

NodeArena::NodeArena(Block* first) : m_blocks(first)
{
    m_next = first->data() + aligned(sizeof(NodeArena));
    m_end = first->data() + first->size;
}

void* NodeArena::grow(std::size_t bytes)
{
    bytes = aligned(bytes);
    if (bytes > ownBlockAbove) {
        // Behind the current block, which stays the one that small requests are taken from.
        Block* own = Block::make(bytes, m_blocks->next);
        m_blocks->next = own;
        return own->data();
    }
    Block* b = Block::make(blockSize, m_blocks);
    m_blocks = b;
    m_next = b->data() + bytes;
    m_end = b->data() + b->size;
    return b->data();
}

void NodeArena::destroy()
{
    giveBackRecords();
    Block* blocks = m_blocks;
    this->~NodeArena();
    // The blocks of the usual size go back to the kept ones under one lock, as many as fit.
    {
        std::lock_guard<std::mutex> guard(kept.lock);
        Block** link = &blocks;
        while (*link != nullptr && !kept.closed && kept.count < keptBlocks) {
            Block* b = *link;
            if (b->size == blockSize) {
                *link = b->next;
                kept.blocks[kept.count++] = b;
            } else {
                link = &b->next;
            }
        }
    }
    while (blocks != nullptr) {
        Block* next = blocks->next;
        std::free(blocks);
        blocks = next;
    }
}

const std::string* NodeArena::attributeName(unsigned index) const
{
    for (const auto& entry : m_names)
        if (entry.first == index)
            return &entry.second;
    return nullptr;
}

void NodeArena::keepAttributeName(unsigned index, std::string_view name)
{
    if (attributeName(index) == nullptr)
        m_names.emplace_back(index, name);
}
