/*
 * Runs ClassFileWriter over a class-file tree, to a stream or into a string, and answers through
 * the writer's error count.
 */
#include "WriteClass.hpp"

#include <sstream>

#include "ClassFileWriter.hpp"

int writeClassFile(antlr::RefAST tree, std::ostream* out) {
    ClassFileWriter writer(out);
    writer.classFile(tree);
    return writer.getErrorCount();
}

bool writeClassBytes(antlr::RefAST tree, std::string& bytes) {
    std::ostringstream stream(std::ios::out | std::ios::binary);
    // Out of memory throws instead of cutting the class short.
    stream.exceptions(std::ios::badbit);
    const int errors = writeClassFile(tree, &stream);
    // The bytes are stored even when errors were reported.
    bytes = stream.str();
    return errors == 0;
}
