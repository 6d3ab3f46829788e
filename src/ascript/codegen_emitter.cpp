/*
 * Writes typed push actions into a TFlashActionScript and, from version 5 on, collects pushed
 * strings into one constant pool made at construction, so a repeated string costs only an index.
 * pushString reuses an index from indexes_, adds new strings to strings_ while the budgets allow,
 * and otherwise pushes in place. traced() names markers "@N" and records the current source so
 * sourceOf() can map a label back. finish() must run after all pushes: it fills the pool or
 * removes it when empty.
 */
#include "ascript/codegen_emitter.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace ascript::detail {

namespace {
// The pool record's length is 16 bits; strings past this budget are pushed in place.
constexpr std::size_t kPoolByteBudget = 60000;
constexpr std::size_t kPoolMaxStrings = 65535;
}  // namespace

Emitter::Emitter(TFlashActionScript& out, int version) : out_(out), version_(version)
{
    if (version_ >= 5)
        pool_ = out_.ConstantPool({});
}

void Emitter::pushString(const std::string& value)
{
    // Below version 5 pool_ stays null, so every string is pushed in place.
    if (pool_) {
        auto found = indexes_.find(value);
        if (found != indexes_.end()) {
            out_.PushConstant({found->second});
            return;
        }
        // Each pooled string costs its bytes plus one, on top of the 2 poolBytes_ starts at; once
        // either budget is reached, new strings are pushed in place while already pooled ones keep
        // their index.
        if (poolBytes_ + value.size() + 1 <= kPoolByteBudget && strings_.size() < kPoolMaxStrings) {
            const auto index = static_cast<std::uint16_t>(strings_.size());
            strings_.push_back(value);
            indexes_.emplace(value, index);
            poolBytes_ += value.size() + 1;
            out_.PushConstant({index});
            return;
        }
    }
    // A literal longer than a push record holds is joined from pieces as the movie runs.
    out_.PushLongString(value);
}

void Emitter::pushNumber(double value)
{
    // Only whole numbers in int32 range become integer pushes; -0 stays a double so its sign
    // survives, as do 2.5 and 2147483648.
    const bool integral = std::isfinite(value) && std::trunc(value) == value &&
                          value >= std::numeric_limits<std::int32_t>::min() &&
                          value <= std::numeric_limits<std::int32_t>::max() && !(value == 0 && std::signbit(value));
    if (version_ < 5) {
        // Version 4 pushes know only strings and floats.
        out_.Push({TSWFPushVariant(static_cast<float>(value))}, {ptFloat});
    } else if (integral) {
        pushInt(static_cast<std::int32_t>(value));
    } else {
        out_.Push({TSWFPushVariant(value)}, {ptDouble});
    }
}

void Emitter::pushInt(std::int32_t value)
{
    if (version_ < 5)
        out_.Push({TSWFPushVariant(static_cast<float>(value))}, {ptFloat});
    else
        out_.Push({TSWFPushVariant(static_cast<std::int64_t>(value))}, {ptInteger});
}

void Emitter::pushBool(bool value) { out_.Push({TSWFPushVariant(value)}, {ptBoolean}); }
void Emitter::pushNull() { out_.Push({TSWFPushVariant(TSWFNullValue{})}, {ptNull}); }
void Emitter::pushUndefined() { out_.Push({TSWFPushVariant()}, {ptUndefined}); }
void Emitter::pushRegister(std::uint8_t number) { out_.PushRegister(number); }

TSWFOffsetMarker* Emitter::traced(TSWFOffsetMarker* marker)
{
    // The label holds the index into markerSources_: the third traced marker is labelled "@2".
    marker->Label = "@" + std::to_string(markerSources_.size());
    markerSources_.push_back(source_);
    return marker;
}

std::optional<SourcePos> Emitter::sourceOf(const std::string& label) const
{
    if (label.size() < 2 || label[0] != '@')
        return std::nullopt;
    const std::size_t index = std::strtoul(label.c_str() + 1, nullptr, 10);
    if (index >= markerSources_.size())
        return std::nullopt;
    return markerSources_[index];
}

void Emitter::finish()
{
    if (!pool_)
        return;
    // An unused pool action is taken out of the action list; IndexOf's result is checked against
    // Count before Extract.
    if (strings_.empty()) {
        TSWFActionList& list = out_.ActionList();
        const std::size_t index = list.IndexOf(pool_);
        if (index < list.Count())
            list.Extract(index);
    } else {
        pool_->ConstantPool = strings_;
    }
    pool_ = nullptr;
}

}  // namespace ascript::detail
