// Writing a full report page: every text filled and a 693 x 520 photo in its
// frame, laid out, made into a PDF and written to a file. Goal: under 50 ms.
// The same page with a long Greek and Chinese summary, set in embedded fonts:
// under 100 ms.

#include "reports/layout.h"
#include "reports/page_pdf.h"
#include "reports/report_files.h"
#include "reports/templates.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace ardix::reports;

// A photo-like picture: smooth shading with fine grain, which compresses about as badly as a real photo.
QImage syntheticPhoto()
{
    QImage photo(693, 520, QImage::Format_RGB32);
    std::uint32_t seed = 12345;
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = static_cast<int>(seed >> 28);
            const int red = x * 255 / 693 + grain, green = y * 255 / 520 + grain, blue = (x + y) / 5 + grain;
            line[x] = qRgb(red & 0xFF, green & 0xFF, blue & 0xFF);
        }
    }
    return photo;
}

PageTemplate filledFullReport()
{
    PageTemplate page(fullReportDesign());
    for (const PageTemplate::Element& element : page.elements()) {
        if (element.spec.kind == ElementKind::Label)
            page.setText(element.spec.name, "Reinforced concrete, cast-in-place, with a long description");
    }
    page.setText("PDFTaxonomy",
                 "DX+PF /CR+CIP /LFM+DUC /DY+OF /CR+CIP /LFM+DUC /Y99 /HBET:3-5 /RES+RES2A /BPD "
                 "/PLFR /IRIR /EWMA /RSH1+RMT1+RWO /FC+FC1 /FOSSL");
    std::string summary;
    for (int sentence = 0; sentence < 12; ++sentence)
        summary += "A typical residential building of the region, found in towns and villages alike. ";
    page.setText("PDFObservations", summary);
    page.setText("warning", "");
    page.setPicture(syntheticPhoto());
    page.setPictureRect({196, 65, 267, 200});
    return page;
}

// Writes the page again and again, as one report file, and tells its size.
void writePage(benchmark::State& state, const PageTemplate& page)
{
    std::string folder = (std::filesystem::temp_directory_path() / "ardix-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder + "/house.pdf";
    for (auto _ : state)
        writeFileAtomically(path, pagePdf(page));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove_all(folder);
}

void writeFullReportPage(benchmark::State& state) { writePage(state, filledFullReport()); }
BENCHMARK(writeFullReportPage)->Unit(benchmark::kMillisecond);

// The full report page with its summary in Greek and Chinese, which the
// embedded fonts set.
void writeGreekAndChinesePage(benchmark::State& state)
{
    PageTemplate page = filledFullReport();
    std::string summary;
    for (int sentence = 0; sentence < 8; ++sentence)
        summary += "Φέρουσα τοιχοποιία από οπτόπλινθους με ξύλινα πατώματα. 北京的砖混结构住宅，木楼板和瓦屋面。 ";
    page.setText("PDFObservations", summary);
    writePage(state, page);
}
BENCHMARK(writeGreekAndChinesePage)->Unit(benchmark::kMillisecond);

void layOutFullReportPage(benchmark::State& state)
{
    const PageTemplate page = filledFullReport();
    for (auto _ : state)
        benchmark::DoNotOptimize(layoutPage(page));
}
BENCHMARK(layOutFullReportPage)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
