// The names a run gives the files of its slides and album thumbnails: each slide keeps its own name until
// another slide of the run took one of the names it would write, then it gets "_2", "_3", ...
#include "publish/media_names.h"

#include "common/case_names.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One naming scenario: the albums to build and the names expected for them, in the order that
// namesOf lists them.
struct TNamesCase {
    const char* what;
    std::vector<QStringList> albums;  // slide files per album; an entry "album:X" is the album's picture
    QStringList expected;             // per slide its written names joined by " ", per album "album tn_..."
};

// Builds a project snapshot from plain file lists, names it and flattens the result into one
// string per album thumbnail and per slide. An album's thumbnail appears only when it is
// non-empty, and always before its slides.
QStringList namesOf(const std::vector<QStringList>& albums)
{
    TProjectSnapshot snapshot;
    for (const QStringList& files : albums) {
        TAlbum album;
        for (const QString& file : files) {
            if (file.startsWith(QStringLiteral("album:"))) {
                // mid(6) cuts off the "album:" prefix, which is six characters long, and keeps the
                // path.
                album.ImageFile = file.mid(6);
                continue;
            }
            TSlide slide;
            slide.File = file;
            album.Slides.push_back(slide);
        }
        snapshot.Albums.push_back(album);
    }
    // The names are computed once over the whole snapshot, so a name taken in one album affects
    // the slides of later albums.
    const TMediaNames names(snapshot);
    QStringList all;
    for (std::size_t a = 0; a < snapshot.Albums.size(); ++a) {
        if (!names.AlbumThumbnail(a).isEmpty())
            all << QStringLiteral("album ") + names.AlbumThumbnail(a);
        for (std::size_t s = 0; s < snapshot.Albums[a].Slides.size(); ++s) {
            const TSlideMediaNames& slide = names.Slide(a, s);
            // The order is the slide's name, then its flv, preview and thumbnail names.
            all << slide.Name + ' ' + slide.Flv() + ' ' + slide.Preview() + ' ' + slide.Thumbnail();
        }
    }
    return all;
}

class MediaNames : public ::testing::TestWithParam<TNamesCase> {};

TEST_P(MediaNames, EverySlideWritesFilesOfItsOwn)
{
    EXPECT_EQ(namesOf(GetParam().albums), GetParam().expected);
}

// In "three videos of one base name", clip takes its names first and the later files get clip_2
// and clip_3, each keeping its own extension on the name. A file already named pic_2.jpg cannot
// take the pic_2 names claimed before it, so it becomes pic_2_2. In the album case, the slide
// keeps tn_beach.jpg and the album picture gets tn_beach_2.jpg. The two notes files both keep
// "notes" without any suffix.
const TNamesCase kCases[] = {
    {"distinct names stay as they are",
     {{"/a/beach.jpg", "/a/clip.avi"}},
     {"beach.jpg beach.flv pv_beach.jpg tn_beach.jpg", "clip.avi clip.flv pv_clip.jpg tn_clip.jpg"}},
    {"three videos of one base name",
     {{"/a/clip.mp4", "/b/clip.avi", "/c/clip.flv"}},
     {"clip.mp4 clip.flv pv_clip.jpg tn_clip.jpg", "clip_2.avi clip_2.flv pv_clip_2.jpg tn_clip_2.jpg",
      "clip_3.flv clip_3.flv pv_clip_3.jpg tn_clip_3.jpg"}},
    {"pictures sharing a thumbnail",
     {{"/a/pic.gif", "/a/pic.bmp"}},
     {"pic.gif pic.flv pv_pic.jpg tn_pic.jpg", "pic_2.bmp pic_2.flv pv_pic_2.jpg tn_pic_2.jpg"}},
    {"the same file twice, in two albums",
     {{"/a/beach.jpg"}, {"/a/beach.jpg"}},
     {"beach.jpg beach.flv pv_beach.jpg tn_beach.jpg", "beach_2.jpg beach_2.flv pv_beach_2.jpg tn_beach_2.jpg"}},
    {"names differing in case only",
     {{"/a/Beach.JPG", "/b/beach.jpg"}},
     {"Beach.JPG Beach.flv pv_Beach.jpg tn_Beach.jpg", "beach_2.jpg beach_2.flv pv_beach_2.jpg tn_beach_2.jpg"}},
    {"a file already named like a renamed one",
     {{"/a/pic.jpg", "/b/pic.jpg", "/c/pic_2.jpg"}},
     {"pic.jpg pic.flv pv_pic.jpg tn_pic.jpg", "pic_2.jpg pic_2.flv pv_pic_2.jpg tn_pic_2.jpg",
      "pic_2_2.jpg pic_2_2.flv pv_pic_2_2.jpg tn_pic_2_2.jpg"}},
    {"a photo named like a video's preview",
     {{"/a/x.avi", "/b/pv_x.jpg"}},
     {"x.avi x.flv pv_x.jpg tn_x.jpg", "pv_x_2.jpg pv_x_2.flv pv_pv_x_2.jpg tn_pv_x_2.jpg"}},
    {"an album picture that is one of its slides",
     {{"album:/a/beach.jpg", "/a/beach.jpg"}},
     {"album tn_beach_2.jpg", "beach.jpg beach.flv pv_beach.jpg tn_beach.jpg"}},
    {"two albums with one picture",
     {{"album:/a/cover.jpg"}, {"album:/b/cover.png"}},
     {"album tn_cover.jpg", "album tn_cover_2.jpg"}},
    {"files of no known kind take no names",
     {{"/a/notes.txt", "/a/notes.jpg"}},
     {"notes.txt notes.flv pv_notes.jpg tn_notes.jpg", "notes.jpg notes.flv pv_notes.jpg tn_notes.jpg"}},
};

// Each instance is named after its what text, so a failure names its scenario.
INSTANTIATE_TEST_SUITE_P(Cases, MediaNames, ::testing::ValuesIn(kCases),
                         testcommon::NameBy([](const TNamesCase& c) { return c.what; }));

} // namespace
