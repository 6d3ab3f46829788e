// The movie builder: the object list and its frames, character ids and typed indexes, the body MakeStream
// builds, version raising, the bitmap edge inset switch and saving.
#include "movie/flash_movie.h"

#include "movie/flash_image.h"
#include "movie/flash_place_object.h"
#include "movie/flash_shape.h"
#include "movie/flash_sprite.h"
#include "swf/asset_tags.h"
#include "swf/control_tags.h"

#include "flash_test_util.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>

namespace {

using flashtest::Bytes;
using flashtest::Codes;

// A character with a chosen minimum version that writes nothing, standing for objects such as an embedded
// video (version 6) or an imported movie that adds frames of its own.
class TProbeObject : public TFlashVisualObject {
public:
    TProbeObject(TFlashMovie& owner, int minVersion, std::uint16_t frames = 0)
        : TFlashVisualObject(owner), minVersion_(minVersion), frames_(frames)
    {
    }
    // MakeStream raises the movie version to at least this value, as the Sorenson video case shows
    // by raising version 5 to 6.
    int MinVersion() const override { return minVersion_; }
    // These frames are added to the movie's own ShowFrame count. In the imported-movie test, 5
    // probe frames plus one ShowFrame give 6.
    std::uint16_t MainTimelineFrames() const override { return frames_; }
    void WriteToStream(TBitsEngine& /*be*/) override {}

private:
    int minVersion_;
    std::uint16_t frames_;
};

TProbeObject* addProbe(TFlashMovie& movie, int minVersion, std::uint16_t frames = 0)
{
    // The cast null pointer only supplies the list type that AddCharacter's signature takes. The
    // probe still gets the next character id and joins the object list.
    return movie.AddCharacter(std::make_unique<TProbeObject>(movie, minVersion, frames),
                              static_cast<TFlashObjectList<TProbeObject>*>(nullptr));
}

TEST(FlashMovie, EmptyMovieIsOnlyTheEndTagAndNoFrame)
{
    TFlashMovie movie(0, 0, 400, 300, 12.0f, true);
    // An empty body is just the End tag: a code-0, length-0 header written as two zero bytes. No
    // frame is added for it.
    EXPECT_EQ(flashtest::MakeBody(movie), (Bytes{0x00, 0x00}));
    EXPECT_EQ(movie.FramesCount(), 0);

    TMemoryStream file;
    movie.SaveToStream(file);
    EXPECT_EQ(movie.Signature(), "FWS");
    // The file is the header plus those two body bytes. Bytes 4..7 hold the total file length,
    // which the test reads back with DWord.
    EXPECT_EQ(file.size(), static_cast<std::size_t>(movie.HeaderSize()) + 2);
    EXPECT_EQ(flashtest::DWord(file.Bytes(), 4), file.size());
}

TEST(FlashMovie, PlacementsWithoutShowFrameGetExactlyOneFrame)
{
    TFlashMovie movie(0, 0, 400, 300, 12.0f, true);
    TFlashShape* shape = movie.AddRectangle(0, 0, 10, 10);
    movie.PlaceObject(shape, 1);
    const auto tags = flashtest::MakeTags(movie);
    // Something was placed but no frame was shown, so MakeStream appends one ShowFrame before End.
    EXPECT_EQ(Codes(tags), (std::vector<std::uint16_t>{tagDefineShape2, tagPlaceObject2, tagShowFrame, tagEnd}));
    EXPECT_EQ(movie.FramesCount(), 1);
}

TEST(FlashMovie, PlainPlacementTagsCountAsPlacedToo)
{
    TFlashMovie movie(0, 0, 400, 300, 12.0f, false);
    auto place = std::make_unique<TSWFPlaceObject2>();
    place->SetCharacterID(1);
    place->Depth = 1;
    // A raw PlaceObject2 tag pushed straight into the object list also triggers that implicit
    // frame.
    movie.ObjectList().push_back(std::move(place));
    EXPECT_EQ(Codes(flashtest::MakeTags(movie)), (std::vector<std::uint16_t>{tagPlaceObject2, tagShowFrame, tagEnd}));
    EXPECT_EQ(movie.FramesCount(), 1);
}

TEST(FlashMovie, ShowFrameCountZeroCountsAsOne)
{
    struct Case {
        std::uint16_t count;
        std::uint16_t frames;
    };
    // A count of 0 writes one ShowFrame, the same as a count of 1. A count of N writes N ShowFrame
    // tags, so there are always frames + 1 tags including End.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}}) {
        SCOPED_TRACE(c.count);
        TFlashMovie movie(0, 0, 400, 300, 12.0f, true);
        movie.ShowFrame(c.count);
        EXPECT_EQ(movie.FramesCount(), c.frames) << "counted before the body is built";
        const auto tags = flashtest::MakeTags(movie);
        EXPECT_EQ(tags.size(), c.frames + 1u);
        EXPECT_EQ(movie.FramesCount(), c.frames);
        EXPECT_EQ(tags.back().code, tagEnd);
    }
}

TEST(FlashMovie, FrameActionsGoInFrontOfTheShowFrameAndStartAfreshAfterIt)
{
    TFlashMovie movie(0, 0, 400, 300, 12.0f, true);
    movie.FrameActions().Stop();
    movie.ShowFrame(1);
    // ShowFrame moves the pending script into a DoAction in front of itself. After that,
    // FrameActions hands out a fresh, empty script.
    EXPECT_FALSE(movie.HasFrameActions());
    TFlashActionScript& next = movie.FrameActions();
    EXPECT_TRUE(next.ActionList().Empty());
    next.Play();  // never flushed: lost
    const auto tags = flashtest::MakeTags(movie);
    ASSERT_EQ(Codes(tags), (std::vector<std::uint16_t>{tagDoAction, tagShowFrame, tagEnd}));
    // The DoAction body is 0x07, the Stop action code, followed by the 0x00 that ends the action
    // list.
    EXPECT_EQ(tags[0].body, (Bytes{0x07, 0x00})) << "Stop and the end flag";
}

TEST(FlashMovie, FlushFrameActionsAppendsTheActionsWhereTheTimelineStands)
{
    TFlashMovie movie(0, 0, 400, 300, 12.0f, true);
    movie.ExportAssets("first", 1);
    movie.FrameActions().Stop();
    // The DoAction lands between the two exports, at the point reached in the object list. No
    // ShowFrame is implied, so the frame count stays 0.
    movie.FlushFrameActions();
    movie.ExportAssets("second", 2);
    movie.FlushFrameActions();  // nothing pending: nothing added
    EXPECT_EQ(Codes(flashtest::MakeTags(movie)),
              (std::vector<std::uint16_t>{tagExportAssets, tagDoAction, tagExportAssets, tagEnd}));
    EXPECT_EQ(movie.FramesCount(), 0);
}

TEST(FlashMovie, ATimelineThatEndsWithAnEndTagGetsNoSecondOne)
{
    TFlashMovie movie(0, 0, 400, 300, 12.0f, false);
    movie.ObjectList().push_back(std::make_unique<TSWFShowFrame>());
    movie.ObjectList().push_back(std::make_unique<TSWFEnd>());
    // 0x40 0x00 is the ShowFrame header, code 1 shifted left by 6 with length 0. Since the list
    // already ends with End, only that single 0x00 0x00 follows.
    EXPECT_EQ(flashtest::MakeBody(movie), (Bytes{0x40, 0x00, 0x00, 0x00}));
    EXPECT_EQ(movie.FramesCount(), 1);
}

TEST(FlashMovie, CharactersGetIdsInCreationOrderAndLandInTheirIndexes)
{
    TFlashMovie movie(0, 0, 400, 300, 12.0f, true);
    TFlashImage* image = movie.AddImage();
    TFlashShape* shape = movie.AddRectangle(0, 0, 5, 5);
    TFlashSprite* sprite = movie.AddSprite();
    TFlashPlaceObject* placement = movie.PlaceObject(sprite, 1);

    // Ids start at 1 and follow creation order. The placement takes no id, so the next free id
    // after three characters is 4.
    EXPECT_EQ(image->CharacterId(), 1);
    EXPECT_EQ(shape->CharacterId(), 2);
    EXPECT_EQ(sprite->CharacterId(), 3);
    EXPECT_EQ(movie.NextCharacterId(), 4);
    ASSERT_EQ(movie.ObjectList().size(), 4u);
    EXPECT_EQ(movie.ObjectList()[0].get(), image);
    EXPECT_EQ(movie.ObjectList()[3].get(), placement);

    EXPECT_EQ(movie.Images().FindByID(1), image);
    EXPECT_EQ(movie.Shapes().FindByID(2), shape);
    EXPECT_EQ(movie.Sprites().FindByID(3), sprite);
    // FindByID searches only its own type's index. Id 1 belongs to an image, so Shapes returns
    // null for it.
    EXPECT_EQ(movie.Shapes().FindByID(1), nullptr);
    EXPECT_EQ(movie.Sprites().Count(), 1u);

    movie.SetNextCharacterId(40);  // as an imported movie that took a range
    // After SetNextCharacterId(40), the next character continues from 40, and the image index
    // grows to two entries.
    EXPECT_EQ(movie.AddImage()->CharacterId(), 40);
    EXPECT_EQ(movie.Images().Count(), 2u);
}

TEST(FlashMovie, ObjectsRaiseTheVersionWhenTheBodyIsBuilt)
{
    struct Case {
        const char* what;
        std::uint8_t version;
        std::function<void(TFlashMovie&)> add;
        std::uint8_t expected;
    };
    // Expected versions: alpha images need 3, a probe asks for 6, and a non-normal blend mode
    // needs PlaceObject3 at 8. A Push and Pop script needs 5. A version already above the
    // requirement is kept, as in the second case, where 5 stays 5.
    const Case cases[] = {
        {"image with alpha in a version-2 movie", 2, [](TFlashMovie& m) { m.AddImage()->SetHasAlpha(true); }, 3},
        {"image with alpha never lowers", 5, [](TFlashMovie& m) { m.AddImage()->SetHasAlpha(true); }, 5},
        {"a version-6 object such as a Sorenson video", 5, [](TFlashMovie& m) { addProbe(m, 6); }, 6},
        {"placement with a blend mode", 6,
         [](TFlashMovie& m) { m.PlaceObject(m.AddRectangle(0, 0, 1, 1), 1)->SetBlendMode(bmMultiply); }, 8},
        {"frame actions of a version-5 action", 4,
         [](TFlashMovie& m) {
             m.FrameActions().Push({1}, {ptInteger});
             m.FrameActions().Pop();
             m.ShowFrame(1);
         },
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
        movie.SetVersion(c.version);
        c.add(movie);
        // Objects are only checked when MakeStream builds the body, so adding them leaves Version
        // untouched.
        EXPECT_EQ(movie.Version(), c.version) << "adding alone changes nothing";
        movie.MakeStream();
        EXPECT_EQ(movie.Version(), c.expected);
    }
}

TEST(FlashMovie, BitmapEdgeInsetGoesOffForGoodAtVersionEight)
{
    struct Case {
        const char* what;
        std::function<void(TFlashMovie&)> change;
        bool inset;
    };
    // Once the version has reached 8, the inset stays off even if the version is lowered later.
    // SetCompressed raises the version only to 6 and leaves the inset on. A raise to 8 made by
    // MakeStream turns it off too.
    const Case cases[] = {
        {"new movie", [](TFlashMovie&) {}, true},
        {"version 7", [](TFlashMovie& m) { m.SetVersion(7); }, true},
        {"version 8", [](TFlashMovie& m) { m.SetVersion(8); }, false},
        {"version 9 then back to 6", [](TFlashMovie& m) { m.SetVersion(9); m.SetVersion(6); }, false},
        {"compressed raises only to 6", [](TFlashMovie& m) { m.SetCompressed(true); }, true},
        {"frame rate change at version 8",
         [](TFlashMovie& m) {
             m.SetVersion(8);
             m.SetFPS(25.0f);
         },
         false},
        {"raised to 8 by MakeStream",
         [](TFlashMovie& m) {
             m.PlaceObject(m.AddRectangle(0, 0, 1, 1), 1)->SetBlendMode(bmScreen);
             m.MakeStream();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
        c.change(movie);
        EXPECT_EQ(movie.BitmapEdgeInset(), c.inset);
    }
}

TEST(FlashMovie, RemoveObjectWritesRemoveObject2WithoutACharacter)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    movie.SetNextCharacterId(3);
    TFlashShape* shape = movie.AddShape();
    // The first call passes no character and the second passes the shape, whose id is 3. The
    // expected bytes decode as SWF record headers of the form code << 6 | length. 0x0702 is code
    // 28, RemoveObject2, with length 2 holding depth 2. 0x0144 is code 5, RemoveObject, with
    // length 4 holding character 3 and then depth 2.
    movie.RemoveObject(2);
    movie.RemoveObject(2, shape);
    ASSERT_EQ(movie.ObjectList().size(), 3u);
    EXPECT_EQ(flashtest::Written(*movie.ObjectList()[1]), (Bytes{0x02, 0x07, 0x02, 0x00}));
    EXPECT_EQ(flashtest::Written(*movie.ObjectList()[2]), (Bytes{0x44, 0x01, 0x03, 0x00, 0x02, 0x00}));
}

TEST(FlashMovie, ExportAssetsWritesOnePair)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    TSWFExportAssets* tag = movie.ExportAssets("moviesound", 3);
    ASSERT_EQ(tag->Assets.size(), 1u);
    // 0x0E0F is code 56, ExportAssets, with length 15: a 2-byte count, a 2-byte id, the
    // 10-character name and its terminator. The count 1 and id 3 come first, and the name, its
    // 0x00 and the two End bytes follow.
    Bytes expected{0x0F, 0x0E, 0x01, 0x00, 0x03, 0x00};
    for (char c : std::string("moviesound"))
        expected.push_back(static_cast<std::uint8_t>(c));
    expected.insert(expected.end(), {0x00, 0x00, 0x00});
    EXPECT_EQ(flashtest::MakeBody(movie), expected);
}

TEST(FlashMovie, BackgroundColourIsWrittenFirstOnlyWhenSet)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    movie.BackgroundColor().SetColor(0x00332211);
    movie.ShowFrame(1);
    // Setting the colour alone writes nothing until BackgroundColorSet is true. After that, a
    // SetBackgroundColor tag leads the body: header 0x0243 is code 9 with length 3, and the bytes
    // 11 22 33 come from 0x00332211 low byte first.
    EXPECT_EQ(flashtest::MakeBody(movie), (Bytes{0x40, 0x00, 0x00, 0x00}));
    movie.BackgroundColorSet = true;
    EXPECT_EQ(flashtest::MakeBody(movie), (Bytes{0x43, 0x02, 0x11, 0x22, 0x33, 0x40, 0x00, 0x00, 0x00}));
}

TEST(FlashMovie, ImportedMovieFramesAddToTheFrameCount)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    addProbe(movie, 1, 5);
    movie.ShowFrame(1);
    movie.MakeStream();
    EXPECT_EQ(movie.FramesCount(), 6);
}

TEST(FlashMovie, MakeStreamRebuildsTheBodyFromTheStart)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    movie.PlaceObject(movie.AddRectangle(0, 0, 10, 10), 1);
    // Building twice gives the same bytes, because MakeStream rebuilds the body instead of
    // appending to the last one. The later ShowFrame(2) then adds exactly two ShowFrame tags and
    // no implicit extra frame.
    const Bytes first = flashtest::MakeBody(movie);
    EXPECT_EQ(flashtest::MakeBody(movie), first);
    movie.ShowFrame(2);
    const auto tags = flashtest::MakeTags(movie);
    EXPECT_EQ(Codes(tags), (std::vector<std::uint16_t>{tagDefineShape2, tagPlaceObject2, tagShowFrame, tagShowFrame,
                                                        tagEnd}));
    EXPECT_EQ(movie.FramesCount(), 2);
}

TEST(FlashMovie, ProgressIsReportedPerItemWhileTheBodyIsMade)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    movie.AddRectangle(0, 0, 1, 1);
    movie.AddRectangle(0, 0, 2, 2);
    movie.ShowFrame(2);
    std::vector<int> percents;
    movie.OnProgress = [&](TBasedSWFStream&, int percent, int kind) {
        EXPECT_EQ(kind, pkMakingStream);
        percents.push_back(percent);
    };
    movie.MakeStream();
    // Progress arrives four times, in equal 25 percent steps, ending at 100. Each call is tagged
    // pkMakingStream.
    EXPECT_EQ(percents, (std::vector<int>{25, 50, 75, 100}));
}

TEST(FlashMovie, CompressedMovieSavesAsCWSVersionSixWithTheBodyDeflated)
{
    TFlashMovie movie(0, 0, 550, 400, 12.0f, true);
    movie.SetCompressed(true);
    movie.PlaceObject(movie.AddRectangle(0, 0, 550, 400), 1);
    movie.MakeStream();
    TMemoryStream file;
    movie.SaveToStream(file);
    const Bytes& bytes = file.Bytes();
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "CWS");
    // SetCompressed raised the version byte to 6, and the CWS signature marks a compressed body.
    EXPECT_EQ(bytes[3], 6);

    const std::uint32_t length = flashtest::DWord(bytes, 4);
    // Bytes 4..7 hold the uncompressed file length, so everything after the 8-byte prefix inflates
    // to length - 8 bytes.
    Bytes inflated(length - 8);
    uLongf size = static_cast<uLongf>(inflated.size());
    ASSERT_EQ(uncompress(inflated.data(), &size, bytes.data() + 8, static_cast<uLong>(bytes.size() - 8)), Z_OK);
    ASSERT_EQ(size, inflated.size());
    const Bytes& body = movie.BodyStream().Bytes();
    // headerRest is the part of the header after the 8-byte prefix. Its last two bytes are the
    // frame count, read at headerRest - 2, and the body follows it.
    const std::size_t headerRest = static_cast<std::size_t>(movie.HeaderSize()) - 8;
    EXPECT_EQ(Bytes(inflated.begin() + static_cast<std::ptrdiff_t>(headerRest), inflated.end()), body);
    EXPECT_EQ(flashtest::Word(inflated, headerRest - 2), 1) << "frame count";
}

// Writes a block of bytes as a raw tag while claiming to be tiny, so the body outgrows its reservation.
class TUnderestimatedObject : public TFlashObject {
public:
    TUnderestimatedObject(TFlashMovie& owner, std::size_t size) : TFlashObject(owner), size_(size) {}
    // Reporting a size of 1 while writing 300000 payload bytes checks that the body is not limited
    // to the space the hints reserve.
    std::size_t SizeHint() const override { return 1; }
    void WriteToStream(TBitsEngine& be) override
    {
        TSWFByteCodeTag tag;
        // 200 is a tag code these tests use only for this raw tag. It makes the written records
        // easy to find in the split output.
        tag.RawTagID = 200;
        tag.Data.assign(size_, 0xAB);
        tag.WriteToStream(be);
    }

private:
    std::size_t size_;
};

TEST(FlashMovie, BodyIsCompleteWhateverTheSizeHintsSay)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    movie.Append(std::make_unique<TUnderestimatedObject>(movie, 300000));
    movie.Append(std::make_unique<TUnderestimatedObject>(movie, 10));
    const auto tags = flashtest::MakeTags(movie);
    ASSERT_EQ(Codes(tags), (std::vector<std::uint16_t>{200, 200, tagEnd}));
    EXPECT_EQ(tags[0].body, Bytes(300000, 0xAB));
    EXPECT_EQ(tags[1].body, Bytes(10, 0xAB));
}

TEST(FlashMovie, ABodyStreamGivenByTheCallerIsWrittenInto)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    TMemoryStream mine;
    // The movie writes into the caller's stream instead of its own. OwnsBody reports false, and
    // MakeStream's bytes end up in that stream.
    movie.SetBodyStream(&mine);
    movie.ShowFrame(1);
    movie.MakeStream();
    EXPECT_FALSE(movie.OwnsBody());
    EXPECT_EQ(&movie.BodyStream(), &mine);
    EXPECT_EQ(mine.Bytes(), (Bytes{0x40, 0x00, 0x00, 0x00}));
}

TEST(FlashMovie, PixelUnitsMultiplyCoordinatesByTwenty)
{
    TFlashMovie pixels(0, 0, 400, 300, 12.0f, true);
    // Pixel units multiply by 20, so the 400 x 300 stage becomes 8000 x 6000 twips. A movie made
    // with false takes coordinates as twips unchanged.
    EXPECT_EQ(pixels.MovieRectTwips(), (TRect{0, 0, 8000, 6000}));
    EXPECT_EQ(pixels.AddRectangle(1, 2, 11, 22)->Bounds().Rect(), (TRect{20, 40, 220, 440}));

    TFlashMovie twips(0, 0, 8000, 6000, 12.0f, false);
    EXPECT_EQ(twips.AddRectangle(1, 2, 11, 22)->Bounds().Rect(), (TRect{1, 2, 11, 22}));
}

} // namespace
