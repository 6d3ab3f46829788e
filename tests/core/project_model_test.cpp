/*
 * Checks the in-memory project model. Copies of slides, pan-zoom paths and albums must be
 * independent deep copies. A new TProject must start with one default album and default publish
 * and resize settings, and must keep one album when asked to remove the last or given none. Slides
 * move only within their album's bounds. The expectations also pin default values, such as a new
 * 400x300 slide's two points.
 */
#include "project/defaults.h"
#include "project/project.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// Changing the copy's text and coordinates and adding a point must leave every one of the
// original's points as it was.
TEST(ProjectCopies, CopiedSlideOwnsItsPoints)
{
    TSlide original = NewSlide(QStringLiteral("/p/a.jpg"), 400, 300);
    original.PanZoom.Points[0].Text = QStringLiteral("first");
    TSlide copy = original;
    copy.PanZoom.Points[0].Text = QStringLiteral("changed");
    copy.PanZoom.Points[1].X = 1;
    copy.PanZoom.Points.push_back(TPanZoomPoint{});

    EXPECT_EQ(original.PanZoom.Points[0].Text, "first");
    // 200 is the default X of the second point that NewSlide gives a 400x300 slide.
    EXPECT_EQ(original.PanZoom.Points[1].X, 200);
    EXPECT_EQ(original.PanZoom.PointCount(), 2);
    EXPECT_EQ(copy.PanZoom.PointCount(), 3);
}

// The destination starts with five points and ends with exactly the source's two, so the copy
// replaces the list rather than merging into it. Edits made after the copy must not reach the
// other path.
TEST(ProjectCopies, CopyPanZoomPathReplacesEveryPoint)
{
    TPanZoomPath source = DefaultPanZoomPath(400, 300);
    source.ImageZoom = 60;
    source.Points[1].Text = QStringLiteral("caption");
    source.Points[1].LinkEnabled = true;
    source.Points[1].Link = QStringLiteral("http://a.example/");
    source.Points[1].Target = QStringLiteral("_self");

    TPanZoomPath destination;
    destination.Points.resize(5);
    CopyPanZoomPath(source, destination);
    EXPECT_EQ(destination, source);
    EXPECT_EQ(destination.PointCount(), 2);

    destination.Points[1].Text = QStringLiteral("edited");
    source.Points[0].X = -7;
    EXPECT_EQ(source.Points[1].Text, "caption");
    // 140 is the first default point's X from DefaultPanZoomPath(400, 300); the -7 set on source
    // afterwards must not show here.
    EXPECT_EQ(destination.Points[0].X, 140);
}

// An album copy reaches down to the points of each slide: changing a nested Scale in the copy
// leaves the original at its default 150.
TEST(ProjectCopies, CopiedAlbumOwnsItsSlides)
{
    TAlbum album = NewAlbum();
    album.Slides.push_back(NewSlide(QStringLiteral("/p/a.jpg"), 400, 300));
    TAlbum copy = album;
    copy.Slides[0].PanZoom.Points[0].Scale = 10;
    copy.Slides[0].File = QStringLiteral("/p/b.jpg");
    EXPECT_EQ(album.Slides[0].PanZoom.Points[0].Scale, 150);
    EXPECT_EQ(album.Slides[0].File, "/p/a.jpg");
}

TEST(ProjectModel, NewProjectHasOneDefaultAlbumAndTheDefaultOutputFolder)
{
    // The constructor's argument is the work folder; the default output folder is that path
    // followed by "output/".
    const TProject project(QStringLiteral("/home/u/Corvane/Lumivale"));
    ASSERT_EQ(project.albumCount(), 1);
    EXPECT_EQ(project.album(0), NewAlbum());
    EXPECT_EQ(project.publish.OutputFolder, "/home/u/Corvane/Lumivale/output/");
    EXPECT_EQ(project.publish.OutputName, "slide.swf");
    EXPECT_EQ(project.publish.Subfolder, "images");
    EXPECT_TRUE(project.publish.OnlyFlashAndXml);
    EXPECT_FALSE(project.publish.Slideshow);
    EXPECT_FALSE(project.publish.FullUrlEnabled);
    EXPECT_TRUE(project.publish.FullUrl.endsWith('/'));
    EXPECT_EQ(project.resize.Image, TResizeChoice::ResizeToMovie);
    EXPECT_EQ(project.resize.Video, TResizeChoice::NotResize);
    EXPECT_EQ(project.resize.ImageWidth, 800);
    EXPECT_EQ(project.resize.VideoHeight, 600);
}

// removeAlbum returns false and keeps the album when it is the only one. replaceAlbums({}) leaves
// one fresh default album. An index past the end throws std::out_of_range instead of returning
// false.
TEST(ProjectModel, TheOnlyAlbumCannotBeRemoved)
{
    TProject project(QStringLiteral("/w"));
    EXPECT_FALSE(project.removeAlbum(0));
    EXPECT_EQ(project.albumCount(), 1);

    TAlbum second = NewAlbum();
    second.Name = QStringLiteral("Second");
    project.appendAlbum(second);
    EXPECT_TRUE(project.removeAlbum(0));
    ASSERT_EQ(project.albumCount(), 1);
    EXPECT_EQ(project.album(0).Name, "Second");

    project.replaceAlbums({});
    ASSERT_EQ(project.albumCount(), 1);
    EXPECT_EQ(project.album(0), NewAlbum());
    EXPECT_THROW(project.removeAlbum(3), std::out_of_range);
}

TEST(ProjectModel, SlidesMoveWithinTheirAlbumAndStopAtTheEnds)
{
    TProject project(QStringLiteral("/w"));
    for (const char* name : {"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"})
        project.appendSlide(0, NewSlide(QString::fromLatin1(name), 400, 300));
    // Builds a string of the slides' one-letter names: mid(3, 1) takes the character after "/p/",
    // so "/p/b.jpg" gives "b".
    auto order = [&] {
        QString names;
        for (const TSlide& slide : project.album(0).Slides) names += slide.File.mid(3, 1);
        return names;
    };
    // Moving the first slide up, or the last slide down, returns false. moveSlideUp(0, 2) swaps c
    // with b to give "acb", then moveSlideDown(0, 0) moves a past c to give "cab".
    EXPECT_FALSE(project.moveSlideUp(0, 0));
    EXPECT_TRUE(project.moveSlideUp(0, 2));
    EXPECT_EQ(order(), "acb");
    EXPECT_FALSE(project.moveSlideDown(0, 2));
    EXPECT_TRUE(project.moveSlideDown(0, 0));
    EXPECT_EQ(order(), "cab");
    project.removeSlide(0, 1);
    EXPECT_EQ(order(), "cb");
    // After the removal only indexes 0 and 1 exist, so index 2 throws.
    EXPECT_THROW(project.removeSlide(0, 2), std::out_of_range);
}

} // namespace
