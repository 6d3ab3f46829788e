/*
 * Tests the file deletion and replacement helpers against real files in a temporary folder.
 * DeleteFilesSilentlyTest builds a fresh tree under temp/ for each test, calls DeleteFilesSilently
 * with a file, a folder or a wildcard path, and compares what the folder lists afterwards. The
 * ReplacingFile tests write through TReplacingFile's temporary path and check that the target
 * changes only after Commit, and that CopyFileReplacing behaves the same way. readAll and writeAll
 * are the byte-level helpers these later tests share.
 */
#include "base/file_ops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DeleteFilesSilentlyTest : public testing::Test {
protected:
    // Each test starts from six entries: two names matching *.tmp in different case, a picture
    // that should stay, a name without a dot, a .tmp file one level down in sub, and a folder
    // named sub.tmp whose own name matches *.tmp.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // base ends in a separator so names can be appended directly;
        // FolderWithContentsAndTrailingSeparator passes it as is to exercise that trailing
        // separator.
        base = root.path() + QStringLiteral("/temp/");
        for (const char* name : {"a.tmp", "B.TMP", "keep.jpg", "noext", "sub/inner.tmp", "sub.tmp/x.jpg"})
            touch(base + QLatin1String(name));
    }

    static void touch(const QString& path)
    {
        // Parent folders are made first because QFile::open creates no folders; this is what gives
        // sub/ and sub.tmp/ their contents.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    QStringList left() const
    {
        // Only the top level of base is listed, with hidden entries included so a leftover
        // dot-file would show up; the name order is case sensitive, which puts B.TMP before a.tmp.
        return QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir root;
    QString base;
};

TEST_F(DeleteFilesSilentlyTest, PlainFile)
{
    EXPECT_TRUE(DeleteFilesSilently(base + QStringLiteral("keep.jpg")));
    EXPECT_EQ(left(), (QStringList{"B.TMP", "a.tmp", "noext", "sub", "sub.tmp"}));
}

TEST_F(DeleteFilesSilentlyTest, FolderWithContentsAndTrailingSeparator)
{
    EXPECT_TRUE(DeleteFilesSilently(base));
    EXPECT_FALSE(QFileInfo::exists(base));
}

TEST_F(DeleteFilesSilentlyTest, WildcardMatchesWithoutRegardToCaseAndTakesFolders)
{
    // The pattern takes a.tmp, B.TMP and the folder sub.tmp with what it holds, while sub itself
    // and the inner.tmp inside it stay.
    EXPECT_TRUE(DeleteFilesSilently(base + QStringLiteral("*.tmp")));
    EXPECT_EQ(left(), (QStringList{"keep.jpg", "noext", "sub"}));
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("sub/inner.tmp"))); // no descent into other folders
}

TEST_F(DeleteFilesSilentlyTest, StarDotStarAlsoTakesNamesWithoutDot)
{
    // Writing the folder part with backslashes shows either separator is accepted; *.* removes
    // every entry, including noext and both folders, but leaves base itself in place.
    EXPECT_TRUE(DeleteFilesSilently(QString(base).replace(QLatin1Char('/'), QLatin1Char('\\')) + QStringLiteral("*.*")));
    EXPECT_TRUE(left().isEmpty());
    EXPECT_TRUE(QFileInfo(base).isDir());
}

TEST_F(DeleteFilesSilentlyTest, SymbolicLinkIsRemovedNotFollowed)
{
    const QString outside = root.path() + QStringLiteral("/outside");
    touch(outside + QStringLiteral("/precious.jpg"));
    // link.tmp points at a folder outside base; deleting by pattern must remove only the link, so
    // precious.jpg behind it has to survive.
    ASSERT_TRUE(QFile::link(outside, base + QStringLiteral("link.tmp")));
    EXPECT_TRUE(DeleteFilesSilently(base + QStringLiteral("*.tmp")));
    EXPECT_FALSE(QFileInfo(base + QStringLiteral("link.tmp")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/precious.jpg")));
}

TEST_F(DeleteFilesSilentlyTest, RefusesAndFailsQuietly)
{
    // A missing file, an empty path and a bare root in either separator give false; a pattern that
    // matches nothing gives true, and all six entries are still there.
    EXPECT_FALSE(DeleteFilesSilently(base + QStringLiteral("missing.jpg")));
    EXPECT_FALSE(DeleteFilesSilently(QString()));
    EXPECT_FALSE(DeleteFilesSilently(QStringLiteral("/")));
    EXPECT_FALSE(DeleteFilesSilently(QStringLiteral("\\")));
    EXPECT_TRUE(DeleteFilesSilently(base + QStringLiteral("*.none"))); // nothing to delete is no failure
    EXPECT_EQ(left().size(), 6);
}

} // namespace

namespace {

// Gives an empty array when the file cannot be opened, so a missing target compares unequal to any
// content the test wrote.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Until Commit the old file stays whole under its name; without Commit the new one leaves no trace.
TEST(ReplacingFile, TheOldFileStaysUntilTheNewOneIsComplete)
{
    QTemporaryDir root;
    const QString target = root.path() + QStringLiteral("/clip.flv");
    writeAll(target, "old");
    {
        // The temporary file sits in the target's folder under the target's name with a ".part-"
        // prefix; until Commit the target still holds "old".
        TReplacingFile file(target);
        EXPECT_EQ(file.TempPath(), root.path() + QStringLiteral("/.part-clip.flv"));
        writeAll(file.TempPath(), "half of the ne");
        EXPECT_EQ(readAll(target), "old");
    }
    // Leaving the scope without Commit deleted the half-written temporary file, so only clip.flv
    // is listed.
    EXPECT_EQ(readAll(target), "old");
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"clip.flv"});

    {
        TReplacingFile file(target);
        writeAll(file.TempPath(), "new");
        file.Commit();
    }
    EXPECT_EQ(readAll(target), "new");
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"clip.flv"});

    // A temporary file left by a killed run goes when the name is written again.
    writeAll(root.path() + QStringLiteral("/.part-clip.flv"), "left over");
    { TReplacingFile file(target); }
    // Merely constructing a TReplacingFile for the same target removed the leftover .part file.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"clip.flv"});
}

TEST(ReplacingFile, CommitWithoutAFileThrowsNamingTheTarget)
{
    QTemporaryDir root;
    // Nothing is written to TempPath here, so Commit must throw std::runtime_error and its message
    // must contain the target's file name.
    TReplacingFile file(root.path() + QStringLiteral("/never.jpg"));
    try {
        file.Commit();
        FAIL() << "nothing was written, yet the commit succeeded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("never.jpg"), std::string::npos) << error.what();
    }
}

TEST(ReplacingFile, CopyReplacesOnlyWithACompleteCopy)
{
    QTemporaryDir root;
    const QString source = root.path() + QStringLiteral("/a.swf");
    const QString target = root.path() + QStringLiteral("/b.swf");
    writeAll(target, "old");
    // A missing source gives false and leaves the target's old content as it was.
    EXPECT_FALSE(CopyFileReplacing(root.path() + QStringLiteral("/missing.swf"), target));
    EXPECT_EQ(readAll(target), "old");
    writeAll(source, "new");
    EXPECT_TRUE(CopyFileReplacing(source, target));
    EXPECT_EQ(readAll(target), "new");
    // Copying a file onto itself gives true and keeps its content; the final listing shows that
    // none of the copies left a temporary file behind.
    EXPECT_TRUE(CopyFileReplacing(source, source)) << "a file copied onto itself stays";
    EXPECT_EQ(readAll(source), "new");
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.swf", "b.swf"}));
}

} // namespace
