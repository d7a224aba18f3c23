// The progress window: its look, where it stands, when it holds input off, and how often it
// lets pending messages run.

#include "gui/common/gaugeform.h"
#include "gui/common/windowplace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace Gorvane::Gui;

namespace {

class Gauge : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_main.setGeometry(100, 80, 800, 600);
        m_main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_main));
        setMainWindow(&m_main);
    }
    void TearDown() override
    {
        setMainWindow(nullptr);
        ASSERT_FALSE(gaugeForm().isShowing());
    }

    QWidget m_main;
};

TEST_F(Gauge, IsABorderlessRoundedWindowCentredOnTheMainWindow)
{
    TGaugeForm &gauge = gaugeForm();
    gauge.begin(QStringLiteral("Saving ..."), 10);
    EXPECT_TRUE(gauge.isVisible());
    EXPECT_TRUE(gauge.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(gauge.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_NEAR(gauge.windowOpacity(), 230.0 / 255.0, 0.01);
    EXPECT_FALSE(gauge.mask().contains(QPoint(1, 1)));
    EXPECT_TRUE(gauge.mask().contains(QPoint(20, 20)));
    EXPECT_TRUE(gauge.mask().contains(QPoint(gauge.width() / 2, 1)));
    EXPECT_LE((gauge.geometry().center() - m_main.frameGeometry().center()).manhattanLength(), 4);
    auto *label = gauge.findChild<QLabel *>();
    EXPECT_EQ(label->text(), QStringLiteral("Saving ..."));
    EXPECT_TRUE(label->font().bold());

    // Half way: the right half of the pie is green, the left half not.
    gauge.step(5);
    const QImage shot = gauge.grab().toImage();
    const QColor right = shot.pixel(gauge.width() / 2 + 25, 64);
    const QColor left = shot.pixel(gauge.width() / 2 - 25, 64);
    EXPECT_TRUE(right.green() > 120 && right.red() < 60 && right.blue() < 60);
    EXPECT_EQ(left, QColor(Qt::white));
    gauge.end();
    EXPECT_FALSE(gauge.isVisible());
}

TEST_F(Gauge, TaskOnTheInterfaceThreadHoldsInputOffAndABackgroundTaskDoesNot)
{
    TGaugeForm &gauge = gaugeForm();
    gauge.beginBackground(QStringLiteral("Loading ..."), 100);
    EXPECT_TRUE(gauge.isVisible());
    EXPECT_EQ(gauge.windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // A command waiting for it holds input off.
    gauge.setHoldInput(true);
    EXPECT_EQ(gauge.windowModality(), Qt::ApplicationModal);
    gauge.setHoldInput(false);
    EXPECT_EQ(gauge.windowModality(), Qt::NonModal);

    // A task run meanwhile shows over it and holds input off; afterwards the loading shows again.
    gauge.begin(QStringLiteral("Testing ..."), 3);
    EXPECT_EQ(gauge.caption(), QStringLiteral("Testing ..."));
    EXPECT_EQ(QApplication::activeModalWidget(), &gauge);
    gauge.end();
    EXPECT_EQ(gauge.caption(), QStringLiteral("Loading ..."));
    EXPECT_EQ(gauge.windowModality(), Qt::NonModal);
    EXPECT_TRUE(gauge.isVisible());
    gauge.endBackground();
    EXPECT_FALSE(gauge.isVisible());
}

TEST_F(Gauge, StepsLetPendingMessagesRunNowAndThen)
{
    TGaugeForm &gauge = gaugeForm();
    gauge.begin(QStringLiteral("Saving ..."), 1000);
    int fired = 0;
    QTimer::singleShot(0, [&] { ++fired; });
    gauge.step(1);
    EXPECT_EQ(fired, 0); // too soon after the last round
    QThread::msleep(TGaugeForm::EventInterval + 10);
    gauge.step(2);
    EXPECT_EQ(fired, 1);
    gauge.end();
}

} // namespace
