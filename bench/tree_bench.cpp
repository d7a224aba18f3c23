// The register chart at 1,000, 10,000 and 100,000 generated animals: the layout, the original
// descent it replaces (at the sizes where it ends in reasonable time), and the tree window's
// first paint.

#include "genregister/registergenerator.h"
#include "literallayout.h"

#include "core/reports/registerchart.h"
#include "core/reports/treelayout.h"

#ifdef GORVANE_BENCH_WINDOW
#include "gui/reports/treebmpform.h"
#include "gui/reports/treepictureview.h"

#include <QApplication>
#else
#include <QGuiApplication>
#endif

#include <benchmark/benchmark.h>


using namespace Gorvane;

namespace {

const TAnimalRegister &registerOf(int animals)
{
    return Generator::generatedOnce(animals).reg;
}

void BM_Layout(benchmark::State &state)
{
    const TAnimalRegister &reg = registerOf(int(state.range(0)));
    LayoutBounds bounds;
    for (auto _ : state) {
        LayoutList list = BuildLayoutList(reg);
        SortBySex(list);
        bounds = LayoutRegisterChart(list, LayoutConstants::picture());
        benchmark::DoNotOptimize(list.data());
    }
    const QSize full = UncappedExtent(bounds, LayoutConstants::picture());
    state.counters["width"] = full.width();
    state.counters["height"] = full.height();
}

void BM_LiteralLayout(benchmark::State &state)
{
    const TAnimalRegister &reg = registerOf(int(state.range(0)));
    for (auto _ : state) {
        LayoutList list = BuildLayoutList(reg);
        SortBySex(list);
        benchmark::DoNotOptimize(Testing::LiteralLayoutRegisterChart(list, LayoutConstants::picture()));
    }
}

// Layout, connectors and everything the chart keeps: what the window waits for before it shows.
void BM_BuildChart(benchmark::State &state)
{
    const TAnimalRegister &reg = registerOf(int(state.range(0)));
    for (auto _ : state) {
        RegisterChart chart(reg, nullptr, QString(), 10);
        benchmark::DoNotOptimize(chart.size());
    }
}

#ifdef GORVANE_BENCH_WINDOW
// From the Tree button to the first picture on screen: the drawing, the window laid out at
// 1200 x 800, and the view painted once, at actual size or fitted.
void firstPaint(benchmark::State &state, Gui::TreePictureView::Mode mode)
{
    animalRegister() = registerOf(int(state.range(0)));
    QImage screen(1200, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        TTreeBmpForm form;
        form.DrawPaintTreeDown();
        form.view()->setMode(mode);
        form.resize(1200, 800);
        form.show();
        form.view()->viewport()->render(&screen);
        benchmark::DoNotOptimize(screen.bits());
        form.reject();
    }
}

void BM_FirstPaint(benchmark::State &state)
{
    firstPaint(state, Gui::TreePictureView::Mode::Actual);
}

void BM_FirstPaintFitted(benchmark::State &state)
{
    firstPaint(state, Gui::TreePictureView::Mode::Fit);
}

// One repaint of the view while it is dragged or zoomed, at actual size and fitted.
void BM_Repaint(benchmark::State &state)
{
    animalRegister() = registerOf(int(state.range(0)));
    TTreeBmpForm form;
    form.DrawPaintTreeDown();
    form.resize(1200, 800);
    form.show();
    if (state.range(1))
        form.view()->setMode(Gui::TreePictureView::Mode::Fit);
    QImage screen(1200, 800, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        form.view()->setScrollPosition({(step++ * 97) % 20000, 0});
        form.view()->viewport()->render(&screen);
        benchmark::DoNotOptimize(screen.bits());
    }
    form.reject();
}
#endif

} // namespace

BENCHMARK(BM_Layout)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralLayout)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BuildChart)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
#ifdef GORVANE_BENCH_WINDOW
BENCHMARK(BM_FirstPaint)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPaintFitted)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);
#endif

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef GORVANE_BENCH_WINDOW
    QApplication app(argc, argv);
#else
    QGuiApplication app(argc, argv);
#endif
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
