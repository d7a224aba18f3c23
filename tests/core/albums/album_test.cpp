// The album model: list files and their entries, opening, Add, Edit, Delete and Export, on a
// temporary data folder.

#include "core/albums/album.h"
#include "core/albums/albumpictures.h"
#include "core/albums/filecopy.h"
#include "core/prefs/settings.h"
#include "core/util/codepage.h"
#include "support/tempdatafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

using namespace Gorvane;
using Gorvane::Testing::TempDataFolder;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing file compares equal to an empty
    // one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A fatal assertion here leaves only this helper, and the test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Truncate matters when a longer file is rewritten with fewer bytes, as with the list file and
    // the export target later on; without it the old tail would remain.
    file.write(bytes);
}

class AlbumTest : public testing::Test
{
protected:
    // Fixes the ANSI code page number, so the ANSI case of the encoding test encodes with a known
    // page and not with the machine's.
    void SetUp() override { CodePages::setAnsiNumber(1251); }
    void TearDown() override { CodePages::setAnsiNumber(CodePages::ansiNumber()); }

    // A file outside the data folder to add from.
    QString source(const char *name, const QByteArray &bytes = "data")
    {
        // Source files sit under the temporary root's "source/" folder, outside every album
        // folder, and hold "data" unless given other bytes.
        const QString path = m_folder.root() + QStringLiteral("source/") + u8(name);
        writeAll(path, bytes);
        return path;
    }

    TempDataFolder m_folder;
};

// Remembers what a copy reported.
class RecordingProgress final : public ProgressSink
{
public:
    // maximum stays -1 until begin is called, so a copy that never reports its size fails the
    // check on it.
    void begin(const QString &, qint64 maximum) override { this->maximum = maximum; }
    void step(qint64 position) override { steps.append(position); }
    void end() override { ended = true; }
    qint64 maximum = -1;
    QList<qint64> steps;
    bool ended = false;
};

} // namespace

TEST(AlbumEntry, linesRoundTripTheirNotes)
{
    struct Case
    {
        const char *line;
        const char *fileName;
        const char *note;
        bool hasNote;
    };
    // The note starts after the first colon, so later colons stay in the note. A bare trailing
    // colon gives an empty note with hasNote set, and line() writes the colon back. CR and LF in a
    // note are stored as \x0c and \x0b, so an entry always stays on one list line.
    const Case cases[] = {
        {"Rex.jpg", "Rex.jpg", "", false},
        {"Rex.jpg:", "Rex.jpg", "", true},
        {"Rex.jpg:first show", "Rex.jpg", "first show", true},
        {"Rex.jpg:a\x0c\x0b" "b\x0b" "c", "Rex.jpg", "a\r\nb\nc", true},
        {"Rex.jpg:time 10:30", "Rex.jpg", "time 10:30", true},
        {"no extension", "no extension", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const AlbumEntry entry = AlbumEntry::fromLine(u8(c.line));
        EXPECT_EQ(entry.fileName, u8(c.fileName));
        EXPECT_EQ(entry.note, u8(c.note));
        EXPECT_EQ(entry.hasNote, c.hasNote);
        EXPECT_EQ(entry.line(), u8(c.line));
        EXPECT_FALSE(entry.line().contains(QLatin1Char('\n')) || entry.line().contains(QLatin1Char('\r')));
    }
}

TEST(AlbumEntry, descriptionNamesAreCheckedAfterTrimming)
{
    const std::pair<const char *, bool> cases[] = {
        {"Rex", true},       {"  Rex..  ", true},  {"...", false},     {" . . ", true},
        {"", false},         {"   ", false},       {"a:b", false},     {"a/b", false},
        {"a\\b", false},     {"a*b", false},       {"a?b", false},     {"a\"b", false},
        {"a<b", false},      {"a>b", false},       {"a|b", false},     {"a\tb", false},
        {"\xd0\xa9\xd0\xb5\xd0\xbd\xd0\xbe\xd0\xba", true},
    };
    for (const auto &[field, valid] : cases) {
        SCOPED_TRACE(field);
        EXPECT_EQ(Albums::isValidBaseName(Albums::baseFromNameField(u8(field))), valid);
    }
    EXPECT_EQ(Albums::baseFromNameField(QStringLiteral("  Rex..  ")), QStringLiteral("Rex"));
}

TEST_F(AlbumTest, aMissingListFileIsCreatedEmpty)
{
    Album album(AlbumKind::Photos);
    // folderOf trims the album name, so "  Rex " gives the "Rex/" folder; an empty name gives the
    // kind's own base folder.
    const QString folder = Album::folderOf(AlbumKind::Photos, QStringLiteral("  Rex "));
    EXPECT_EQ(folder, paths().photoAlbumFolder + QStringLiteral("Rex/"));
    const Album::Opened opened = album.open(folder);
    ASSERT_TRUE(opened.status.ok()) << opened.status.message().toStdString();
    EXPECT_TRUE(opened.reloaded);
    EXPECT_EQ(album.count(), 0);
    // Opening a folder with no list file creates the folder and an empty list file, and counts
    // this as a reload.
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("Gorvane.fts")).isFile());
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("Gorvane.fts")).size(), 0);
    EXPECT_EQ(Album::folderOf(AlbumKind::Files, QString()), paths().filesAlbumFolder);
}

TEST_F(AlbumTest, theSameAlbumIsNotReadAgainAnotherIs)
{
    const QString rex = Album::folderOf(AlbumKind::Videos, QStringLiteral("Rex"));
    const QString bella = Album::folderOf(AlbumKind::Videos, QStringLiteral("Bella"));
    writeAll(rex + QStringLiteral("Gorvane.vid"), "a.mp4\r\nb.mp4\r\n");
    Album album(AlbumKind::Videos);
    EXPECT_TRUE(album.open(rex).reloaded);
    album.setSelected(1);
    // Changed behind the album's back: the open album does not notice.
    writeAll(rex + QStringLiteral("Gorvane.vid"), "c.mp4\r\n");
    // A second open of the same folder returns reloaded false and keeps both the entries and the
    // selection, so it does not reread the changed list file.
    EXPECT_FALSE(album.open(rex).reloaded);
    EXPECT_EQ(album.count(), 2);
    EXPECT_EQ(album.selected(), 1);

    EXPECT_TRUE(album.open(bella).reloaded);
    EXPECT_EQ(album.count(), 0);
    EXPECT_TRUE(album.open(Album::folderOf(AlbumKind::Videos, QString())).reloaded);
    // Leaving and coming back rereads the file: one entry now, and the selection resets to 0.
    EXPECT_TRUE(album.open(rex).reloaded);
    EXPECT_EQ(album.count(), 1);
    EXPECT_EQ(album.selected(), 0);

    // forget() drops the remembered folder, so the next open reads the file again.
    album.forget();
    EXPECT_TRUE(album.open(rex).reloaded);
}

TEST_F(AlbumTest, listFilesFollowTheDataEncoding)
{
    const QString folder = Album::folderOf(AlbumKind::Files, QString());
    const QString note = u8("Щенок\r\nв 2 месяца");
    for (const char *encoding : {"ANSI", "UTF8"}) {
        SCOPED_TRACE(encoding);
        // Each pass sets the data encoding before it opens the album, and the list file is then
        // written in that encoding.
        settings().dataEncoding = QLatin1String(encoding);
        Album album(AlbumKind::Files);
        ASSERT_TRUE(album.open(folder).status.ok());
        const Album::Added added = album.add(source("Паспорт.PDF"));
        ASSERT_EQ(added.outcome, Album::Added::Outcome::Added);
        ASSERT_TRUE(album.edit(added.index, u8("Паспорт"), note).status.ok());

        const QByteArray bytes = readAll(album.listFile());
        // The expected line lowercases the extension and stores the note's CRLF as \x0c\x0b.
        const QByteArray line = QStringLiteral("%1:%2").arg(u8("Паспорт.pdf"), u8("Щенок\x0c\x0bв 2 месяца")).toUtf8();
        if (QLatin1String(encoding) == QLatin1String("UTF8"))
            EXPECT_EQ(bytes, line + "\r\n");
        else
            EXPECT_EQ(bytes, CodePages::ansi().encode(QString::fromUtf8(line)) + "\r\n");
        // The note's characters all fit the chosen code page, so the save reports no loss.
        EXPECT_FALSE(album.lastSaveLossy());

        Album again(AlbumKind::Files);
        ASSERT_TRUE(again.open(folder).status.ok());
        ASSERT_EQ(again.count(), 1);
        // A fresh album reads the note back with its CRLF restored.
        EXPECT_EQ(again.entries().at(0).note, note);
        EXPECT_TRUE(QFileInfo::exists(again.filePath(0)));
        // Removing the entry empties the shared folder, so the second pass can add the same file
        // without a clash.
        ASSERT_TRUE(again.remove(0).ok());
    }
}

TEST_F(AlbumTest, addStoresUnderTheKindsNameAndRefusesClashesAndOtherTypes)
{
    Album photos(AlbumKind::Photos);
    ASSERT_TRUE(photos.open(Album::folderOf(AlbumKind::Photos, QStringLiteral("Rex"))).status.ok());
    RecordingProgress progress;
    const QByteArray bytes(20000, 'x');
    Album::Added added = photos.add(source("Show 2024.JPEG", bytes), progress);
    ASSERT_EQ(added.outcome, Album::Added::Outcome::Added);
    EXPECT_TRUE(added.status.ok());
    // A photo added from ".JPEG" is stored with the lowercase ".jpg" extension.
    EXPECT_EQ(photos.entries().at(0).fileName, QStringLiteral("Show 2024.jpg"));
    EXPECT_EQ(readAll(photos.filePath(0)), bytes);
    EXPECT_EQ(progress.maximum, 20000);
    // The copy reports in steps of 8194 bytes: 8194 and 16388, then the full 20000 at the end.
    EXPECT_EQ(progress.steps, (QList<qint64>{8194, 16388, 20000}));
    EXPECT_TRUE(progress.ended);
    // An entry with no note is listed without a colon.
    EXPECT_EQ(readAll(photos.listFile()), QByteArray("Show 2024.jpg\r\n"));

    // The same name again, also from a ".jpg", clashes; nothing is copied or listed.
    EXPECT_EQ(photos.add(source("Show 2024.jpg", "other")).outcome, Album::Added::Outcome::Clash);
    // The clash leaves the stored file untouched; "other" never overwrites it.
    EXPECT_EQ(readAll(photos.filePath(0)), bytes);
    // Photo albums refuse a ".png": no file appears under its own name or under a ".jpg" name.
    EXPECT_EQ(photos.add(source("Rex.png")).outcome, Album::Added::Outcome::NotAccepted);
    EXPECT_FALSE(QFileInfo::exists(photos.folder() + QStringLiteral("Rex.png")));
    EXPECT_FALSE(QFileInfo::exists(photos.folder() + QStringLiteral("Rex.jpg")));
    EXPECT_EQ(photos.count(), 1);

    Album files(AlbumKind::Files);
    ASSERT_TRUE(files.open(Album::folderOf(AlbumKind::Files, QStringLiteral("Rex"))).status.ok());
    EXPECT_EQ(files.add(source("Pedigree Card.PDF")).outcome, Album::Added::Outcome::Added);
    // File albums take any extension, including none.
    EXPECT_EQ(files.add(source("README")).outcome, Album::Added::Outcome::Added);
    // A ":" would split the entry.
    EXPECT_EQ(files.add(source("time 10:30.txt")).outcome, Album::Added::Outcome::BadName);
    ASSERT_EQ(files.count(), 2);
    EXPECT_EQ(files.entries().at(0).fileName, QStringLiteral("Pedigree Card.pdf"));
    EXPECT_EQ(files.entries().at(1).fileName, QStringLiteral("README"));
    // After two adds the newest entry, at index 1, is selected.
    EXPECT_EQ(files.selected(), 1);

    Album videos(AlbumKind::Videos);
    ASSERT_TRUE(videos.open(Album::folderOf(AlbumKind::Videos, QString())).status.ok());
    // Video albums also take the audio types ".MP3" and ".wav".
    for (const char *name : {"a.AVI", "b.mpg", "c.mov", "d.wmv", "e.mp4", "f.MP3", "g.wav"})
        EXPECT_EQ(videos.add(source(name)).outcome, Album::Added::Outcome::Added) << name;
    EXPECT_EQ(videos.add(source("h.mkv")).outcome, Album::Added::Outcome::NotAccepted);
    EXPECT_EQ(videos.entries().at(0).fileName, QStringLiteral("a.avi"));
}

TEST_F(AlbumTest, aFailedCopyLeavesNothingUnderTheFinalName)
{
    Album files(AlbumKind::Files);
    ASSERT_TRUE(files.open(Album::folderOf(AlbumKind::Files, QString())).status.ok());
    // A folder is no file to copy.
    QDir().mkpath(m_folder.root() + QStringLiteral("source/folder.txt"));
    const Album::Added added = files.add(m_folder.root() + QStringLiteral("source/folder.txt"));
    EXPECT_EQ(added.outcome, Album::Added::Outcome::Failed);
    EXPECT_FALSE(added.status.ok());
    EXPECT_EQ(files.count(), 0);
    // The Hidden flag also counts hidden files, so no partial or temporary copy may remain next to
    // the list file.
    EXPECT_EQ(QDir(files.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Gorvane.fls")});
}

TEST_F(AlbumTest, editRenamesTheFileAndKeepsTheColon)
{
    Album album(AlbumKind::Photos);
    ASSERT_TRUE(album.open(Album::folderOf(AlbumKind::Photos, QString())).status.ok());
    ASSERT_EQ(album.add(source("a.jpg", "A")).outcome, Album::Added::Outcome::Added);
    ASSERT_EQ(album.add(source("b.jpg", "B")).outcome, Album::Added::Outcome::Added);

    Album::Edited edited = album.edit(0, QStringLiteral("Rex"), QString());
    EXPECT_EQ(edited.outcome, Album::Edited::Outcome::Edited);
    // An edit with an empty note still writes "Rex.jpg:" with its colon. The stored file is
    // renamed from a.jpg and keeps its contents.
    EXPECT_EQ(readAll(album.listFile()), QByteArray("Rex.jpg:\r\nb.jpg\r\n"));
    EXPECT_EQ(readAll(album.filePath(0)), QByteArray("A"));
    EXPECT_FALSE(QFileInfo::exists(album.folder() + QStringLiteral("a.jpg")));

    // Only the note changes: no rename.
    EXPECT_EQ(album.edit(0, QStringLiteral("Rex"), QStringLiteral("two\nlines")).outcome, Album::Edited::Outcome::Edited);
    EXPECT_EQ(readAll(album.listFile()), QByteArray("Rex.jpg:two\x0blines\r\nb.jpg\r\n"));

    // Refusals leave the album as it was.
    EXPECT_EQ(album.edit(0, QStringLiteral("b"), QString()).outcome, Album::Edited::Outcome::Clash);
    // A name that clashes with another entry, a colon in the name, and ".." (which trims to
    // nothing) are each refused, and the entry and the list file stay as they were.
    EXPECT_EQ(album.edit(0, QStringLiteral("a:b"), QString()).outcome, Album::Edited::Outcome::BadName);
    EXPECT_EQ(album.edit(0, Albums::baseFromNameField(QStringLiteral("..")), QString()).outcome,
              Album::Edited::Outcome::BadName);
    EXPECT_EQ(album.entries().at(0).fileName, QStringLiteral("Rex.jpg"));
    EXPECT_EQ(readAll(album.listFile()), QByteArray("Rex.jpg:two\x0blines\r\nb.jpg\r\n"));

    // A file that has gone cannot be renamed: the entry stays as it was.
    QFile::remove(album.filePath(1));
    // With b.jpg deleted on disk the rename fails, and the new note is not applied either.
    edited = album.edit(1, QStringLiteral("c"), QStringLiteral("note"));
    EXPECT_EQ(edited.outcome, Album::Edited::Outcome::RenameFailed);
    EXPECT_FALSE(edited.status.ok());
    EXPECT_EQ(album.entries().at(1).fileName, QStringLiteral("b.jpg"));
    EXPECT_FALSE(album.entries().at(1).hasNote);

    // An entry edited with an empty note still opens and deletes its file.
    EXPECT_EQ(album.edit(0, QStringLiteral("Rex"), QString()).outcome, Album::Edited::Outcome::Edited);
    Album again(AlbumKind::Photos);
    ASSERT_TRUE(again.open(album.folder()).status.ok());
    // A fresh open parses "Rex.jpg:" into the file name "Rex.jpg", so the entry still finds its
    // file and remove deletes it.
    EXPECT_EQ(again.entries().at(0).fileName, QStringLiteral("Rex.jpg"));
    EXPECT_EQ(readAll(again.filePath(0)), QByteArray("A"));
    ASSERT_TRUE(again.remove(0).ok());
    EXPECT_FALSE(QFileInfo::exists(album.folder() + QStringLiteral("Rex.jpg")));
    EXPECT_EQ(readAll(again.listFile()), QByteArray("b.jpg\r\n"));
}

TEST_F(AlbumTest, deleteMovesTheSelection)
{
    struct Case
    {
        int entries;
        int selected;
        int removed;
        int selectedAfter;
    };
    // Removing the selected last entry moves the selection to the new last entry. Removing entry 1
    // of 3 keeps index 1, which now holds the next entry. Removing the only entry leaves index 0.
    const Case cases[] = {
        {3, 2, 2, 1}, // the last entry: the new last one
        {3, 1, 1, 1}, // the next entry takes its place
        {1, 0, 0, 0}, // the only entry: index 0 of an empty album
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries, " << c.selected << " selected, " << c.removed << " removed");
        // Each case gets its own folder (Case32, Case31, Case10), so the cases never share a list
        // file.
        const QString folder = Album::folderOf(AlbumKind::Videos, QStringLiteral("Case%1%2").arg(c.entries).arg(c.removed));
        Album album(AlbumKind::Videos);
        ASSERT_TRUE(album.open(folder).status.ok());
        for (int i = 0; i < c.entries; ++i)
            ASSERT_EQ(album.add(source(QStringLiteral("v%1.mp4").arg(i).toUtf8().constData())).outcome,
                      Album::Added::Outcome::Added);
        writeAll(folder + QStringLiteral("v%1.mp4.jpg").arg(c.removed), "thumbnail");
        album.setSelected(c.selected);
        ASSERT_TRUE(album.remove(c.removed).ok());
        EXPECT_EQ(album.count(), c.entries - 1);
        EXPECT_EQ(album.selected(), c.selectedAfter);
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("v%1.mp4").arg(c.removed)));
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("v%1.mp4.jpg").arg(c.removed)));
    }
}

TEST_F(AlbumTest, aMissingFileIsStillRemovedFromTheList)
{
    const QString folder = Album::folderOf(AlbumKind::Files, QString());
    // The blank line is skipped when the list is read (two entries), and it is gone after the
    // rewrite.
    writeAll(folder + QStringLiteral("Gorvane.fls"), "gone.txt:note\r\n\r\nkept.txt\r\n");
    Album album(AlbumKind::Files);
    ASSERT_TRUE(album.open(folder).status.ok());
    ASSERT_EQ(album.count(), 2);
    // Removing an entry whose file is missing still succeeds and rewrites the list without it.
    ASSERT_TRUE(album.remove(0).ok());
    EXPECT_EQ(readAll(album.listFile()), QByteArray("kept.txt\r\n"));
}

TEST_F(AlbumTest, exportCopiesTheStoredFile)
{
    Album album(AlbumKind::Files);
    ASSERT_TRUE(album.open(Album::folderOf(AlbumKind::Files, QString())).status.ok());
    ASSERT_EQ(album.add(source("a.txt", "content")).outcome, Album::Added::Outcome::Added);
    const QString target = m_folder.root() + QStringLiteral("out/a copy.txt");
    QDir().mkpath(m_folder.root() + QStringLiteral("out"));
    writeAll(target, "older and longer");
    // Export overwrites the longer existing file completely, leaving no old tail.
    ASSERT_TRUE(album.exportTo(0, target).ok());
    EXPECT_EQ(readAll(target), QByteArray("content"));
    // Export does not create missing folders, so a target in one fails.
    EXPECT_FALSE(album.exportTo(0, m_folder.root() + QStringLiteral("no folder/a.txt")).ok());
}

TEST_F(AlbumTest, photosAreDecodedAtTheCellSize)
{
    const QString path = m_folder.root() + QStringLiteral("big.jpg");
    QImage photo(1600, 1200, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QImageWriter writer(path, "jpeg");
    ASSERT_TRUE(writer.write(photo));
    // Scaling keeps the proportions, so 1600 x 1200 fits 200 x 200 as 200 x 150. A box larger than
    // the photo gives the natural size, so pictures are never enlarged.
    EXPECT_EQ(Albums::readScaledPicture(path, QSize(200, 200)).size(), QSize(200, 150));
    EXPECT_EQ(Albums::readScaledPicture(path, QSize(2000, 2000)).size(), QSize(1600, 1200));
    EXPECT_TRUE(Albums::readScaledPicture(m_folder.root() + QStringLiteral("none.jpg"), QSize(200, 200)).isNull());
    const Result<QImage> full = Albums::readPicture(path);
    ASSERT_TRUE(full.ok());
    EXPECT_EQ(full->size(), QSize(1600, 1200));
    writeAll(m_folder.root() + QStringLiteral("broken.jpg"), "not a picture");
    // Bytes that do not decode as an image make readPicture fail, not return an empty picture.
    EXPECT_FALSE(Albums::readPicture(m_folder.root() + QStringLiteral("broken.jpg")).ok());
}
