#pragma once

#include "core/maps/mercator.h"
#include "core/maps/networkrequestqueue.h"
#include "core/util/result.h"

#include <QDialog>

#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QToolBar;

namespace Gorvane {

namespace Maps {
class TTileStorage;
} // namespace Maps

namespace Gui {

class TMapControl;

// What the place window and the breeding map share: a toolbar over the tile map, the two file
// cache check boxes and the zoom label, a hidden log, and the tiles: one tile store and one
// request queue, made the first time the window is shown and released with it. Tiles come from
// the store (memory, then the file cache) or are downloaded by the queue's worker threads,
// whose result is handed to the window's thread and drawn when it arrives.
class MapWindow : public QDialog
{
    Q_OBJECT

public:
    // The memory the tile store may fill.
    static constexpr qint64 TileMemory = 50000000;
    // The zoom range of both windows, and the zoom they open at.
    static constexpr int MaxWindowZoom = 12;
    static constexpr int StartZoom = 3;

    ~MapWindow() override;

    TMapControl *map() const { return m_map; }
    Maps::TTileStorage *tileStorage() const { return m_storage.get(); }
    Maps::TNetworkRequestQueue *requestQueue() const { return m_queue.get(); }
    QListWidget *logList() const { return m_log; }
    QLabel *zoomLabel() const { return m_zoomLabel; }
    QCheckBox *useFilesBox() const { return m_useFiles; }
    QCheckBox *saveFilesBox() const { return m_saveFiles; }
    QAction *command(const QString &name) const;

    // Adds "date time text" to the hidden log and the debugger output.
    void log(const QString &text);

protected:
    MapWindow(QWidget *parent, Maps::DownloadFunction download, bool verboseLog);

    // Adds a toolbar button with the picture of ICON and the localised hint HINTKEY.
    QAction *addCommand(const QString &name, const QString &icon, const QString &hintKey);
    void addCommandSeparator();
    // The zoom buttons, the cache check boxes and the zoom label that end both toolbars.
    void addZoomAndCacheControls();

    // The start of every showing: the main window's bounds, the texts of the language in
    // force, and the tile store and request queue on the first one.
    void beginActivation();
    // Zoom 3 within 0..12, the view centred on CENTRE.
    void InitMap(const Maps::GeoPoint &centre);
    // One zoom step in or out within 0..12.
    void zoomBy(int step);
    bool verboseLog() const { return m_verboseLog; }

    void showEvent(QShowEvent *event) override;
    virtual void FormActivate() = 0;
    virtual void PlusButtonClick() = 0;
    virtual void MinusButtonClick() = 0;

private:
    bool mMapDrawTile(QPainter &painter, int zoom, int x, int y, QPoint topLeft);
    bool mMapDrawTileLoading(QPainter &painter, int zoom, int x, int y, QPoint topLeft);
    void NetReqGotTileBgThr(const Maps::Tile &tile, const Result<QByteArray> &download);
    void MsgGotTile(const Maps::Tile &tile, const Result<QByteArray> &download);
    void mMapZoomChanged(int zoom);
    void chbCacheUseFilesClick();
    void chbCacheSaveFilesClick();
    void retranslate();

    Maps::DownloadFunction m_download;
    bool m_verboseLog;
    QToolBar *m_toolBar;
    TMapControl *m_map;
    QListWidget *m_log;
    QCheckBox *m_useFiles = nullptr;
    QCheckBox *m_saveFiles = nullptr;
    QLabel *m_zoomLabel = nullptr;
    std::unique_ptr<Maps::TTileStorage> m_storage;
    std::unique_ptr<Maps::TNetworkRequestQueue> m_queue;
};

} // namespace Gui
} // namespace Gorvane
