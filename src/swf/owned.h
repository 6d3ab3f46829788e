// Owned objects of a class family (a list of them, or one) that copy deeply, so that the records and tags
// holding them copy member by member.
#pragma once

#include <memory>
#include <utility>
#include <vector>

// A copy holds a Clone of every object (an empty slot stays empty); moves hand the objects over.
template <class T>
class TSWFOwnedList : public std::vector<std::unique_ptr<T>> {
    using TItems = std::vector<std::unique_ptr<T>>;

public:
    using TItems::TItems;
    TSWFOwnedList() = default;
    TSWFOwnedList(TItems&& items) : TItems(std::move(items)) {}
    TSWFOwnedList(const TSWFOwnedList& other) : TItems()
    {
        this->reserve(other.size());
        for (const auto& item : other)
            this->push_back(item ? item->Clone() : nullptr);
    }
    TSWFOwnedList(TSWFOwnedList&&) noexcept = default;
    TSWFOwnedList& operator=(const TSWFOwnedList& other)
    {
        if (this != &other)
            *this = TSWFOwnedList(other);
        return *this;
    }
    TSWFOwnedList& operator=(TSWFOwnedList&&) noexcept = default;
};

// One owned object of a class family, or none, that copies deeply through Clone.
template <class T>
class TSWFOwnedPtr : public std::unique_ptr<T> {
    using TPtr = std::unique_ptr<T>;

public:
    TSWFOwnedPtr() = default;
    TSWFOwnedPtr(TPtr&& item) : TPtr(std::move(item)) {}
    TSWFOwnedPtr(const TSWFOwnedPtr& other) : TPtr(other ? other->Clone() : nullptr) {}
    TSWFOwnedPtr(TSWFOwnedPtr&&) noexcept = default;
    TSWFOwnedPtr& operator=(const TSWFOwnedPtr& other)
    {
        if (this != &other)
            TPtr::operator=(other ? other->Clone() : nullptr);
        return *this;
    }
    TSWFOwnedPtr& operator=(TSWFOwnedPtr&&) noexcept = default;
    TSWFOwnedPtr& operator=(TPtr&& item) noexcept
    {
        TPtr::operator=(std::move(item));
        return *this;
    }
};
