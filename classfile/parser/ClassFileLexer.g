// The byte lexer: every input byte becomes one token of type BYTE.
header "pre_include_hpp" {
#include <antlr/CommonToken.hpp>
}
options {
    language = "Cpp";
}

class ClassFileLexer extends Lexer;
options {
    k = 1;
    charVocabulary = '\u0000'..'\u00FF';
    importVocab = ClassFileVocab;
    exportVocab = ClassFileLexer;
    testLiterals = false;
    caseSensitive = true;
}
{
protected:
    // One token per byte value, made once: a class file is tens of thousands of tokens,
    // and a fresh heap token for each would dominate the parse.
    ANTLR_USE_NAMESPACE(antlr)RefToken makeToken(int t) override
    {
        if (t == BYTE && text.size() == 1) {
            unsigned char c = static_cast<unsigned char>(text[0]);
            if (!byteTokens[c])
                byteTokens[c] = CharScanner::makeToken(t);
            return byteTokens[c];
        }
        return CharScanner::makeToken(t);
    }

private:
    ANTLR_USE_NAMESPACE(antlr)RefToken byteTokens[256];
}

BYTE : '\u0000'..'\u00FF' ;
