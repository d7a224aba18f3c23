// Load, save, sort, data check and look-ups of the register at 1,000 to 1,000,000 animals.

#include "genregister/registergenerator.h"

#include "core/register/datacheck.h"
#include "core/register/datafile.h"
#include "core/register/findsort.h"
#include "core/text/datetext.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>


using namespace Gorvane;

namespace {

const Generator::Generated &registerOf(int animals)
{
    return Generator::generatedOnce(animals);
}

// A function-local static, so every benchmark in the process shares one folder, made on first use;
// QTemporaryDir deletes it with its contents when the program ends.
QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString dataFileOf(int animals)
{
    // The file name carries the size, e.g. 10000 gives "Gorvane-10000.csv". A file is written only
    // when it is not there yet, so later benchmarks of the same size reuse it. A failed save stops
    // the whole run through qFatal.
    const QString path = tempDir().path() + QStringLiteral("/Gorvane-%1.csv").arg(animals);
    if (!QFile::exists(path) && !SaveStringGrid(registerOf(animals).reg, path, TextEncoding::Utf8).status)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void setup()
{
    // Each benchmark calls this first, so dates are read and written as dd.mm.yyyy whichever
    // benchmark runs first.
    Dates::SetDateFormat(QStringLiteral("dd.mm.yyyy"));
}

void BM_Load(benchmark::State &state)
{
    setup();
    // The data file is written here, before the loop, so its saving is never part of the load
    // time.
    const QString path = dataFileOf(int(state.range(0)));
    int animals = 0;
    for (auto _ : state) {
        TAnimalRegister reg;
        if (!LoadStringGrid(reg, path, {TextEncoding::Utf8, QStringLiteral("Boy"), QStringLiteral("Girl")}))
            state.SkipWithError("cannot read the data file");
        // Only the count from the last iteration is reported in the "animals" counter.
        animals = reg.count();
        state.PauseTiming(); // the register is freed outside the measured time, as the programs never free it
        reg = TAnimalRegister();
        state.ResumeTiming();
    }
    state.counters["animals"] = animals;
}

void BM_Save(benchmark::State &state)
{
    setup();
    const TAnimalRegister &reg = registerOf(int(state.range(0))).reg;
    // Every iteration overwrites the same save.csv. Only the status's ok() is kept from the
    // optimizer.
    const QString path = tempDir().path() + QStringLiteral("/save.csv");
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveStringGrid(reg, path, TextEncoding::Utf8).status.ok());
}

void BM_SortByBirth(benchmark::State &state)
{
    setup();
    for (auto _ : state) {
        state.PauseTiming();
        // The copy is made with timing paused, so each sort starts from the generated order rather
        // than from the previous iteration's sorted result. Only SortRegister is timed.
        TAnimalRegister reg = registerOf(int(state.range(0))).reg;
        state.ResumeTiming();
        SortRegister(reg, SortKey::Birth);
    }
}

void BM_SortByName(benchmark::State &state)
{
    setup();
    for (auto _ : state) {
        state.PauseTiming();
        TAnimalRegister reg = registerOf(int(state.range(0))).reg;
        state.ResumeTiming();
        // Same copy-then-sort pattern as the birth sort; only the key differs.
        SortRegister(reg, SortKey::Name);
    }
}

void BM_DataCheck(benchmark::State &state)
{
    setup();
    const TAnimalRegister &reg = registerOf(int(state.range(0))).reg;
    for (auto _ : state) {
        // The name index is built anew each time, as after a load.
        state.PauseTiming();
        TAnimalRegister fresh = reg;
        state.ResumeTiming();
        // Only the number of report lines is kept, so the check itself cannot be optimized away.
        benchmark::DoNotOptimize(TestBaseFamily(fresh).lines.size());
    }
}

void BM_FindAnimal(benchmark::State &state)
{
    setup();
    const TAnimalRegister &reg = registerOf(int(state.range(0))).reg;
    // The father field of every row is used as the look-up keys, in register order.
    const QStringList fathers = reg.valuesOf(Field::FAT);
    reg.FindAnimal(reg.FieldOf(0, Field::NAM)); // the index is built once, outside the loop
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reg.FindAnimal(fathers.at(i)));
        // Wraps to 0 after the last father, e.g. with 1000 rows the keys cycle through 0 to 999.
        i = (i + 1) % fathers.size();
    }
}

// Reading date texts of every form the register holds, with their sort keys.
void BM_ParseDateText(benchmark::State &state)
{
    setup();
    QStringList texts;
    for (int i = 0; i < state.range(0); ++i) {
        // The day offset is i % 30000, so dates repeat every 30000 texts. i % 5 picks the form in
        // turn, e.g. i = 7 gives case 2, "before " plus a dd.MM.yyyy date.
        const QDate d = QDate(1950, 1, 1).addDays(i % 30000);
        switch (i % 5) {
        case 0: texts.append(d.toString(QStringLiteral("dd.MM.yyyy"))); break;
        case 1: texts.append(d.toString(QStringLiteral("d.M.yyyy"))); break;
        case 2: texts.append(QStringLiteral("before ") + d.toString(QStringLiteral("dd.MM.yyyy"))); break;
        case 3: texts.append(QStringLiteral("between %1 and %2").arg(d.year()).arg(d.year() + 2)); break;
        default: texts.append(d.toString(QStringLiteral("yyyy-MM-dd"))); break;
        }
    }
    for (auto _ : state) {
        qint64 sum = 0;
        for (const QString &text : std::as_const(texts))
            sum += Dates::ParseDateText(text).toJulianDay() + Dates::DateSortKey(text).size();
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

BENCHMARK(BM_ParseDateText)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByBirth)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByName)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataCheck)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
// BM_FindAnimal stops at 100,000 and keeps the library's default time unit.
BENCHMARK(BM_FindAnimal)->Arg(1000)->Arg(10000)->Arg(100000);

BENCHMARK_MAIN();
