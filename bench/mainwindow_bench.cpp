// The main window on a large register: from its creation to the first cards painted (the data
// file read on the way), then scrolling as a user does, a page at a time and by dragging the
// scroll bar's thumb far away, with the longest step the user would wait for. And a register
// with a portrait for every animal: the icons of the cards on screen read while the window
// answers, screen after screen.

#include "core/register/datafile.h"
#include "gui/main/animals.h"
#include "gui/main/cardgrid.h"
#include "genregister/registergenerator.h"
#include "support/tempdatafolder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace Gorvane;

namespace {

// The window painted as the screen would show it after the events now waiting.
void paintNow(TAnimals &window)
{
    QCoreApplication::processEvents();
    window.grid()->viewport()->repaint();
}

// The window shown at 1200 x 800 and its cards painted: the register is read on the way.
void showAndPaint(TAnimals &window)
{
    window.resize(1200, 800);
    window.show();
    paintNow(window);
}

// A generated register of ANIMALS in the folder the main window settles on for a new user, with
// a portrait and an icon for each when PORTRAITS.
bool writeRegister(const Testing::TempDataFolder &folder, int animals, bool portraits)
{
    Generator::Options options;
    options.animals = animals;
    const Generator::Generated g = Generator::generate(options);
    const QString data = folder.root() + QStringLiteral("home/Gorvane/");
    QDir().mkpath(data);
    if (!SaveStringGrid(g.reg, data + QStringLiteral("Gorvane.csv"), TextEncoding::Ansi).status)
        return false;
    return !portraits || Generator::writePictures(g.reg, data).ok();
}

void BM_MainWindowOpensAndScrolls(benchmark::State &state)
{
    Testing::TempDataFolder folder;
    if (!writeRegister(folder, int(state.range(0)), false)) {
        state.SkipWithError("the register could not be written");
        return;
    }

    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        TAnimals window;
        showAndPaint(window);
        const double opened = clock.nsecsElapsed() / 1e6;

        // A page at a time, as Page Down or the wheel do.
        QScrollBar *bar = window.grid()->verticalScrollBar();
        double longestPage = 0;
        for (int step = 0; step < 200; ++step) {
            QElapsedTimer one;
            one.start();
            bar->setValue(bar->value() + bar->pageStep());
            paintNow(window);
            longestPage = std::max(longestPage, one.nsecsElapsed() / 1e6);
        }
        // The thumb dragged anywhere in the register.
        QRandomGenerator random(3);
        double longestJump = 0;
        for (int step = 0; step < 100; ++step) {
            QElapsedTimer one;
            one.start();
            bar->setValue(int(random.bounded(bar->maximum() + 1)));
            paintNow(window);
            longestJump = std::max(longestJump, one.nsecsElapsed() / 1e6);
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        state.counters["opened_ms"] = opened;
        state.counters["longest_page_ms"] = longestPage;
        state.counters["longest_jump_ms"] = longestJump;
        state.counters["animals"] = window.grid()->rows() * double(window.grid()->columns());
        window.close();
    }
}

// Waits until the icons asked for are read, and gives the longest time the window went without
// answering its messages meanwhile (a timer due every 5 ms measures it).
double longestStallWhileIconsLoad(TAnimals &window)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    beat.start(5);
    while (window.iconsLoading() && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return double(std::max(longest, clock.elapsed() - last));
}

void BM_MainWindowWithPortraits(benchmark::State &state)
{
    Testing::TempDataFolder folder;
    if (!writeRegister(folder, int(state.range(0)), true)) {
        state.SkipWithError("the register or its pictures could not be written");
        return;
    }

    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        TAnimals window;
        showAndPaint(window);
        const double firstPaint = clock.nsecsElapsed() / 1e6;
        const double stallAtStart = longestStallWhileIconsLoad(window);
        const double iconsShown = clock.nsecsElapsed() / 1e6;

        // Screen after screen, each one's icons read before the next.
        QScrollBar *bar = window.grid()->verticalScrollBar();
        double longestStall = stallAtStart;
        for (int step = 0; step < 30; ++step) {
            bar->setValue(bar->value() + bar->pageStep());
            paintNow(window);
            longestStall = std::max(longestStall, longestStallWhileIconsLoad(window));
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        state.counters["first_paint_ms"] = firstPaint;
        state.counters["icons_on_screen_ms"] = iconsShown;
        state.counters["longest_stall_ms"] = longestStall;
        window.close();
    }
}

} // namespace

BENCHMARK(BM_MainWindowWithPortraits)->Arg(10000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainWindowOpensAndScrolls)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
