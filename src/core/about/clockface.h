#pragma once

#include <QImage>
#include <QPoint>
#include <QTime>

// The small analogue clock of the About window, drawn as a picture.
namespace Gorvane::About {

// The picture is ClockSize pixels square; the clock's centre lies at (ClockCentre, ClockCentre)
// and its marks on a circle of ClockRadius.
constexpr int ClockSize = 128;
constexpr int ClockCentre = 60;
constexpr int ClockRadius = 50;
constexpr int HourHandLength = 30;
constexpr int MinuteHandLength = 35;
constexpr int SecondHandLength = 43;

// The point at LENGTH pixels from the centre in the direction DEGREES, counted from 3 o'clock
// against the clock's turn: 90 points at 12, -18 a little past 3 (the hour hand at 3:36).
QPoint ClockPoint(double degrees, int length);

// The directions of the three hands at TIME (hour 0 to 23), in degrees as ClockPoint takes them:
// the hour hand moves on every 12 minutes, the others by whole minutes and seconds.
double HourHandAngle(const QTime &time);
double MinuteHandAngle(const QTime &time);
double SecondHandAngle(const QTime &time);

// The clock at TIME: a transparent picture with a dot every 6 degrees (a larger one every 30),
// the hour hand 3 pixels wide and the minute hand 2 pixels wide in black, and the second hand
// 1 pixel wide in red, drawn without smoothing in 16 colours.
QImage DrawClockFace(const QTime &time);

} // namespace Gorvane::About
