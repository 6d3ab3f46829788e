// Character ids of tags: which ids a tag defines, and rewriting the ids a tag refers to, so that the
// characters of one movie can be given a new range of ids inside another.
#pragma once

#include "swf/swf_object.h"

#include <cstdint>
#include <vector>

// Old id -> new id for the characters being renumbered. An old id keeps the first new id it was given.
class TCharacterIdMap {
public:
    TCharacterIdMap();

    // Ignored when oldId already has a new id.
    void Add(std::uint16_t oldId, std::uint16_t newId);
    bool Contains(std::uint16_t oldId) const { return ids_[oldId] >= 0; }
    // The new id, or oldId itself when it is not in the map.
    std::uint16_t Map(std::uint16_t oldId) const
    {
        return ids_[oldId] >= 0 ? static_cast<std::uint16_t>(ids_[oldId]) : oldId;
    }

private:
    std::vector<std::int32_t> ids_;
};

// The codes of tags that define exactly one character. DefineBinaryData is among them: its data is a
// character of the movie's dictionary, so it takes part in renumbering like any other definition.
bool IsCharacterDefinitionCode(std::uint16_t code);

// The id fields a tag defines: the id of a character definition, every asset id of ImportAssets and
// ImportAssets2; none for other tags (and for tags kept as raw bytes).
std::vector<std::uint16_t*> DefinedCharacterIds(TSWFObject& tag);

// The number of characters a tag defines: 1 for a definition code (decoded or not), the asset count of a
// decoded ImportAssets or ImportAssets2, else 0.
std::size_t DefinedCharacterCount(std::uint16_t code, const TSWFObject* tag);

// Rewrites every character id the tag refers to (not the ids it defines) through the map; the tags of a
// DefineSprite are rewritten too. Ids outside the map stay.
void RenumberReferences(TSWFObject& tag, const TCharacterIdMap& map);
