// Expressions: literals, names, operators with the actions of the target version, calls and `new`.
#include "ascript/codegen_impl.h"

namespace ascript::detail {

// Writes an expression for its value (want) or for effect; assignments, updates and calls take
// want themselves so they can avoid leaving a result, while every other expression is pushed by
// genValue and dropped with Pop when unwanted.
void CodeGenerator::genExpr(const Expr& e, bool want)
{
    if (const auto* a = e.as<Assign>())
        return genAssign(*a, e, want);
    if (const auto* u = e.as<Update>())
        return genUpdate(*u, e, want);
    if (const auto* c = e.as<Call>())
        return genCall(*c, e, want);
    if (const auto* s = e.as<Sequence>()) {
        // Only the last expression may leave a value: for (a, b, c) with want set, a and b are
        // generated for effect and c is kept.
        for (std::size_t i = 0; i < s->exprs.size(); ++i) genExpr(*s->exprs[i], want && i + 1 == s->exprs.size());
        return;
    }
    if (const auto* u = e.as<Unary>()) {
        // void x for effect skips the undefined that genValue would push and Pop would drop.
        if (!want && u->op == UnaryOp::Void)
            return genEffect(*u->operand);
    }
    genValue(e);
    if (!want)
        as().Pop();
}

void CodeGenerator::genEffect(const Expr& e) { genExpr(e, false); }

// Resolves a bare name in priority order: register locals, the arguments and super registers, the
// newline constant, movie clip properties, imports, members of the current class, and last a
// by-name GetVariable.
void CodeGenerator::genIdentifier(const std::string& name)
{
    if (auto reg = registerOf(name))
        return emit_.pushRegister(*reg);
    if (name == "arguments" && fn_->argumentsRegister)
        return emit_.pushRegister(fn_->argumentsRegister);
    if (name == "super" && fn_->superRegister)
        return emit_.pushRegister(fn_->superRegister);
    // newline becomes a line-feed string unless an enclosing function declares its own newline.
    if (name == "newline" && !declaredInFunction(name))
        return emit_.pushString("\n");
    if (auto property = globalProperty(name)) {
        // An empty target string and the property index are the two operands GetProperty takes.
        emit_.pushString("");
        emit_.pushInt(*property);
        as().GetProperty();
        return;
    }
    if (const std::string* full = importedName(name))
        return genDottedName(*full);
    if (pushMemberOwner(name)) {
        emit_.pushString(name);
        as().GetMember();
        return;
    }
    emit_.pushString(name);
    as().GetVariable();
}

void CodeGenerator::genArgs(const ExprList& args)
{
    // Arguments go on the stack last first, then their count: f(1, 2) pushes 2, 1, 2, so the first
    // argument sits just below the count.
    for (auto it = args.rbegin(); it != args.rend(); ++it) genValue(**it);
    emit_.pushInt(static_cast<std::int32_t>(args.size()));
}

void CodeGenerator::genCall(const Call& call, const Expr& e, bool want)
{
    const auto* id = call.callee->as<Identifier>();
    // A bare call is tried as a builtin only when the name is not a register local, a name of an
    // enclosing function or a member of the current class, so those definitions shadow builtins.
    if (id && !registerOf(id->name) && !declaredInFunction(id->name) && !isClassMember(id->name) &&
        genBuiltin(call, e, want))
        return;
    requireVersion(5, e.pos, "a function call");
    genArgs(call.args);
    // An imported name calls its last part as a method of its dotted owner, a class member calls
    // through the object pushMemberOwner pushes, and an ordinary name uses CallFunction by name.
    const std::string* imported = id ? importedName(id->name) : nullptr;
    if (imported) {
        genMemberPath(*imported);
        as().CallMethod();
    } else if (id && pushMemberOwner(id->name)) {
        emit_.pushString(id->name);
        as().CallMethod();
    } else if (id && !registerOf(id->name) && id->name != "super" && id->name != "arguments") {
        warnIfUndeclared(id->name, call.callee->pos);
        emit_.pushString(id->name);
        as().CallFunction();
    } else if (const auto* m = call.callee->as<Member>()) {
        genValue(*m->object);
        emit_.pushString(m->name);
        as().CallMethod();
    } else if (const auto* ix = call.callee->as<Index>()) {
        genValue(*ix->object);
        genValue(*ix->index);
        as().CallMethod();
    } else {
        genValue(*call.callee);
        emit_.pushUndefined();
        as().CallMethod();
    }
    if (!want)
        as().Pop();
}

// Mirrors genCall's callee forms with NewMethod and NewObject; a register-held identifier falls
// through to the last branch, which pushes the constructor value with an undefined method name.
void CodeGenerator::genNew(const New& n)
{
    genArgs(n.args);
    const auto* id = n.callee->as<Identifier>();
    if (const std::string* imported = id ? importedName(id->name) : nullptr) {
        genMemberPath(*imported);
        as().NewMethod();
    } else if (id && !registerOf(id->name)) {
        warnIfUndeclared(id->name, n.callee->pos);
        emit_.pushString(id->name);
        as().NewObject();
    } else if (const auto* m = n.callee->as<Member>()) {
        genValue(*m->object);
        emit_.pushString(m->name);
        as().NewMethod();
    } else if (const auto* ix = n.callee->as<Index>()) {
        genValue(*ix->object);
        genValue(*ix->index);
        as().NewMethod();
    } else {
        genValue(*n.callee);
        emit_.pushUndefined();
        as().NewMethod();
    }
}

// Emits the action for an operator whose operands are already on the stack, left below right;
// version 5 and up get Add2, Equals2 and Less2, and operators needing a newer version go through
// requireVersion.
void CodeGenerator::genBinaryOp(BinaryOp op, SourcePos pos)
{
    const int v = version();
    switch (op) {
    case BinaryOp::Add: v >= 5 ? (void)as().Add2() : (void)as().Add(); break;
    case BinaryOp::Subtract: as().Subtract(); break;
    case BinaryOp::Multiply: as().Multiply(); break;
    case BinaryOp::Divide: as().Divide(); break;
    case BinaryOp::Modulo: requireVersion(5, pos, "the % operator"); as().Modulo(); break;
    case BinaryOp::ShiftLeft: requireVersion(5, pos, "the << operator"); as().BitLShift(); break;
    case BinaryOp::ShiftRight: requireVersion(5, pos, "the >> operator"); as().BitRShift(); break;
    case BinaryOp::UnsignedShiftRight: requireVersion(5, pos, "the >>> operator"); as().BitURShift(); break;
    case BinaryOp::BitAnd: requireVersion(5, pos, "the & operator"); as().BitAnd(); break;
    case BinaryOp::BitOr: requireVersion(5, pos, "the | operator"); as().BitOr(); break;
    case BinaryOp::BitXor: requireVersion(5, pos, "the ^ operator"); as().BitXor(); break;
    case BinaryOp::Equal: v >= 5 ? (void)as().Equals2() : (void)as().Equals(); break;
    // a != b is written as Not of a == b; the strict form and >= follow the same pattern.
    case BinaryOp::NotEqual:
        v >= 5 ? (void)as().Equals2() : (void)as().Equals();
        as().Not();
        break;
    case BinaryOp::StrictEqual:
        requireVersion(6, pos, "the === operator");
        as().StrictEquals();
        break;
    case BinaryOp::StrictNotEqual:
        requireVersion(6, pos, "the !== operator");
        as().StrictEquals();
        as().Not();
        break;
    case BinaryOp::Less: v >= 5 ? (void)as().Less2() : (void)as().Less(); break;
    case BinaryOp::GreaterEqual:
        v >= 5 ? (void)as().Less2() : (void)as().Less();
        as().Not();
        break;
    // Before version 6 there is no Greater action, so a > b swaps the operands and tests b < a.
    case BinaryOp::Greater:
        if (v >= 6) {
            as().Greater();
        } else {
            as().StackSwap();
            v >= 5 ? (void)as().Less2() : (void)as().Less();
        }
        break;
    // a <= b is Not of a > b, with the same pre-6 swap.
    case BinaryOp::LessEqual:
        if (v >= 6) {
            as().Greater();
        } else {
            as().StackSwap();
            v >= 5 ? (void)as().Less2() : (void)as().Less();
        }
        as().Not();
        break;
    case BinaryOp::InstanceOf:
        requireVersion(6, pos, "instanceof");
        as().InstanceOf();
        break;
    case BinaryOp::In:
        fail(pos, "the 'in' operator is not supported in ActionScript 1 and 2 (use a for-in loop or a "
                  "comparison with undefined)");
    }
}

// Each leading ! flips whenTrue instead of writing its own Not, so !!a branches like a with no Not
// at all.
void CodeGenerator::genBranch(const Expr& e, bool whenTrue, TSWFOffsetMarker* target)
{
    if (const auto* u = e.as<Unary>(); u && u->op == UnaryOp::Not)
        return genBranch(*u->operand, !whenTrue, target);
    genValue(e);
    if (!whenTrue)
        as().Not();
    emit_.jumpIf(target);
}

void CodeGenerator::genValue(const Expr& e)
{
    std::visit(
        Overloaded{
            [&](const NumberLit& n) { emit_.pushNumber(n.value); },
            [&](const StringLit& s) { emit_.pushString(s.value); },
            [&](const BoolLit& b) {
                // Version 4 pushes have no boolean type, so true and false become 1 and 0.
                if (version() >= 5)
                    emit_.pushBool(b.value);
                else
                    emit_.pushInt(b.value ? 1 : 0);
            },
            [&](const NullLit&) { emit_.pushNull(); },
            [&](const UndefinedLit&) { emit_.pushUndefined(); },
            [&](const This&) {
                // A nonzero thisRegister means the function keeps this in that register; otherwise
                // it is read by name.
                if (fn_->thisRegister) {
                    emit_.pushRegister(fn_->thisRegister);
                } else {
                    emit_.pushString("this");
                    as().GetVariable();
                }
            },
            [&](const Identifier& id) {
                warnIfUndeclared(id.name, e.pos);
                genIdentifier(id.name);
            },
            [&](const ArrayLit& a) {
                requireVersion(5, e.pos, "an array literal");
                // Elements are pushed last first, then their count: [a, b] pushes b, then a, then
                // 2 for InitArray.
                for (auto it = a.elements.rbegin(); it != a.elements.rend(); ++it) genValue(**it);
                emit_.pushInt(static_cast<std::int32_t>(a.elements.size()));
                as().InitArray();
            },
            [&](const ObjectLit& o) {
                requireVersion(5, e.pos, "an object literal");
                // Each property pushes its key then its value in source order, and the property
                // count goes on top for InitObject.
                for (const Property& p : o.properties) {
                    emit_.pushString(p.key);
                    genValue(*p.value);
                }
                emit_.pushInt(static_cast<std::int32_t>(o.properties.size()));
                as().InitObject();
            },
            [&](const FunctionExpr& f) { genFunction(f.function, false); },
            [&](const Unary& u) {
                switch (u.op) {
                case UnaryOp::Negate:
                    // A negated literal is folded into one push, so -5 pushes -5; any other
                    // operand is computed as 0 minus it.
                    if (const auto* n = u.operand->as<NumberLit>()) {
                        emit_.pushNumber(-n->value);
                    } else {
                        emit_.pushInt(0);
                        genValue(*u.operand);
                        as().Subtract();
                    }
                    break;
                case UnaryOp::Plus:
                    genValue(*u.operand);
                    requireVersion(5, e.pos, "unary +");
                    as().ToNumber();
                    break;
                case UnaryOp::Not:
                    genValue(*u.operand);
                    as().Not();
                    break;
                case UnaryOp::BitNot:
                    requireVersion(5, e.pos, "the ~ operator");
                    genValue(*u.operand);
                    // XOR with a value whose 32 low bits are all set inverts each of them.
                    emit_.pushNumber(4294967295.0);
                    as().BitXor();
                    break;
                case UnaryOp::TypeOf:
                    requireVersion(5, e.pos, "typeof");
                    genValue(*u.operand);
                    as().TypeOf();
                    break;
                case UnaryOp::Void:
                    genEffect(*u.operand);
                    emit_.pushUndefined();
                    break;
                case UnaryOp::Delete: genDelete(*u.operand); break;
                }
            },
            [&](const Update& u) { genUpdate(u, e, true); },
            [&](const Binary& b) {
                genValue(*b.left);
                genValue(*b.right);
                genBinaryOp(b.op, e.pos);
            },
            [&](const Logical& l) {
                genValue(*l.left);
                // For a && b the copy of a is negated and consumed by the jump, so a falsy a jumps
                // to end and stays as the result; otherwise the copy's original is popped and b
                // replaces it. || jumps on a truthy copy without the Not.
                as().PushDuplicate();
                TSWFOffsetMarker* end = emit_.label();
                if (l.op == LogicalOp::And)
                    as().Not();
                emit_.jumpIf(end);
                as().Pop();
                genValue(*l.right);
                emit_.place(end);
            },
            [&](const Conditional& c) {
                // The test jumps to yes when true, so the alternate is written on the fall-through
                // path and jumps past the consequent to end.
                TSWFOffsetMarker* yes = emit_.label();
                TSWFOffsetMarker* end = emit_.label();
                genBranch(*c.test, true, yes);
                genValue(*c.alternate);
                emit_.jump(end);
                emit_.place(yes);
                genValue(*c.consequent);
                emit_.place(end);
            },
            [&](const Assign& a) { genAssign(a, e, true); },
            [&](const Member& m) {
                // Pushes an argument count of zero, the object and the __get__ method name, so
                // CallMethod runs the base getter with no arguments.
                if (isSuperAccessor(*m.object, m.name)) {
                    // The base's getter with this object, as Flash calls it.
                    emit_.pushInt(0);
                    genValue(*m.object);
                    emit_.pushString("__get__" + m.name);
                    as().CallMethod();
                    return;
                }
                genValue(*m.object);
                emit_.pushString(m.name);
                as().GetMember();
            },
            [&](const Index& i) {
                genValue(*i.object);
                genValue(*i.index);
                as().GetMember();
            },
            [&](const Call& c) { genCall(c, e, true); },
            [&](const New& n) {
                requireVersion(5, e.pos, "new");
                genNew(n);
            },
            [&](const Sequence& s) { genExpr(e, true), (void)s; },
        },
        e.node);
}

}  // namespace ascript::detail

namespace ascript::detail {

void CodeGenerator::genMemberPath(const std::string& name)
{
    // Splits at the last dot: a.b.C pushes the value of a.b and then the string "C", the object
    // and method name a call or new needs.
    const std::size_t dot = name.rfind('.');
    genDottedName(name.substr(0, dot));
    emit_.pushString(name.substr(dot + 1));
}

void CodeGenerator::genDottedName(const std::string& name)
{
    std::size_t start = 0;
    bool first = true;
    // Testing start <= size lets the loop emit the part after the last dot; for "a.b" start goes
    // 0, 2, then 4 and the loop ends.
    while (start <= name.size()) {
        std::size_t dot = name.find('.', start);
        if (dot == std::string::npos)
            dot = name.size();
        const std::string part = name.substr(start, dot - start);
        if (first) {
            // A first part that is itself an imported short name is read with GetVariable, since
            // genIdentifier would expand the import again.
            if (importedName(part)) {
                emit_.pushString(part);
                as().GetVariable();
            } else {
                genIdentifier(part);
            }
            first = false;
        } else {
            emit_.pushString(part);
            as().GetMember();
        }
        start = dot + 1;
    }
}

}  // namespace ascript::detail
