#include "NodeArena.hpp"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t alignment = 8;
// Blocks after the first: small enough that the unused tail of the last one costs little,
// large enough that a class takes a handful of them.
constexpr std::size_t blockSize = 4096;
// A request larger than this gets a block of its own, so that it wastes no partly used block.
constexpr std::size_t ownBlockAbove = blockSize / 4;

std::size_t aligned(std::size_t n) { return (n + alignment - 1) & ~(alignment - 1); }

} // namespace

struct NodeArena::Block {
    Block* next;
    std::size_t size;  // bytes after the header

    unsigned char* data() { return reinterpret_cast<unsigned char*>(this) + aligned(sizeof(Block)); }

    static Block* make(std::size_t size, Block* next)
    {
        void* raw = std::malloc(aligned(sizeof(Block)) + size);
        if (raw == nullptr)
            throw std::bad_alloc();
        Block* b = static_cast<Block*>(raw);
        b->next = next;
        b->size = size;
        return b;
    }
};

NodeArena* NodeArena::create(std::size_t expected)
{
    // The arena itself lives at the start of its first block.
    const std::size_t self = aligned(sizeof(NodeArena));
    const std::size_t size = self + aligned(std::max<std::size_t>(expected, blockSize - self));
    Block* first = Block::make(size, nullptr);
    return new (first->data()) NodeArena(first);
}

NodeArena::NodeArena(Block* first) : m_blocks(first)
{
    m_next = first->data() + aligned(sizeof(NodeArena));
    m_end = first->data() + first->size;
}

void* NodeArena::allocate(std::size_t bytes)
{
    bytes = aligned(bytes);
    if (static_cast<std::size_t>(m_end - m_next) >= bytes) {
        void* p = m_next;
        m_next += bytes;
        return p;
    }
    return grow(bytes);
}

void* NodeArena::grow(std::size_t bytes)
{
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
    Block* blocks = m_blocks;
    this->~NodeArena();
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

void NodeArena::keepAttributeName(unsigned index, const std::string& name)
{
    if (attributeName(index) == nullptr)
        m_names.emplace_back(index, name);
}
