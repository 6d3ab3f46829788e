// The base classes of the movie objects that TFlashMovie creates and owns (images, shapes, sprites,
// placements, and the fonts, sounds, videos and imported movies added to it), and the typed indexes the
// movie keeps of them.
#pragma once

#include "swf/swf_object.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TFlashMovie;

// A movie object: written by WriteToStream as the tag or tags that represent it. It lives in its owner's
// object list next to plain SWF tags, and answers library level 1 so that the movie can tell the two apart.
class TFlashObject : public TBasedSWFObject {
public:
    explicit TFlashObject(TFlashMovie& owner) : owner_(&owner) {}

    TFlashMovie& Owner() const { return *owner_; }
    // Moves the object to another movie; ChangeOwner lets a descendant follow.
    void SetOwner(TFlashMovie& owner);

    int LibraryLevel() const override { return 1; }
    // About how many bytes WriteToStream writes (more rather than less); the movie reserves its body from
    // these once instead of growing it.
    virtual std::size_t SizeHint() const { return 64; }
    // Frames that writing this object adds to the main timeline by itself (an imported movie whose tags go
    // straight into the timeline); the movie adds them to its frame count.
    virtual std::uint16_t MainTimelineFrames() const { return 0; }

protected:
    virtual void ChangeOwner() {}

private:
    TFlashMovie* owner_;
};

// A movie object that defines a character. The movie gives the id when it creates the object.
class TFlashIDObject : public TFlashObject {
public:
    using TFlashObject::TFlashObject;

    std::uint16_t CharacterId() const { return characterId_; }
    virtual void SetCharacterId(std::uint16_t id) { characterId_ = id; }

    // The characters this one refers to, which must stand ahead of it in the file.
    virtual std::vector<TFlashIDObject*> Dependencies() const { return {}; }

private:
    std::uint16_t characterId_ = 0;
};

// A character that can be placed on a timeline. Its coordinates are multiplied by the movie's unit factor
// (20 when the movie works in pixels) unless it is switched to twips.
class TFlashVisualObject : public TFlashIDObject {
public:
    using TFlashIDObject::TFlashIDObject;

    bool UseTwips() const { return useTwips_; }
    void SetUseTwips(bool value) { useTwips_ = value; }
    // 1 in twips, else the movie's factor.
    int UnitFactor() const;

private:
    bool useTwips_ = false;
};

// The movie's index of the objects of one kind, in creation order. It does not own them.
template <class T>
class TFlashObjectList {
public:
    void Add(T* item) { items_.push_back(item); }
    // Drops the item from the index (not from the movie).
    void Remove(const T* item)
    {
        for (auto it = items_.begin(); it != items_.end(); ++it) {
            if (*it == item) {
                items_.erase(it);
                return;
            }
        }
    }
    std::size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    T* operator[](std::size_t index) const { return items_[index]; }
    // The first item with the character id, or null.
    T* FindByID(std::uint16_t id) const
    {
        for (T* item : items_) {
            if (item->CharacterId() == id)
                return item;
        }
        return nullptr;
    }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T*> items_;
};
