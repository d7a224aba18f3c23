#include "gui/albums/albumwindows.h"

#include "gui/albums/fileform.h"
#include "gui/albums/fotoform.h"
#include "gui/albums/kinoform.h"
#include "gui/common/windowplace.h"

#include <QPointer>

namespace Gorvane {

namespace {

QPointer<AlbumForm> &kept(AlbumKind kind)
{
    static QPointer<AlbumForm> windows[3];
    return windows[int(kind)];
}

} // namespace

AlbumForm *albumForm(AlbumKind kind, QWidget *parent)
{
    QPointer<AlbumForm> &window = kept(kind);
    if (!window) {
        // Kept with the main window, which lives for the whole run.
        QWidget *owner = Gui::mainWindow() ? Gui::mainWindow() : parent;
        switch (kind) {
        case AlbumKind::Photos: window = new TFotoForm(owner); break;
        case AlbumKind::Files: window = new TFileForm(owner); break;
        case AlbumKind::Videos: window = new TKinoForm(owner); break;
        }
    }
    return window;
}

void showAlbum(QWidget *parent, AlbumKind kind)
{
    albumForm(kind, parent)->exec();
}

void forgetAlbums()
{
    for (AlbumKind kind : {AlbumKind::Photos, AlbumKind::Videos, AlbumKind::Files}) {
        if (kept(kind))
            kept(kind)->forgetAlbum();
    }
}

} // namespace Gorvane
