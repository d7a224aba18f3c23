/*
 * Draws a tiled street map inside a scroll area whose scroll bar values are map pixels, shifted by
 * centreOffset() when the map is narrower or shorter than the view. A paint copies from a picture
 * of whole tiles that rebuildCache() builds around the visible area; each tile is asked of the
 * owner's tile drawer, then its loading drawer, and otherwise gets a placeholder, and
 * RefreshTile() redraws a single tile when it arrives. Mark map points are kept per zoom and
 * worked out again when the zoom or the mark list changes. m_centre holds the geographic centre
 * for resizes, and m_adjusting stops scrolls made by a zoom or resize from overwriting it halfway.
 */
#include "gui/maps/mapcontrol.h"

#include "core/prefs/texts.h"
#include "gui/maps/mapmarklist.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace Gorvane::Gui {

namespace {

constexpr int TileSize = Maps::TileSize;
constexpr int EdgeGap = 2;               // the attribution and the scale bar keep off the edges
constexpr int CaptionReach = 400;        // a mark left of the view may still show its caption
const QColor PlaceholderBorder(128, 128, 128);
const QColor PlaceholderText(0, 128, 0);
const QColor ScaleBarBorder(192, 192, 192);

QFont smallFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    return font;
}

// floor rather than integer division, so negative values also round down; at 256-pixel tiles
// alignDown(300) is 256.
int alignDown(int value)
{
    return int(std::floor(double(value) / TileSize)) * TileSize;
}

// With 256-pixel tiles, alignUp(300) is 512 and alignUp(512) stays 512.
int alignUp(int value)
{
    return int(std::ceil(double(value) / TileSize)) * TileSize;
}

// "Loading [%d : %d]..." with the column and the row in place of the two numbers.
QString loadingText(int x, int y)
{
    // Each "%d" is replaced in turn, first by the column, then by the row; when the text has
    // fewer, the loop stops and the remaining numbers are left out.
    QString text = tx("map_tile_loading");
    for (int value : {x, y}) {
        const qsizetype at = text.indexOf(QLatin1String("%d"));
        if (at < 0)
            break;
        text.replace(at, 2, QString::number(value));
    }
    return text;
}

} // namespace

// The mark list is a QObject child of the control and is deleted with it.
TMapControl::TMapControl(QWidget *parent) : QAbstractScrollArea(parent), m_marks(new TMapMarkList(this))
{
    setObjectName(QStringLiteral("mMap"));
    setFocusPolicy(Qt::StrongFocus);
    // Tracking lets mapMouseMove fire while no button is held.
    viewport()->setMouseTracking(true);
    // paintEvent fills the whole viewport itself, so Qt need not clear it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(TileSize / 4);
    verticalScrollBar()->setSingleStep(TileSize / 4);

    const QPalette pal = palette();
    m_colour = pal.color(QPalette::Window);
    m_defaultMark.glyph.border = pal.color(QPalette::WindowText);
    m_defaultMark.captionStyle.text = pal.color(QPalette::WindowText);
    m_defaultMark.captionStyle.background = pal.color(QPalette::Base);
    m_defaultMark.captionFont = font();
    m_marks->setPrototype(m_defaultMark);
    // Any list change also drops the cached mark points, because a change that keeps the count,
    // such as a moved mark, would not be caught by the count check in drawMarks.
    connect(m_marks, &TMapMarkList::changed, this, [this] {
        m_markPointsZoom = -1;
        viewport()->update();
    });

    // Sets ranges and the scale bar for zoom 0 before the first resize or zoom.
    updateScrollRanges();
    rebuildScaleBar();
}

TMapControl::~TMapControl() = default;

void TMapControl::setMinZoom(int zoom)
{
    // The maximum is raised when needed so the range never inverts: with 0..5, setMinZoom(8) gives
    // 8..8 and moves the zoom to 8.
    m_minZoom = std::clamp(zoom, 0, Maps::MaxZoom);
    m_maxZoom = std::max(m_maxZoom, m_minZoom);
    if (m_zoom < m_minZoom)
        SetZoom(m_minZoom);
}

void TMapControl::setMaxZoom(int zoom)
{
    // The minimum is lowered when needed, as setMinZoom() raises the maximum.
    m_maxZoom = std::clamp(zoom, 0, Maps::MaxZoom);
    m_minZoom = std::min(m_minZoom, m_maxZoom);
    if (m_zoom > m_maxZoom)
        SetZoom(m_maxZoom);
}

void TMapControl::SetZoom(int zoom, std::optional<QPoint> bindPoint)
{
    if (zoom < m_minZoom || zoom > m_maxZoom || zoom == m_zoom)
        return;
    // The bind point is kept as a map point clamped to the map, so a point off a small map keeps
    // its nearest edge. Example: zoom 3, scroll (400, 400), bind (100, 100) gives map point (500,
    // 500); at zoom 4 it becomes (1000, 1000), and scrolling to (900, 900) leaves it under (100,
    // 100).
    const QPoint bind = bindPoint.value_or(viewport()->rect().center());
    const QRect map = mapRect();
    QPoint kept = ViewToMap(bind);
    kept.setX(std::clamp(kept.x(), 0, map.width()));
    kept.setY(std::clamp(kept.y(), 0, map.height()));
    // The projection only scales with the zoom: the same place lies at the map point times
    // 2 for each step in.
    const double factor = std::ldexp(1.0, zoom - m_zoom);
    const QPointF keptThen(kept.x() * factor, kept.y() * factor);

    m_zoom = zoom;
    // Changing the ranges and scrolling would otherwise each record a centre from a half-done
    // state; it is recorded once afterwards instead.
    m_adjusting = true;
    updateScrollRanges();
    rebuildScaleBar();
    ScrollMapTo(int(std::lround(keptThen.x() - bind.x())), int(std::lround(keptThen.y() - bind.y())));
    m_adjusting = false;
    rememberCentre();
    // The picture of whole tiles and the mark points belong to the old zoom.
    invalidateTiles();
    m_markPointsZoom = -1;
    emit zoomChanged(m_zoom);
}

void TMapControl::setOptions(Options options)
{
    m_options = options;
    viewport()->update();
}

void TMapControl::setColour(const QColor &colour)
{
    m_colour = colour;
    invalidateTiles();
}

void TMapControl::setDefaultGlyph(const MarkGlyphStyle &style)
{
    m_defaultMark.glyph = style;
    m_marks->setPrototype(m_defaultMark);
    viewport()->update();
}

void TMapControl::setDefaultCaptionStyle(const MarkCaptionStyle &style)
{
    m_defaultMark.captionStyle = style;
    m_marks->setPrototype(m_defaultMark);
    viewport()->update();
}

void TMapControl::setDefaultCaptionFont(const QFont &font)
{
    m_defaultMark.captionFont = font;
    m_marks->setPrototype(m_defaultMark);
    viewport()->update();
}

QRect TMapControl::mapRect() const
{
    const int size = int(mapSize());
    return QRect(0, 0, size, size);
}

QPoint TMapControl::centreOffset() const
{
    // A map smaller than the view sits in its middle.
    const int size = int(mapSize());
    // Example: a 256-pixel map at zoom 0 in an 800-pixel-wide view sits 272 pixels in, so
    // scrollPosition() is -272 and view x 272 is map x 0.
    return QPoint(std::max(0, (viewport()->width() - size) / 2), std::max(0, (viewport()->height() - size) / 2));
}

QPoint TMapControl::scrollPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()) - centreOffset();
}

QPoint TMapControl::ViewToMap(QPoint viewPoint) const
{
    return viewPoint + scrollPosition();
}

QPoint TMapControl::MapToView(QPoint mapPoint) const
{
    return mapPoint - scrollPosition();
}

QRect TMapControl::ViewToMap(const QRect &viewRect) const
{
    return viewRect.translated(scrollPosition());
}

QRect TMapControl::MapToView(const QRect &mapRect) const
{
    return mapRect.translated(-scrollPosition());
}

Result<Maps::GeoPoint> TMapControl::MapToGeoCoords(QPoint mapPoint) const
{
    return Maps::mapToGeo(mapPoint, m_zoom);
}

Result<QPoint> TMapControl::GeoCoordsToMap(const Maps::GeoPoint &point) const
{
    return Maps::geoToMap(point, m_zoom);
}

void TMapControl::updateScrollRanges()
{
    const int size = int(mapSize());
    const QSize view = viewport()->size();
    // A map smaller than the view gets a zero range, so it cannot scroll; the page step is at
    // least 1.
    horizontalScrollBar()->setRange(0, std::max(0, size - view.width()));
    horizontalScrollBar()->setPageStep(std::max(1, view.width()));
    verticalScrollBar()->setRange(0, std::max(0, size - view.height()));
    verticalScrollBar()->setPageStep(std::max(1, view.height()));
}

void TMapControl::SetCenterPoint(const Maps::GeoPoint &point)
{
    // A point that cannot be converted leaves both the view and m_centre as they are.
    const Result<QPoint> at = GeoCoordsToMap(point);
    if (!at)
        return;
    const QPoint half = viewport()->rect().center();
    // m_centre takes the requested point even when the scroll bars clamp at a map edge, so a later
    // resize returns to it rather than to the clamped place.
    m_adjusting = true;
    ScrollMapTo(at->x() - half.x(), at->y() - half.y());
    m_adjusting = false;
    m_centre = point;
}

Maps::GeoPoint TMapControl::GetCenterPoint() const
{
    // The view centre is clamped onto the map so a centred small map still gives a real place;
    // when conversion fails the last remembered centre is returned.
    const QRect map = mapRect();
    QPoint centre = ViewToMap(viewport()->rect().center());
    centre.setX(std::clamp(centre.x(), 0, map.width()));
    centre.setY(std::clamp(centre.y(), 0, map.height()));
    const Result<Maps::GeoPoint> geo = MapToGeoCoords(centre);
    return geo ? *geo : m_centre;
}

void TMapControl::rememberCentre()
{
    m_centre = GetCenterPoint();
}

void TMapControl::ScrollMapBy(int dx, int dy)
{
    // QScrollBar clamps the values to its range, so scrolling past an edge stops there.
    ScrollMapTo(horizontalScrollBar()->value() + dx, verticalScrollBar()->value() + dy);
}

void TMapControl::ScrollMapTo(int x, int y)
{
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}

// Called whenever a scroll bar value changes; scrolls by the user or by dragging update the
// remembered centre, those during a zoom or resize do not.
void TMapControl::scrollContentsBy(int, int)
{
    if (!m_adjusting)
        rememberCentre();
    viewport()->update();
}

void TMapControl::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The place in the middle stays in the middle.
    const Maps::GeoPoint centre = m_centre;
    m_adjusting = true;
    updateScrollRanges();
    m_adjusting = false;
    SetCenterPoint(centre);
    viewport()->update();
}

void TMapControl::invalidateTiles()
{
    // A null picture makes the next paint rebuild it, asking every visible tile again.
    m_cache = QImage();
    m_cacheRect = QRect();
    viewport()->update();
}

void TMapControl::rebuildCache(const QRect &visible)
{
    // Whole tiles around the visible area: visible (300, 100)-(900, 500) gives (256, 0)-(1023,
    // 511), a 768 x 512 picture holding columns 1..3 and rows 0..1.
    m_cacheRect = QRect(QPoint(alignDown(visible.left()), alignDown(visible.top())),
                        QPoint(alignUp(visible.right() + 1) - 1, alignUp(visible.bottom() + 1) - 1));
    m_cache = QImage(m_cacheRect.size(), QImage::Format_ARGB32_Premultiplied);
    // The background shows wherever a tile is off the map or draws nothing.
    m_cache.fill(m_colour);
    QPainter painter(&m_cache);
    for (int y = m_cacheRect.top() / TileSize; y <= m_cacheRect.bottom() / TileSize; ++y) {
        for (int x = m_cacheRect.left() / TileSize; x <= m_cacheRect.right() / TileSize; ++x)
            drawTile(painter, x, y);
    }
}

void TMapControl::drawTile(QPainter &painter, int x, int y)
{
    // Tiles outside the map at this zoom are skipped and keep the background.
    if (!Maps::isOnMap({m_zoom, x, y}))
        return;
    const QPoint topLeft = QPoint(x * TileSize, y * TileSize) - m_cacheRect.topLeft();
    // The tile drawer is tried first, then the loading drawer; the placeholder appears only when
    // both return false or are unset.
    bool handled = m_drawTile && m_drawTile(painter, m_zoom, x, y, topLeft);
    if (!handled)
        handled = m_drawTileLoading && m_drawTileLoading(painter, m_zoom, x, y, topLeft);
    if (!handled)
        drawPlaceholder(painter, x, y, topLeft);
}

void TMapControl::drawPlaceholder(QPainter &painter, int x, int y, QPoint topLeft)
{
    const QRect tile(topLeft, QSize(TileSize, TileSize));
    painter.save();
    painter.fillRect(tile, m_colour);
    painter.setPen(PlaceholderBorder);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(tile.adjusted(0, 0, -1, -1));
    painter.setPen(PlaceholderText);
    painter.setFont(font());
    painter.drawText(tile, Qt::AlignCenter, loadingText(x, y));
    painter.restore();
}

void TMapControl::RefreshTile(int x, int y)
{
    const QRect tile(x * TileSize, y * TileSize, TileSize, TileSize);
    // A tile not wholly inside the picture is left alone; the next rebuild asks for it anyway.
    if (m_cache.isNull() || !m_cacheRect.contains(tile))
        return;
    {
        QPainter painter(&m_cache);
        // The placeholder is cleared first so the arriving tile is not drawn over its border and
        // text.
        painter.fillRect(tile.translated(-m_cacheRect.topLeft()), m_colour);
        drawTile(painter, x, y);
    }
    // Only that tile's area of the view is repainted.
    viewport()->update(MapToView(tile));
}

void TMapControl::rebuildScaleBar()
{
    const Maps::ScaleBar bar = Maps::scaleBar(m_zoom);
    const QFont font = smallFont();
    const QFontMetrics metrics(font);
    const int pad = 3;
    const int barHeight = 6;
    const int labelWidth = metrics.horizontalAdvance(bar.label);
    const int height = std::max(metrics.height(), barHeight) + 2 * pad;
    // Width is pad, label, two pads, bar, pad: a 40-pixel label and a 100-pixel bar give 3 + 40 +
    // 6 + 100 + 3 = 152.
    m_scaleBar = QImage(pad + labelWidth + 2 * pad + bar.pixels + pad, height, QImage::Format_ARGB32_Premultiplied);
    m_scaleBar.fill(Qt::white);
    QPainter painter(&m_scaleBar);
    painter.setPen(ScaleBarBorder);
    painter.drawRect(m_scaleBar.rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.setFont(font);
    painter.drawText(QRect(pad, 0, labelWidth, height), Qt::AlignVCenter | Qt::AlignLeft, bar.label);
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(pad + labelWidth + 2 * pad, (height - barHeight) / 2, bar.pixels, barHeight));
}

void TMapControl::drawAttribution(QPainter &painter)
{
    static const QString text = QStringLiteral("(c) OpenStreetMap contributors");
    const QFont font = smallFont();
    const QFontMetrics metrics(font);
    // The box sits in the view's bottom-right corner on a partly transparent white.
    const QSize size(metrics.horizontalAdvance(text) + 4, metrics.height());
    const QRect box(viewport()->width() - size.width() - EdgeGap, viewport()->height() - size.height() - EdgeGap,
                    size.width(), size.height());
    painter.save();
    painter.fillRect(box, QColor(255, 255, 255, 170));
    painter.setFont(font);
    painter.setPen(QColor(96, 96, 96));
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

void TMapControl::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    // Layers from the bottom: background, map picture, attribution, scale bar, then marks on top.
    painter.fillRect(viewport()->rect(), m_colour);
    const QRect visible = ViewToMap(viewport()->rect()) & mapRect();
    if (!visible.isEmpty()) {
        // While the visible area stays inside the picture, scrolling only copies from it without
        // drawing tiles.
        if (m_cache.isNull() || !m_cacheRect.contains(visible))
            rebuildCache(visible);
        // The source rectangle is moved into the picture's own coordinates.
        painter.drawImage(MapToView(visible.topLeft()), m_cache, visible.translated(-m_cacheRect.topLeft()));
    }
    if (!(m_options & NoAttribution))
        drawAttribution(painter);
    if (!(m_options & NoScaleBar))
        painter.drawImage(EdgeGap, viewport()->height() - m_scaleBar.height() - EdgeGap, m_scaleBar);
    drawMarks(painter);
}

void TMapControl::drawMarks(QPainter &painter)
{
    // Points are kept in map pixels, so scrolling needs no rework; only a zoom or a list change
    // does. A mark with no map point is stored as empty and skipped.
    if (m_markPointsZoom != m_zoom || m_markPoints.size() != m_marks->count()) {
        m_markPoints.clear();
        m_markPoints.reserve(m_marks->count());
        for (int i = 0; i < m_marks->count(); ++i) {
            const Result<QPoint> at = GeoCoordsToMap(m_marks->at(i).position);
            m_markPoints.append(at ? std::optional<QPoint>(*at) : std::nullopt);
        }
        m_markPointsZoom = m_zoom;
    }
    const QRect view = viewport()->rect();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < m_marks->count(); ++i) {
        const TMapMark &mark = m_marks->at(i);
        if (!mark.visible || !m_markPoints.at(i))
            continue;
        const QPoint at = MapToView(*m_markPoints.at(i));
        const int reach = std::max(mark.glyph.size, m_defaultMark.glyph.size);
        // A mark far to the left is still drawn while within CaptionReach, since its caption runs
        // right of the glyph; the other sides use the larger glyph size.
        if (at.x() < -CaptionReach || at.x() > view.right() + reach || at.y() < -reach || at.y() > view.bottom() + reach)
            continue;
        // A drawer returning true replaces the built-in drawing for that mark.
        if (m_drawMark && m_drawMark(painter, mark, at))
            continue;
        drawMark(painter, mark, at);
    }
    painter.restore();
}

void TMapControl::drawMark(QPainter &painter, const TMapMark &mark, QPoint at)
{
    // Each property comes from the mark only when flagged in custom; otherwise the current default
    // is used, so later default changes reach every mark that kept them.
    const MarkGlyphStyle &glyph = mark.custom & TMapMark::OwnGlyph ? mark.glyph : m_defaultMark.glyph;
    const MarkCaptionStyle &style =
        mark.custom & TMapMark::OwnCaptionStyle ? mark.captionStyle : m_defaultMark.captionStyle;
    const QFont &font = mark.custom & TMapMark::OwnCaptionFont ? mark.captionFont : m_defaultMark.captionFont;

    const int size = std::max(1, glyph.size);
    // A 20-pixel glyph at (100, 100) fills (90, 90)-(110, 110).
    const QRectF box(at.x() - size / 2.0, at.y() - size / 2.0, size, size);
    painter.setPen(QPen(glyph.border, 1));
    painter.setBrush(glyph.fill);
    switch (glyph.shape) {
    case Maps::MarkShape::Circle:
        painter.drawEllipse(box);
        break;
    case Maps::MarkShape::Square:
        painter.drawRect(box);
        break;
    case Maps::MarkShape::Triangle: {
        const QPointF corners[] = {QPointF(box.center().x(), box.top()), box.bottomRight(), box.bottomLeft()};
        painter.drawPolygon(corners, 3);
        break;
    }
    }

    if (mark.caption.isEmpty())
        return;
    const QFontMetrics metrics(font);
    // With that box and dx 3 the caption starts at x 113, level with the glyph's top plus dy.
    const QRect text(int(std::ceil(box.right())) + style.dx, int(box.top()) + style.dy,
                     metrics.horizontalAdvance(mark.caption) + 1, metrics.height());
    if (!style.transparent)
        painter.fillRect(text, style.background);
    painter.setFont(font);
    painter.setPen(style.text);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, mark.caption);
}

bool TMapControl::onMarkPosition(QPoint mapPoint) const
{
    // Mark points worked out for another zoom are not compared.
    if (m_markPointsZoom != m_zoom)
        return false;
    for (int i = 0; i < m_markPoints.size() && i < m_marks->count(); ++i) {
        if (m_marks->at(i).visible && m_markPoints.at(i) == mapPoint)
            return true;
    }
    return false;
}

void TMapControl::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton
        && event->modifiers() == Qt::NoModifier) {
        const QPoint onMap = ViewToMap(at);
        // A press exactly on a visible mark's point, or off the map, does not start a drag.
        if (mapRect().contains(onMap) && !onMarkPosition(onMap)) {
            m_dragging = true;
            m_dragFrom = at;
            viewport()->setCursor(Qt::ClosedHandCursor);
        }
    }
    event->accept();
}

void TMapControl::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (m_dragging) {
        const QPoint moved = at - m_dragFrom;
        // The start moves with each event so each scroll uses only the latest step.
        m_dragFrom = at;
        ScrollMapBy(-moved.x(), -moved.y());
    }
    // Sent on every move, whether dragging or not.
    emit mapMouseMove(at);
    event->accept();
}

void TMapControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        viewport()->unsetCursor();
    }
    event->accept();
}

void TMapControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit mapDoubleClick(event->position().toPoint());
    event->accept();
}

void TMapControl::wheelEvent(QWheelEvent *event)
{
    // One zoom step per notch; a touchpad's small steps add up to a notch.
    const int delta = event->angleDelta().y();
    // A notch is 120; a reversal drops the leftover from the other direction. Touchpad steps of
    // 40, 40, 40 zoom in once at the third; 240 at once zooms in two steps, each keeping the
    // pointer's place.
    if ((delta > 0) != (m_wheelAngle > 0))
        m_wheelAngle = 0;
    m_wheelAngle += delta;
    const QPoint at = event->position().toPoint();
    while (std::abs(m_wheelAngle) >= 120) {
        const int step = m_wheelAngle > 0 ? 1 : -1;
        m_wheelAngle -= step * 120;
        SetZoom(m_zoom + step, at);
    }
    event->accept();
}

} // namespace Gorvane::Gui
