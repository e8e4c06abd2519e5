// libFuzzer target: any input either parses or fails with a parser exception, and every part
// of a tree that parses can be read, the parts kept unbuilt by the parser included.
#include "ClassFileAST.hpp"
#include "ParseClass.hpp"

#include <antlr/ANTLRException.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Reads every node: type, text and value bytes, children first built where they were kept.
std::size_t readAll(antlr::RefAST first)
{
    std::size_t read = 0;
    std::vector<antlr::RefAST> pending{first};
    while (!pending.empty()) {
        antlr::RefAST node = pending.back();
        pending.pop_back();
        for (; node; node = node->getNextSibling()) {
            read += static_cast<std::size_t>(node->getType()) + node->getText().size();
            if (auto* c = dynamic_cast<ClassFileAST*>(node.get()))
                read += c->getByteCount() > 0 ? c->getBytes()[0] : 0;
            if (antlr::RefAST child = node->getFirstChild())
                pending.push_back(child);
        }
    }
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        ParsedClass parsed = parseClassBytes(data, size);
        volatile std::size_t sink = readAll(parsed.tree);
        (void)sink;
    } catch (const antlr::ANTLRException&) {
    }
    return 0;
}
