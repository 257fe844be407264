#include "cli/commands.h"

#include "allocation_counter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <unistd.h>

namespace {

// A database column as `ardix-cli check` reads it: mostly good strings, some
// typed values outside ASCII, some that fail.
constexpr const char* kColumn[] = {
    "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC/YEX:1985/HAPP:4///////FC/",
    ("DX+D99/MR+CLBRS+RS+MOC/LWAL+DNO/DY+D99/MAT99/L99/Y99/H99/OC99/BP99/PLF99/IR99/EW99/"
     "RSH99+RMT99+R99+RWC99/F99+FWC99/FOS99"),
    "DX/S+BOL/LFBR/DY/W+WLI/LWAL+DUC//////////",
    "DX///DY///YEX:Z\xC3\xBCrich/////////",
    "DX/W+ZZZ//DY/W///////////",
    "DX///DY////////////",
    "DX/CR//DY/CR///////////",
    "",
};

// Standard output sent nowhere, so that only the command's own work is measured.
class Discard : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// The whole command on a file of `range(0)` lines: reading, checking and writing the verdicts.
void BM_CheckCommand(benchmark::State& state)
{
    const auto lines = state.range(0);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("ardix_check_bench_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream column(file, std::ios::binary);
        for (long i = 0; i < lines; ++i)
            column << kColumn[i % std::size(kColumn)] << '\n';
    }
    Discard discard;
    std::ostream out(&discard), err(&discard);
    long allocated = 0;
    for (auto _ : state) {
        const long before = ardix::bench::allocations.load();
        benchmark::DoNotOptimize(ardix::cli::checkCommand(file.string(), {}, nullptr, out, err));
        allocated += ardix::bench::allocations.load() - before;
    }
    std::filesystem::remove(file);
    state.counters["lines"] =
        benchmark::Counter(static_cast<double>(state.iterations() * lines), benchmark::Counter::kIsRate);
    state.counters["allocations_per_line"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations() * lines);
}
BENCHMARK(BM_CheckCommand)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
