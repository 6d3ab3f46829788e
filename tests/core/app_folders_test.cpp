/*
 * Tests where the program and work folders are found and how the work folder tree is set up.
 * ScopedEnv sets or clears the override variables for a single test, so each lookup is checked
 * both with and without them; the work folder lookups create the folder they return. The
 * WorkSubFolders fixture lays out a program folder holding sample images and calls
 * createWorkFolders, whose return value and callback count both give the number of samples copied
 * into preview/images.
 */
#include "base/folders.h"

#include "app_test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Parent folders are created first; the test stops at once if the file cannot be opened.
void writeFolderFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(data);
}

QStringList filesIn(const QString& folder)
{
    // Lists files and folders, but not . and .., in name order so the result can be compared with
    // a fixed list.
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(ProgramFolder, IsTheExecutablesFolderWithoutOverride)
{
    // Clearing the variable for this scope makes the lookup fall back to the executable's own
    // folder; the returned folder must end in '/'.
    ScopedEnv noOverride = ScopedEnv::unset("LUMIVALE_PROGRAM_DIR");
    const QString folder = GetProgramFolder();
    ASSERT_TRUE(folder.endsWith(QLatin1Char('/'))) << qPrintable(folder);
    // No QCoreApplication runs here, so this is the /proc/self/exe route: the folder of this test program.
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("test_core")).isExecutable()) << qPrintable(folder);
}

TEST(ProgramFolder, EnvironmentOverridesWithEitherSeparator)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString expected = dir.path() + QLatin1Char('/');
    // A plain path, a doubled trailing slash and a backslash form must all come back as the same
    // path with exactly one trailing '/'.
    const QString variants[] = {dir.path(), dir.path() + QStringLiteral("//"),
                                QString(dir.path()).replace(QLatin1Char('/'), QLatin1Char('\\'))};
    for (const QString& value : variants) {
        ScopedEnv env("LUMIVALE_PROGRAM_DIR", value.toUtf8());
        EXPECT_EQ(GetProgramFolder(), expected) << qPrintable(value);
    }
    // An empty value counts as no override, so the result is no longer the temporary folder.
    ScopedEnv empty("LUMIVALE_PROGRAM_DIR", QByteArray());
    EXPECT_NE(GetProgramFolder(), expected);
}

TEST(WorkFolder, EnvironmentOverrideIsCreated)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Three folder levels that do not exist yet; GetWorkFolder must create all of them.
    const QString work = dir.path() + QStringLiteral("/deep/er/work");
    ScopedEnv env("LUMIVALE_WORK_DIR", work.toUtf8());
    EXPECT_EQ(GetWorkFolder(), work + QLatin1Char('/'));
    EXPECT_TRUE(QFileInfo(work).isDir());
}

TEST(WorkFolder, LiesUnderTheDocumentsFolderAndIsCreated)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Where the documents folder is comes from the XDG user-dirs file of the (temporary) home.
    writeFolderFile(home.path() + QStringLiteral("/config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/My Docs\"\n");
    // HOME and XDG_CONFIG_HOME both point into the temporary folder, so the user-dirs file written
    // above is the one read and $HOME in it expands to that folder.
    ScopedEnv homeEnv("HOME", home.path().toUtf8());
    ScopedEnv configEnv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    ScopedEnv noOverride = ScopedEnv::unset("LUMIVALE_WORK_DIR");

    const QString documents = home.path() + QStringLiteral("/My Docs/");
    EXPECT_EQ(GetDocumentsFolder(), documents);
    EXPECT_TRUE(QFileInfo(documents).isDir());
    // Without an override the work folder is a fixed two-level path under the documents folder,
    // and it is created as well.
    EXPECT_EQ(GetWorkFolder(), documents + QStringLiteral("Corvane/Lumivale/"));
    EXPECT_TRUE(QFileInfo(documents + QStringLiteral("Corvane/Lumivale")).isDir());
}

class WorkSubFolders : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        program = root.path() + QStringLiteral("/program/");
        work = root.path() + QStringLiteral("/work/");
        previewImages = work + QStringLiteral("preview/images/");
        // The two samples differ in name case; the .png file and the folder named folder.jpg must
        // not be copied, which makes the expected count 2.
        writeFolderFile(program + QStringLiteral("images/b.jpg"), "bee");
        writeFolderFile(program + QStringLiteral("images/A.JPG"), "ay");
        writeFolderFile(program + QStringLiteral("images/not-a-sample.png"), "png");
        QDir().mkpath(program + QStringLiteral("images/folder.jpg"));
    }

    QTemporaryDir root;
    QString program;
    QString work;
    QString previewImages;
};

TEST_F(WorkSubFolders, FirstStartCreatesFoldersAndCopiesTheJpegSamples)
{
    int calls = 0;
    // The return value and the callback both count copied samples: A.JPG and b.jpg.
    EXPECT_EQ(createWorkFolders(work, program, [&] { ++calls; }), 2);
    EXPECT_EQ(calls, 2);
    for (const char* sub : {"output", "temp", "preview", "preview/images"})
        EXPECT_TRUE(QFileInfo(work + QLatin1String(sub)).isDir()) << sub;
    EXPECT_EQ(filesIn(previewImages), (QStringList{"A.JPG", "b.jpg"}));
    QFile copy(previewImages + QStringLiteral("b.jpg"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("bee"));
}

TEST_F(WorkSubFolders, ExistingPreviewImagesFolderIsLeftAlone)
{
    // A second run finds preview/images already there and copies nothing, so the deleted b.jpg
    // stays gone and the new c.jpg is not added.
    createWorkFolders(work, program);
    ASSERT_TRUE(QFile::remove(previewImages + QStringLiteral("b.jpg")));
    writeFolderFile(program + QStringLiteral("images/c.jpg"), "new sample");

    EXPECT_EQ(createWorkFolders(work, program), 0);
    EXPECT_EQ(filesIn(previewImages), QStringList{"A.JPG"});
}

TEST_F(WorkSubFolders, DeletedPreviewImagesFolderIsFilledAgain)
{
    createWorkFolders(work, program);
    // Removing preview/images makes the next run copy the samples again, and the removed temp
    // folder is created once more.
    ASSERT_TRUE(QDir(previewImages).removeRecursively());
    ASSERT_TRUE(QDir(work + QStringLiteral("temp")).removeRecursively());

    EXPECT_EQ(createWorkFolders(work, program), 2);
    EXPECT_EQ(filesIn(previewImages), (QStringList{"A.JPG", "b.jpg"}));
    EXPECT_TRUE(QFileInfo(work + QStringLiteral("temp")).isDir());
}

TEST_F(WorkSubFolders, EmptyExistingPreviewImagesFolderStaysEmpty)
{
    // An existing but empty preview/images folder counts as present: no samples are copied, yet
    // the other subfolders are still made.
    QDir().mkpath(previewImages);
    EXPECT_EQ(createWorkFolders(work, program), 0);
    EXPECT_TRUE(filesIn(previewImages).isEmpty());
    EXPECT_TRUE(QFileInfo(work + QStringLiteral("output")).isDir());
}

TEST_F(WorkSubFolders, MissingSampleFolderGivesAnEmptyPreviewImagesFolder)
{
    // With no images folder in the program folder nothing is copied, but preview/images is still
    // created.
    ASSERT_TRUE(QDir(program + QStringLiteral("images")).removeRecursively());
    EXPECT_EQ(createWorkFolders(work, program), 0);
    EXPECT_TRUE(QFileInfo(previewImages).isDir());
}

} // namespace
