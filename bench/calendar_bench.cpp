// The calendar pages on generated registers of 1,000 to 100,000 animals: the month page (up to
// 31 day cells, each with its births and deaths), the year and day pages, the index of events by
// month and day that each drawing reads the register into, and, for comparison, the scan of the
// whole register per day cell that the index replaces.

#include "genregister/registergenerator.h"

#include "core/calendar/calendarevents.h"
#include "core/calendar/calendarpage.h"
#include "core/text/datetext.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>


using namespace Gorvane;

namespace {

const TAnimalRegister &registerOf(int animals)
{
    return Generator::generatedOnce(animals).reg;
}

// A data folder without icon files: every animal drawn costs the look-up of its icon files.
const AppPaths &emptyDataFolder()
{
    static QTemporaryDir dir;
    static AppPaths p = [] {
        AppPaths p;
        p.dataFolder = dir.path() + QLatin1Char('/');
        p.rebuild();
        return p;
    }();
    return p;
}

void drawPage(benchmark::State &state, CalendarView view, const QDate &date)
{
    Dates::SetDateFormat(QStringLiteral("dd.MM.yyyy"));
    const TAnimalRegister &reg = registerOf(int(state.range(0)));
    const CalendarSettings settings;
    const CalendarIconSource icons = CalendarFileIcons(reg, emptyDataFolder());
    int lines = 0;
    for (auto _ : state) {
        const CalendarPage page = DrawCalendar(view, date, QSize(1600, 1000), reg, settings, icons);
        lines = page.eventLines;
        benchmark::DoNotOptimize(page.image.constBits());
    }
    state.counters["events"] = lines;
}

void BM_MonthPage(benchmark::State &state)
{
    drawPage(state, CalendarView::Month, QDate(2024, 3, 1));
}

void BM_YearPage(benchmark::State &state)
{
    drawPage(state, CalendarView::Year, QDate(2024, 3, 1));
}

void BM_DayPage(benchmark::State &state)
{
    drawPage(state, CalendarView::Day, QDate(2024, 3, 5));
}

void BM_EventIndex(benchmark::State &state)
{
    Dates::SetDateFormat(QStringLiteral("dd.MM.yyyy"));
    const TAnimalRegister &reg = registerOf(int(state.range(0)));
    for (auto _ : state) {
        const CalendarEvents events(reg, true, true);
        benchmark::DoNotOptimize(events.ofMonth(3).size());
    }
}

// What the month page would cost without the index: every row's two dates read once per day
// cell, 31 cells.
void BM_ScanPerCell(benchmark::State &state)
{
    Dates::SetDateFormat(QStringLiteral("dd.MM.yyyy"));
    const TAnimalRegister &reg = registerOf(int(state.range(0)));
    for (auto _ : state) {
        int found = 0;
        for (int day = 1; day <= 31; ++day) {
            for (int row = 0; row < reg.count(); ++row) {
                for (const Field field : {Field::BEG, Field::END}) {
                    const QDate date = CalendarEventDate(reg.FieldOf(row, field));
                    found += date.isValid() && date.month() == 3 && date.day() == day;
                }
            }
        }
        benchmark::DoNotOptimize(found);
    }
}

} // namespace

BENCHMARK(BM_MonthPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearPage)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayPage)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventIndex)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanPerCell)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
