// The program folder the build lays out beside the executables.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Taken from a compile-time macro, with one '/' added so names can be appended.
const QString programDir = QStringLiteral(LUMIVALE_PROGRAM_DIR) + QLatin1Char('/');

bool isJpeg(const QString& path)
{
    QFile file(path);
    // True only when the file opens and its first three bytes equal the fixed signature; a missing
    // or shorter file gives false.
    return file.open(QIODevice::ReadOnly) && file.read(3) == QByteArray("\xFF\xD8\xFF", 3);
}

TEST(ProgramFolderLayout, HasItsFolders)
{
    for (const char* folder : {"languages", "style", "preloader", "preloaderext", "engine", "images"})
        EXPECT_TRUE(QFileInfo(programDir + QLatin1String(folder)).isDir()) << folder;
    EXPECT_TRUE(QFileInfo(programDir + QStringLiteral("default.sgm")).isFile());
}

TEST(ProgramFolderLayout, EnglishLanguageFileHasTheInterfaceSection)
{
    QFile file(programDir + QStringLiteral("languages/English.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("\n[INTERFACE]\n") || text.startsWith("[INTERFACE]\n"));
}

TEST(ProgramFolderLayout, PicturesAreJpegs)
{
    for (const char* name : {"pv_swf.jpg", "pv_flv.jpg", "pv_video.jpg"})
        EXPECT_TRUE(isJpeg(programDir + QStringLiteral("engine/") + QLatin1String(name))) << name;

    // Only *.jpg files at the top of images count: there must be at least two, and each must pass
    // isJpeg.
    const QFileInfoList samples = QDir(programDir + QStringLiteral("images")).entryInfoList({"*.jpg"}, QDir::Files);
    EXPECT_GE(samples.size(), 2);
    qint64 total = 0;
    for (const QFileInfo& sample : samples) {
        EXPECT_TRUE(isJpeg(sample.filePath())) << qPrintable(sample.fileName());
        total += sample.size();
    }
    // The summed sizes in bytes must stay under 400 × 1024 = 409600.
    EXPECT_LT(total, 400 * 1024) << "sample pictures should stay small";
}

TEST(ProgramFolderLayout, CarriesRuffleWhenTheHarnessInstalledIt)
{
    const QString package = QStringLiteral(LUMIVALE_SOURCE_ROOT "/tests/e2e/node_modules/@ruffle-rs/ruffle");
    // The test is skipped rather than failed when the package folder is absent from the end-to-end
    // harness in the source tree.
    if (!QFileInfo(package).isDir())
        GTEST_SKIP() << "Ruffle is not installed under tests/e2e/node_modules";
    EXPECT_TRUE(QFileInfo(programDir + QStringLiteral("engine/ruffle/ruffle.js")).isFile());
}

} // namespace
