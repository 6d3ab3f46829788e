// The syntax tree of an ActionScript 1/2 program, as the parser builds it and the code generator
// walks it.
//
// Shape: an expression is an `Expr` and a statement a `Stmt`; each holds its source position, its
// subtree height and a `std::variant` of plain node structs (`Binary`, `Call`, `If`, `ForIn`, ...).
// Children are owned through `ExprPtr` / `StmtPtr` (std::unique_ptr). Walk a node with std::visit and
// an overload set, for example
//     std::visit(Overloaded{[&](const Binary& b) {...}, [&](const Call& c) {...}, [&](const auto&) {...}},
//                expr.node);
// or ask for one kind with `expr.as<Member>()` (nullptr when it is another kind). `forEachChild`
// lists the direct children of any node, for scans that look for something anywhere below (uses of
// `arguments` or `this`, `eval`, nested `var`s to hoist, ...).
//
// Conventions the code generator can rely on:
// - every node's `pos` is the position of its first token (for `Member`, `Call`, `Binary`, ...: the
//   start of the leftmost operand, not counting parentheses around it; for statements, their keyword);
// - heights are at most kMaxTreeHeight, so recursive walks have a bounded depth;
// - type annotations (`var a:Number`, parameters, return types, catch types) are kept as the written
//   dotted name text and otherwise mean nothing;
// - `undefined` is `UndefinedLit`; `this` is `This`; every other name (including `super`, `_root`,
//   `arguments`, `NaN`) is an `Identifier`, and so is a slash path (`/:x`, `/clip/sub:x`), whose name
//   is its text, which the player resolves by itself;
// - an array literal hole (`[1,,2]`) is an `UndefinedLit` element;
// - function declarations stay where they were written (they are hoisted by the code generator);
// - `a.b` is `Member` (name text) and `a[b]` is `Index` (an expression); a keyword after a dot
//   (`o.delete`) is a plain name;
// - compound assignment `a += b` is `Assign` with `op` set to the arithmetic operator; `=` has none;
// - `&&` / `||` are `Logical` (short-circuit), never `Binary`.
#pragma once

#include "ascript/script_error.h"
#include "ascript/source_position.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ascript {

struct Expr;
struct Stmt;
using ExprPtr = std::unique_ptr<Expr>;
using StmtPtr = std::unique_ptr<Stmt>;
using ExprList = std::vector<ExprPtr>;
using StmtList = std::vector<StmtPtr>;

constexpr int kMaxTreeHeight = 1000;

enum class UnaryOp { Negate, Plus, Not, BitNot, TypeOf, Void, Delete };
enum class UpdateOp { Increment, Decrement };
enum class LogicalOp { And, Or };
enum class BinaryOp {
    Add, Subtract, Multiply, Divide, Modulo,
    ShiftLeft, ShiftRight, UnsignedShiftRight, BitAnd, BitOr, BitXor,
    Equal, NotEqual, StrictEqual, StrictNotEqual, Less, Greater, LessEqual, GreaterEqual,
    InstanceOf, In,
};

// The source spelling of an operator ("+", "typeof", ">>>").
const char* operatorSpelling(UnaryOp op);
const char* operatorSpelling(UpdateOp op);
const char* operatorSpelling(LogicalOp op);
const char* operatorSpelling(BinaryOp op);

// ---- functions, shared by declarations, expressions and class methods ----

struct Param {
    SourcePos pos;
    std::string name;
    std::string type;  // empty when not annotated
};

struct Function {
    SourcePos pos;      // the `function` keyword
    std::string name;   // empty for an anonymous function expression
    std::vector<Param> params;
    std::string returnType;
    StmtList body;
};

// ---- expressions ----

struct NumberLit { double value = 0; };
struct StringLit { std::string value; };  // decoded, UTF-8
struct BoolLit { bool value = false; };
struct NullLit {};
struct UndefinedLit {};
struct This {};
struct Identifier { std::string name; };
struct ArrayLit { ExprList elements; };
struct Property {
    SourcePos pos;
    std::string key;  // identifiers, strings and numbers all become the key text ({1: x} has key "1")
    ExprPtr value;
};
struct ObjectLit { std::vector<Property> properties; };
struct FunctionExpr { Function function; };
struct Unary { UnaryOp op; ExprPtr operand; };
// Prefix or postfix ++/--; the target is an Identifier, Member or Index.
struct Update { UpdateOp op; bool prefix = false; ExprPtr target; };
struct Binary { BinaryOp op; ExprPtr left; ExprPtr right; };
struct Logical { LogicalOp op; ExprPtr left; ExprPtr right; };
struct Conditional { ExprPtr test; ExprPtr consequent; ExprPtr alternate; };
// The target is an Identifier, Member, Index, or a Call of `eval` with one argument (AS1 eval("x") = v).
struct Assign { std::optional<BinaryOp> op; ExprPtr target; ExprPtr value; };
struct Member { ExprPtr object; std::string name; };
struct Index { ExprPtr object; ExprPtr index; };
struct Call { ExprPtr callee; ExprList args; };
struct New { ExprPtr callee; ExprList args; };  // `new F` has no arguments, like `new F()`
struct Sequence { ExprList exprs; };             // comma operator, at least two

using ExprNode = std::variant<NumberLit, StringLit, BoolLit, NullLit, UndefinedLit, This, Identifier, ArrayLit,
                              ObjectLit, FunctionExpr, Unary, Update, Binary, Logical, Conditional, Assign, Member,
                              Index, Call, New, Sequence>;

struct Expr {
    SourcePos pos;
    int height = 1;  // 1 for a leaf
    ExprNode node;

    template <class T> const T* as() const { return std::get_if<T>(&node); }
    template <class T> T* as() { return std::get_if<T>(&node); }
    template <class T> bool is() const { return std::holds_alternative<T>(node); }
};

// ---- statements ----

struct VarDeclarator {
    SourcePos pos;
    std::string name;  // an identifier, or a path the player resolves (`_root.x`, `/:x`) as JPEXS writes it
    std::string type;
    ExprPtr init;  // may be null
};

struct ExprStmt { ExprPtr expr; };
struct VarStmt { std::vector<VarDeclarator> declarators; };
struct FunctionDecl { Function function; };
struct Return { ExprPtr value; };  // value may be null
struct If { ExprPtr test; StmtPtr consequent; StmtPtr alternate; };  // alternate may be null
struct Block { StmtList body; };
struct While { ExprPtr test; StmtPtr body; };
struct DoWhile { StmtPtr body; ExprPtr test; };
// init is a VarStmt, an ExprStmt or null; test and update may be null.
struct For { StmtPtr init; ExprPtr test; ExprPtr update; StmtPtr body; };
// for (var k in o) has declaresVar set and an Identifier target; for (a.b in o) any assignable target.
struct ForIn { bool declaresVar = false; std::string varType; ExprPtr target; ExprPtr object; StmtPtr body; };
struct Break { std::string label; };     // empty: no label
struct Continue { std::string label; };  // empty: no label
struct SwitchCase {
    SourcePos pos;
    ExprPtr test;  // null for `default:`
    StmtList body;
};
struct Switch { ExprPtr discriminant; std::vector<SwitchCase> cases; };
struct Throw { ExprPtr value; };
struct CatchClause {
    SourcePos pos;
    std::string name;
    std::string type;  // AS2 typed catch (catch (e:Error)); empty when untyped
    StmtList body;
};
// At least one catch clause or a finally block.
struct Try { StmtList body; std::vector<CatchClause> catches; std::optional<StmtList> finalizer; };
struct With { ExprPtr object; StmtPtr body; };
struct TellTarget { ExprPtr target; StmtPtr body; };
// ifFrameLoaded(frame) or ifFrameLoaded(scene, frame); scene may be null.
struct IfFrameLoaded { ExprPtr scene; ExprPtr frame; StmtPtr body; };
struct Labeled { std::string label; StmtPtr body; };
struct Empty {};
// @PCode { ... }: hand-written actions in JPEXS assembly text, kept verbatim.
struct InlinePCode { std::string text; };
struct Import { std::string name; };  // "flash.geom.Point" or "flash.geom.*"

enum class ClassMemberKind { Variable, Method, Getter, Setter };
struct ClassMember {
    SourcePos pos;
    ClassMemberKind kind = ClassMemberKind::Variable;
    std::string name;
    bool isStatic = false;
    bool isPrivate = false;
    std::string type;   // variables only
    ExprPtr init;       // variables only; may be null
    Function function;  // methods, getters and setters
    bool hasBody = true;  // false for interface and intrinsic declarations
};
struct ClassDecl {
    bool isInterface = false;
    bool isDynamic = false;
    bool isIntrinsic = false;
    std::string name;        // dotted
    std::string superName;   // empty when the class extends nothing
    std::vector<std::string> interfaces;  // implements (a class) or extends (an interface)
    std::vector<ClassMember> members;
};

using StmtNode = std::variant<ExprStmt, VarStmt, FunctionDecl, Return, If, Block, While, DoWhile, For, ForIn, Break,
                              Continue, Switch, Throw, Try, With, TellTarget, IfFrameLoaded, Labeled, Empty,
                              InlinePCode, Import, ClassDecl>;

struct Stmt {
    SourcePos pos;
    int height = 1;
    StmtNode node;

    template <class T> const T* as() const { return std::get_if<T>(&node); }
    template <class T> T* as() { return std::get_if<T>(&node); }
    template <class T> bool is() const { return std::holds_alternative<T>(node); }
};

// A parsed program: the file table that positions index into (0 is the main file, then included
// files), and the top-level statements.
struct Program {
    std::vector<std::string> files;
    StmtList body;

    // An error at a node's position, in the same "file:line:column: message" form as syntax errors.
    EScriptError error(SourcePos pos, const std::string& message) const;
};

// An overload set for std::visit.
template <class... Fs> struct Overloaded : Fs... { using Fs::operator()...; };
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

// Calls onExpr / onStmt for each direct child of a node, in source order. Function bodies are
// children of their FunctionExpr / FunctionDecl / class member.
struct ChildVisitor {
    virtual ~ChildVisitor() = default;
    virtual void onExpr(const Expr& child) = 0;
    virtual void onStmt(const Stmt& child) = 0;
};
void forEachChild(const Expr& expr, ChildVisitor& visitor);
void forEachChild(const Stmt& stmt, ChildVisitor& visitor);

// The text a number has as an object key or in printed trees: integers without a fraction
// ("1", "-3"), other values in their shortest round-trip form.
std::string numberToText(double value);

}  // namespace ascript
