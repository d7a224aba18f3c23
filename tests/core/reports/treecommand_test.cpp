// gorvane-cli tree: the data check first, then the picture in the form the extension names.

#include "cli/clirunner.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using Gorvane::Testing::CliRunner;

namespace {

QByteArray line(const char *name, const char *sex, const char *father = "")
{
    // One semicolon-separated data line ending in CRLF: the name is the third field, the father
    // the fourth and the sex the sixth, the mother stays empty, and 17 more separators give 23
    // fields in all.
    return QByteArray(";;") + name + ";" + father + ";;" + sex + QByteArray(17, ';') + "\r\n";
}

QString arg(const char *text) { return QString::fromUtf8(text); }

TEST(TreeCommand, ProblemsOfTheDataCheckWriteNoFile)
{
    CliRunner cli;
    // Rex names Max as father, but Max is not in the file, so the data check fails.
    cli.writeFile(arg("Gorvane.csv"), line("Rex", "M", "Max"));
    // Both kinds of tree must stop at the same check with exit code 1 and leave no output file;
    // pedigree also needs the animal's name.
    for (const char *kind : {"register", "pedigree"}) {
        QStringList args{arg("tree"), arg(kind)};
        if (QByteArray(kind) == "pedigree")
            args << arg("Rex");
        const auto r = cli.run(args << arg("-o") << cli.dataFolder() + arg("tree.bmp"));
        EXPECT_EQ(r.exitCode, 1) << kind;
        EXPECT_TRUE(r.err.contains(arg("\"Rex\" = not on the list - Father: = \"Max\" ???\n"))) << r.err.toStdString();
        EXPECT_FALSE(cli.exists(arg("tree.bmp")));
    }
}

TEST(TreeCommand, WritesBitmapPngAndPdf)
{
    CliRunner cli;
    // Max is a founder, Rex is his son and Bella is a second founder.
    cli.writeFile(arg("Gorvane.csv"), line("Max", "M") + line("Rex", "M", "Max") + line("Bella", "F"));
    const struct
    {
        QStringList args;
        const char *file;
        QSize size; // empty for a PDF
        const char *page = ""; // a PDF's page: the tall pedigree upright, the wide chart turned
    } cases[] = {
        {{arg("register")}, "tree.bmp", {600, 410}}, // Max at 50, Rex at 100 below him, Bella at 300
        {{arg("register")}, "tree.png", {600, 410}},
        {{arg("pedigree"), arg("Rex")}, "rex.BMP", {1654, 2339}},
        {{arg("pedigree"), arg("Rex")}, "rex.pdf", {}, "/MediaBox [0 0 595.000000 842.000000]"},
        {{arg("register")}, "tree.pdf", {}, "/MediaBox [0 0 842.000000 595.000000]"},
    };
    for (const auto &c : cases) {
        const QString path = cli.dataFolder() + arg(c.file);
        const auto r = cli.run(QStringList{arg("tree")} + c.args + QStringList{arg("-o"), path});
        ASSERT_EQ(r.exitCode, 0) << c.file << r.err.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        const QByteArray head = file.read(5);
        // An empty size marks a PDF case: it checks the file's magic header and the MediaBox that
        // gives the page orientation.
        if (c.size.isEmpty()) {
            EXPECT_EQ(head, QByteArray("%PDF-"));
            EXPECT_TRUE(file.readAll().contains(c.page)) << c.file;
        } else {
            EXPECT_EQ(QImage(path).size(), c.size) << c.file;
            // The header starts with "BM" exactly when the extension, compared without case, is
            // .bmp, so rex.BMP is a bitmap and tree.png is not.
            EXPECT_EQ(head.left(2) == "BM", QByteArray(c.file).toLower().endsWith(".bmp")) << c.file;
        }
    }
}

TEST(TreeCommand, UsageErrorsAndUnknownNames)
{
    CliRunner cli;
    cli.writeFile(arg("Gorvane.csv"), line("Max", "M"));
    const QString out = cli.dataFolder() + arg("x.bmp");
    // Each case is a usage error that must exit with code 2: an unknown animal, a .jpg output, no
    // -o, an unknown kind, and pedigree without an animal name.
    const QStringList cases[] = {
        {arg("tree"), arg("pedigree"), arg("Nobody"), arg("-o"), out},
        {arg("tree"), arg("register"), arg("-o"), cli.dataFolder() + arg("x.jpg")},
        {arg("tree"), arg("register")},
        {arg("tree"), arg("family"), arg("-o"), out},
        {arg("tree"), arg("pedigree"), arg("-o"), out},
    };
    for (const QStringList &args : cases) {
        const auto r = cli.run(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
    // None of the failing runs may write the output file.
    EXPECT_FALSE(cli.exists(arg("x.bmp")));
}

} // namespace
