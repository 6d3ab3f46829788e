#include "ascript/parser.h"

#include "ascript/script_error.h"

#include <algorithm>
#include <utility>

namespace ascript {

namespace {

// Bounds the parser's own recursion; every nesting level of the source costs one or two units.
constexpr int kMaxParseDepth = 500;

bool isKeyword(TokenKind kind) { return kind >= TokenKind::Break && kind <= TokenKind::With; }

struct BinaryInfo {
    int precedence = 0;  // 0: not a binary operator
    BinaryOp op = BinaryOp::Add;
    bool logical = false;
    LogicalOp logicalOp = LogicalOp::And;
};

BinaryInfo binaryInfo(TokenKind kind, bool noIn) {
    auto binary = [](int precedence, BinaryOp op) { return BinaryInfo{precedence, op, false, LogicalOp::And}; };
    switch (kind) {
        case TokenKind::PipePipe: return BinaryInfo{1, BinaryOp::Add, true, LogicalOp::Or};
        case TokenKind::AmpAmp: return BinaryInfo{2, BinaryOp::Add, true, LogicalOp::And};
        case TokenKind::Pipe: return binary(3, BinaryOp::BitOr);
        case TokenKind::Caret: return binary(4, BinaryOp::BitXor);
        case TokenKind::Amp: return binary(5, BinaryOp::BitAnd);
        case TokenKind::Equal: return binary(6, BinaryOp::Equal);
        case TokenKind::NotEqual: return binary(6, BinaryOp::NotEqual);
        case TokenKind::StrictEqual: return binary(6, BinaryOp::StrictEqual);
        case TokenKind::StrictNotEqual: return binary(6, BinaryOp::StrictNotEqual);
        case TokenKind::Less: return binary(7, BinaryOp::Less);
        case TokenKind::Greater: return binary(7, BinaryOp::Greater);
        case TokenKind::LessEqual: return binary(7, BinaryOp::LessEqual);
        case TokenKind::GreaterEqual: return binary(7, BinaryOp::GreaterEqual);
        case TokenKind::InstanceOf: return binary(7, BinaryOp::InstanceOf);
        case TokenKind::In: return noIn ? BinaryInfo{} : binary(7, BinaryOp::In);
        case TokenKind::ShiftLeft: return binary(8, BinaryOp::ShiftLeft);
        case TokenKind::ShiftRight: return binary(8, BinaryOp::ShiftRight);
        case TokenKind::UnsignedShiftRight: return binary(8, BinaryOp::UnsignedShiftRight);
        case TokenKind::Plus: return binary(9, BinaryOp::Add);
        case TokenKind::Minus: return binary(9, BinaryOp::Subtract);
        case TokenKind::Star: return binary(10, BinaryOp::Multiply);
        case TokenKind::Slash: return binary(10, BinaryOp::Divide);
        case TokenKind::Percent: return binary(10, BinaryOp::Modulo);
        default: return BinaryInfo{};
    }
}

// The operator of an assignment token: nullopt inside for plain '=', no value at all when the token
// is not an assignment.
std::optional<std::optional<BinaryOp>> assignmentOp(TokenKind kind) {
    switch (kind) {
        case TokenKind::Assign: return std::optional<BinaryOp>{};
        case TokenKind::PlusAssign: return BinaryOp::Add;
        case TokenKind::MinusAssign: return BinaryOp::Subtract;
        case TokenKind::StarAssign: return BinaryOp::Multiply;
        case TokenKind::SlashAssign: return BinaryOp::Divide;
        case TokenKind::PercentAssign: return BinaryOp::Modulo;
        case TokenKind::ShiftLeftAssign: return BinaryOp::ShiftLeft;
        case TokenKind::ShiftRightAssign: return BinaryOp::ShiftRight;
        case TokenKind::UnsignedShiftRightAssign: return BinaryOp::UnsignedShiftRight;
        case TokenKind::AmpAssign: return BinaryOp::BitAnd;
        case TokenKind::PipeAssign: return BinaryOp::BitOr;
        case TokenKind::CaretAssign: return BinaryOp::BitXor;
        default: return std::nullopt;
    }
}

bool isLoopKeyword(TokenKind kind) {
    return kind == TokenKind::For || kind == TokenKind::While || kind == TokenKind::Do;
}

// Targets of ++, -- and for-in.
bool isReference(const Expr& e) { return e.is<Identifier>() || e.is<Member>() || e.is<Index>(); }

// Targets of assignments: references, and eval("name") as AS1 allows.
bool isAssignable(const Expr& e) {
    if (isReference(e)) return true;
    const Call* call = e.as<Call>();
    if (!call || call->args.size() != 1) return false;
    const Identifier* callee = call->callee->as<Identifier>();
    return callee && callee->name == "eval";
}

class HeightVisitor : public ChildVisitor {
public:
    void onExpr(const Expr& child) override { height = std::max(height, child.height + 1); }
    void onStmt(const Stmt& child) override { height = std::max(height, child.height + 1); }
    int height = 1;
};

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
        throw ScriptError(name, pos, message);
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

    // ---- node construction ----

    ExprPtr makeExpr(SourcePos pos, ExprNode node) {
        auto expr = std::make_unique<Expr>(Expr{pos, 1, std::move(node)});
        HeightVisitor heights;
        forEachChild(*expr, heights);
        expr->height = heights.height;
        if (expr->height > kMaxTreeHeight) fail(pos, "nesting too deep");
        return expr;
    }

    StmtPtr makeStmt(SourcePos pos, StmtNode node) {
        auto stmt = std::make_unique<Stmt>(Stmt{pos, 1, std::move(node)});
        HeightVisitor heights;
        forEachChild(*stmt, heights);
        stmt->height = heights.height;
        if (stmt->height > kMaxTreeHeight) fail(pos, "nesting too deep");
        return stmt;
    }

    // ---- statements ----

    StmtPtr parseStatement() {
        DepthGuard guard(*this);
        const Token& token = current();
        SourcePos pos = token.pos;
        switch (token.kind) {
            case TokenKind::LBrace: return makeStmt(pos, Block{parseBlock()});
            case TokenKind::Semicolon: take(); return makeStmt(pos, Empty{});
            case TokenKind::Var: {
                VarStmt var = parseVarDeclarations(false);
                consumeSemicolon();
                return makeStmt(pos, std::move(var));
            }
            case TokenKind::Function: return makeStmt(pos, FunctionDecl{parseFunction(true)});
            case TokenKind::If: return parseIf();
            case TokenKind::While: return parseWhile();
            case TokenKind::Do: return parseDoWhile();
            case TokenKind::For: return parseFor();
            case TokenKind::Break:
            case TokenKind::Continue: return parseJump();
            case TokenKind::Return: return parseReturn();
            case TokenKind::With: {
                take();
                ExprPtr object = parseParenthesized();
                return makeStmt(pos, With{std::move(object), parseStatement()});
            }
            case TokenKind::Switch: return parseSwitch();
            case TokenKind::Throw: {
                take();
                ExprPtr value = parseExpression(false);
                consumeSemicolon();
                return makeStmt(pos, Throw{std::move(value)});
            }
            case TokenKind::Try: return parseTry();
            case TokenKind::PCode: return makeStmt(pos, InlinePCode{take().text});
            case TokenKind::Identifier: {
                if (StmtPtr special = parseWordStatement()) return special;
                break;
            }
            default: break;
        }
        ExprPtr expr = parseExpression(false);
        consumeSemicolon();
        return makeStmt(pos, ExprStmt{std::move(expr)});
    }

    // Statements that start with a word which is not a keyword: labels, tellTarget, ifFrameLoaded and
    // the AS2 class file forms. Null when the word starts an ordinary expression.
    StmtPtr parseWordStatement() {
        const Token& word = current();
        SourcePos pos = word.pos;
        const std::string& text = word.text;
        if (peek(1).kind == TokenKind::Colon) return parseLabeled();
        if ((text == "tellTarget" || text == "ifFrameLoaded") && peek(1).kind == TokenKind::LParen &&
            blockFollowsParentheses(1)) {
            take();
            return text == "tellTarget" ? parseTellTarget(pos) : parseIfFrameLoaded(pos);
        }
        const Token& next = peek(1);
        bool nextIsWord = next.kind == TokenKind::Identifier && !next.newlineBefore;
        if ((text == "class" || text == "interface") && nextIsWord) return parseClass();
        if ((text == "dynamic" || text == "intrinsic") && nextIsWord && next.text == "class") return parseClass();
        if (text == "import" && nextIsWord) return parseImport();
        return nullptr;
    }

    // Whether the parenthesis at peek(ahead) is closed and directly followed by '{'.
    bool blockFollowsParentheses(std::size_t ahead) const {
        int depth = 0;
        for (std::size_t i = index_ + ahead; i < tokens_.size(); ++i) {
            TokenKind kind = tokens_[i].kind;
            if (kind == TokenKind::LParen) ++depth;
            if (kind == TokenKind::RParen && --depth == 0) {
                return i + 1 < tokens_.size() && tokens_[i + 1].kind == TokenKind::LBrace;
            }
            if (kind == TokenKind::End || kind == TokenKind::LBrace || kind == TokenKind::RBrace ||
                kind == TokenKind::Semicolon) {
                return false;
            }
        }
        return false;
    }

    StmtList parseBlock() {
        expect(TokenKind::LBrace);
        StmtList body;
        while (!at(TokenKind::RBrace)) {
            if (at(TokenKind::End)) expect(TokenKind::RBrace);
            body.push_back(parseStatement());
        }
        take();
        return body;
    }

    // `var` and its declarators; noIn keeps `in` free for `for (var k in o)`.
    VarStmt parseVarDeclarations(bool noIn) {
        expect(TokenKind::Var);
        VarStmt var;
        do {
            VarDeclarator declarator;
            declarator.pos = current().pos;
            declarator.name = parseVarName();
            if (accept(TokenKind::Colon)) declarator.type = parseTypeName();
            if (accept(TokenKind::Assign)) declarator.init = parseAssignment(noIn);
            var.declarators.push_back(std::move(declarator));
        } while (accept(TokenKind::Comma));
        return var;
    }

    // A variable name; JPEXS also writes paths here (var _root.x, var /:x).
    std::string parseVarName() {
        if (at(TokenKind::Slash)) return parseSlashPath();
        std::string name = expectIdentifier();
        while (at(TokenKind::Dot) && peek(1).kind == TokenKind::Identifier) {
            take();
            name += "." + take().text;
        }
        return name;
    }

    // A dotted type name, or '*'; keywords are allowed (Void, void).
    std::string parseTypeName() {
        if (accept(TokenKind::Star)) return "*";
        if (!atPropertyName()) fail(current().pos, "expected type name");
        std::string name = take().text;
        while (at(TokenKind::Dot) && (peek(1).kind == TokenKind::Identifier || isKeyword(peek(1).kind))) {
            take();
            name += "." + take().text;
        }
        return name;
    }

    // `function name(params):Type { body }`; the name is optional for expressions.
    Function parseFunction(bool requireName) {
        Function function;
        function.pos = expect(TokenKind::Function).pos;
        if (at(TokenKind::Identifier)) {
            function.name = take().text;
        } else if (requireName && at(TokenKind::Slash)) {
            function.name = parseSlashPath();  // JPEXS writes functions defined through paths so
        } else if (requireName) {
            fail(current().pos, "expected function name");
        }
        parseFunctionRest(function, false);
        return function;
    }

    // Parameters, return type and body; without a body (interfaces, intrinsic classes) when allowed.
    // Returns whether there was a body.
    bool parseFunctionRest(Function& function, bool bodyOptional) {
        expect(TokenKind::LParen);
        if (!at(TokenKind::RParen)) {
            do {
                Param param;
                param.pos = current().pos;
                param.name = expectIdentifier("expected parameter name");
                if (accept(TokenKind::Colon)) param.type = parseTypeName();
                function.params.push_back(std::move(param));
            } while (accept(TokenKind::Comma));
        }
        expect(TokenKind::RParen);
        if (accept(TokenKind::Colon)) function.returnType = parseTypeName();
        if (bodyOptional && !at(TokenKind::LBrace)) {
            consumeSemicolon();
            return false;
        }
        JumpScope outer = std::exchange(jumps_, JumpScope{});
        function.body = parseBlock();
        jumps_ = std::move(outer);
        return true;
    }

    ExprPtr parseParenthesized() {
        expect(TokenKind::LParen);
        ExprPtr expr = parseExpression(false);
        expect(TokenKind::RParen);
        return expr;
    }

    StmtPtr parseLoopBody() {
        ++jumps_.loops;
        ++jumps_.breakables;
        StmtPtr body = parseStatement();
        --jumps_.loops;
        --jumps_.breakables;
        return body;
    }

    StmtPtr parseIf() {
        SourcePos pos = take().pos;
        ExprPtr test = parseParenthesized();
        StmtPtr consequent = parseStatement();
        StmtPtr alternate;
        if (accept(TokenKind::Else)) alternate = parseStatement();
        return makeStmt(pos, If{std::move(test), std::move(consequent), std::move(alternate)});
    }

    StmtPtr parseWhile() {
        SourcePos pos = take().pos;
        ExprPtr test = parseParenthesized();
        return makeStmt(pos, While{std::move(test), parseLoopBody()});
    }

    StmtPtr parseDoWhile() {
        SourcePos pos = take().pos;
        StmtPtr body = parseLoopBody();
        expect(TokenKind::While);
        ExprPtr test = parseParenthesized();
        // The semicolon after do-while may always be left out.
        accept(TokenKind::Semicolon);
        return makeStmt(pos, DoWhile{std::move(body), std::move(test)});
    }

    StmtPtr parseFor() {
        SourcePos pos = take().pos;
        expect(TokenKind::LParen);
        StmtPtr init;
        if (at(TokenKind::Var)) {
            SourcePos varPos = current().pos;
            VarStmt var = parseVarDeclarations(true);
            if (at(TokenKind::In)) {
                if (var.declarators.size() != 1 || var.declarators.front().init) fail(current().pos, "expected ';'");
                VarDeclarator& declarator = var.declarators.front();
                ExprPtr target = makeExpr(declarator.pos, Identifier{declarator.name});
                return parseForInRest(pos, true, std::move(declarator.type), std::move(target));
            }
            init = makeStmt(varPos, std::move(var));
        } else if (!at(TokenKind::Semicolon)) {
            SourcePos exprPos = current().pos;
            ExprPtr expr = parseExpression(true);
            if (at(TokenKind::In)) {
                if (!isReference(*expr)) fail(expr->pos, "invalid for-in target");
                return parseForInRest(pos, false, std::string(), std::move(expr));
            }
            init = makeStmt(exprPos, ExprStmt{std::move(expr)});
        }
        expect(TokenKind::Semicolon);
        ExprPtr test = at(TokenKind::Semicolon) ? nullptr : parseExpression(false);
        expect(TokenKind::Semicolon);
        ExprPtr update = at(TokenKind::RParen) ? nullptr : parseExpression(false);
        expect(TokenKind::RParen);
        StmtPtr body = parseLoopBody();
        return makeStmt(pos, For{std::move(init), std::move(test), std::move(update), std::move(body)});
    }

    StmtPtr parseForInRest(SourcePos pos, bool declaresVar, std::string varType, ExprPtr target) {
        expect(TokenKind::In);
        ExprPtr object = parseExpression(false);
        expect(TokenKind::RParen);
        StmtPtr body = parseLoopBody();
        return makeStmt(pos, ForIn{declaresVar, std::move(varType), std::move(target), std::move(object),
                                   std::move(body)});
    }

    StmtPtr parseJump() {
        const Token& keyword = take();
        SourcePos pos = keyword.pos;
        bool isBreak = keyword.kind == TokenKind::Break;
        std::string label;
        if (at(TokenKind::Identifier) && !current().newlineBefore) {
            SourcePos labelPos = current().pos;
            label = take().text;
            auto found = std::find_if(jumps_.labels.rbegin(), jumps_.labels.rend(),
                                      [&](const auto& entry) { return entry.first == label; });
            if (found == jumps_.labels.rend()) fail(labelPos, "undefined label '" + label + "'");
            if (!isBreak && !found->second) fail(labelPos, "label '" + label + "' is not on a loop");
        } else if (isBreak && jumps_.breakables == 0) {
            fail(pos, "break outside a loop or switch");
        } else if (!isBreak && jumps_.loops == 0) {
            fail(pos, "continue outside a loop");
        }
        consumeSemicolon();
        if (isBreak) return makeStmt(pos, Break{std::move(label)});
        return makeStmt(pos, Continue{std::move(label)});
    }

    StmtPtr parseReturn() {
        SourcePos pos = take().pos;
        ExprPtr value;
        if (!at(TokenKind::Semicolon) && !at(TokenKind::RBrace) && !at(TokenKind::End) && !current().newlineBefore) {
            value = parseExpression(false);
        }
        consumeSemicolon();
        return makeStmt(pos, Return{std::move(value)});
    }

    StmtPtr parseSwitch() {
        SourcePos pos = take().pos;
        ExprPtr discriminant = parseParenthesized();
        expect(TokenKind::LBrace);
        std::vector<SwitchCase> cases;
        bool seenDefault = false;
        ++jumps_.breakables;
        while (!accept(TokenKind::RBrace)) {
            SwitchCase clause;
            clause.pos = current().pos;
            if (accept(TokenKind::Case)) {
                clause.test = parseExpression(false);
            } else if (at(TokenKind::Default)) {
                if (seenDefault) fail(current().pos, "more than one default in switch");
                seenDefault = true;
                take();
            } else {
                fail(current().pos, "expected 'case', 'default' or '}'");
            }
            expect(TokenKind::Colon);
            while (!at(TokenKind::Case) && !at(TokenKind::Default) && !at(TokenKind::RBrace)) {
                if (at(TokenKind::End)) expect(TokenKind::RBrace);
                clause.body.push_back(parseStatement());
            }
            cases.push_back(std::move(clause));
        }
        --jumps_.breakables;
        return makeStmt(pos, Switch{std::move(discriminant), std::move(cases)});
    }

    StmtPtr parseTry() {
        SourcePos pos = take().pos;
        Try node;
        node.body = parseBlock();
        while (at(TokenKind::Catch)) {
            CatchClause clause;
            clause.pos = take().pos;
            expect(TokenKind::LParen);
            clause.name = expectIdentifier();
            if (accept(TokenKind::Colon)) clause.type = parseTypeName();
            expect(TokenKind::RParen);
            clause.body = parseBlock();
            node.catches.push_back(std::move(clause));
        }
        if (accept(TokenKind::Finally)) node.finalizer = parseBlock();
        if (node.catches.empty() && !node.finalizer) fail(current().pos, "expected 'catch' or 'finally'");
        return makeStmt(pos, std::move(node));
    }

    StmtPtr parseLabeled() {
        SourcePos pos = current().pos;
        std::string label = take().text;
        take();  // ':'
        for (const auto& entry : jumps_.labels) {
            if (entry.first == label) fail(pos, "duplicate label '" + label + "'");
        }
        // continue may name a label that sits on a loop, also through a chain of labels (a: b: while).
        std::size_t ahead = 0;
        while (peek(ahead).kind == TokenKind::Identifier && peek(ahead + 1).kind == TokenKind::Colon) ahead += 2;
        jumps_.labels.emplace_back(label, isLoopKeyword(peek(ahead).kind));
        StmtPtr body = parseStatement();
        jumps_.labels.pop_back();
        return makeStmt(pos, Labeled{std::move(label), std::move(body)});
    }

    StmtPtr parseTellTarget(SourcePos pos) {
        ExprPtr target = parseParenthesized();
        return makeStmt(pos, TellTarget{std::move(target), parseStatement()});
    }

    StmtPtr parseIfFrameLoaded(SourcePos pos) {
        expect(TokenKind::LParen);
        ExprPtr scene;
        ExprPtr frame = parseAssignment(false);
        if (accept(TokenKind::Comma)) {
            scene = std::move(frame);
            frame = parseAssignment(false);
        }
        expect(TokenKind::RParen);
        return makeStmt(pos, IfFrameLoaded{std::move(scene), std::move(frame), parseStatement()});
    }

    // ---- AS2 class files ----

    std::string parseDottedName() {
        std::string name = expectIdentifier();
        while (accept(TokenKind::Dot)) name += "." + expectIdentifier();
        return name;
    }

    StmtPtr parseImport() {
        SourcePos pos = take().pos;
        std::string name = expectIdentifier();
        while (accept(TokenKind::Dot)) {
            if (accept(TokenKind::Star)) {
                name += ".*";
                break;
            }
            name += "." + expectIdentifier();
        }
        consumeSemicolon();
        return makeStmt(pos, Import{std::move(name)});
    }

    StmtPtr parseClass() {
        SourcePos pos = current().pos;
        ClassDecl decl;
        while (atWord("dynamic") || atWord("intrinsic")) {
            (current().text == "dynamic" ? decl.isDynamic : decl.isIntrinsic) = true;
            take();
        }
        decl.isInterface = take().text == "interface";
        decl.name = parseDottedName();
        if (atWord("extends")) {
            take();
            if (decl.isInterface) {
                do decl.interfaces.push_back(parseDottedName());
                while (accept(TokenKind::Comma));
            } else {
                decl.superName = parseDottedName();
            }
        }
        if (!decl.isInterface && atWord("implements")) {
            take();
            do decl.interfaces.push_back(parseDottedName());
            while (accept(TokenKind::Comma));
        }
        expect(TokenKind::LBrace);
        while (!accept(TokenKind::RBrace)) {
            if (accept(TokenKind::Semicolon)) continue;
            parseClassMember(decl);
        }
        return makeStmt(pos, std::move(decl));
    }

    void parseClassMember(ClassDecl& decl) {
        SourcePos pos = current().pos;
        bool isStatic = false;
        bool isPrivate = false;
        while (at(TokenKind::Identifier) &&
               (current().text == "public" || current().text == "private" || current().text == "static")) {
            const std::string& word = take().text;
            if (word == "static") isStatic = true;
            if (word == "private") isPrivate = true;
        }
        if (at(TokenKind::Var)) {
            take();
            do {
                ClassMember member;
                member.pos = current().pos;
                member.isStatic = isStatic;
                member.isPrivate = isPrivate;
                member.name = expectIdentifier();
                if (accept(TokenKind::Colon)) member.type = parseTypeName();
                if (accept(TokenKind::Assign)) member.init = parseAssignment(false);
                decl.members.push_back(std::move(member));
            } while (accept(TokenKind::Comma));
            consumeSemicolon();
            return;
        }
        if (!at(TokenKind::Function)) fail(current().pos, "expected class member");
        ClassMember member;
        member.pos = pos;
        member.kind = ClassMemberKind::Method;
        member.isStatic = isStatic;
        member.isPrivate = isPrivate;
        member.function.pos = take().pos;
        if ((atWord("get") || atWord("set")) && peek(1).kind == TokenKind::Identifier) {
            member.kind = take().text == "get" ? ClassMemberKind::Getter : ClassMemberKind::Setter;
        }
        member.name = expectIdentifier("expected function name");
        member.function.name = member.name;
        bool bodyOptional = decl.isInterface || decl.isIntrinsic;
        member.hasBody = parseFunctionRest(member.function, bodyOptional);
        decl.members.push_back(std::move(member));
    }

    // ---- expressions ----

    ExprPtr parseExpression(bool noIn) {
        ExprPtr first = parseAssignment(noIn);
        if (!at(TokenKind::Comma)) return first;
        SourcePos pos = first->pos;
        ExprList exprs;
        exprs.push_back(std::move(first));
        while (accept(TokenKind::Comma)) exprs.push_back(parseAssignment(noIn));
        return makeExpr(pos, Sequence{std::move(exprs)});
    }

    ExprPtr parseAssignment(bool noIn) {
        DepthGuard guard(*this);
        ExprPtr target = parseConditional(noIn);
        auto op = assignmentOp(current().kind);
        if (!op) return target;
        if (!isAssignable(*target)) fail(target->pos, "invalid assignment target");
        take();
        // Right-associative: a = b = c is a = (b = c).
        ExprPtr value = parseAssignment(noIn);
        SourcePos pos = target->pos;
        return makeExpr(pos, Assign{*op, std::move(target), std::move(value)});
    }

    ExprPtr parseConditional(bool noIn) {
        ExprPtr test = parseBinary(1, noIn);
        if (!accept(TokenKind::Question)) return test;
        ExprPtr consequent = parseAssignment(false);
        expect(TokenKind::Colon);
        ExprPtr alternate = parseAssignment(noIn);
        SourcePos pos = test->pos;
        return makeExpr(pos, Conditional{std::move(test), std::move(consequent), std::move(alternate)});
    }

    // Precedence climbing; all binary operators are left-associative.
    ExprPtr parseBinary(int minPrecedence, bool noIn) {
        ExprPtr left = parseUnary();
        while (true) {
            BinaryInfo info = binaryInfo(current().kind, noIn);
            if (info.precedence == 0 || info.precedence < minPrecedence) return left;
            take();
            ExprPtr right = parseBinary(info.precedence + 1, noIn);
            SourcePos pos = left->pos;
            if (info.logical) {
                left = makeExpr(pos, Logical{info.logicalOp, std::move(left), std::move(right)});
            } else {
                left = makeExpr(pos, Binary{info.op, std::move(left), std::move(right)});
            }
        }
    }

    ExprPtr parseUnary() {
        DepthGuard guard(*this);
        SourcePos pos = current().pos;
        std::optional<UnaryOp> op;
        switch (current().kind) {
            case TokenKind::Delete: op = UnaryOp::Delete; break;
            case TokenKind::Void: op = UnaryOp::Void; break;
            case TokenKind::TypeOf: op = UnaryOp::TypeOf; break;
            case TokenKind::Plus: op = UnaryOp::Plus; break;
            case TokenKind::Minus: op = UnaryOp::Negate; break;
            case TokenKind::Tilde: op = UnaryOp::BitNot; break;
            case TokenKind::Bang: op = UnaryOp::Not; break;
            case TokenKind::PlusPlus:
            case TokenKind::MinusMinus: {
                UpdateOp update = take().kind == TokenKind::PlusPlus ? UpdateOp::Increment : UpdateOp::Decrement;
                ExprPtr target = parseUnary();
                if (!isReference(*target)) {
                    fail(target->pos, std::string("invalid operand of '") + operatorSpelling(update) + "'");
                }
                return makeExpr(pos, Update{update, true, std::move(target)});
            }
            default: return parsePostfix();
        }
        take();
        ExprPtr operand = parseUnary();
        return makeExpr(pos, Unary{*op, std::move(operand)});
    }

    ExprPtr parsePostfix() {
        ExprPtr expr = parseMemberOrCall(true);
        if ((at(TokenKind::PlusPlus) || at(TokenKind::MinusMinus)) && !current().newlineBefore) {
            UpdateOp update = current().kind == TokenKind::PlusPlus ? UpdateOp::Increment : UpdateOp::Decrement;
            if (!isReference(*expr)) {
                fail(current().pos, std::string("invalid operand of '") + operatorSpelling(update) + "'");
            }
            take();
            SourcePos pos = expr->pos;
            return makeExpr(pos, Update{update, false, std::move(expr)});
        }
        return expr;
    }

    // Member access, calls and `new`. Inside `new`, calls are not taken, so `new a.b(c)` passes (c) to
    // the constructor and `new a(b)(c)` calls the new object.
    ExprPtr parseMemberOrCall(bool allowCall) {
        SourcePos pos = current().pos;
        ExprPtr expr;
        if (at(TokenKind::New)) {
            DepthGuard guard(*this);
            take();
            ExprPtr callee = parseMemberOrCall(false);
            ExprList args;
            if (at(TokenKind::LParen)) args = parseArguments();
            expr = makeExpr(pos, New{std::move(callee), std::move(args)});
        } else {
            expr = parsePrimary();
        }
        while (true) {
            if (accept(TokenKind::Dot)) {
                if (!atPropertyName()) fail(current().pos, "expected property name");
                std::string name = take().text;
                expr = makeExpr(pos, Member{std::move(expr), std::move(name)});
            } else if (accept(TokenKind::LBracket)) {
                ExprPtr index = parseExpression(false);
                expect(TokenKind::RBracket);
                expr = makeExpr(pos, Index{std::move(expr), std::move(index)});
            } else if (allowCall && at(TokenKind::LParen)) {
                ExprList args = parseArguments();
                expr = makeExpr(pos, Call{std::move(expr), std::move(args)});
            } else {
                return expr;
            }
        }
    }

    ExprList parseArguments() {
        expect(TokenKind::LParen);
        ExprList args;
        if (!at(TokenKind::RParen)) {
            do args.push_back(parseAssignment(false));
            while (accept(TokenKind::Comma));
        }
        expect(TokenKind::RParen);
        return args;
    }

    ExprPtr parsePrimary() {
        const Token& token = current();
        SourcePos pos = token.pos;
        switch (token.kind) {
            case TokenKind::Number: return makeExpr(pos, NumberLit{take().number});
            case TokenKind::String: return makeExpr(pos, StringLit{take().text});
            case TokenKind::True: take(); return makeExpr(pos, BoolLit{true});
            case TokenKind::False: take(); return makeExpr(pos, BoolLit{false});
            case TokenKind::Null: take(); return makeExpr(pos, NullLit{});
            case TokenKind::This: take(); return makeExpr(pos, This{});
            case TokenKind::Identifier:
                if (token.text == "undefined") {
                    take();
                    return makeExpr(pos, UndefinedLit{});
                }
                return makeExpr(pos, Identifier{take().text});
            case TokenKind::LParen: {
                take();
                ExprPtr inner = parseExpression(false);
                expect(TokenKind::RParen);
                return inner;
            }
            case TokenKind::LBracket: return parseArrayLiteral();
            case TokenKind::LBrace: return parseObjectLiteral();
            case TokenKind::Function: return makeExpr(pos, FunctionExpr{parseFunction(false)});
            case TokenKind::Slash: return makeExpr(pos, Identifier{parseSlashPath()});
            case TokenKind::Dot:
                if (nextTouches() && peek(1).kind == TokenKind::Dot) return makeExpr(pos, Identifier{parseSlashPath()});
                break;
            default: break;
        }
        failUnexpected();
    }

    // Flash 4 slash-syntax paths (/:x, /clip/sub:x, ../:x): the tokens written without spaces between
    // them, kept as one name.
    std::string parseSlashPath() {
        std::string path;
        while (true) {
            const Token& token = current();
            bool part = token.kind == TokenKind::Slash || token.kind == TokenKind::Colon ||
                        token.kind == TokenKind::Dot || token.kind == TokenKind::Identifier ||
                        token.kind == TokenKind::Number || isKeyword(token.kind);
            if (!part) break;
            path += token.text.empty() ? std::string(tokenSpelling(token.kind)) : token.text;
            bool touches = nextTouches();
            take();
            if (!touches) break;
        }
        return path;
    }

    ExprPtr parseArrayLiteral() {
        SourcePos pos = take().pos;
        ExprList elements;
        while (!at(TokenKind::RBracket)) {
            if (at(TokenKind::Comma)) {
                // A hole: [1,,2] has undefined in the middle.
                elements.push_back(makeExpr(take().pos, UndefinedLit{}));
                continue;
            }
            elements.push_back(parseAssignment(false));
            if (at(TokenKind::RBracket)) break;
            expect(TokenKind::Comma);
        }
        take();
        return makeExpr(pos, ArrayLit{std::move(elements)});
    }

    ExprPtr parseObjectLiteral() {
        SourcePos pos = take().pos;
        std::vector<Property> properties;
        while (!at(TokenKind::RBrace)) {
            Property property;
            property.pos = current().pos;
            if (atPropertyName() || at(TokenKind::String)) {
                property.key = take().text;
            } else if (at(TokenKind::Number)) {
                property.key = numberToText(take().number);
            } else {
                fail(current().pos, "expected property name");
            }
            expect(TokenKind::Colon);
            property.value = parseAssignment(false);
            properties.push_back(std::move(property));
            if (!accept(TokenKind::Comma)) break;
        }
        expect(TokenKind::RBrace);
        return makeExpr(pos, ObjectLit{std::move(properties)});
    }

    std::vector<std::string> files_;
    std::vector<Token> tokens_;
    std::size_t index_ = 0;
    int depth_ = 0;
    JumpScope jumps_;
};

}  // namespace

Program parseTokens(TokenStream stream) { return Parser(std::move(stream)).parse(); }

Program parseProgram(const std::string& fileName, std::string_view text, const IncludeResolver& resolver) {
    return parseTokens(preprocess(fileName, text, resolver));
}

}  // namespace ascript
