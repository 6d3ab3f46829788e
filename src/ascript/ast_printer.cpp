/*
 * Renders syntax trees as indented text by recursing through std::visit over every node kind, with
 * small helpers for quoting, comma lists, type annotations, indentation and braces. Operator,
 * assignment, conditional, sequence and `new` expressions are wrapped in parentheses so the
 * parser's grouping shows; member access, indexing and calls are not. Each statement's text starts
 * at its own indent and ends with a newline. block() leaves its closing brace without one, so
 * callers can append " catch", " finally" or the newline.
 */
#include "ascript/ast_printer.h"

#include <cstdio>

namespace ascript {

namespace {

// Escapes so a string prints on one line: quote, backslash, \n, \r and \t get C-style escapes, and
// other control bytes and 0x7F become \xHH in upper-case hex (byte 0x01 gives \x01). Bytes of 0x80
// and above pass through, so UTF-8 text stays readable.
std::string quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // The test uses the unsigned byte because a plain char may be signed, and then every UTF-8
        // byte above 0x7F would compare below 0x20 and be hex-escaped.
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
                    out += hex;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// Joins with ", "; an empty list gives an empty string, so `f()` and `[]` print with nothing
// between the brackets.
std::string list(const ExprList& exprs) {
    std::string out;
    for (std::size_t i = 0; i < exprs.size(); ++i) {
        if (i) out += ", ";
        out += printExpr(*exprs[i]);
    }
    return out;
}

// "a" with type "Number" gives "a:Number"; an empty type leaves the bare name.
std::string typed(const std::string& name, const std::string& type) { return type.empty() ? name : name + ":" + type; }

std::string pad(int indent) { return std::string(static_cast<std::size_t>(indent) * 2, ' '); }

std::string statements(const StmtList& body, int indent) {
    std::string out;
    for (const StmtPtr& stmt : body) out += printStmt(*stmt, indent);
    return out;
}

// "{\n...}" for a statement list, the closing brace at the given indent, without a final newline.
std::string block(const StmtList& body, int indent) { return "{\n" + statements(body, indent + 1) + pad(indent) + "}"; }

// Gives the header without a body, as in "function f(a:Number, b):String", or "function(" directly
// for an anonymous function. Class members rely on the "function " prefix written before a name.
std::string signature(const Function& f) {
    std::string out = "function" + (f.name.empty() ? std::string() : " " + f.name) + "(";
    for (std::size_t i = 0; i < f.params.size(); ++i) {
        if (i) out += ", ";
        out += typed(f.params[i].name, f.params[i].type);
    }
    out += ")";
    if (!f.returnType.empty()) out += ":" + f.returnType;
    return out;
}

// A statement used as the body of if/while/for/with: blocks stay on the line, others go below.
std::string body(const Stmt& stmt, int indent) {
    if (const Block* b = stmt.as<Block>()) return " " + block(b->body, indent) + "\n";
    return "\n" + printStmt(stmt, indent + 1);
}

}  // namespace

std::string printExpr(const Expr& expr) {
    return std::visit(
        Overloaded{
            [](const NumberLit& n) { return numberToText(n.value); },
            [](const StringLit& n) { return quote(n.value); },
            [](const BoolLit& n) { return std::string(n.value ? "true" : "false"); },
            [](const NullLit&) { return std::string("null"); },
            [](const UndefinedLit&) { return std::string("undefined"); },
            [](const This&) { return std::string("this"); },
            [](const Identifier& n) { return n.name; },
            [](const ArrayLit& n) { return "[" + list(n.elements) + "]"; },
            [](const ObjectLit& n) {
                std::string out = "{";
                for (std::size_t i = 0; i < n.properties.size(); ++i) {
                    if (i) out += ", ";
                    out += n.properties[i].key + ": " + printExpr(*n.properties[i].value);
                }
                return out + "}";
            },
            [](const FunctionExpr& n) { return signature(n.function) + " " + block(n.function.body, 0); },
            [](const Unary& n) {
                std::string op = operatorSpelling(n.op);
                // Operator words such as typeof need a space before the operand ("(typeof x)"),
                // while one-character operators attach ("(!x)"); spelling length decides.
                bool word = op.size() > 1;
                return "(" + op + (word ? " " : "") + printExpr(*n.operand) + ")";
            },
            [](const Update& n) {
                std::string op = operatorSpelling(n.op);
                return "(" + (n.prefix ? op + printExpr(*n.target) : printExpr(*n.target) + op) + ")";
            },
            [](const Binary& n) {
                return "(" + printExpr(*n.left) + " " + operatorSpelling(n.op) + " " + printExpr(*n.right) + ")";
            },
            [](const Logical& n) {
                return "(" + printExpr(*n.left) + " " + operatorSpelling(n.op) + " " + printExpr(*n.right) + ")";
            },
            [](const Conditional& n) {
                return "(" + printExpr(*n.test) + " ? " + printExpr(*n.consequent) + " : " +
                       printExpr(*n.alternate) + ")";
            },
            [](const Assign& n) {
                // A compound assignment writes its arithmetic operator followed by "=", so op Add
                // prints "(a += b)".
                std::string op = n.op ? std::string(operatorSpelling(*n.op)) + "=" : "=";
                return "(" + printExpr(*n.target) + " " + op + " " + printExpr(*n.value) + ")";
            },
            [](const Member& n) { return printExpr(*n.object) + "." + n.name; },
            [](const Index& n) { return printExpr(*n.object) + "[" + printExpr(*n.index) + "]"; },
            [](const Call& n) { return printExpr(*n.callee) + "(" + list(n.args) + ")"; },
            [](const New& n) { return "(new " + printExpr(*n.callee) + "(" + list(n.args) + "))"; },
            [](const Sequence& n) { return "(" + list(n.exprs) + ")"; },
        },
        expr.node);
}

std::string printStmt(const Stmt& stmt, int indent) {
    std::string out = pad(indent);
    std::visit(
        Overloaded{
            [&](const ExprStmt& n) { out += printExpr(*n.expr) + ";\n"; },
            [&](const VarStmt& n) {
                out += "var ";
                for (std::size_t i = 0; i < n.declarators.size(); ++i) {
                    const VarDeclarator& d = n.declarators[i];
                    if (i) out += ", ";
                    out += typed(d.name, d.type);
                    if (d.init) out += " = " + printExpr(*d.init);
                }
                out += ";\n";
            },
            [&](const FunctionDecl& n) { out += signature(n.function) + " " + block(n.function.body, indent) + "\n"; },
            [&](const Return& n) { out += n.value ? "return " + printExpr(*n.value) + ";\n" : "return;\n"; },
            [&](const If& n) {
                out += "if (" + printExpr(*n.test) + ")" + body(*n.consequent, indent);
                // The else goes on its own line at the if's indent, because body() has already
                // ended the consequent with a newline.
                if (n.alternate) out += pad(indent) + "else" + body(*n.alternate, indent);
            },
            [&](const Block& n) { out += block(n.body, indent) + "\n"; },
            [&](const While& n) { out += "while (" + printExpr(*n.test) + ")" + body(*n.body, indent); },
            [&](const DoWhile& n) {
                out += "do" + body(*n.body, indent) + pad(indent) + "while (" + printExpr(*n.test) + ");\n";
            },
            [&](const For& n) {
                std::string init;
                if (n.init) {
                    // The init is a VarStmt or ExprStmt, both printed ending in ";\n", so cutting
                    // two characters turns "var i = 0;\n" into "var i = 0". Absent parts leave
                    // empty slots, as in "for (; ; )".
                    init = printStmt(*n.init, 0);
                    init = init.substr(0, init.size() - 2);  // without ";\n"
                }
                out += "for (" + init + "; " + (n.test ? printExpr(*n.test) : "") + "; " +
                       (n.update ? printExpr(*n.update) : "") + ")" + body(*n.body, indent);
            },
            [&](const ForIn& n) {
                std::string target = printExpr(*n.target);
                // For `for (var k:String in o)` the Identifier target prints "k" and then takes
                // the var keyword and its annotation.
                if (n.declaresVar) target = "var " + typed(target, n.varType);
                out += "for (" + target + " in " + printExpr(*n.object) + ")" + body(*n.body, indent);
            },
            [&](const Break& n) { out += n.label.empty() ? "break;\n" : "break " + n.label + ";\n"; },
            [&](const Continue& n) { out += n.label.empty() ? "continue;\n" : "continue " + n.label + ";\n"; },
            [&](const Switch& n) {
                out += "switch (" + printExpr(*n.discriminant) + ") {\n";
                for (const SwitchCase& c : n.cases) {
                    // Case labels sit one level inside the switch and their statements two levels
                    // inside; the closing brace returns to the switch's indent.
                    out += pad(indent + 1) + (c.test ? "case " + printExpr(*c.test) + ":\n" : "default:\n");
                    out += statements(c.body, indent + 2);
                }
                out += pad(indent) + "}\n";
            },
            [&](const Throw& n) { out += "throw " + printExpr(*n.value) + ";\n"; },
            [&](const Try& n) {
                // Blocks end without a newline, so catch and finally follow on the closing brace's
                // line ("} catch (e:Error) {"), and a single newline ends the statement.
                out += "try " + block(n.body, indent);
                for (const CatchClause& c : n.catches) {
                    out += " catch (" + typed(c.name, c.type) + ") " + block(c.body, indent);
                }
                if (n.finalizer) out += " finally " + block(*n.finalizer, indent);
                out += "\n";
            },
            [&](const With& n) { out += "with (" + printExpr(*n.object) + ")" + body(*n.body, indent); },
            [&](const TellTarget& n) { out += "tellTarget (" + printExpr(*n.target) + ")" + body(*n.body, indent); },
            [&](const IfFrameLoaded& n) {
                out += "ifFrameLoaded (" + (n.scene ? printExpr(*n.scene) + ", " : "") + printExpr(*n.frame) + ")" +
                       body(*n.body, indent);
            },
            [&](const Labeled& n) { out += n.label + ":" + body(*n.body, indent); },
            [&](const Empty&) { out += ";\n"; },
            [&](const InlinePCode& n) { out += "@PCode {" + n.text + "}\n"; },
            [&](const Import& n) { out += "import " + n.name + ";\n"; },
            [&](const ClassDecl& n) {
                if (n.isDynamic) out += "dynamic ";
                if (n.isIntrinsic) out += "intrinsic ";
                out += (n.isInterface ? "interface " : "class ") + n.name;
                if (!n.superName.empty()) out += " extends " + n.superName;
                for (std::size_t i = 0; i < n.interfaces.size(); ++i) {
                    // The first listed name takes the keyword (extends for an interface,
                    // implements for a class) and later ones a comma, giving e.g. "class A extends
                    // B implements I, J".
                    out += (i ? ", " : (n.isInterface ? " extends " : " implements ")) + n.interfaces[i];
                }
                out += " {\n";
                for (const ClassMember& m : n.members) {
                    out += pad(indent + 1);
                    if (m.isPrivate) out += "private ";
                    if (m.isStatic) out += "static ";
                    if (m.kind == ClassMemberKind::Variable) {
                        out += "var " + typed(m.name, m.type) + (m.init ? " = " + printExpr(*m.init) : "") + ";\n";
                        continue;
                    }
                    std::string accessor = m.kind == ClassMemberKind::Getter   ? "get "
                                           : m.kind == ClassMemberKind::Setter ? "set "
                                                                                : "";
                    std::string sig = signature(m.function);
                    // signature() starts with "function " (nine characters), which is dropped so
                    // the get/set word can go between keyword and name: a setter x(v) prints
                    // "function set x(v)".
                    out += "function " + accessor + sig.substr(9);
                    // Interface and intrinsic members have no body and end with a semicolon.
                    out += m.hasBody ? " " + block(m.function.body, indent + 1) + "\n" : ";\n";
                }
                out += pad(indent) + "}\n";
            },
        },
        stmt.node);
    return out;
}

std::string printProgram(const Program& program) { return statements(program.body, 0); }

}  // namespace ascript
