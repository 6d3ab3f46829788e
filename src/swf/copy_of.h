// Clone and Assign written once, for the classes of a family whose objects copy member by member.
#pragma once

#include <memory>

// Gives Derived the Clone and Assign of its family from its own copy constructor and copy assignment, so
// a field added to the class is copied without anyone listing it. Root is the family's base, the type
// Clone returns; Source is what Assign takes (Root unless the family assigns from a wider base). A source
// of another class is handed to Base::Assign, which copies what the two classes have in common.
template <class Derived, class Base, class Root, class Source = Root>
class TSWFCopyOf : public Base {
public:
    std::unique_ptr<Root> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

    void Assign(const Source& source) override
    {
        if (const auto* same = dynamic_cast<const Derived*>(&source))
            static_cast<Derived&>(*this) = *same;
        else
            Base::Assign(source);
    }

protected:
    using Base::Base;
};
