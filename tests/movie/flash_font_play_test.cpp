// Plays a movie whose text field shows large black text in a font embedded from DejaVu Sans, and checks
// the screenshot for glyph pixels where the field is and none above it. Skipped when the player harness,
// its npm packages, node or Chromium are missing.
#include "movie/flash_font.h"

#include "movie/flash_movie.h"
#include "swf/place_tags.h"
#include "swf/text_tags.h"

#include "flash_test_png.h"
#include "common/player.h"
#include "common/scratch_dir.h"

#include <gtest/gtest.h>


namespace {

// The stage size in pixels; the screenshot is asserted to have exactly these dimensions.
constexpr int kWidth = 400;
constexpr int kHeight = 200;
// The field, in pixels.
constexpr int kLeft = 20, kTop = 50, kRight = 380, kBottom = 170;

// A pixel counts as glyph ink only when all three channels are below 100. Anti-aliased edge pixels
// lighter than that are left out.
bool dark(const flashtest::TPngImage& shot, int x, int y)
{
    const auto p = shot.At(x, y);
    return p.r < 100 && p.g < 100 && p.b < 100;
}

// Counts over a half-open rectangle: left and top are included, right and bottom are not. The
// field (20, 50, 380, 170) scans 360 × 120 = 43200 pixels.
int darkPixels(const flashtest::TPngImage& shot, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x)
            count += dark(shot, x, y) ? 1 : 0;
    }
    return count;
}

TEST(FlashFontPlay, RuffleDrawsEmbeddedGlyphsOfATextField)
{
    // An empty string means node, Chromium, the harness and its packages were all found; otherwise
    // it names what is absent.
    if (const std::string missing = testcommon::PlayerMissing(); !missing.empty())
        GTEST_SKIP() << "Cannot play movies: " << missing;

    const std::u16string text = u"Lumivale";
    TFlashMovie movie(0, 0, kWidth, kHeight, 12.0f, true);
    movie.SetVersion(8);
    movie.BackgroundColorSet = true;
    movie.BackgroundColor().SetColor(MakeRGBA(255, 255, 255, 255));

    // The font embeds glyphs only for the characters added to it. The field's initial text uses
    // exactly the letters of text, so every glyph it draws is present.
    TFlashFont* font = movie.AddFontByName("DejaVu Sans", false, false, 8);
    font->AddCharsW(text);
    font->SetHasLayout(true);

    auto field = std::make_unique<TSWFDefineEditText>();
    // The field takes the movie's next id and advances the counter, so no later definition reuses
    // it.
    field->CharacterID = movie.NextCharacterId();
    movie.SetNextCharacterId(static_cast<std::uint16_t>(field->CharacterID + 1));
    // Bounds are in twips, 20 per pixel, so the left edge 20 px becomes 400.
    field->Bounds.SetRect(TRect{kLeft * 20, kTop * 20, kRight * 20, kBottom * 20});
    field->HasText = true;
    field->InitialText = "Lumivale";
    field->HasFont = true;
    field->FontID = font->CharacterId();
    // 72 px × 20 = 1440 twips.
    field->FontHeight = 72 * 20;
    field->HasTextColor = true;
    field->TextColor.SetRGBA(MakeRGBA(0, 0, 0, 255));
    // With UseOutlines set, the player renders the embedded glyph shapes for the font id above.
    field->UseOutlines = true;
    field->ReadOnly = true;
    field->NoSelect = true;
    field->HasLayout = true;
    // The id is read before the move, because the move empties field.
    const std::uint16_t fieldId = field->CharacterID;
    movie.Append(std::move(field));

    auto place = std::make_unique<TSWFPlaceObject2>();
    place->SetCharacterID(fieldId);
    place->Depth = 1;
    movie.Append(std::move(place));
    movie.ShowFrame(1);
    movie.MakeStream();

    testcommon::TScratchDir dir;
    const std::string movieFile = dir.File("font.swf");
    movie.SaveToFile(movieFile);
    const std::string shotFile = dir.File("font.png");
    const testcommon::TPlayResult played =
        testcommon::Play(movieFile, {"--strict", "--seconds", "1", "--screenshot", shotFile});
    // A player that never launched skips the test; one that ran and failed fails it at the next
    // assertion.
    if (testcommon::PlayerDidNotStart(played))
        GTEST_SKIP() << "The player did not start: " << played.err;
    ASSERT_EQ(played.exitCode, 0) << "tests/e2e/play failed on " << movieFile;

    const flashtest::TPngImage shot = flashtest::ReadPng(shotFile);
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    const auto corner = shot.At(5, 5);
    // (5, 5) lies outside the field, so it must show the white background: a channel sum above
    // 660.
    EXPECT_GT(corner.r + corner.g + corner.b, 3 * 220) << "white stage";
    // Eight letters 72 pixels high cover thousands of pixels; a field without glyphs shows none.
    const int inside = darkPixels(shot, kLeft, kTop, kRight, kBottom);
    EXPECT_GT(inside, 1500) << "glyph pixels in the text field";
    // Rows 0 through 47 are scanned (kTop - 2 = 48), leaving the two rows just above the field
    // out.
    EXPECT_EQ(darkPixels(shot, 0, 0, kWidth, kTop - 2), 0) << "nothing drawn above the field";
}

} // namespace
