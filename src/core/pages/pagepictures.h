#pragma once

#include <QString>

// The small pictures the pages carry inside themselves as Base64 PNG files, so that a saved page
// shows them wherever it is opened.
namespace Gorvane::PagePictures {

// The arrowheads halfway along the tree page's lines: 15 x 20, a filled green (#00FF00) head on
// a transparent ground, pointing left or right.
QLatin1StringView leftArrowPng();
QLatin1StringView rightArrowPng();
// The book's paper: a 17 x 17 parchment tile (#F6EAD2) with two faint horizontal lines.
QLatin1StringView paperTilePng();
// The book's frame: 64 x 64 on a transparent ground, a dark red (#800000) double rule with a
// diamond and curls in each corner. Cut 30 pixels in from each side, its corners stay whole and
// the middle four pixels of each side repeat along the frame.
QLatin1StringView frameOrnamentPng();

// "data:image/png;base64," and the Base64 of the file: a picture address a page can use.
inline constexpr QLatin1StringView DataUriPrefix("data:image/png;base64,");

} // namespace Gorvane::PagePictures
