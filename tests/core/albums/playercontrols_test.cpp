// The video player's volume in decibels and its caption clock.

#include "core/albums/playercontrols.h"

#include <gtest/gtest.h>

using namespace Gorvane;

TEST(PlayerControls, volumeFollowsTheSliderInDecibels)
{
    EXPECT_EQ(Albums::sliderVolume(100), 0);
    EXPECT_EQ(Albums::sliderVolume(50), -1000);
    EXPECT_EQ(Albums::sliderVolume(10), -3322);
    EXPECT_LT(Albums::sliderVolume(0), Albums::SilentVolume);
    EXPECT_NEAR(Albums::linearVolume(-2000), 0.1, 1e-9);
    EXPECT_EQ(Albums::playerCaption(5.9, 12.04, QStringLiteral("walk.mp4")), QStringLiteral("[ 00:00:05 / 00:00:12 ] walk.mp4"));
    // Past a day the hours start again.
    EXPECT_EQ(Albums::clockText(90061), QStringLiteral("01:01:01"));
}
