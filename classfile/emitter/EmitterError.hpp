#ifndef NUVIX_EMITTER_EMITTERERROR_HPP
#define NUVIX_EMITTER_EMITTERERROR_HPP

#include <string>

#include <antlr/ANTLRException.hpp>

// A failure of the emitter's model ("ByteCodeGenerator stack underflow", "not implemented yet",
// a descriptor the bytecode generator cannot handle). It carries only its message text and
// derives from the grammar runtime's exception, so that whoever catches the runtime's
// failures around a class synthesis catches these too.
class EmitterError : public antlr::ANTLRException {
public:
    explicit EmitterError(const std::string& message) : antlr::ANTLRException(message) {}
};

#endif
