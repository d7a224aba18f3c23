/*
 * Checks GEDCOM export and import through the tool. A register is exported in UTF-8 and in ANSI,
 * and the header, individual and family records are checked. Each export is then imported over a
 * different register, and the original bytes are expected back. Bad arguments and input or output
 * failures exit 2 and leave the data file as it was.
 */
#include "cli/clirunner.h"

#include <gtest/gtest.h>

using Gorvane::Testing::CliRunner;

namespace {

// Same row layout as in the other tests, but with every field given.
QByteArray line(const char *birth, const char *name, const char *father, const char *mother, const char *sex)
{
    return QByteArray(birth) + ";;" + name + ";" + father + ";" + mother + ";" + sex + QByteArray(17, ';') + "\r\n";
}

} // namespace

TEST(CliGedcom, ExportThenImportGivesTheDataFileBack)
{
    CliRunner cli;
    // The locale picks the ANSI code page used for the non-ASCII byte in Rex's name and for the
    // ANSI export.
    cli.setLocale(QStringLiteral("de_DE.UTF-8"));
    cli.writeFile(QStringLiteral("Gorvane.ini"), "[FORMAT]\r\nDATE=dd.mm.yyyy\r\n");
    // A full date, "before 2004" and a date with day 00 must all come back byte for byte after the
    // round trip.
    const QByteArray data = line("01.02.2003", "Rex M\xFCller", "", "", "M") + line("before 2004", "Bella", "", "", "F")
                            + line("00.06.2010", "Pup", "Rex M\xFCller", "Bella", "F");
    cli.writeFile(QStringLiteral("Gorvane.csv"), data);
    const QString utf8 = cli.dataFolder() + QStringLiteral("utf8.ged");
    const QString ansi = cli.dataFolder() + QStringLiteral("ansi.ged");

    auto r = cli.run({QStringLiteral("export-gedcom"), utf8, QStringLiteral("--charset"), QStringLiteral("UTF8")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray utf8Bytes = cli.readFile(QStringLiteral("utf8.ged"));
    EXPECT_TRUE(utf8Bytes.startsWith("\xEF\xBB\xBF" "0 HEAD\r\n"));
    // Individuals are numbered from @0@ in row order; the NAME line puts the second word first and
    // the first word between slashes.
    EXPECT_TRUE(utf8Bytes.contains("1 CHAR UTF8\r\n1 GEDC\r\n2 VERS 5.5\r\n0 @0@ INDI\r\n1 NAME M\xC3\xBCller /Rex/\r\n"));
    // Without --charset, the export is written as ANSI.
    ASSERT_EQ(cli.run({QStringLiteral("export-gedcom"), ansi}).exitCode, 0);
    const QByteArray ansiBytes = cli.readFile(QStringLiteral("ansi.ged"));
    EXPECT_TRUE(ansiBytes.contains("1 CHAR ANSI\r\n1 GEDC\r\n2 VERS 5.5\r\n0 @0@ INDI\r\n1 NAME M\xFCller /Rex/\r\n"));
    // The family takes the next number after the three individuals and links Rex, Bella and Pup.
    EXPECT_TRUE(ansiBytes.contains("0 @3@ FAM\r\n1 HUSB @0@\r\n1 WIFE @1@\r\n1 CHIL @2@\r\n0 TRLR\r\n"));

    for (const auto &[file, charset] : {std::pair(utf8, "UTF8"), std::pair(ansi, "ANSI")}) {
        // An unrelated register is written before each import, so matching the original shows that
        // the import replaces the whole file.
        cli.writeFile(QStringLiteral("Gorvane.csv"), line("", "Other", "", "", ""));
        r = cli.run({QStringLiteral("import-gedcom"), file, QStringLiteral("--charset"), QLatin1String(charset)});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(cli.readFile(QStringLiteral("Gorvane.csv")), data) << charset;
    }
}

TEST(CliGedcom, UsageAndInputOutputFailures)
{
    CliRunner cli;
    const QByteArray data = line("", "Rex", "", "", "M");
    cli.writeFile(QStringLiteral("Gorvane.csv"), data);
    const QString file = cli.dataFolder() + QStringLiteral("out.ged");
    // Cases: no file given, an unknown charset, an extra argument, a missing input file, and an
    // output folder that does not exist.
    const QList<QStringList> failing = {
        {QStringLiteral("export-gedcom")},
        {QStringLiteral("export-gedcom"), file, QStringLiteral("--charset"), QStringLiteral("KOI8")},
        {QStringLiteral("import-gedcom"), file, file},
        {QStringLiteral("import-gedcom"), cli.dataFolder() + QStringLiteral("missing.ged")},
        {QStringLiteral("export-gedcom"), cli.dataFolder() + QStringLiteral("no/such/folder/out.ged")},
    };
    for (const QStringList &args : failing) {
        const auto r = cli.run(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
    // After every failure, the data file is unchanged and no output file was left.
    EXPECT_EQ(cli.readFile(QStringLiteral("Gorvane.csv")), data);
    EXPECT_FALSE(cli.exists(QStringLiteral("out.ged")));
}
