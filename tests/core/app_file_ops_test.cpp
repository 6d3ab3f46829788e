#include "base/file_ops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DeleteFilesSilentlyTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        base = root.path() + QStringLiteral("/temp/");
        for (const char* name : {"a.tmp", "B.TMP", "keep.jpg", "noext", "sub/inner.tmp", "sub.tmp/x.jpg"})
            touch(base + QLatin1String(name));
    }

    static void touch(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    QStringList left() const
    {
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
    EXPECT_TRUE(DeleteFilesSilently(base + QStringLiteral("*.tmp")));
    EXPECT_EQ(left(), (QStringList{"keep.jpg", "noext", "sub"}));
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("sub/inner.tmp"))); // no descent into other folders
}

TEST_F(DeleteFilesSilentlyTest, StarDotStarAlsoTakesNamesWithoutDot)
{
    EXPECT_TRUE(DeleteFilesSilently(QString(base).replace(QLatin1Char('/'), QLatin1Char('\\')) + QStringLiteral("*.*")));
    EXPECT_TRUE(left().isEmpty());
    EXPECT_TRUE(QFileInfo(base).isDir());
}

TEST_F(DeleteFilesSilentlyTest, SymbolicLinkIsRemovedNotFollowed)
{
    const QString outside = root.path() + QStringLiteral("/outside");
    touch(outside + QStringLiteral("/precious.jpg"));
    ASSERT_TRUE(QFile::link(outside, base + QStringLiteral("link.tmp")));
    EXPECT_TRUE(DeleteFilesSilently(base + QStringLiteral("*.tmp")));
    EXPECT_FALSE(QFileInfo(base + QStringLiteral("link.tmp")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/precious.jpg")));
}

TEST_F(DeleteFilesSilentlyTest, RefusesAndFailsQuietly)
{
    EXPECT_FALSE(DeleteFilesSilently(base + QStringLiteral("missing.jpg")));
    EXPECT_FALSE(DeleteFilesSilently(QString()));
    EXPECT_FALSE(DeleteFilesSilently(QStringLiteral("/")));
    EXPECT_FALSE(DeleteFilesSilently(QStringLiteral("\\")));
    EXPECT_TRUE(DeleteFilesSilently(base + QStringLiteral("*.none"))); // nothing to delete is no failure
    EXPECT_EQ(left().size(), 6);
}

} // namespace
