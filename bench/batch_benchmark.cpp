// `ardix-cli batch` over whole inventories, with one worker and with two:
// 1,000 rows without photos and 100 rows with a camera photo each. The
// counter "rows" is rows reported per second of wall time; "cpu_ms_per_row"
// is the processor time of all threads for one row, which stays put from one
// worker to two unless the workers get in each other's way (a busy machine
// changes the wall time, not this). Goals: at least 300 text-only rows a
// second with one worker, and two workers at least 1.7 times as fast as one
// on an idle two-core machine.
//
// BM_ReadingRows reads an inventory of a million rows (about 35 MB, made as it
// is read) without writing reports; "peak_rss_mb", the process's peak resident
// memory, shows that reading does not hold the rows. It runs first, so that
// the writing benchmarks' memory does not count in it.

#include "cli/batch_command.h"
#include "script/inventory.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// Strings of differing length and report kind: fresh, reduced, the longest form, full.
constexpr const char* kStrings[] = {
    "DX///DY////////////",
    "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC/YEX:1985/HAPP:4///////FC/",
    ("DX+D99/MR+CLBRS+RS+MOC/LWAL+DNO/DY+D99/MAT99/L99/Y99/H99/OC99/BP99/PLF99/IR99/EW99/"
     "RSH99+RMT99+R99+RWC99/F99+FWC99/FOS99"),
    "DX/S+BOL/LFBR/DY/W+WLI/LWAL+DUC//////////",
};

// A 2000 x 1500 picture like a camera's: smooth shading under fine noise.
void writePhoto(const QString& path)
{
    QImage picture(2000, 1500, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int noise = int((std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u) >> 27);
            line[x] = qRgb(x * 200 / picture.width() + noise, y * 200 / picture.height() + noise, 90 + 2 * noise);
        }
    }
    if (!picture.save(path, "JPG", 90))
        throw std::runtime_error("Cannot write the benchmark photo");
}

// An inventory of `rows` building classes with titles, authors, a country,
// a summary and, when asked, the same photo on every row.
class Inventory {
public:
    Inventory(int rows, bool photos)
    {
        if (photos)
            writePhoto(dir_.filePath("house.jpg"));
        std::ofstream csv(path());
        csv << "taxonomy,title,authors,country,summary,photo\n";
        for (int i = 0; i < rows; ++i)
            csv << '"' << kStrings[i % std::size(kStrings)] << "\",Building " << i
                << ",Survey team,Italy,\"Two storeys,\nwooden roof\"," << (photos ? "house.jpg" : "") << '\n';
    }

    std::string path() const { return dir_.filePath("inventory.csv").toStdString(); }
    std::string outputFolder() const { return dir_.filePath("out").toStdString(); }

private:
    QTemporaryDir dir_;
};

// Processor time of the whole process, every thread counted.
double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The process's peak resident memory so far, in megabytes.
double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024; // Linux gives kilobytes
}

void BM_ReadingRows(benchmark::State& state)
{
    constexpr std::int64_t kRows = 1'000'000;
    const std::string header = "taxonomy,title,authors,country,summary\n";
    const std::string row = std::string("\"") + kStrings[1] + "\",Building,Survey team,Italy,\"Two storeys\"\n";
    for (auto _ : state) {
        std::int64_t served = -1; // the header first
        ardix::InventoryReader reader(
            [&](std::span<char> buffer) -> std::size_t {
                if (served == kRows)
                    return 0;
                const std::string& text = served++ < 0 ? header : row;
                const std::size_t size = std::min(buffer.size(), text.size());
                std::memcpy(buffer.data(), text.data(), size);
                return size;
            },
            {});
        std::int64_t read = 0;
        while (reader.next())
            ++read;
        if (read != kRows)
            state.SkipWithError("the reader lost rows");
    }
    state.counters["rows"] = benchmark::Counter(double(state.iterations()) * kRows, benchmark::Counter::kIsRate);
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
}
BENCHMARK(BM_ReadingRows)->Unit(benchmark::kMillisecond)->Iterations(1);

void runBatch(benchmark::State& state, int rows, bool photos)
{
    const Inventory inventory(rows, photos);
    ardix::cli::BatchRequest request;
    request.inventory = inventory.path();
    request.outputFolder = inventory.outputFolder();
    request.jobs = static_cast<int>(state.range(0));
    request.existing = ardix::cli::ExistingReports::Replace; // each iteration writes the same files again
    std::ostringstream out, err;
    const double started = processSeconds();
    for (auto _ : state) {
        if (ardix::cli::batchCommand(request, out, err) != 0)
            state.SkipWithError(err.str().c_str());
    }
    const double reported = double(state.iterations()) * rows;
    state.counters["rows"] = benchmark::Counter(reported, benchmark::Counter::kIsRate);
    state.counters["cpu_ms_per_row"] = 1000 * (processSeconds() - started) / reported;
}

void BM_TextOnlyRows(benchmark::State& state) { runBatch(state, 1000, false); }
BENCHMARK(BM_TextOnlyRows)->ArgName("jobs")->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RowsWithAPhoto(benchmark::State& state) { runBatch(state, 100, true); }
BENCHMARK(BM_RowsWithAPhoto)->ArgName("jobs")->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
