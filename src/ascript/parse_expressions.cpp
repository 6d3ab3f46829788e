/*
 * Turns tokens into expression trees, one function per precedence level. The chain runs
 * parseExpression → parseAssignment → parseConditional → parseBinary → parseUnary → parsePostfix →
 * parseMemberOrCall → parsePrimary, and each level calls the next tighter one. Every node is built
 * through makeExpr, which records the tree height and fails when it grows too large. The noIn flag
 * passes down through the comma, assignment, conditional and binary levels so a for-loop
 * initializer stops at `in`; brackets, parentheses, arguments and literals parse with it false.
 * DepthGuard at the assignment, unary and `new` levels limits recursion on deeply nested input.
 */
#include "ascript/parser_impl.h"

#include <optional>

namespace ascript::detail {

namespace {

// How a token acts between two operands. Precedence runs from 1 (||) to 10 (* / %), and a higher
// value binds tighter. When logical is set, logicalOp selects the node and op is unused.
struct BinaryInfo {
    int precedence = 0;  // 0: not a binary operator
    BinaryOp op = BinaryOp::Add;
    bool logical = false;
    LogicalOp logicalOp = LogicalOp::And;
};

// Returns the default BinaryInfo, with precedence 0, for any token that is not a binary operator;
// that value is what ends the loop in parseBinary.
BinaryInfo binaryInfo(TokenKind kind, bool noIn) {
    // Builds the entries for every operator except || and &&, with logical false.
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
        // With noIn set, `in` is not an operator, so in `for (k in o)` the expression before `in`
        // stops there and parseFor sees the In token.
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
    // For `x += 1` this yields BinaryOp::Add, and parseAssignment builds Assign{Add, x, 1}. For `x
    // = 1` it yields an empty inner optional, so the Assign node carries no operator.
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

}  // namespace

// A single operand is returned as it is, without a wrapper; only when at least one comma follows
// is a Sequence built, positioned at the first operand. Each operand parses with the caller's
// noIn.
ExprPtr Parser::parseExpression(bool noIn) {
    ExprPtr first = parseAssignment(noIn);
    if (!at(TokenKind::Comma)) return first;
    SourcePos pos = first->pos;
    ExprList exprs;
    exprs.push_back(std::move(first));
    while (accept(TokenKind::Comma)) exprs.push_back(parseAssignment(noIn));
    return makeExpr(pos, Sequence{std::move(exprs)});
}

// The left side is parsed as a whole conditional before the operator is seen. For `a + b = c`, the
// left side is the Binary `a + b`, which isAssignable rejects with "invalid assignment target".
ExprPtr Parser::parseAssignment(bool noIn) {
    DepthGuard guard(*this);
    ExprPtr target = parseConditional(noIn);
    auto op = assignmentOp(current().kind);
    if (!op) return target;
    // fail never returns, so the operator token is consumed only for a valid target.
    if (!isAssignable(*target)) fail(target->pos, "invalid assignment target");
    take();
    // Right-associative: a = b = c is a = (b = c).
    ExprPtr value = parseAssignment(noIn);
    SourcePos pos = target->pos;
    return makeExpr(pos, Assign{*op, std::move(target), std::move(value)});
}

// The branch between ? and : always parses with noIn false because `in` there cannot end a for-in
// head; the alternate keeps the caller's noIn. Both branches use parseAssignment, so `a ? b : c =
// 2` becomes a ? b : (c = 2).
ExprPtr Parser::parseConditional(bool noIn) {
    ExprPtr test = parseBinary(1, noIn);
    if (!accept(TokenKind::Question)) return test;
    ExprPtr consequent = parseAssignment(false);
    expect(TokenKind::Colon);
    ExprPtr alternate = parseAssignment(noIn);
    SourcePos pos = test->pos;
    return makeExpr(pos, Conditional{std::move(test), std::move(consequent), std::move(alternate)});
}

// Precedence climbing; all binary operators are left-associative.
ExprPtr Parser::parseBinary(int minPrecedence, bool noIn) {
    ExprPtr left = parseUnary();
    while (true) {
        BinaryInfo info = binaryInfo(current().kind, noIn);
        // The right operand is parsed with precedence+1, so operators of equal precedence are left
        // for this loop, which makes them left-associative. For `a - b - c`, the inner call stops
        // at the second '-' and returns b, and the loop then builds (a - b) - c. For `a + b * c`,
        // the inner call at level 10 accepts '*' and returns b * c.
        if (info.precedence == 0 || info.precedence < minPrecedence) return left;
        take();
        ExprPtr right = parseBinary(info.precedence + 1, noIn);
        SourcePos pos = left->pos;
        // || and && become Logical nodes; every other operator becomes a Binary node.
        if (info.logical) {
            left = makeExpr(pos, Logical{info.logicalOp, std::move(left), std::move(right)});
        } else {
            left = makeExpr(pos, Binary{info.op, std::move(left), std::move(right)});
        }
    }
}

// Prefix operators recurse into parseUnary, so `- - x` and `!typeof x` nest from right to left.
// When there is no prefix operator, control goes to parsePostfix. pos is read before any token is
// consumed, so the node is positioned at the operator.
ExprPtr Parser::parseUnary() {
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
            // take returns the token it consumes, so its kind selects increment or decrement.
            UpdateOp update = take().kind == TokenKind::PlusPlus ? UpdateOp::Increment : UpdateOp::Decrement;
            // The operand is a full unary expression, so in `++-x` the check below receives a
            // Unary node and fails.
            ExprPtr target = parseUnary();
            if (!isReference(*target)) {
                fail(target->pos, std::string("invalid operand of '") + operatorSpelling(update) + "'");
            }
            // true marks the prefix form; parsePostfix passes false.
            return makeExpr(pos, Update{update, true, std::move(target)});
        }
        default: return parsePostfix();
    }
    // Reached only from the seven single-token operator cases, each of which sets op.
    take();
    ExprPtr operand = parseUnary();
    return makeExpr(pos, Unary{*op, std::move(operand)});
}

ExprPtr Parser::parsePostfix() {
    ExprPtr expr = parseMemberOrCall(true);
    // A ++ or -- after a line break is not postfix. consumeSemicolon then ends the statement at
    // the line break, and the next statement begins with a prefix update, so `a\n++b` parses as
    // `a; ++b`.
    if ((at(TokenKind::PlusPlus) || at(TokenKind::MinusMinus)) && !current().newlineBefore) {
        UpdateOp update = current().kind == TokenKind::PlusPlus ? UpdateOp::Increment : UpdateOp::Decrement;
        if (!isReference(*expr)) {
            // Unlike the prefix form, the error is reported at the operator rather than at the
            // operand.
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
ExprPtr Parser::parseMemberOrCall(bool allowCall) {
    // pos is fixed at the first token, so every member access, index and call in a chain is
    // positioned there. In `new new a()()`, the inner `new` takes the first `()`, and the outer
    // `new` takes the second. Without parentheses, `new a` gets an empty argument list.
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
            // atPropertyName also accepts keywords as names here.
            if (!atPropertyName()) fail(current().pos, "expected property name");
            std::string name = take().text;
            expr = makeExpr(pos, Member{std::move(expr), std::move(name)});
        } else if (accept(TokenKind::LBracket)) {
            // The brackets delimit the index, so `in` is an ordinary operator inside it.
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

// Each argument is a single assignment expression, so commas separate arguments rather than
// forming a Sequence. `f()` gives an empty list, and `f(a,)` fails when parsePrimary meets ')'.
ExprList Parser::parseArguments() {
    expect(TokenKind::LParen);
    ExprList args;
    if (!at(TokenKind::RParen)) {
        do args.push_back(parseAssignment(false));
        while (accept(TokenKind::Comma));
    }
    expect(TokenKind::RParen);
    return args;
}

ExprPtr Parser::parsePrimary() {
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
            // `undefined` becomes a literal, not a name, so `undefined = 1` fails the
            // assignability check.
            if (token.text == "undefined") {
                take();
                return makeExpr(pos, UndefinedLit{});
            }
            return makeExpr(pos, Identifier{take().text});
        case TokenKind::LParen: {
            take();
            // Parentheses create no node, so `(a)` is the same Identifier as `a` and `(a) = 1`
            // passes isAssignable.
            ExprPtr inner = parseExpression(false);
            expect(TokenKind::RParen);
            return inner;
        }
        case TokenKind::LBracket: return parseArrayLiteral();
        case TokenKind::LBrace: return parseObjectLiteral();
        case TokenKind::Function: return makeExpr(pos, FunctionExpr{parseFunction(false)});
        case TokenKind::Slash: return makeExpr(pos, Identifier{parseSlashPath()});
        case TokenKind::Dot:
            // A dot begins a path only when a second dot follows with no space between them; a
            // lone dot falls through to failUnexpected.
            if (nextTouches() && peek(1).kind == TokenKind::Dot) return makeExpr(pos, Identifier{parseSlashPath()});
            break;
        default: break;
    }
    // failUnexpected never returns, so no return is needed after the switch.
    failUnexpected();
}

// Flash 4 slash-syntax paths (/:x, /clip/sub:x, ../:x): the tokens written without spaces between
// them, kept as one name.
std::string Parser::parseSlashPath() {
    // Token spellings are joined while the tokens touch. For `/clip/sub:x = 1`, all six tokens up
    // to x touch and give "/clip/sub:x"; the space after x ends the loop once x is taken, which
    // leaves '='. Punctuation tokens have empty text, so tokenSpelling supplies their characters.
    std::string path;
    while (true) {
        const Token& token = current();
        bool part = token.kind == TokenKind::Slash || token.kind == TokenKind::Colon ||
                    token.kind == TokenKind::Dot || token.kind == TokenKind::Identifier ||
                    token.kind == TokenKind::Number || isKeyword(token.kind);
        if (!part) break;
        path += token.text.empty() ? std::string(tokenSpelling(token.kind)) : token.text;
        // nextTouches compares the current token with the next one, so it must be read before take
        // advances.
        bool touches = nextTouches();
        take();
        if (!touches) break;
    }
    return path;
}

// A comma with no element before it adds an UndefinedLit. `[1,,2]` gives three elements, `[1,]`
// gives one, and `[,]` gives one hole.
ExprPtr Parser::parseArrayLiteral() {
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
    // The loop ends only at ']', so this always consumes the closing bracket; reaching End fails
    // earlier, inside parseAssignment.
    take();
    return makeExpr(pos, ArrayLit{std::move(elements)});
}

// Keys from identifiers, keywords and strings use the token text; numeric keys go through
// numberToText. Each value is a single assignment expression. One trailing comma is allowed
// because the loop checks for '}' again after it. Duplicate keys are kept as separate properties,
// in source order.
ExprPtr Parser::parseObjectLiteral() {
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

}  // namespace ascript::detail
