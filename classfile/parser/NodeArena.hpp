// Memory for the nodes of one parsed class. The parser places every node of a class, and the
// bytes it keeps for children that are built later, in one arena; a node given back returns
// nothing at once, and the arena frees all of it when its last node is gone. One allocation
// per few dozen nodes instead of one per node, and a tree dropped in whole costs no search of
// the allocator's free lists.
//
// The arena also keeps the memory of the runtime's reference records (antlr::ASTRef, one per
// node that a reference names) that its nodes gave back when they went: the next nodes take
// them instead of the allocator making and freeing one per node. Every such memory comes from
// the global operator new, sized for a record, as the runtime makes its own records, so that a
// record the runtime frees itself (when a handle outside the tree ends a node) goes back alike.
//
// The count of live nodes is not atomic: like the reference counts of the nodes themselves,
// it is kept by one thread at a time (the class path and its cache are used by one activity
// at a time).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class NodeArena {
public:
    // A new arena, held once by the caller (release() ends that hold).
    static NodeArena* create();

    // Room for `bytes` bytes, aligned for any node; lives as long as the arena.
    void* allocate(std::size_t bytes)
    {
        bytes = (bytes + 7) & ~std::size_t(7);
        if (static_cast<std::size_t>(m_end - m_next) >= bytes) {
            void* p = m_next;
            m_next += bytes;
            return p;
        }
        return grow(bytes);
    }

    void hold() { ++m_holds; }
    void release()
    {
        if (--m_holds == 0)
            destroy();
    }

    // Memory for one reference record: one given back by a node of this arena or of an arena
    // that ended, else new from the global operator new.
    void* takeRecord()
    {
        if (RecordMemory* r = m_records) {
            m_records = r->next;
            --m_recordCount;
            return r;
        }
        return refillRecords();
    }
    // Memory of a record that has been destroyed, for the next node.
    void keepRecord(void* memory)
    {
        RecordMemory* r = static_cast<RecordMemory*>(memory);
        if (m_records == nullptr)
            m_recordsLast = r;
        r->next = m_records;
        m_records = r;
        ++m_recordCount;
    }
    // Hands the record memory this arena keeps to the arenas that come (the parser calls it when
    // a parse or a build is done, so that a kept tree's arena keeps none).
    void giveBackRecords();
    // Gives record memory back to the global operator delete (for nodes outside any arena).
    static void freeRecord(void* memory);

    // Names of the attributes met inside kept Code bodies, by constant-pool index, so that the
    // bodies can be read again without the constant pool.
    const std::string* attributeName(unsigned index) const;
    void keepAttributeName(unsigned index, std::string_view name);

    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

private:
    struct Block;
    struct RecordMemory {
        RecordMemory* next;
    };
    void* refillRecords();
    explicit NodeArena(Block* first);
    ~NodeArena() = default;
    void destroy();
    void* grow(std::size_t bytes);

    Block* m_blocks;
    unsigned char* m_next;
    unsigned char* m_end;
    std::size_t m_holds = 1;
    RecordMemory* m_records = nullptr;
    RecordMemory* m_recordsLast = nullptr;  // valid while m_records is not null
    std::size_t m_recordCount = 0;
    std::vector<std::pair<unsigned, std::string>> m_names;
};

// A node arena held for a scope (the parser's hold on the arena it fills).
class NodeArenaHold {
public:
    NodeArenaHold() = default;
    explicit NodeArenaHold(NodeArena* adopted) : m_arena(adopted) {}
    ~NodeArenaHold() { reset(); }
    NodeArenaHold(const NodeArenaHold&) = delete;
    NodeArenaHold& operator=(const NodeArenaHold&) = delete;

    NodeArena* get() const { return m_arena; }
    explicit operator bool() const { return m_arena != nullptr; }
    // Takes over a hold already counted (as create() returns it).
    void adopt(NodeArena* arena)
    {
        reset();
        m_arena = arena;
    }
    // Adds a hold of its own.
    void share(NodeArena* arena)
    {
        if (arena)
            arena->hold();
        adopt(arena);
    }
    // The parse or build is over: the record memory it did not use goes to the next arenas.
    void reset()
    {
        if (m_arena) {
            m_arena->giveBackRecords();
            m_arena->release();
        }
        m_arena = nullptr;
    }

private:
    NodeArena* m_arena = nullptr;
};
