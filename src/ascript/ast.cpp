/*
 * Provides helpers for the script syntax tree. It spells each operator as source text and builds
 * errors that carry the source file's name. It walks one level of children of an expression or
 * statement. It turns numbers into text in ECMAScript layout. forEachChild does not recurse: it
 * hands each present direct child to the visitor's onExpr or onStmt, and a visitor that wants the
 * whole tree calls forEachChild again from those.
 */
#include "ascript/ast.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ascript {

// The switch covers every UnaryOp; the trailing "?" is only reached for a value outside the
// enumerators.
const char* operatorSpelling(UnaryOp op) {
    switch (op) {
        case UnaryOp::Negate: return "-";
        case UnaryOp::Plus: return "+";
        case UnaryOp::Not: return "!";
        case UnaryOp::BitNot: return "~";
        case UnaryOp::TypeOf: return "typeof";
        case UnaryOp::Void: return "void";
        case UnaryOp::Delete: return "delete";
    }
    return "?";
}

// Any value other than Increment is spelled "--".
const char* operatorSpelling(UpdateOp op) { return op == UpdateOp::Increment ? "++" : "--"; }

const char* operatorSpelling(LogicalOp op) { return op == LogicalOp::And ? "&&" : "||"; }

// As with the unary form, "?" answers only a value that is not one of the listed enumerators.
const char* operatorSpelling(BinaryOp op) {
    switch (op) {
        case BinaryOp::Add: return "+";
        case BinaryOp::Subtract: return "-";
        case BinaryOp::Multiply: return "*";
        case BinaryOp::Divide: return "/";
        case BinaryOp::Modulo: return "%";
        case BinaryOp::ShiftLeft: return "<<";
        case BinaryOp::ShiftRight: return ">>";
        case BinaryOp::UnsignedShiftRight: return ">>>";
        case BinaryOp::BitAnd: return "&";
        case BinaryOp::BitOr: return "|";
        case BinaryOp::BitXor: return "^";
        case BinaryOp::Equal: return "==";
        case BinaryOp::NotEqual: return "!=";
        case BinaryOp::StrictEqual: return "===";
        case BinaryOp::StrictNotEqual: return "!==";
        case BinaryOp::Less: return "<";
        case BinaryOp::Greater: return ">";
        case BinaryOp::LessEqual: return "<=";
        case BinaryOp::GreaterEqual: return ">=";
        case BinaryOp::InstanceOf: return "instanceof";
        case BinaryOp::In: return "in";
    }
    return "?";
}

// A file index that is negative or past the end of files gives an error with an empty file name
// instead of failing.
EScriptError Program::error(SourcePos pos, const std::string& message) const {
    const std::string& name = pos.file >= 0 && static_cast<std::size_t>(pos.file) < files.size() ? files[pos.file]
                                                                                                  : std::string();
    return EScriptError(name, pos, message);
}

namespace {

// Null children (a missing else, a for without a test) are skipped, so visitors only ever see real
// nodes.
void visitOptional(const ExprPtr& child, ChildVisitor& visitor) {
    if (child) visitor.onExpr(*child);
}
void visitOptional(const StmtPtr& child, ChildVisitor& visitor) {
    if (child) visitor.onStmt(*child);
}
void visitAll(const ExprList& list, ChildVisitor& visitor) {
    for (const ExprPtr& child : list) visitOptional(child, visitor);
}
void visitAll(const StmtList& list, ChildVisitor& visitor) {
    for (const StmtPtr& child : list) visitOptional(child, visitor);
}

}  // namespace

void forEachChild(const Expr& expr, ChildVisitor& v) {
    // Children are visited in source order (for example a do-while gives its body before its
    // test); kinds without child nodes fall to the final catch-all and visit nothing.
    std::visit(Overloaded{
                   [&](const ArrayLit& n) { visitAll(n.elements, v); },
                   [&](const ObjectLit& n) {
                       // Only property values are visited, not the property keys.
                       for (const Property& p : n.properties) visitOptional(p.value, v);
                   },
                   [&](const FunctionExpr& n) { visitAll(n.function.body, v); },
                   [&](const Unary& n) { visitOptional(n.operand, v); },
                   [&](const Update& n) { visitOptional(n.target, v); },
                   [&](const Binary& n) {
                       visitOptional(n.left, v);
                       visitOptional(n.right, v);
                   },
                   [&](const Logical& n) {
                       visitOptional(n.left, v);
                       visitOptional(n.right, v);
                   },
                   [&](const Conditional& n) {
                       visitOptional(n.test, v);
                       visitOptional(n.consequent, v);
                       visitOptional(n.alternate, v);
                   },
                   [&](const Assign& n) {
                       visitOptional(n.target, v);
                       visitOptional(n.value, v);
                   },
                   [&](const Member& n) { visitOptional(n.object, v); },
                   [&](const Index& n) {
                       visitOptional(n.object, v);
                       visitOptional(n.index, v);
                   },
                   [&](const Call& n) {
                       visitOptional(n.callee, v);
                       visitAll(n.args, v);
                   },
                   [&](const New& n) {
                       visitOptional(n.callee, v);
                       visitAll(n.args, v);
                   },
                   [&](const Sequence& n) { visitAll(n.exprs, v); },
                   [](const auto&) {},
               },
               expr.node);
}

void forEachChild(const Stmt& stmt, ChildVisitor& v) {
    // Catch-clause bodies and the optional finally block are statement lists, visited in order
    // after the try body.
    std::visit(Overloaded{
                   [&](const ExprStmt& n) { visitOptional(n.expr, v); },
                   [&](const VarStmt& n) {
                       for (const VarDeclarator& d : n.declarators) visitOptional(d.init, v);
                   },
                   [&](const FunctionDecl& n) { visitAll(n.function.body, v); },
                   [&](const Return& n) { visitOptional(n.value, v); },
                   [&](const If& n) {
                       visitOptional(n.test, v);
                       visitOptional(n.consequent, v);
                       visitOptional(n.alternate, v);
                   },
                   [&](const Block& n) { visitAll(n.body, v); },
                   [&](const While& n) {
                       visitOptional(n.test, v);
                       visitOptional(n.body, v);
                   },
                   [&](const DoWhile& n) {
                       visitOptional(n.body, v);
                       visitOptional(n.test, v);
                   },
                   [&](const For& n) {
                       visitOptional(n.init, v);
                       visitOptional(n.test, v);
                       visitOptional(n.update, v);
                       visitOptional(n.body, v);
                   },
                   [&](const ForIn& n) {
                       visitOptional(n.target, v);
                       visitOptional(n.object, v);
                       visitOptional(n.body, v);
                   },
                   [&](const Switch& n) {
                       visitOptional(n.discriminant, v);
                       for (const SwitchCase& c : n.cases) {
                           visitOptional(c.test, v);
                           visitAll(c.body, v);
                       }
                   },
                   [&](const Throw& n) { visitOptional(n.value, v); },
                   [&](const Try& n) {
                       visitAll(n.body, v);
                       for (const CatchClause& c : n.catches) visitAll(c.body, v);
                       // finalizer is optional, so a try without finally visits no finally
                       // statements.
                       if (n.finalizer) visitAll(*n.finalizer, v);
                   },
                   [&](const With& n) {
                       visitOptional(n.object, v);
                       visitOptional(n.body, v);
                   },
                   [&](const TellTarget& n) {
                       visitOptional(n.target, v);
                       visitOptional(n.body, v);
                   },
                   [&](const IfFrameLoaded& n) {
                       visitOptional(n.scene, v);
                       visitOptional(n.frame, v);
                       visitOptional(n.body, v);
                   },
                   [&](const Labeled& n) { visitOptional(n.body, v); },
                   [&](const ClassDecl& n) {
                       for (const ClassMember& m : n.members) {
                           visitOptional(m.init, v);
                           // A class member may give both an initialiser and a function body, and
                           // both are visited.
                           visitAll(m.function.body, v);
                       }
                   },
                   [](const auto&) {},
               },
               stmt.node);
}

// Trace for 123.456: to_chars gives "1.23456e+02", so digits is "123456", n is 3 and k is 6. The
// second layout then gives "123.456".
std::string numberToText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Also catches -0, since -0 == 0, so negative zero prints as "0".
    if (value == 0) return "0";
    std::string sign = value < 0 ? "-" : "";
    // Shortest round-trip digits and exponent, then laid out the ECMAScript way.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    std::string scientific(buffer, result.ptr);
    std::size_t e = scientific.find('e');
    // e > 2 only when the scientific form has a fraction part: "1e+02" has its 'e' at index 1,
    // while "1.5e+02" has it at index 3.
    std::string digits = scientific.substr(0, 1) + (e > 2 ? scientific.substr(2, e - 2) : "");
    int n = std::atoi(scientific.c_str() + e + 1) + 1;  // the decimal point sits after n digits
    int k = static_cast<int>(digits.size());
    // Whole numbers up to 21 digits are padded with zeros: 100 gives "1e+02", so digits is "1" and
    // n is 3, giving "100".
    if (k <= n && n <= 21) return sign + digits + std::string(n - k, '0');
    if (0 < n && n <= 21) return sign + digits.substr(0, n) + "." + digits.substr(n);
    // Small fractions keep plain form down to n = -5: 0.000001 gives n = -5, so the result is "0."
    // followed by five zeros and then "1".
    if (-6 < n && n <= 0) return sign + "0." + std::string(-n, '0') + digits;
    // Otherwise the exponent form is used: 1e21 gives n = 22 and "1e+21", and 1e-7 gives n = -6
    // and "1e-7".
    std::string exponent = (n - 1 < 0 ? "-" : "+") + std::to_string(std::abs(n - 1));
    return sign + digits.substr(0, 1) + (k > 1 ? "." + digits.substr(1) : "") + "e" + exponent;
}

}  // namespace ascript
