// Expression parsing: precedence and associativity, shown through the parenthesised debug print.

#include "ascript/ast_printer.h"
#include "ascript/parser.h"

#include "common/case_names.h"

#include <gtest/gtest.h>

using namespace ascript;

namespace {

// The printed tree of a one-expression-statement program.
std::string printedExpression(const std::string& source) {
    // A parse error is thrown out of this helper, so a row whose source does not parse fails with
    // that exception rather than with a tree mismatch.
    Program program = parseProgram("test.as", source);
    // Guards the casts below. A source that gives no statement, several statements (such as "a;
    // b"), or a statement that is not an expression yields a marker text that no expected tree
    // equals, so the row fails by comparison instead of dereferencing a null cast.
    if (program.body.size() != 1 || !program.body[0]->is<ExprStmt>()) return "<not one expression>";
    // The printer wraps every operator node in parentheses, so grouping is visible. For example,
    // "a + b * c" prints as "(a + (b * c))", which shows that '*' was bound first.
    return printExpr(*program.body[0]->as<ExprStmt>()->expr);
}

// One table row: the source to parse, and the exact text printExpr must give for it.
struct PrecedenceCase {
    const char* source;
    const char* tree;
};
// gtest calls this to show a parameter in failure output; printing only the source keeps the
// report to the expression under test.
void PrintTo(const PrecedenceCase& c, std::ostream* os) { *os << c.source; }

// Expected trees use printExpr's own layout, so a row breaks if either the parser's grouping or
// the printer's format changes. The slash rows also pin down that "/" after a name stays division,
// while "/:a" and "../:v" are read as names.
const PrecedenceCase kPrecedenceCases[] = {
    // multiplicative over additive over shift, all left-associative
    {"a + b * c", "(a + (b * c))"},
    {"a * b + c", "((a * b) + c)"},
    {"a - b - c", "((a - b) - c)"},
    {"a % b / c * d", "(((a % b) / c) * d)"},
    {"a << b + c", "(a << (b + c))"},
    {"a >>> b >> c << d", "(((a >>> b) >> c) << d)"},
    // relational over equality over bitwise over logical
    {"a < b == c > d", "((a < b) == (c > d))"},
    {"a == b != c === d !== e", "((((a == b) != c) === d) !== e)"},
    {"a instanceof B == true", "((a instanceof B) == true)"},
    {"x = y in z", "(x = (y in z))"},
    {"a <= b >= c", "((a <= b) >= c)"},
    {"a | b ^ c & d", "(a | (b ^ (c & d)))"},
    {"a & b == c", "(a & (b == c))"},
    {"a || b && c", "(a || (b && c))"},
    {"a && b || c && d", "((a && b) || (c && d))"},
    {"a || b || c", "((a || b) || c)"},
    {"a | b || c", "((a | b) || c)"},
    // conditional and assignment are right-associative and lowest
    {"a ? b : c ? d : e", "(a ? b : (c ? d : e))"},
    {"a ? b ? c : d : e", "(a ? (b ? c : d) : e)"},
    {"a || b ? c : d", "((a || b) ? c : d)"},
    {"a = b ? c : d", "(a = (b ? c : d))"},
    {"a ? b = c : d", "(a ? (b = c) : d)"},
    {"a = b = c", "(a = (b = c))"},
    {"a += b -= c", "(a += (b -= c))"},
    {"x *= y /= z %= w", "(x *= (y /= (z %= w)))"},
    {"x <<= y >>= z >>>= w", "(x <<= (y >>= (z >>>= w)))"},
    {"x &= y |= z ^= w", "(x &= (y |= (z ^= w)))"},
    {"a.b[c] = d", "(a.b[c] = d)"},
    {"eval(\"v\") = 5", "(eval(\"v\") = 5)"},
    // comma is the lowest of all
    {"a, b = c, d", "(a, (b = c), d)"},
    {"x = (a, b)", "(x = (a, b))"},
    // unary operators bind tighter than binary ones and nest to the right
    {"typeof a + b", "((typeof a) + b)"},
    {"!a instanceof B", "((!a) instanceof B)"},
    {"-a * -b", "((-a) * (-b))"},
    {"- -a", "(-(-a))"},
    {"!!a", "(!(!a))"},
    {"~a & +b", "((~a) & (+b))"},
    {"delete a.b", "(delete a.b)"},
    {"delete o[k]", "(delete o[k])"},
    {"void 0", "(void 0)"},
    {"typeof typeof x", "(typeof (typeof x))"},
    // increments
    {"a++ + ++b", "((a++) + (++b))"},
    {"a+++b", "((a++) + b)"},
    {"a-- - --b", "((a--) - (--b))"},
    {"++a.b[c]", "(++a.b[c])"},
    {"o.n++", "(o.n++)"},
    {"-a++", "(-(a++))"},
    {"!--a", "(!(--a))"},
    // member access, calls and new
    {"a.b(c)[d](e)", "a.b(c)[d](e)"},
    {"f()()", "f()()"},
    {"new A", "(new A())"},
    {"new A(1)(2)", "(new A(1))(2)"},
    {"new a.b.C(1).d", "(new a.b.C(1)).d"},
    {"new A().b()", "(new A()).b()"},
    {"new new A()()", "(new (new A())())"},
    {"new (f())()", "(new f()())"},
    {"new a[b](c)", "(new a[b](c))"},
    {"new A.B", "(new A.B())"},
    {"o.delete + o.in + o.new", "((o.delete + o.in) + o.new)"},
    // parentheses only group
    {"(a + b) * c", "((a + b) * c)"},
    {"(a)(b)", "a(b)"},
    {"((a)) = 1", "(a = 1)"},
    // literals
    {"0x10 + .5 + 1e3", "((16 + 0.5) + 1000)"},
    {"\"a\\\"b\" + 'c'", "(\"a\\\"b\" + \"c\")"},
    {"[1, , 2, ]", "[1, undefined, 2]"},
    {"[]", "[]"},
    {"[,]", "[undefined]"},
    {"x = {a: 1, 'b c': 2, 3: x, 1.5: y, default: z}", "(x = {a: 1, b c: 2, 3: x, 1.5: y, default: z})"},
    {"x = {}", "(x = {})"},
    {"x = {a: 1,}", "(x = {a: 1})"},
    {"[true, false, null, undefined, this]", "[true, false, null, undefined, this]"},
    {"x = function(a, b) { return a }", "(x = function(a, b) {\n  return a;\n})"},
    {"x = function named() {}", "(x = function named() {\n})"},
    {"f(function() {}, 2)", "f(function() {\n}, 2)"},
    // Flash slash paths are names
    {"x = /:a + /b/c:d", "(x = (/:a + /b/c:d))"},
    {"trace(../:v)", "trace(../:v)"},
    {"a / b / c", "((a / b) / c)"},
};

// Empty fixture; each instance takes its row through GetParam.
class Precedence : public ::testing::TestWithParam<PrecedenceCase> {};

// The source is streamed after the comparison, so the failing row is named even when two long
// trees differ in a single parenthesis.
TEST_P(Precedence, PrintsAsExpected) { EXPECT_EQ(printedExpression(GetParam().source), GetParam().tree) << GetParam().source; }

// NameBy builds each instance's test name from the source text that the lambda returns, so a
// failure reports the expression rather than a row index.
INSTANTIATE_TEST_SUITE_P(Parser, Precedence, ::testing::ValuesIn(kPrecedenceCases),
                         testcommon::NameBy([](const PrecedenceCase& c) { return c.source; }));

TEST(Expression, NodesCarryTheirOperatorsAndPositions) {
    Program program = parseProgram("test.as", "x += -y.z\n  ;f(a)\n");
    const Assign* assign = program.body[0]->as<ExprStmt>()->expr->as<Assign>();
    ASSERT_NE(assign, nullptr);
    // '+=' is stored as an assignment that carries BinaryOp::Add in its op field, not as a
    // separate operator kind.
    ASSERT_TRUE(assign->op.has_value());
    EXPECT_EQ(*assign->op, BinaryOp::Add);
    const Unary* negate = assign->value->as<Unary>();
    ASSERT_NE(negate, nullptr);
    EXPECT_EQ(negate->op, UnaryOp::Negate);
    // A unary node's position is its operator's position: column 6 is the '-' and not the operand.
    EXPECT_EQ(assign->value->pos.column, 6);
    const Member* member = negate->operand->as<Member>();
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->name, "z");
    EXPECT_EQ(negate->operand->pos.column, 7);  // a member chain starts at its object

    const Stmt& call = *program.body[1];
    // The leading ';' closes the first statement, so the call statement starts at its first token
    // 'f'.
    EXPECT_EQ(call.pos.line, 2);
    EXPECT_EQ(call.pos.column, 4);
    EXPECT_TRUE(call.as<ExprStmt>()->expr->is<Call>());
}

// The two operators look alike but give different node types: '&&' builds a Logical node and '&'
// builds a Binary node.
TEST(Expression, LogicalOperatorsAreKeptApartFromBinaryOnes) {
    Program program = parseProgram("test.as", "a && b; a & b;");
    EXPECT_TRUE(program.body[0]->as<ExprStmt>()->expr->is<Logical>());
    EXPECT_TRUE(program.body[1]->as<ExprStmt>()->expr->is<Binary>());
}

TEST(Expression, HeightsCountTheLongestPath) {
    Program program = parseProgram("test.as", "a + b * (c - d);");
    const Expr& sum = *program.body[0]->as<ExprStmt>()->expr;
    EXPECT_EQ(sum.height, 4);  // + -> * -> - -> c
    // A statement adds one level above its expression, so the height is 4 + 1 = 5.
    EXPECT_EQ(program.body[0]->height, 5);
}

// forEachChild goes one level deep. For the call it reports the callee 'f' and then the arguments
// in order. 'b + c' and the function expression are not identifiers, so they show as '?', and
// nothing inside them is visited.
TEST(Expression, ForEachChildListsDirectChildrenInOrder) {
    Program program = parseProgram("test.as", "f(a, b + c, function() { g(); });");
    struct Collect : ChildVisitor {
        void onExpr(const Expr& e) override { out += (e.is<Identifier>() ? e.as<Identifier>()->name : "?") + ","; }
        void onStmt(const Stmt&) override { out += "stmt,"; }
        std::string out;
    } collect;
    const Expr& call = *program.body[0]->as<ExprStmt>()->expr;
    forEachChild(call, collect);
    EXPECT_EQ(collect.out, "f,a,?,?,");
    // A fresh collector, so its output holds only the function expression's children: the single
    // body statement, reported through onStmt and not descended into.
    Collect inner;
    forEachChild(*call.as<Call>()->args[2], inner);
    EXPECT_EQ(inner.out, "stmt,");
}

// numberToText gives integers with no fraction, switches to exponent form at 1e21 (1e20 stays
// plain) and at 1.5e-7, keeps 0.000001 as a plain decimal, and prints negative zero as "0". The
// same text appears for numeric object keys such as "{1.5: y}".
TEST(Expression, NumberKeysUseTheirCanonicalText) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{1, "1"},        {-3, "-3"},          {0.5, "0.5"},       {1e21, "1e+21"},
                          {1e20, "100000000000000000000"}, {1.5e-7, "1.5e-7"}, {0.000001, "0.000001"},
                          {123.456, "123.456"}, {-0.0, "0"}};
    for (const Case& c : cases) EXPECT_EQ(numberToText(c.value), c.text);
}

}  // namespace
