// Tokens of ActionScript 1/2 source: every keyword and punctuator has its own kind, so the parser
// compares kinds only. Contextual words (class, get, set, tellTarget, ...) stay identifiers.
#pragma once

#include "ascript/source_position.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ascript {

enum class TokenKind : std::uint8_t {
    End,
    Identifier,
    Number,
    String,
    Include,  // #include "name": text is the name; handled before parsing
    PCode,    // @PCode { ... }: text is the raw assembly between the braces
    Error,    // a lexical error (text is the message); the parser reports it when it gets there

    // keywords
    Break, Case, Catch, Continue, Default, Delete, Do, Else, False, Finally, For, Function, If, In,
    InstanceOf, New, Null, Return, Switch, This, Throw, True, Try, TypeOf, Var, Void, While, With,

    // punctuators
    LBrace, RBrace, LParen, RParen, LBracket, RBracket, Dot, Semicolon, Comma, Question, Colon,
    Less, Greater, LessEqual, GreaterEqual, Equal, NotEqual, StrictEqual, StrictNotEqual,
    Plus, Minus, Star, Slash, Percent, PlusPlus, MinusMinus,
    ShiftLeft, ShiftRight, UnsignedShiftRight, Amp, Pipe, Caret, Bang, Tilde, AmpAmp, PipePipe,
    Assign, PlusAssign, MinusAssign, StarAssign, SlashAssign, PercentAssign, ShiftLeftAssign,
    ShiftRightAssign, UnsignedShiftRightAssign, AmpAssign, PipeAssign, CaretAssign,
};

struct Token {
    TokenKind kind = TokenKind::End;
    SourcePos pos;
    // A line terminator (or a comment holding one) came between the previous token and this one;
    // this is what automatic semicolon insertion looks at.
    bool newlineBefore = false;
    // Identifier name, decoded string value (UTF-8), number spelling, include name or PCode text.
    std::string text;
    double number = 0;
    // Byte range in its file; lets the parser see whether two tokens touch (slash paths like /:x).
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// The source spelling of a keyword or punctuator ("while", ">>>="), or a description of the
// other kinds ("identifier", "end of file").
std::string_view tokenSpelling(TokenKind kind);

// A short description of a token for messages: its spelling in quotes, or what it is.
std::string describeToken(const Token& token);

// The keyword kind of a word, or Identifier when the word is not a keyword.
TokenKind keywordKind(std::string_view word);

}  // namespace ascript
