#include "gui/albums/albumwindows.h"

#include "core/backup/datafolderrestore.h"
#include "core/register/registersession.h"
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
        // A register read anew (another data folder, a restore, an import) may come with other
        // album files: the album is read again at its next showing.
        AlbumForm *form = window;
        QObject::connect(&registerSession(), &RegisterSession::registerReplaced, form, [form] { form->forgetAlbum(); });
        // Files of the data folder replaced wholesale (a restore from a backup).
        QObject::connect(&dataFolderEvents(), &DataFolderEvents::filesReplaced, form, [form] { form->forgetAlbum(); });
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
