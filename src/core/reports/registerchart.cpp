#include "core/reports/registerchart.h"

#include "core/prefs/texts.h"

#include <QPainter>

namespace Gorvane {

using namespace ChartPaint;

namespace {

const QColor Teal(0x00, 0x80, 0x80);
const QColor Lime(0x00, 0xFF, 0x00);
const QColor Green(0x00, 0x80, 0x00);

// How far a box's drawing reaches from its slot's origin: the rounded rectangle ends at
// 170 x 70, and its texts stay inside it.
const QSize BoxReach(172, 72);

// The texts of a box: where each starts, and where the one after it on its line starts.
constexpr int TextLeft = 45;
constexpr int SecondColumn = 125;
// The last column a text may use: two pixels inside the box's right edge (x + 169).
constexpr int TextRight = 167;
constexpr int ColumnGap = 3;

// The part of a box a double-click finds it by.
constexpr int HitWidth = 185;
constexpr int HitHeight = 52;

// Below these scales texts and icons are too small to see, and boxes are drawn as plain
// rectangles, which keeps a view of 100,000 animals quick to draw.
constexpr double TextScale = 0.15;
constexpr double IconScale = 0.1;
constexpr double PlainBoxScale = 0.05;

// A line reaching this far outside the area drawn is cut to it.
constexpr int FarOutside = 16384;

// The part of the segment A-B inside R (Liang-Barsky), or false when none is. Lines from a sire
// to children far along the chart cross the view by the thousand; drawn whole, each would be
// stroked over hundreds of thousands of pixels only to be clipped away.
bool clipSegment(QPointF &a, QPointF &b, const QRectF &r)
{
    double t0 = 0;
    double t1 = 1;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF start = a;
    a = start + QPointF(dx, dy) * t0;
    b = start + QPointF(dx, dy) * t1;
    return true;
}

QColor boxColour(const LayoutEntry &e)
{
    // Animals of other sexes look like females.
    return e.SexCode == 0 ? lightMaleColour() : lightFemaleColour();
}

} // namespace

RegisterChart::RegisterChart(const TAnimalRegister &reg, ThumbnailSource thumbnails, const QString &fontName,
                             int fontSize, ProgressSink &progress)
    : m_register(reg), m_thumbnails(std::move(thumbnails)), m_icons(4000)
{
    const QString family = fontName.trimmed().isEmpty() ? QStringLiteral("Sans Serif") : fontName;
    const int size = fontSize > 0 ? fontSize : 10;
    m_nameFont = TextFitter(pictureFont(family, size));
    m_smallFont = TextFitter(pictureFont(family, std::max(1, size - 2)));
    m_smallItalicFont = TextFitter(pictureFont(family, std::max(1, size - 2), false, true));

    const qint64 passes = 5 * qint64(reg.count());
    ProgressScope scope(progress, tx("task_growing"), passes);
    LayoutGauge gauge(progress, passes);

    m_list = BuildLayoutList(reg, &gauge);
    SortBySex(m_list, &gauge);
    const LayoutConstants &c = LayoutConstants::picture();
    m_bounds = LayoutRegisterChart(m_list, c, &gauge);
    m_fullSize = UncappedExtent(m_bounds, c);
    m_pictureSize = ChartExtent(m_bounds, c);

    // The boxes are drawn when shown; what the last one leaves behind is settled now.
    m_circleBrush = Qt::NoBrush;
    for (int i = int(m_list.size()) - 1; i >= 0; --i) {
        const LayoutEntry &e = m_list.at(i);
        if (e.isPlaced()) {
            if (boxIcon(e.Row).isNull())
                m_circleBrush = QBrush(boxColour(e));
            break;
        }
    }
    gauge.advance(m_list.size());

    const QList<int> position = EntryPositions(m_list, reg.count());
    auto connect = [&](int parentRow, const LayoutEntry &child) {
        const int p = position.value(parentRow, -1);
        if (p < 0)
            return;
        const LayoutEntry &parent = m_list.at(p);
        if (parent.Left == 0 || parent.Top == 0 || child.Left == 0 || child.Top == 0)
            return;
        m_connectors.append({QPoint(parent.Left + 5, parent.Top + 70), QPoint(child.Left + 5, child.Top + 15)});
    };
    for (const LayoutEntry &e : std::as_const(m_list)) {
        if (e.FatherRow >= 0)
            connect(e.FatherRow, e);
        if (e.MotherRow >= 0)
            connect(e.MotherRow, e);
        gauge.advance();
    }
}

QImage RegisterChart::boxIcon(int row) const
{
    if (const QImage *cached = m_icons.object(row))
        return *cached;
    QImage icon;
    if (m_thumbnails) {
        const QImage patch = ThumbnailPatch(m_thumbnails(row));
        if (!patch.isNull())
            icon = patch.scaled(26, 25, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    m_icons.insert(row, new QImage(icon));
    return icon;
}

void RegisterChart::drawBox(QPainter &p, const LayoutEntry &e, double scale) const
{
    const int x = e.Left;
    const int y = e.Top;
    const int row = e.Row;
    const QColor colour = boxColour(e);

    p.setPen(QPen(Teal, 1));
    p.setBrush(colour);
    roundRect(p, x + 2, y + 12, x + 170, y + 70, 12, 12);

    if (scale >= TextScale) {
        // Texts are drawn on the brush, which is solid in the box's colour. A text of the first
        // column may use the whole line when the second column's text is blank.
        p.setPen(Qt::black);
        const auto text = [&](Field f) { return m_register.FieldOf(row, f); };
        const auto firstWidth = [&](Field second) {
            return (text(second).isEmpty() ? TextRight : SecondColumn - ColumnGap) - TextLeft;
        };
        const int fullWidth = TextRight - TextLeft;
        const int secondWidth = TextRight - SecondColumn;
        m_nameFont.draw(p, x + TextLeft, y + 13, fullWidth, text(Field::NAM), colour);
        m_smallItalicFont.draw(p, x + TextLeft, y + 27, fullWidth, m_register.LifeSpan(row), colour);
        m_smallFont.draw(p, x + TextLeft, y + 40, firstWidth(Field::CLR), text(Field::BRE), colour);
        m_smallFont.draw(p, x + SecondColumn, y + 40, secondWidth, text(Field::CLR), colour);
        m_smallFont.draw(p, x + TextLeft, y + 53, firstWidth(Field::PNO), text(Field::REG), colour);
        m_smallFont.draw(p, x + SecondColumn, y + 53, secondWidth, text(Field::PNO), colour);
    }

    if (scale >= IconScale) {
        const QImage icon = boxIcon(row);
        if (!icon.isNull()) {
            p.drawImage(x + 7, y + 17, icon);
            p.setPen(QPen(colour, 1));
            p.setBrush(Qt::NoBrush);
            roundRect(p, x + 4, y + 15, x + 42, y + 51, 22, 22);
        }
    }
}

void RegisterChart::paint(QPainter &p, const QRect &area, bool simplify) const
{
    p.save();
    p.setClipRect(area, Qt::IntersectClip);
    p.fillRect(area, Qt::white);
    const double scale = simplify ? p.worldTransform().m11() : 1.0;
    const bool plain = scale < PlainBoxScale;

    // The lines first, so that the boxes cover them and none runs across a box; the rings
    // that mark where a line ends at a child come last, over its box's corner.
    const QPen line(Lime, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen ring(Green, 3);
    // Lines reaching far outside the area are cut to a margin wider than their caps, so the
    // cut ends never show; shorter ones are drawn whole, which keeps every part of the picture
    // pixel for pixel as in the whole.
    const QRect margin = area.adjusted(-16, -16, 16, 16);
    const QRect uncut = area.adjusted(-FarOutside, -FarOutside, FarOutside, FarOutside);
    QList<QPoint> rings;
    p.setPen(line);
    for (const Connector &c : m_connectors) {
        const QRect reach = QRect(c.from, c.to).normalized().adjusted(-8, -8, 8, 8);
        if (!reach.intersects(area))
            continue;
        if (uncut.contains(c.from) && uncut.contains(c.to)) {
            p.drawLine(c.from, c.to);
        } else {
            QPointF a = c.from;
            QPointF b = c.to;
            if (clipSegment(a, b, margin))
                p.drawLine(QLineF(a, b));
        }
        if (!plain && margin.contains(c.to))
            rings.append(c.to);
    }

    for (const LayoutEntry &e : m_list) {
        if (!e.isPlaced() || !QRect(QPoint(e.Left, e.Top), BoxReach).intersects(area))
            continue;
        if (plain)
            p.fillRect(QRect(e.Left + 2, e.Top + 12, 168, 58), boxColour(e));
        else
            drawBox(p, e, scale);
    }

    p.setPen(ring);
    p.setBrush(m_circleBrush);
    for (const QPoint &at : std::as_const(rings))
        ellipse(p, at.x() - 5, at.y() - 5, at.x() + 5, at.y() + 5);
    p.restore();
}

int RegisterChart::rowAt(const QPoint &point) const
{
    int found = -1;
    for (const LayoutEntry &e : m_list) {
        if (!e.isPlaced() || e.Row >= m_register.count())
            continue;
        if (e.Left <= point.x() && point.x() <= e.Left + HitWidth && e.Top <= point.y()
            && point.y() <= e.Top + HitHeight)
            found = e.Row;
    }
    return found;
}

} // namespace Gorvane
