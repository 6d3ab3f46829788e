// ActionPush and its typed values.
#pragma once

#include "swf/action.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// The push value types of the file format.
enum TSWFPushType : std::uint8_t {
    ptString = 0,
    ptFloat = 1,
    ptNull = 2,
    ptUndefined = 3,
    ptRegister = 4,
    ptBoolean = 5,
    ptDouble = 6,
    ptInteger = 7,
    ptConstant8 = 8,
    ptConstant16 = 9,
};

// The strings that stand for null and undefined when a value is given as text.
inline constexpr const char* kFlashVarNull = "FlashVar_null";
inline constexpr const char* kFlashVarUndefined = "FlashVar_undefined";

struct TSWFNullValue {
    bool operator==(const TSWFNullValue&) const = default;
};

// An empty value (monostate) is undefined. Integers are kept as 64-bit; registers and constant indexes are
// integers with the matching type.
using TSWFPushVariant = std::variant<std::monostate, TSWFNullValue, std::string, float, double, bool, std::int64_t>;

struct TSWFPushValue {
    TSWFPushVariant Value;
    std::uint8_t Type = ptUndefined;
    bool IsValid = true;
};

// Pushes its values on the stack. Minimum version 4, or 5 when a value is of a type other than string or
// float.
class TSWFActionPush : public TSWFAction4 {
public:
    TSWFActionPush() : TSWFAction4(actPush) {}

    int MinVersion() const override;
    void Assign(const TSWFAction& source) override;
    void ReadData(TBitsEngine& be) override;
    void WriteActionBody(TBitsEngine& be) override;

    std::size_t ValueCount() const { return values_.size(); }
    const TSWFPushValue& ValueInfo(std::size_t index) const { return values_.at(index); }
    const TSWFPushVariant& Value(std::size_t index) const { return values_.at(index).Value; }
    std::uint8_t ValueType(std::size_t index) const { return values_.at(index).Type; }
    void Clear() { values_.clear(); }

    // Picks the type from the value's kind; the texts kFlashVarNull and kFlashVarUndefined give null and
    // undefined, stored as the words "null" and "undefined". Integers outside the 32-bit range become
    // doubles, which is how the player could read them at all.
    void AddValue(const TSWFPushVariant& value);
    void AddValue(const char* value) { AddValue(TSWFPushVariant(std::string(value))); }
    void AddValue(const std::string& value) { AddValue(TSWFPushVariant(value)); }
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    void AddValue(T value)
    {
        AddValue(TSWFPushVariant(static_cast<std::int64_t>(value)));
    }
    void AddValue(float value) { AddValue(TSWFPushVariant(value)); }
    void AddValue(double value) { AddValue(TSWFPushVariant(value)); }
    void AddValue(bool value) { AddValue(TSWFPushVariant(value)); }
    // A string value exactly as given, even when it reads like one of the sentinel texts.
    void AddString(const std::string& value);
    void AddNull() { AddValue(TSWFPushVariant(TSWFNullValue{})); }
    void AddUndefined() { AddValue(TSWFPushVariant()); }
    // Overrides the type of a value (register, constant8, constant16, ...); types above 9 make it invalid.
    void SetValueType(std::size_t index, std::uint8_t type);
    void AddRegister(std::uint8_t number);
    // constant8 for indexes below 256, else constant16.
    void AddConstant(std::uint16_t index);

private:
    std::vector<TSWFPushValue> values_;
};
