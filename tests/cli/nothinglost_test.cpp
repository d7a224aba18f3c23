// What the tool does to a register on a full or read-only disk, with names and files that would
// break it, with the wrong file imported, and with two runs at once: every byte of the data file
// and of every per-animal file stays, or the command does the right thing, and a failure is
// never reported as success.

#include "cli/clirunner.h"
#include "core/register/datafile.h"
#include "genregister/registergenerator.h"
#include "support/smalldisk.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLockFile>
#include <QProcess>
#include <QThread>

#include <csignal>

#include <sys/stat.h>

using namespace Gorvane;
using Gorvane::Testing::CliRunner;
using Gorvane::Testing::SmallDisk;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

QByteArray line(const QByteArray &name, const QByteArray &father = {}, const QByteArray &mother = {},
                const QByteArray &sex = "M")
{
    return ";;" + name + ";" + father + ";" + mother + ";" + sex + QByteArray(17, ';') + "\r\n";
}

QByteArray jpeg()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Two hundred animals (some 7 KB: more than the last page of a full disk holds), Daisy and Bella with a note, a portrait and an album, Daisy the mother of
// several; the files every test checks are kept.
struct Kennel
{
    QByteArray register_;
    QStringList files = {s("text/Daisy.txt"), s("foto/Daisy.jpg"), s("fotos/Daisy/show.jpg"),
                         s("text/Bella.txt"), s("foto/Bella.jpg"), s("files/Bella/papers.pdf")};

    explicit Kennel(const CliRunner &cli)
    {
        register_ = line("Daisy", {}, {}, "F") + line("Bella", {}, {}, "F") + line("Rex");
        for (int i = 0; i < 197; ++i)
            register_ += line("Pup " + QByteArray::number(i), "Rex", i % 2 ? "Daisy" : "Bella");
        cli.writeFile(s("Gorvane.csv"), register_);
        for (const QString &file : files)
            cli.writeFile(file, file.endsWith(s(".jpg")) ? jpeg() : file.toUtf8());
    }

    // Every byte as it was.
    void expectKept(const CliRunner &cli, const char *what) const
    {
        EXPECT_EQ(cli.readFile(s("Gorvane.csv")), register_) << what;
        for (const QString &file : files)
            EXPECT_TRUE(cli.exists(file)) << what << ": " << file.toStdString();
        EXPECT_EQ(cli.readFile(s("text/Daisy.txt")), QByteArray("text/Daisy.txt")) << what;
    }
};

QByteArray gedcomOf(const QByteArray &individuals)
{
    return "0 HEAD\n1 CHAR UTF-8\n" + individuals + "0 TRLR\n";
}

// Only the data file's own temporary files would be left by a failed write; none may be.
QStringList leftovers(const QString &folder)
{
    return QDir(folder).entryList({s(".*.tmp")}, QDir::Files | QDir::Hidden);
}

} // namespace

TEST(NothingLost, EveryWriteOnAFullDiskFailsWithTheReasonAndKeepsTheFiles)
{
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a small disk of its own needs root";
    CliRunner cli(disk.path() + s("data/"));
    ASSERT_EQ(cli.run({s("check")}).exitCode, 1); // the folders made while there is room
    const Kennel kennel(cli);
    cli.writeFile(s("../family.ged"), gedcomOf("0 @I1@ INDI\n1 NAME Solo\n1 NOTE a note\n"));
    const QString outside = disk.path() + s("out/");
    QDir().mkpath(outside);

    const struct
    {
        const char *what;
        QStringList args;
    } commands[] = {
        {"sort", {s("sort"), s("name")}},
        {"rename", {s("rename"), s("Daisy"), s("Maisy")}},
        {"delete", {s("delete"), s("Daisy")}},
        {"import", {s("import-gedcom"), disk.path() + s("family.ged")}},
        {"export", {s("export-gedcom"), outside + s("out.ged")}},
        {"page", {s("generations"), s("-o"), outside + s("list.html")}},
        {"chart page", {s("tree"), s("register"), s("-o"), outside + s("tree.html")}},
        {"picture", {s("tree"), s("register"), s("-o"), outside + s("tree.png")}},
        {"bitmap", {s("tree"), s("register"), s("-o"), outside + s("tree.bmp")}},
    };
    for (const qint64 room : {qint64(0), qint64(4096)}) {
        disk.fill(room);
        for (const auto &c : commands) {
            const auto r = cli.run(c.args);
            EXPECT_EQ(r.exitCode, 2) << c.what << " with " << room << " bytes free: " << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(s("gorvane-cli:"))) << c.what;
            EXPECT_TRUE(r.err.contains(s("No space left on device"))) << c.what << ": " << r.err.toStdString();
            kennel.expectKept(cli, c.what);
        }
        EXPECT_TRUE(QDir(outside).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "no partial output";
        EXPECT_TRUE(leftovers(cli.dataFolder()).isEmpty());
        disk.makeRoom();
    }
    // With room again everything works as before.
    EXPECT_EQ(cli.run({s("sort"), s("name")}).exitCode, 0);
}

TEST(NothingLost, AReadOnlyDiskRefusesWritesAndStillReads)
{
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a small disk of its own needs root";
    CliRunner cli(disk.path() + s("data/"));
    ASSERT_EQ(cli.run({s("check")}).exitCode, 1);
    const Kennel kennel(cli);
    ASSERT_TRUE(disk.setReadOnly(true));
    for (const QStringList &args : {QStringList{s("sort"), s("name")}, QStringList{s("rename"), s("Daisy"), s("Maisy")},
                                    QStringList{s("delete"), s("Bella")}}) {
        const auto r = cli.run(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(s("Read-only file system"))) << r.err.toStdString();
    }
    EXPECT_EQ(cli.run({s("find"), s("--name"), s("Bella")}).out, s("1\n"));
    ASSERT_TRUE(disk.setReadOnly(false));
    kennel.expectKept(cli, "read-only");
}

TEST(NothingLost, NamesThatWouldBreakTheDataFileAreRefused)
{
    CliRunner cli;
    const Kennel kennel(cli);
    for (const QString &name : {s("semi;colon"), s("new\nline"), s("carriage\rreturn"), QString(300, u'x'),
                                s("BELLA")}) {
        const auto r = cli.run({s("rename"), s("Daisy"), name});
        EXPECT_EQ(r.exitCode, 1) << name.toStdString();
        EXPECT_TRUE(r.err.startsWith(s("gorvane-cli: "))) << r.err.toStdString();
    }
    kennel.expectKept(cli, "names");
}

TEST(NothingLost, TheWrongFileImportedLeavesTheRegister)
{
    CliRunner cli;
    const Kennel kennel(cli);
    const std::pair<const char *, QByteArray> wrong[] = {
        {"notes", "Daisy is well.\nRex: 12 kg\n"},
        {"empty", ""},
        {"random bytes", QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16)},
        {"UTF-16", QByteArray("\xff\xfe" "0\0 \0H\0E\0A\0D\0\n\0", 16)},
    };
    for (const auto &[what, bytes] : wrong) {
        cli.writeFile(s("../wrong.ged"), bytes);
        const auto r = cli.run({s("import-gedcom"), cli.dataFolder() + s("../wrong.ged")});
        EXPECT_EQ(r.exitCode, 1) << what;
        EXPECT_TRUE(r.err.contains(s("no HEAD or no INDI"))) << r.err.toStdString();
        kennel.expectKept(cli, what);
    }
}

TEST(NothingLost, RenameOntoAStaleFileAndDeleteOnAFullDiskMoveNothing)
{
    CliRunner cli;
    const Kennel kennel(cli);
    cli.writeFile(s("text/Foo.txt"), "stale");
    const auto r = cli.run({s("rename"), s("Bella"), s("Foo")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(s("Foo.txt"))) << r.err.toStdString();
    EXPECT_EQ(cli.readFile(s("text/Foo.txt")), QByteArray("stale"));
    kennel.expectKept(cli, "stale target");

    // The data file cannot be replaced (its folder refuses new files): the animal and its files stay.
    SmallDisk disk;
    if (!disk.mounted())
        return;
    CliRunner full(disk.path() + s("data/"));
    ASSERT_EQ(full.run({s("check")}).exitCode, 1);
    const Kennel fullKennel(full);
    disk.fill();
    EXPECT_EQ(full.run({s("delete"), s("Daisy")}).exitCode, 2);
    EXPECT_EQ(full.run({s("rename"), s("Daisy"), s("Maisy")}).exitCode, 2);
    fullKennel.expectKept(full, "full disk");
    EXPECT_FALSE(full.exists(s("text/Maisy.txt")));
}

TEST(NothingLost, ASecondWriterIsToldWhoHoldsTheFolderAndRefused)
{
    CliRunner cli;
    const Kennel kennel(cli);
    QLockFile held(cli.dataFolder() + s("Gorvane.lock"));
    ASSERT_TRUE(held.tryLock(0));
    const auto r = cli.run({s("rename"), s("Daisy"), s("Maisy")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QString::number(QCoreApplication::applicationPid()))) << r.err.toStdString();
    EXPECT_EQ(cli.run({s("check")}).exitCode, 0) << "readers are not held up";
    kennel.expectKept(cli, "locked");
    held.unlock();
    EXPECT_EQ(cli.run({s("rename"), s("Daisy"), s("Maisy")}).exitCode, 0);
}

TEST(NothingLost, RunsAtOnceNeverLoseARenameOrFailOnFolders)
{
    CliRunner cli;
    const Kennel kennel(cli);
    // Missing sub-folders made by several runs at once, and two renames racing.
    QDir(cli.dataFolder() + s("video")).removeRecursively();
    QDir(cli.dataFolder() + s("tmp")).removeRecursively();
    QList<QProcess *> runs;
    for (int i = 0; i < 6; ++i) {
        auto *p = new QProcess;
        cli.start(*p, i % 2 ? QStringList{s("rename"), s("Daisy"), s("Maisy")}
                            : QStringList{s("rename"), s("Bella"), s("Stella")});
        runs.append(p);
    }
    int renamed = 0;
    for (QProcess *p : runs) {
        ASSERT_TRUE(p->waitForFinished(60000));
        const QString err = QString::fromUtf8(p->readAllStandardError());
        EXPECT_FALSE(err.contains(s("Cannot create the folder"))) << err.toStdString();
        // A run refused because the other holds the folder, or because its animal is gone, is
        // fine; a rename that claims success must be in the file.
        if (p->exitCode() == 0)
            ++renamed;
        delete p;
    }
    const QByteArray saved = cli.readFile(s("Gorvane.csv"));
    const bool daisy = saved.contains(";;Maisy;"), bella = saved.contains(";;Stella;");
    EXPECT_GE(renamed, 1);
    EXPECT_EQ(int(daisy) + int(bella), renamed) << "every rename that said so is in the file";
    EXPECT_EQ(cli.exists(s("text/Maisy.txt")), daisy);
    EXPECT_EQ(cli.exists(s("text/Stella.txt")), bella);
    EXPECT_TRUE(QFileInfo(cli.dataFolder() + s("video")).isDir());
}

TEST(NothingLost, DataFilesAreReadWhole)
{
    CliRunner cli;
    // CR alone ends a line as CR LF and LF do.
    cli.writeFile(s("Gorvane.csv"), ";;Rex;;;M\r;;Max;;;M\r\n;;Bella;;;F\n;;Abel;;;M");
    ASSERT_EQ(cli.run({s("sort"), s("name")}).exitCode, 0);
    EXPECT_EQ(cli.readFile(s("Gorvane.csv")),
              line("Abel") + line("Bella", {}, {}, "F") + line("Max") + line("Rex"));

    // Bytes that are not UTF-8 are named before anything is saved.
    cli.writeFile(s("Gorvane.ini"), "[FORMAT]\r\nSYMBOL=UTF8\r\n");
    cli.writeFile(s("Gorvane.csv"), line("Rex") + line("B\xe9la") + line("Max"));
    const auto r = cli.run({s("check")});
    EXPECT_TRUE(r.err.contains(s("not UTF-8"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(s("B\uFFFDla"))) << r.err.toStdString();
}

TEST(NothingLost, ImportedNamesAreUniqueInAnyLetterCaseAndLabelsCountWhole)
{
    CliRunner cli;
    cli.writeFile(s("../family.ged"),
                  gedcomOf("0 @A1@ INDI\n1 NAME Rex\n1 SEX M\n0 @B1@ INDI\n1 NAME REX\n0 @C1@ INDI\n1 NAME rex\n"
                           "0 @P1@ INDI\n1 NAME Pup\n0 @F1@ FAM\n1 HUSB @B1@\n1 CHIL @P1@\n"));
    ASSERT_EQ(cli.run({s("import-gedcom"), cli.dataFolder() + s("../family.ged")}).exitCode, 0);
    EXPECT_EQ(cli.readFile(s("Gorvane.csv")),
              line("Rex") + line("REX 1", {}, {}, {}) + line("rex 2", {}, {}, {}) + line("Pup", "REX 1", {}, {}));
}

TEST(NothingLost, ImportReadsOnlyPicturesAndRegularFiles)
{
    CliRunner cli;
    const Kennel kennel(cli);
    // A link to a file that is no picture copies nothing, and says so (exit 1).
    cli.writeFile(s("../family.ged"),
                  gedcomOf("0 @I1@ INDI\n1 NAME Spy\n1 OBJE\n2 FILE /etc/passwd\n0 @I2@ INDI\n1 NAME Good\n"));
    const auto r = cli.run({s("import-gedcom"), cli.dataFolder() + s("../family.ged")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(s("/etc/passwd"))) << r.err.toStdString();
    EXPECT_FALSE(cli.exists(s("foto/Spy.jpg")));

    // A FIFO or a device never hangs the tool, as a GEDCOM file or as the data file.
    const QString fifo = cli.dataFolder() + s("../pipe.ged");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &file : {fifo, s("/dev/zero")}) {
        const auto refused = cli.run({s("import-gedcom"), file});
        EXPECT_EQ(refused.exitCode, 2) << file.toStdString();
    }
    CliRunner piped;
    QFile::remove(piped.dataFolder() + s("Gorvane.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(piped.dataFolder() + s("Gorvane.csv")).constData(), 0600), 0);
    const auto check = piped.run({s("check")});
    EXPECT_EQ(check.exitCode, 2);
    EXPECT_TRUE(check.err.contains(s("not a regular file"))) << check.err.toStdString();
}

TEST(NothingLost, FailuresAreNeverReportedAsSuccess)
{
    CliRunner cli;
    const auto lookup = cli.run({s("lookup"), s("no_such_key")});
    EXPECT_EQ(lookup.exitCode, 1);
    EXPECT_EQ(lookup.out, QString());
    EXPECT_TRUE(lookup.err.contains(s("no_such_key")));

    // A folder that does not exist is never made.
    QProcess process;
    const QString typo = QDir::tempPath() + s("/gorvane-typo-") + QString::number(QCoreApplication::applicationPid())
                         + s("/a/b");
    process.start(s(GORVANE_CLI), {s("--data-folder"), typo, s("check")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(typo).path()));

    // A picture that cannot be written leaves no file of that name.
    cli.writeFile(s("Gorvane.csv"), line("Rex"));
    const auto picture = cli.run({s("tree"), s("register"), s("-o"), s("/proc/gorvane.png")});
    EXPECT_EQ(picture.exitCode, 2);
    EXPECT_FALSE(picture.err.contains(s("Unknown error"))) << picture.err.toStdString();
}

// A save cut off at any moment leaves the old file or the new one, whole.
TEST(NothingLost, ASaveKilledHalfWayLeavesTheOldOrTheNewFileWhole)
{
    CliRunner cli;
    Generator::Options options;
    options.animals = 100000;
    const Generator::Generated generated = Generator::generate(options);
    const QByteArray before = SaveStringGridToBytes(generated.reg, TextEncoding::Ansi);
    cli.writeFile(s("Gorvane.csv"), before);
    ASSERT_EQ(cli.run({s("sort"), s("name")}).exitCode, 0);
    const QByteArray sorted = cli.readFile(s("Gorvane.csv"));
    ASSERT_NE(sorted, before);

    int killed = 0;
    for (int delay = 50; delay <= 700; delay += 130) {
        cli.writeFile(s("Gorvane.csv"), before);
        QProcess p;
        cli.start(p, {s("sort"), s("name")});
        ASSERT_TRUE(p.waitForStarted());
        QThread::msleep(ulong(delay));
        if (p.state() == QProcess::Running) {
            ::kill(pid_t(p.processId()), SIGKILL);
            ++killed;
        }
        p.waitForFinished();
        const QByteArray after = cli.readFile(s("Gorvane.csv"));
        EXPECT_TRUE(after == before || after == sorted) << "killed after " << delay << " ms: " << after.size() << " bytes";
    }
    EXPECT_GT(killed, 0);
    // The next writer clears what the killed one left behind.
    ASSERT_EQ(cli.run({s("sort"), s("name")}).exitCode, 0);
    EXPECT_TRUE(leftovers(cli.dataFolder()).isEmpty());
}
