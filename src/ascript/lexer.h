// Splits one ActionScript source file into tokens: numbers, strings (escapes decoded to UTF-8),
// identifiers, keywords, punctuators, and the #include and @PCode directives as single tokens.
#pragma once

#include "ascript/token.h"

#include <string>
#include <string_view>
#include <vector>

namespace ascript {

class Lexer {
public:
    // fileIndex goes into every token position; fileName is only used in error messages.
    Lexer(std::string_view text, int fileIndex, std::string fileName);

    // All tokens of the text, ending with one End token. Bad input ends the list with an Error token
    // (its text is the message) before the End token, so that errors are reported in source order:
    // a syntax error before it comes first.
    std::vector<Token> tokenize();

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    unsigned char peek(std::size_t ahead = 0) const;
    void advance(std::size_t bytes = 1);
    void advanceLine(std::size_t bytes);
    SourcePos here() const { return SourcePos{fileIndex_, line_, column_}; }
    [[noreturn]] void fail(SourcePos at, const std::string& message) const;

    // Skips white space and comments; returns whether a line terminator was among them.
    bool skipTrivia();
    // Length in bytes of a line terminator at the current position (0 when there is none).
    std::size_t lineTerminatorLength() const;
    // Length of a non-ASCII white-space character at the current position (0 when there is none).
    std::size_t unicodeSpaceLength() const;

    void lexToken(Token& token);
    void lexNumber(Token& token);
    void lexString(Token& token);
    void lexIdentifier(Token& token);
    void lexDirective(Token& token);
    void lexPCode(Token& token);
    void lexPunctuator(Token& token);
    void appendEscape(std::string& out);
    // Reads a UTF-8 identifier character at the current position; 0 length when there is none.
    std::size_t identifierCharLength(bool first) const;

    std::string_view text_;
    int fileIndex_;
    std::string fileName_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
};

}  // namespace ascript
