// Summing up a large inventory: rows a second on one core, and a peak memory
// that stays where it is whether the inventory holds 100,000 rows or 1,000,000.
#include "model/compact_taxonomy.h"
#include "script/inventory_summarizer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

// The process's peak resident memory so far, in megabytes.
double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024; // Linux gives kilobytes
}

// 300 typologies, as an exposure model of a region holds a few hundred:
// five materials, ten storey counts and six years.
std::vector<std::string> typologies()
{
    constexpr std::array kMaterials{"CR", "MUR", "W", "S", "MCF"};
    std::vector<std::string> strings;
    for (const char* material : kMaterials)
        for (int storeys = 1; storeys <= 10; ++storeys)
            for (int year = 1950; year < 2010; year += 10)
                strings.push_back(std::string("DX/") + material + "//DY/" + material + "//YEX:" + std::to_string(year) +
                                  "/HEX:" + std::to_string(storeys) + "////////");
    return strings;
}

// An inventory of `rows` rows made as it is read, so that only the summary's
// memory is measured: id, taxonomy and a number of buildings.
class GeneratedInventory {
public:
    GeneratedInventory(std::int64_t rows, std::vector<std::string> strings) : rows_(rows), strings_(std::move(strings))
    {
        pending_ = kHeader;
    }

    std::size_t read(std::span<char> buffer)
    {
        std::size_t filled = 0;
        while (filled < buffer.size()) {
            if (at_ == pending_.size() && !nextRow())
                break;
            const std::size_t size = std::min(buffer.size() - filled, pending_.size() - at_);
            std::memcpy(buffer.data() + filled, pending_.data() + at_, size);
            filled += size;
            at_ += size;
        }
        return filled;
    }

private:
    static constexpr const char* kHeader = "id,taxonomy,number\n";

    bool nextRow()
    {
        if (made_ == rows_)
            return false;
        ++made_;
        const std::string& taxonomy = strings_[static_cast<std::size_t>(made_ * 7919) % strings_.size()];
        pending_ = "b" + std::to_string(made_) + ',' + taxonomy + ',' + std::to_string(made_ % 40) + '\n';
        at_ = 0;
        return true;
    }

    std::int64_t rows_;
    std::int64_t made_ = 0;
    std::vector<std::string> strings_;
    std::string pending_;
    std::size_t at_ = 0;
};

void BM_SummarizingAnInventory(benchmark::State& state)
{
    const std::int64_t rows = state.range(0);
    ardix::OverviewOptions options;
    options.weightColumn = "number";
    for (auto _ : state) {
        GeneratedInventory inventory(rows, typologies());
        const ardix::InventorySummary summary =
            ardix::summarizeInventory([&](std::span<char> buffer) { return inventory.read(buffer); }, options);
        if (summary.validRows != static_cast<std::uint64_t>(rows) || summary.typologies != 300)
            state.SkipWithError("the summary lost rows");
    }
    state.counters["rows"] =
        benchmark::Counter(static_cast<double>(state.iterations() * rows), benchmark::Counter::kIsRate);
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
}
// The smaller inventory first: the larger one must not raise the peak.
BENCHMARK(BM_SummarizingAnInventory)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// 300 classes of a scheme of the user's, each mapped to two of the
// typologies written compact, so that every row is repaired and split.
ardix::AliasTable classMapping(const std::vector<std::string>& classes)
{
    const std::vector<std::string> strings = typologies();
    ardix::AliasTable table;
    std::int64_t line = 1;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        for (std::size_t half = 0; half < 2; ++half)
            table.addConversion(classes[i], *ardix::compactOfTaxonomy(strings[(i + half * 150) % strings.size()]), 0.5,
                                ++line);
    }
    table.finish();
    return table;
}

void BM_SummarizingAMappedInventory(benchmark::State& state)
{
    const std::int64_t rows = state.range(0);
    constexpr int kClasses = 300;
    std::vector<std::string> classes;
    classes.reserve(kClasses);
    for (int i = 0; i < kClasses; ++i)
        classes.push_back("CLASS_" + std::to_string(i));
    const ardix::AliasTable table = classMapping(classes);
    ardix::OverviewOptions options;
    options.weightColumn = "number";
    options.repair = {&table, false};
    for (auto _ : state) {
        GeneratedInventory inventory(rows, classes);
        const ardix::InventorySummary summary =
            ardix::summarizeInventory([&](std::span<char> buffer) { return inventory.read(buffer); }, options);
        if (summary.validRows != static_cast<std::uint64_t>(rows))
            state.SkipWithError("the summary lost rows");
    }
    state.counters["rows"] =
        benchmark::Counter(static_cast<double>(state.iterations() * rows), benchmark::Counter::kIsRate);
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
}
BENCHMARK(BM_SummarizingAMappedInventory)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
