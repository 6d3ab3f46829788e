// The parser's state and grammar functions, shared by the files that define them
// (parse_statements.cpp, parse_classes.cpp, parse_expressions.cpp, parser.cpp). Not for other users:
// parser.h is the interface.
#pragma once

#include "ascript/ast.h"
#include "ascript/preprocessor.h"
#include "ascript/script_error.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ascript::detail {

// Bounds the parser's own recursion; every nesting level of the source costs one or two units.
constexpr int kMaxParseDepth = 500;

inline bool isKeyword(TokenKind kind) { return kind >= TokenKind::Break && kind <= TokenKind::With; }

// Targets of ++, -- and for-in.
bool isReference(const Expr& e);
// Targets of assignments: references, and eval("name") as AS1 allows.
bool isAssignable(const Expr& e);

class Parser {
public:
    explicit Parser(TokenStream stream) : files_(std::move(stream.files)), tokens_(std::move(stream.tokens)) {
        if (tokens_.empty() || tokens_.back().kind != TokenKind::End) tokens_.push_back(Token{});
    }

    Program parse() {
        checkError();
        Program program;
        while (!at(TokenKind::End)) program.body.push_back(parseStatement());
        program.files = std::move(files_);
        return program;
    }

private:
    // Which break / continue targets are open; reset inside each function body.
    struct JumpScope {
        int loops = 0;
        int breakables = 0;
        std::vector<std::pair<std::string, bool>> labels;  // name, labels a loop
    };

    class DepthGuard {
    public:
        explicit DepthGuard(Parser& parser) : parser_(parser) {
            if (++parser_.depth_ > kMaxParseDepth) parser_.fail(parser_.current().pos, "nesting too deep");
        }
        ~DepthGuard() { --parser_.depth_; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

    private:
        Parser& parser_;
    };

    // ---- tokens ----

    const Token& current() const { return tokens_[index_]; }
    const Token& peek(std::size_t ahead) const { return tokens_[std::min(index_ + ahead, tokens_.size() - 1)]; }
    bool at(TokenKind kind) const { return current().kind == kind; }
    bool atWord(std::string_view word) const { return at(TokenKind::Identifier) && current().text == word; }
    const Token& take() {
        const Token& token = tokens_[index_];
        if (index_ + 1 < tokens_.size()) ++index_;
        checkError();
        return token;
    }
    // Lexical errors and missing include files are reported when the parser reaches them, so an
    // earlier syntax error is the one reported.
    void checkError() const {
        if (at(TokenKind::Error)) fail(current().pos, current().text);
    }
    bool accept(TokenKind kind) {
        if (!at(kind)) return false;
        take();
        return true;
    }

    [[noreturn]] void fail(SourcePos pos, const std::string& message) const {
        const std::string& name = static_cast<std::size_t>(pos.file) < files_.size() ? files_[pos.file] : files_[0];
        throw EScriptError(name, pos, message);
    }
    [[noreturn]] void failUnexpected() const {
        if (at(TokenKind::End)) fail(current().pos, "unexpected end of file");
        fail(current().pos, "unexpected " + describeToken(current()));
    }

    const Token& expect(TokenKind kind) {
        if (!at(kind)) fail(current().pos, "expected '" + std::string(tokenSpelling(kind)) + "'");
        return take();
    }
    std::string expectIdentifier(const char* what = "expected identifier") {
        if (!at(TokenKind::Identifier)) fail(current().pos, what);
        return take().text;
    }
    // Property names after a dot and in object literals may be keywords (o.delete, {default: 1}).
    bool atPropertyName() const { return at(TokenKind::Identifier) || isKeyword(current().kind); }

    // A statement ends at ';', or without one before '}', at the end of the file or at a line break.
    void consumeSemicolon() {
        if (accept(TokenKind::Semicolon)) return;
        if (at(TokenKind::RBrace) || at(TokenKind::End) || current().newlineBefore) return;
        fail(current().pos, "expected ';'");
    }

    // Whether the next token starts right where the current one ends (no space between them).
    bool nextTouches() const {
        const Token& a = current();
        const Token& b = peek(1);
        return b.kind != TokenKind::End && a.pos.file == b.pos.file && a.offset + a.length == b.offset;
    }

    // ---- node construction (parser.cpp); both check the tree height ----

    ExprPtr makeExpr(SourcePos pos, ExprNode node);
    StmtPtr makeStmt(SourcePos pos, StmtNode node);

    // ---- statements and functions (parse_statements.cpp) ----

    StmtPtr parseStatement();
    StmtPtr parseWordStatement();
    bool blockFollowsParentheses(std::size_t ahead) const;
    StmtList parseBlock();
    VarStmt parseVarDeclarations(bool noIn);
    std::string parseVarName();
    std::string parseTypeName();
    Function parseFunction(bool requireName);
    bool parseFunctionRest(Function& function, bool bodyOptional);
    ExprPtr parseParenthesized();
    StmtPtr parseLoopBody();
    StmtPtr parseIf();
    StmtPtr parseWhile();
    StmtPtr parseDoWhile();
    StmtPtr parseFor();
    StmtPtr parseForInRest(SourcePos pos, bool declaresVar, std::string varType, ExprPtr target);
    StmtPtr parseJump();
    StmtPtr parseReturn();
    StmtPtr parseSwitch();
    StmtPtr parseTry();
    StmtPtr parseLabeled();
    StmtPtr parseTellTarget(SourcePos pos);
    StmtPtr parseIfFrameLoaded(SourcePos pos);

    // ---- AS2 class files (parse_classes.cpp) ----

    std::string parseDottedName();
    StmtPtr parseImport();
    StmtPtr parseClass();
    void parseClassMember(ClassDecl& decl);

    // ---- expressions (parse_expressions.cpp) ----

    ExprPtr parseExpression(bool noIn);
    ExprPtr parseAssignment(bool noIn);
    ExprPtr parseConditional(bool noIn);
    ExprPtr parseBinary(int minPrecedence, bool noIn);
    ExprPtr parseUnary();
    ExprPtr parsePostfix();
    ExprPtr parseMemberOrCall(bool allowCall);
    ExprList parseArguments();
    ExprPtr parsePrimary();
    std::string parseSlashPath();
    ExprPtr parseArrayLiteral();
    ExprPtr parseObjectLiteral();

    std::vector<std::string> files_;
    std::vector<Token> tokens_;
    std::size_t index_ = 0;
    int depth_ = 0;
    JumpScope jumps_;
};

}  // namespace ascript::detail
