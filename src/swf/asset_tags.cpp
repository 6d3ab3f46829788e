/*
 * Reads and writes the (id, name) lists that ExportAssets, the import tags and SymbolClass share
 * through readAssets and writeAssets. The import tags put the URL first, and for ImportAssets2 two
 * reserved bytes, before the list. Reads fill a local list and replace Assets only when it was
 * read whole.
 */
#include "swf/asset_tags.h"

#include "swf/swf_error.h"
#include "swf/tag_body.h"

#include <algorithm>

void TSWFExportAssets::SetAsset(const std::string& name, std::uint16_t id)
{
    // Names are compared byte for byte, and only the first match is updated.
    auto it = std::find_if(Assets.begin(), Assets.end(), [&](const TSWFAsset& a) { return a.Name == name; });
    if (it != Assets.end())
        it->ID = id;
    else
        Assets.push_back(TSWFAsset{name, id});
}

int TSWFExportAssets::FindAsset(const std::string& name) const
{
    for (const auto& asset : Assets)
        if (asset.Name == name)
            return asset.ID;
    return -1;
}

void TSWFExportAssets::readAssets(TBitsEngine& be, std::size_t bytesLeft, std::vector<TSWFAsset>& assets) const
{
    const std::uint16_t count = be.ReadWord();
    // An entry needs at least three bytes (id and terminator).
    if (count > bytesLeft / 3)
        throw ESWFFormatError("Asset list: " + std::to_string(count) + " entries do not fit in the " +
                              std::to_string(bytesLeft) + " bytes of the body");
    assets.resize(count);
    for (auto& asset : assets) {
        asset.ID = be.ReadWord();
        asset.Name = be.ReadString();
    }
}

void TSWFExportAssets::writeAssets(TBitsEngine& be) const
{
    be.WriteWord(static_cast<std::uint16_t>(Assets.size()));
    for (const auto& asset : Assets) {
        be.WriteWord(asset.ID);
        be.WriteString(asset.Name);
    }
}

void TSWFExportAssets::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    std::vector<TSWFAsset> assets;
    readAssets(be, body.Left(), assets);
    Assets = std::move(assets);
    body.SkipToEnd();
}

void TSWFExportAssets::WriteTagBody(TBitsEngine& be)
{
    writeAssets(be);
}

void TSWFImportAssets::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    std::string url = be.ReadString();
    // One method serves both import tags; TagID decides whether the two reserved bytes are
    // present. They are read and discarded.
    if (TagID == tagImportAssets2) {
        be.ReadByte();
        be.ReadByte();
    }
    std::vector<TSWFAsset> assets;
    readAssets(be, body.Left(), assets);
    URL = std::move(url);
    Assets = std::move(assets);
    body.SkipToEnd();
}

void TSWFImportAssets::WriteTagBody(TBitsEngine& be)
{
    be.WriteString(URL);
    if (TagID == tagImportAssets2) {
        be.WriteByte(1);
        be.WriteByte(0);
    }
    writeAssets(be);
}
