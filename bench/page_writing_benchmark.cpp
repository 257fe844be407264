// Writing a full report page: every text filled and a 693 x 520 photo in its
// frame, laid out, made into a PDF and written to a file. Goal: under 50 ms.
// The same page with a long Greek and Chinese summary, set in embedded fonts:
// under 100 ms.
// One batch row's page in Greek, in Chinese and in Arabic (title, authors,
// summary; the attributes its taxonomy string decodes to; no photo), made into
// a PDF in memory: the page writer's own time. Goal: no slower than the
// ReportLab peer of bench/peer/compare.sh writes the same rows, whose ratio
// that script prints (about 3.5 to 5 ms a row there, process and file included).

#include "model/controls.h"
#include "model/taxonomy_decoder.h"
#include "reports/files/report_files.h"
#include "reports/layout/layout.h"
#include "reports/pdf/page_pdf.h"
#include "reports/typology/report_content.h"
#include "reports/typology/templates.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>

namespace {

using namespace ardix::reports;

// A photo-like picture: smooth shading with fine grain, which compresses about as badly as a real photo.
Bitmap syntheticPhoto()
{
    Bitmap photo(693, 520);
    std::uint32_t seed = 12345;
    for (int y = 0; y < photo.height(); ++y) {
        const std::span<Pixel> line = photo.row(y);
        for (std::size_t x = 0; x < line.size(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = static_cast<int>(seed >> 28);
            const int red = int(x) * 255 / 693 + grain, green = y * 255 / 520 + grain, blue = (int(x) + y) / 5 + grain;
            line[x] = rgb(red, green, blue);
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

struct RowTexts {
    const char* title;
    const char* authors;
    const char* summary;
};

// The texts of bench/peer/compare.sh's inventories.
constexpr RowTexts kGreekRow = {
    "Φέρουσα τοιχοποιία από οπτόπλινθους 1", "Ομάδα αυτοψίας Αθηνών",
    "Τετραώροφο κτίριο κατοικιών από οπλισμένο σκυρόδεμα, χυτό επί τόπου, με πλαίσια και πλάκες. Χτίστηκε το 1985 "
    "σε αστική περιοχή και έχει ισόγειο καταστημάτων. Οι τοιχοπληρώσεις είναι από οπτόπλινθους και η στέγη είναι "
    "επίπεδη."};
constexpr RowTexts kChineseRow = {
    "北京的钢筋混凝土住宅楼 1", "北京市建筑调查组",
    "四层现浇钢筋混凝土框架住宅，建于一九八五年，位于城市居住区，底层为商铺。填充墙为烧结砖，楼板为现浇混凝土，屋面"
    "为平屋顶。结构延性良好，未见明显裂缝。"};
constexpr RowTexts kArabicRow = {
    "مبنى سكني من الخرسانة المسلحة 1", "فريق المسح الميداني في عمان",
    "مبنى سكني من أربعة طوابق من الخرسانة المسلحة المصبوبة في الموقع، بإطارات وبلاطات. بني عام ١٩٨٥ في منطقة حضرية "
    "وفي طابقه الأرضي محلات تجارية. جدران الملء من الطوب والسقف مستو."};

// The full report of a batch row: its taxonomy string decoded, its texts typed in.
PageTemplate rowPage(const RowTexts& texts)
{
    ardix::Description description;
    ardix::applySteps(
        description,
        ardix::decodeTaxonomy("DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC/YEX:1985/HAPP:4///////FC/").steps);
    ardix::controls::setText(description, ardix::Control::ReportTitle, texts.title);
    ardix::controls::setText(description, ardix::Control::Authors, texts.authors);
    ardix::controls::setText(description, ardix::Control::Observations, texts.summary);
    PageTemplate page(fullReportDesign());
    fillFullReport(page, description);
    return page;
}

void writeRowPage(benchmark::State& state, const RowTexts& texts)
{
    const PageTemplate page = rowPage(texts);
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = pagePdf(page).size();
    state.counters["bytes"] = static_cast<double>(bytes);
}

void writeGreekRowPage(benchmark::State& state) { writeRowPage(state, kGreekRow); }
BENCHMARK(writeGreekRowPage)->Unit(benchmark::kMillisecond);
void writeChineseRowPage(benchmark::State& state) { writeRowPage(state, kChineseRow); }
BENCHMARK(writeChineseRowPage)->Unit(benchmark::kMillisecond);
void writeArabicRowPage(benchmark::State& state) { writeRowPage(state, kArabicRow); }
BENCHMARK(writeArabicRowPage)->Unit(benchmark::kMillisecond);

void layOutFullReportPage(benchmark::State& state)
{
    const PageTemplate page = filledFullReport();
    for (auto _ : state)
        benchmark::DoNotOptimize(layoutPage(page));
}
BENCHMARK(layOutFullReportPage)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
