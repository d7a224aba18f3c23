#pragma once

#include "core/maps/mercator.h"
#include "gui/maps/mapmark.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QList>

#include <functional>
#include <optional>

namespace Gorvane::Gui {

class TMapMarkList;

// A street map drawn from 256 x 256 tiles at one zoom level, scrolled by dragging and zoomed by
// the wheel, with marks drawn over it. The tiles of the area around the view are drawn once
// into a picture of whole tiles, which the view copies from while it stays inside; a tile the
// owner cannot draw yet shows "Loading [x : y]..." until RefreshTile() draws it again.
// Points: a view point is in the control's pixels, a map point in pixels of the whole map at
// the current zoom (0 .. 256 x 2^zoom), a geographic point in degrees.
class TMapControl : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum Option { NoAttribution = 0x1, NoScaleBar = 0x2 };
    Q_DECLARE_FLAGS(Options, Option)

    // Draws tile (ZOOM, X, Y) with its top-left corner at TOPLEFT; true when it drew it.
    using TileDrawer = std::function<bool(QPainter &painter, int zoom, int x, int y, QPoint topLeft)>;
    // Draws MARK centred on the view point AT itself; true when it did.
    using MarkDrawer = std::function<bool(QPainter &painter, const TMapMark &mark, QPoint at)>;

    explicit TMapControl(QWidget *parent = nullptr);
    ~TMapControl() override;

    int zoom() const { return m_zoom; }
    int minZoom() const { return m_minZoom; }
    int maxZoom() const { return m_maxZoom; }
    // The zoom range; the current zoom is brought inside it.
    void setMinZoom(int zoom);
    void setMaxZoom(int zoom);
    // Changes the zoom keeping the geographic point under BINDPOINT (a view point; the view's
    // centre when none) where it is. A zoom outside the range or equal to the current one is
    // ignored.
    void SetZoom(int zoom, std::optional<QPoint> bindPoint = std::nullopt);
    qint64 mapSize() const { return Maps::mapSize(m_zoom); }

    Options options() const { return m_options; }
    void setOptions(Options options);
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);

    TMapMarkList *marks() const { return m_marks; }
    MarkGlyphStyle defaultGlyph() const { return m_defaultMark.glyph; }
    MarkCaptionStyle defaultCaptionStyle() const { return m_defaultMark.captionStyle; }
    QFont defaultCaptionFont() const { return m_defaultMark.captionFont; }
    void setDefaultGlyph(const MarkGlyphStyle &style);
    void setDefaultCaptionStyle(const MarkCaptionStyle &style);
    void setDefaultCaptionFont(const QFont &font);

    void SetCenterPoint(const Maps::GeoPoint &point);
    Maps::GeoPoint GetCenterPoint() const;
    void ScrollMapBy(int dx, int dy);
    void ScrollMapTo(int x, int y);
    // The map point at the view's top-left corner (negative when a small map is centred).
    QPoint scrollPosition() const;

    QPoint ViewToMap(QPoint viewPoint) const;
    QPoint MapToView(QPoint mapPoint) const;
    QRect ViewToMap(const QRect &viewRect) const;
    QRect MapToView(const QRect &mapRect) const;
    [[nodiscard]] Result<Maps::GeoPoint> MapToGeoCoords(QPoint mapPoint) const;
    [[nodiscard]] Result<QPoint> GeoCoordsToMap(const Maps::GeoPoint &point) const;

    // Draws tile (X, Y) of the current zoom again if it lies in the picture of whole tiles.
    void RefreshTile(int x, int y);
    // Draws every tile again at the next paint.
    void invalidateTiles();

    void setTileDrawer(TileDrawer drawer) { m_drawTile = std::move(drawer); }
    void setTileLoadingDrawer(TileDrawer drawer) { m_drawTileLoading = std::move(drawer); }
    void setMarkDrawer(MarkDrawer drawer) { m_drawMark = std::move(drawer); }

    // The map rectangle the picture of whole tiles covers (empty before the first paint).
    QRect tileCacheRect() const { return m_cacheRect; }

signals:
    void zoomChanged(int zoom);
    // The pointer moved over the map, or a double-click hit it, at a view point.
    void mapMouseMove(QPoint viewPoint);
    void mapDoubleClick(QPoint viewPoint);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void updateScrollRanges();
    void rebuildScaleBar();
    void rebuildCache(const QRect &visible);
    void drawTile(QPainter &painter, int x, int y);
    void drawPlaceholder(QPainter &painter, int x, int y, QPoint topLeft);
    void drawAttribution(QPainter &painter);
    void drawMarks(QPainter &painter);
    void drawMark(QPainter &painter, const TMapMark &mark, QPoint at);
    QRect mapRect() const;
    QPoint centreOffset() const;
    void rememberCentre();
    bool onMarkPosition(QPoint mapPoint) const;

    TMapMarkList *m_marks;
    TMapMark m_defaultMark;
    int m_zoom = 0;
    int m_minZoom = 0;
    int m_maxZoom = Maps::MaxZoom;
    Options m_options;
    QColor m_colour;
    QImage m_cache;
    QRect m_cacheRect;
    QImage m_scaleBar;
    TileDrawer m_drawTile;
    TileDrawer m_drawTileLoading;
    MarkDrawer m_drawMark;

    // The marks' map points at the zoom they were worked out for.
    QList<std::optional<QPoint>> m_markPoints;
    int m_markPointsZoom = -1;

    Maps::GeoPoint m_centre;   // kept across resizes
    bool m_adjusting = false;  // the scroll position moves by a resize or a zoom, not the user
    bool m_dragging = false;
    QPoint m_dragFrom;
    int m_wheelAngle = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TMapControl::Options)

} // namespace Gorvane::Gui
