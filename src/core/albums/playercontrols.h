#pragma once

#include <QString>

// The video player's arithmetic: the volume slider in hundredths of a decibel and in the linear
// volume the playback service takes, and the caption's clock.
namespace Gorvane::Albums {

// The volume for slider position P (0 .. 100) in hundredths of a decibel, 0 being full volume:
// q = P * 65535 / 100 (integer), volume = trunc(3322 * log10((q + 0.000001) / 65535)).
// 100 gives 0, 50 gives -1000 (-10 dB), 10 gives -3322; 0 gives far below -10000.
int sliderVolume(int p);

// The quietest volume the player takes; a quieter one is refused and the volume stays.
inline constexpr int SilentVolume = -10000;

// Hundredths of a decibel as a linear amplitude factor: 0 gives 1.0, -1000 gives 0.316, -2000
// gives 0.1.
double linearVolume(int hundredthsOfDecibel);

// SECONDS as "hh:mm:ss" of a day: hours past 24 start again at 0 (90061 s is "01:01:01").
QString clockText(double seconds);

// The player's caption: "[ 00:00:05 / 00:00:12 ] walk.mp4".
QString playerCaption(double position, double duration, const QString &name);

// The integer nearest to X, a half going to the even neighbour.
int nearestInt(double x);

} // namespace Gorvane::Albums
