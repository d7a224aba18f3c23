/*
 * Tests the file helpers in Sys on real files in temporary folders. The checks cover deleting a
 * folder tree, which must not follow links, stops or carries on at a locked folder, and keeps or
 * removes the emptied root. They also cover renaming, which must never overwrite and must work
 * across file systems, and stretching an image. The first flag of DeleteFolderTree lets it clear
 * read-only marks, the second makes it stop at the first failure, and the third removes the folder
 * itself, as the cases show.
 */
#include "core/text/systemutil.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Gorvane;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// Creates the missing parent folders first. ASSERT_TRUE leaves only this helper, not the calling
// test.
void writeFile(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Takes every write bit away. On a folder, this keeps entries inside from being removed unless the
// caller runs as root.
void makeReadOnly(const QString &path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
}

// Root ignores permission bits, so the read-only cases cannot hold for it.
bool runsAsRoot() { return ::geteuid() == 0; }

// An album folder the way the program leaves one: files, a hidden file, nested folders, a
// read-only file and folder, a link to a folder outside the tree and a dangling link.
class FolderTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        writeFile(outside() + s("/keep.jpg"));
        writeFile(tree() + s("/a.jpg"));
        writeFile(tree() + s("/.hidden"));
        writeFile(tree() + s("/sub/deeper/b.jpg"));
        writeFile(tree() + s("/readonly.jpg"));
        makeReadOnly(tree() + s("/readonly.jpg"));
        writeFile(tree() + s("/locked/c.jpg"));
        makeReadOnly(tree() + s("/locked"));
        // The link points outside the tree, so deleting must remove the link and not what it
        // points to.
        ASSERT_TRUE(QFile::link(outside(), tree() + s("/sub/link")));
        ASSERT_TRUE(QFile::link(outside() + s("/missing"), tree() + s("/dangling")));
    }
    // QTemporaryDir cannot remove what lies inside a folder without write access.
    void TearDown() override
    {
        // Give everything back its write permission so that the temporary folder can go.
        for (const QString &path : QStringList{tree(), tree() + s("/locked")})
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString tree() const { return m_dir.path() + s("/Rex"); }
    QString outside() const { return m_dir.path() + s("/elsewhere"); }
    QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

TEST_F(FolderTree, DeletesEverythingButWhatLinksPointTo)
{
    EXPECT_TRUE(Sys::DeleteFolderTree(tree(), true, true, true));
    EXPECT_FALSE(QFileInfo::exists(tree()));
    EXPECT_TRUE(QFileInfo::exists(outside() + s("/keep.jpg")));
}

TEST_F(FolderTree, KeepsTheEmptiedFolderWhenAsked)
{
    EXPECT_TRUE(Sys::DeleteFolderTree(tree(), true, true, false));
    ASSERT_TRUE(QFileInfo(tree()).isDir());
    EXPECT_TRUE(QDir(tree()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_TRUE(QFileInfo::exists(outside() + s("/keep.jpg")));
}

TEST_F(FolderTree, ClearingReadOnlyGivesTheFolderWriteAccess)
{
    // The root itself is read-only too, so the first flag must give it back write access before
    // anything can go.
    makeReadOnly(tree());
    EXPECT_TRUE(Sys::DeleteFolderTree(tree(), true, true, false));
    EXPECT_TRUE(QFileInfo(tree()).permissions() & QFile::WriteOwner);
}

// A file, a missing path, a link to a folder and an empty path are all refused, and nothing behind
// them is touched.
TEST_F(FolderTree, RefusesWhatIsNotAFolder)
{
    const QString link = root() + s("/link");
    ASSERT_TRUE(QFile::link(outside(), link));
    for (const QString &path : QStringList{tree() + s("/a.jpg"), root() + s("/missing"), link, QString()})
        EXPECT_FALSE(Sys::DeleteFolderTree(path, true, false, true)) << path.toStdString();
    EXPECT_TRUE(QFileInfo::exists(tree() + s("/a.jpg")));
    EXPECT_TRUE(QFileInfo::exists(outside() + s("/keep.jpg")));
}

TEST_F(FolderTree, ReadOnlyFolderStopsTheDeletionOrIsLeft)
{
    if (runsAsRoot())
        GTEST_SKIP() << "permissions do not hold for root";
    // Entries go in name order: "locked" comes before "readonly.jpg" and "sub".
    EXPECT_FALSE(Sys::DeleteFolderTree(tree(), false, true, true));
    EXPECT_TRUE(QFileInfo::exists(tree() + s("/locked/c.jpg")));
    EXPECT_TRUE(QFileInfo::exists(tree() + s("/sub/deeper/b.jpg")));

    // Without the second flag the deletion carries on past the locked folder and removes the rest.
    // It still reports failure and leaves the root, which is not empty.
    EXPECT_FALSE(Sys::DeleteFolderTree(tree(), false, false, true));
    EXPECT_TRUE(QFileInfo::exists(tree() + s("/locked/c.jpg")));
    EXPECT_FALSE(QFileInfo::exists(tree() + s("/sub")));
    EXPECT_FALSE(QFileInfo::exists(tree() + s("/readonly.jpg")));
    EXPECT_TRUE(QFileInfo::exists(tree()));
}

TEST_F(FolderTree, RenamesFilesAndFolders)
{
    EXPECT_TRUE(Sys::RenamePath(tree() + s("/a.jpg"), tree() + s("/b.jpg")));
    EXPECT_TRUE(QFileInfo::exists(tree() + s("/b.jpg")));
    EXPECT_FALSE(QFileInfo::exists(tree() + s("/a.jpg")));

    const QString renamed = root() + s("/Max");
    EXPECT_TRUE(Sys::RenamePath(tree(), renamed));
    EXPECT_TRUE(QFileInfo::exists(renamed + s("/sub/deeper/b.jpg")));
    EXPECT_FALSE(QFileInfo::exists(tree()));
}

// A folder that already has content, an existing file, a missing source and a missing target
// parent are each refused.
TEST_F(FolderTree, RenameOverwritesNothing)
{
    writeFile(root() + s("/Max/own.jpg"));
    EXPECT_FALSE(Sys::RenamePath(tree(), root() + s("/Max")));
    EXPECT_FALSE(Sys::RenamePath(tree() + s("/a.jpg"), tree() + s("/.hidden")));
    EXPECT_FALSE(Sys::RenamePath(root() + s("/missing"), root() + s("/other")));
    EXPECT_FALSE(Sys::RenamePath(tree(), root() + s("/no/such/folder")));
    EXPECT_TRUE(QFileInfo::exists(tree() + s("/a.jpg")));
    EXPECT_TRUE(QFileInfo::exists(root() + s("/Max/own.jpg")));
    EXPECT_FALSE(QFileInfo::exists(root() + s("/Max/a.jpg")));
}

TEST(RenamePath, MovesAFolderTreeToAnotherFileSystem)
{
    QTemporaryDir here;
    const QString thereRoot = s("/dev/shm");
    struct stat a{}, b{};
    // Runs only where /dev/shm is a writable folder on a different device from the temporary
    // folder, so a plain rename cannot do the move.
    if (::stat(QFile::encodeName(here.path()).constData(), &a) != 0
        || ::stat(QFile::encodeName(thereRoot).constData(), &b) != 0 || a.st_dev == b.st_dev
        || !QFileInfo(thereRoot).isWritable())
        GTEST_SKIP() << "no second file system to move to";
    QTemporaryDir there(thereRoot + s("/gorvane-XXXXXX"));
    ASSERT_TRUE(there.isValid());

    const QString from = here.path() + s("/Rex");
    writeFile(from + s("/a.jpg"), "picture");
    writeFile(from + s("/sub/b.txt"), "note");
    // The link is relative, so it must still point at a.jpg once the tree has moved.
    ASSERT_TRUE(QFile::link(s("a.jpg"), from + s("/alias.jpg")));
    const QString to = there.path() + s("/Max");

    EXPECT_TRUE(Sys::RenamePath(from, to));
    EXPECT_FALSE(QFileInfo::exists(from));
    QFile moved(to + s("/sub/b.txt"));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), QByteArray("note"));
    EXPECT_TRUE(QFileInfo(to + s("/alias.jpg")).isSymLink());
    // The copied link must stay a link, resolving to the moved file rather than to a copy of it.
    EXPECT_EQ(QFileInfo(to + s("/alias.jpg")).symLinkTarget(), QFileInfo(to + s("/a.jpg")).absoluteFilePath());

    // A single file goes the same way.
    writeFile(here.path() + s("/c.jpg"), "c");
    EXPECT_TRUE(Sys::RenamePath(here.path() + s("/c.jpg"), there.path() + s("/c.jpg")));
    EXPECT_TRUE(QFileInfo::exists(there.path() + s("/c.jpg")));
    EXPECT_FALSE(QFileInfo::exists(here.path() + s("/c.jpg")));
}

TEST(StretchCopy, StretchesIntoTheSameFormat)
{
    // Each format is stretched from two pixels, red and blue, to 40 by 30. The copy keeps the
    // format, with red at the left corner and blue at the right.
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888}) {
        QImage source(2, 1, format);
        source.setPixelColor(0, 0, Qt::red);
        source.setPixelColor(1, 0, Qt::blue);
        const QImage copy = Sys::StretchCopy(source, 40, 30);
        EXPECT_EQ(copy.size(), QSize(40, 30));
        EXPECT_EQ(copy.format(), format);
        EXPECT_EQ(copy.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_EQ(copy.pixelColor(39, 29), QColor(Qt::blue));
    }
    const QImage source(4, 4, QImage::Format_RGB32);
    // A null image or a size that is not positive gives a null image.
    EXPECT_TRUE(Sys::StretchCopy(QImage(), 10, 10).isNull());
    EXPECT_TRUE(Sys::StretchCopy(source, 0, 10).isNull());
    EXPECT_TRUE(Sys::StretchCopy(source, 10, -1).isNull());
}

} // namespace
