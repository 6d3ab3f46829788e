// The anchor editor's rules: picture size at an image zoom, frame rectangles, point boxes, adding,
// inserting, dragging and removing points, the fields' limits and what OK and Cancel leave in the slide.
#include "project/defaults.h"
#include "project/pan_zoom_edit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reduces a path to its points' X and Y in order, dropping every other field, so a whole path can
// be compared with a short list of expected positions.
std::vector<QPoint> positions(const TPanZoomPath& path)
{
    std::vector<QPoint> result;
    for (const TPanZoomPoint& point : path.Points)
        result.emplace_back(point.X, point.Y);
    return result;
}

// Builds a 400×300 image slide holding exactly the given positions, each made by NewPanZoomPoint
// so all other fields carry new-point values; the press, drag and remove tests index into this
// layout.
TSlide slideWithPoints(std::initializer_list<QPoint> points)
{
    TSlide slide = NewSlide(QStringLiteral("/p/photo.jpg"), 400, 300);
    // NewSlide already fills in the default points, so without the clear the given points would
    // follow them and every index the tests check would shift.
    slide.PanZoom.Points.clear();
    for (QPoint p : points)
        slide.PanZoom.Points.push_back(NewPanZoomPoint(p.x(), p.y()));
    return slide;
}

// One picture-size case: the movie size, the image zoom in percent, the image's own size and the
// size expected on screen.
struct PictureCase {
    int movieWidth, movieHeight, zoom;
    QSize image;
    QSize expected;
};

TEST(PanZoomPicture, SizeCoversTheMovieAtTheZoom)
{
    // The rows encode the rule: the image is scaled by the larger of movieWidth / imageWidth and
    // movieHeight / imageHeight so it covers the movie, then by zoom / 100; 200×300 gives max(2,
    // 1) = 2 and 400×600, and zoom 50 on 800×400 gives 0.375 and 300×150. Zoom -1 and 0 both leave
    // the image at its own size.
    const PictureCase cases[] = {
        {400, 300, 100, {800, 400}, {600, 300}},   // s = max(0.5, 0.75)
        {400, 300, 200, {800, 400}, {1200, 600}},  // twice the cover size
        {400, 300, 50, {800, 400}, {300, 150}},
        {400, 300, 100, {200, 300}, {400, 600}},   // the width decides
        {400, 300, 100, {300, 200}, {450, 300}},   // the height decides
        {400, 300, 100, {3, 3}, {400, 400}},       // rounded: 133.33 × 3
        {400, 300, -1, {800, 400}, {800, 400}},    // original size
        {400, 300, 0, {123, 45}, {123, 45}},
    };
    for (const PictureCase& c : cases) {
        // The rows carry no names, so the trace labels any failure in the loop with the case's
        // inputs.
        SCOPED_TRACE(testing::Message() << c.movieWidth << "x" << c.movieHeight << " zoom " << c.zoom << " image "
                                        << c.image.width() << "x" << c.image.height());
        EXPECT_EQ(PanZoomPictureSize(c.movieWidth, c.movieHeight, c.zoom, c.image), c.expected);
    }
    // The unrounded factor for the first case is the same 0.75 that produced 600×300.
    EXPECT_DOUBLE_EQ(PanZoomPictureFactor(400, 300, 100, {800, 400}), 0.75);
}

// One frame case: the point's position and scale, the movie size, and the rectangle the movie
// shows around that point.
struct FrameCase {
    int x, y, scale, movieWidth, movieHeight;
    QRect expected;
};

TEST(PanZoomFrame, RegionTheMovieShowsAroundAPoint)
{
    // The region is the movie size divided by scale / 100 and centred on the point. At scale 200
    // on 400×300 it is 200×150, and the centre 200,150 puts its corner at 100,75. At scale 150 the
    // height is 200, so its half 100 puts the corner at y = 105 - 100 = 5. At scale 0, treated as
    // 1, the width is 40000 and its half 20000 puts the corner at 10 - 20000 = -19990.
    const FrameCase cases[] = {
        {200, 150, 100, 400, 300, {0, 0, 400, 300}},
        {200, 150, 200, 400, 300, {100, 75, 200, 150}},   // half-sized region
        {140, 105, 150, 400, 300, {7, 5, 267, 200}},      // 266.67 rounds up; its half 133.33 down
        {0, 0, 50, 400, 300, {-400, -300, 800, 600}},     // larger than the movie
        {100, 100, 100, 401, 301, {-100, -50, 401, 301}}, // halves 200.5 and 150.5 go to the even neighbour
        {10, 10, 0, 400, 300, {-19990, -14990, 40000, 30000}}, // a scale below 1 counts as 1
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.x << "," << c.y << " scale " << c.scale);
        TPanZoomPoint point = NewPanZoomPoint(c.x, c.y);
        point.Scale = c.scale;
        EXPECT_EQ(PanZoomFrameRect(point, c.movieWidth, c.movieHeight), c.expected);
    }
}

// The sizes fit 1000 divided by the view zoom: 1000 / 30 gives 33, and 2000% still gives a box of
// at least 1 pixel.
TEST(PanZoomBoxes, BoxSizeFollowsTheViewZoomAndTheLaterPointWins)
{
    EXPECT_EQ(PanZoomBoxSize(100), 10);
    EXPECT_EQ(PanZoomBoxSize(50), 20);
    EXPECT_EQ(PanZoomBoxSize(30), 33);
    EXPECT_EQ(PanZoomBoxSize(2000), 1);

    TPanZoomPath path;
    // The first two centres are only 4 pixels apart, so their 10-pixel boxes overlap and the tie
    // rule can be checked.
    path.Points = {NewPanZoomPoint(100, 100), NewPanZoomPoint(104, 100), NewPanZoomPoint(300, 300)};
    struct HitCase {
        QPoint at;
        int expected;
    };
    // By these rows a box of size 10 covers centre - 5 through centre + 4 inclusive: 95 is inside
    // and 94 outside on the left, 304 inside and 305 outside on the right.
    const HitCase cases[] = {
        {{100, 100}, 1}, // inside both overlapping boxes: the one drawn on top
        {{96, 100}, 0},  // only the first box
        {{95, 95}, 0},   // the box's top-left corner
        {{94, 100}, -1},
        {{305, 300}, -1}, // just past the right edge of a 10-pixel box
        {{304, 304}, 2},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        EXPECT_EQ(PanZoomHitPoint(path, c.at, 10), c.expected);
    }
}

TEST(PanZoomZoomText, WholeNumberInItsRangeOrHundred)
{
    // Text is trimmed and read as a whole number. Anything that does not parse gives 100,
    // including decimals, a percent sign and 99999999999, which is beyond int. A number that does
    // parse is clamped to 1..500, so 2147483647 becomes 500.
    const std::pair<const char*, int> cases[] = {
        {"150", 150}, {" 75 ", 75}, {"500", 500}, {"abc", 100}, {"", 100}, {"12.5", 100}, {"125%", 100}, {"0", 1},
        {"-40", 1},   {"501", 500}, {"2147483647", 500}, {"99999999999", 100},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(PanZoomZoomFromText(QString::fromLatin1(text)), expected) << text;
}

TEST(PanZoomZoomText, StoredZoomIsOriginalSizeOrAtMostTheLargestChoice)
{
    // Every stored zoom of 0 or below means original size and comes back as -1. The lowest int is
    // written -2147483647 - 1 because the literal 2147483648 does not fit in an int. Positive
    // values are capped at 500.
    const std::pair<int, int> cases[] = {{-1, -1}, {0, -1}, {-2147483647 - 1, -1}, {1, 1}, {500, 500}, {501, 500},
                                         {2147483647, 500}};
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(BoundedPanZoomZoom(stored), expected) << stored;
}

TEST(PanZoomFields, TypedValuesAreLimitedAndLinkTextsTrimmed)
{
    struct FieldCase {
        TPanZoomFields typed;
        int x, y, alpha, scale, pause, move;
    };
    // The rows show the limits: X and Y 0..4096, alpha 0..100, scale 1..500, pause 0..100 and move
    // 1..100. So pause -1 becomes 0, move 0 becomes 1, and scale 0 becomes 1.
    const FieldCase cases[] = {
        {{-5, 5000, 101, 0, -1, 0, {}, false, {}, {}}, 0, 4096, 100, 1, 0, 1},
        {{4096, 0, 0, 500, 100, 100, {}, false, {}, {}}, 4096, 0, 0, 500, 100, 100},
        {{10, 20, 50, 600, 101, 101, {}, false, {}, {}}, 10, 20, 50, 500, 100, 100},
    };
    for (const FieldCase& c : cases) {
        // A default point is enough: each checked field is expected to equal the limited typed
        // value, whatever the point held before.
        TPanZoomPoint point;
        StorePanZoomFields(c.typed, point);
        EXPECT_EQ(point.X, c.x);
        EXPECT_EQ(point.Y, c.y);
        EXPECT_EQ(point.Alpha, c.alpha);
        EXPECT_EQ(point.Scale, c.scale);
        EXPECT_EQ(point.PauseTime, c.pause);
        EXPECT_EQ(point.MoveTime, c.move);
    }

    TPanZoomFields fields;
    fields.Text = QStringLiteral("  <b>Hi</b> ");
    fields.LinkEnabled = true;
    fields.Link = QStringLiteral("  http://example.org/ \t");
    fields.Target = QStringLiteral(" _blank ");
    TPanZoomPoint point;
    StorePanZoomFields(fields, point);
    EXPECT_EQ(point.Text, "  <b>Hi</b> "); // the caption keeps its spaces
    EXPECT_TRUE(point.LinkEnabled);
    // Link and target lose their surrounding spaces and tabs, unlike the caption above.
    EXPECT_EQ(point.Link, "http://example.org/");
    EXPECT_EQ(point.Target, "_blank");
}

TEST(PanZoomEditor, OpeningANewSlideShowsTheDefaultPointsWithTheSecondSelected)
{
    TSlide slide = NewSlide(QStringLiteral("/p/photo.jpg"), 400, 300);
    TPanZoomEditor editor;
    // On a 400×300 movie the default path ends on the centre 200,150 and starts at 140,105, which
    // is 0.35 of each side.
    editor.begin(slide, 400, 300);
    EXPECT_EQ(positions(editor.path()), (std::vector<QPoint>{{140, 105}, {200, 150}}));
    EXPECT_EQ(editor.selected(), 1);
    EXPECT_EQ(editor.dragged(), -1);
    // No add or insert is pending after opening.
    EXPECT_FALSE(editor.anyMode());
    EXPECT_EQ(editor.path().ImageZoom, 100);
}

TEST(PanZoomEditor, ASlideWithoutPointsStartsFromTheDefaultPathAtTheMovieSize)
{
    TSlide slide = NewSlide(QStringLiteral("/p/photo.jpg"), 400, 300);
    slide.PanZoom.Points.clear();
    slide.PanZoom.ImageZoom = 150;
    TPanZoomEditor editor;
    // The default path is built from the size passed here, not from the slide. On 250×301 the
    // first point is 87.5 → 88 and 105.35 → 105, and the centre is 125 and 150.5 → 150. The
    // slide's zoom of 150 is replaced by 100.
    editor.begin(slide, 250, 301);
    EXPECT_EQ(positions(editor.path()), (std::vector<QPoint>{{88, 105}, {125, 150}}));
    EXPECT_EQ(editor.path().ImageZoom, 100);
    EXPECT_EQ(editor.selected(), 1);
    EXPECT_TRUE(slide.PanZoom.Points.empty()); // opening alone writes nothing
}

// Each case: three points at x = 10, 20, 30 (y = 50), the selection, the mode, the press position and
// the expected points' x and selection afterwards.
struct PressCase {
    const char* name;
    int selected;
    // None presses with no mode set; Add and Insert call startAdd or startInsert first.
    enum { None, Add, Insert } mode;
    QPoint at;
    TPanZoomPress result;
    std::vector<int> xs;
    int selectedAfter;
    // -1 means no point is being dragged after the press.
    int draggedAfter;
};

class PanZoomPressTest : public testing::TestWithParam<PressCase> {};

TEST_P(PanZoomPressTest, PressOnThePicture)
{
    const PressCase& c = GetParam();
    TPanZoomEditor editor;
    editor.begin(slideWithPoints({{10, 50}, {20, 50}, {30, 50}}), 400, 300);
    // Select before the mode is started, since Insert places the new point at the selected index.
    editor.select(c.selected);
    if (c.mode == PressCase::Add) editor.startAdd();
    if (c.mode == PressCase::Insert) {
        // Insert is refused without a selection, so a failure here would make the remaining checks
        // meaningless.
        ASSERT_TRUE(editor.startInsert());
    }

    // Box size 4 keeps the three boxes, 10 pixels apart, from overlapping, so a press hits at most
    // one of them; 25,50 falls between two boxes.
    EXPECT_EQ(editor.press(c.at, 4), c.result);
    std::vector<int> xs;
    for (const TPanZoomPoint& point : editor.path().Points)
        xs.push_back(point.X);
    EXPECT_EQ(xs, c.xs);
    EXPECT_EQ(editor.selected(), c.selectedAfter);
    EXPECT_EQ(editor.dragged(), c.draggedAfter);
    // Every press ends add or insert mode, whatever it did.
    EXPECT_FALSE(editor.anyMode());
}

// Add always appends and selects the new last point, even when pressed on a box. Insert puts the
// new point at the selected index, moves the old point one on, and selects the new point. Without
// a mode, a press on an unselected box selects it and drags it. Each row's name becomes the test's
// name, so it must be a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanZoomPressTest,
    testing::Values(
        PressCase{"AddAppendsAndSelects", 0, PressCase::Add, {99, 7}, TPanZoomPress::Added, {10, 20, 30, 99}, 3, -1},
        PressCase{"AddOnABoxStillAdds", 0, PressCase::Add, {20, 50}, TPanZoomPress::Added, {10, 20, 30, 20}, 3, -1},
        PressCase{"InsertGoesBeforeTheSelected", 1, PressCase::Insert, {99, 7}, TPanZoomPress::Added,
                  {10, 99, 20, 30}, 1, -1},
        PressCase{"InsertBeforeTheFirst", 0, PressCase::Insert, {99, 7}, TPanZoomPress::Added, {99, 10, 20, 30}, 0, -1},
        PressCase{"PressOnAnotherBoxSelectsAndDrags", 2, PressCase::None, {11, 51}, TPanZoomPress::SelectDrag,
                  {10, 20, 30}, 0, 0},
        PressCase{"PressOnTheSelectedBoxDrags", 1, PressCase::None, {20, 50}, TPanZoomPress::Drag, {10, 20, 30}, 1, 1},
        PressCase{"PressElsewhereDoesNothing", 1, PressCase::None, {25, 50}, TPanZoomPress::None, {10, 20, 30}, 1,
                  -1}),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST(PanZoomEditor, NewPointsHaveTheDocumentedValues)
{
    TPanZoomEditor editor;
    editor.begin(slideWithPoints({{10, 50}}), 400, 300);
    editor.startAdd();
    // In add mode the press ignores boxes, so the box size does not matter here.
    editor.press({5, 6}, 10);
    const TPanZoomPoint& point = editor.path().Points.back();
    EXPECT_EQ(point, NewPanZoomPoint(5, 6));
    EXPECT_EQ(point.Alpha, 100);
    EXPECT_EQ(point.Scale, 100);
    EXPECT_EQ(point.PauseTime, 1);
    EXPECT_EQ(point.MoveTime, 3);
    EXPECT_TRUE(point.Text.isEmpty());
    EXPECT_FALSE(point.LinkEnabled);
    EXPECT_TRUE(point.Link.isEmpty());
    EXPECT_TRUE(point.Target.isEmpty());
}

TEST(PanZoomEditor, DraggingToANegativePositionIsKeptUntilTheFieldIsTyped)
{
    TPanZoomEditor editor;
    editor.begin(slideWithPoints({{10, 50}, {20, 50}}), 400, 300);
    // After opening, the second point is selected, so pressing the first box both selects and
    // drags it.
    ASSERT_EQ(editor.press({10, 50}, 10), TPanZoomPress::SelectDrag);
    // While a drag is active, positions are stored as given, with no limits, even negative or
    // beyond 4096.
    EXPECT_TRUE(editor.dragTo({-30, -4}));
    EXPECT_TRUE(editor.dragTo({-40, 5000}));
    editor.release();
    // After release there is no dragged point, so further moves are refused and change nothing.
    EXPECT_FALSE(editor.dragTo({1, 1}));
    EXPECT_EQ(editor.path().Points[0].X, -40);
    EXPECT_EQ(editor.path().Points[0].Y, 5000);

    // The fields show the limited values; typing into X writes every field, limited.
    TPanZoomFields fields = PanZoomFieldsOf(*editor.selectedPoint());
    EXPECT_EQ(fields.X, 0);
    EXPECT_EQ(fields.Y, 4096);
    fields.X = -7;
    // storeFields writes every field from the form, so Y is limited to 4096 too, though only X was
    // changed.
    ASSERT_TRUE(editor.storeFields(fields));
    EXPECT_EQ(editor.path().Points[0].X, 0);
    EXPECT_EQ(editor.path().Points[0].Y, 4096);
}

TEST(PanZoomEditor, RemovingSelectsThePointBeforeAndKeepsTheLastOne)
{
    struct RemoveCase {
        int selected;
        std::vector<int> xs;
        int selectedAfter;
    };
    const RemoveCase cases[] = {
        {2, {10, 20}, 1},
        {1, {10, 30}, 0},
        {0, {20, 30}, 0}, // no point before the first: the new first point
    };
    // A fresh editor per case, because each removal changes the path.
    for (const RemoveCase& c : cases) {
        SCOPED_TRACE(c.selected);
        TPanZoomEditor editor;
        editor.begin(slideWithPoints({{10, 50}, {20, 50}, {30, 50}}), 400, 300);
        editor.select(c.selected);
        ASSERT_TRUE(editor.removeSelected());
        std::vector<int> xs;
        for (const TPanZoomPoint& point : editor.path().Points)
            xs.push_back(point.X);
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(editor.selected(), c.selectedAfter);
    }

    TPanZoomEditor editor;
    editor.begin(slideWithPoints({{10, 50}}), 400, 300);
    const TPanZoomPath before = editor.path();
    // The last remaining point cannot be removed; the call returns false and leaves the path and
    // selection unchanged.
    EXPECT_FALSE(editor.removeSelected());
    EXPECT_EQ(editor.path(), before);
    EXPECT_EQ(editor.selected(), 0);
}

TEST(PanZoomEditor, SelectingOutOfRangeIsIgnoredAndInsertNeedsASelection)
{
    TPanZoomEditor editor;
    editor.begin(slideWithPoints({{10, 50}, {20, 50}}), 400, 300);
    // Indices outside 0..count-1 leave the selection where it was.
    editor.select(5);
    EXPECT_EQ(editor.selected(), 1);
    editor.select(-1);
    EXPECT_EQ(editor.selected(), 1);
    editor.select(0);
    EXPECT_EQ(editor.selected(), 0);

    // An editor never given a slide has no selection, so Insert and storing fields both fail.
    TPanZoomEditor unopened;
    EXPECT_FALSE(unopened.startInsert());
    EXPECT_FALSE(unopened.insertMode());
    EXPECT_FALSE(unopened.storeFields({}));
}

TEST(PanZoomEditor, ImageScaleChoices)
{
    TPanZoomEditor editor;
    editor.begin(slideWithPoints({{10, 50}}), 400, 300);
    editor.setOriginalSize();
    EXPECT_EQ(editor.path().ImageZoom, -1);
    editor.setScaleToSlide(QStringLiteral("250"));
    EXPECT_EQ(editor.path().ImageZoom, 250);
    // Text that is not a number falls back to 100, as in PanZoomZoomFromText.
    editor.setScaleToSlide(QStringLiteral("big"));
    EXPECT_EQ(editor.path().ImageZoom, 100);
    EXPECT_EQ(editor.path().Points[0].X, 10); // points keep their coordinates
}

TEST(PanZoomEditor, OkWritesThePathOnlyAndCancelKeepsTheSlide)
{
    TSlide slide = NewSlide(QStringLiteral("/p/photo.jpg"), 400, 300);
    // A non-default effect makes it visible if writeBack touched anything besides the path.
    slide.Effect = 5;
    const TSlide original = slide;

    TPanZoomEditor editor;
    editor.begin(slide, 400, 300);
    editor.startAdd();
    // The default path has two points, so the added point is at index 2 and selected; after index
    // 0 is removed, the caption point is at index 1 of two.
    editor.press({1, 2}, 10);
    TPanZoomFields fields = PanZoomFieldsOf(*editor.selectedPoint());
    fields.Text = QStringLiteral("caption");
    editor.storeFields(fields);
    editor.select(0);
    editor.removeSelected();
    editor.setScaleToSlide(QStringLiteral("200"));

    // Cancel: the editor's work is simply dropped.
    EXPECT_EQ(slide, original);

    // Taking the editor's path into the slide is what OK does; until then the slide is left as it
    // was.
    editor.writeBack(slide);
    EXPECT_EQ(slide.PanZoom, editor.path());
    EXPECT_EQ(slide.PanZoom.ImageZoom, 200);
    EXPECT_EQ(slide.PanZoom.PointCount(), 2);
    EXPECT_EQ(slide.PanZoom.Points[1].Text, "caption");
    TSlide withoutPath = slide;
    withoutPath.PanZoom = original.PanZoom;
    EXPECT_EQ(withoutPath, original); // Effect and everything else untouched
}

TEST(PanZoomEditor, TemporaryPathIsPutBack)
{
    TSlide slide = NewSlide(QStringLiteral("/p/photo.jpg"), 400, 300);
    const TPanZoomPath own = slide.PanZoom;
    // A default path for a different movie size, with original-size zoom, so it surely differs
    // from the slide's own path.
    TPanZoomPath edited = DefaultPanZoomPath(800, 600);
    edited.ImageZoom = -1;
    {
        // While the guard lives the slide carries the edited path; when it is destroyed at the
        // brace the slide's own path is back.
        TTemporaryPanZoomPath temporary(slide, edited);
        EXPECT_EQ(slide.PanZoom, edited);
    }
    EXPECT_EQ(slide.PanZoom, own);
}

} // namespace
