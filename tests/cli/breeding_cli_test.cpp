/*
 * Runs the breeding commands of gorvane-cli on small registers written as CSV, and compares their
 * standard output, standard error and exit codes. The family() register has known relationships,
 * so coefficients can be checked by hand. Pup is the son of full siblings, and Ida is a half
 * sister of Ben and Bea. Across these tests, exit code 0 means success, 1 means data problems were
 * found while the rest was still computed, and 2 means the command or its arguments were refused.
 */
#include "cli/clirunner.h"

#include <QImage>

#include <gtest/gtest.h>

using Gorvane::Testing::CliRunner;

namespace {

// The birth date comes first and may be empty. Name, father and mother are the third to fifth
// fields, the sex is the sixth, and 17 empty fields follow.
QByteArray line(const char *name, const char *sex, const char *father = "", const char *mother = "",
                const char *birth = "")
{
    return QByteArray(birth) + ";;" + name + ";" + father + ";" + mother + ";" + sex + QByteArray(17, ';') + "\r\n";
}

// Gus and Gin's children Ben and Bea, their son Pup, and Ida, a daughter of Gus by Ira.
QByteArray family()
{
    return line("Gus", "M") + line("Gin", "F") + line("Ira", "F") + line("Ben", "M", "Gus", "Gin")
           + line("Bea", "F", "Gus", "Gin") + line("Ida", "F", "Gus", "Ira") + line("Pup", "M", "Ben", "Bea")
           + line("Tom", "M");
}

QStringList args(std::initializer_list<const char *> words)
{
    QStringList out;
    for (const char *w : words)
        out.append(QString::fromUtf8(w));
    return out;
}

} // namespace

TEST(BreedingCli, CoiOfOneAnimalOrOfEveryAnimalInRegisterOrder)
{
    CliRunner cli;
    cli.writeFile(QStringLiteral("Gorvane.csv"), family());
    // The padded " Pup " is still found, while "pup" exits 2, so names are matched with case kept.
    // Example: Pup's parents Ben and Bea share Gus and Gin, and each shared ancestor gives (1/2)^3
    // = 12.5 %, 25 % in all.
    auto r = cli.run(args({"coi", " Pup "}));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QStringLiteral("Pup\t25.0000\n"));
    r = cli.run(args({"coi"}));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QStringLiteral("Gus\t0.0000\nGin\t0.0000\nIra\t0.0000\nBen\t0.0000\nBea\t0.0000\nIda\t0.0000\n"
                                    "Pup\t25.0000\nTom\t0.0000\n"));
    EXPECT_EQ(cli.run(args({"coi", "pup"})).exitCode, 2);
    EXPECT_EQ(cli.run(args({"coi", "Pup", "Ben"})).exitCode, 2);
}

TEST(BreedingCli, LoopsAreNamedOnStandardErrorAndTheRestComputed)
{
    CliRunner cli;
    cli.writeFile(QStringLiteral("Gorvane.csv"),
                  line("Fine", "F") + line("Rex", "M", "Max", "Fine") + line("Max", "M", "Rex") + line("Kid", "M", "", "Fine"));
    auto r = cli.run(args({"coi"}));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("Fine\t0.0000\nKid\t0.0000\n"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("gorvane-cli: a loop of parentage: Rex > Max > Rex\n")));
    r = cli.run(args({"coi", "Max"}));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(QStringLiteral("Rex > Max > Rex")));
    // A mating involving a looped animal exits 1. Ranking the dam Fine still succeeds.
    EXPECT_EQ(cli.run(args({"mate", "Max", "Fine"})).exitCode, 1);
    EXPECT_EQ(cli.run(args({"rank", "Fine"})).exitCode, 0);

    r = cli.run(args({"breeding-check"}));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("\"Rex\" = its own ancestor: Rex > Max > Rex ???\n"));
}

TEST(BreedingCli, MateListsTheFiguresAndWritesTheTrialPedigree)
{
    CliRunner cli;
    cli.writeFile(QStringLiteral("Gorvane.csv"), family());
    auto r = cli.run(args({"mate", "Ben", "Bea"}));
    EXPECT_EQ(r.exitCode, 0);
    // Six places known of Ben and Bea's offspring, four different animals.
    EXPECT_EQ(r.out, QStringLiteral("COI\t25.0000\nAVK\t66.6667\nCOMMON\tGus\t12.5000\nCOMMON\tGin\t12.5000\n"));

    r = cli.run({QStringLiteral("mate"), QStringLiteral("Tom"), QStringLiteral("Ida"), QStringLiteral("-o"),
                 cli.dataFolder() + QStringLiteral("trial.png")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("COI\t0.0000\nAVK\t100.0000\n"));
    const QImage picture = QImage::fromData(cli.readFile(QStringLiteral("trial.png")), "PNG");
    EXPECT_EQ(picture.width(), 1654);

    r = cli.run({QStringLiteral("mate"), QStringLiteral("Ben"), QStringLiteral("Ida"), QStringLiteral("-o"),
                 cli.dataFolder() + QStringLiteral("trial.html")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString page = QString::fromUtf8(cli.readFile(QStringLiteral("trial.html")));
    // Gus is the only shared ancestor of Ben and Ida, one generation above each, so the
    // coefficient is (1/2)^3 = 12.50 %.
    EXPECT_TRUE(page.contains(QStringLiteral("<b>Ben \u00d7 Ida</b>")));
    EXPECT_TRUE(page.contains(QStringLiteral("COI 12.50 %")));

    // A mating with itself exits 1. An unknown name, a .bmp output path and a missing dam exit 2,
    // and the refused .bmp is never written.
    EXPECT_EQ(cli.run(args({"mate", "Ben", "Ben"})).exitCode, 1);
    EXPECT_EQ(cli.run(args({"mate", "Ben", "Nobody"})).exitCode, 2);
    EXPECT_EQ(cli.run({QStringLiteral("mate"), QStringLiteral("Ben"), QStringLiteral("Bea"), QStringLiteral("-o"),
                       cli.dataFolder() + QStringLiteral("trial.bmp")})
                  .exitCode,
              2);
    EXPECT_EQ(cli.run(args({"mate", "Ben"})).exitCode, 2);
    EXPECT_FALSE(cli.exists(QStringLiteral("trial.bmp")));
}

TEST(BreedingCli, PedigreeAndBookCarryTheCoefficient)
{
    CliRunner cli;
    cli.writeFile(QStringLiteral("Gorvane.csv"), family());
    const QString tree = cli.dataFolder() + QStringLiteral("pup.html");
    const QString book = cli.dataFolder() + QStringLiteral("book.html");
    ASSERT_EQ(cli.run({QStringLiteral("tree"), QStringLiteral("pedigree"), QStringLiteral("Pup"), QStringLiteral("-o"), tree})
                  .exitCode,
              0);
    ASSERT_EQ(cli.run({QStringLiteral("book"), QStringLiteral("Pup"), QStringLiteral("-o"), book}).exitCode, 0);
    // Pup's whole inbreeding lies within two generations, so the 5 and 10 generation limits show
    // the same 25.00 %.
    const QString caption = QStringLiteral("COI 25.00 % \u00b7 5 gen. 25.00 % \u00b7 10 gen. 25.00 %");
    EXPECT_TRUE(QString::fromUtf8(cli.readFile(QStringLiteral("pup.html"))).contains(QStringLiteral("<b>") + caption))
        << cli.readFile(QStringLiteral("pup.html")).left(2000).toStdString();
    // The book is written in the ANSI code page of the locale, here 1252, which holds the dot.
    EXPECT_TRUE(QString::fromLatin1(cli.readFile(QStringLiteral("book.html"))).contains(caption + QStringLiteral("<br>")));
}

TEST(BreedingCli, RankListsEveryMaleLowestFirst)
{
    CliRunner cli;
    cli.writeFile(QStringLiteral("Gorvane.csv"), family());
    const auto r = cli.run(args({"rank", "Ida"}));
    EXPECT_EQ(r.exitCode, 0);
    // Tom unrelated; Ben a half brother; Gus her father; Pup a son of her half siblings.
    EXPECT_EQ(r.out, QStringLiteral("Tom\t0.0000\nBen\t12.5000\nPup\t12.5000\nGus\t25.0000\n"));
    EXPECT_EQ(cli.run(args({"rank"})).exitCode, 2);
}

TEST(BreedingCli, BreedingCheckStandsApartFromTheDataCheck)
{
    CliRunner cli;
    cli.writeFile(QStringLiteral("Gorvane.ini"), "[FORMAT]\r\nDATE=dd.mm.yyyy\r\n");
    cli.writeFile(QStringLiteral("Gorvane.csv"), family());
    EXPECT_EQ(cli.run(args({"breeding-check"})).exitCode, 0);
    // Rex's mother Bob is recorded as male. The breeding check reports this with exit 1, while the
    // ordinary data check still passes with no output.
    cli.writeFile(QStringLiteral("Gorvane.csv"), line("Bob", "M") + line("Max", "M") + line("Rex", "M", "Max", "Bob"));
    const auto r = cli.run(args({"breeding-check"}));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("\"Rex\" = mother recorded as male - Mother: = \"Bob\" ???\n"));
    const auto check = cli.run(args({"check"}));
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_TRUE(check.out.isEmpty());
}
