/*
 * Turns one source file into a flat list of tokens. tokenize repeatedly calls skipTrivia, which
 * records whether a line break came before the token, and then lexToken, which picks a lexer from
 * the first character: number, string, identifier or keyword, #include, @PCode or punctuator. pos_
 * is a byte offset, while line_ and column_ change only through advance and advanceLine, so every
 * move past a line terminator must use advanceLine. Every error is thrown as EScriptError by fail,
 * and tokenize catches it and turns it into an Error token followed by an End token.
 */
#include "ascript/lexer.h"

#include "ascript/script_error.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace ascript {

namespace {

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(unsigned char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Callers check isHexDigit first; any byte outside 0-9 and a-f falls into the uppercase branch.
int hexValue(unsigned char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}
bool isAsciiIdentifierStart(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
}

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when the bytes are not valid UTF-8.
std::size_t decodeUtf8(std::string_view text, std::size_t i, std::uint32_t& codePoint) {
    // The caller must pass i < text.size(). Lead bytes 0x80-0xC1 and 0xF5-0xFF return 0 here,
    // because they are continuation bytes or can only begin overlong or out-of-range sequences.
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length;
    std::uint32_t value;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, not read past the end.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        value = (value << 6) | (c & 0x3F);
    }
    // Rejects overlong forms and values beyond Unicode. For example, E0 80 80 decodes to 0, which
    // is below 0x800 for length 3, and F4 90 80 80 decodes to 0x110000; both return 0.
    static constexpr std::array<std::uint32_t, 5> kMinimum{0, 0, 0x80, 0x800, 0x10000};
    if (value < kMinimum[length] || value > 0x10FFFF) return 0;
    codePoint = value;
    return length;
}

// Lone surrogates from \uD800-style escapes are written as their three-byte form, like the player
// keeps them, rather than rejected.
void appendUtf8(std::string& out, std::uint32_t cp) {
    // Standard UTF-8 layout by range. For example, 0xE9 becomes 0xC0|(0xE9>>6) = 0xC3, then
    // 0x80|(0xE9&0x3F) = 0xA9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The ASCII spaces are handled in skipTrivia. U+FEFF counts here, so a byte-order mark inside the
// text is skipped like a space.
bool isUnicodeSpace(std::uint32_t cp) {
    return cp == 0x00A0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000 || cp == 0xFEFF;
}

// The value of a decimal literal too large or too small for a double: Infinity on overflow, 0 on
// underflow, as the player reads them.
double outOfRangeValue(std::string_view digits) {
    // Called only when from_chars reports out of range. With an exponent, its sign decides:
    // "1e-400" gives 0, while "1e400" and "1e+400" give Infinity.
    std::size_t exponent = digits.find_first_of("eE");
    if (exponent != std::string_view::npos) {
        return digits.substr(exponent + 1, 1) == "-" ? 0.0 : HUGE_VAL;
    }
    // find returns npos when there is no dot, and min turns that into the whole string. An
    // all-zero integer part such as "0.000…1" can only underflow, so it gives 0; any other integer
    // part gives Infinity.
    std::size_t integerEnd = std::min(digits.find('.'), digits.size());
    return digits.substr(0, integerEnd).find_first_not_of('0') == std::string_view::npos ? 0.0 : HUGE_VAL;
}

// Non-ASCII characters that may appear in names: everything but the blocks of punctuation, symbols,
// controls and private use, which stands in for the letter tables of the Unicode database.
bool isIdentifierCodePoint(std::uint32_t cp) {
    // A linear scan in which anything outside every excluded range is accepted, unassigned code
    // points included. For example, U+00E9 passes, but U+00D7 and U+00F7 are excluded.
    struct Range {
        std::uint32_t first, last;
    };
    static constexpr Range kExcluded[] = {
        {0x0080, 0x00A9}, {0x00AB, 0x00B4}, {0x00B6, 0x00B9}, {0x00BB, 0x00BF}, {0x00D7, 0x00D7},
        {0x00F7, 0x00F7}, {0x2000, 0x200B}, {0x200E, 0x203E}, {0x2041, 0x206F}, {0x20A0, 0x20CF},
        {0x2190, 0x23FF}, {0x2500, 0x2BFF}, {0x2E00, 0x2E7F}, {0x3000, 0x3004}, {0x3008, 0x3020},
        {0xD800, 0xF8FF}, {0xFE10, 0xFE1F}, {0xFE30, 0xFE6F}, {0xFEFF, 0xFEFF}, {0xFF01, 0xFF0F},
        {0xFF1A, 0xFF20}, {0xFF3B, 0xFF3E}, {0xFF40, 0xFF40}, {0xFF5B, 0xFF65}, {0xFFF0, 0xFFFF},
        {0x1F000, 0x1FAFF}, {0xF0000, 0x10FFFF},
    };
    for (const Range& range : kExcluded) {
        if (cp >= range.first && cp <= range.last) return false;
    }
    return true;
}

struct Punctuator {
    std::string_view spelling;
    TokenKind kind;
};

// Longest spellings first, so the first match is the longest one.
constexpr std::array<Punctuator, 48> kPunctuators{{
    {">>>=", TokenKind::UnsignedShiftRightAssign},
    {"===", TokenKind::StrictEqual}, {"!==", TokenKind::StrictNotEqual}, {">>>", TokenKind::UnsignedShiftRight},
    {"<<=", TokenKind::ShiftLeftAssign}, {">>=", TokenKind::ShiftRightAssign},
    {"==", TokenKind::Equal}, {"!=", TokenKind::NotEqual}, {"<=", TokenKind::LessEqual},
    {">=", TokenKind::GreaterEqual}, {"&&", TokenKind::AmpAmp}, {"||", TokenKind::PipePipe},
    {"++", TokenKind::PlusPlus}, {"--", TokenKind::MinusMinus}, {"<<", TokenKind::ShiftLeft},
    {">>", TokenKind::ShiftRight}, {"+=", TokenKind::PlusAssign}, {"-=", TokenKind::MinusAssign},
    {"*=", TokenKind::StarAssign}, {"/=", TokenKind::SlashAssign}, {"%=", TokenKind::PercentAssign},
    {"&=", TokenKind::AmpAssign}, {"|=", TokenKind::PipeAssign}, {"^=", TokenKind::CaretAssign},
    {"{", TokenKind::LBrace}, {"}", TokenKind::RBrace}, {"(", TokenKind::LParen}, {")", TokenKind::RParen},
    {"[", TokenKind::LBracket}, {"]", TokenKind::RBracket}, {".", TokenKind::Dot},
    {";", TokenKind::Semicolon}, {",", TokenKind::Comma}, {"?", TokenKind::Question},
    {":", TokenKind::Colon}, {"<", TokenKind::Less}, {">", TokenKind::Greater}, {"+", TokenKind::Plus},
    {"-", TokenKind::Minus}, {"*", TokenKind::Star}, {"/", TokenKind::Slash}, {"%", TokenKind::Percent},
    {"&", TokenKind::Amp}, {"|", TokenKind::Pipe}, {"^", TokenKind::Caret}, {"!", TokenKind::Bang},
    {"~", TokenKind::Tilde}, {"=", TokenKind::Assign},
}};

}  // namespace

// A leading UTF-8 byte-order mark is skipped by setting pos_ directly, so column_ stays 1 for the
// first real character.
Lexer::Lexer(std::string_view text, int fileIndex, std::string fileName)
    : text_(text), fileIndex_(fileIndex), fileName_(std::move(fileName)) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

// Returns 0 past the end, so lookahead tests for digits, quotes or punctuation simply fail there.
// A real NUL byte also reads as 0.
unsigned char Lexer::peek(std::size_t ahead) const {
    return pos_ + ahead < text_.size() ? static_cast<unsigned char>(text_[pos_ + ahead]) : 0;
}

// Columns count characters, not bytes: continuation bytes (10xxxxxx) do not bump column_. For
// example, "é" (C3 A9) moves pos_ by 2 and column_ by 1. This never changes line_, so line
// terminators must go through advanceLine instead.
void Lexer::advance(std::size_t bytes) {
    for (std::size_t i = 0; i < bytes && pos_ < text_.size(); ++i) {
        if ((static_cast<unsigned char>(text_[pos_]) & 0xC0) != 0x80) ++column_;
        ++pos_;
    }
}

// bytes always comes from lineTerminatorLength, which only counts bytes that are present, so there
// is no bounds check here.
void Lexer::advanceLine(std::size_t bytes) {
    pos_ += bytes;
    ++line_;
    column_ = 1;
}

void Lexer::fail(SourcePos at, const std::string& message) const { throw EScriptError(fileName_, at, message); }

// CR LF is one terminator of 2 bytes, so the pair bumps the line count once; a lone CR or LF
// counts as 1.
std::size_t Lexer::lineTerminatorLength() const {
    unsigned char c = peek();
    if (c == '\n') return 1;
    if (c == '\r') return peek(1) == '\n' ? 2 : 1;
    // U+2028 LINE SEPARATOR and U+2029 PARAGRAPH SEPARATOR
    if (c == 0xE2 && peek(1) == 0x80 && (peek(2) == 0xA8 || peek(2) == 0xA9)) return 3;
    return 0;
}

// An ASCII byte returns 0 at once. Invalid UTF-8 also returns 0 here and is reported later by
// lexPunctuator.
std::size_t Lexer::unicodeSpaceLength() const {
    if (peek() < 0x80) return 0;
    std::uint32_t cp = 0;
    std::size_t length = decodeUtf8(text_, pos_, cp);
    return length != 0 && isUnicodeSpace(cp) ? length : 0;
}

// A block comment that spans lines also sets the result, so a token after it is flagged as
// following a line break.
bool Lexer::skipTrivia() {
    bool newline = false;
    while (!atEnd()) {
        unsigned char c = peek();
        if (c == ' ' || c == '\t' || c == '\v' || c == '\f') {
            advance();
        } else if (std::size_t n = lineTerminatorLength()) {
            advanceLine(n);
            newline = true;
        } else if (c == '/' && peek(1) == '/') {
            while (!atEnd() && lineTerminatorLength() == 0) advance();
        } else if (c == '/' && peek(1) == '*') {
            SourcePos start = here();
            advance(2);
            while (true) {
                if (atEnd()) fail(start, "unterminated comment");
                if (peek() == '*' && peek(1) == '/') {
                    advance(2);
                    break;
                }
                if (std::size_t n = lineTerminatorLength()) {
                    advanceLine(n);
                    newline = true;
                } else {
                    advance();
                }
            }
        } else if (std::size_t n = unicodeSpaceLength()) {
            advance(n);
        } else {
            break;
        }
    }
    return newline;
}

std::vector<Token> Lexer::tokenize() {
    std::vector<Token> tokens;
    try {
        while (true) {
            Token token;
            // The flag is set before the token's position is taken, so it describes the gap in
            // front of this token.
            token.newlineBefore = skipTrivia();
            token.pos = here();
            // offset and length are in bytes, while pos is in lines and characters.
            token.offset = static_cast<std::uint32_t>(pos_);
            if (atEnd()) {
                token.kind = TokenKind::End;
                tokens.push_back(std::move(token));
                return tokens;
            }
            lexToken(token);
            token.length = static_cast<std::uint32_t>(pos_ - token.offset);
            tokens.push_back(std::move(token));
        }
    } catch (const EScriptError& error) {
        Token token;
        token.kind = TokenKind::Error;
        token.pos = SourcePos{fileIndex_, error.line(), error.column()};
        token.text = error.message();
        // The pushed copy keeps the message; the same object is then reused as the End token at
        // the error position.
        tokens.push_back(token);
        token.kind = TokenKind::End;
        token.text.clear();
        tokens.push_back(std::move(token));
        return tokens;
    }
}

// The order matters. A '.' followed by a digit starts a number (".5"), and otherwise it is the Dot
// punctuator. Digits are already taken by then, and identifierCharLength(true) rejects them
// anyway.
void Lexer::lexToken(Token& token) {
    unsigned char c = peek();
    if (isDigit(c) || (c == '.' && isDigit(peek(1)))) {
        lexNumber(token);
    } else if (c == '"' || c == '\'') {
        lexString(token);
    } else if (identifierCharLength(true) != 0) {
        lexIdentifier(token);
    } else if (c == '#') {
        lexDirective(token);
    } else if (c == '@') {
        lexPCode(token);
    } else {
        lexPunctuator(token);
    }
}

void Lexer::lexNumber(Token& token) {
    token.kind = TokenKind::Number;
    std::size_t start = pos_;
    if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
        advance(2);
        if (!isHexDigit(peek())) fail(token.pos, "invalid number");
        double value = 0;
        while (isHexDigit(peek())) {
            // Hex digits are accumulated in a double, so a very long literal loses precision
            // instead of failing.
            value = value * 16 + hexValue(peek());
            advance();
        }
        token.number = value;
    } else {
        // Octal only when a 0 is followed by a digit, and any 8 or 9 cancels it. "0777" is 511,
        // while "0789" is read as decimal 789.
        bool octal = peek() == '0' && isDigit(peek(1));
        while (isDigit(peek())) {
            if (peek() > '7') octal = false;
            advance();
        }
        bool fraction = false;
        if (peek() == '.') {
            fraction = true;
            advance();
            while (isDigit(peek())) advance();
        }
        if (peek() == 'e' || peek() == 'E') {
            fraction = true;
            advance();
            if (peek() == '+' || peek() == '-') advance();
            if (!isDigit(peek())) fail(token.pos, "invalid number");
            while (isDigit(peek())) advance();
        }
        std::string_view spelling = text_.substr(start, pos_ - start);
        // A fraction or exponent makes the literal decimal even with a leading 0, so "07.5" is
        // 7.5.
        if (octal && !fraction) {
            // Legacy octal integers (0777), as the Flash compilers read them.
            double value = 0;
            for (char digit : spelling) value = value * 8 + (digit - '0');
            token.number = value;
        } else {
            // from_chars does not take a leading '.', so read ".5" as "0.5".
            std::string digits = spelling.front() == '.' ? "0" + std::string(spelling) : std::string(spelling);
            double value = 0;
            auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (result.ec == std::errc::result_out_of_range) {
                value = outOfRangeValue(digits);
            } else if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
                fail(token.pos, "invalid number");
            }
            token.number = value;
        }
    }
    // "3in" or "0x1g" is one bad token, not a number followed by a name.
    if (identifierCharLength(false) != 0) fail(token.pos, "invalid number");
    // The text keeps the raw spelling, such as "0x1F" or ".5", while number holds the value.
    token.text = std::string(text_.substr(start, pos_ - start));
}

// Bytes other than escapes are copied unchanged, so UTF-8 in the source passes through without
// being decoded. A raw line terminator, U+2028 and U+2029 included, ends the string with an error
// at the opening quote.
void Lexer::lexString(Token& token) {
    token.kind = TokenKind::String;
    unsigned char quote = peek();
    advance();
    std::string value;
    while (true) {
        if (atEnd() || lineTerminatorLength() != 0) fail(token.pos, "unterminated string");
        unsigned char c = peek();
        if (c == quote) {
            advance();
            break;
        }
        if (c == '\\') {
            appendEscape(value);
        } else {
            value += static_cast<char>(c);
            advance();
        }
    }
    token.text = std::move(value);
}

void Lexer::appendEscape(std::string& out) {
    SourcePos at = here();
    advance();  // the backslash
    // A backslash as the last byte of the file.
    if (atEnd()) fail(at, "unterminated string");
    if (std::size_t n = lineTerminatorLength()) {
        // A backslash at the end of a line continues the string on the next line.
        advanceLine(n);
        return;
    }
    unsigned char c = peek();
    // Offsets start at 1 because the current byte is the escape letter. All digits are checked
    // before anything is consumed, so "\x4" fails at the backslash, while "\x41" appends 'A'.
    auto readHex = [&](int digits) {
        std::uint32_t value = 0;
        for (int i = 0; i < digits; ++i) {
            if (!isHexDigit(peek(1 + i))) fail(at, "invalid escape sequence");
            value = value * 16 + hexValue(peek(1 + i));
        }
        advance(1 + digits);
        return value;
    };
    switch (c) {
        case 'n': out += '\n'; advance(); return;
        case 'r': out += '\r'; advance(); return;
        case 't': out += '\t'; advance(); return;
        case 'b': out += '\b'; advance(); return;
        case 'f': out += '\f'; advance(); return;
        case 'v': out += '\v'; advance(); return;
        case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
            // Legacy octal escapes: up to three digits, at most \377.
            std::uint32_t value = c - '0';
            std::size_t digits = 1;
            // A first digit of 0-3 allows three digits and 4-7 allows two, which keeps the value
            // at most 0377. For example, "\477" is "\47" (an apostrophe) followed by "7".
            std::size_t maxDigits = c <= '3' ? 3 : 2;
            while (digits < maxDigits && peek(digits) >= '0' && peek(digits) <= '7') {
                value = value * 8 + (peek(digits) - '0');
                ++digits;
            }
            // The value is written as a code point, so "\351" (233) becomes the two bytes C3 A9.
            appendUtf8(out, value);
            advance(digits);
            return;
        }
        case 'x': appendUtf8(out, readHex(2)); return;
        case 'u': {
            std::uint32_t unit = readHex(4);
            // A surrogate pair written as two escapes is one character.
            if (unit >= 0xD800 && unit <= 0xDBFF && peek() == '\\' && peek(1) == 'u') {
                std::uint32_t low = 0;
                bool valid = true;
                for (int i = 0; i < 4; ++i) {
                    if (!isHexDigit(peek(2 + i))) {
                        valid = false;
                        break;
                    }
                    low = low * 16 + hexValue(peek(2 + i));
                }
                if (valid && low >= 0xDC00 && low <= 0xDFFF) {
                    advance(6);
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                }
            }
            appendUtf8(out, unit);
            return;
        }
        default: break;
    }
    // "\|" is a backslash alone, as the compiler of Flash's own movies wrote it (real scripts count on
    // it). Any other escaped character stands for itself, as in ECMAScript ("\/" is "/", "\q" is "q").
    if (c == '|') {
        out += '\\';
        advance();
        return;
    }
    // For a non-ASCII character, only its lead byte is appended here; lexString then copies the
    // remaining bytes, so the whole character comes through.
    out += static_cast<char>(c);
    advance();
}

// first excludes ASCII digits. Invalid UTF-8 and excluded code points give 0, so such bytes end an
// identifier and, at the start of a token, reach lexPunctuator's error.
std::size_t Lexer::identifierCharLength(bool first) const {
    if (atEnd()) return 0;
    unsigned char c = peek();
    if (c < 0x80) return isAsciiIdentifierStart(c) || (!first && isDigit(c)) ? 1 : 0;
    std::uint32_t cp = 0;
    std::size_t length = decodeUtf8(text_, pos_, cp);
    if (length == 0 || isUnicodeSpace(cp) || !isIdentifierCodePoint(cp)) return 0;
    return length;
}

void Lexer::lexIdentifier(Token& token) {
    std::size_t start = pos_;
    while (std::size_t n = identifierCharLength(pos_ == start)) advance(n);
    token.text = std::string(text_.substr(start, pos_ - start));
    token.kind = keywordKind(token.text);
}

// Only spaces and tabs may separate the name from the quoted file. The token keeps the position of
// '#', while errors inside the file name point at its quote. "#" alone is reported as the unknown
// directive '#'.
void Lexer::lexDirective(Token& token) {
    advance();  // '#'
    std::size_t start = pos_;
    while (std::size_t n = identifierCharLength(pos_ == start)) advance(n);
    std::string name(text_.substr(start, pos_ - start));
    if (name != "include") fail(token.pos, "unknown directive '#" + name + "'");
    while (peek() == ' ' || peek() == '\t') advance();
    if (peek() != '"' && peek() != '\'') fail(here(), "expected file name after #include");
    Token nameToken;
    nameToken.pos = here();
    lexString(nameToken);
    token.kind = TokenKind::Include;
    token.text = std::move(nameToken.text);
}

void Lexer::lexPCode(Token& token) {
    advance();  // '@'
    std::size_t start = pos_;
    while (std::size_t n = identifierCharLength(pos_ == start)) advance(n);
    // The word must follow '@' directly, but skipTrivia lets comments and line breaks come before
    // '{'.
    if (text_.substr(start, pos_ - start) != "PCode") fail(token.pos, "invalid character '@'");
    skipTrivia();
    if (peek() != '{') fail(here(), "expected '{'");
    advance();
    std::size_t bodyStart = pos_;
    // Braces are counted so that nested blocks in the body do not end it early.
    int depth = 1;
    while (true) {
        if (atEnd()) fail(token.pos, "unterminated @PCode block");
        unsigned char c = peek();
        if (std::size_t n = lineTerminatorLength()) {
            advanceLine(n);
        } else if (c == '"') {
            // Braces inside pushed strings do not count.
            advance();
            while (!atEnd() && peek() != '"' && lineTerminatorLength() == 0) {
                // A backslash skips the next byte so that \" does not close the string. It does
                // not skip a following line break, which keeps line counting right.
                if (peek() == '\\' && peek(1) != '\n' && peek(1) != '\r') advance();
                advance();
            }
            // A string left open at a line end just stops there, and brace counting goes on with
            // the next line.
            if (peek() == '"') advance();
        } else if (c == '{') {
            ++depth;
            advance();
        } else if (c == '}') {
            // The loop breaks with pos_ on the outer closing brace, so the body text excludes both
            // outer braces.
            if (--depth == 0) break;
            advance();
        } else {
            advance();
        }
    }
    token.kind = TokenKind::PCode;
    token.text = std::string(text_.substr(bodyStart, pos_ - bodyStart));
    advance();  // the closing brace
}

// The first-byte test avoids most substring compares. Because the table is ordered longest first,
// ">>=" matches ShiftRightAssign before ">>" or ">" are tried.
void Lexer::lexPunctuator(Token& token) {
    for (const Punctuator& p : kPunctuators) {
        if (static_cast<unsigned char>(p.spelling[0]) == peek() &&
            text_.substr(pos_, p.spelling.size()) == p.spelling) {
            token.kind = p.kind;
            advance(p.spelling.size());
            return;
        }
    }
    unsigned char c = peek();
    // Printable ASCII missing from the table, such as '`' or a stray backslash, is quoted as
    // itself.
    if (c >= 0x21 && c < 0x7F) fail(token.pos, std::string("invalid character '") + static_cast<char>(c) + "'");
    std::uint32_t cp = 0;
    if (c >= 0x80 && decodeUtf8(text_, pos_, cp) == 0) fail(token.pos, "invalid UTF-8 sequence");
    char code[16];
    // Control bytes are shown by their byte value (0x01 as U+0001), and non-ASCII characters by
    // their decoded code point (U+00A7).
    std::snprintf(code, sizeof code, "U+%04X", c < 0x80 ? c : cp);
    fail(token.pos, std::string("invalid character ") + code);
}

}  // namespace ascript
