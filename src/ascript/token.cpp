/*
 * Maps token kinds to their spellings, and words to keyword kinds, from one table of the 28
 * keywords. tokenSpelling looks in that table first and falls back to a switch for the other
 * kinds. describeToken builds message descriptions on top of tokenSpelling, and keywordKind is the
 * reverse lookup from a word.
 */
#include "ascript/token.h"

#include <array>
#include <utility>

namespace ascript {

namespace {

// keywordKind's quick rejection is derived from these words: lengths run from 2 ("do", "if", "in")
// to 10 ("instanceof"), and first letters run from 'b' ("break") to 'w' ("while", "with"). A new
// keyword outside those bounds needs that test widened.
constexpr std::array<std::pair<TokenKind, std::string_view>, 28> kKeywords{{
    {TokenKind::Break, "break"},       {TokenKind::Case, "case"},
    {TokenKind::Catch, "catch"},       {TokenKind::Continue, "continue"},
    {TokenKind::Default, "default"},   {TokenKind::Delete, "delete"},
    {TokenKind::Do, "do"},             {TokenKind::Else, "else"},
    {TokenKind::False, "false"},       {TokenKind::Finally, "finally"},
    {TokenKind::For, "for"},           {TokenKind::Function, "function"},
    {TokenKind::If, "if"},             {TokenKind::In, "in"},
    {TokenKind::InstanceOf, "instanceof"}, {TokenKind::New, "new"},
    {TokenKind::Null, "null"},         {TokenKind::Return, "return"},
    {TokenKind::Switch, "switch"},     {TokenKind::This, "this"},
    {TokenKind::Throw, "throw"},       {TokenKind::True, "true"},
    {TokenKind::Try, "try"},           {TokenKind::TypeOf, "typeof"},
    {TokenKind::Var, "var"},           {TokenKind::Void, "void"},
    {TokenKind::While, "while"},       {TokenKind::With, "with"},
}};

}  // namespace

std::string_view tokenSpelling(TokenKind kind) {
    // A linear scan of the keyword table, so keyword kinds need no case in the switch below.
    for (const auto& [k, word] : kKeywords) {
        if (k == kind) return word;
    }
    switch (kind) {
        case TokenKind::End: return "end of file";
        case TokenKind::Identifier: return "identifier";
        case TokenKind::Number: return "number";
        case TokenKind::String: return "string";
        case TokenKind::Include: return "#include";
        case TokenKind::PCode: return "@PCode";
        case TokenKind::Error: return "error";
        case TokenKind::LBrace: return "{";
        case TokenKind::RBrace: return "}";
        case TokenKind::LParen: return "(";
        case TokenKind::RParen: return ")";
        case TokenKind::LBracket: return "[";
        case TokenKind::RBracket: return "]";
        case TokenKind::Dot: return ".";
        case TokenKind::Semicolon: return ";";
        case TokenKind::Comma: return ",";
        case TokenKind::Question: return "?";
        case TokenKind::Colon: return ":";
        case TokenKind::Less: return "<";
        case TokenKind::Greater: return ">";
        case TokenKind::LessEqual: return "<=";
        case TokenKind::GreaterEqual: return ">=";
        case TokenKind::Equal: return "==";
        case TokenKind::NotEqual: return "!=";
        case TokenKind::StrictEqual: return "===";
        case TokenKind::StrictNotEqual: return "!==";
        case TokenKind::Plus: return "+";
        case TokenKind::Minus: return "-";
        case TokenKind::Star: return "*";
        case TokenKind::Slash: return "/";
        case TokenKind::Percent: return "%";
        case TokenKind::PlusPlus: return "++";
        case TokenKind::MinusMinus: return "--";
        case TokenKind::ShiftLeft: return "<<";
        case TokenKind::ShiftRight: return ">>";
        case TokenKind::UnsignedShiftRight: return ">>>";
        case TokenKind::Amp: return "&";
        case TokenKind::Pipe: return "|";
        case TokenKind::Caret: return "^";
        case TokenKind::Bang: return "!";
        case TokenKind::Tilde: return "~";
        case TokenKind::AmpAmp: return "&&";
        case TokenKind::PipePipe: return "||";
        case TokenKind::Assign: return "=";
        case TokenKind::PlusAssign: return "+=";
        case TokenKind::MinusAssign: return "-=";
        case TokenKind::StarAssign: return "*=";
        case TokenKind::SlashAssign: return "/=";
        case TokenKind::PercentAssign: return "%=";
        case TokenKind::ShiftLeftAssign: return "<<=";
        case TokenKind::ShiftRightAssign: return ">>=";
        case TokenKind::UnsignedShiftRightAssign: return ">>>=";
        case TokenKind::AmpAssign: return "&=";
        case TokenKind::PipeAssign: return "|=";
        case TokenKind::CaretAssign: return "^=";
        // Every named kind returns earlier, so only values outside the enumeration get here.
        default: return "token";
    }
}

std::string describeToken(const Token& token) {
    switch (token.kind) {
        case TokenKind::End: return "end of file";
        // Numbers and strings are described by kind, not by their text, so a long string literal
        // never ends up in a message.
        case TokenKind::Number: return "number";
        case TokenKind::String: return "string";
        case TokenKind::PCode: return "@PCode block";
        case TokenKind::Include: return "#include";
        case TokenKind::Identifier: {
            // Long names are cut (at a character boundary) so one bad token cannot flood the message.
            if (token.text.size() <= 40) return "'" + token.text + "'";
            // Text is longer than 40 bytes here, so reading text[40] stays inside the string.
            std::size_t cut = 40;
            while (cut > 0 && (static_cast<unsigned char>(token.text[cut]) & 0xC0) == 0x80) --cut;
            return "'" + token.text.substr(0, cut) + "...'";
        }
        default: return "'" + std::string(tokenSpelling(token.kind)) + "'";
    }
}

TokenKind keywordKind(std::string_view word) {
    // Rejects by length and first letter before scanning. The match is case-sensitive, so "Break"
    // or "Do" stays an identifier.
    if (word.size() < 2 || word.size() > 10 || word[0] < 'b' || word[0] > 'w') return TokenKind::Identifier;
    for (const auto& [kind, spelling] : kKeywords) {
        if (spelling == word) return kind;
    }
    return TokenKind::Identifier;
}

}  // namespace ascript
