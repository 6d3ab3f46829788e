// Sprites of the movie builder: their DefineSprite bytes and frames, frame and init actions, and the
// reordering that keeps what a sprite places ahead of it in the file.
#include "movie/flash_sprite.h"

#include "movie/flash_image.h"
#include "movie/flash_movie.h"
#include "movie/flash_place_object.h"
#include "movie/flash_shape.h"

#include "flash_test_util.h"

#include <gtest/gtest.h>

namespace {

using flashtest::Bytes;
using flashtest::Codes;

// Starting ids at 5 puts that id into the expected tag. The whole tag is compared byte for byte,
// so any change to the header form or to the single default frame shows here.
TEST(FlashSprite, ASpriteNeverGivenAFrameIsWrittenWithOne)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    movie.SetNextCharacterId(5);
    TFlashSprite* sprite = movie.AddSprite();
    EXPECT_EQ(flashtest::Written(*sprite), (Bytes{0xC8, 0x09, 0x05, 0x00, 0x01, 0x00, 0x40, 0x00, 0x00, 0x00}));
    // FrameCount reports 1 even though ShowFrame was never called.
    EXPECT_EQ(sprite->FrameCount(), 1);
}

TEST(FlashSprite, FirstObjectIsPlacedAtDepthOne)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    TFlashShape* shape = movie.AddRectangle(0, 0, 10, 10);
    // Passing a character to AddSprite places it inside the sprite on its first frame.
    TFlashSprite* sprite = movie.AddSprite(shape);
    const auto tags = flashtest::SplitTags(flashtest::Written(*sprite));
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].code, tagDefineSprite);
    const Bytes& body = tags[0].body;
    // The DefineSprite body starts with the sprite id and the frame count, each a 16-bit word, and
    // the nested tags follow from offset 4.
    EXPECT_EQ(flashtest::Word(body, 0), sprite->CharacterId());
    EXPECT_EQ(flashtest::Word(body, 2), 1);
    const auto inner = flashtest::SplitTags(body, 4);
    EXPECT_EQ(Codes(inner), (std::vector<std::uint16_t>{tagPlaceObject2, tagShowFrame, tagEnd}));
    EXPECT_EQ(inner[0].body, (Bytes{0x02, 0x01, 0x00, 0x01, 0x00}));
}

TEST(FlashSprite, FramesCountAndFrameActionsComeBeforeTheirShowFrame)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    TFlashSprite* sprite = movie.AddSprite();
    // A count of 0 still closes one frame, and the actions are not yet set, so that frame gets no
    // DoAction.
    sprite->ShowFrame(0);
    sprite->FrameActions().Stop();
    // The pending Stop goes in front of the first of the two frames closed here, then the actions
    // are cleared, as the next check shows.
    sprite->ShowFrame(2);
    EXPECT_FALSE(sprite->HasFrameActions());
    EXPECT_EQ(sprite->FrameCount(), 3);
    const auto tags = flashtest::SplitTags(flashtest::Written(*sprite));
    // 1 + 2 closed frames give the frame count of 3 in the header.
    EXPECT_EQ(flashtest::Word(tags.at(0).body, 2), 3);
    EXPECT_EQ(Codes(flashtest::SplitTags(tags.at(0).body, 4)),
              (std::vector<std::uint16_t>{tagShowFrame, tagDoAction, tagShowFrame, tagShowFrame, tagEnd}));
}

TEST(FlashSprite, InitActionsFollowTheSpriteAsDoInitAction)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    TFlashSprite* sprite = movie.AddSprite();
    // A plain sprite needs version 3. Init actions raise it to 6 and add a DoInitAction after the
    // DefineSprite.
    EXPECT_EQ(sprite->MinVersion(), 3);
    sprite->InitActions().Stop();
    EXPECT_EQ(sprite->MinVersion(), 6);
    const auto tags = flashtest::SplitTags(flashtest::Written(*sprite));
    ASSERT_EQ(Codes(tags), (std::vector<std::uint16_t>{tagDefineSprite, tagDoInitAction}));
    EXPECT_EQ(tags[1].body, (Bytes{0x01, 0x00, 0x07, 0x00}));
}

TEST(FlashSprite, MinVersionIsTheHighestOfItsTags)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    TFlashSprite* sprite = movie.AddSprite();
    // The blend mode on one placement inside the sprite lifts the sprite's minimum to 8.
    sprite->PlaceObject(movie.AddShape(), 1)->SetBlendMode(bmDarken);
    EXPECT_EQ(sprite->MinVersion(), 8);
    movie.PlaceObject(sprite, 1);
    // The movie version is raised while the stream is made, because the sprite is placed in the
    // movie.
    movie.MakeStream();
    EXPECT_EQ(movie.Version(), 8);
}

TEST(FlashSprite, PlacingACharacterMadeLaterMovesItAheadOfTheSprite)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    TFlashSprite* sprite = movie.AddSprite();
    TFlashImage* image = movie.AddImage();
    // Four bytes given as JPEG data with size 10 × 10 are enough to define the image.
    image->LoadDataFromBytes({0xFF, 0xD8, 0xFF, 0xD9}, true, 10, 10);
    TFlashShape* shape = movie.AddRectangle(0, 0, 10, 10);
    shape->AddBitmapFill(*image);
    sprite->PlaceObject(shape, 1);
    // The shape and its image were added after the sprite. Placing the shape in the sprite moves
    // both ahead, and the image goes before the shape because the shape's fill refers to it.
    movie.PlaceObject(sprite, 1);

    EXPECT_LT(movie.IndexOf(image), movie.IndexOf(shape));
    EXPECT_LT(movie.IndexOf(shape), movie.IndexOf(sprite));
    EXPECT_EQ(Codes(flashtest::MakeTags(movie)),
              (std::vector<std::uint16_t>{tagDefineBitsJPEG2, tagDefineShape2, tagDefineSprite, tagPlaceObject2,
                                          tagShowFrame, tagEnd}));
}

TEST(FlashSprite, ACharacterAlreadyAheadStaysWhereItIs)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    TFlashShape* first = movie.AddRectangle(0, 0, 1, 1);
    TFlashShape* between = movie.AddRectangle(0, 0, 2, 2);
    TFlashSprite* sprite = movie.AddSprite(first);
    // first already precedes the sprite, so nothing moves and between keeps its place in between.
    EXPECT_EQ(movie.IndexOf(first), 0);
    EXPECT_EQ(movie.IndexOf(between), 1);
    EXPECT_EQ(movie.IndexOf(sprite), 2);
}

TEST(FlashSprite, RemoveObjectAddsTheRemovalToTheSpriteTimeline)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    TFlashSprite* sprite = movie.AddSprite();
    // With no ShowFrame called, the removal lands in the single default frame.
    sprite->RemoveObject(2);
    const auto tags = flashtest::SplitTags(flashtest::Written(*sprite));
    EXPECT_EQ(Codes(flashtest::SplitTags(tags.at(0).body, 4)),
              (std::vector<std::uint16_t>{tagRemoveObject2, tagShowFrame, tagEnd}));
}

} // namespace
