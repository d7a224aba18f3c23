/*
 * Tests the data file format: how a semicolon-separated line is split into AnimalValues, how bytes
 * in UTF-8 or the ANSI code page load into a TAnimalRegister, and how a register is saved back.
 * Loading must give exactly what splitting the decoded line gives, and saving a loaded register
 * must reproduce its bytes. The tests also cover ANSI saves that lose characters, a write that
 * fails partway, and a missing file.
 */
#include "core/register/datafile.h"
#include "core/util/codepage.h"
#include "support/tempdatafolder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <csignal>
#include <sys/resource.h>
#include <QFileInfo>

using namespace Gorvane;

namespace {

// Loads in-memory bytes with the given options; the default options are used when none are passed.
TAnimalRegister loadBytes(const QByteArray &bytes, DataFileOptions options = {})
{
    TAnimalRegister reg;
    LoadStringGridFromBytes(reg, bytes, options);
    return reg;
}

// n semicolons separate n + 1 values; for example, 22 of them make the 23 empty values of a blank
// row.
QString semicolons(int n) { return QString(n, QLatin1Char(';')); }

} // namespace

TEST(DataFile, SplitsLinesByTheRulesOfTheFormat)
{
    struct Case
    {
        const char *what;
        QString line;
        // The name is the third value, the sex is one of the values after it, and PNO is the 23rd
        // and last.
        QString nam, sex, pno;
    } cases[] = {
        {"three values", QStringLiteral("a;b;Rex"), QStringLiteral("Rex"), {}, {}},
        {"23 values", QStringLiteral("1;2;Rex;F;M;M") + semicolons(17) + QStringLiteral("P1"),
         QStringLiteral("Rex"), QStringLiteral("M"), QStringLiteral("P1")},
        {"24 values empty the last", QStringLiteral("1;2;Rex;F;M;M") + semicolons(17) + QStringLiteral("P1;extra"),
         QStringLiteral("Rex"), QStringLiteral("M"), {}},
        {"values are not trimmed", QStringLiteral(" ; ; Rex ;;; M "), QStringLiteral(" Rex "), QStringLiteral(" M "), {}},
        {"empty line", QString(), {}, {}, {}},
    };
    for (const Case &c : cases) {
        const AnimalValues v = SplitDataLine(c.line);
        EXPECT_EQ(v[size_t(Field::NAM)], c.nam) << c.what;
        EXPECT_EQ(v[size_t(Field::SEX)], c.sex) << c.what;
        EXPECT_EQ(v[size_t(Field::PNO)], c.pno) << c.what;
    }
}

TEST(DataFile, CutsTheRestOfALongLineAt32000Characters)
{
    // After the first field the rest is cut to 32000 characters: a name of 40000 letters
    // keeps 32000 of them and nothing after it survives.
    const QString longName(40000, QLatin1Char('x'));
    const QString line = QStringLiteral("2001;") + longName + QStringLiteral(";F;M");
    const AnimalValues v = SplitDataLine(line);
    EXPECT_EQ(v[size_t(Field::END)].size(), 32000);
    // The name field ends up empty because the cut text lands in END.
    EXPECT_TRUE(v[size_t(Field::NAM)].isEmpty());
}

TEST(DataFile, LoadingGivesWhatSplittingGivesInEveryEncoding)
{
    // Long lines, Far-Eastern code pages and plain ones take different roads through the loader;
    // each must end where splitting the decoded line ends.
    const QString longLine = QStringLiteral("2001;") + QString(40000, QLatin1Char('x')) + QStringLiteral(";F;M");
    const QString japanese = QStringLiteral("2001;;犬の名前;父;;M;;;;;;;;;;;;;;;;;P;x");
    for (const auto &[line, ansiNumber] : {std::pair{longLine, 1252}, std::pair{japanese, 932}, std::pair{japanese, 1252}}) {
        // The ANSI code page is global state; it is set per case here and put back to 1252 after
        // the loop, so later tests see the usual value.
        CodePages::setAnsiNumber(ansiNumber);
        for (TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Ansi}) {
            const QByteArray bytes = (encoding == TextEncoding::Utf8 ? line.toUtf8() : CodePages::ansi().encode(line)) + "\r\n";
            const TAnimalRegister reg = loadBytes(bytes, {encoding, {}, {}});
            // For ANSI the expected row is built from the line after an encode and decode. Letters
            // that 1252 cannot hold, such as those in the Japanese line, are lost on both sides
            // alike.
            const QString decoded = encoding == TextEncoding::Utf8 ? line : CodePages::ansi().decode(CodePages::ansi().encode(line));
            EXPECT_EQ(reg.rowValues(0), SplitDataLine(decoded)) << ansiNumber;
        }
    }
    CodePages::setAnsiNumber(1252);
}

TEST(DataFile, EmptyFileLoadsAsPlaceholderAndSavesAs22Semicolons)
{
    TAnimalRegister reg = loadBytes({});
    ASSERT_EQ(reg.count(), 1);
    EXPECT_TRUE(reg.isPlaceholderOnly());
    // 22 semicolons make 23 empty values, followed by CRLF.
    EXPECT_EQ(SaveStringGridToBytes(reg, TextEncoding::Utf8), semicolons(22).toLatin1() + "\r\n");
}

TEST(DataFile, LineEndsAndByteOrderMark)
{
    // The UTF-8 byte order mark is skipped. CRLF, a bare LF and a missing final line end all close
    // a line.
    const TAnimalRegister reg = loadBytes("\xEF\xBB\xBF;;Rex\r\n;;Max\n;;Tom", {TextEncoding::Utf8, {}, {}});
    ASSERT_EQ(reg.count(), 3);
    EXPECT_EQ(reg.FieldOf(0, Field::NAM), QStringLiteral("Rex"));
    EXPECT_EQ(reg.FieldOf(1, Field::NAM), QStringLiteral("Max"));
    EXPECT_EQ(reg.FieldOf(2, Field::NAM), QStringLiteral("Tom"));
    // An empty line is an all-empty row.
    EXPECT_EQ(loadBytes(";;A\r\n\r\n;;B\r\n").count(), 3);
}

TEST(DataFile, InvalidUtf8BecomesReplacementCharacters)
{
    // Each invalid byte becomes U+FFFD instead of stopping the load.
    const TAnimalRegister reg = loadBytes(";;R\xFFx\r\n", {TextEncoding::Utf8, {}, {}});
    EXPECT_EQ(reg.FieldOf(0, Field::NAM), QStringLiteral("R\uFFFDx"));
}

TEST(DataFile, SexWordsOfTheLanguageBecomeLetters)
{
    const QByteArray bytes = ";;A;;;Boy\r\n;;B;;;Girl\r\n;;C;;;m\r\n;;D;;;boy\r\n";
    // Without sex words in the options, "Boy" is kept as written.
    const TAnimalRegister plain = loadBytes(bytes);
    EXPECT_EQ(plain.FieldOf(0, Field::SEX), QStringLiteral("Boy"));

    // With the words given, only exact matches become "M" or "F"; "m" and "boy" are left as they
    // are.
    const TAnimalRegister reg = loadBytes(bytes, {TextEncoding::Ansi, QStringLiteral("Boy"), QStringLiteral("Girl")});
    EXPECT_EQ(reg.FieldOf(0, Field::SEX), QStringLiteral("M"));
    EXPECT_EQ(reg.FieldOf(1, Field::SEX), QStringLiteral("F"));
    EXPECT_EQ(reg.FieldOf(2, Field::SEX), QStringLiteral("m"));
    EXPECT_EQ(reg.FieldOf(3, Field::SEX), QStringLiteral("boy"));
}

TEST(DataFile, EveryRegisterRoundTripsToTheSameBytes)
{
    CodePages::setAnsiNumber(1251);
    // The bytes carry leading spaces, empty values and trailing empty fields, so any trimming or
    // reformatting on load or save would change them.
    const QByteArray cyrillicAnsi = "01.02.2003;;\xD0\xE5\xEA\xF1;Max;;M;;;;;;;;;;;;;;;;;\r\n"
                                    ";;\x81\x98;;;F;;;;;;;;;;;;;;;;;\r\n";
    const QByteArray utf8 = QStringLiteral("01.02.2003;;Рекс;Max;;M;;;;;;;;;;;;;;;;;\r\n ; ;Ünïcödé ;;;;;;;;;;;;;;;;;;;;\r\n").toUtf8();
    for (const auto &[bytes, encoding] : {std::pair{cyrillicAnsi, TextEncoding::Ansi}, std::pair{utf8, TextEncoding::Utf8}}) {
        const TAnimalRegister reg = loadBytes(bytes, {encoding, {}, {}});
        EXPECT_EQ(SaveStringGridToBytes(reg, encoding), bytes);
    }
    // With default options, the same bytes are read with the ANSI code page set above.
    EXPECT_EQ(loadBytes(cyrillicAnsi).FieldOf(0, Field::NAM), QStringLiteral("Рекс"));
    CodePages::setAnsiNumber(1252);
}

TEST(DataFile, SavingAnsiTellsWhichAnimalsLostCharacters)
{
    CodePages::setAnsiNumber(1252);
    TAnimalRegister reg;
    AnimalValues a, b;
    a[size_t(Field::NAM)] = QStringLiteral("Rex");
    b[size_t(Field::NAM)] = QStringLiteral("Рекс");
    reg.AppendAnimal(a);
    reg.AppendAnimal(b);
    QStringList lossy;
    // Each animal whose row lost characters is reported by name, and every lost character is
    // written as '?'.
    const QByteArray bytes = SaveStringGridToBytes(reg, TextEncoding::Ansi, &lossy);
    EXPECT_EQ(lossy, QStringList{QStringLiteral("Рекс")});
    EXPECT_TRUE(bytes.contains(";;????;"));
    lossy.clear();
    // UTF-8 can hold every character, so nothing is reported.
    SaveStringGridToBytes(reg, TextEncoding::Utf8, &lossy);
    EXPECT_TRUE(lossy.isEmpty());
}

TEST(DataFile, FailedWriteLeavesTheOldFileAndSaysWhy)
{
    Testing::TempDataFolder folder;
    const QString path = folder.dataFolder() + QStringLiteral("Gorvane.csv");
    folder.writeFile(QStringLiteral("Gorvane.csv"), ";;Old\r\n");
    TAnimalRegister reg;
    ASSERT_TRUE(LoadStringGrid(reg, path, {}).ok());
    // 2000 rows of about 40 bytes each, a name such as "Animal number 1999" plus 22 separators,
    // come to roughly 80 KB, far over the 4 KB limit below.
    for (int i = 0; i < 2000; ++i) {
        AnimalValues v;
        v[size_t(Field::NAM)] = QStringLiteral("Animal number %1").arg(i);
        reg.AppendAnimal(v);
    }

    // A file-size limit makes the disk "full" after 4 KB, whatever rights the test runs with.
    struct rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // SIGXFSZ is ignored, so going over the limit makes the write fail with an error instead of
    // ending the test process.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const SaveReport report = SaveStringGrid(reg, path, TextEncoding::Ansi);
    // The limit and the handler are restored right after the save, so no later test writes under
    // them.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(report.status.ok());
    // The failure message names the file.
    EXPECT_TRUE(report.status.message().contains(QStringLiteral("Gorvane.csv")));
    // The file on disk still holds its old bytes after the failed save.
    EXPECT_EQ(folder.readFile(QStringLiteral("Gorvane.csv")), QByteArray(";;Old\r\n"));
}

TEST(DataFile, MissingFileLeavesAUsableRegister)
{
    TAnimalRegister reg;
    const LoadReport s = LoadStringGrid(reg, QStringLiteral("/nonexistent/Gorvane.csv"), {});
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.message().isEmpty());
    // After a failed load the register still holds the placeholder row, so it can be edited and
    // saved.
    EXPECT_TRUE(reg.isPlaceholderOnly());
}
