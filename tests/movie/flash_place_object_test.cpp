// Placements of the movie builder: exact PlaceObject2 bytes, when a translation stores a matrix, the choice
// between PlaceObject2 and PlaceObject3 with the version each needs, and clip actions sized for the movie.
#include "movie/flash_place_object.h"

#include "movie/flash_movie.h"
#include "movie/flash_shape.h"
#include "movie/flash_sprite.h"

#include "flash_test_util.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using flashtest::Bytes;

TEST(FlashPlaceObject, NamedPlacementWithoutMatrixHasTheExactBytes)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    movie.SetNextCharacterId(7);
    TFlashPlaceObject* placement = movie.PlaceObject(movie.AddShape(), 1);
    placement->SetName("mc");
    placement->SetTranslate(0, 0);
    // 0x0688 is code 26, PlaceObject2, with length 8. Flags 0x22 mean a name and a character but
    // no matrix. Then come depth 1, character 7, and "mc" with its terminator.
    EXPECT_EQ(flashtest::Written(*placement), (Bytes{0x88, 0x06, 0x22, 0x01, 0x00, 0x07, 0x00, 0x6D, 0x63, 0x00}));
}

TEST(FlashPlaceObject, TranslationStoresAMatrixUnlessItIsANoOp)
{
    struct Case {
        const char* what;
        std::function<void(TFlashPlaceObject&)> setUp;
        bool hasMatrix;
        std::int32_t x, y;
    };
    // Only a (0, 0) translation on a placement with no prior matrix stores nothing. An earlier
    // scale or translation, or a move placement, keeps a matrix even at (0, 0).
    const Case cases[] = {
        {"(0, 0) on a fresh placement", [](TFlashPlaceObject& p) { p.SetTranslate(0, 0); }, false, 0, 0},
        {"pixels times 20", [](TFlashPlaceObject& p) { p.SetTranslate(3, -4); }, true, 60, -80},
        {"(0, 0) after a scale", [](TFlashPlaceObject& p) { p.SetScale(2.0f, 2.0f); p.SetTranslate(0, 0); }, true, 0,
         0},
        {"(0, 0) back after a translation",
         [](TFlashPlaceObject& p) {
             p.SetTranslate(5, 5);
             p.SetTranslate(0, 0);
         },
         true, 0, 0},
        {"(0, 0) on a move placement",
         [](TFlashPlaceObject& p) {
             p.SetMove(true);
             p.SetTranslate(0, 0);
         },
         true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
        TFlashPlaceObject* placement = movie.PlaceObject(movie.AddShape(), 1);
        c.setUp(*placement);
        const TSWFPlaceObject3& tag = placement->PlaceTag();
        EXPECT_EQ(tag.PlaceFlagHasMatrix, c.hasMatrix);
        EXPECT_EQ(tag.MatrixIfAny() != nullptr, c.hasMatrix);
        if (tag.MatrixIfAny()) {
            EXPECT_EQ(tag.MatrixIfAny()->X, c.x);
            EXPECT_EQ(tag.MatrixIfAny()->Y, c.y);
        }
        const Bytes bytes = flashtest::Written(*placement);
        ASSERT_GT(bytes.size(), 2u);
        // Byte 2 is the flags byte after the 2-byte short tag header, and 0x04 in it is the matrix
        // flag.
        EXPECT_EQ((bytes[2] & 0x04) != 0, c.hasMatrix) << "matrix flag as written";
    }
}

TEST(FlashPlaceObject, ScaleIsAFactorOfOne)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    TFlashPlaceObject* placement = movie.PlaceObject(movie.AddShape(), 1);
    placement->SetScale(1.5f, 0.25f);
    const TSWFMatrix* matrix = placement->PlaceTag().MatrixIfAny();
    ASSERT_NE(matrix, nullptr);
    EXPECT_TRUE(matrix->HasScale);
    // Scales are 16.16 fixed point: 1.5 × 65536 = 98304 and 0.25 × 65536 = 16384.
    EXPECT_EQ(matrix->ScaleX, 98304);
    EXPECT_EQ(matrix->ScaleY, 16384);
}

TEST(FlashPlaceObject, TheSWF8AdditionsChoosePlaceObject3)
{
    struct Case {
        const char* what;
        std::function<void(TFlashPlaceObject&)> setUp;
        std::uint16_t code;
        int minVersion;
    };
    // A normal blend mode writes nothing new, so the placement stays PlaceObject2 at version 3.
    // Other blend modes, bitmap caching or a filter switch to PlaceObject3 at version 8. Clip
    // actions keep PlaceObject2 and need version 5.
    const Case cases[] = {
        {"plain", [](TFlashPlaceObject&) {}, tagPlaceObject2, 3},
        {"normal blend mode", [](TFlashPlaceObject& p) { p.SetBlendMode(bmNormal); }, tagPlaceObject2, 3},
        {"multiply blend mode", [](TFlashPlaceObject& p) { p.SetBlendMode(bmMultiply); }, tagPlaceObject3, 8},
        {"bitmap caching", [](TFlashPlaceObject& p) { p.SetBitmapCaching(true); }, tagPlaceObject3, 8},
        {"a blur filter", [](TFlashPlaceObject& p) { p.Filters().Add(std::make_unique<TSWFBlurFilter>()); },
         tagPlaceObject3, 8},
        {"clip actions", [](TFlashPlaceObject& p) { p.ClipEventActions(ceLoad).Stop(); }, tagPlaceObject2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
        TFlashPlaceObject* placement = movie.PlaceObject(movie.AddSprite(), 1);
        c.setUp(*placement);
        EXPECT_EQ(placement->MinVersion(), c.minVersion);
        EXPECT_EQ(flashtest::SplitTags(flashtest::Written(*placement)).at(0).code, c.code);
    }
}

TEST(FlashPlaceObject, ClipEventFlagsAreSizedForTheVersionTheMovieIsWrittenFor)
{
    struct Case {
        std::uint8_t version;
        std::size_t flagBytes;  // per event-flag field and end marker
    };
    // Event-flag fields are 2 bytes wide at version 5 and 4 bytes wide at version 6. With 4-byte
    // fields, the expected body below comes to 25 bytes.
    for (const Case c : {Case{5, 2}, Case{6, 4}}) {
        SCOPED_TRACE(static_cast<int>(c.version));
        TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
        movie.SetVersion(c.version);
        TFlashSprite* sprite = movie.AddSprite();
        TFlashPlaceObject* placement = movie.PlaceObject(sprite, 1);
        placement->ClipEventActions(ceEnterFrame).Stop();
        // Asking for the same event again returns the same script, so actions added through
        // separate calls collect in one place.
        EXPECT_EQ(&placement->ClipEventActions(ceEnterFrame), &placement->ClipEventActions(ceEnterFrame));
        const auto tags = flashtest::MakeTags(movie);
        ASSERT_EQ(tags.at(1).code, tagPlaceObject2);
        const Bytes& body = tags.at(1).body;
        // flags, depth, character, reserved UI16, AllEventFlags, EventFlags, size UI32, Stop, end flag, end.
        EXPECT_EQ(body.size(), 1 + 2 + 2 + 2 + c.flagBytes + c.flagBytes + 4 + 1 + 1 + c.flagBytes);
        // 0x82 is the clip-actions flag 0x80 plus the character flag 0x02, with no matrix.
        EXPECT_EQ(body[0], 0x82);
        // Clip actions need only version 5, so building the body leaves both the version-5 and
        // version-6 movies as they were set.
        EXPECT_EQ(movie.Version(), c.version);
    }
}

} // namespace
