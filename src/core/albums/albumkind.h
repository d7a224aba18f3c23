#pragma once

#include "core/startup/paths.h"

#include <QString>

namespace Gorvane {

// The three kinds of album: every animal has one of each, and so does the register as a whole
// (the general album).
enum class AlbumKind { Photos, Videos, Files };

// What differs between the kinds of album: where their folders lie, the list file's name, the
// size of a cell on screen, which files Add takes and under which name a file is stored.
namespace Albums {

// "fotos/", "video/" or "files/" in the data folder.
QString kindFolder(AlbumKind kind, const AppPaths &p = paths());
// "Gorvane.fts", "Gorvane.vid" or "Gorvane.fls".
QString listFileName(AlbumKind kind);
// The side of a cell of the album's grid: 200 for photos and videos, 128 for files.
int cellSide(AlbumKind kind);

// Whether Add takes a file of extension EXT (lower case, with its dot: ".jpeg"): photos take
// ".jpg" and ".jpeg", videos ".avi", ".mpg", ".mov", ".wmv", ".mp4", ".mp3" and ".wav", files
// anything.
bool accepts(AlbumKind kind, const QString &ext);
// The name a file of base name BASE and extension EXT (lower case) is stored under: a photo
// always as BASE + ".jpg" ("Rex.jpeg" becomes "Rex.jpg"), the others as BASE + EXT.
QString storedName(AlbumKind kind, const QString &base, const QString &ext);

// The thumbnail kept beside a stored video: "walk.mp4" has "walk.mp4.jpg".
QString videoThumbnailName(const QString &fileName);

// The localised-text keys of the window's caption and of the question Delete asks.
QString titleKey(AlbumKind kind);
QString deleteQuestionKey(AlbumKind kind);

} // namespace Albums

} // namespace Gorvane
