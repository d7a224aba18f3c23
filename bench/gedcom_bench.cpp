// GEDCOM export and import of generated registers of 1,000 to 100,000 animals, each with notes
// for one animal in twenty. The import is measured whole: reading, resolving, writing the notes
// and saving the register. "peak_MB" is the process's peak resident memory so far.

#include "genregister/registergenerator.h"

#include "core/gedcom/gedcomexport.h"
#include "core/gedcom/gedcomimport.h"
#include "core/notes/notefile.h"
#include "core/prefs/texts.h"
#include "core/text/datetext.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <map>

using namespace Gorvane;

namespace {

struct Sample
{
    Generator::Generated generated;
    AppPaths paths;
    QString gedcom;
};

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

// One data folder per size, with the notes of its register and its exported file, made once.
Sample &sampleOf(int animals)
{
    static std::map<int, Sample> cache;
    auto it = cache.find(animals);
    if (it != cache.end())
        return it->second;
    Dates::SetDateFormat(QStringLiteral("dd.mm.yyyy"));
    Texts::resetToEnglish();
    Sample &s = cache[animals];
    Generator::Options options;
    options.animals = animals;
    s.generated = Generator::generate(options);
    s.paths.dataFolder = tempDir().path() + QStringLiteral("/data-%1/").arg(animals);
    s.paths.rebuild();
    QDir().mkpath(s.paths.textFolder);
    QDir().mkpath(s.paths.portraitFolder);
    for (const Generator::Note &note : std::as_const(s.generated.notes)) {
        if (!Notes::writeRichNote(s.paths.textFolder + note.name + QStringLiteral(".txt"), note.text.split(u'\n')))
            qFatal("cannot write the note of %s", qPrintable(note.name));
    }
    s.gedcom = tempDir().path() + QStringLiteral("/register-%1.ged").arg(animals);
    if (!Gedcom::ExportGedcom(s.generated.reg, s.gedcom, s.paths, TextEncoding::Utf8).status)
        qFatal("cannot write %s", qPrintable(s.gedcom));
    return s;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_Export(benchmark::State &state)
{
    Sample &s = sampleOf(int(state.range(0)));
    const QString path = tempDir().path() + QStringLiteral("/export.ged");
    for (auto _ : state)
        benchmark::DoNotOptimize(Gedcom::ExportGedcom(s.generated.reg, path, s.paths, TextEncoding::Utf8).status.ok());
    state.counters["bytes"] = double(QFileInfo(path).size());
    state.counters["peak_MB"] = peakMegabytes();
}

void BM_Import(benchmark::State &state)
{
    Sample &s = sampleOf(int(state.range(0)));
    TAnimalRegister reg;
    int round = 0;
    for (auto _ : state) {
        // Each round into a data folder of its own, as a first import: replacing the notes of
        // the round before would measure the file system's handling of just-deleted files.
        state.PauseTiming();
        AppPaths target = s.paths;
        target.dataFolder = tempDir().path() + QStringLiteral("/import-%1-%2/").arg(state.range(0)).arg(++round);
        target.rebuild();
        QDir().mkpath(target.textFolder);
        QDir().mkpath(target.portraitFolder);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Gedcom::ImportGedcom(reg, s.gedcom, target, TextEncoding::Utf8).status.ok());
        state.PauseTiming();
        QDir(target.dataFolder).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["animals"] = reg.count();
    state.counters["notes"] = double(s.generated.notes.size());
    state.counters["peak_MB"] = peakMegabytes();
}

// The parts of the two: building the export's text, and reading a file without writing anything.
void BM_ExportText(benchmark::State &state)
{
    Sample &s = sampleOf(int(state.range(0)));
    for (auto _ : state) {
        const Gedcom::ExportText text =
            Gedcom::exportGedcomText(s.generated.reg, s.paths, TextEncoding::Utf8, QDate(2024, 3, 7));
        benchmark::DoNotOptimize(Gedcom::encodeGedcom(text, s.generated.reg, TextEncoding::Utf8).size());
    }
}

void BM_Read(benchmark::State &state)
{
    Sample &s = sampleOf(int(state.range(0)));
    QFile file(s.gedcom);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(Gedcom::readGedcomBytes(bytes, TextEncoding::Utf8).count());
}

// Reading only, of a file whose animals all bear one name: each is numbered without trying
// every suffix before it.
void BM_ReadSameNames(benchmark::State &state)
{
    QByteArray bytes;
    for (int i = 0; i < state.range(0); ++i)
        bytes += "0 @" + QByteArray::number(i) + "@ INDI\r\n1 NAME Rex //\r\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(Gedcom::readGedcomBytes(bytes, TextEncoding::Utf8).count());
}

} // namespace

BENCHMARK(BM_Export)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportText)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSameNames)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
