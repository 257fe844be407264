/*
 * Times two kinds of model work separately: rebuilding the result string of a description that
 * stays as it is, and changing one choice through the controls. The first fills its description
 * once, before the loop, and also reports heap allocations; the second keeps one description
 * across iterations, so each choice starts from the state the last one left.
 */
#include "allocation_counter.h"
#include "model/controls.h"

#include <benchmark/benchmark.h>

namespace {

using ardix::Description;

// A description that fills every segment, so the string is long.
Description richDescription()
{
    Description d;
    // The name must be one that controlNamed finds, as its result is dereferenced at once.
    auto choose = [&d](const char* list, int index) { ardix::controls::select(d, *ardix::controlNamed(list), index); };
    auto type = [&d](const char* field, const char* text) {
        ardix::controls::setText(d, *ardix::controlNamed(field), text);
    };
    d.omitCB = false;
    choose("MaterialCB11", 10);
    choose("MaterialCB21", 6);
    choose("MaterialCB41", 1);
    choose("MaterialCB31", 4);
    choose("SystemCB11", 4);
    choose("SystemCB21", 2);
    choose("DateCB1", 2);
    type("dateE1", "1950");
    type("dateE2", "1960");
    choose("HeightCB1", 1);
    type("noStoreysE11", "2");
    type("noStoreysE12", "4");
    choose("OccupancyCB1", 1);
    choose("RegularityCB1", 2);
    choose("RoofCB3", 5);
    choose("FloorCB1", 6);
    return d;
}

void BM_BuildTaxonomy(benchmark::State& state)
{
    Description d = richDescription();
    long allocated = 0;
    for (auto _ : state) {
        // Reading the counter right around the call keeps the allocations of the setup and of the
        // benchmark loop out of the sum.
        const long before = ardix::bench::allocations.load();
        d.BuildTaxonomy();
        allocated += ardix::bench::allocations.load() - before;
        benchmark::DoNotOptimize(d.resultE.data());
    }
    state.counters["allocations_per_build"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
    state.counters["length"] = static_cast<double>(d.resultE.size());
}
BENCHMARK(BM_BuildTaxonomy);

// A material choice with its rules and the copy to direction Y, alternating
// between two large groups so that every iteration refills the lists.
void BM_MaterialChoice(benchmark::State& state)
{
    Description d;
    int material = 10;
    for (auto _ : state) {
        ardix::controls::select(d, ardix::Control::MaterialX, material);
        // The choices run 10, 5, 10, 5, so no iteration selects the item already chosen.
        material = material == 10 ? 5 : 10;
        benchmark::DoNotOptimize(d.resultE.data());
    }
}
BENCHMARK(BM_MaterialChoice);

} // namespace

BENCHMARK_MAIN();
