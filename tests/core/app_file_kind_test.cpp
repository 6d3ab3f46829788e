#include "base/file_kind.h"

#include "common/case_names.h"

#include <gtest/gtest.h>

namespace {

struct KindCase {
    const char* path;
    TFileKind kind;
};

const KindCase kindCases[] = {
    {"a.jpg", fkImage}, {"a.jpeg", fkImage}, {"a.bmp", fkImage}, {"a.gif", fkImage}, {"photo.PNG", fkImage},
    {"A.JpG", fkImage}, {"movie.swf", fkSWF}, {"MOVIE.SWF", fkSWF}, {"clip.flv", fkFLV}, {"clip.Flv", fkFLV},
    {"a.avi", fkVideo}, {"a.mpg", fkVideo}, {"clip.MPEG", fkVideo}, {"a.mp4", fkVideo}, {"a.mpe", fkVideo},
    {"a.wmv", fkVideo}, {"a.asf", fkVideo}, {"a.mov", fkVideo}, {"a.qt", fkVideo}, {"a.3GP", fkVideo},
    // Full paths with either separator; only the last "." of the file name counts.
    {"C:\\Photos\\Summer\\beach.jpg", fkImage}, {"/home/u/clips/take.1.mov", fkVideo},
    {"archive.jpg.txt", fkUnknown}, {"notes.txt", fkUnknown}, {"README", fkUnknown}, {"", fkUnknown},
    {"photo.", fkUnknown}, {"photo.jpg ", fkUnknown}, {"photo.jp", fkUnknown}, {"photo.mpeg4", fkUnknown},
    // A "." in a folder name is no extension.
    {"C:\\shots.jpg\\README", fkUnknown}, {"/data/shots.swf/file", fkUnknown},
    // A name that is only an extension still has one.
    {".png", fkImage},
};

class ClassifyFileTest : public testing::TestWithParam<KindCase> {};

TEST_P(ClassifyFileTest, GivesKindOfExtension)
{
    const KindCase& c = GetParam();
    EXPECT_EQ(ClassifyFile(QString::fromUtf8(c.path)), c.kind) << c.path;
}

INSTANTIATE_TEST_SUITE_P(Extensions, ClassifyFileTest, testing::ValuesIn(kindCases),
                         testcommon::NameBy([](const KindCase& c) { return c.path; }));

TEST(FileKind, ValuesAreStable)
{
    // The numbers are kept in project data; they must not move.
    EXPECT_EQ(static_cast<int>(fkImage), 0);
    EXPECT_EQ(static_cast<int>(fkSWF), 1);
    EXPECT_EQ(static_cast<int>(fkFLV), 2);
    EXPECT_EQ(static_cast<int>(fkVideo), 3);
    EXPECT_EQ(static_cast<int>(fkUnknown), 255);
}

} // namespace
