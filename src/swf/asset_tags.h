// Tags that name characters across movies: ExportAssets, ImportAssets/2 and SymbolClass, all lists of
// (character id, name) pairs.
#pragma once

#include "swf/swf_object.h"

#include <cstdint>
#include <string>
#include <vector>

struct TSWFAsset {
    std::string Name;  // bytes as given, no code-page conversion
    std::uint16_t ID = 0;
    bool operator==(const TSWFAsset&) const = default;
};

// Count (UI16), then per asset its id (UI16) and its zero-terminated name. The list keeps file order.
class TSWFExportAssets : public TSWFTagOf<TSWFExportAssets> {
public:
    std::vector<TSWFAsset> Assets;

    TSWFExportAssets() : TSWFTagOf(tagExportAssets) {}

    // Adds the name with its id, or gives a name already in the list the new id.
    void SetAsset(const std::string& name, std::uint16_t id);
    // The id of a name, or -1 when the name is not in the list.
    int FindAsset(const std::string& name) const;

    int MinVersion() const override { return 5; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;

protected:
    explicit TSWFExportAssets(std::uint16_t tagId) : TSWFTagOf(tagId) {}
    void readAssets(TBitsEngine& be, std::size_t bytesLeft, std::vector<TSWFAsset>& assets) const;
    void writeAssets(TBitsEngine& be) const;
};

// The URL of the exporting movie, then the asset list (id given to each imported name).
class TSWFImportAssets : public TSWFTagOf<TSWFImportAssets, TSWFExportAssets> {
public:
    std::string URL;

    TSWFImportAssets() : TSWFTagOf(tagImportAssets) {}

    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;

protected:
    explicit TSWFImportAssets(std::uint16_t tagId) : TSWFTagOf(tagId) {}
};

// As ImportAssets with the two reserved bytes 01 00 after the URL.
class TSWFImportAssets2 : public TSWFTagOf<TSWFImportAssets2, TSWFImportAssets> {
public:
    TSWFImportAssets2() : TSWFTagOf(tagImportAssets2) {}
};

// Binds ActionScript 3 class names to character ids (id 0: the main timeline).
class TSWFSymbolClass : public TSWFTagOf<TSWFSymbolClass, TSWFExportAssets> {
public:
    TSWFSymbolClass() : TSWFTagOf(tagSymbolClass) {}
    int MinVersion() const override { return 9; }
};
