/*
 * Runs the command-line tool end to end through CliRunner. Each test writes a data file, and
 * sometimes a settings file, into a private data folder, runs one command, and checks the exit
 * code, the output and the bytes left on disk. The cases show exit 0 for success, 1 for problems
 * found or a refused change, and 2 for a usage error or an unknown animal.
 */
#include "cli/clirunner.h"

#include <gtest/gtest.h>

using Gorvane::Testing::CliRunner;

namespace {

// Builds one CRLF-ended row: birth, an empty field, name, father, mother and sex, then 17 more
// semicolons, 22 in all; line("", "Rex") gives ";;Rex;;;M", then 17 semicolons and CRLF.
QByteArray line(const char *birth, const char *name, const char *father = "", const char *mother = "", const char *sex = "M")
{
    return QByteArray(birth) + ";;" + name + ";" + father + ";" + mother + ";" + sex + QByteArray(17, ';') + "\r\n";
}

} // namespace

TEST(Cli, CheckPrintsTheReportAndSaysWhetherItFoundProblems)
{
    CliRunner cli;
    // The spaces around " Max " still let Pup's father "Max" match, while Rex's lower-case "max"
    // is the only reference reported.
    cli.writeFile(QStringLiteral("Gorvane.csv"), line("01.01.2005", " Max ") + line("", "Rex", "max") + line("", "Pup", "Max"));
    // The first row's birth date is written in this format, and the check reports nothing about
    // it.
    cli.writeFile(QStringLiteral("Gorvane.ini"), "[FORMAT]\r\nDATE=dd.mm.yyyy\r\n");
    auto r = cli.run({QStringLiteral("check")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("\"Rex\" = not on the list - Father: = \"max\" ???\n"));

    // writeFile truncates, so this register replaces the previous one; with every reference
    // resolved, check prints nothing and exits 0.
    cli.writeFile(QStringLiteral("Gorvane.csv"), line("", "Max") + line("", "Pup", "Max"));
    r = cli.run({QStringLiteral("check")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QString());
}

TEST(Cli, FreshFolderIsPreparedAndHoldsThePlaceholderRow)
{
    CliRunner cli;
    // The data folder starts empty; check creates the data file and the fotos folder and reports
    // one unnamed row without a gender.
    const auto r = cli.run({QStringLiteral("check")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("\"\"  = not entered= \"Gender\" ???\n"));
    EXPECT_TRUE(cli.exists(QStringLiteral("Gorvane.csv")));
    EXPECT_TRUE(cli.exists(QStringLiteral("fotos")));
    // The reported row is not saved: the file on disk stays empty.
    EXPECT_EQ(cli.readFile(QStringLiteral("Gorvane.csv")), QByteArray());
}

TEST(Cli, SortRewritesTheFileAndKeepsEveryByteOfEachLine)
{
    CliRunner cli;
    cli.setLocale(QStringLiteral("ru_RU.UTF-8"));
    const QByteArray rex = line("12.03.2001", "\xD0\xE5\xEA\xF1"); // "Рекс" in code page 1251
    const QByteArray zed = line("2000", "Zed");
    // The third row has only two semicolons and a bare LF; after sorting it is padded to 22
    // semicolons and ends in CRLF, while the other rows keep every byte.
    cli.writeFile(QStringLiteral("Gorvane.csv"), rex + zed + ";;short\n");
    ASSERT_EQ(cli.run({QStringLiteral("sort"), QStringLiteral("name")}).exitCode, 0);
    EXPECT_EQ(cli.readFile(QStringLiteral("Gorvane.csv")), zed + QByteArray(";;short") + QByteArray(20, ';') + "\r\n" + rex);
    ASSERT_EQ(cli.run({QStringLiteral("sort"), QStringLiteral("birth")}).exitCode, 0);
    // By birth, the row with an empty birth field comes before "2000" and "12.03.2001".
    EXPECT_TRUE(cli.readFile(QStringLiteral("Gorvane.csv")).startsWith(";;short"));
    // An unknown sort key is a usage error.
    EXPECT_EQ(cli.run({QStringLiteral("sort"), QStringLiteral("colour")}).exitCode, 2);
}

TEST(Cli, Utf8DataFilesFollowTheSetting)
{
    CliRunner cli;
    // SYMBOL=UTF8 makes the tool read the data file as UTF-8, so the UTF-8 names written below
    // match the command-line arguments.
    cli.writeFile(QStringLiteral("Gorvane.ini"), "[FORMAT]\r\nSYMBOL=UTF8\r\n");
    cli.writeFile(QStringLiteral("Gorvane.csv"), line("", "Рекс") + line("", "Макс", "Рекс"));
    const auto r = cli.run({QStringLiteral("find"), QStringLiteral("--father"), QStringLiteral("Рекс")});
    EXPECT_EQ(r.exitCode, 0);
    // find prints the zero-based row of the first match: the second row names Рекс as its father.
    EXPECT_EQ(r.out, QStringLiteral("1\n"));
    // The padded name is trimmed before lookup; the delete also clears the father field that
    // pointed at the deleted animal.
    ASSERT_EQ(cli.run({QStringLiteral("delete"), QStringLiteral(" Рекс ")}).exitCode, 0);
    EXPECT_EQ(cli.readFile(QStringLiteral("Gorvane.csv")), line("", "Макс"));
}

TEST(Cli, FindFromARowAndWithoutMatch)
{
    CliRunner cli;
    cli.writeFile(QStringLiteral("Gorvane.csv"), line("", "Rex") + line("", "Alex"));
    // Matching is a case-insensitive substring match, and --from is the first row searched: "EX"
    // from row 1 finds Alex. From row 2, past the last row, nothing is printed and the exit code
    // is 1, as with no criteria. A non-numeric --from exits 2.
    const std::tuple<QStringList, int, const char *> cases[] = {
        {{QStringLiteral("--name"), QStringLiteral("ex")}, 0, "0\n"},
        {{QStringLiteral("--name"), QStringLiteral("EX"), QStringLiteral("--from"), QStringLiteral("1")}, 0, "1\n"},
        {{QStringLiteral("--name"), QStringLiteral("ex"), QStringLiteral("--from"), QStringLiteral("2")}, 1, ""},
        {{}, 1, ""},
        {{QStringLiteral("--from"), QStringLiteral("x")}, 2, ""},
    };
    for (const auto &[args, code, out] : cases) {
        const auto r = cli.run(QStringList{QStringLiteral("find")} + args);
        EXPECT_EQ(r.exitCode, code) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.out, QString::fromUtf8(out));
    }
}

TEST(Cli, DeleteRemovesTheAnimalItsFilesAndReferences)
{
    CliRunner cli;
    cli.writeFile(QStringLiteral("Gorvane.csv"), line("", "Rex") + line("", "Pup", "Rex"));
    cli.writeFile(QStringLiteral("foto/Rex.jpg"), "x");
    cli.writeFile(QStringLiteral("fotos/Rex/1.jpg"), "x");
    // Here the name must match in letter case: "rex" is unknown and exits 2.
    EXPECT_EQ(cli.run({QStringLiteral("delete"), QStringLiteral("rex")}).exitCode, 2);
    // Deleting removes the portrait file and the album folder and clears Pup's father reference.
    ASSERT_EQ(cli.run({QStringLiteral("delete"), QStringLiteral("Rex")}).exitCode, 0);
    EXPECT_EQ(cli.readFile(QStringLiteral("Gorvane.csv")), line("", "Pup"));
    EXPECT_FALSE(cli.exists(QStringLiteral("foto/Rex.jpg")));
    EXPECT_FALSE(cli.exists(QStringLiteral("fotos/Rex")));
    // Deleting the last animal leaves the placeholder row.
    ASSERT_EQ(cli.run({QStringLiteral("delete"), QStringLiteral("Pup")}).exitCode, 0);
    // Once the last animal is deleted, one row of 22 empty fields remains.
    EXPECT_EQ(cli.readFile(QStringLiteral("Gorvane.csv")), QByteArray(22, ';') + "\r\n");
}

TEST(Cli, RenameMovesFilesOrRefusesWithTheProgramsMessage)
{
    CliRunner cli;
    cli.writeFile(QStringLiteral("Gorvane.csv"), line("", "Rex") + line("", "Max") + line("", "Pup", "Rex"));
    cli.writeFile(QStringLiteral("text/Rex.txt"), "note");
    // The duplicate test ignores letter case (MAX against Max). ".." and "/" are refused as file
    // names. An unknown source name exits 2 and is named in the error.
    struct Case
    {
        QString from, to;
        int code;
        const char *err;
    } refused[] = {
        {QStringLiteral("Rex"), QStringLiteral("MAX"), 1, "The person is already listed!"},
        {QStringLiteral("Rex"), QStringLiteral(".."), 1, "Characters /\\:*?<>| Banned in the name of the file"},
        {QStringLiteral("Rex"), QStringLiteral("a/b"), 1, "Characters /\\:*?<>| Banned in the name of the file"},
        {QStringLiteral("Nobody"), QStringLiteral("X"), 2, "Nobody"},
    };
    for (const Case &c : refused) {
        const auto r = cli.run({QStringLiteral("rename"), c.from, c.to});
        EXPECT_EQ(r.exitCode, c.code) << c.to.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
    }
    // The new name is trimmed, Pup's father reference follows it, and the note file is moved to
    // the new name.
    ASSERT_EQ(cli.run({QStringLiteral("rename"), QStringLiteral("Rex"), QStringLiteral("  Rocky ")}).exitCode, 0);
    EXPECT_EQ(cli.readFile(QStringLiteral("Gorvane.csv")), line("", "Rocky") + line("", "Max") + line("", "Pup", "Rocky"));
    EXPECT_EQ(cli.readFile(QStringLiteral("text/Rocky.txt")), QByteArray("note"));
    // A change of letter case only is the same animal.
    EXPECT_EQ(cli.run({QStringLiteral("rename"), QStringLiteral("Rocky"), QStringLiteral("ROCKY")}).exitCode, 0);
}

TEST(Cli, LookupGivesTheTextOfTheChosenLanguage)
{
    CliRunner cli;
    auto r = cli.run({QStringLiteral("lookup"), QStringLiteral("field_name")});
    EXPECT_EQ(r.exitCode, 0);
    // With no settings file, the English text is used.
    EXPECT_EQ(r.out, QStringLiteral("Name:\n"));
    cli.writeFile(QStringLiteral("Gorvane.ini"), "[LANGUAGES]\r\nLANGUAGE=ru\r\n");
    r = cli.run({QStringLiteral("lookup"), QStringLiteral("gender_male")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out, QStringLiteral("Boy\n"));
    EXPECT_FALSE(r.out.trimmed().isEmpty());
}

TEST(Cli, UsageErrors)
{
    CliRunner cli;
    // No command, an unknown command, delete without a name, and check with an extra argument each
    // exit 2.
    for (const QStringList &args : {QStringList{}, QStringList{QStringLiteral("frobnicate")},
                                    QStringList{QStringLiteral("delete")}, QStringList{QStringLiteral("check"), QStringLiteral("x")}})
        EXPECT_EQ(cli.run(args).exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
}
