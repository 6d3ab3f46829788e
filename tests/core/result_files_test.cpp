// The result window's rows and the copy of a result's files into another folder.
#include "publish/result_files.h"

#include "common/scratch_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Turns the scratch directory's File(sub) result into a QString. Tests pass a sub ending in '/'
// when the text is used as an OutputFolder, because result paths are built by plain concatenation,
// as in OutputFolder + "m.html" below.
QString folderOf(const testcommon::TScratchDir& dir, const char* sub = "")
{
    return QString::fromStdString(dir.File(sub));
}

void writeResultFile(const QString& path, const QByteArray& bytes)
{
    // Parent folders are created first so nested names such as "images/a.jpg" or
    // "ruffle/ruffle.js" can be written. ASSERT_TRUE inside this void helper returns from the
    // helper only, not from the calling test.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray resultFileBytes(const QString& path)
{
    QFile file(path);
    // An unreadable file yields the text "(missing)" rather than empty bytes, so a missing copy
    // fails the comparison with a readable value instead of matching an empty expectation.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

TEST(ResultFiles, IconsFollowTheExtensionExactly)
{
    // The table expects icons only for exact lower-case extensions: "slide.HTML" and "slide.Swf"
    // get riNone. "slide.html.bak" is judged by its last extension, and a bare "html" with no dot
    // gets no icon.
    const struct {
        const char* name;
        TResultIcon icon;
    } cases[] = {
        {"slide.html", riHtml}, {"slide.xml", riXml},       {"slide.swf", riSwf},   {"slide_music.mp3", riSound},
        {"slide_music.wav", riSound}, {"slide.HTML", riNone}, {"slide.Swf", riNone}, {"slide.jpg", riNone},
        {"slide.html.bak", riNone},   {"html", riNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResultFileIcon(QString::fromLatin1(c.name)), c.icon) << c.name;
}

TEST(ResultFiles, AGalleryResultEndsWithOneFolderRowAndASlideshowHasNone)
{
    testcommon::TScratchDir dir;
    TResultItems gallery;
    gallery.OutputFolder = folderOf(dir);
    gallery.Subfolder = QStringLiteral("images");
    gallery.Files = {QStringLiteral("m.html"), QStringLiteral("m.swf"), QStringLiteral("m.xml")};
    gallery.SubfolderFiles = {QStringLiteral("a.jpg"), QStringLiteral("tn_a.jpg")};
    // Rows are numbered from 1, list the top-level files in the order given, and end with a single
    // folder row for the subfolder rather than one row per subfolder file.
    const std::vector<TResultRow> expected = {
        {1, QStringLiteral("m.html"), riHtml},
        {2, QStringLiteral("m.swf"), riSwf},
        {3, QStringLiteral("m.xml"), riXml},
        {4, QStringLiteral("images"), riFolder},
    };
    EXPECT_EQ(ResultRows(gallery), expected);

    // A slideshow is the same result with no subfolder, so only the three file rows remain.
    TResultItems slideshow = gallery;
    slideshow.Subfolder.clear();
    slideshow.SubfolderFiles.clear();
    EXPECT_EQ(ResultRows(slideshow).size(), 3u);

    // The web player's folder is one more folder row, after the media.
    gallery.PlayerFolder = QStringLiteral("ruffle");
    gallery.PlayerFiles = {QStringLiteral("ruffle.js"), QStringLiteral("a.wasm")};
    // The player folder row comes after the subfolder row. The gallery's row is therefore number
    // 5, while the slideshow has no subfolder row and its player row is number 4.
    EXPECT_EQ(ResultRows(gallery).back(), (TResultRow{5, QStringLiteral("ruffle"), riFolder}));
    slideshow.PlayerFolder = gallery.PlayerFolder;
    slideshow.PlayerFiles = gallery.PlayerFiles;
    EXPECT_EQ(ResultRows(slideshow).back(), (TResultRow{4, QStringLiteral("ruffle"), riFolder}));
}

TEST(ResultFiles, NoRowsWithoutAnExistingOutputFolder)
{
    TResultItems result;
    result.Files = {QStringLiteral("m.html")};
    EXPECT_FALSE(ResultOutputExists(result)) << "an empty folder text is not the current folder";
    EXPECT_TRUE(ResultRows(result).empty());
    {
        testcommon::TScratchDir dir;
        result.OutputFolder = folderOf(dir, "gone/");
    }
    EXPECT_TRUE(ResultRows(result).empty());
}

TEST(ResultFiles, CopyingRecreatesTheSubfoldersAndReplacesOlderFiles)
{
    testcommon::TScratchDir dir;
    TResultItems result;
    result.OutputFolder = folderOf(dir, "out/");
    result.Subfolder = QStringLiteral("images");
    result.Files = {QStringLiteral("m.html"), QStringLiteral("m.swf")};
    result.SubfolderFiles = {QStringLiteral("a.jpg"), QStringLiteral("tn_a.jpg")};
    result.PlayerFolder = QStringLiteral("ruffle");
    result.PlayerFiles = {QStringLiteral("ruffle.js")};
    writeResultFile(result.OutputFolder + "m.html", "page");
    writeResultFile(result.OutputFolder + "m.swf", "movie");
    writeResultFile(result.OutputFolder + "images/a.jpg", "picture");
    writeResultFile(result.OutputFolder + "images/tn_a.jpg", "thumbnail");
    writeResultFile(result.OutputFolder + "ruffle/ruffle.js", "player");

    // The target has no trailing separator and its parent folders do not exist yet, so
    // CopyGeneratedFiles has to add the separator and create the folders itself.
    const QString target = folderOf(dir, "copy/deeper");  // no trailing separator, missing parents
    // An older m.swf already sits in the target, and the copy is expected to replace its bytes.
    writeResultFile(target + "/m.swf", "an older movie");
    // The count is 2 top-level files + 2 subfolder files + 1 player file = 5.
    EXPECT_EQ(CopyGeneratedFiles(result, target), 5);
    EXPECT_EQ(resultFileBytes(target + "/ruffle/ruffle.js"), "player");
    EXPECT_EQ(resultFileBytes(target + "/m.html"), "page");
    EXPECT_EQ(resultFileBytes(target + "/m.swf"), "movie");
    EXPECT_EQ(resultFileBytes(target + "/images/a.jpg"), "picture");
    EXPECT_EQ(resultFileBytes(target + "/images/tn_a.jpg"), "thumbnail");
}

TEST(ResultFiles, AMissingFileIsSkippedSilently)
{
    testcommon::TScratchDir dir;
    TResultItems result;
    result.OutputFolder = folderOf(dir, "out/");
    result.Files = {QStringLiteral("gone.swf"), QStringLiteral("m.html")};
    writeResultFile(result.OutputFolder + "m.html", "page");
    // gone.swf has no source file. It is not counted and does not stop the copy, so the result is
    // 1.
    EXPECT_EQ(CopyGeneratedFiles(result, folderOf(dir, "copy/")), 1);
    EXPECT_EQ(resultFileBytes(folderOf(dir, "copy/m.html")), "page");
}

} // namespace
