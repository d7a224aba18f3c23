// The About window's clock picture, its version comparison and the version request.

#include "core/about/clockface.h"
#include "core/about/programinfo.h"
#include "core/about/versioncheck.h"
#include "support/localhttpserver.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Gorvane;
using namespace Gorvane::About;
using Gorvane::Testing::LocalHttpServer;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

bool isColour(const QImage &image, QPoint at, QRgb colour)
{
    return image.pixel(at) == colour;
}

} // namespace

TEST(ClockFace, HandsPointWhereTheirAnglesSay)
{
    // At 3:36 the hour hand stands at 90 - 90 - 18 = -18 degrees, a little past the 3; the
    // hour runs 0 to 23, so 15:36 is the same.
    for (int hour : {3, 15}) {
        const QTime time(hour, 36, 0);
        EXPECT_EQ(std::fmod(HourHandAngle(time), 360.0), hour == 3 ? -18.0 : -378.0 + 360.0);
        EXPECT_EQ(ClockPoint(HourHandAngle(time), HourHandLength), QPoint(89, 69));
    }
    EXPECT_EQ(MinuteHandAngle(QTime(3, 36)), -126.0);
    EXPECT_EQ(ClockPoint(-126, MinuteHandLength), QPoint(39, 88));
    EXPECT_EQ(SecondHandAngle(QTime(3, 36, 15)), 0.0);
    EXPECT_EQ(ClockPoint(90, SecondHandLength), QPoint(60, 17));
    // The hour hand moves on every twelve minutes.
    EXPECT_EQ(HourHandAngle(QTime(3, 11)), 0.0);
    EXPECT_EQ(HourHandAngle(QTime(3, 12)), -6.0);
}

TEST(ClockFace, PictureHasMarksAndHandsInSixteenColours)
{
    const QImage clock = DrawClockFace(QTime(15, 36, 0));
    ASSERT_EQ(clock.size(), QSize(ClockSize, ClockSize));
    EXPECT_EQ(clock.format(), QImage::Format_Indexed8);
    EXPECT_LE(clock.colorCount(), 16);

    const QRgb black = qRgb(0, 0, 0);
    const QRgb red = qRgb(255, 0, 0);
    // Hands: the hour hand to (89, 69) and 3 pixels wide, the minute hand to (39, 88), the
    // second hand up to (60, 17) in red.
    EXPECT_TRUE(isColour(clock, {89, 69}, black));
    EXPECT_TRUE(isColour(clock, {75, 65}, black));
    EXPECT_TRUE(isColour(clock, {75, 64}, black) || isColour(clock, {75, 66}, black));
    EXPECT_TRUE(isColour(clock, {39, 88}, black));
    EXPECT_TRUE(isColour(clock, {60, 17}, red));
    EXPECT_TRUE(isColour(clock, {60, 40}, red));
    EXPECT_FALSE(isColour(clock, {60, 15}, red));
    // Marks: a large dot at 12 and 3, a small one at 6 degrees, nothing between the marks.
    EXPECT_TRUE(isColour(clock, {60, 10}, black));
    EXPECT_TRUE(isColour(clock, {62, 10}, black));
    EXPECT_TRUE(isColour(clock, {110, 60}, black));
    EXPECT_TRUE(isColour(clock, {110, 55}, black));
    EXPECT_FALSE(isColour(clock, {113, 55}, black));
    EXPECT_EQ(qAlpha(clock.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(clock.pixel(40, 40)), 0);

    QSet<QRgb> used;
    for (int y = 0; y < clock.height(); ++y)
        for (int x = 0; x < clock.width(); ++x)
            used.insert(clock.pixel(x, y));
    EXPECT_EQ(used, (QSet<QRgb>{qRgba(0, 0, 0, 0), black, red}));
}

TEST(VersionCheck, NewerMeansGreaterCharacterByCharacter)
{
    const struct { const char *announced, *current; bool newer; } cases[] = {
        {"Version 0.1.1", "Version 0.1.0", true},
        {"Version 0.2", "Version 0.1.0", true},
        {"Version 0.1.0", "Version 0.1.0", false},
        {"", "Version 0.1.0", false},
        {"Version 0.0.9", "Version 0.1.0", false},
        {"version 0.1.1", "Version 0.1.0", true},
        {"Version", "Version 0.1.0", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsNewerVersion(s(c.announced), s(c.current)), c.newer) << c.announced;
    EXPECT_TRUE(VersionLabel().startsWith(s("Version ")));
}

TEST(VersionCheck, SiteAddressesAndTheirFixedPaths)
{
    EXPECT_TRUE(MakerSite().endsWith(QLatin1Char('/')));
    EXPECT_EQ(VersionFileUrl(s("http://127.0.0.1:8080/")), s("http://127.0.0.1:8080/zip/gorvane.ver"));
    EXPECT_EQ(DownloadUrl(s("https://breeders.example")), s("https://breeders.example/zip/gorvane.exe"));
    EXPECT_EQ(SiteCaption(s("https://breeders.example/")), s("breeders.example"));
}

TEST(VersionCheck, AsksTheServerForItsVersionFile)
{
    LocalHttpServer server;
    const QString path = s("/zip/gorvane.ver");

    server.answer(path, 200, "Version 9.9.9\r\n");
    Result<QString> answer = RequestVersionText(server.url());
    ASSERT_TRUE(answer) << answer.message().toStdString();
    EXPECT_EQ(answer.value(), s("Version 9.9.9"));
    EXPECT_EQ(server.requests(path), 1);

    server.answer(path, 200, QByteArray());
    answer = RequestVersionText(server.url());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer.value(), QString());

    // A server error and a server that is not there are failures that say what went wrong.
    server.answer(path, 500, "Version 9.9.9");
    answer = RequestVersionText(server.url());
    ASSERT_FALSE(answer);
    EXPECT_TRUE(answer.message().contains(s("500"))) << answer.message().toStdString();
    EXPECT_TRUE(answer.message().contains(VersionFileUrl(server.url())));

    answer = RequestVersionText(LocalHttpServer::refusingUrl());
    ASSERT_FALSE(answer);
    EXPECT_TRUE(answer.message().startsWith(s("Cannot download "))) << answer.message().toStdString();

    // A cancelled request gives up.
    server.answer(path, 200, "Version 9.9.9", 3000);
    std::atomic<bool> cancel{true};
    answer = RequestVersionText(server.url(), &cancel);
    ASSERT_FALSE(answer);
    EXPECT_TRUE(answer.message().contains(s("cancelled"))) << answer.message().toStdString();
}
