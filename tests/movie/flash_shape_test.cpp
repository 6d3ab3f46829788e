// Shapes of the movie builder: the rectangle outline and its split long edges, fills and the bitmap fill
// matrix with and without the edge inset, the shape tag chosen, and definitions kept ahead of their users.
#include "movie/flash_shape.h"

#include "movie/flash_image.h"
#include "movie/flash_movie.h"
#include "swf/shape_tags.h"

#include "flash_test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The shape tag the object writes, read back by the SWF library.
std::unique_ptr<TSWFDefineShape> readBack(TFlashShape& shape)
{
    // Exactly one tag is expected. Any shape tag code is read into a DefineShape3 object, with its
    // code and body size set before ReadFromStream.
    const auto tags = flashtest::SplitTags(flashtest::Written(shape));
    EXPECT_EQ(tags.size(), 1u);
    auto tag = std::make_unique<TSWFDefineShape3>();
    tag->TagID = tags.at(0).code;
    tag->BodySize = static_cast<std::uint32_t>(tags.at(0).body.size());
    TMemoryStream stream(tags.at(0).body);
    TBitsEngine be(stream);
    tag->ReadFromStream(be);
    return tag;
}

TEST(FlashShape, RectangleIsAMoveFourSidesAndTheEnd)
{
    TFlashMovie movie(0, 0, 400, 300, 12.0f, true);
    TFlashShape* shape = movie.AddRectangle(1, 2, 11, 22);
    const auto tag = readBack(*shape);
    EXPECT_EQ(tag->TagID, tagDefineShape2);
    EXPECT_EQ(tag->ShapeID, shape->CharacterId());
    // The pixel rectangle (1, 2)-(11, 22) becomes (20, 40)-(220, 440) in twips.
    EXPECT_EQ(tag->ShapeBounds.Rect(), (TRect{20, 40, 220, 440}));
    // There are six records: a move, four sides and an End.
    ASSERT_EQ(tag->Edges.size(), 6u);
    const auto* move = dynamic_cast<const TSWFStyleChangeRecord*>(tag->Edges[0].get());
    ASSERT_NE(move, nullptr);
    EXPECT_TRUE(move->StateMoveTo);
    // The outline starts at the top-left corner. The sides then go right 200, down 400, left 200
    // and up 400, returning to the start.
    EXPECT_EQ(move->DeltaX, 20);
    EXPECT_EQ(move->DeltaY, 40);
    const std::pair<int, int> sides[] = {{200, 0}, {0, 400}, {-200, 0}, {0, -400}};
    for (int i = 0; i < 4; ++i) {
        const auto* edge = dynamic_cast<const TSWFStraightEdgeRecord*>(tag->Edges[i + 1].get());
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->DeltaX, sides[i].first);
        EXPECT_EQ(edge->DeltaY, sides[i].second);
    }
    EXPECT_EQ(tag->Edges[5]->Kind(), srEnd);
    // AddRectangle only draws the outline; fills and lines have to be added separately.
    EXPECT_EQ(tag->FillStyles.size(), 0u);
    EXPECT_EQ(tag->LineStyles.size(), 0u);
}

TEST(FlashShape, LongSidesAreSplitIntoEdgesOfAtMost65535Twips)
{
    struct Case {
        bool pixels;
        std::int32_t width;   // in the movie's units
        std::size_t records;  // per horizontal side
    };
    // Each split edge is at most 65535 twips. So 65536 needs two edges, 131071 needs three, and
    // 200000 needs four, since three edges cover only 196605. In pixels, 3276 × 20 = 65520 fits
    // one edge, while 3277 × 20 = 65540 needs two.
    const Case cases[] = {
        {false, 65535, 1}, {false, 65536, 2}, {false, 131070, 2}, {false, 131071, 3}, {false, 200000, 4},
        {true, 3276, 1},   {true, 3277, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + (c.pixels ? " px" : " twips"));
        TFlashMovie movie(0, 0, 100, 100, 12.0f, c.pixels);
        TFlashShape* shape = movie.AddRectangle(0, 0, c.width, 10);
        const std::int64_t twips = static_cast<std::int64_t>(c.width) * (c.pixels ? 20 : 1);
        const auto tag = readBack(*shape);
        // Records are a move, n edges for each horizontal side, the two short vertical sides and
        // an End.
        ASSERT_EQ(tag->Edges.size(), 1 + 2 * c.records + 2 + 1);

        // Top side: records 1..n; bottom side follows the right side.
        for (std::size_t side : {std::size_t{1}, c.records + 2}) {
            std::int64_t sum = 0;
            for (std::size_t i = 0; i < c.records; ++i) {
                const auto* edge = dynamic_cast<const TSWFStraightEdgeRecord*>(tag->Edges[side + i].get());
                ASSERT_NE(edge, nullptr);
                EXPECT_LE(std::abs(edge->DeltaX), 65535);
                EXPECT_EQ(edge->DeltaY, 0);
                sum += edge->DeltaX;
            }
            // The edges of each horizontal side add up to the full width in twips. The bottom side
            // runs leftward, so only the absolute sum is compared.
            EXPECT_EQ(std::llabs(sum), twips);
        }
    }
}

TEST(FlashShape, SolidFillChoosesTheShapeTagByAlpha)
{
    struct Case {
        TPackedColor color;
        std::uint16_t code;
        int minVersion;
    };
    // An opaque colour, with 0xFF in the top byte, keeps DefineShape2 at version 2. Partial alpha
    // such as 0x80 needs DefineShape3 at version 3.
    for (const Case c : {Case{0xFF0000FFu, tagDefineShape2, 2}, Case{0x800000FFu, tagDefineShape3, 3}}) {
        SCOPED_TRACE(c.color);
        TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
        TFlashShape* shape = movie.AddRectangle(0, 0, 10, 10);
        shape->AddSolidFill(c.color);
        // FillStyle1 is the 1-based index of the fill in the shape's list.
        EXPECT_EQ(shape->FillStyle1(), 1);
        EXPECT_EQ(shape->MinVersion(), c.minVersion);

        const auto tag = readBack(*shape);
        EXPECT_EQ(tag->TagID, c.code);
        ASSERT_EQ(tag->FillStyles.size(), 1u);
        const auto* fill = dynamic_cast<const TSWFColorFill*>(tag->FillStyles[0].get());
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->Color.R(), 0xFF);
        EXPECT_EQ(fill->Color.G(), 0);
        EXPECT_EQ(fill->Color.B(), 0);
        EXPECT_EQ(fill->Color.A(), c.color >> 24);
        const auto* first = dynamic_cast<const TSWFStyleChangeRecord*>(tag->Edges[0].get());
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->StateFillStyle1);
        // The leading style-change record selects fill 1, so the rectangle is painted with the new
        // fill.
        EXPECT_EQ(first->FillStyle1(), 1);
    }
}

TEST(FlashShape, AShapeWithoutRecordsDropsItsStyleIndex)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    TFlashShape* shape = movie.AddShape();
    shape->AddSolidFill(0xFF00FF00u);
    EXPECT_EQ(shape->FillStyles().size(), 1u);
    // Without records there is nothing to select the fill. The fill is still kept, but FillStyle1
    // stays 0.
    EXPECT_EQ(shape->FillStyle1(), 0);
}

TEST(FlashShape, SecondFillBecomesFillStyle1AndTheFirstCanBeSelectedAgain)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    TFlashShape* shape = movie.AddRectangle(0, 0, 10, 10);
    TSWFColorFill& red = shape->AddSolidFill(0xFF0000FFu);
    shape->AddSolidFill(0xFF00FF00u);
    // The newest fill becomes FillStyle1. SelectFillStyle1 can go back to an earlier fill without
    // adding a copy of it.
    EXPECT_EQ(shape->FillStyle1(), 2);
    shape->SelectFillStyle1(red);
    EXPECT_EQ(shape->FillStyle1(), 1);
    EXPECT_EQ(shape->FillStyles().size(), 2u);
}

TEST(FlashShape, BitmapFillMatrixFollowsKindAndEdgeInset)
{
    struct Case {
        const char* what;
        std::uint8_t version;
        std::uint8_t kind;
        TRect rect;  // pixels
        std::uint16_t imageWidth, imageHeight;
        float scaleX, scaleY;
        std::uint8_t type;
        bool hasScale;
        std::int32_t fixedX, fixedY;  // 16.16
        std::int32_t x, y;            // twips
    };
    // These are worked numbers for the bitmap fill matrix. Fitting 640 px onto 640 image pixels
    // gives 20 twips each, 1310720 in 16.16. Version 7 adds 240 to that and shifts the matrix by
    // -5 twips, while half size gives 10 twips. A 3000 px width over 1 image pixel is capped at
    // 16383. Kind 0 times the factor (40 and 10) and moves to the rectangle's origin (200, 400).
    // Tiling at version 7 gives 195 and 395. Kind 9 writes no scale.
    const Case cases[] = {
        {"fit, version 8: exact", 8, 1, {0, 0, 640, 480}, 640, 480, 1, 1, fsClipBitmap, true, 1310720, 1310720, 0, 0},
        {"fit, version 7: inset and epsilon", 7, 1, {0, 0, 640, 480}, 640, 480, 1, 1, fsClipBitmap, true, 1310960,
         1310960, -5, -5},
        {"fit, half size", 8, 1, {0, 0, 320, 240}, 640, 480, 1, 1, fsClipBitmap, true, 655360, 655360, 0, 0},
        {"fit, scale capped", 8, 1, {0, 0, 3000, 10}, 1, 1, 1, 1, fsClipBitmap, true, 16383 * 65536, 200 * 65536, 0,
         0},
        {"scaled clip, version 8", 8, 0, {10, 20, 30, 40}, 8, 8, 2.0f, 0.5f, fsClipBitmap, true, 40 * 65536,
         10 * 65536, 200, 400},
        {"tiled, version 7", 7, 2, {10, 20, 30, 40}, 8, 8, 1, 1, fsTileBitmap, true, 20 * 65536, 20 * 65536, 195,
         395},
        {"unknown kind: identity", 7, 9, {10, 20, 30, 40}, 8, 8, 1, 1, fsClipBitmap, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFlashMovie movie(0, 0, 400, 300, 12.0f, true);
        movie.SetVersion(c.version);
        TFlashImage* image = movie.AddImage();
        // These four bytes carry no dimensions, so the image size used by the fill comes only from
        // the width and height passed here.
        image->LoadDataFromBytes({0xFF, 0xD8, 0xFF, 0xD9}, true, c.imageWidth, c.imageHeight);
        TFlashShape* shape = movie.AddRectangle(c.rect.Left, c.rect.Top, c.rect.Right, c.rect.Bottom);
        TSWFImageFill& fill = shape->AddBitmapFill(*image, c.kind, c.scaleX, c.scaleY);
        EXPECT_EQ(shape->FillStyle1(), 1);

        const auto tag = readBack(*shape);
        ASSERT_EQ(tag->FillStyles.size(), 1u);
        const auto* written = dynamic_cast<const TSWFImageFill*>(tag->FillStyles[0].get());
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(written->FillStyleType, c.type);
        EXPECT_EQ(written->BitmapID, image->CharacterId());
        // The fill returned by AddBitmapFill already holds the matrix that gets written, so
        // callers can inspect or adjust it.
        EXPECT_EQ(written->BitmapMatrix, fill.BitmapMatrix);
        EXPECT_EQ(written->BitmapMatrix.HasScale, c.hasScale);
        if (c.hasScale) {
            EXPECT_EQ(written->BitmapMatrix.ScaleX, c.fixedX);
            EXPECT_EQ(written->BitmapMatrix.ScaleY, c.fixedY);
        }
        EXPECT_EQ(written->BitmapMatrix.X, c.x);
        EXPECT_EQ(written->BitmapMatrix.Y, c.y);
    }
}

TEST(FlashShape, BitmapFillMovesAnImageMadeLaterAheadOfTheShape)
{
    TFlashMovie movie(0, 0, 400, 300, 12.0f, true);
    TFlashImage* early = movie.AddImage();
    TFlashShape* shape = movie.AddRectangle(0, 0, 10, 10);
    TFlashImage* late = movie.AddImage();
    shape->AddBitmapFill(*early);
    // A bitmap fill moves an image created after the shape in front of it, so the definition comes
    // before its user. An image that is already earlier stays where it is.
    EXPECT_EQ(movie.IndexOf(early), 0);
    EXPECT_EQ(movie.IndexOf(shape), 1);
    shape->AddBitmapFill(*late);
    EXPECT_EQ(movie.IndexOf(early), 0);
    EXPECT_EQ(movie.IndexOf(late), 1);
    EXPECT_EQ(movie.IndexOf(shape), 2);
    EXPECT_EQ(late->CharacterId(), 3) << "moving keeps the id";
}

TEST(FlashShape, LineStylesWidenTheBoundsByHalfTheWidestLine)
{
    TFlashMovie movie(0, 0, 1000, 1000, 12.0f, false);
    TFlashShape* shape = movie.AddRectangle(0, 0, 100, 100);
    shape->AddLineStyle(5, 0xFF000000u);
    shape->AddLineStyle(3, 0xFF000000u);
    EXPECT_EQ(shape->LineStyle(), 2);
    const auto tag = readBack(*shape);
    // The widest line is 5, and half of it, 2 in integer division, widens the tag's bounds on each
    // side. The newest line style becomes the selected one.
    EXPECT_EQ(tag->ShapeBounds.Rect(), (TRect{-2, -2, 102, 102}));
    EXPECT_EQ(shape->Bounds().Rect(), (TRect{0, 0, 100, 100})) << "the shape's own bounds stay";
    ASSERT_EQ(tag->LineStyles.size(), 2u);
    EXPECT_EQ(tag->LineStyles[0]->Width, 5);
}

TEST(FlashShape, TwipsShapeIgnoresThePixelFactor)
{
    TFlashMovie movie(0, 0, 400, 300, 12.0f, true);
    TFlashShape* shape = movie.AddShape();
    // Twips units override the movie's pixel factor, so the coordinates below are not multiplied
    // by 20.
    shape->SetUseTwips(true);
    shape->Edges().MoveTo(10, 10);
    shape->Edges().LineTo(30, 10);
    shape->Edges().CurveTo(40, 10, 40, 20);
    shape->Edges().EndEdges();
    // The records are the move, the line, the curve and the End. The deltas are relative to the
    // current point: the line goes from 10 to 30, and the curve runs control (10, 0) then anchor
    // (0, 10).
    ASSERT_EQ(shape->Records().size(), 4u);
    const auto* line = dynamic_cast<const TSWFStraightEdgeRecord*>(shape->Records()[1].get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->DeltaX, 20);
    const auto* curve = dynamic_cast<const TSWFCurvedEdgeRecord*>(shape->Records()[2].get());
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->ControlDeltaX, 10);
    EXPECT_EQ(curve->ControlDeltaY, 0);
    EXPECT_EQ(curve->AnchorDeltaX, 0);
    EXPECT_EQ(curve->AnchorDeltaY, 10);
}

} // namespace
