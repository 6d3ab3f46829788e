// Tokens, their values and positions, straight from the lexer.

#include "ascript/ast.h"
#include "ascript/lexer.h"

#include "common/case_names.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ascript;

namespace {

std::vector<Token> lex(const std::string& source) { return Lexer(source, 0, "test.as").tokenize(); }

// Tokens as compact text: keywords and punctuators by spelling, the rest tagged with their value.
std::string render(const std::string& source) {
    std::string out;
    for (const Token& t : lex(source)) {
        if (t.kind == TokenKind::End) break;
        if (!out.empty()) out += ' ';
        switch (t.kind) {
            case TokenKind::Identifier: out += "id:" + t.text; break;
            case TokenKind::Number: out += "num:" + numberToText(t.number); break;
            case TokenKind::String: out += "str:" + t.text; break;
            case TokenKind::PCode: out += "pcode:" + t.text; break;
            case TokenKind::Include: out += "include:" + t.text; break;
            case TokenKind::Error: out += "error:" + t.text; break;
            default: out += std::string(tokenSpelling(t.kind));
        }
    }
    return out;
}

struct TokenCase {
    const char* source;
    const char* tokens;
};
void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.source; }

const TokenCase kTokenCases[] = {
    // longest match among the punctuators
    {">>>= >>> >>= >> >= >", ">>>= >>> >>= >> >= >"},
    {"<<= << <= <", "<<= << <= <"},
    {"=== == = !== != !", "=== == = !== != !"},
    {"+= ++ + -= -- - *= * /= / %= %", "+= ++ + -= -- - *= * /= / %= %"},
    {"&= && & |= || | ^= ^ ~ ? : ; , .", "&= && & |= || | ^= ^ ~ ? : ; , ."},
    {"{}()[]", "{ } ( ) [ ]"},
    {"a+++b", "id:a ++ + id:b"},
    {"a--->>>=b", "id:a -- - >>>= id:b"},
    {"x===y!==z", "id:x === id:y !== id:z"},
    // keywords are exact and case-sensitive; contextual words stay identifiers
    {"instanceof instanceOf typeof typeOf in int", "instanceof id:instanceOf typeof id:typeOf in id:int"},
    {"break case catch continue default delete do else", "break case catch continue default delete do else"},
    {"false finally for function if new null return", "false finally for function if new null return"},
    {"switch this throw true try var void while with", "switch this throw true try var void while with"},
    {"undefined class extends get set super _root", "id:undefined id:class id:extends id:get id:set id:super id:_root"},
    // identifiers: $, _, digits after the first character, non-ASCII letters
    {"$a _b a1 $ _ \xC3\xBC" "ber \xE5\x90\x8D\xE5\x89\x8D",
     "id:$a id:_b id:a1 id:$ id:_ id:\xC3\xBC" "ber id:\xE5\x90\x8D\xE5\x89\x8D"},
    // symbols and punctuation outside ASCII are not names
    {"a\xE2\x82\xAC", "id:a error:invalid character U+20AC"},
    {"\xC2\xA9", "error:invalid character U+00A9"},
    // numbers
    {"0x1F 0XfF 0x0", "num:31 num:255 num:0"},
    {"1.5e3 1E-2 2e+2 .5 5. 0.25", "num:1500 num:0.01 num:200 num:0.5 num:5 num:0.25"},
    {"017 019 0 00 10", "num:15 num:19 num:0 num:0 num:10"},
    {"1e400 1e-400 0x10000000000000000", "num:Infinity num:0 num:18446744073709552000"},
    {"a.5", "id:a num:0.5"},
    {"1..toString", "num:1 . id:toString"},
    // comments separate tokens and vanish
    {"a// line\nb/* block */c/*\n*/d", "id:a id:b id:c id:d"},
    {"a/**/b//", "id:a id:b"},
    {"a/ /b", "id:a / / id:b"},
    // directives
    {"#include \"lib/a.as\"\nx", "include:lib/a.as id:x"},
    {"#include 'b.as'", "include:b.as"},
    {"@PCode {\n  Push \"}{\"\n  Pop\n}x", "pcode:\n  Push \"}{\"\n  Pop\n id:x"},
    {"@PCode{ {nested} }", "pcode: {nested} "},
    // a byte-order mark at the start is not a token
    {"\xEF\xBB\xBFx", "id:x"},
    // non-ASCII white space
    {"a\xC2\xA0" "b\xE3\x80\x80" "c", "id:a id:b id:c"},
};

class TokenTable : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenTable, Tokens) { EXPECT_EQ(render(GetParam().source), GetParam().tokens) << GetParam().source; }

INSTANTIATE_TEST_SUITE_P(Lexer, TokenTable, ::testing::ValuesIn(kTokenCases),
                         testcommon::NameBy([](const TokenCase& c) { return c.source; }));

struct StringCase {
    const char* source;
    std::string value;
};

TEST(Lexer, StringEscapesBecomeUtf8Bytes) {
    const StringCase cases[] = {
        {R"("a\nb\rc\td")", "a\nb\rc\td"},
        {R"('\b\f\v')", "\b\f\v"},
        {R"("\\ \' \"")", "\\ ' \""},
        {R"('it\'s "quoted"')", "it's \"quoted\""},
        {R"("\x41\x7a")", "Az"},
        {R"("\xE9")", "\xC3\xA9"},          // U+00E9 in UTF-8
        {R"("\u00e9\u20AC")", "\xC3\xA9\xE2\x82\xAC"},
        {R"("\uD83D\uDE00")", "\xF0\x9F\x98\x80"},  // a surrogate pair is one character
        {R"("\uD800x")", "\xED\xA0\x80x"},          // a lone surrogate keeps its three-byte form
        {R"("\0")", std::string(1, '\0')},
        {R"("\101\60x\0012\477\8")", "A0x\x01" "2'7" "8"},  // legacy octal escapes
        {R"("\/\q\a")", "/qa"},        // letters and "/" escape to themselves
        {R"("\]\-\^")", "]-^"},
        {R"("}\|`")", "}\\`"},  // "\|" is a backslash, as the original compiler wrote it
        {"\"raw \xC3\xA9 bytes\"", "raw \xC3\xA9 bytes"},
        {"\"line\\\ncontinued\"", "linecontinued"},
        {R"("")", ""},
    };
    for (const StringCase& c : cases) {
        std::vector<Token> tokens = lex(c.source);
        ASSERT_EQ(tokens.front().kind, TokenKind::String) << c.source;
        EXPECT_EQ(tokens.front().text, c.value) << c.source;
    }
}

TEST(Lexer, NumberSpellingIsKept) {
    std::vector<Token> tokens = lex("0x1F .5");
    EXPECT_EQ(tokens[0].text, "0x1F");
    EXPECT_EQ(tokens[1].text, ".5");
    EXPECT_DOUBLE_EQ(tokens[1].number, 0.5);
}

struct PositionCase {
    const char* source;
    std::size_t token;
    int line;
    int column;
    bool newlineBefore;
};

TEST(Lexer, PositionsAndNewlineFlags) {
    const PositionCase cases[] = {
        {"abc def", 1, 1, 5, false},
        {"a\nb", 1, 2, 1, true},
        {"a\r\nb", 1, 2, 1, true},
        {"a\rb", 1, 2, 1, true},
        {"a\r\n\r\n  b", 1, 3, 3, true},
        {"a\xE2\x80\xA8" "b", 1, 2, 1, true},  // U+2028 ends a line
        {"\tx", 0, 1, 2, false},                 // a tab is one column
        {"\"\xC3\xA9\xC3\xA9\" x", 1, 1, 6, false},  // columns count characters, not bytes
        {"a /* one\ntwo */ b", 1, 2, 8, true},    // a block comment holding a line break is a line break
        {"a /* same line */ b", 1, 1, 19, false},
        {"a // comment\nb", 1, 2, 1, true},
        {"x\n@PCode {\n\n}\ny", 2, 5, 1, true},   // lines inside @PCode are counted
        {"\"a\\\nb\" c", 1, 2, 4, false},         // as are continued string lines
        {"\xEF\xBB\xBFx", 0, 1, 1, false},
    };
    for (const PositionCase& c : cases) {
        std::vector<Token> tokens = lex(c.source);
        ASSERT_GT(tokens.size(), c.token) << c.source;
        const Token& t = tokens[c.token];
        EXPECT_EQ(t.pos.line, c.line) << c.source;
        EXPECT_EQ(t.pos.column, c.column) << c.source;
        EXPECT_EQ(t.newlineBefore, c.newlineBefore) << c.source;
    }
}

TEST(Lexer, ErrorStopsTheTokensWithAnErrorToken) {
    std::vector<Token> tokens = lex("a b\nc \"open");
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_EQ(tokens[3].kind, TokenKind::Error);
    EXPECT_EQ(tokens[3].text, "unterminated string");
    EXPECT_EQ(tokens[3].pos.line, 2);
    EXPECT_EQ(tokens[3].pos.column, 3);
    EXPECT_EQ(tokens[4].kind, TokenKind::End);
}

TEST(Lexer, EndTokenSitsAtTheEndOfTheText) {
    std::vector<Token> tokens = lex("a\n  ");
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[1].kind, TokenKind::End);
    EXPECT_EQ(tokens[1].pos.line, 2);
    EXPECT_EQ(tokens[1].pos.column, 3);
    EXPECT_TRUE(tokens[1].newlineBefore);
}

}  // namespace
