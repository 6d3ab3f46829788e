/*
 * Builds statement nodes by recursive descent from parseStatement, which dispatches on the first
 * token and otherwise parses an expression statement. jumps_ counts the open loops, the open
 * breakable constructs (loops and switches) and the enclosing labels. Loop bodies, switches and
 * labeled statements raise these values and restore them afterwards, and each function body starts
 * from an empty scope. break and continue are checked against this state while parsing, and
 * statement ends go through consumeSemicolon. Words such as tellTarget or class start special
 * forms only when the tokens ahead have the right shape; otherwise they begin expressions.
 */
#include "ascript/parser_impl.h"

#include <algorithm>

namespace ascript::detail {

namespace {

// parseLabeled uses this to mark a label as being on a loop only when the labeled statement, past
// any further labels, starts with for, while or do.
bool isLoopKeyword(TokenKind kind) {
    return kind == TokenKind::For || kind == TokenKind::While || kind == TokenKind::Do;
}

}  // namespace

// A DepthGuard on each statement limits nesting of blocks, ifs and loops. `function` in statement
// position must have a name, so a bare `function() {}` statement fails with "expected function
// name".
StmtPtr Parser::parseStatement() {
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
            // with leaves jumps_ unchanged, so a break inside a with that is inside a loop is
            // accepted.
            return makeStmt(pos, With{std::move(object), parseStatement()});
        }
        case TokenKind::Switch: return parseSwitch();
        case TokenKind::Throw: {
            take();
            // The value is required here, even after a line break, unlike return.
            ExprPtr value = parseExpression(false);
            consumeSemicolon();
            return makeStmt(pos, Throw{std::move(value)});
        }
        case TokenKind::Try: return parseTry();
        case TokenKind::PCode: return makeStmt(pos, InlinePCode{take().text});
        case TokenKind::Identifier: {
            // A null result means nothing was consumed, and the word is parsed below as the start
            // of an expression.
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
StmtPtr Parser::parseWordStatement() {
    const Token& word = current();
    SourcePos pos = word.pos;
    const std::string& text = word.text;
    // Checked first, so any word followed by ':', including `tellTarget:`, is a label.
    if (peek(1).kind == TokenKind::Colon) return parseLabeled();
    // These are statements only in the form `word(...) {`. Without a block, `tellTarget(x);` stays
    // an ordinary call. The word is consumed here, so both parse functions start at '('.
    if ((text == "tellTarget" || text == "ifFrameLoaded") && peek(1).kind == TokenKind::LParen &&
        blockFollowsParentheses(1)) {
        take();
        return text == "tellTarget" ? parseTellTarget(pos) : parseIfFrameLoaded(pos);
    }
    const Token& next = peek(1);
    // class, interface and import need an identifier after them on the same line, so `class = 1`
    // is still an expression.
    bool nextIsWord = next.kind == TokenKind::Identifier && !next.newlineBefore;
    if ((text == "class" || text == "interface") && nextIsWord) return parseClass();
    if ((text == "dynamic" || text == "intrinsic") && nextIsWord && next.text == "class") return parseClass();
    if (text == "import" && nextIsWord) return parseImport();
    return nullptr;
}

// Whether the parenthesis at peek(ahead) is closed and directly followed by '{'.
bool Parser::blockFollowsParentheses(std::size_t ahead) const {
    // Counts parentheses from peek(ahead) and decides at the matching ')'. For `(a(b)) {` the
    // depth goes 1, 2, 1, 0, and '{' follows, so the result is true. End, a brace or ';' before
    // the match gives false, which keeps the scan inside the current statement.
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

StmtList Parser::parseBlock() {
    expect(TokenKind::LBrace);
    StmtList body;
    while (!at(TokenKind::RBrace)) {
        // At end of file this fails with "expected '}'" rather than with a statement error.
        if (at(TokenKind::End)) expect(TokenKind::RBrace);
        body.push_back(parseStatement());
    }
    take();
    return body;
}

// `var` and its declarators; noIn keeps `in` free for `for (var k in o)`.
VarStmt Parser::parseVarDeclarations(bool noIn) {
    // For `var a:Number = 1, b` this gives two declarators, and b has no type and no initializer.
    // Only the initializers receive noIn. The caller handles the semicolon.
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
std::string Parser::parseVarName() {
    if (at(TokenKind::Slash)) return parseSlashPath();
    std::string name = expectIdentifier();
    // A dot is joined only when an identifier follows it, so a trailing dot is left for the
    // caller.
    while (at(TokenKind::Dot) && peek(1).kind == TokenKind::Identifier) {
        take();
        name += "." + take().text;
    }
    return name;
}

// A dotted type name, or '*'; keywords are allowed (Void, void).
std::string Parser::parseTypeName() {
    if (accept(TokenKind::Star)) return "*";
    if (!atPropertyName()) fail(current().pos, "expected type name");
    std::string name = take().text;
    // Later parts may also be keywords; a trailing dot is left unconsumed.
    while (at(TokenKind::Dot) && (peek(1).kind == TokenKind::Identifier || isKeyword(peek(1).kind))) {
        take();
        name += "." + take().text;
    }
    return name;
}

// `function name(params):Type { body }`; the name is optional for expressions.
Function Parser::parseFunction(bool requireName) {
    // bodyOptional is false here, so parseFunctionRest always parses a body. A slash-path name is
    // accepted only when a name is required.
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
bool Parser::parseFunctionRest(Function& function, bool bodyOptional) {
    // Parameters are identifiers with an optional `:Type`; a trailing comma fails at the
    // parameter-name check.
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
    // A bodiless declaration must end the way a statement does; the false result tells the caller
    // that no body was read.
    if (bodyOptional && !at(TokenKind::LBrace)) {
        consumeSemicolon();
        return false;
    }
    // The outer scope is set aside during the body, so loops and labels around a function
    // expression do not allow break or continue inside it.
    JumpScope outer = std::exchange(jumps_, JumpScope{});
    function.body = parseBlock();
    jumps_ = std::move(outer);
    return true;
}

ExprPtr Parser::parseParenthesized() {
    expect(TokenKind::LParen);
    ExprPtr expr = parseExpression(false);
    expect(TokenKind::RParen);
    return expr;
}

// Both counts go up only while the body is parsed and are restored after it; nested loops add up.
StmtPtr Parser::parseLoopBody() {
    ++jumps_.loops;
    ++jumps_.breakables;
    StmtPtr body = parseStatement();
    --jumps_.loops;
    --jumps_.breakables;
    return body;
}

// A nested if takes the first else it meets, so in `if (a) if (b) x; else y;` the else belongs to
// the inner if.
StmtPtr Parser::parseIf() {
    SourcePos pos = take().pos;
    ExprPtr test = parseParenthesized();
    StmtPtr consequent = parseStatement();
    StmtPtr alternate;
    if (accept(TokenKind::Else)) alternate = parseStatement();
    return makeStmt(pos, If{std::move(test), std::move(consequent), std::move(alternate)});
}

StmtPtr Parser::parseWhile() {
    SourcePos pos = take().pos;
    ExprPtr test = parseParenthesized();
    return makeStmt(pos, While{std::move(test), parseLoopBody()});
}

StmtPtr Parser::parseDoWhile() {
    SourcePos pos = take().pos;
    StmtPtr body = parseLoopBody();
    expect(TokenKind::While);
    ExprPtr test = parseParenthesized();
    // The semicolon after do-while may always be left out.
    accept(TokenKind::Semicolon);
    return makeStmt(pos, DoWhile{std::move(body), std::move(test)});
}

// The first clause decides between a counted loop and for-in. Both forms of that clause parse with
// noIn, so `in` ends them. Missing clauses stay null, so `for (;;)` has null init, test and
// update.
StmtPtr Parser::parseFor() {
    SourcePos pos = take().pos;
    expect(TokenKind::LParen);
    StmtPtr init;
    if (at(TokenKind::Var)) {
        SourcePos varPos = current().pos;
        VarStmt var = parseVarDeclarations(true);
        if (at(TokenKind::In)) {
            // `for (var a = 1 in o)` and `for (var a, b in o)` both fail here.
            if (var.declarators.size() != 1 || var.declarators.front().init) fail(current().pos, "expected ';'");
            VarDeclarator& declarator = var.declarators.front();
            // The declarator name, which may be a dotted or slash path, becomes an Identifier
            // target.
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

StmtPtr Parser::parseForInRest(SourcePos pos, bool declaresVar, std::string varType, ExprPtr target) {
    expect(TokenKind::In);
    // Between `in` and ')' the expression parses with noIn false.
    ExprPtr object = parseExpression(false);
    expect(TokenKind::RParen);
    StmtPtr body = parseLoopBody();
    return makeStmt(pos, ForIn{declaresVar, std::move(varType), std::move(target), std::move(object),
                               std::move(body)});
}

// A label is read only from the same line, so `break\nfoo` is an unlabeled break followed by the
// statement foo. A labeled break needs only an enclosing label, while a labeled continue needs a
// label on a loop. Without a label, break needs an open loop or switch, and continue needs an open
// loop. For example, `continue` inside a switch that is not inside a loop fails.
StmtPtr Parser::parseJump() {
    const Token& keyword = take();
    SourcePos pos = keyword.pos;
    bool isBreak = keyword.kind == TokenKind::Break;
    std::string label;
    if (at(TokenKind::Identifier) && !current().newlineBefore) {
        SourcePos labelPos = current().pos;
        label = take().text;
        // jumps_.labels holds only the labels that enclose this point, and it is emptied for each
        // function body.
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

StmtPtr Parser::parseReturn() {
    SourcePos pos = take().pos;
    ExprPtr value;
    // `return\nx` returns no value, and x becomes the next statement.
    if (!at(TokenKind::Semicolon) && !at(TokenKind::RBrace) && !at(TokenKind::End) && !current().newlineBefore) {
        value = parseExpression(false);
    }
    consumeSemicolon();
    return makeStmt(pos, Return{std::move(value)});
}

// Each clause is `case expr:` or `default:` followed by statements up to the next case, default or
// '}'. Only breakables is raised, so continue inside a switch still needs an enclosing loop. A
// second default fails. `switch (x) {}` gives no cases.
StmtPtr Parser::parseSwitch() {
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
            // At end of file inside a clause, this fails with "expected '}'".
            if (at(TokenKind::End)) expect(TokenKind::RBrace);
            clause.body.push_back(parseStatement());
        }
        cases.push_back(std::move(clause));
    }
    --jumps_.breakables;
    return makeStmt(pos, Switch{std::move(discriminant), std::move(cases)});
}

// Any number of catch clauses are accepted, each with a name and an optional type, followed by an
// optional finally; at least one of the two must be present.
StmtPtr Parser::parseTry() {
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

// The duplicate check covers enclosing labels only; labels are popped after their statement, so
// sibling statements may reuse a name.
StmtPtr Parser::parseLabeled() {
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

// Called after the word is taken; jumps_ is unchanged around the body.
StmtPtr Parser::parseTellTarget(SourcePos pos) {
    ExprPtr target = parseParenthesized();
    return makeStmt(pos, TellTarget{std::move(target), parseStatement()});
}

StmtPtr Parser::parseIfFrameLoaded(SourcePos pos) {
    expect(TokenKind::LParen);
    ExprPtr scene;
    ExprPtr frame = parseAssignment(false);
    // With two arguments, the first is the scene and the second the frame. Each argument is a
    // single assignment expression, so a third argument fails at the ')' check.
    if (accept(TokenKind::Comma)) {
        scene = std::move(frame);
        frame = parseAssignment(false);
    }
    expect(TokenKind::RParen);
    return makeStmt(pos, IfFrameLoaded{std::move(scene), std::move(frame), parseStatement()});
}

}  // namespace ascript::detail
