// Assignments, compound assignments, ++/-- and delete on variables, registers and members.
// A member whose object (or key) is needed twice is kept in a temporary register, so each operand
// is evaluated once.
#include "ascript/codegen_impl.h"

#include <optional>

namespace ascript::detail {

namespace {

// A key that can be pushed twice without evaluating anything.
bool isConstantKey(const Expr& e) { return e.is<StringLit>() || e.is<NumberLit>(); }

}  // namespace

// want asks for the assigned value to stay on the stack as the expression's result, and a.op marks
// a compound assignment. A plain identifier that is no class member becomes a clip property, a
// register or a variable, tried in that order. An eval(...) target sets a variable whose name is
// computed, and members, indexes and class members go through SetMember.
void CodeGenerator::genAssign(const Assign& a, const Expr& e, bool want)
{
    const Expr& target = *a.target;
    // For a compound assignment the old value is already on the stack, so the operator combines it
    // with the right-hand value.
    auto combine = [&] {
        genValue(*a.value);
        if (a.op)
            genBinaryOp(*a.op, e.pos);
    };

    const auto* id = target.as<Identifier>();
    if (id && !isClassMember(id->name)) {
        warnIfUndeclared(id->name, target.pos);
        if (auto property = globalProperty(id->name)) {
            // A property such as _x is set on target "" by its index. SetProperty takes target,
            // index and value; the second pair below is what GetProperty consumes to read the old
            // value.
            emit_.pushString("");
            emit_.pushInt(*property);
            if (a.op) {
                emit_.pushString("");
                emit_.pushInt(*property);
                as().GetProperty();
            }
            combine();
            if (want) {
                // SetProperty leaves nothing, so a wanted value is kept in a temporary and pushed
                // back.
                Temp value(*this, e.pos);
                as().StoreRegister(value.reg());
                as().SetProperty();
                emit_.pushRegister(value.reg());
            } else {
                as().SetProperty();
            }
            return;
        }
        if (auto reg = registerOf(id->name)) {
            if (a.op)
                emit_.pushRegister(*reg);
            combine();
            // StoreRegister keeps the value on the stack, so it is popped when unwanted.
            as().StoreRegister(*reg);
            if (!want)
                as().Pop();
            return;
        }
        if (!want) {
            emit_.pushString(id->name);
            if (a.op) {
                emit_.pushString(id->name);
                as().GetVariable();
            }
            combine();
            as().SetVariable();
            return;
        }
        if (a.op) {
            emit_.pushString(id->name);
            as().GetVariable();
        }
        combine();
        // For x = 5 with want: 5 is duplicated to 5 5, "x" is pushed for 5 5 "x", a swap gives 5
        // "x" 5, and SetVariable leaves 5.
        as().PushDuplicate();
        emit_.pushString(id->name);
        as().StackSwap();
        as().SetVariable();
        return;
    }

    if (const auto* call = target.as<Call>()) {
        // eval(name) = value: the name is computed at run time.
        genValue(*call->args.at(0));
        std::optional<Temp> name;
        if (a.op) {
            name.emplace(*this, e.pos);
            // StoreRegister keeps the name on the stack and GetVariable turns it into the old
            // value. The name pushed again is then swapped beneath it, giving name, old value.
            as().StoreRegister(name->reg());
            as().GetVariable();
            emit_.pushRegister(name->reg());
            as().StackSwap();
        }
        combine();
        if (want) {
            Temp value(*this, e.pos);
            as().StoreRegister(value.reg());
            as().SetVariable();
            emit_.pushRegister(value.reg());
        } else {
            as().SetVariable();
        }
        return;
    }

    const auto* member = target.as<Member>();
    const auto* index = target.as<Index>();
    const auto* classMember = target.as<Identifier>();
    // What remains must be a member, an index, or an identifier that is a class member.
    if (!member && !index && !classMember)
        fail(target.pos, "cannot assign to this expression");
    if (member && isSuperAccessor(*member->object, member->name)) {
        // super.name = value calls the base's setter with this object, as Flash does.
        if (a.op)
            genValue(target);
        combine();
        std::optional<Temp> value;
        if (want) {
            value.emplace(*this, e.pos);
            as().StoreRegister(value->reg());
        }
        // super.name = v runs super.__set__name(v). CallMethod takes the value, the count 1, the
        // object and the method name, and its result is dropped. For a compound assignment,
        // genValue(target) first reads the current value through super.
        emit_.pushInt(1);
        genValue(*member->object);
        emit_.pushString("__set__" + member->name);
        as().CallMethod();
        as().Pop();
        if (value)
            emit_.pushRegister(value->reg());
        return;
    }
    requireVersion(5, e.pos, "a member assignment");
    // This is null only for an indexed target, whose key is an expression.
    const std::string* memberName = member ? &member->name : classMember ? &classMember->name : nullptr;

    std::optional<Temp> objectTemp;
    std::optional<Temp> keyTemp;
    auto pushKey = [&] {
        if (memberName)
            emit_.pushString(*memberName);
        else if (keyTemp)
            emit_.pushRegister(keyTemp->reg());
        else
            genValue(*index->index);
    };

    // A class member's owner is the class object for statics and this otherwise.
    if (member)
        genValue(*member->object);
    else if (index)
        genValue(*index->object);
    else
        pushMemberOwner(classMember->name);
    if (!a.op) {
        pushKey();
        combine();
    } else if (memberName || isConstantKey(*index->index)) {
        // object; object.key op value; then key under the value
        as().PushDuplicate();
        // A constant key is pushed again rather than stored. For o.k += 1 the stack goes o o "k",
        // then GetMember gives o old, the operator gives o new, and "k" is swapped under new for
        // SetMember.
        pushKey();
        as().GetMember();
        combine();
        if (want) {
            Temp value(*this, e.pos);
            as().StoreRegister(value.reg());
            pushKey();
            as().StackSwap();
            as().SetMember();
            emit_.pushRegister(value.reg());
            return;
        }
        pushKey();
        as().StackSwap();
        as().SetMember();
        return;
    } else {
        // A computed key is evaluated once. Object and key are stored in temporaries, which leaves
        // both on the stack for SetMember, and copies are pushed for GetMember, so the stack ends
        // as object, key, new value.
        objectTemp.emplace(*this, e.pos);
        as().StoreRegister(objectTemp->reg());
        genValue(*index->index);
        keyTemp.emplace(*this, e.pos);
        as().StoreRegister(keyTemp->reg());
        emit_.pushRegister(objectTemp->reg());
        emit_.pushRegister(keyTemp->reg());
        as().GetMember();
        combine();
    }
    if (want) {
        Temp value(*this, e.pos);
        as().StoreRegister(value.reg());
        as().SetMember();
        emit_.pushRegister(value.reg());
    } else {
        as().SetMember();
    }
}

// Every form needs version 5. A postfix result is the old value converted to a number; a prefix
// result is the stepped value.
void CodeGenerator::genUpdate(const Update& u, const Expr& e, bool want)
{
    const Expr& target = *u.target;
    auto step = [&] { u.op == UpdateOp::Increment ? (void)as().Increment() : (void)as().Decrement(); };
    const bool postfixValue = want && !u.prefix;
    requireVersion(5, e.pos, "++ and --");
    // With the old value on the stack: steps it, keeping the expression's value (the old one for postfix,
    // the new one for prefix) in a temporary register when the caller wants it.
    auto stepKeepingValue = [&](std::optional<Temp>& value) {
        // ToNumber makes the postfix result numeric, so "5"++ yields 5 rather than "5".
        if (postfixValue) {
            as().ToNumber();
            value.emplace(*this, e.pos);
            as().StoreRegister(value->reg());
        }
        step();
        if (want && !value) {
            value.emplace(*this, e.pos);
            as().StoreRegister(value->reg());
        }
    };

    const auto* id = target.as<Identifier>();
    if (id && !isClassMember(id->name)) {
        if (auto property = globalProperty(id->name)) {
            // Two target/index pairs are pushed: GetProperty consumes one to read the value and
            // the other stays for SetProperty.
            for (int i = 0; i < 2; ++i) {
                emit_.pushString("");
                emit_.pushInt(*property);
            }
            as().GetProperty();
            std::optional<Temp> value;
            stepKeepingValue(value);
            as().SetProperty();
            if (value)
                emit_.pushRegister(value->reg());
            return;
        }
        if (auto reg = registerOf(id->name)) {
            emit_.pushRegister(*reg);
            if (postfixValue) {
                as().ToNumber();
                as().PushDuplicate();
            }
            step();
            as().StoreRegister(*reg);
            // For postfix r++, the register is pushed, converted with ToNumber and duplicated to
            // old old. Stepping gives old new, the new value is stored, and the pop leaves old.
            // For prefix, the stored new value is itself the result.
            if (!want || postfixValue)
                as().Pop();
            return;
        }
        if (!want) {
            // The name is pushed twice: one copy is read with GetVariable and the other receives
            // SetVariable.
            emit_.pushString(id->name);
            emit_.pushString(id->name);
            as().GetVariable();
            step();
            as().SetVariable();
            return;
        }
        emit_.pushString(id->name);
        as().GetVariable();
        // The old or the new value is duplicated, and the name is swapped beneath the copy so that
        // SetVariable leaves the copy as the result.
        if (postfixValue) {
            as().ToNumber();
            as().PushDuplicate();
            step();
        } else {
            step();
            as().PushDuplicate();
        }
        emit_.pushString(id->name);
        as().StackSwap();
        as().SetVariable();
        return;
    }

    const auto* member = target.as<Member>();
    const auto* index = target.as<Index>();
    // Only class-member identifiers reach this point, since all others returned above.
    if (!member && !index && !id)
        fail(target.pos, "++ and -- need a variable or a member");
    const std::string* memberName = member ? &member->name : id ? &id->name : nullptr;
    if (member)
        genValue(*member->object);
    else if (index)
        genValue(*index->object);
    else
        pushMemberOwner(id->name);

    if (memberName || isConstantKey(*index->index)) {
        auto pushKey = [&] {
            if (memberName)
                emit_.pushString(*memberName);
            else
                genValue(*index->index);
        };
        as().PushDuplicate();
        pushKey();
        as().GetMember();
        std::optional<Temp> value;
        stepKeepingValue(value);
        pushKey();
        as().StackSwap();
        as().SetMember();
        if (value)
            emit_.pushRegister(value->reg());
        return;
    }

    // As in genAssign, a computed key is evaluated once through temporaries.
    Temp objectTemp(*this, e.pos);
    as().StoreRegister(objectTemp.reg());
    genValue(*index->index);
    Temp keyTemp(*this, e.pos);
    as().StoreRegister(keyTemp.reg());
    emit_.pushRegister(objectTemp.reg());
    emit_.pushRegister(keyTemp.reg());
    as().GetMember();
    std::optional<Temp> value;
    stepKeepingValue(value);
    as().SetMember();
    if (value)
        emit_.pushRegister(value->reg());
}

// Each branch leaves one value on the stack. A register variable cannot be deleted, so false is
// pushed; any other expression is evaluated for its effects and gives true.
void CodeGenerator::genDelete(const Expr& target)
{
    requireVersion(5, target.pos, "delete");
    if (const auto* m = target.as<Member>()) {
        genValue(*m->object);
        emit_.pushString(m->name);
        as().Delete();
    } else if (const auto* i = target.as<Index>()) {
        genValue(*i->object);
        genValue(*i->index);
        as().Delete();
    } else if (const auto* id = target.as<Identifier>()) {
        if (registerOf(id->name)) {
            emit_.pushBool(false);
        } else {
            emit_.pushString(id->name);
            as().Delete2();
        }
    } else {
        genEffect(target);
        emit_.pushBool(true);
    }
}

}  // namespace ascript::detail
