// The breeding map's walk from every founder down to the descendants, on generated registers
// whose breeders' addresses all carry a map position.

#include "genregister/registergenerator.h"

#include "core/maps/breedingmap.h"

#include <benchmark/benchmark.h>

#include <map>

using namespace Gorvane;

namespace {

const TAnimalRegister &positionedRegister(int animals)
{
    // Each size's register is generated once and keeps its added positions for every later call.
    static std::map<int, Generator::Generated> cache;
    auto it = cache.find(animals);
    if (it == cache.end()) {
        Generator::Options options;
        options.animals = animals;
        it = cache.emplace(animals, Generator::generate(options)).first;
        TAnimalRegister &reg = it->second.reg;
        for (int row = 0; row < reg.count(); ++row) {
            const QString place = reg.FieldOf(row, Field::PLB).toString();
            // A bracketed pair is appended to the place: 40 plus row modulo 20, then row modulo
            // 30, so row 45 gets " [45|15]".
            const QString positioned = place + QStringLiteral(" [%1|%2]").arg(40 + row % 20).arg(row % 30);
            reg.SetField(row, Field::PLB, positioned);
        }
    }
    return it->second.reg;
}

void BM_BreedingMarksAll(benchmark::State &state)
{
    const TAnimalRegister &reg = positionedRegister(int(state.range(0)));
    qsizetype marks = 0;
    for (auto _ : state) {
        const QList<Maps::BreedingMark> all = Maps::breedingMarksAll(reg);
        marks = all.size();
        // This keeps the list of marks from being optimized away.
        benchmark::DoNotOptimize(all);
    }
    state.counters["marks"] = double(marks);
}
BENCHMARK(BM_BreedingMarksAll)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
