// Statements: variables, branches, loops with their break and continue targets, for-in over
// Enumerate2, switch over StrictEquals, try/catch/finally, with, tellTarget and ifFrameLoaded.
#include "ascript/codegen_impl.h"

namespace ascript::detail {

void CodeGenerator::genStmts(const StmtList& list)
{
    for (const StmtPtr& s : list) genStmt(*s);
}

// Sets the source position for each statement before dispatching on its kind. Declarations already
// emitted by genHoisted produce nothing here.
void CodeGenerator::genStmt(const Stmt& s)
{
    emit_.setSource(s.pos);
    std::visit(
        Overloaded{
            [&](const ExprStmt& n) { genEffect(*n.expr); },
            [&](const VarStmt& n) {
                for (const VarDeclarator& d : n.declarators) genVar(d);
            },
            [&](const FunctionDecl&) {},  // hoisted
            [&](const Return& n) { genReturn(n, s.pos); },
            [&](const If& n) { genIf(n); },
            [&](const Block& n) { genStmts(n.body); },
            [&](const While& n) { genWhile(n, {}); },
            [&](const DoWhile& n) { genDoWhile(n, {}); },
            [&](const For& n) { genFor(n, {}); },
            [&](const ForIn& n) { genForIn(n, s.pos, {}); },
            [&](const Break& n) { genBreakContinue(n.label, true, s.pos); },
            [&](const Continue& n) { genBreakContinue(n.label, false, s.pos); },
            [&](const Switch& n) { genSwitch(n, {}); },
            [&](const Throw& n) {
                requireVersion(7, s.pos, "throw");
                genValue(*n.value);
                as().Throw();
            },
            [&](const Try& n) { genTry(n, s.pos); },
            [&](const With& n) {
                requireVersion(5, s.pos, "with");
                genValue(*n.object);
                // The body's actions are placed between the With action and its end marker, which
                // closes the scope.
                TSWFActionWith* with = as().With();
                genStmt(*n.body);
                emit_.place(with->EndMarker());
            },
            [&](const TellTarget& n) {
                // A literal target is written into the SetTarget action itself; any other
                // expression is computed on the stack for SetTarget2. After the body, SetTarget
                // with an empty name returns to the original timeline.
                if (const auto* target = n.target->as<StringLit>()) {
                    as().SetTarget(target->value);
                } else {
                    genValue(*n.target);
                    as().SetTarget2();
                }
                genStmt(*n.body);
                as().SetTarget("");
            },
            [&](const IfFrameLoaded& n) {
                TSWFActionWaitForFrame* fixed = nullptr;
                TSWFActionWaitForFrame2* computed = nullptr;
                const auto* number = n.frame->as<NumberLit>();
                // A whole-number frame literal from 1 to 65536, with no scene, uses WaitForFrame
                // with a zero-based frame, so ifFrameLoaded(3) waits for frame 2. Anything else is
                // computed at run time for WaitForFrame2.
                if (!n.scene && number && number->value >= 1 && number->value <= 65536 &&
                    number->value == static_cast<double>(static_cast<long>(number->value))) {
                    fixed = as().WaitForFrame(static_cast<std::uint16_t>(number->value - 1), 0);
                } else {
                    genValue(*n.frame);
                    computed = as().WaitForFrame2(0);
                }
                TSWFActionList& list = as().ActionList();
                // The skip count is filled in after the body. It counts the actions the body
                // emitted, leaving out offset markers, and must fit in one byte.
                const std::size_t start = list.Count();
                genStmt(*n.body);
                std::size_t actions = 0;
                for (std::size_t i = start; i < list.Count(); ++i)
                    if (list[i]->ActionCode != actOffsetMarker)
                        ++actions;
                if (actions > 255)
                    fail(s.pos, "the body of ifFrameLoaded is too long (more than 255 actions)");
                (fixed ? fixed->SkipCount : computed->SkipCount) = static_cast<std::uint8_t>(actions);
                // Keeps the next push from merging into the skipped actions.
                emit_.here();
            },
            [&](const Labeled& n) {
                // Stacked labels are collected so that, in a: b: while (...), both a and b name
                // the same loop.
                std::vector<std::string> labels{n.label};
                const Stmt* body = n.body.get();
                while (const auto* inner = body->as<Labeled>()) {
                    labels.push_back(inner->label);
                    body = inner->body.get();
                }
                if (const auto* w = body->as<While>()) return genWhile(*w, labels);
                if (const auto* d = body->as<DoWhile>()) return genDoWhile(*d, labels);
                if (const auto* f = body->as<For>()) return genFor(*f, labels);
                if (const auto* fi = body->as<ForIn>()) return genForIn(*fi, body->pos, labels);
                if (const auto* sw = body->as<Switch>()) return genSwitch(*sw, labels);
                // A labeled statement that is not a loop or switch gets a target with only a break
                // label, which a break naming that label jumps to.
                JumpTarget target;
                target.labels = labels;
                target.breakLabel = emit_.label();
                targets_.push_back(target);
                genStmt(*body);
                targets_.pop_back();
                emit_.place(target.breakLabel);
            },
            [&](const Empty&) {},
            [&](const InlinePCode& n) { genInlinePCode(n, s.pos); },
            [&](const Import&) {},
            [&](const ClassDecl&) {},  // defined before everything else
        },
        s.node);
}

// A register variable is written with StoreRegister and the copy left on the stack is popped.
// Without an initializer it emits nothing.
void CodeGenerator::genVar(const VarDeclarator& d)
{
    if (auto reg = registerOf(d.name)) {
        if (d.init) {
            genValue(*d.init);
            as().StoreRegister(*reg);
            as().Pop();
        }
        return;
    }
    emit_.pushString(d.name);
    // Before version 5 there is no DefineLocal. The initializer is assigned with SetVariable, and
    // a var without one just drops the pushed name.
    if (version() < 5) {
        if (d.init) {
            genValue(*d.init);
            as().SetVariable();
        } else {
            as().Pop();
        }
        return;
    }
    if (d.init) {
        genValue(*d.init);
        as().DefineLocal();
    } else {
        as().DefineLocal2();
    }
}

void CodeGenerator::genIf(const If& s)
{
    // genBranch jumps to otherwise when the test is false. The else branch is reached only through
    // that jump, and the then branch jumps over it to end.
    TSWFOffsetMarker* otherwise = emit_.label();
    genBranch(*s.test, false, otherwise);
    genStmt(*s.consequent);
    if (s.alternate) {
        TSWFOffsetMarker* end = emit_.label();
        emit_.jump(end);
        emit_.place(otherwise);
        genStmt(*s.alternate);
        emit_.place(end);
    } else {
        emit_.place(otherwise);
    }
}

// forInDepth counts the for-in loops open in this function, for genReturn's use. The flag is read
// back from targets_ because target has been moved.
void CodeGenerator::genLoopBody(const Stmt& body, JumpTarget target)
{
    if (target.isForIn)
        ++fn_->forInDepth;
    targets_.push_back(std::move(target));
    genStmt(body);
    const bool forIn = targets_.back().isForIn;
    targets_.pop_back();
    if (forIn)
        --fn_->forInDepth;
}

void CodeGenerator::genWhile(const While& s, std::vector<std::string> labels)
{
    TSWFOffsetMarker* top = emit_.here();
    TSWFOffsetMarker* end = emit_.label();
    genBranch(*s.test, false, end);
    // continue goes back to top, where the test runs again; break goes to end.
    JumpTarget target{std::move(labels), true, false, end, top};
    genLoopBody(*s.body, target);
    emit_.jump(top);
    emit_.place(end);
}

void CodeGenerator::genDoWhile(const DoWhile& s, std::vector<std::string> labels)
{
    TSWFOffsetMarker* top = emit_.here();
    TSWFOffsetMarker* next = emit_.label();
    TSWFOffsetMarker* end = emit_.label();
    // continue goes to next, which runs the test rather than the body; the test jumps back to top
    // while it is true.
    genLoopBody(*s.body, JumpTarget{std::move(labels), true, false, end, next});
    emit_.place(next);
    genBranch(*s.test, true, top);
    emit_.place(end);
}

void CodeGenerator::genFor(const For& s, std::vector<std::string> labels)
{
    // init runs once, before top. continue jumps to next so the update still runs. Without a test,
    // nothing but a break reaches end.
    if (s.init)
        genStmt(*s.init);
    TSWFOffsetMarker* top = emit_.here();
    TSWFOffsetMarker* next = emit_.label();
    TSWFOffsetMarker* end = emit_.label();
    if (s.test)
        genBranch(*s.test, false, end);
    genLoopBody(*s.body, JumpTarget{std::move(labels), true, false, end, next});
    emit_.place(next);
    if (s.update)
        genEffect(*s.update);
    emit_.jump(top);
    emit_.place(end);
}

// Copies fromRegister into a variable. A register local is written with StoreRegister and its copy
// popped. Otherwise the name is used, declared with DefineLocal when declare is set (a for-in var
// or a catch name) and assigned with SetVariable when not.
void CodeGenerator::storeName(const std::string& name, std::uint8_t fromRegister, bool declare)
{
    if (auto reg = registerOf(name)) {
        emit_.pushRegister(fromRegister);
        as().StoreRegister(*reg);
        as().Pop();
        return;
    }
    emit_.pushString(name);
    emit_.pushRegister(fromRegister);
    declare ? (void)as().DefineLocal() : (void)as().SetVariable();
}

// Member and index targets push object, key and value in the order SetMember takes them. Any other
// target is reported.
void CodeGenerator::genStoreTo(const Expr& target, std::uint8_t fromRegister, bool declare)
{
    if (const auto* id = target.as<Identifier>()) {
        storeName(id->name, fromRegister, declare);
    } else if (const auto* m = target.as<Member>()) {
        genValue(*m->object);
        emit_.pushString(m->name);
        emit_.pushRegister(fromRegister);
        as().SetMember();
    } else if (const auto* i = target.as<Index>()) {
        genValue(*i->object);
        genValue(*i->index);
        emit_.pushRegister(fromRegister);
        as().SetMember();
    } else {
        fail(target.pos, "cannot assign to this expression");
    }
}

// Pops values until a null one is popped: each pass compares the stack top with null through
// Equals2, which consumes it, and jumps back while they differ. This clears what remains of a
// for-in enumeration, down to its null terminator.
void CodeGenerator::dropEnumeration()
{
    TSWFOffsetMarker* top = emit_.here();
    emit_.pushNull();
    as().Equals2();
    as().Not();
    emit_.jumpIf(top);
}

void CodeGenerator::genForIn(const ForIn& s, SourcePos pos, std::vector<std::string> labels)
{
    requireVersion(5, pos, "for-in");
    // Version 6 and later enumerate any object value. Version 5 enumerates only a variable by
    // name, so a register local or an expression is rejected.
    if (version() >= 6) {
        genValue(*s.object);
        as().Enumerate2();
    } else if (const auto* id = s.object->as<Identifier>(); id && !registerOf(id->name)) {
        emit_.pushString(id->name);
        as().Enumerate();
    } else {
        fail(s.object->pos, "for-in over an expression needs SWF version 6 or later (version 5 takes a name)");
    }
    TSWFOffsetMarker* top = emit_.here();
    TSWFOffsetMarker* end = emit_.label();
    {
        // The key is copied to a temporary, then compared with null and consumed. Null ends the
        // loop with the terminator already removed; otherwise the key is stored into the loop
        // target. The temporary is released before the body.
        Temp key(*this, pos);
        as().StoreRegister(key.reg());
        emit_.pushNull();
        as().Equals2();
        emit_.jumpIf(end);
        genStoreTo(*s.target, key.reg(), s.declaresVar);
    }
    // continue returns to top for the next key. Leaving by break must drop the remaining keys,
    // which genBreakContinue does.
    genLoopBody(*s.body, JumpTarget{std::move(labels), true, true, end, top});
    emit_.jump(top);
    emit_.place(end);
}

void CodeGenerator::genSwitch(const Switch& s, std::vector<std::string> labels)
{
    // The value stays on the stack during the tests; each matching test leaves through a stub that
    // drops it, so that every case body starts with a clean stack.
    genValue(*s.discriminant);
    std::vector<TSWFOffsetMarker*> stubs(s.cases.size(), nullptr);
    std::vector<TSWFOffsetMarker*> bodies(s.cases.size(), nullptr);
    TSWFOffsetMarker* end = emit_.label();
    const SwitchCase* fallback = nullptr;
    std::size_t fallbackIndex = 0;
    // Example: in switch (x) { case 1: A; default: B; case 2: C } the tests for 1 and 2 run in
    // order. With no match, the discriminant is popped and control enters B, then falls through
    // into C.
    for (std::size_t i = 0; i < s.cases.size(); ++i) {
        bodies[i] = emit_.label();
        const SwitchCase& c = s.cases[i];
        if (!c.test) {
            fallback = &c;
            fallbackIndex = i;
            continue;
        }
        as().PushDuplicate();
        genValue(*c.test);
        version() >= 6 ? (void)as().StrictEquals() : (void)as().Equals2();
        stubs[i] = emit_.label();
        emit_.jumpIf(stubs[i]);
    }
    as().Pop();
    emit_.jump(fallback ? bodies[fallbackIndex] : end);
    for (std::size_t i = 0; i < s.cases.size(); ++i) {
        if (!stubs[i])
            continue;
        emit_.place(stubs[i]);
        as().Pop();
        emit_.jump(bodies[i]);
    }
    // With no continue label and isLoop false, only break stops at the switch; an unlabeled
    // continue passes on to an enclosing loop.
    JumpTarget target{std::move(labels), false, false, end, nullptr};
    target.isSwitch = true;
    targets_.push_back(target);
    for (std::size_t i = 0; i < s.cases.size(); ++i) {
        emit_.place(bodies[i]);
        genStmts(s.cases[i].body);
    }
    targets_.pop_back();
    emit_.place(end);
}

void CodeGenerator::genBreakContinue(const std::string& label, bool isBreak, SourcePos pos)
{
    // Searches from the innermost target outward. An unlabeled break takes the nearest loop or
    // switch, an unlabeled continue the nearest loop, and a labeled one the nearest target
    // carrying that label.
    int found = -1;
    for (int i = static_cast<int>(targets_.size()) - 1; i >= 0; --i) {
        const JumpTarget& t = targets_[i];
        const bool matches = label.empty()
                                 ? (isBreak ? (t.isLoop || t.isSwitch) : t.isLoop)
                                 : std::find(t.labels.begin(), t.labels.end(), label) != t.labels.end();
        if (matches) {
            found = i;
            break;
        }
    }
    if (found < 0 || (!isBreak && !targets_[found].isLoop))
        fail(pos, isBreak ? "break outside a loop or switch" : "continue outside a loop");
    // Every for-in being left has its enumeration dropped, but on continue the target loop keeps
    // its own. In outer: for (k in a) for (j in b) continue outer; only the inner enumeration is
    // dropped.
    for (int i = static_cast<int>(targets_.size()) - 1; i >= found; --i)
        if (targets_[i].isForIn && (i != found || isBreak))
            dropEnumeration();
    emit_.jump(isBreak ? targets_[found].breakLabel : targets_[found].continueLabel);
}

void CodeGenerator::genReturn(const Return& r, SourcePos pos)
{
    if (r.value)
        genValue(*r.value);
    else
        emit_.pushUndefined();
    // Open for-in enumerations sit below the return value. The value is parked in a temporary,
    // each enumeration is dropped, and the value is pushed back.
    if (fn_->forInDepth > 0) {
        Temp value(*this, pos);
        as().StoreRegister(value.reg());
        as().Pop();
        for (int i = 0; i < fn_->forInDepth; ++i) dropEnumeration();
        emit_.pushRegister(value.reg());
    }
    as().Return();
}

void CodeGenerator::genTry(const Try& s, SourcePos pos)
{
    requireVersion(7, pos, "try");
    const bool hasCatch = !s.catches.empty();
    const bool hasFinally = s.finalizer.has_value();
    // A single untyped catch receives the thrown value directly, into its register when the name
    // has one. Typed or multiple catches receive it in a temporary and test it below.
    const bool simpleCatch = s.catches.size() == 1 && s.catches[0].type.empty();
    std::optional<Temp> caught;
    TSWFActionTry* action = nullptr;
    if (!hasCatch) {
        action = as().Try(false, true);
    } else if (simpleCatch) {
        const std::string& name = s.catches[0].name;
        if (auto reg = registerOf(name))
            action = as().Try(true, hasFinally, "", *reg);
        else
            action = as().Try(true, hasFinally, name);
    } else {
        // The temporary is held until genTry returns, so its register stays reserved while the
        // catch clauses run.
        caught.emplace(*this, pos);
        action = as().Try(true, hasFinally, "", caught->reg());
    }
    genStmts(s.body);
    // The try body, the catch code and the finally code are separated by the Try action's three
    // markers, placed in that order.
    emit_.place(action->TryMarker());
    if (hasCatch && simpleCatch) {
        genStmts(s.catches[0].body);
    } else if (hasCatch) {
        // Typed catches: the first whose type matches the thrown value runs; when none does, the
        // value is thrown on.
        TSWFOffsetMarker* done = emit_.label();
        bool catchesAll = false;
        for (const CatchClause& c : s.catches) {
            TSWFOffsetMarker* next = nullptr;
            // A typed clause tests the value with InstanceOf against its type and jumps to the
            // next clause when the value is not an instance.
            if (!c.type.empty()) {
                emit_.pushRegister(caught->reg());
                genDottedName(c.type);
                as().InstanceOf();
                as().Not();
                next = emit_.label();
                emit_.jumpIf(next);
            }
            storeName(c.name, caught->reg(), true);
            genStmts(c.body);
            emit_.jump(done);
            // An untyped clause catches everything, so later clauses are not generated and no
            // rethrow is emitted. With catch (e: Error) {A} catch (e) {B}, a value that is not an
            // Error runs B.
            if (!next) {
                catchesAll = true;
                break;
            }
            emit_.place(next);
        }
        if (!catchesAll) {
            emit_.pushRegister(caught->reg());
            as().Throw();
        }
        emit_.place(done);
    }
    emit_.place(action->CatchMarker());
    if (hasFinally)
        genStmts(*s.finalizer);
    emit_.place(action->FinallyMarker());
}

}  // namespace ascript::detail
