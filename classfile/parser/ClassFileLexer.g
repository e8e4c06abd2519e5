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
public:
    // The BYTE rule for a reader that takes the bytes straight from the lexer: once a byte value
    // has been through the rule, its token is reused without running the rule again. `value`
    // receives the byte, or -1 for any other token. The token stays valid until the next call.
    const ANTLR_USE_NAMESPACE(antlr)RefToken& nextByteToken(int& value)
    {
        ANTLR_USE_NAMESPACE(antlr)InputBuffer& input = inputState->getInput();
        int c = input.LA(1);
        if (c >= 0 && c <= 255 && byteTokens[c]) {
            input.consume();
            value = c;
            return byteTokens[c];
        }
        otherToken = nextToken();
        value = (otherToken->getType() == BYTE) ? static_cast<unsigned char>(otherToken->getText()[0]) : -1;
        return otherToken;
    }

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
    ANTLR_USE_NAMESPACE(antlr)RefToken otherToken;
}

BYTE : '\u0000'..'\u00FF' ;
