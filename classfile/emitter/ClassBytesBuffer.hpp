#ifndef NUVIX_EMITTER_CLASSBYTESBUFFER_HPP
#define NUVIX_EMITTER_CLASSBYTESBUFFER_HPP

#include <sstream>
#include <string>

// In-memory sink for the bytes of a synthesised class, rendered as the text of a C array
// initialiser for the generated source.
class ClassBytesBuffer {
public:
    ClassBytesBuffer();
    virtual ~ClassBytesBuffer();

    // All bytes written so far as "0x.." values, 15 to a line, separated by "," and ",\n".
    std::string toCArrayText();

    // The bytes written so far.
    std::string bytes() const { return stream.str(); }

    // Handed to the class-file writer; receives the bytes in the order written.
    std::ostringstream stream;

private:
    ClassBytesBuffer(const ClassBytesBuffer&) = delete;
    ClassBytesBuffer& operator=(const ClassBytesBuffer&) = delete;
};

#endif
