#include "ParseClass.hpp"

#include "ByteInputBuffer.hpp"
#include "ClassFileLexer.hpp"
#include "ClassFileParser.hpp"

ParsedClass parseClassBytes(const unsigned char* data, std::size_t size, const std::string& path)
{
    ByteInputBuffer input(data, size);
    ClassFileLexer lexer(input);
    ClassFileParser parser(lexer);
    // The parser places its nodes itself; a node factory would go unused.
    ClassFileAST::setTokenNames(parser.getTokenNames());
    parser.readDirectlyFrom(lexer);
    parser.classFile(path);

    ParsedClass result;
    result.tree = parser.getAST();
    result.className = parser.getClassName();
    result.classPathRoot = parser.getClassPathRoot();
    for (int i = 0; i < 4; ++i)
        result.versionBytes[i] = parser.versionBytes[i];
    result.isInterface = parser.isInterface;
    result.hasNativeMethods = parser.hasNativeMethods;
    result.constantPool = std::move(parser.m_oCPNodeList);
    return result;
}
