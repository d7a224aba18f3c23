// gorvane-cli calendar: the three views as bitmap, PNG and printed page, drawn with the stored
// calendar settings, and the command's usage errors.

#include "cli/clirunner.h"

#include <gtest/gtest.h>

#include <QImage>

using Gorvane::Testing::CliRunner;

namespace {

// A data-file line with a birth date, a death date and a name.
QByteArray animal(const char *birth, const char *death, const char *name)
{
    // A record whose birth and death dates fill the first two fields, with the name third, no
    // parents, sex M and 17 empty fields after it.
    return QByteArray(birth) + ";" + death + ";" + name + ";;;M" + QByteArray(17, ';') + "\r\n";
}

QStringList args(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromUtf8(item);
    return list;
}

TEST(CalendarCli, ViewsInEachFormat)
{
    CliRunner cli;
    cli.writeFile(QStringLiteral("Gorvane.ini"), "[FORMAT]\r\nDATE=dd.mm.yyyy\r\n");
    cli.writeFile(QStringLiteral("Gorvane.csv"), animal("05.03.2010", "", "Rex") + animal("", "05.03.2020", "Old"));

    // With no --size, a month page is written at 1600 x 1000.
    auto r = cli.run(args({"calendar", "month", "--date", "2024-03-05", "-o"}) << cli.dataFolder() + QStringLiteral("month.png"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QImage(cli.dataFolder() + QStringLiteral("month.png")).size(), QSize(1600, 1000));

    r = cli.run(args({"calendar", "day", "--date", "2024-03-05", "--size", "400x300", "-o"})
                << cli.dataFolder() + QStringLiteral("day.bmp"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray bmp = cli.readFile(QStringLiteral("day.bmp"));
    // Byte 28 of a BMP's info header is the bit count, so 24 means a 24-bit bitmap.
    ASSERT_TRUE(bmp.startsWith("BM"));
    EXPECT_EQ(quint8(bmp.at(28)), 24);
    const QImage day = QImage::fromData(bmp);
    EXPECT_EQ(day.size(), QSize(400, 300));
    // Both lines are there: the icons (white, framed by nothing) and the names at
    // (rh + rh div 2, ...) with rh = 20; the second line starts at 10 + 20 + 5 = 35.
    int inked = 0;
    // Counts the non-white pixels in the band where the second animal's line is drawn. More than
    // 20 shows that its icon or name was painted.
    for (int y = 35; y < 70; ++y)
        for (int x = 30; x < 200; ++x)
            inked += day.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(inked, 20);

    r = cli.run(args({"calendar", "year", "-o"}) << cli.dataFolder() + QStringLiteral("year.pdf"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A .pdf output prints the page, and the file's first bytes are the PDF signature.
    EXPECT_TRUE(cli.readFile(QStringLiteral("year.pdf")).startsWith("%PDF"));
}

TEST(CalendarCli, StoredSettingsChooseThePage)
{
    CliRunner cli;
    // TYPELIST=1 turns the year page to portrait: 400 x 300 becomes 2 * 300 by 2 * 400, that is
    // 600 x 800. The YEAR background points at a file that does not exist.
    cli.writeFile(QStringLiteral("Gorvane.ini"), "[COMMON]\r\nTYPELIST=1\r\n[BACKGROUND]\r\nYEAR=/no/such/picture.jpg\r\n");
    cli.writeFile(QStringLiteral("broken.jpg"), "not a picture");
    const QString out = cli.dataFolder() + QStringLiteral("year.png");
    auto r = cli.run(args({"calendar", "year", "--size", "400x300", "-o"}) << out);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QImage(out).size(), QSize(600, 800)); // the portrait page: twice the area, turned
    EXPECT_FALSE(r.err.contains(QStringLiteral("gorvane-cli"))); // a missing picture is simply not drawn

    // A background that exists but cannot be read is named on standard error, while the page is
    // still written with exit code 0.
    cli.writeFile(QStringLiteral("Gorvane.ini"), "[BACKGROUND]\r\nMONTH1=" + cli.dataFolder().toUtf8() + "broken.jpg\r\n");
    r = cli.run(args({"calendar", "year", "--size", "400x300", "-o"}) << out);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("broken.jpg"))) << r.err.toStdString();
}

TEST(CalendarCli, UsageAndWriteErrors)
{
    CliRunner cli;
    const QString out = cli.dataFolder() + QStringLiteral("c.png");
    // Each item here is refused as a usage error: no output, an unsupported extension, an unknown
    // view, an extra word, month 13, a date not in year-month-day order, a zero width, a size
    // without a height, and a width of 20000.
    const QList<QStringList> usage = {
        args({"calendar", "month"}),
        args({"calendar", "month", "-o"}) << cli.dataFolder() + QStringLiteral("c.gif"),
        args({"calendar", "week", "-o"}) << out,
        args({"calendar", "month", "extra", "-o"}) << out,
        args({"calendar", "month", "--date", "2024-13-01", "-o"}) << out,
        args({"calendar", "month", "--date", "5.3.2024", "-o"}) << out,
        args({"calendar", "month", "--size", "0x100", "-o"}) << out,
        args({"calendar", "month", "--size", "100", "-o"}) << out,
        args({"calendar", "month", "--size", "20000x100", "-o"}) << out,
    };
    for (const QStringList &a : usage) {
        const auto r = cli.run(a);
        EXPECT_EQ(r.exitCode, 2) << a.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("gorvane-cli: "))) << r.err.toStdString();
    }
    EXPECT_FALSE(cli.exists(QStringLiteral("c.png")));

    // A missing output folder exits 2, and the path appears in the message.
    auto r = cli.run(args({"calendar", "day", "-o"}) << cli.dataFolder() + QStringLiteral("none/c.bmp"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("none/c.bmp"))) << r.err.toStdString();

    // The portrait year page of 10000 x 9000 would be 18000 x 20000 pixels.
    cli.writeFile(QStringLiteral("Gorvane.ini"), "[COMMON]\r\nTYPELIST=1\r\n");
    // By the same turn as the 600 x 800 case, 10000 x 9000 becomes 2 * 9000 by 2 * 10000, that is
    // 18000 x 20000. That size is refused before any file is written.
    r = cli.run(args({"calendar", "year", "--size", "10000x9000", "-o"}) << out);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("18000 x 20000"))) << r.err.toStdString();
    EXPECT_FALSE(cli.exists(QStringLiteral("c.png")));
}

} // namespace
