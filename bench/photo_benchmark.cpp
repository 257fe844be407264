// Uploading a large JPEG photo (decoded only as finely as its stored size
// needs, then rescaled) against a plain full-size decode of the same file.
// The counter "ratio" is upload time over full-decode time, both measured in
// the same iterations. The sideways photo, tagged as taken with a phone held
// upright, is turned upright while it is decoded.

#include "reports/photo/photo.h"

#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

#include <sys/resource.h>

namespace {

long peakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A GIF of 35 bytes whose screen and frame claim 10000 x 10000 pixels (400 MB
// decoded) is refused by its declared size, within the budget of one
// picture. The counter is the growth of the process's peak resident memory
// over the loads, in megabytes; it runs first, before larger photos raise the peak.
void BM_GifScreenBomb(benchmark::State& state)
{
    using namespace std::string_literals;
    const QTemporaryDir dir;
    const std::string path = dir.filePath("bomb.gif").toStdString();
    std::ofstream(path, std::ios::binary) << "GIF89a\x10\x27\x10\x27\x80\0\0\0\0\0\xFF\xFF\xFF"
                                             ",\0\0\0\0\x10\x27\x10\x27\0\x02\x02\x44\x01\0;"s;
    const long before = peakResidentKilobytes();
    for (auto _ : state) {
        try {
            ardix::reports::uploadPhoto(path);
            state.SkipWithError("the bomb was loaded");
        } catch (const ardix::reports::PhotoError&) { }
    }
    state.counters["peak_growth_MB"] = double(peakResidentKilobytes() - before) / 1024;
}
BENCHMARK(BM_GifScreenBomb);

// A 6000 x 4000 picture like a camera's: smooth shading under fine noise, so
// that the entropy decoding costs what it costs for a real photo.
class LargeJpeg {
public:
    explicit LargeJpeg(QImageIOHandler::Transformations orientation)
    {
        QImage picture(6000, 4000, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                const int noise = int((std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u) >> 27);
                line[x] = qRgb(x * 200 / picture.width() + noise, y * 200 / picture.height() + noise,
                               (x + y) * 100 / (picture.width() + picture.height()) + 2 * noise);
            }
        }
        QImageWriter writer(QString::fromStdString(path_), "jpeg");
        writer.setQuality(90);
        writer.setTransformation(orientation); // written as the EXIF orientation
        if (!dir_.isValid() || !writer.write(picture))
            throw std::runtime_error("Cannot write the benchmark photo " + path_);
    }

    const std::string& path() const { return path_; }

private:
    QTemporaryDir dir_;
    std::string path_ = dir_.filePath("large.jpg").toStdString();
};

void uploadAgainstFullDecode(benchmark::State& state, const LargeJpeg& photo)
{
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> upload{}, fullDecode{};
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(ardix::reports::uploadPhoto(photo.path()));
        const auto uploaded = Clock::now();
        benchmark::DoNotOptimize(ardix::reports::loadPhoto(photo.path()));
        const auto decoded = Clock::now();

        state.SetIterationTime(std::chrono::duration<double>(uploaded - start).count());
        upload += uploaded - start;
        fullDecode += decoded - uploaded;
    }
    const double iterations = double(state.iterations());
    state.counters["upload_ms"] = 1000 * upload.count() / iterations;
    state.counters["full_decode_ms"] = 1000 * fullDecode.count() / iterations;
    state.counters["ratio"] = upload / fullDecode;
}
void BM_UploadAgainstFullDecode(benchmark::State& state)
{
    static const LargeJpeg photo(QImageIOHandler::TransformationNone);
    uploadAgainstFullDecode(state, photo);
}
BENCHMARK(BM_UploadAgainstFullDecode)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SidewaysUploadAgainstFullDecode(benchmark::State& state)
{
    static const LargeJpeg photo(QImageIOHandler::TransformationRotate90);
    uploadAgainstFullDecode(state, photo);
}
BENCHMARK(BM_SidewaysUploadAgainstFullDecode)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
