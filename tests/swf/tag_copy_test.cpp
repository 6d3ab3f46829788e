/*
 * Checks the generic copy paths of tags, Clone and Assign, on a table of tags from many families,
 * each filled with values, lists and owned records or styles. Every case must clone to the same
 * class and the same record, and must assign fully into a blank tag made by CreateTagByID. A copy
 * must also keep its parts when its source is overwritten. Further tests cover Assign between
 * different classes, keeping the code a tag is written as, and cloning a class with no copy of its
 * own, which falls back to a raw byte-code tag.
 */
#include "swf/action_tags.h"
#include "swf/bitmap_tags.h"
#include "swf/control_tags.h"
#include "swf/font_tags.h"
#include "swf/morph_tags.h"
#include "swf/place_tags.h"
#include "swf/shape_tags.h"
#include "swf/sound_tags.h"
#include "swf/tag_factory.h"
#include "swf/text_tags.h"

#include "shape_test_describe.h"
#include "tag_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

// A tag with some of every kind of field set: values, lists of values, owned records and owned styles.
struct CopyCase {
    const char* name;
    // Called anew for each use, so a test can build its source and an identical twin that shares
    // nothing with it.
    std::function<std::unique_ptr<TSWFObject>()> make;
};

// Wraps a fill function into a factory for a default-made Tag. BodySize is set to 77 after filling
// so that the copy tests can check it travels with Assign.
template <class Tag>
std::function<std::unique_ptr<TSWFObject>()> filled(std::function<void(Tag&)> fill)
{
    return [fill] {
        auto tag = std::make_unique<Tag>();
        fill(*tag);
        tag->BodySize = 77;
        return tag;
    };
}

// A style-change record that moves to (x, y), selects fill style 1 and brings a new style list
// holding one color fill, so copying it means cloning a record that itself owns styles.
std::unique_ptr<TSWFShapeRecord> moveWithNewFill(std::int32_t x, std::int32_t y)
{
    auto change = std::make_unique<TSWFStyleChangeRecord>();
    change->SetMoveTo(x, y);
    change->SetFillStyle1(1);
    auto fill = std::make_unique<TSWFColorFill>();
    fill->Color.SetRGBA(0x80112233);
    change->NewFillStyles().push_back(std::move(fill));
    return change;
}

const CopyCase kCases[] = {
    {"frame_label", filled<TSWFFrameLabel>([](auto& t) {
         t.Name = "intro";
         t.IsAnchor = true;
     })},
    {"start_sound2", filled<TSWFStartSound2>([](auto& t) {
         t.SoundClassName = "Click";
         t.SetLoopCount(3);
         t.Envelope.push_back({10, 20, 30});
     })},
    {"define_sound_with_data", filled<TSWFDefineSound>([](auto& t) {
         t.SoundID = 4;
         t.SoundFormat = sfMP3;
         t.SeekSamples = 9;
         t.Data = {1, 2, 3};
     })},
    {"lossless2", filled<TSWFDefineBitsLossless2>([](auto& t) {
         t.CharacterID = 5;
         t.Width = 2;
         t.Height = 1;
         t.Data = {9, 8, 7};
     })},
    {"jpeg3_with_alpha", filled<TSWFDefineBitsJPEG3>([](auto& t) {
         t.CharacterID = 6;
         t.Data = {0xFF, 0xD8};
         t.AlphaData = {1, 2};
     })},
    {"edit_text", filled<TSWFDefineEditText>([](auto& t) {
         t.CharacterID = 7;
         t.HasText = true;
         t.InitialText = "hello";
         t.HasTextColor = true;
         t.TextColor.SetRGBA(0x7F102030);
     })},
    {"place_object", filled<TSWFPlaceObject>([](auto& t) {
         t.SetCharacterID(8);
         t.Depth = 2;
         t.Matrix.SetTranslate(40, 60);
     })},
    {"place_object3_owning", filled<TSWFPlaceObject3>([](auto& t) {
         t.SetCharacterID(9);
         t.Depth = 3;
         t.Matrix().SetTranslate(1, 2);
         t.SetClassName("Ball");
         // The filter list owns the blur filter, so a copy must clone it and not share it.
         t.FilterList().Add(std::make_unique<TSWFBlurFilter>());
     })},
    {"shape4_with_styles", filled<TSWFDefineShape4>([](auto& t) {
         t.ShapeID = 10;
         auto fill = std::make_unique<TSWFImageFill>();
         fill->BitmapID = 3;
         t.FillStyles.push_back(std::move(fill));
         auto line = std::make_unique<TSWFLineStyle2>();
         line->Width = 20;
         line->FillStyle(fsSolid);
         t.LineStyles.push_back(std::move(line));
         t.Edges.push_back(moveWithNewFill(5, 5));
         t.Edges.push_back(std::make_unique<TSWFStraightEdgeRecord>(10, 0));
         t.Edges.push_back(std::make_unique<TSWFEndShapeRecord>());
     })},
    {"font2_with_glyphs", filled<TSWFDefineFont2>([](auto& t) {
         t.FontID = 11;
         t.FontName = "Sans";
         TSWFGlyphShape glyph;
         glyph.push_back(std::make_unique<TSWFStraightEdgeRecord>(3, 4));
         glyph.push_back(std::make_unique<TSWFEndShapeRecord>());
         t.GlyphShapeTable.push_back(std::move(glyph));
         t.CodeTable.push_back('a');
     })},
    {"morph_shape2", filled<TSWFDefineMorphShape2>([](auto& t) {
         t.CharacterID = 12;
         // Each morph style pairs a start half and an end half with different values, so both
         // halves have to be copied.
         auto fill = std::make_unique<TSWFMorphOf<TSWFColorFill>>();
         fill->Start.Color.SetRGBA(0x11223344);
         fill->End.Color.SetRGBA(0x55667788);
         t.MorphFillStyles.push_back(std::move(fill));
         auto line = std::make_unique<TSWFMorphOf<TSWFLineStyle2>>();
         line->Start.Width = 20;
         line->End.Width = 40;
         t.MorphLineStyles.push_back(std::move(line));
     })},
};

class TagCopyTable : public ::testing::TestWithParam<CopyCase> {};

TEST_P(TagCopyTable, CloneIsOfTheSameClassAndWritesTheSameRecord)
{
    auto source = GetParam().make();
    const Bytes record = RecordOf(*source);
    std::unique_ptr<TSWFObject> copy = source->Clone();
    const TSWFObject& copied = *copy;
    // typeid of a reference to a polymorphic object gives its dynamic class, so the clone must be
    // the derived class and not a base.
    EXPECT_EQ(typeid(copied), typeid(*source));
    EXPECT_EQ(copy->TagID, source->TagID);
    EXPECT_EQ(ToHex(RecordOf(*copy)), ToHex(record));
}

TEST_P(TagCopyTable, AssignIntoANewTagOfTheClassCopiesEverything)
{
    auto source = GetParam().make();
    // The expected record comes from an independently built twin rather than from the source that
    // Assign reads.
    auto copy = GetParam().make();
    // CreateTagByID makes a blank of the class for that code, and Assign must fill every field,
    // BodySize included.
    auto blank = CreateTagByID(source->TagID);
    blank->Assign(*source);
    EXPECT_EQ(blank->BodySize, source->BodySize);
    EXPECT_EQ(ToHex(RecordOf(*blank)), ToHex(RecordOf(*copy)));
}

TEST_P(TagCopyTable, ACopyOwnsItsParts)
{
    auto source = GetParam().make();
    std::unique_ptr<TSWFObject> copy = source->Clone();
    const std::string before = shape_test::Describe(*copy);
    // Rewriting the source in place (a fresh tag of the class over it) leaves the copy as it was.
    source->Assign(*CreateTagByID(source->TagID));
    // Both the description and the record of the copy are unchanged, so no part of it is shared
    // with the overwritten source.
    EXPECT_EQ(shape_test::Describe(*copy), before);
    EXPECT_EQ(ToHex(RecordOf(*copy)), ToHex(RecordOf(*GetParam().make())));
}

INSTANTIATE_TEST_SUITE_P(Tags, TagCopyTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Assign across classes copies the fields the two share. A PlaceObject takes the character id and
// depth from a PlaceObject2 but keeps its own code, and a StartSound2 takes the sound id and in
// point from a StartSound.
TEST(TagCopy, AssignFromAnotherClassCopiesWhatTheTwoShare)
{
    TSWFPlaceObject2 source;
    source.SetCharacterID(21);
    source.Depth = 4;
    source.SetName("clip");
    TSWFPlaceObject plain;
    plain.Assign(source);
    EXPECT_EQ(plain.CharacterID(), 21);
    EXPECT_EQ(plain.Depth, 4);
    EXPECT_EQ(plain.TagID, tagPlaceObject);

    TSWFStartSound sound;
    sound.SoundID = 3;
    sound.SetInPoint(100);
    TSWFStartSound2 sound2;
    sound2.Assign(sound);
    EXPECT_EQ(sound2.SoundID, 3);
    EXPECT_EQ(sound2.InPoint(), 100u);
    EXPECT_EQ(sound2.TagID, tagStartSound2);

    // A tag of an unrelated class gives only the record fields.
    TSWFFrameLabel label("x");
    label.BodySize = 5;
    TSWFRemoveObject2 remove;
    remove.Depth = 9;
    // With no fields in common, only BodySize comes over from the label, and Depth keeps its 9.
    remove.Assign(label);
    EXPECT_EQ(remove.Depth, 9);
    EXPECT_EQ(remove.BodySize, 5u);
}

TEST(TagCopy, AssignKeepsTheCodeTheTagIsWrittenAs)
{
    // The movie builder writes a DefineShape3 object as DefineShape2 by its code.
    TSWFDefineShape3 asShape2;
    // The object's TagID is set to another code, and both Assign and Clone keep that code instead
    // of the class default.
    asShape2.TagID = tagDefineShape2;
    TSWFDefineShape3 source;
    source.ShapeID = 31;
    asShape2.Assign(source);
    EXPECT_EQ(asShape2.TagID, tagDefineShape2);
    EXPECT_EQ(asShape2.ShapeID, 31);
    EXPECT_EQ(asShape2.Clone()->TagID, tagDefineShape2);
}

TEST(TagCopy, AClassWithoutACopyOfItsOwnClonesToItsRecordBytes)
{
    class TForeignTag : public TSWFObject {
    public:
        // Code 15, with no copy code of its own: Clone returns a byte-code tag with RawTagID 15
        // holding the written bytes, so it writes the same record.
        TForeignTag() : TSWFObject(15) {}
        void WriteTagBody(TBitsEngine& be) override { be.WriteWord(0xBEEF); }
    };
    TForeignTag foreign;
    std::unique_ptr<TSWFObject> copy = foreign.Clone();
    const auto* raw = dynamic_cast<const TSWFByteCodeTag*>(copy.get());
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->RawTagID, 15);
    EXPECT_EQ(ToHex(RecordOf(*copy)), ToHex(RecordOf(foreign)));
}

} // namespace
