/*
 * Draws the calendar's year, month and day pages as images and handles what is done with them
 * afterwards. DrawCalendar creates a white page and stores the first-day offset and the month
 * length. It chooses the geometry for the view and hands the page to drawYear, drawMonth or
 * drawDay. These write all text and pictures through a PageWriter and take their births and deaths
 * from a fresh CalendarEvents. The returned CalendarPage keeps the view, date and geometry, so
 * clickAt can turn a click into the next view using the same arithmetic. drawDay may replace the
 * page image with a taller one. SaveCalendarPicture writes a finished page to BMP, PNG or PDF
 * through an AtomicFile. DrawLayoutPreview sketches one line style's grid.
 */
#include "core/calendar/calendarpage.h"

#include "core/calendar/calendarevents.h"
#include "core/register/cardsave.h"
#include "core/reports/pictureprint.h"
#include "core/util/atomicfile.h"

#include <QFileInfo>
#include <QHash>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace Gorvane {

using namespace CalendarLayout;

namespace {

// The day page splits its visible height into 15 line bands. Each event then takes a band plus
// half a band plus 5 pixels.
constexpr int DayLinesPerScreen = 15;
// Month-page icons are scaled to 30×30. Names start at cx + 32, leaving a 2-pixel gap.
constexpr int MonthIconSide = 30;
// 96 dots per inch, so that a point size covers as many pixels as on the screens the page
// sizes were chosen for.
constexpr int DotsPerMeter = 3780;

QImage newPage(QSize size)
{
    // Width × height is computed in 64 bits so that a huge size cannot overflow int before it is
    // compared with MaxPagePixels.
    if (size.isEmpty() || qint64(size.width()) * size.height() > MaxPagePixels)
        return {};
    QImage page(size, QImage::Format_RGB32);
    // Allocation can still fail. Callers test for a null image and stop drawing.
    if (page.isNull())
        return {};
    page.setDotsPerMeterX(DotsPerMeter);
    page.setDotsPerMeterY(DotsPerMeter);
    page.fill(Qt::white);
    return page;
}

CalendarRole columnRole(int column, bool sundayFirst)
{
    return IsHolidayColumn(column, sundayFirst) ? CalendarRole::Holiday : CalendarRole::WorkDay;
}

// Writes on one page: text at its top-left corner with a transparent background, titles
// centred, backgrounds combined with what is there by AND.
class PageWriter
{
public:
    // The painter is active on PAGE for the writer's lifetime. The image must not be replaced
    // while a writer exists, which is why drawDay resizes before creating its writer.
    PageWriter(QImage &page, const CalendarSettings &s) : m_painter(&page), m_settings(s) {}

    void text(CalendarRole role, int pointSize, QPoint at, const QString &text)
    {
        use(role, pointSize);
        // drawText places the baseline at y. Adding the font's ascent puts the text's top edge at
        // AT.
        m_painter.drawText(at.x(), at.y() + m_ascent, text);
    }

    // Size min(height, width) of P div the number of characters, centred in P.
    void title(CalendarRole role, const QString &text, const QRect &p)
    {
        if (text.isEmpty())
            return;
        // Example: "2024" in an 800×600 rectangle gets point size 600/4 = 150. The position is
        // measured from the page origin, and every caller passes a rectangle at (0, 0).
        use(role, std::min(p.height(), p.width()) / int(text.size()));
        const QFontMetrics metrics = m_painter.fontMetrics();
        const int x = (p.width() - metrics.horizontalAdvance(text)) / 2;
        const int y = (p.height() - metrics.height()) / 2;
        m_painter.drawText(x, y + m_ascent, text);
    }

    // PICTURE stretched to fill TARGET exactly, ANDed with the page: overlapping pictures
    // darken each other.
    void background(const QImage &picture, const QRect &target)
    {
        if (picture.isNull() || target.isEmpty())
            return;
        // With AND, the white page takes on the picture, and a second picture over the same spot
        // can only darken it. Source-over is restored right after, so later text is drawn
        // normally.
        m_painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        m_painter.drawImage(target, picture);
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    void icon(QPoint at, const QImage &icon)
    {
        if (!icon.isNull())
            m_painter.drawImage(at, icon);
    }

private:
    void use(CalendarRole role, int pointSize)
    {
        // A point size of at least 1 keeps tiny pages from requesting a zero-size font. Font, pen
        // and ascent are set only when the role or size changes.
        pointSize = std::max(1, pointSize);
        if (role == m_role && pointSize == m_size)
            return;
        m_role = role;
        m_size = pointSize;
        m_painter.setFont(m_settings.font(role, pointSize));
        m_painter.setPen(m_settings.colour(role));
        m_ascent = m_painter.fontMetrics().ascent();
    }

    QPainter m_painter;
    const CalendarSettings &m_settings;
    CalendarRole m_role = CalendarRole::Year;
    int m_size = 0;
    int m_ascent = 0;
};

// The icons of the animals drawn, each read once per drawing.
class IconCache
{
public:
    explicit IconCache(const CalendarIconSource &source) : m_source(source) {}

    // Every result, including a null image, is stored. The source is therefore asked at most once
    // per row in one drawing.
    QImage full(int row)
    {
        if (!m_source)
            return {};
        auto it = m_full.constFind(row);
        if (it == m_full.constEnd())
            it = m_full.insert(row, m_source(row));
        return *it;
    }

    // The 30×30 copy is made from the cached full icon and cached as well. Aspect ratio is
    // ignored, so every icon fills the same square.
    QImage small(int row)
    {
        auto it = m_small.constFind(row);
        if (it == m_small.constEnd()) {
            const QImage icon = full(row);
            it = m_small.insert(row, icon.isNull() ? QImage()
                                                   : icon.scaled(MonthIconSide, MonthIconSide, Qt::IgnoreAspectRatio,
                                                                 Qt::SmoothTransformation));
        }
        return *it;
    }

private:
    // Held by reference, so the icon source must outlive the cache. Here both are locals of one
    // drawing call.
    const CalendarIconSource &m_source;
    QHash<int, QImage> m_full;
    QHash<int, QImage> m_small;
};

QString nameOf(const TAnimalRegister &reg, int row)
{
    return reg.FieldOf(row, Field::NAM).toString();
}

CalendarRole eventRole(const CalendarEvent &event)
{
    return event.death ? CalendarRole::Death : CalendarRole::Birth;
}

void drawYear(CalendarPage &page, const TAnimalRegister &reg, const CalendarSettings &s)
{
    const int year = page.date.year();
    const bool vertical = s.verticalWeeks();
    const bool sundayFirst = s.sundayFirst();
    const QSize size = page.image.size();
    const MonthGrid &grid = page.grid;
    const YearGeometry &g = page.year;
    const int bh = g.blockHeight, bw = g.blockWidth, m = g.minSide, lh = g.lineHeight, cw = g.columnWidth;

    PageWriter out(page.image, s);
    out.background(s.backgrounds[CalendarBackground::Year], QRect(QPoint(0, 0), size));
    // In collage mode, each month block is covered by its own month background. The extra 2 pixels
    // make neighbouring blocks overlap, and the AND blend darkens the seams.
    if (s.collage) {
        for (int r = 1; r <= grid.rows; ++r) {
            for (int c = 1; c <= grid.columns; ++c) {
                if (const int month = grid.monthAt(r, c))
                    out.background(s.backgrounds[size_t(CalendarBackground::month(month))],
                                   QRect((c - 1) * bw, (r - 1) * bh, bw + 2, bh + 2));
            }
        }
    }
    // The year title fills the whole page and sits beneath everything drawn afterwards.
    out.title(CalendarRole::Year, QString::number(year), QRect(QPoint(0, 0), size));

    const CalendarEvents events(reg, s.markBirths, s.markDeaths);
    for (int r = 1; r <= grid.rows; ++r) {
        for (int c = 1; c <= grid.columns; ++c) {
            const int month = grid.monthAt(r, c);
            if (month == 0)
                continue;
            const QPoint origin = g.blockOrigin(r, c);
            const int x0 = origin.x(), y0 = origin.y();
            const int offset = FirstDayOffset(year, month, sundayFirst);
            const int days = DaysInMonth(year, month);

            // The names of the month's births and deaths, one under the other; those that would
            // start below the page are not drawn.
            const QList<CalendarEvent> &marked = events.ofMonth(month);
            // Counts every event of the month, including those cut off at the bottom of the page.
            page.eventLines += int(marked.size());
            for (int k = 0; k < marked.size(); ++k) {
                // Example with lh = 42: the first name is at y0 + 14 + 21 = y0 + 35 and each
                // following one is 21 lower. Names are drawn before the month name and the day
                // numbers, so those are painted over them.
                const int y = y0 + lh / 3 + (lh / 2) * k + lh / 2;
                if (y >= size.height())
                    break;
                const CalendarEvent &e = marked.at(k);
                out.text(eventRole(e), m / 20, QPoint(x0 + cw, y), nameOf(reg, e.row));
            }

            // The month name sits 5 pixels above the block's top. It uses the largest font in the
            // block, m/8.
            out.text(CalendarRole::Month, m / 8, QPoint(x0 + cw, y0 - 5), MonthName(month));
            for (int j = 0; j < 7; ++j) {
                // With weeks as rows, the weekday names run across the block's first line. With
                // weeks as columns, they run down its first column.
                const QPoint at = vertical ? QPoint(x0 + cw / 2, y0 + (j + 1) * lh) : QPoint(x0 + (j + 1) * cw, y0 + lh);
                out.text(columnRole(j, sundayFirst), m / 16, at, ShortWeekdayName(j, sundayFirst));
            }
            for (int w = 0; w < 6; ++w) {
                for (int j = 0; j < 7; ++j) {
                    const int day = DayOfCell(7 * w + j, offset, days);
                    if (day == 0)
                        continue;
                    // Day numbers start below the weekday line: row w + 2 with weeks as rows,
                    // column w + 1 (offset half a column) with weeks as columns.
                    const QPoint at = vertical ? QPoint(x0 + (w + 1) * cw + cw / 2, y0 + (j + 1) * lh)
                                               : QPoint(x0 + (j + 1) * cw, y0 + (w + 2) * lh);
                    out.text(columnRole(j, sundayFirst), m / 15, at, DayNumberText(day));
                }
            }
        }
    }
}

void drawMonth(CalendarPage &page, const TAnimalRegister &reg, const CalendarSettings &s,
               const CalendarIconSource &icons)
{
    const int month = page.date.month();
    const bool vertical = s.verticalWeeks();
    const bool sundayFirst = s.sundayFirst();
    const QSize size = page.image.size();
    const MonthGeometry &g = page.month;
    const int ch = g.cellHeight, cd = g.cellWidth;

    PageWriter out(page.image, s);
    out.background(s.backgrounds[size_t(CalendarBackground::month(month))], QRect(QPoint(0, 0), size));
    out.title(CalendarRole::Month, MonthName(month), QRect(QPoint(0, 0), size));

    for (int j = 0; j < 7; ++j) {
        if (vertical)
            out.text(columnRole(j, sundayFirst), ch / 2, QPoint(cd / 4, ch * j + ch / 8), ShortWeekdayName(j, sundayFirst));
        else
            out.text(columnRole(j, sundayFirst), ch / 7, QPoint(cd * j, ch / 4), LongWeekdayName(j, sundayFirst));
    }

    const CalendarEvents events(reg, s.markBirths, s.markDeaths);
    IconCache cache(icons);
    // One fifth of the cell's smaller side. It sets both the event name size and, plus 12 pixels,
    // the step between event lines.
    const int lineSize = std::min(ch, cd) / 5;
    auto cell = [&](int w, int j) {
        const int day = DayOfCell(7 * w + j, page.offset, page.daysInMonth);
        if (day == 0)
            return;
        const QPoint origin = g.cellOrigin(w, j);
        const int cx = origin.x(), cy = origin.y();
        // The day number takes two thirds of a cell's height.
        const QPoint dayAt = vertical ? QPoint(cx, cy - ch / 8) : QPoint(cd / 24 + cx, cy + ch / 2);
        out.text(columnRole(j, sundayFirst), ch - ch / 3, dayAt, DayNumberText(day));

        const QList<CalendarEvent> &marked = events.ofDay(month, day);
        page.eventLines += int(marked.size());
        for (int k = 0; k < marked.size(); ++k) {
            const int iconY = cy + ch / 2 + (lineSize + 12) * k;
            // With weeks as columns, names start at the cell's top while icons start half a cell
            // down. Drawing stops once both would begin below the page.
            const int nameY = vertical ? cy + (lineSize + 12) * k : iconY;
            if (std::min(iconY, nameY) >= size.height())
                break;
            const CalendarEvent &e = marked.at(k);
            out.icon(QPoint(cx, iconY), cache.small(e.row));
            out.text(eventRole(e), lineSize, QPoint(cx + 32, nameY), nameOf(reg, e.row));
        }
    };
    // Both loop orders visit the same cells. Only the drawing order changes, so later cells paint
    // over text that spills out of earlier ones.
    if (vertical) {
        for (int j = 0; j < 7; ++j)
            for (int w = 0; w < 6; ++w)
                cell(w, j);
    } else {
        for (int w = 0; w < 6; ++w)
            for (int j = 0; j < 7; ++j)
                cell(w, j);
    }
}

void drawDay(CalendarPage &page, const TAnimalRegister &reg, const CalendarSettings &s,
             const CalendarIconSource &icons)
{
    const QDate date = page.date;
    const QRect visible(QPoint(0, 0), page.visibleSize);
    // Example: a visible height of 750 gives rh = 50, names at size 25 and a step of 80 pixels per
    // event, so 20 events need 1600 pixels.
    const int rh = visible.height() / DayLinesPerScreen;
    const int lineSize = rh / 2;
    const int step = lineSize + rh + 5;

    // The page grows to hold every line of the day.
    const CalendarEvents events(reg, s.markBirths, s.markDeaths);
    const QList<CalendarEvent> &marked = events.ofDay(date.month(), date.day());
    // Assigned, not added, because the day page has a single list.
    page.eventLines = int(marked.size());
    const qint64 needed = qint64(step) * marked.size();
    // The height is capped by MaxDayPageHeight and by what MaxPagePixels allows at this width. A
    // width of at least 1 avoids dividing by zero.
    const qint64 tallest = std::min<qint64>(MaxDayPageHeight, MaxPagePixels / std::max(1, visible.width()));
    // The page is never shorter than the visible area. The upper bound is raised to the visible
    // height when the cap would fall below it, which keeps clamp's bounds in order.
    const int height = int(std::clamp<qint64>(needed, visible.height(), std::max<qint64>(visible.height(), tallest)));
    if (height != page.image.height()) {
        // Replaced before any PageWriter is created, so no painter is still active on the old
        // image. On failure the page is returned with a null image and the event count already
        // set.
        page.image = newPage(QSize(visible.width(), height));
        if (page.image.isNull())
            return;
    }

    PageWriter out(page.image, s);
    out.background(s.backgrounds[CalendarBackground::Day], page.image.rect());
    // All three titles are centred in the visible rectangle, not the grown page, so they stay in
    // the first screen and are drawn one over another.
    out.title(CalendarRole::Year, QString::number(date.year()), visible);
    out.title(CalendarRole::Month, MonthName(date.month()), visible);
    out.title(CalendarRole::WorkDay, QString::number(date.day()), visible);

    IconCache cache(icons);
    // With weeks as rows, names are dropped half a band so they line up beside the full-size icons
    // drawn at x = 1.
    const int d = s.verticalWeeks() ? 0 : rh / 2;
    for (int k = 0; k < marked.size(); ++k) {
        const int y = step * k;
        // Lines beyond the capped height are not drawn.
        if (y >= height)
            break;
        const CalendarEvent &e = marked.at(k);
        out.icon(QPoint(1, y), cache.full(e.row));
        out.text(eventRole(e), lineSize, QPoint(rh + rh / 2, y + d), nameOf(reg, e.row));
    }
}

} // namespace

CalendarIconSource CalendarFileIcons(const TAnimalRegister &reg, const AppPaths &p)
{
    // The register is captured by reference and must outlive the returned source. The paths are
    // copied. The name is trimmed before the icon is looked up.
    return [&reg, p](int row) { return LoadCardIcon(reg.FieldOf(row, Field::NAM).toString().trimmed(), p); };
}

QSize CalendarPageSize(CalendarView view, QSize visible, const CalendarSettings &s)
{
    if (view == CalendarView::Year && s.portrait())
        return {2 * visible.height(), 2 * visible.width()};
    return visible;
}

CalendarPage DrawCalendar(CalendarView view, const QDate &date, QSize visible, const TAnimalRegister &reg,
                          const CalendarSettings &s, const CalendarIconSource &icons)
{
    CalendarPage page;
    page.view = view;
    page.date = date;
    page.visibleSize = visible;
    // An invalid date gives a page with a null image and no geometry. clickAt then finds nothing,
    // because every geometry size is 0.
    if (!date.isValid())
        return page;
    const QSize size = CalendarPageSize(view, visible, s);
    page.image = newPage(size);
    if (page.image.isNull())
        return page;
    // Computed for every view. The month view's clickAt needs them to turn a cell back into a day.
    page.offset = FirstDayOffset(date.year(), date.month(), s.sundayFirst());
    page.daysInMonth = DaysInMonth(date.year(), date.month());

    switch (view) {
    case CalendarView::Year:
        page.grid = monthGrid(s.portrait(), s.lineStyle());
        page.year = YearGeometry::of(size, page.grid, s.verticalWeeks());
        drawYear(page, reg, s);
        break;
    case CalendarView::Month:
        page.month = MonthGeometry::of(size, s.verticalWeeks());
        drawMonth(page, reg, s, icons);
        break;
    case CalendarView::Day:
        drawDay(page, reg, s, icons);
        break;
    }
    return page;
}

std::optional<CalendarStep> CalendarPage::clickAt(QPoint point) const
{
    switch (view) {
    case CalendarView::Year:
        // A click on a month block opens that month's page at its first day.
        if (const int m = year.monthAt(point, grid))
            return CalendarStep{CalendarView::Month, QDate(date.year(), m, 1)};
        break;
    case CalendarView::Month:
        // A click outside the day cells gives cell -1 or a cell outside the month's days.
        // DayOfCell turns either into 0, so no step is returned.
        if (const int day = DayOfCell(month.cellAt(point), offset, daysInMonth))
            return CalendarStep{CalendarView::Day, QDate(date.year(), date.month(), day)};
        break;
    case CalendarView::Day:
        break;
    }
    return std::nullopt;
}

Status SaveCalendarPicture(const QImage &page, const QString &path, const QString &format)
{
    if (page.isNull())
        return Status::failure(QStringLiteral("There is no calendar page to save"));
    // Without an explicit format, the path's suffix is lower-cased: "cal.PNG" gives "png". A
    // format that is given is used exactly as passed.
    const QString extension = format.isEmpty() ? QFileInfo(path).suffix().toLower() : format;
    const bool pdf = extension == QLatin1String("pdf");
    if (!pdf && extension != QLatin1String("bmp") && extension != QLatin1String("png"))
        return Status::failure(QStringLiteral("Cannot write %1: the name must end in .bmp, .png or .pdf").arg(path));

    AtomicFile file(path);
    if (Status opened = file.open(); !opened)
        return opened;
    if (pdf) {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        // The PDF is an A4 portrait page at 300 dots per inch with no margins.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setCreator(QStringLiteral("Gorvane"));
        if (Status printed = PrintPicture(writer, page, 100); !printed) {
            // On a failed print, the temporary file is cancelled instead of committed, and the
            // printing error is returned.
            file.cancel();
            return printed;
        }
    } else {
        QImageWriter writer(&file, extension.toLatin1());
        // A bitmap file holds no transparency: 24 bits per pixel.
        if (!writer.write(page.convertToFormat(QImage::Format_RGB888))) {
            // When the file itself is in a failed state, its own status is reported. Otherwise the
            // writer's error text names the cause.
            const Status failed = file.status().ok()
                                      ? Status::failure(QStringLiteral("Cannot write %1: %2").arg(path, writer.errorString()))
                                      : file.status();
            file.cancel();
            return failed;
        }
    }
    // Only a successful commit completes the save. Its status is the result.
    return file.commit();
}

QImage DrawLayoutPreview(bool portrait, int style, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.fill(Qt::white);
    const MonthGrid &grid = monthGrid(portrait, style);
    // A style that gives an empty grid yields a plain white picture.
    if (grid.rows <= 0 || grid.columns <= 0)
        return picture;
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // A 2-pixel margin surrounds the grid. Example: 200×150 with a 3×4 grid gives cells 196/4 = 49
    // wide and 146/3 ≈ 48.7 high, and a font of int(48.7·0.55) = 26 pixels.
    const double cellW = double(size.width() - 4) / grid.columns;
    const double cellH = double(size.height() - 4) / grid.rows;
    QFont font;
    font.setPixelSize(std::max(6, int(std::min(cellW, cellH) * 0.55)));
    p.setFont(font);
    for (int r = 1; r <= grid.rows; ++r) {
        for (int c = 1; c <= grid.columns; ++c) {
            // Each cell is inset by 1 pixel on every side, so neighbouring outlines do not touch.
            const QRectF cell(2 + (c - 1) * cellW + 1, 2 + (r - 1) * cellH + 1, cellW - 2, cellH - 2);
            const int month = grid.monthAt(r, c);
            if (month == 0) {
                // Empty places get only a dotted light-grey outline. Month places are filled and
                // numbered.
                p.setPen(QPen(QColor(0xd0, 0xd0, 0xd0), 1, Qt::DotLine));
                p.setBrush(Qt::NoBrush);
                p.drawRect(cell);
                continue;
            }
            p.setPen(QColor(0x3d, 0x6e, 0xb4));
            p.setBrush(QColor(0xdd, 0xe8, 0xf7));
            p.drawRect(cell);
            p.setPen(QColor(0x20, 0x30, 0x50));
            p.drawText(cell, Qt::AlignCenter, QString::number(month));
        }
    }
    return picture;
}

} // namespace Gorvane
