/*
 * A dialog holding a toolbar, the map control and a hidden log list. beginActivation() creates the
 * tile storage and download queue once and keeps them. A tile missing from storage is queued for
 * download; the result arrives on a worker thread, is posted to the window's thread, stored, and
 * redrawn through RefreshTile() if the map is still at that zoom. Toolbar commands keep their text
 * key so retranslate() can renew their labels.
 */
#include "gui/maps/mapwindow.h"

#include "core/maps/tiledownload.h"
#include "core/maps/tilestorage.h"
#include "core/prefs/texts.h"
#include "core/startup/paths.h"
#include "gui/common/toolbaricons.h"
#include "gui/common/windowplace.h"
#include "gui/maps/mapcontrol.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace Gorvane::Gui {

namespace {

const QSize ButtonSize(55, 54);

QString logEntry(const QString &text)
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + QLatin1Char(' ') + text;
}

QString cacheFolder()
{
    return paths().dataFolder + QStringLiteral("Map");
}

} // namespace

MapWindow::MapWindow(QWidget *parent, Maps::DownloadFunction download, bool verboseLog)
    : QDialog(parent), m_download(std::move(download)), m_verboseLog(verboseLog)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setIconSize(QSize(ToolbarIconSize, ToolbarIconSize));
    m_toolBar->setFloatable(false);
    m_toolBar->setMovable(false);

    m_map = new TMapControl(this);
    m_map->setMaxZoom(MaxWindowZoom);
    // The map's drawers forward to this window's tile methods.
    m_map->setTileDrawer([this](QPainter &painter, int zoom, int x, int y, QPoint topLeft) {
        return mMapDrawTile(painter, zoom, x, y, topLeft);
    });
    m_map->setTileLoadingDrawer([this](QPainter &painter, int zoom, int x, int y, QPoint topLeft) {
        return mMapDrawTileLoading(painter, zoom, x, y, topLeft);
    });
    connect(m_map, &TMapControl::zoomChanged, this, &MapWindow::mMapZoomChanged);

    m_log = new QListWidget(this);
    m_log->setObjectName(QStringLiteral("ListBox1"));
    // Entries are collected while the list stays hidden.
    m_log->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_map, 1);
    layout->addWidget(m_log);
    resize(1024, 740);

    if (m_verboseLog)
        log(QStringLiteral("=== FormCreate = ") + cacheFolder());
}

MapWindow::~MapWindow()
{
    // The workers go first: none of them may hand a tile to a window that is half gone.
    m_queue.reset();
}

QAction *MapWindow::addCommand(const QString &name, const QString &icon, const QString &hintKey)
{
    // The text key is kept on the action so retranslate() can set the text and tooltip again; the
    // toolbar button gets the same name and a fixed size.
    QAction *action = m_toolBar->addAction(toolbarIcon(icon), tx(hintKey));
    action->setObjectName(name);
    action->setProperty("hintKey", hintKey);
    action->setToolTip(tx(hintKey));
    if (QWidget *button = m_toolBar->widgetForAction(action)) {
        button->setObjectName(name);
        button->setFixedSize(ButtonSize);
    }
    return action;
}

void MapWindow::addCommandSeparator()
{
    m_toolBar->addSeparator();
}

QAction *MapWindow::command(const QString &name) const
{
    // The first action with that name, or null.
    for (QAction *action : m_toolBar->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

void MapWindow::addZoomAndCacheControls()
{
    // The buttons call the virtual handlers, so each window decides how they zoom.
    connect(addCommand(QStringLiteral("PlusButton"), QStringLiteral("Plus"), QStringLiteral("plus_button_hint")),
            &QAction::triggered, this, [this] { PlusButtonClick(); });
    connect(addCommand(QStringLiteral("MinusButton"), QStringLiteral("Minu"), QStringLiteral("minu_button_hint")),
            &QAction::triggered, this, [this] { MinusButtonClick(); });
    addCommandSeparator();

    auto *panel = new QWidget(m_toolBar);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *boxes = new QVBoxLayout;
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->setSpacing(2);
    m_useFiles = new QCheckBox(panel);
    m_useFiles->setObjectName(QStringLiteral("chbCacheUseFiles"));
    // Both boxes start checked: tiles are read from and written to files.
    m_useFiles->setChecked(true);
    m_saveFiles = new QCheckBox(panel);
    m_saveFiles->setObjectName(QStringLiteral("chbCacheSaveFiles"));
    m_saveFiles->setChecked(true);
    boxes->addWidget(m_useFiles);
    boxes->addWidget(m_saveFiles);
    m_zoomLabel = new QLabel(panel);
    m_zoomLabel->setObjectName(QStringLiteral("lblZoom"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(12);
    row->addLayout(boxes);
    row->addWidget(m_zoomLabel);
    m_toolBar->addWidget(panel);
    connect(m_useFiles, &QCheckBox::clicked, this, &MapWindow::chbCacheUseFilesClick);
    connect(m_saveFiles, &QCheckBox::clicked, this, &MapWindow::chbCacheSaveFilesClick);
    // Shows the current zoom straight away, as the label gets it otherwise only on a change.
    mMapZoomChanged(m_map->zoom());
}

void MapWindow::retranslate()
{
    for (QAction *action : m_toolBar->actions()) {
        const QString hintKey = action->property("hintKey").toString();
        if (!hintKey.isEmpty()) {
            action->setText(tx(hintKey));
            action->setToolTip(tx(hintKey));
        }
    }
    // The boxes exist only once addZoomAndCacheControls() has run.
    if (m_useFiles) {
        m_useFiles->setText(tx("map_use_cache"));
        m_saveFiles->setText(tx("map_save_cache"));
    }
}

void MapWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window brought back from the task bar is not opened anew.
    if (!event->spontaneous())
        FormActivate();
}

void MapWindow::beginActivation()
{
    takeMainWindowPlace(this);
    retranslate();
    // Created once; the two handlers then push the boxes' state into the new storage, as clicks
    // made before it existed had nothing to set.
    if (!m_storage) {
        m_storage = std::make_unique<Maps::TTileStorage>(TileMemory, cacheFolder());
        chbCacheUseFilesClick();
        chbCacheSaveFilesClick();
        m_queue = std::make_unique<Maps::TNetworkRequestQueue>(
            Maps::tileServerAddress(), m_download,
            [this](const Maps::Tile &tile, const Result<QByteArray> &download) { NetReqGotTileBgThr(tile, download); });
    }
}

void MapWindow::InitMap(const Maps::GeoPoint &centre)
{
    log(QStringLiteral("=== InitMap ==="));
    m_map->setMaxZoom(MaxWindowZoom);
    // SetZoom() emits nothing when the zoom is unchanged, so the label is refreshed directly.
    m_map->SetZoom(StartZoom);
    mMapZoomChanged(m_map->zoom());
    // Tiles that failed at the last showing are asked for again.
    m_map->invalidateTiles();
    m_map->SetCenterPoint(centre);
}

void MapWindow::zoomBy(int step)
{
    // The control ignores a zoom outside its own range.
    m_map->SetZoom(std::clamp(m_map->zoom() + step, 0, MaxWindowZoom));
}

void MapWindow::log(const QString &text)
{
    const QString entry = logEntry(text);
    m_log->addItem(entry);
    qDebug().noquote() << entry;
}

bool MapWindow::mMapDrawTile(QPainter &painter, int zoom, int x, int y, QPoint topLeft)
{
    const Maps::Tile tile{zoom, x, y};
    const QImage bitmap = m_storage ? m_storage->GetTile(tile) : QImage();
    if (!bitmap.isNull()) {
        // A stored tile is drawn scaled into the tile square.
        painter.drawImage(QRect(topLeft, QSize(Maps::TileSize, Maps::TileSize)), bitmap);
        return true;
    }
    if (m_verboseLog)
        log(QStringLiteral("Canvas request from inet %1").arg(Maps::tileText(tile)));
    // A miss queues a download and returns false, so the loading drawer and then the placeholder
    // are tried; before activation there is no storage or queue.
    if (m_queue)
        m_queue->RequestTile(tile);
    return false;
}

bool MapWindow::mMapDrawTileLoading(QPainter &, int zoom, int x, int y, QPoint)
{
    if (m_verboseLog)
        log(QStringLiteral("Queued request from inet %1").arg(Maps::tileText({zoom, x, y})));
    // Never draws, so a missing tile always shows the placeholder.
    return false;
}

void MapWindow::NetReqGotTileBgThr(const Maps::Tile &tile, const Result<QByteArray> &download)
{
    // On a worker thread: the window is only handed the tile, on its own thread. Should the
    // window be gone by then, the record goes with the undelivered call.
    const QString entry = logEntry(QStringLiteral("=== NetReqGotTileBgThr ==="));
    if (m_verboseLog)
        qDebug().noquote() << entry;
    QMetaObject::invokeMethod(
        this,
        [this, tile, download, entry] {
            if (m_verboseLog)
                m_log->addItem(entry);
            MsgGotTile(tile, download);
        },
        Qt::QueuedConnection);
}

void MapWindow::MsgGotTile(const Maps::Tile &tile, const Result<QByteArray> &download)
{
    if (m_verboseLog)
        log(QStringLiteral("=== MsgGotTile ==="));
    // Failures are logged even without the verbose log. A failed download or unusable picture
    // stops here; a failed file write only is logged and the tile is still shown.
    if (!download) {
        log(QStringLiteral("Error getting tile %1: %2").arg(Maps::tileText(tile), download.message()));
        return;
    }
    const Maps::TileStoreOutcome stored = m_storage->StoreTile(tile, *download);
    if (!stored.picture) {
        log(QStringLiteral("Error getting tile %1: %2").arg(Maps::tileText(tile), stored.picture.message()));
        return;
    }
    if (!stored.file)
        log(QStringLiteral("Error getting tile %1: %2").arg(Maps::tileText(tile), stored.file.message()));
    if (m_verboseLog)
        log(QStringLiteral("Got from inet %1").arg(Maps::tileText(tile)));
    // A tile for another zoom stays stored and is drawn when that zoom is used again.
    if (tile.zoom == m_map->zoom())
        m_map->RefreshTile(tile.x, tile.y);
}

void MapWindow::mMapZoomChanged(int zoom)
{
    if (m_zoomLabel)
        m_zoomLabel->setText(QStringLiteral("%1 / %2").arg(zoom).arg(Maps::MaxZoom));
}

void MapWindow::chbCacheUseFilesClick()
{
    // An unchecked box turns the file cache off; for the save box, it makes the file cache
    // read-only.
    if (m_storage && m_useFiles)
        m_storage->setNoFileCache(!m_useFiles->isChecked());
}

void MapWindow::chbCacheSaveFilesClick()
{
    if (m_storage && m_saveFiles)
        m_storage->setReadOnlyFileCache(!m_saveFiles->isChecked());
}

} // namespace Gorvane::Gui
