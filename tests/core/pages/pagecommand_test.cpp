// gorvane-cli generations and book: the data check first, then the page in the form the
// extension names.

#include "cli/clirunner.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using Gorvane::Testing::CliRunner;

namespace {

// Builds one CSV row of the register: birth in the first column, name in the third, father in the
// fourth and sex in the sixth, then 17 further empty columns and CRLF.
QByteArray line(const char *name, const char *sex, const char *father = "", const char *birth = "")
{
    return QByteArray(birth) + ";;" + name + ";" + father + ";;" + sex + QByteArray(17, ';') + "\r\n";
}

QString arg(const char *text) { return QString::fromUtf8(text); }

class PageCommand : public testing::Test
{
protected:
    // Each test starts from a register of Max and his two children, Rex and Bella, with Rex born
    // in 2019.
    PageCommand()
    {
        // The page engine runs as root only without its sandbox.
        if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        m_cli.writeFile(arg("Gorvane.csv"), line("Max", "M") + line("Rex", "M", "Max", "2019") + line("Bella", "F", "Max"));
    }
    CliRunner m_cli;
};

TEST_F(PageCommand, WritesPagesAsHtmlAndPdf)
{
    // Each case runs one command with -o and checks the start of the file; the extension alone, in
    // any letter case, picks HTML or PDF.
    const struct
    {
        QStringList args;
        const char *file;
        QByteArray head;
    } cases[] = {
        {{arg("generations")}, "list.html", "<html><head></head><body><h2>Max</h2><table border=\"1\""},
        {{arg("book"), arg("Max")}, "max.HTML", "<html><head></head><style type=\"text/css\">.table_list {"},
        {{arg("generations")}, "list.pdf", "%PDF-"},
        {{arg("book"), arg("Max")}, "max.pdf", "%PDF-"},
    };
    for (const auto &c : cases) {
        const QString path = m_cli.dataFolder() + arg(c.file);
        const auto r = m_cli.run(c.args + QStringList{arg("-o"), path});
        ASSERT_EQ(r.exitCode, 0) << c.file << r.err.toStdString();
        const QByteArray bytes = m_cli.readFile(arg(c.file));
        EXPECT_TRUE(bytes.startsWith(c.head)) << c.file << bytes.left(80).constData();
        // Only the HTML pages are checked for their closing tags.
        if (c.head.startsWith("<")) {
            EXPECT_TRUE(bytes.endsWith("</body></html>\r\n")) << c.file;
        }
    }
    // The book lists Max's children with their dates of birth.
    EXPECT_TRUE(m_cli.readFile(arg("max.HTML")).contains("<br>Child:<br>Rex (2019)<br>Bella<br>"));
}

TEST_F(PageCommand, RefusesProblemsUsageAndUnknownNames)
{
    const QString out = m_cli.dataFolder() + arg("out.html");
    // Usage errors exit with 2 and print a message: an unknown name, a book without a name,
    // generations with a name, an output extension that is neither HTML nor PDF, and a missing -o.
    const struct
    {
        QStringList args;
        int exit;
    } usage[] = {
        {{arg("book"), arg("Nobody"), arg("-o"), out}, 2},
        {{arg("book"), arg("-o"), out}, 2},
        {{arg("generations"), arg("Max"), arg("-o"), out}, 2},
        {{arg("generations"), arg("-o"), m_cli.dataFolder() + arg("out.jpg")}, 2},
        {{arg("generations")}, 2},
    };
    for (const auto &c : usage) {
        const auto r = m_cli.run(c.args);
        EXPECT_EQ(r.exitCode, c.exit) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }

    // A father who is not on the list is a data problem, so both commands refuse with exit 1 and
    // name the offending line.
    m_cli.writeFile(arg("Gorvane.csv"), line("Max", "M") + line("Rex", "M", "Ghost"));
    for (const QStringList &args : {QStringList{arg("generations")}, QStringList{arg("book"), arg("Max")}}) {
        const auto r = m_cli.run(args + QStringList{arg("-o"), out});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(arg("\"Rex\" = not on the list - Father: = \"Ghost\" ???\n"))) << r.err.toStdString();
    }
    // Neither refusal left the output file behind.
    EXPECT_FALSE(m_cli.exists(arg("out.html")));
}

// Brother and sister bred generation after generation: the lines of descent double with each,
// and the list stops growing long before it could be written. That is a refusal (exit 1), not a
// failure of the machine, and it leaves no file.
TEST_F(PageCommand, AListTooLongToShowIsRefusedAndWritesNothing)
{
    // Two founders, then 30 generations, each sire and dam bred from the pair before; the lines of
    // descent reach about 2^30, over a billion.
    QByteArray lines = ";;Sire 0;;;M" + QByteArray(17, ';') + "\r\n;;Dam 0;;;F" + QByteArray(17, ';') + "\r\n";
    for (int g = 1; g <= 30; ++g) {
        const QByteArray parents = ";Sire " + QByteArray::number(g - 1) + ";Dam " + QByteArray::number(g - 1) + ";";
        lines += ";;Sire " + QByteArray::number(g) + parents + "M" + QByteArray(17, ';') + "\r\n";
        lines += ";;Dam " + QByteArray::number(g) + parents + "F" + QByteArray(17, ';') + "\r\n";
    }
    m_cli.writeFile(arg("Gorvane.csv"), lines);
    const auto r = m_cli.run({arg("generations"), arg("-o"), m_cli.dataFolder() + arg("list.html")});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(arg("too long to show"))) << r.err.toStdString();
    // Neither a page nor a hidden temporary file may be left in the data folder.
    EXPECT_EQ(QDir(m_cli.dataFolder()).entryList({arg("*.html"), arg(".*.tmp")}, QDir::Files | QDir::Hidden),
              QStringList());
}

} // namespace
