/*
 * Tests the slide-list editing operations against small projects. These operations are picking the
 * target album, adding files and albums, moving and removing rows, replacing a slide's file, row
 * texts and thumbnails, sorting by file name, modified time or EXIF date, EXIF date parsing and
 * listing a folder's slide files. projectWith builds albums from strings of letters and lettersOf
 * reads them back, so each expected project state is one short string per album. ScriptedQuestion
 * stands in for the user in Remove: it hands out queued answers in order and records every
 * question asked.
 */
#include "project/defaults.h"
#include "project/exif_date.h"
#include "project/folder_files.h"
#include "project/project.h"
#include "project/slide_list_display.h"
#include "project/slide_list_ops.h"
#include "project/slide_sort.h"
#include "imaging/picture_io.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <cstdlib>
#include <deque>

namespace {

// An album row carries -1 as its slide index, since it names no slide.
TSlideListItem albumRow(int album)
{
    return {TSlideListItem::KindAlbum, album, -1};
}

// A slide row names its album and the slide's index within that album.
TSlideListItem slideRow(int album, int slide)
{
    return {TSlideListItem::KindSlide, album, slide};
}

// A project whose albums hold slides named by the given letters: {"abc", "de"} gives album 0 with
// /p/a.jpg, /p/b.jpg, /p/c.jpg and album 1 with /p/d.jpg, /p/e.jpg.
TProject projectWith(const std::vector<QString>& albums)
{
    TProject project(QStringLiteral("/work"));
    for (size_t a = 0; a < albums.size(); ++a) {
        // Album 0 is taken from the new project as it is, and only later albums are appended, so
        // {"abc","de"} appends exactly one album.
        if (a > 0)
            project.appendAlbum(NewAlbum());
        // Names run A0, A1, … by position, which lets albumNames show where each album went after
        // a move.
        project.album(static_cast<int>(a)).Name = QStringLiteral("A%1").arg(a);
        for (const QChar letter : albums[a])
            project.appendSlide(static_cast<int>(a), NewSlide(QStringLiteral("/p/") + letter + ".jpg", 400, 300));
    }
    return project;
}

// The slide letters of every album, e.g. {"bac", "de"}.
std::vector<QString> lettersOf(const TProject& project)
{
    std::vector<QString> result;
    for (const TAlbum& album : project.albums()) {
        QString letters;
        for (const TSlide& slide : album.Slides)
            letters += slide.File.mid(3, 1);
        result.push_back(letters);
    }
    return result;
}

std::vector<QString> albumNames(const TProject& project)
{
    std::vector<QString> names;
    for (const TAlbum& album : project.albums())
        names.push_back(album.Name);
    return names;
}

// Once the queue is empty every further question is answered Cancel, so a test that expects fewer
// questions sees the removal stop rather than go on.
class ScriptedQuestion : public TQuestionSink {
public:
    explicit ScriptedQuestion(std::deque<TAnswer> answers) : answers_(std::move(answers)) {}
    TAnswer Ask(const QString& text) override
    {
        asked << text;
        if (answers_.empty())
            return TAnswer::Cancel;
        const TAnswer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    QStringList asked;

private:
    std::deque<TAnswer> answers_;
};

// --- target album and adding ---

TEST(SlideListTarget, FirstSelectedRowInListOrderNamesTheAlbum)
{
    // An empty selection has no album to name, which TargetAlbum reports as -1.
    EXPECT_EQ(TargetAlbum({}), -1);
    EXPECT_EQ(TargetAlbum({albumRow(2)}), 2);
    EXPECT_EQ(TargetAlbum({slideRow(1, 3)}), 1);
    // Selected later, but earlier in the list: it is the first selected.
    EXPECT_EQ(TargetAlbum({slideRow(2, 0), slideRow(1, 5)}), 1);
}

TEST(SlideListAdd, ThreeFilesGoToTheSelectedSlidesAlbumInOrder)
{
    TProject project = projectWith({"ab", "c"});
    // The movie size is changed before adding, so the new slides' pan-zoom path is built from
    // 250x301; the 88 checked below depends on it.
    project.movie.Width = 250;
    project.movie.Height = 301;
    TSlideListEditor editor(project);
    const int album = TargetAlbum({slideRow(1, 0)});
    ASSERT_EQ(album, 1);
    TSlideListItem last;
    for (const char* file : {"/n/x.jpg", "/n/y.swf", "/n/z.png"})
        last = editor.AddFile(album, QString::fromLatin1(file));

    // The three files are appended after the existing "c", at indexes 1, 2 and 3, and AddFile
    // returns the row of the slide it just added.
    EXPECT_EQ(last, slideRow(1, 3));
    const TAlbum& second = project.album(1);
    ASSERT_EQ(second.SlideCount(), 4);
    EXPECT_EQ(second.Slides[1].File, "/n/x.jpg");
    EXPECT_EQ(second.Slides[2].File, "/n/y.swf");
    EXPECT_EQ(second.Slides[3].File, "/n/z.png");
    EXPECT_EQ(second.Slides[2].Effect, -1);  // NewSlide's kind defaults
    EXPECT_EQ(second.Slides[3].PanZoom.Points[0].X, 88);  // the movie size of the moment
    EXPECT_EQ(project.album(0).SlideCount(), 2);
}

TEST(SlideListAdd, AlbumIsAppendedLast)
{
    TProject project = projectWith({"a", "b"});
    TSlideListEditor editor(project);
    // The new album goes after the two existing ones, so its row is album 2, and it equals a fresh
    // NewAlbum.
    EXPECT_EQ(editor.AddAlbum(), albumRow(2));
    ASSERT_EQ(project.albumCount(), 3);
    EXPECT_EQ(project.album(2), NewAlbum());
}

// --- moving ---

struct MoveCase {
    // up picks MoveUp or MoveDown; selection may list rows out of list order; expected holds the
    // letters per album afterwards, and expectedSelection holds the rows the moved slides now
    // occupy, in list order.
    const char* name;
    bool up;
    std::vector<TSlideListItem> selection;
    std::vector<QString> expected;
    std::vector<TSlideListItem> expectedSelection;
};

class SlideListMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(SlideListMove, MovesSelectedBlockAndStopsAtTheEdge)
{
    const MoveCase& c = GetParam();
    TProject project = projectWith({"abcd", "ef"});
    TSlideListEditor editor(project);
    const std::vector<TSlideListItem> selection = c.up ? editor.MoveUp(c.selection) : editor.MoveDown(c.selection);
    EXPECT_EQ(lettersOf(project), c.expected);
    EXPECT_EQ(selection, c.expectedSelection);
}

// UpBlock moves the adjacent pair b,c above a as one block, giving "bcad" and rows 0,1. In
// UpFirstSlideStops slide 0 cannot rise, so nothing moves, not even c. In
// UpStopsAtOtherAlbumsFirst album 1's block is held at its top, while d in album 0 still swaps
// with c. DownFromTheLastSelected moves c and e down within their own albums.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlideListMove,
    ::testing::Values(
        MoveCase{"UpBlock", true, {slideRow(0, 2), slideRow(0, 1)}, {"bcad", "ef"}, {slideRow(0, 0), slideRow(0, 1)}},
        MoveCase{"UpGap", true, {slideRow(0, 1), slideRow(0, 3)}, {"badc", "ef"}, {slideRow(0, 0), slideRow(0, 2)}},
        MoveCase{"UpFirstSlideStops", true, {slideRow(0, 0), slideRow(0, 2)}, {"abcd", "ef"},
                 {slideRow(0, 0), slideRow(0, 2)}},
        MoveCase{"UpStopsAtOtherAlbumsFirst", true, {slideRow(0, 3), slideRow(1, 0), slideRow(1, 1)},
                 {"abdc", "ef"}, {slideRow(0, 2), slideRow(1, 0), slideRow(1, 1)}},
        MoveCase{"DownBlock", false, {slideRow(0, 1), slideRow(0, 2)}, {"adbc", "ef"}, {slideRow(0, 2), slideRow(0, 3)}},
        MoveCase{"DownLastSlideStops", false, {slideRow(0, 0), slideRow(0, 3)}, {"abcd", "ef"},
                 {slideRow(0, 0), slideRow(0, 3)}},
        MoveCase{"DownFromTheLastSelected", false, {slideRow(0, 2), slideRow(1, 0)}, {"abdc", "fe"},
                 {slideRow(0, 3), slideRow(1, 1)}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(SlideListMove, AlbumsMoveWithTheirSlides)
{
    TProject project = projectWith({"ab", "c", "d"});
    TSlideListEditor editor(project);
    // Album 2 swaps places with album 1 and takes its slide "d" along, and the returned selection
    // is the album's new row.
    EXPECT_EQ(editor.MoveUp({albumRow(2)}), std::vector{albumRow(1)});
    EXPECT_EQ(albumNames(project), (std::vector<QString>{"A0", "A2", "A1"}));
    EXPECT_EQ(lettersOf(project), (std::vector<QString>{"ab", "d", "c"}));
    // Album 0 is already at the top, so the selected block of albums 0 and 1 stays where it is.
    EXPECT_EQ(editor.MoveUp({albumRow(0), albumRow(1)}), (std::vector{albumRow(0), albumRow(1)}));
    EXPECT_EQ(albumNames(project), (std::vector<QString>{"A0", "A2", "A1"}));
}

// --- removing ---

struct RemoveCase {
    const char* name;
    // answers feeds ScriptedQuestion, questions is how many it must be asked, completed is the
    // expected TRemoveResult flag, and onlyAlbumError expects exactly one kOnlyAlbumMessage
    // report.
    std::vector<QString> albums;
    std::vector<TSlideListItem> selection;
    std::deque<TAnswer> answers;
    std::vector<QString> expected;
    std::vector<TSlideListItem> expectedSelection;
    bool completed;
    int questions;
    bool onlyAlbumError;
};

class SlideListRemove : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(SlideListRemove, RemovesAndSelectsTheRightRowAfterwards)
{
    const RemoveCase& c = GetParam();
    TProject project = projectWith(c.albums);
    TSlideListEditor editor(project);
    ScriptedQuestion question(c.answers);
    QStringList errors;
    const TRemoveResult result =
        editor.Remove(c.selection, question, [&](const QString& text) { errors << text; });

    EXPECT_EQ(lettersOf(project), c.expected);
    EXPECT_EQ(result.Selection, c.expectedSelection);
    EXPECT_EQ(result.Completed, c.completed);
    EXPECT_EQ(question.asked.size(), c.questions);
    // Slide removal asks nothing, and every question that is asked is the album-deletion question.
    for (const QString& asked : question.asked)
        EXPECT_EQ(asked, QString::fromLatin1(kDeleteAlbumQuestion));
    EXPECT_EQ(errors, c.onlyAlbumError ? QStringList{QString::fromLatin1(kOnlyAlbumMessage)} : QStringList{});
}

// In AlbumCancelKeepsItAndTheRestSelected, Yes removes a, and Cancel on the next album stops the
// run with Completed false. The unremoved c and d stay selected at their new rows 1 and 2. In
// LastRemainingAlbumIsRefusedAfterTheOthers, the second album becomes the only one left once a is
// gone. It is refused with the error and no second question. In SlidesOfTwoAlbums b and c go,
// leaving "a" and "d", and the selection lands on d at (1, 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, SlideListRemove,
    ::testing::Values(
        RemoveCase{"LastSlideSelectsPrevious", {"abc"}, {slideRow(0, 2)}, {}, {"ab"}, {slideRow(0, 1)}, true, 0, false},
        RemoveCase{"FirstSlideSelectsNextAtItsNewPlace", {"abc"}, {slideRow(0, 0)}, {}, {"bc"}, {slideRow(0, 0)},
                   true, 0, false},
        RemoveCase{"OnlySlideSelectsItsAlbum", {"a", "b"}, {slideRow(1, 0)}, {}, {"a", ""}, {albumRow(1)}, true, 0,
                   false},
        RemoveCase{"SeveralSlidesFromTheFirstSelected", {"abcd"}, {slideRow(0, 3), slideRow(0, 1)}, {}, {"ac"},
                   {slideRow(0, 1)}, true, 0, false},
        RemoveCase{"SlidesOfTwoAlbums", {"ab", "cd"}, {slideRow(1, 0), slideRow(0, 1)}, {}, {"a", "d"},
                   {slideRow(1, 0)}, true, 0, false},
        RemoveCase{"AlbumWithYesSelectsPreviousAlbum", {"a", "b", "c"}, {albumRow(1)}, {TAnswer::Yes}, {"a", "c"},
                   {albumRow(0)}, true, 1, false},
        RemoveCase{"FirstAlbumWithYesSelectsTheNextOne", {"a", "b"}, {albumRow(0)}, {TAnswer::Yes}, {"b"},
                   {albumRow(0)}, true, 1, false},
        RemoveCase{"AlbumCancelKeepsItAndTheRestSelected", {"a", "b", "c", "d"},
                   {albumRow(0), albumRow(2), albumRow(3)}, {TAnswer::Yes, TAnswer::Cancel}, {"b", "c", "d"},
                   {albumRow(1), albumRow(2)}, false, 2, false},
        RemoveCase{"AlbumNoStops", {"a", "b"}, {albumRow(1)}, {TAnswer::No}, {"a", "b"}, {albumRow(1)}, false, 1,
                   false},
        RemoveCase{"OnlyAlbumIsRefused", {"ab"}, {albumRow(0)}, {}, {"ab"}, {albumRow(0)}, false, 0, true},
        RemoveCase{"LastRemainingAlbumIsRefusedAfterTheOthers", {"a", "b"}, {albumRow(0), albumRow(1)},
                   {TAnswer::Yes, TAnswer::Yes}, {"b"}, {albumRow(0)}, false, 1, true}),
    [](const ::testing::TestParamInfo<RemoveCase>& info) { return std::string(info.param.name); });

TEST(SlideListRemove, EmptySelectionDoesNothing)
{
    TProject project = projectWith({"ab"});
    TSlideListEditor editor(project);
    ScriptedQuestion question({});
    // The error callback fails the test if called, so an empty selection must report nothing, ask
    // nothing and change nothing.
    const TRemoveResult result = editor.Remove({}, question, [](const QString&) { FAIL(); });
    EXPECT_TRUE(result.Selection.empty());
    EXPECT_EQ(lettersOf(project), (std::vector<QString>{"ab"}));
}

// --- replacing a file ---

struct ReplaceCase {
    int effectBefore;
    const char* file;
    int effectAfter;
};

TEST(SlideListReplace, EffectFollowsTheNewFilesKind)
{
    // The table fixes Effect against the new file's extension. .swf in any case gives -1 from 0 or
    // 5. .avi, .flv and the unknown .txt turn 0 into 2 but keep 7. A picture keeps 0 or -1 as it
    // was.
    const ReplaceCase cases[] = {
        {0, "/n/movie.swf", -1}, {5, "/n/movie.SWF", -1}, {0, "/n/clip.avi", 2}, {0, "/n/clip.flv", 2},
        {0, "/n/photo.png", 0},  {7, "/n/clip.avi", 7},  {-1, "/n/photo.jpg", -1}, {0, "/n/notes.txt", 2},
    };
    for (const ReplaceCase& c : cases) {
        TSlide slide = NewSlide(QStringLiteral("/old/a.jpg"), 400, 300);
        slide.Effect = c.effectBefore;
        // Duration and the pan-zoom path are set or saved first so the checks can show that
        // ReplaceSlideFile leaves them untouched.
        slide.Duration = 9;
        const TPanZoomPath path = slide.PanZoom;
        ReplaceSlideFile(slide, QString::fromLatin1(c.file));
        EXPECT_EQ(slide.File, c.file);
        EXPECT_EQ(slide.Effect, c.effectAfter) << c.effectBefore << " -> " << c.file;
        EXPECT_EQ(slide.Duration, 9);
        EXPECT_EQ(slide.PanZoom, path);
    }
}

// --- display ---

TEST(SlideListDisplay, RowTextsAndThumbnailPictures)
{
    // The row text is the bare file name, and the extra text is the folder part, keeping whichever
    // separator the path used.
    EXPECT_EQ(SlideRowText(QStringLiteral("C:/photos/a.jpg")), "a.jpg");
    EXPECT_EQ(SlideRowExtraText(QStringLiteral("C:/photos/a.jpg")), "Path: C:/photos/");
    EXPECT_EQ(SlideRowExtraText(QStringLiteral("C:\\photos\\a.jpg")), "Path: C:\\photos\\");

    // Pictures show themselves, while .swf, .flv and other video files map to preview pictures
    // under the program folder's engine folder. A trailing slash on the program folder gives the
    // same path, and an unknown kind gives an empty string.
    const QString program = QStringLiteral("/opt/lumivale");
    EXPECT_EQ(ThumbnailPicture(QStringLiteral("/p/a.JPEG"), program), "/p/a.JPEG");
    EXPECT_EQ(ThumbnailPicture(QStringLiteral("/p/a.swf"), program), "/opt/lumivale/engine/pv_swf.jpg");
    EXPECT_EQ(ThumbnailPicture(QStringLiteral("/p/a.flv"), program), "/opt/lumivale/engine/pv_flv.jpg");
    EXPECT_EQ(ThumbnailPicture(QStringLiteral("/p/a.3gp"), program + "/"), "/opt/lumivale/engine/pv_video.jpg");
    EXPECT_EQ(ThumbnailPicture(QStringLiteral("/p/a.txt"), program), "");
}

// --- sorting ---

TEST(SlideListSort, FileNameComparesFullPathsWithoutCase)
{
    // Full paths are compared without regard to case, so "C:/b/a.jpg" < "c:/B/b.jpg" <
    // "C:/c/0.jpg", even though the first file was "C:/c/0.jpg".
    TProject project(QStringLiteral("/work"));
    for (const char* file : {"C:/c/0.jpg", "C:/b/a.jpg", "c:/B/b.jpg"})
        project.appendSlide(0, NewSlide(QString::fromLatin1(file), 400, 300));
    TSlideListEditor editor(project);

    const TSortOutcome ascending = editor.Sort(TSortKey::FileName, TSortDirection::Ascending);
    EXPECT_TRUE(ascending.Error.isEmpty());
    EXPECT_EQ(project.album(0).Slides[0].File, "C:/b/a.jpg");
    EXPECT_EQ(project.album(0).Slides[1].File, "c:/B/b.jpg");
    EXPECT_EQ(project.album(0).Slides[2].File, "C:/c/0.jpg");
    // OldIndexAt lists, per album, the old index now at each new position: {1, 2, 0} means new
    // slide 0 was old slide 1.
    EXPECT_EQ(ascending.OldIndexAt, (std::vector<std::vector<int>>{{1, 2, 0}}));

    editor.Sort(TSortKey::FileName, TSortDirection::Descending);
    EXPECT_EQ(project.album(0).Slides[0].File, "C:/c/0.jpg");
    EXPECT_EQ(project.album(0).Slides[2].File, "C:/b/a.jpg");
}

TEST(SlideListSort, EveryAlbumIsSortedAndEqualKeysKeepTheirOrder)
{
    TProject project = projectWith({"cAbaB", "zy"});
    // Modified times by letter, upper and lower case alike.
    TSortSources sources;
    // Each file's time is its lowercased letter, so A and a tie, as do b and B.
    sources.modifiedTime = [](const QString& file) { return static_cast<qint64>(file.at(3).toLower().unicode()); };
    TSlideListEditor editor(project);
    editor.Sort(TSortKey::ModifiedTime, TSortDirection::Ascending, sources);
    // Ascending "cAbaB" gives "AabBc": the tied pairs keep their original order, A before a and b
    // before B, and descending keeps that order within ties too. Album 1 is sorted on its own.
    EXPECT_EQ(lettersOf(project), (std::vector<QString>{"AabBc", "yz"}));
    editor.Sort(TSortKey::ModifiedTime, TSortDirection::Descending, sources);
    EXPECT_EQ(lettersOf(project), (std::vector<QString>{"cbBAa", "zy"}));
}

TEST(SlideListSort, SelectionFollowsTheSortedSlides)
{
    TProject project = projectWith({"cab"});
    TSlideListEditor editor(project);
    const TSortOutcome outcome = editor.Sort(TSortKey::FileName, TSortDirection::Ascending);
    // Sorting "cab" gives "abc"; old row 0 (c) is now row 2 and old row 2 (b) is now row 1, and
    // the result comes back in list order.
    EXPECT_EQ(TSlideListEditor::SelectionAfterSort({slideRow(0, 0), slideRow(0, 2)}, outcome),
              (std::vector{slideRow(0, 1), slideRow(0, 2)}));
}

struct ExifCase {
    const char* text;
    // The other fields are ignored when year is 0.
    int year, month, day, hour, minute, second;  // year 0: today at midnight
};

TEST(ExifDateTime, FixedPositionsAndTodayForAnythingElse)
{
    const QDate today(2024, 5, 6);
    // Only the digits at fixed places are read, so other separators and trailing text change
    // nothing. Text that is too short, blank or has a non-digit where a digit belongs falls back
    // to today at midnight.
    const ExifCase cases[] = {
        {"2008:01:02 03:04:05", 2008, 1, 2, 3, 4, 5},
        {"1999-12-31T23:59:58", 1999, 12, 31, 23, 59, 58},  // only the positions matter
        {"2008:01:02 03:04:05 (2008:01:02 03:04:05, ASCII, 20 components, 20 bytes)", 2008, 1, 2, 3, 4, 5},
        {"", 0, 0, 0, 0, 0, 0},
        {"    :  :     :  :  ", 0, 0, 0, 0, 0, 0},
        {"2008:01:02", 0, 0, 0, 0, 0, 0},
        {"2008:0a:02 03:04:05", 0, 0, 0, 0, 0, 0},
    };
    for (const ExifCase& c : cases) {
        const qint64 expected = c.year == 0 ? DateTimeKey(today, 0, 0, 0)
                                            : DateTimeKey(QDate(c.year, c.month, c.day), c.hour, c.minute, c.second);
        EXPECT_EQ(ExifDateTimeKey(QString::fromLatin1(c.text), today), expected) << c.text;
    }
}

TEST(ExifDateTime, SixNumbersThatAreNoDateThrow)
{
    // These texts do hold six numbers, but no valid date or time: month 13, 29 February in a
    // non-leap year, all zeros, hour 24, minute 60 and second 60.
    for (const char* text : {"2008:13:02 03:04:05", "2007:02:29 03:04:05", "0000:00:00 00:00:00",
                             "2008:01:02 24:00:00", "2008:01:02 03:60:00", "2008:01:02 03:04:60"})
        EXPECT_THROW(ExifDateTimeKey(QString::fromLatin1(text), QDate(2024, 1, 1)), EDateConversionError) << text;
}

TEST(SlideListSort, InvalidExifDateStopsTheSortAndKeepsTheSwapsMade)
{
    TProject project = projectWith({"cba", "yx"});
    const QHash<QString, QString> dates = {
        {"/p/a.jpg", "2001:01:01 00:00:00"}, {"/p/b.jpg", "2002:01:01 00:00:00"},
        {"/p/c.jpg", "2003:01:01 00:00:00"}, {"/p/y.jpg", "2004:13:01 00:00:00"},
    };
    TSortSources sources;
    // A file missing from the hash gets an empty text, and only y carries the impossible month 13.
    sources.exifText = [&](const QString& file) { return dates.value(file); };
    sources.today = [] { return QDate(2024, 1, 1); };
    TSlideListEditor editor(project);
    const TSortOutcome outcome = editor.Sort(TSortKey::ExifDateTime, TSortDirection::Ascending, sources);
    EXPECT_FALSE(outcome.Error.isEmpty());
    EXPECT_TRUE(outcome.Error.contains("2004:13:01")) << outcome.Error.toStdString();
    // Album 0 is fully sorted to "abc" before y's date throws, and album 1 stays "yx"; the error
    // names the bad date text.
    EXPECT_EQ(lettersOf(project), (std::vector<QString>{"abc", "yx"}));
}

// A JPEG file carrying an EXIF DateTime when date is not empty.
void writeJpeg(const QString& path, const char* date)
{
    // vips must be started before any VImage is made.
    EnsureVipsStarted();
    vips::VImage picture = vips::VImage::black(8, 8, vips::VImage::option()->set("bands", 3));
    // copy() gives the picture its own header, so set() changes this image's metadata only.
    picture = picture.copy();
    // An empty date writes the JPEG without any DateTime field.
    if (date[0] != '\0')
        picture.set("exif-ifd0-DateTime", date);
    picture.jpegsave(path.toUtf8().constData());
}

TEST(SlideListSort, ExifDatesComeFromThePictures)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString old = dir.filePath("old.jpg");
    const QString none = dir.filePath("none.jpg");
    const QString newer = dir.filePath("newer.jpg");
    writeJpeg(old, "2001:02:03 04:05:06");
    writeJpeg(none, "");
    writeJpeg(newer, "2010:02:03 04:05:06");
    // The writer is checked by reading back first, so a libvips that drops the field skips the
    // test instead of failing the sort checks.
    if (ReadExifDateTime(old).isEmpty())
        GTEST_SKIP() << "this libvips does not write EXIF DateTime into JPEG files";
    EXPECT_EQ(ReadExifDateTime(old), "2001:02:03 04:05:06");
    EXPECT_EQ(ReadExifDateTime(none), "");
    EXPECT_EQ(ReadExifDateTime(dir.filePath("missing.jpg")), "");

    TProject project(QStringLiteral("/work"));
    for (const QString& file : {none, newer, old})
        project.appendSlide(0, NewSlide(file, 400, 300));
    TSlideListEditor editor(project);
    // No EXIF date stands for today, after every older photograph.
    const TSortOutcome outcome = editor.Sort(TSortKey::ExifDateTime, TSortDirection::Ascending);
    EXPECT_TRUE(outcome.Error.isEmpty());
    // With none.jpg taken as today, ascending order puts 2001, then 2010, then the undated file.
    EXPECT_EQ(project.album(0).Slides[0].File, old);
    EXPECT_EQ(project.album(0).Slides[1].File, newer);
    EXPECT_EQ(project.album(0).Slides[2].File, none);
}

TEST(SlideListSort, ModifiedTimesHaveTwoSecondSteps)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDateTime base(QDate(2020, 3, 4), QTime(10, 20, 30));
    struct Stamp {
        const char* name;
        QDateTime time;
    };
    const Stamp stamps[] = {{"late.jpg", base.addSecs(2)},
                            {"even.jpg", base},
                            {"odd.jpg", base.addMSecs(1900)}};  // the same 2-second step as even.jpg
    TProject project(QStringLiteral("/work"));
    for (const Stamp& stamp : stamps) {
        QFile file(dir.filePath(stamp.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.setFileTime(stamp.time, QFileDevice::FileModificationTime));
        file.close();
        project.appendSlide(0, NewSlide(file.fileName(), 400, 300));
    }
    EXPECT_EQ(ModifiedTimeKey(dir.filePath("even.jpg")), ModifiedTimeKey(dir.filePath("odd.jpg")));
    EXPECT_EQ(ModifiedTimeKey(dir.filePath("late.jpg")) - ModifiedTimeKey(dir.filePath("even.jpg")), 2);
    // A file that cannot be found gets the key -1.
    EXPECT_EQ(ModifiedTimeKey(dir.filePath("missing.jpg")), -1);

    TSlideListEditor editor(project);
    editor.Sort(TSortKey::ModifiedTime, TSortDirection::Ascending);
    // The slides were added late, even, odd; the sort puts even before odd, their order when
    // added, since their keys are equal.
    EXPECT_EQ(SlideRowText(project.album(0).Slides[0].File), "even.jpg");
    EXPECT_EQ(SlideRowText(project.album(0).Slides[1].File), "odd.jpg");
    EXPECT_EQ(SlideRowText(project.album(0).Slides[2].File), "late.jpg");
}

// --- folder file lists ---

TEST(FolderFiles, ExtensionCheckUsesTheLastExtensionInLowerCase)
{
    const struct {
        const char* name;
        bool taken;
    } cases[] = {
        {"x.JPG", true},   {"a.jpeg", true},   {"b.3gp", true},  {".png", true},     {"c.tar.gif", true},
        {"z.txt", false},  {"noext", false},   {"a.jp", false},  {"a.pe", false},   {"a.jpg.txt", false},
        {"a.", false},     {"a.gif,*", false}, {"a.mpe", true},  {"a.qt", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSlideFileName(QString::fromLatin1(c.name)), c.taken) << c.name;
}

// ASSERT_TRUE here only returns from touch, so a failed create does not stop the calling test by
// itself. The file closes empty when it goes out of scope.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// z.txt and sub/readme are not slide files and must be left out; .hidden.jpg must still be listed.
TEST(FolderFiles, SubFoldersAreListedWhereTheyAreMet)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    ASSERT_TRUE(QDir(root).mkpath("sub/deeper"));
    touch(root + "/x.JPG");
    touch(root + "/z.txt");
    touch(root + "/.hidden.jpg");
    touch(root + "/sub/y.png");
    touch(root + "/sub/deeper/w.swf");
    touch(root + "/sub/readme");

    touch(root + "/B.png");
    touch(root + "/a.png");

    // Names in order without regard to case; a sub-folder's files come where the sub-folder does.
    EXPECT_EQ(FolderFileList(root, true),
              (QStringList{root + "/.hidden.jpg", root + "/a.png", root + "/B.png", root + "/sub/deeper/w.swf",
                           root + "/sub/y.png", root + "/x.JPG"}));

    // Without recursion the sub folder is skipped, and a trailing slash on the root gives the same
    // paths, without a doubled slash.
    EXPECT_EQ(FolderFileList(root + "/", false),
              (QStringList{root + "/.hidden.jpg", root + "/a.png", root + "/B.png", root + "/x.JPG"}));
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(FolderFileList(root + "/missing", true).isEmpty());
}

} // namespace
