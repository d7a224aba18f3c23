// The page builders at 1,000, 10,000 and 100,000 generated animals: the register chart page and
// the generation list, with the notes of the generated animals on disk. The bytes per second
// show that a page takes time in proportion to its length.

#include "genregister/registergenerator.h"

#include "core/notes/notefile.h"
#include "core/pages/generationpage.h"
#include "core/pages/treepage.h"
#include "core/startup/paths.h"

#include <QGuiApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

using namespace Gorvane;

namespace {

// A generated register with its notes written into a data folder of its own, which is put in
// force while it is measured.
struct Sample
{
    explicit Sample(int animals)
    {
        Generator::Options options;
        options.animals = animals;
        Generator::Generated generated = Generator::generate(options);
        reg = std::move(generated.reg);
        folder = withSlash(dir.path());
        QDir().mkpath(folder + QStringLiteral("text"));
        for (const Generator::Note &note : generated.notes) {
            const QString path = folder + QStringLiteral("text/") + note.name.trimmed() + QStringLiteral(".txt");
            (void)Notes::writeRichNote(path, note.text.split(QLatin1Char('\n')));
        }
    }

    void use() const
    {
        paths().dataFolder = folder;
        paths().rebuild();
    }

    QTemporaryDir dir;
    QString folder;
    TAnimalRegister reg;
};

const Sample &sampleOf(int animals)
{
    static std::map<int, std::unique_ptr<Sample>> cache;
    auto &slot = cache[animals];
    if (!slot)
        slot = std::make_unique<Sample>(animals);
    slot->use();
    return *slot;
}

void BM_RegisterChartPage(benchmark::State &state)
{
    const Sample &sample = sampleOf(int(state.range(0)));
    qsizetype length = 0;
    for (auto _ : state) {
        const HtmlPage page = Pages::RegisterChartPage(sample.reg);
        length = page.html.size();
        benchmark::DoNotOptimize(page.html.constData());
    }
    state.counters["page_chars"] = double(length);
    state.SetBytesProcessed(qint64(state.iterations()) * length * 2);
}

void BM_GenerationList(benchmark::State &state)
{
    const Sample &sample = sampleOf(int(state.range(0)));
    qsizetype length = 0;
    qsizetype rows = 0;
    bool stopped = false;
    for (auto _ : state) {
        const Result<HtmlPage> page = Pages::GenerationAll(sample.reg);
        // A register whose lines of descent multiply beyond a page stops at the length limit:
        // the time is then the time to write that much.
        stopped = !page;
        length = page ? page->html.size() : Pages::GenerationListLimit;
        rows = page ? page->html.count(QLatin1String("<tr><td align=\"center\">")) : 0;
        benchmark::DoNotOptimize(length);
    }
    state.counters["page_chars"] = double(length);
    state.counters["rows"] = double(rows);
    state.counters["stopped_at_limit"] = stopped;
    state.SetBytesProcessed(qint64(state.iterations()) * length * 2);
}

BENCHMARK(BM_RegisterChartPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerationList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Rich notes are written through a text document, which wants fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InitGlobals(QCoreApplication::applicationDirPath());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
