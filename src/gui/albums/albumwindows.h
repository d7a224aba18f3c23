#pragma once

#include "core/albums/albumkind.h"

class QWidget;

namespace Gorvane {

class AlbumForm;

// Opens the album window of KIND over PARENT for the scope in force (AlbumScopeAll and
// CurrentAnimal). Each kind's window is made once and kept, so an album opened again keeps its
// pictures and selection.
void showAlbum(QWidget *parent, AlbumKind kind);
// The kept window of KIND, made on first use.
AlbumForm *albumForm(AlbumKind kind, QWidget *parent = nullptr);
// Makes every album window read its album again at its next showing.
void forgetAlbums();

} // namespace Gorvane
