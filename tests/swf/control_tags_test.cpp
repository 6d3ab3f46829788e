/*
 * Checks the control, metadata and asset tags against hand-written records. Each TagCase builds a
 * tag through build<T> and carries its full record as hex. For every case, the parameterized tests
 * write the record, read it back under version 10, copy through Assign into a blank tag made from
 * the tag code, and cut the body short. Each step must either reproduce the record byte for byte
 * or fail cleanly. The tests after the table pin decisions a single record cannot show, such as
 * when a frame label counts as an anchor and how asset lists treat repeated names and oversized
 * counts.
 */
#include "swf/asset_tags.h"
#include "swf/control_tags.h"
#include "swf/data_tags.h"
#include "swf/protect_tags.h"

#include "tag_test_util.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct TagCase {
    const char* name;
    std::function<std::unique_ptr<TSWFObject>()> make;
    std::string record;  // header and body, hex
};

// Turns a filler lambda into a factory: it makes a fresh default T, lets the filler set its fields
// and returns it as a TSWFObject. fill is captured by value, so the factory stays usable after the
// table's initializer has finished.
template <class T>
std::function<std::unique_ptr<TSWFObject>()> build(std::function<void(T&)> fill)
{
    return [fill] {
        auto tag = std::make_unique<T>();
        fill(*tag);
        return std::unique_ptr<TSWFObject>(std::move(tag));
    };
}

const std::vector<TagCase>& controlCases()
{
    // Each record is header plus body. TextHex spells a string's bytes in hex so rows that carry
    // strings stay readable.
    static const std::vector<TagCase> table = {
        {"show_frame", build<TSWFShowFrame>([](auto&) {}), "40 00"},
        {"end", build<TSWFEnd>([](auto&) {}), "00 00"},
        {"frame_label_with_anchor", build<TSWFFrameLabel>([](auto& t) {
             t.Name = "intro";
             t.IsAnchor = true;
         }),
         "C7 0A 69 6E 74 72 6F 00 01"},
        {"frame_label_plain", build<TSWFFrameLabel>([](auto& t) { t.Name = "a"; }), "C2 0A 61 00"},
        {"background_color", build<TSWFSetBackgroundColor>([](auto& t) { t.Color.SetColor(0x332211); }),
         "43 02 11 22 33"},
        {"file_attributes_none", build<TSWFFileAttributes>([](auto&) {}), "44 11 00 00 00 00"},
        {"file_attributes_network_as3_metadata", build<TSWFFileAttributes>([](auto& t) {
             t.UseNetwork = true;
             t.ActionScript3 = true;
             t.HasMetadata = true;
         }),
         "44 11 19 00 00 00"},
        {"metadata", build<TSWFMetadata>([](auto& t) { t.Metadata = "<x/>"; }), "45 13 3C 78 2F 3E 00"},
        {"script_limits", build<TSWFScriptLimits>([](auto& t) {
             t.MaxRecursionDepth = 256;
             t.ScriptTimeoutSeconds = 42;
         }),
         "44 10 00 01 2A 00"},
        {"set_tab_index", build<TSWFSetTabIndex>([](auto& t) {
             t.Depth = 3;
             t.TabIndex = 7;
         }),
         "84 10 03 00 07 00"},
        {"product_info", build<TSWFProductInfo>([](auto& t) {
             t.ProductID = 3;
             t.Edition = 6;
             t.MajorVersion = 4;
             t.MinorVersion = 0x10;
             t.BuildNumber = 0x0133C96B;
             t.CompilationDate = 0x00000182A1FC4FC4ull;
         }),
         "5A 0A 03 00 00 00 06 00 00 00 04 10 6B C9 33 01 00 00 00 00 C4 4F FC A1 82 01 00 00"},
        {"scene_and_frame_labels", build<TSWFDefineSceneAndFrameLabelData>([](auto& t) {
             t.Scenes = {{0, "Scene 1"}};
             t.FrameLabels = {{0, "a"}, {200, "b"}};
         }),
         "92 15 01 00 " + TextHex("Scene 1") + " 00 02 00 61 00 C8 01 62 00"},
        {"export_assets", build<TSWFExportAssets>([](auto& t) { t.SetAsset("moviesound", 3); }),
         "0F 0E 01 00 03 00 " + TextHex("moviesound") + " 00"},
        {"import_assets", build<TSWFImportAssets>([](auto& t) {
             t.URL = "a.swf";
             t.SetAsset("x", 1);
         }),
         "4C 0E " + TextHex("a.swf") + " 00 01 00 01 00 78 00"},
        {"import_assets2", build<TSWFImportAssets2>([](auto& t) {
             t.URL = "a.swf";
             t.SetAsset("x", 1);
         }),
         "CE 11 " + TextHex("a.swf") + " 00 01 00 01 00 01 00 78 00"},
        {"symbol_class", build<TSWFSymbolClass>([](auto& t) { t.SetAsset("Main", 0); }),
         "09 13 01 00 00 00 " + TextHex("Main") + " 00"},
        {"do_abc", build<TSWFDoABC>([](auto& t) {
             t.Flags = 1;
             t.Name = "x";
             t.ABCData = {0x10, 0x00, 0x2E, 0x00};
         }),
         "8A 14 01 00 00 00 78 00 10 00 2E 00"},
        {"binary_data", build<TSWFDefineBinaryData>([](auto& t) {
             t.CharacterID = 1;
             t.Data = {0xAB, 0xCD};
         }),
         "C8 15 01 00 00 00 00 00 AB CD"},
        {"scaling_grid", build<TSWFDefineScalingGrid>([](auto& t) {
             t.CharacterID = 2;
             t.Splitter.SetRect(TRect{20, 40, 200, 400});
         }),
         "88 13 02 00 50 28 64 05 0C 80"},
        {"protect_without_password", build<TSWFProtect>([](auto&) {}), "00 06"},
    };
    return table;
}

class ControlTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(ControlTags, WritesTheRecord)
{
    auto tag = GetParam().make();
    EXPECT_EQ(ToHex(RecordOf(*tag)), ToHex(FromHex(GetParam().record)));
}

TEST_P(ControlTags, ReadsTheRecordBackToTheSameBytes)
{
    auto tag = ReadRecord(FromHex(GetParam().record), ContextFor(10));
    EXPECT_EQ(ToHex(RecordOf(*tag)), ToHex(FromHex(GetParam().record)));
}

TEST_P(ControlTags, AssignCopiesEveryField)
{
    auto source = GetParam().make();
    auto copy = CreateDisplayListTag(source->TagID);
    // Asserted so that a tag code without a matching blank tag fails here instead of crashing on
    // Assign.
    ASSERT_NE(copy, nullptr);
    copy->Assign(*source);
    source.reset();  // the copy must not share anything with its source
    EXPECT_EQ(ToHex(RecordOf(*copy)), ToHex(FromHex(GetParam().record)));
}

TEST_P(ControlTags, CutBodiesFailCleanly)
{
    ExpectCutBodiesFailCleanly(GetParam().make, ContextFor(10));
}

INSTANTIATE_TEST_SUITE_P(Table, ControlTags, ::testing::ValuesIn(controlCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- decisions the table does not show

TEST(FrameLabel, OnlyASingleByteAfterTheNameIsTheAnchor)
{
    // Each row pairs a body with whether it must read as an anchor. Exactly one byte after the
    // name's terminator sets IsAnchor, while zero or two trailing bytes leave it false; the name
    // reads as "a" either way.
    struct {
        const char* body;
        bool anchor;
    } const rows[] = {
        {"61 00", false},
        {"61 00 01", true},
        {"61 00 01 00", false},  // two bytes after the name: not ours to interpret
    };
    for (const auto& row : rows) {
        TSWFFrameLabel label;
        ReadBodyInto(label, FromHex(row.body));
        EXPECT_EQ(label.Name, "a");
        EXPECT_EQ(label.IsAnchor, row.anchor) << row.body;
    }
}

TEST(FrameLabel, MinVersionRisesWithTheAnchor)
{
    // A plain label reports version 3, and turning it into an anchor raises that to 6.
    TSWFFrameLabel label("intro");
    EXPECT_EQ(label.MinVersion(), 3);
    label.IsAnchor = true;
    EXPECT_EQ(label.MinVersion(), 6);
}

TEST(ExportAssets, AddingAKnownNameReplacesItsId)
{
    TSWFExportAssets assets;
    // Re-adding "a" with 7 replaces its ID in place: the list keeps two entries and "a" stays
    // first. FindAsset returns -1 for a name never added.
    assets.SetAsset("a", 1);
    assets.SetAsset("b", 2);
    assets.SetAsset("a", 7);
    ASSERT_EQ(assets.Assets.size(), 2u);
    EXPECT_EQ(assets.FindAsset("a"), 7);
    EXPECT_EQ(assets.FindAsset("b"), 2);
    EXPECT_EQ(assets.FindAsset("c"), -1);
    EXPECT_EQ(assets.Assets[0].Name, "a");
}

TEST(ExportAssets, ACountLargerThanTheBodyIsAnErrorNotAnAllocation)
{
    TSWFExportAssets assets;
    assets.SetAsset("keep", 9);
    // The count 0xFFFF claims far more entries than the six-byte body can hold. The read must
    // throw instead of reserving space for them, and the asset set before the read must survive
    // the failure.
    EXPECT_THROW(ReadBodyInto(assets, FromHex("FF FF 01 00 61 00")), ESWFFormatError);
    EXPECT_EQ(assets.FindAsset("keep"), 9);
}

TEST(FileAttributes, KeepsEveryBitOfTheFlagByte)
{
    // All 256 byte values, including bits with no named field, must come back from FlagByte
    // unchanged.
    for (int value = 0; value < 256; ++value) {
        TSWFFileAttributes tag;
        ReadBodyInto(tag, Bytes{static_cast<std::uint8_t>(value), 0, 0, 0});
        EXPECT_EQ(tag.FlagByte(), value);
    }
}

TEST(SceneAndFrameLabelData, AHugeCountIsRejected)
{
    TSWFDefineSceneAndFrameLabelData tag;
    // The leading count is far larger than the bytes that follow, so the read must throw rather
    // than allocate for it.
    EXPECT_THROW(ReadBodyInto(tag, FromHex("FF FF FF FF 0F 00")), ESWFFormatError);
}

} // namespace
