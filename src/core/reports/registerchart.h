#pragma once

#include "core/register/animalregister.h"
#include "core/reports/chartpaint.h"
#include "core/reports/treelayout.h"
#include "core/reports/treepicture.h"
#include "core/util/progress.h"

#include <QBrush>
#include <QCache>
#include <QFont>
#include <QList>
#include <QPoint>

namespace Gorvane {

// The register chart as a picture: every animal once, in a box with its icon and main fields,
// laid out from the founders down, with a line from each parent to each child. Every text stays
// inside its box (drawn smaller or cut short when it is long), and the lines run behind the
// boxes. Made from the register in force when it is built; the register must not change while
// it is shown.
class RegisterChart : public TreePicture
{
public:
    // Lays the register out with the picture constants. FONTNAME and FONTSIZE are the tree font
    // (a blank name or a size of 0 gives the defaults). PROGRESS advances once per animal and
    // pass, five passes in all.
    RegisterChart(const TAnimalRegister &reg, ChartPaint::ThumbnailSource thumbnails, const QString &fontName,
                  int fontSize, ProgressSink &progress = silentProgress());

    // The whole chart; pictureSize() is its extent cut to the size limit of bitmaps.
    QSize size() const override { return m_fullSize; }
    QSize pictureSize() const override { return m_pictureSize; }
    void paint(QPainter &painter, const QRect &area, bool simplify = false) const override;
    // The animal whose box holds POINT: a box reaches 185 pixels right and 52 down from its
    // slot's origin, and of several boxes holding the point the last in list order wins.
    int rowAt(const QPoint &point) const override;

    const LayoutList &layout() const { return m_list; }
    const LayoutBounds &bounds() const { return m_bounds; }

    // A connector from a parent's box to a child's.
    struct Connector
    {
        QPoint from;
        QPoint to;
    };
    const QList<Connector> &connectors() const { return m_connectors; }

private:
    // SCALE decides which details are drawn: 1 draws them all.
    void drawBox(QPainter &p, const LayoutEntry &e, double scale) const;
    // The icon of a row as drawn in its box (26 x 25), null when it has none.
    QImage boxIcon(int row) const;

    const TAnimalRegister &m_register;
    ChartPaint::ThumbnailSource m_thumbnails;
    ChartPaint::TextFitter m_nameFont;
    ChartPaint::TextFitter m_smallFont;
    ChartPaint::TextFitter m_smallItalicFont;
    LayoutList m_list;
    LayoutBounds m_bounds;
    QSize m_fullSize;
    QSize m_pictureSize;
    QList<Connector> m_connectors;
    // The brush the last box left behind, which fills the connectors' circles: its light
    // colour unless it had an icon, whose frame is drawn unfilled.
    QBrush m_circleBrush;
    mutable QCache<int, QImage> m_icons;
};

} // namespace Gorvane
