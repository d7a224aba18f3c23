// The birthday calendar: calendar year|month|day, as a bitmap, a PNG picture or a printed page.

#include "cli/clirun.h"

#include "core/calendar/calendarpage.h"
#include "core/calendar/calendarsettings.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>

namespace Gorvane::Cli {

namespace {

// The largest visible area a page is drawn for; the portrait year page is twice as large.
constexpr int MaxSide = 10000;

// Options are taken out of the arguments first, so only the view word is left for the count check
// below; a missing -o, or one with no value after it, gives an empty name.
int calendar(CliRun &run)
{
    const QString file = run.takeOption(QStringLiteral("-o"));
    if (file.isEmpty())
        return run.usage(QStringLiteral("calendar needs -o FILE"));
    const QString extension = QFileInfo(file).suffix().toLower();
    if (extension != QLatin1String("bmp") && extension != QLatin1String("png") && extension != QLatin1String("pdf"))
        return run.usage(QStringLiteral("FILE must end in .bmp, .png or .pdf"));

    const QString dateText = run.takeOption(QStringLiteral("--date"));
    // Without --date the page is drawn for today; the null string from takeOption marks the option
    // as absent.
    const QDate date = dateText.isNull() ? QDate::currentDate() : QDate::fromString(dateText, Qt::ISODate);
    // The length check admits only the full ten-character form, such as 2024-03-05, besides
    // needing a date the parser accepts.
    if (!date.isValid() || (!dateText.isNull() && dateText.size() != 10))
        return run.usage(QStringLiteral("--date takes a date as YYYY-MM-DD"));

    static const QRegularExpression sizePattern(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch size = sizePattern.match(run.takeOption(QStringLiteral("--size"), QStringLiteral("1600x1000")));
    // A size that fails the pattern becomes an invalid QSize of -1 x -1, so the range check
    // reports bad form and bad range with one message: 0x500 or 12000x800 is refused, 1600x1000
    // passes.
    const QSize visible = size.hasMatch() ? QSize(size.captured(1).toInt(), size.captured(2).toInt()) : QSize();
    if (visible.width() < 1 || visible.height() < 1 || visible.width() > MaxSide || visible.height() > MaxSide)
        return run.usage(QStringLiteral("--size takes WxH, each side 1 to %1 pixels").arg(MaxSide));

    const QString viewName = run.args.value(0);
    CalendarView view;
    if (viewName == QLatin1String("year"))
        view = CalendarView::Year;
    else if (viewName == QLatin1String("month"))
        view = CalendarView::Month;
    else if (viewName == QLatin1String("day"))
        view = CalendarView::Day;
    else
        return run.usage(QStringLiteral("calendar draws \"year\", \"month\" or \"day\""));
    // Any word left over, such as a second view or an option the command does not know, is a usage
    // error.
    if (run.args.size() != 1)
        return run.usage(QStringLiteral("calendar takes one view"));

    // The stored settings with their pictures, as the program loads them at start-up.
    for (const QString &failure : LoadCalendarSettings())
        run.err << "gorvane-cli: background picture left out: " << failure << '\n';
    run.err.flush();

    const TAnimalRegister &reg = animalRegister();
    const CalendarPage page = DrawCalendar(view, date, visible, reg, calendarSettings(), CalendarFileIcons(reg));
    if (page.image.isNull()) {
        // The message names the size computed from the view and the settings, which can differ
        // from the visible size given with --size.
        const QSize size = CalendarPageSize(view, visible, calendarSettings());
        return run.failure(QStringLiteral("Cannot draw a calendar page of %1 x %2 pixels").arg(size.width()).arg(size.height()));
    }
    const Status saved = SaveCalendarPicture(page.image, file);
    return saved ? Ok : run.failure(saved.message());
}

// A Gui command, so main makes an offscreen painting application; with opensRegister left false,
// the register is loaded before calendar runs and before its usage checks.
const CommandRegistration registration({
    {QStringLiteral("calendar"), QStringLiteral("calendar year|month|day [--date YYYY-MM-DD] [--size WxH] -o FILE"),
     AppKind::Gui, calendar},
});

} // namespace

} // namespace Gorvane::Cli
