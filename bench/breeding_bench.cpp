// The breeding figures on generated registers: the coefficient of inbreeding of every animal of
// 100,000 and of 1,000,000 animals (the family graph built from the names included), the
// ranking of every male for one female, and one test mating. The generated registers are made
// once, in memory, by the register generator.

#include "genregister/registergenerator.h"

#include "core/breeding/inbreeding.h"
#include "core/breeding/pedigreegraph.h"
#include "core/breeding/testmating.h"

#include <benchmark/benchmark.h>

#include <map>

using namespace Gorvane;
using namespace Gorvane::Breeding;

namespace {

const TAnimalRegister &registerOf(int animals)
{
    static std::map<int, TAnimalRegister> cache;
    auto it = cache.find(animals);
    if (it == cache.end()) {
        Generator::Options options;
        options.animals = animals;
        options.notedShare = 0.0;
        it = cache.emplace(animals, Generator::generate(options).reg).first;
    }
    return it->second;
}

int lastFemale(const TAnimalRegister &reg)
{
    for (int row = reg.count() - 1; row >= 0; --row) {
        if (reg.FieldOf(row, Field::SEX) == QLatin1String(SexFemale))
            return row;
    }
    return -1;
}

void BM_CoiOfEveryAnimal(benchmark::State &state)
{
    const TAnimalRegister &reg = registerOf(int(state.range(0)));
    double most = 0;
    for (auto _ : state) {
        const PedigreeGraph graph = PedigreeGraph::whole(reg);
        const std::vector<double> f = inbreeding(graph.pedigree());
        most = *std::max_element(f.begin(), f.end());
        benchmark::DoNotOptimize(f.data());
    }
    state.counters["breedingAtOnce"] = Internal::breedingAnimalsAtOnce(PedigreeGraph::whole(reg).pedigree());
    state.counters["mostCoi"] = most;
}

// The same without building the family graph: the computation alone.
void BM_CoiTableOnly(benchmark::State &state)
{
    const TAnimalRegister &reg = registerOf(int(state.range(0)));
    const PedigreeGraph graph = PedigreeGraph::whole(reg);
    for (auto _ : state) {
        const std::vector<double> f = inbreeding(graph.pedigree());
        benchmark::DoNotOptimize(f.data());
    }
}

// Every male of the register for its last female; 20,000 generated animals hold about 10,000
// males.
void BM_RankSires(benchmark::State &state)
{
    const TAnimalRegister &reg = registerOf(int(state.range(0)));
    const int dam = lastFemale(reg);
    size_t males = 0;
    for (auto _ : state) {
        const SireRanking ranking = rankSires(reg, dam);
        males = ranking.sires.size();
        benchmark::DoNotOptimize(ranking.sires.data());
    }
    state.counters["males"] = double(males);
}

// One test mating of the last male and the last female, common ancestors and all.
void BM_TestMating(benchmark::State &state)
{
    const TAnimalRegister &reg = registerOf(int(state.range(0)));
    const int dam = lastFemale(reg);
    int sire = -1;
    for (int row = reg.count() - 1; row >= 0 && sire < 0; --row) {
        if (reg.FieldOf(row, Field::SEX) == QLatin1String(SexMale))
            sire = row;
    }
    const MateParent s{reg.FieldOf(sire, Field::NAM).toString(), {}, {}};
    const MateParent d{reg.FieldOf(dam, Field::NAM).toString(), {}, {}};
    size_t common = 0;
    int generations = 0;
    for (auto _ : state) {
        const TestMating mating = testMating(reg, s, d);
        common = mating.common.size();
        generations = mating.commonGenerations;
    }
    state.counters["commonAncestors"] = double(common);
    state.counters["commonGenerations"] = generations;
}

} // namespace

BENCHMARK(BM_CoiOfEveryAnimal)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CoiTableOnly)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankSires)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TestMating)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
