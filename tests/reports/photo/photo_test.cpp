/*
 * Makes picture files in a temporary folder and reads them back in two ways: loadPhoto keeps the
 * picture's own size, and uploadPhoto rescales it to the size photoSize gives. Helpers write whole
 * files with libjpeg, Qt or byte by byte, and others patch the headers of those files to claim
 * false sizes or orientations. Input that cannot be read has to end in a PhotoError with an exact
 * message from both functions. The last tests skip files for the most part and hand made-up
 * uploads to BuildingPhoto, checking that the full and the reduced template stay alike.
 */
#include "reports/photo/photo.h"

#include "file_text.h"
#include "reports/layout/page_template.h"
#include "reports/typology/building_photo.h"
#include "reports/typology/templates.h"
#include "temporary_folder.h"

#include <QColor>
#include <QImage>
#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace ardix::reports {
namespace {

using namespace std::string_literals;
using testing::readFile;
using testing::writeFile;

// ---- Picture files written for the tests ----------------------------------

void writeJpeg(const std::string& path, int width, int height, J_COLOR_SPACE colorSpace, int components,
               const uchar* pixels, qsizetype bytesPerLine, bool progressive = false)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // This is libjpeg's default handler, which prints a message and ends the process on an error,
    // so a wrong parameter here stops the whole test program.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    jpeg_stdio_dest(&info, file);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = colorSpace;
    // The order matters: the defaults choose the file's colour space from in_color_space, which
    // must be set by now. They also reset the compression settings, so quality and progression
    // come after them and before jpeg_start_compress.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline itself, which is what ends the loop. Rows are
    // found by bytesPerLine and not by width, since QImage may pad them.
    while (info.next_scanline < info.image_height) {
        // libjpeg takes a pointer to non-const samples even for compressing, where it just reads
        // them.
        JSAMPROW row = const_cast<uchar*>(pixels + info.next_scanline * bytesPerLine);
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Writes out the buffered rest of the picture, so it has to come before fclose.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

void writeRgbJpeg(const std::string& path, const QImage& picture, bool progressive)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    // A pixel of Format_RGB32 is the number 0xffRRGGBB, stored on a little-endian machine as blue,
    // green, red and a filler byte. JCS_EXT_BGRX is libjpeg-turbo's name for that layout, so the
    // rows can be passed on without conversion.
    writeJpeg(path, rgb.width(), rgb.height(), JCS_EXT_BGRX, 4, rgb.constBits(), rgb.bytesPerLine(), progressive);
}

// This form with two parameters fits the function pointers in FileFormat and in the scaled
// decoding cases.
void writeJpeg(const std::string& path, const QImage& picture) { writeRgbJpeg(path, picture, false); }

void writeProgressiveJpeg(const std::string& path, const QImage& picture) { writeRgbJpeg(path, picture, true); }

// A GIF whose LZW data holds only literal codes: a clear code before the code
// table outgrows 9 bits spares the test an LZW compressor.
void writeGif(const std::string& path, const QImage& picture)
{
    // Going down to a palette may move the colours, which the tolerance of 40 for GIF in
    // kFileFormats allows for.
    const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8);
    QList<QRgb> palette = indexed.colorTable();
    // The header announces 256 colours, so exactly 768 palette bytes have to follow. Entries the
    // picture does not use up are filled with zero.
    palette.resize(256);

    std::string gif = "GIF89a";
    auto put16 = [&gif](int value) {
        gif += char(value & 0xff);
        gif += char(value >> 8);
    };
    put16(indexed.width());
    put16(indexed.height());
    // The s suffix keeps the zero bytes; as a plain char pointer the literal would end at the
    // first of them.
    gif += "\xF7\0\0"s; // a global palette of 256 colours
    for (QRgb colour : palette)
        gif += {char(qRed(colour)), char(qGreen(colour)), char(qBlue(colour))};
    gif += ',';
    put16(0);
    put16(0);
    put16(indexed.width());
    put16(indexed.height());
    gif += "\0\x08"s; // no local palette; 8-bit pixels, hence 9-bit codes

    // After a clear code the decoder's table begins again at 258 and gains an entry with each
    // literal but the first. 250 literals fill entries 258 to 506, still below 512, where codes
    // would grow to 10 bits.
    constexpr int kClear = 256, kEnd = 257, kLiteralsPerClear = 250;
    std::string data;
    unsigned bits = 0;
    int bitCount = 0;
    auto putCode = [&](int code) {
        // Codes are packed from the lowest bit up. At most 7 bits are left over from the code
        // before, so 9 more make 16 and fit easily. The loop then moves out whole bytes and keeps
        // the remainder.
        bits |= unsigned(code) << bitCount;
        for (bitCount += 9; bitCount >= 8; bitCount -= 8, bits >>= 8)
            data += char(bits & 0xff);
    };
    // Starting at the limit makes a clear code the first one written.
    int literals = kLiteralsPerClear;
    for (int y = 0; y < indexed.height(); ++y)
        for (int x = 0; x < indexed.width(); ++x) {
            if (literals == kLiteralsPerClear) {
                putCode(kClear);
                literals = 0;
            }
            putCode(indexed.pixelIndex(x, y));
            ++literals;
        }
    putCode(kEnd);
    // Fewer than 8 bits remain here; the unused high bits of the last byte are zero.
    if (bitCount > 0)
        data += char(bits);
    // GIF data goes in blocks of at most 255 bytes, each behind a byte with its length. The zero
    // length added after the loop ends the data, and the semicolon ends the file.
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t length = std::min<std::size_t>(255, data.size() - at);
        gif += char(length);
        gif.append(data, at, length);
    }
    gif += "\0;"s;
    writeFile(path, gif);
}

void writeBmp(const std::string& path, const QImage& picture)
{
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "BMP"));
}

void writePng(const std::string& path, const QImage& picture)
{
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
}

// A GIF of 35 bytes whose screen and only frame claim 10000 x 10000 pixels,
// 400 MB once decoded.
const std::string kGifScreenBomb = "GIF89a\x10\x27\x10\x27\x80\0\0" // screen, a palette of two colours
                                   "\0\0\0\xFF\xFF\xFF" // black and white
                                   ",\0\0\0\0\x10\x27\x10\x27\0" // the frame, at the top left
                                   "\x02\x02\x44\x01\0;"s; // 2-bit LZW: one black pixel and the end

// The PNG with its header chunk claiming another size (its checksum made anew).
std::string withPngSize(std::string png, int width, int height)
{
    // Signature and length take 8 + 4 = 12 bytes. The type takes 4 more, so the width lies at 16
    // and the height at 20, both with the high byte first.
    constexpr std::size_t kHeader = 12; // the chunk's type, after the signature and the chunk's length
    auto put32 = [&png](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = char(value >> (24 - 8 * i));
    };
    put32(kHeader + 4, std::uint32_t(width));
    put32(kHeader + 8, std::uint32_t(height));
    // The checksum is the usual CRC-32, begun with all bits set and inverted at the end. It covers
    // the type and the 13 data bytes, offsets 12 to 28, and is stored at 29. Without a new one the
    // decoder could reject the file for its checksum before its size mattered.
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t at = kHeader; at < kHeader + 4 + 13; ++at) {
        crc ^= uchar(png[at]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    put32(kHeader + 4 + 13, ~crc);
    return png;
}

// The JPEG with its frame header (baseline or progressive) claiming another size.
std::string withClaimedSize(std::string jpeg, int width, int height)
{
    // The walk begins behind the two-byte start marker. A segment is a two-byte marker and then a
    // length that counts its own two bytes, hence the step of 2 plus the length. Reaching the end
    // without a frame header is reported as a test failure.
    for (std::size_t at = 2; at + 9 < jpeg.size();) {
        const auto byte = [&](std::size_t i) { return int(uchar(jpeg[i])); };
        if (byte(at + 1) == 0xC0 || byte(at + 1) == 0xC2) {
            // Behind marker, length and one byte of precision the height comes first and then the
            // width, both with the high byte first: 60000 is stored as EA 60.
            jpeg[at + 5] = char(height >> 8);
            jpeg[at + 6] = char(height & 0xff);
            jpeg[at + 7] = char(width >> 8);
            jpeg[at + 8] = char(width & 0xff);
            return jpeg;
        }
        at += 2 + (byte(at + 2) << 8 | byte(at + 3));
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// The JPEG with an EXIF block right after its start marker, stating the
// orientation in a TIFF structure of either byte order.
std::string withOrientation(const std::string& jpeg, int orientation, bool bigEndian)
{
    std::string tiff;
    auto put = [&](unsigned value, int bytes) {
        // The shift picks the bytes from the high or the low end: 0x0112 becomes 01 12 in
        // big-endian order and 12 01 in little-endian order.
        for (int i = 0; i < bytes; ++i) {
            const int shift = 8 * (bigEndian ? bytes - 1 - i : i);
            tiff += char((value >> shift) & 0xff);
        }
    };
    tiff += bigEndian ? "MM" : "II";
    put(42, 2);
    put(8, 4); // the first directory follows the header
    put(1, 2); // one entry: orientation, one SHORT
    put(0x0112, 2);
    put(3, 2);
    put(1, 4);
    // The value field is four bytes wide and a SHORT sits in its first two in either byte order,
    // so the padding follows the value.
    put(unsigned(orientation), 2);
    put(0, 2);
    put(0, 4); // no further directory
    const std::string block = "Exif\0\0"s + tiff;
    // The segment's length counts its own two bytes: 6 bytes of Exif mark and 26 of TIFF make 32,
    // and the length says 34.
    const std::size_t length = block.size() + 2;
    return jpeg.substr(0, 2) + "\xFF\xE1"s + char(length >> 8) + char(length & 0xff) + block + jpeg.substr(2);
}

// Smooth, so that decoding at another scale changes little.
QImage gradient(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(255 * x / width, 255 * y / height, 255 * (x + y) / (width + height)));
    return picture;
}

constexpr QRgb kQuadrantColours[] = {qRgb(220, 30, 30), qRgb(30, 200, 40), qRgb(20, 40, 210), qRgb(250, 250, 250)};

// Top left, top right, bottom left, bottom right.
QImage quadrants(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    // The lower half adds 2 and the right half adds 1 to the colour's index, so the bottom right
    // corner is entry 3. Tests rely on this order when they list corners.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, kQuadrantColours[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)]);
    return picture;
}

QSize sizeOf(const Bitmap& bitmap) { return {bitmap.width(), bitmap.height()}; }

// Whether every pixel is fully opaque: what a 32-bit RGB bitmap holds.
bool isOpaque(const Bitmap& bitmap)
{
    for (int y = 0; y < bitmap.height(); ++y) {
        if (!std::ranges::all_of(bitmap.row(y), [](Pixel pixel) { return qAlpha(pixel) == 255; }))
            return false;
    }
    return true;
}

int colourDistance(QRgb a, QRgb b)
{
    // The largest difference of a single channel, so an error in one channel is not averaged away
    // by the other two. Alpha is left out.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

double meanDifference(const Bitmap& a, const Bitmap& b)
{
    // Both bitmaps must have the same size, since b is read at a's coordinates. The result is in
    // levels per channel, from 0 to 255.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Pixel p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// Both ways a photo file is read: as it stands, and rescaled for the report.
void (*const kLoads[])(const std::string& file) = {[](const std::string& file) { loadPhoto(file); },
                                                   [](const std::string& file) { uploadPhoto(file); }};

class PhotoFiles : public ::testing::Test {
protected:
    // The folder belongs to the fixture object, which GoogleTest makes anew for each test, so the
    // same name in two tests means two different files.
    std::string path(const char* name) const { return (folder_ / name).string(); }

private:
    testing::TemporaryFolder folder_;
};

// ---- Sizes ------------------------------------------------------------------

struct SizeCase {
    int width, height;
    PhotoSize expected; // bitmap width, height; frame left, width, height
};

// GoogleTest finds this by argument type and uses it in its messages, where it would otherwise
// print the raw bytes of the struct.
void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.width << " x " << c.height; }

// Up to a proportion of 3.2, which is 640 / 200, the height rules: 800 x 600 gives a bitmap of 520
// rows and 693 columns and a frame of 267 x 200, centred at 9 + (640 - 267) / 2 = 195.5, rounded
// to 196. From 3.2 on the width rules: 2000 x 500 gives 600 x 150 pixels in a frame of 640 x 160.
// Small pictures grow, as 100 x 80 shows.
const SizeCase kWorkedSizes[] = {
    {800, 600, {693, 520, 196, 267, 200}},  {600, 800, {390, 520, 254, 150, 200}}, {100, 80, {650, 520, 204, 250, 200}},
    {3199, 1000, {1663, 520, 9, 640, 200}}, {1600, 500, {600, 188, 9, 640, 200}},  {2000, 500, {600, 150, 9, 640, 160}},
};

const SizeCase kRoundingAndExtremes[] = {
    {1001, 1040, {500, 520, 233, 192, 200}}, // 500.5 and 192.5 go down to the even neighbour
    {1, 2000, {1, 520, 328, 1, 200}}, // sides that would round to nothing keep one pixel
    {5000, 1, {600, 1, 9, 640, 1}},
};

class PhotoSizeTest : public ::testing::TestWithParam<SizeCase> { };

TEST_P(PhotoSizeTest, FollowsTheHeightOrWidthRule)
{
    const SizeCase& c = GetParam();
    EXPECT_EQ(photoSize(c.width, c.height), c.expected);
}

INSTANTIATE_TEST_SUITE_P(WorkedSizes, PhotoSizeTest, ::testing::ValuesIn(kWorkedSizes));
INSTANTIATE_TEST_SUITE_P(RoundingAndExtremes, PhotoSizeTest, ::testing::ValuesIn(kRoundingAndExtremes));

TEST(PhotoSize, RejectsAnEmptyPicture) { EXPECT_THROW(photoSize(0, 600), std::invalid_argument); }

// ---- Every format through real files ------------------------------------

struct FileFormat {
    const char* extension;
    void (*write)(const std::string& path, const QImage& picture);
    // Largest difference allowed in a channel: 0 for BMP and PNG, which keep colours exactly, and
    // 40 for JPEG and GIF.
    int colourTolerance;
};

void PrintTo(const FileFormat& f, std::ostream* out) { *out << f.extension; }

// The extensions are in mixed case on purpose, as the choice of decoder must not depend on it.
const FileFormat kFileFormats[] = {
    {"JPG", writeJpeg, 40}, {"jpeg", writeJpeg, 40}, {"Bmp", writeBmp, 0}, {"png", writePng, 0}, {"GIF", writeGif, 40},
};

class PhotoFormatTest : public PhotoFiles, public ::testing::WithParamInterface<FileFormat> {
protected:
    // Must run inside a parameterised test, because both the extension and the writer come from
    // GetParam().
    std::string write(const char* name, const QImage& picture)
    {
        std::string file = path((name + "."s + GetParam().extension).c_str());
        GetParam().write(file, picture);
        return file;
    }
};

TEST_P(PhotoFormatTest, UploadGivesTheWorkedSizes)
{
    for (const SizeCase& c : kWorkedSizes) {
        SCOPED_TRACE(::testing::PrintToString(c));
        // The file is overwritten for each size and read back before the next one is written.
        const PhotoUpload upload = uploadPhoto(write("photo", gradient(c.width, c.height)));
        EXPECT_EQ(upload.size, c.expected);
        EXPECT_EQ(sizeOf(upload.bitmap), QSize(c.expected.bitmapWidth, c.expected.bitmapHeight));
        EXPECT_TRUE(isOpaque(upload.bitmap));
    }
}

TEST_P(PhotoFormatTest, LoadKeepsSizeColoursAndOrientation)
{
    const Bitmap bitmap = loadPhoto(write("quadrants", quadrants(64, 48)));
    ASSERT_EQ(sizeOf(bitmap), QSize(64, 48));
    // These are the middles of the quadrants in the order of kQuadrantColours, so index i serves
    // both. They lie 12 pixels or more from the colour borders, where JPEG would smear.
    const QPoint centres[] = {{16, 12}, {48, 12}, {16, 36}, {48, 36}};
    for (int i = 0; i < 4; ++i)
        EXPECT_LE(colourDistance(bitmap.pixel(centres[i].x(), centres[i].y()), kQuadrantColours[i]),
                  GetParam().colourTolerance)
            << "quadrant " << i;
}

INSTANTIATE_TEST_SUITE_P(Extensions, PhotoFormatTest, ::testing::ValuesIn(kFileFormats),
                         [](const auto& row) { return std::string(row.param.extension); });

TEST_F(PhotoFiles, TransparencyBecomesWhite)
{
    QImage picture(8, 8, QImage::Format_ARGB32);
    // Transparent is black with alpha 0, so a loader that merely dropped the alpha would give
    // black here and not white.
    picture.fill(Qt::transparent);
    const std::string file = path("clear.png");
    writePng(file, picture);

    const Bitmap bitmap = loadPhoto(file);
    EXPECT_TRUE(isOpaque(bitmap));
    EXPECT_EQ(bitmap.pixel(4, 4), qRgb(255, 255, 255));
}

// ---- JPEG specifics -----------------------------------------------------

TEST_F(PhotoFiles, ScaledJpegDecodeMatchesAFullDecode)
{
    // The large pictures end far smaller than they are stored, 2400 x 1800 at 693 x 520 for
    // example, which leaves room to decode at a reduced scale. The 100 x 80 one has to grow
    // instead.
    const struct {
        QSize size;
        void (*write)(const std::string& path, const QImage& picture) = nullptr;
    } cases[] = {
        {{2400, 1800}, writeJpeg},
        {{3199, 1000}, writeJpeg},
        {{1600, 500}, writeJpeg},
        {{2000, 500}, writeJpeg},
        {{6000, 400}, writeJpeg},
        {{100, 80}, writeJpeg},
        {{2400, 1800}, writeProgressiveJpeg},
        {{1600, 500}, writeProgressiveJpeg},
    };
    for (const auto& [size, write] : cases) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                     (write == writeProgressiveJpeg ? " progressive" : ""));
        const std::string file = path("scaled.jpg");
        write(file, gradient(size.width(), size.height()));

        const PhotoUpload upload = uploadPhoto(file);
        // The reference takes the long way: decode the whole picture, then rescale it.
        Bitmap full = loadPhoto(file);
        ASSERT_EQ(sizeOf(full), size);
        const PhotoSize expected = photoSize(full.width(), full.height());
        // ResizeBMP changes full in place, so the expected size has to be worked out from the
        // stored size before this call.
        ResizeBMP(full, expected.bitmapWidth, expected.bitmapHeight);

        EXPECT_EQ(upload.size, expected);
        ASSERT_EQ(sizeOf(upload.bitmap), sizeOf(full));
        // The two ways filter differently and need not agree exactly; on a smooth gradient they
        // may differ by less than two levels on average.
        EXPECT_LT(meanDifference(upload.bitmap, full), 2.0);
    }
}

TEST_F(PhotoFiles, JpegColourSpacesBecomeRgb)
{
    struct Case {
        const char* name;
        J_COLOR_SPACE colorSpace;
        std::vector<uchar> pixel;
        QRgb expected;
    };
    const Case cases[] = {
        {"grey.jpg", JCS_GRAYSCALE, {90}, qRgb(90, 90, 90)},
        // Inks inverted as Adobe stores them: cyan 0, magenta 1, yellow 1, black 0.
        {"cmyk.jpg", JCS_CMYK, {255, 0, 0, 255}, qRgb(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int components = int(c.pixel.size());
        std::vector<uchar> pixels;
        // A picture of one flat colour hardly changes when compressed, which is why a tolerance of
        // 3 is enough below.
        for (int i = 0; i < 16 * 16; ++i)
            pixels.insert(pixels.end(), c.pixel.begin(), c.pixel.end());
        writeJpeg(path(c.name), 16, 16, c.colorSpace, components, pixels.data(), qsizetype{16} * components);

        const Bitmap bitmap = loadPhoto(path(c.name));
        ASSERT_EQ(sizeOf(bitmap), QSize(16, 16));
        EXPECT_LE(colourDistance(bitmap.pixel(8, 8), c.expected), 3);
    }
}

TEST_F(PhotoFiles, JpegCutShortLoadsWhatItHolds)
{
    const std::string whole = path("whole.jpg"), cut = path("cut.jpg");
    writeJpeg(whole, gradient(400, 300));
    const std::string bytes = readFile(whole);
    // Half of the bytes still hold the headers. To libjpeg a premature end is a warning and not an
    // error, so the bitmap keeps its full size and the test does not look at its colours.
    writeFile(cut, bytes.substr(0, bytes.size() / 2));

    EXPECT_EQ(sizeOf(loadPhoto(cut)), QSize(400, 300));
}

struct OrientationCase {
    int tag;
    QSize upright; // of a 1600 x 800 picture
    // For tag 6 the list {2, 0, 3, 1} says that the blue quadrant stored at the bottom left is
    // seen at the top left, as after a quarter turn clockwise.
    std::array<int, 4> corners; // the stored quadrants seen top left, top right, bottom left, bottom right
};

void PrintTo(const OrientationCase& c, std::ostream* out) { *out << "orientation " << c.tag; }

class JpegOrientation : public PhotoFiles, public ::testing::WithParamInterface<OrientationCase> {
protected:
    void expectCorners(const Bitmap& bitmap) const
    {
        const int w = bitmap.width(), h = bitmap.height();
        // The points are taken from the bitmap's own size, so the same check serves the full
        // picture and the rescaled upload.
        const QPoint centres[] = {{w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
        for (int i = 0; i < 4; ++i)
            EXPECT_LE(
                colourDistance(bitmap.pixel(centres[i].x(), centres[i].y()), kQuadrantColours[GetParam().corners[i]]),
                40)
                << "corner " << i;
    }
};

TEST_P(JpegOrientation, TurnsThePictureUprightFirst)
{
    const OrientationCase& c = GetParam();
    // Written once; the loop adds the EXIF block to these same bytes in both byte orders.
    writeJpeg(path("stored.jpg"), quadrants(1600, 800));
    for (bool bigEndian : {true, false}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const std::string file = path("tagged.jpg");
        writeFile(file, withOrientation(readFile(path("stored.jpg")), c.tag, bigEndian));

        const Bitmap full = loadPhoto(file);
        ASSERT_EQ(sizeOf(full), c.upright);
        expectCorners(full);

        const PhotoUpload upload = uploadPhoto(file); // decoded at a reduced scale
        // The size must follow from the upright picture: for tag 6 that is 800 x 1600 and a bitmap
        // of 260 x 520, where the stored 1600 x 800 would give 1040 x 520.
        EXPECT_EQ(upload.size, photoSize(c.upright.width(), c.upright.height()));
        ASSERT_EQ(sizeOf(upload.bitmap), QSize(upload.size.bitmapWidth, upload.size.bitmapHeight));
        expectCorners(upload.bitmap);
    }
}

// Stored quadrants: 0 red top left, 1 green top right, 2 blue bottom left, 3 white bottom right.
INSTANTIATE_TEST_SUITE_P(ExifTags, JpegOrientation,
                         ::testing::Values(OrientationCase{1, {1600, 800}, {0, 1, 2, 3}},
                                           OrientationCase{2, {1600, 800}, {1, 0, 3, 2}}, // mirrored
                                           OrientationCase{3, {1600, 800}, {3, 2, 1, 0}}, // half round
                                           OrientationCase{4, {1600, 800}, {2, 3, 0, 1}}, // flipped
                                           OrientationCase{5, {800, 1600}, {0, 2, 1, 3}}, // transposed
                                           OrientationCase{6, {800, 1600}, {2, 0, 3, 1}}, // clockwise
                                           OrientationCase{7, {800, 1600}, {3, 1, 2, 0}}, // transverse
                                           OrientationCase{8, {800, 1600}, {1, 3, 0, 2}}, // anticlockwise
                                           OrientationCase{9, {1600, 800}, {0, 1, 2, 3}}), // no such tag
                         [](const auto& row) { return std::to_string(row.param.tag); });

// ---- Failures -----------------------------------------------------------

TEST_F(PhotoFiles, FailuresGiveTheirMessages)
{
    // The text begins with T and h, the bytes 0x54 0x68 that the message for garbage.jpg quotes.
    const std::string garbage = "This is no picture at all, just some text.";
    writeFile(path("photo.tif"), garbage);
    writeFile(path("Photo.Tiff"), garbage);
    writeFile(path("photo"), garbage);
    writeFile(path("photo."), garbage);
    std::filesystem::create_directory(path("folder.bmp"));
    writeFile(path("garbage.jpg"), garbage);
    writeFile(path("empty.jpeg"), "");
    writeFile(path("garbage.bmp"), garbage);
    writeFile(path("garbage.gif"), garbage);
    writeFile(path("garbage.png"), garbage);
    writePng(path("picture.png"), gradient(40, 30));
    // A sound PNG under the name of a BMP must be refused, so the extension decides the decoder
    // and not the content.
    writeFile(path("png-inside.bmp"), readFile(path("picture.png")));

    writeJpeg(path("small.jpg"), gradient(40, 30));
    // The picture data stays that of 40 x 30 pixels; just the header lies, so the refusal has to
    // come from the claimed size.
    writeFile(path("huge.jpg"), withClaimedSize(readFile(path("small.jpg")), 60000, 60000));
    writeFile(path("huge-sideways.jpg"),
              withOrientation(withClaimedSize(readFile(path("small.jpg")), 60000, 30000), 6, true));
    // Decoding a progressive JPEG at any scale buffers all of its coefficients.
    writeProgressiveJpeg(path("progressive.jpg"), gradient(40, 30));
    writeFile(path("huge-progressive.jpg"), withClaimedSize(readFile(path("progressive.jpg")), 30000, 30000));
    // A 12000 x 12000 bitmap header (width and height at bytes 18 and 22) on a small file.
    writeBmp(path("small.bmp"), gradient(40, 30));
    std::string hugeBmp = readFile(path("small.bmp"));
    // The four bytes are little-endian: 0x2EE0 is 12000.
    for (int at : {18, 22})
        hugeBmp.replace(at, 4, "\xE0\x2E\0\0"s);
    writeFile(path("huge.bmp"), hugeBmp);
    writeFile(path("huge.png"), withPngSize(readFile(path("picture.png")), 20000, 20000));
    // 60 bytes hold the 8 bytes of signature and the 25 of the header chunk, so the size can be
    // read but the pixels are missing.
    writeFile(path("cut.png"), readFile(path("picture.png")).substr(0, 60));
    writeFile(path("bomb.gif"), kGifScreenBomb);
    // A frame far larger than its screen of one pixel.
    std::string frameBomb = kGifScreenBomb;
    // Bytes 6 to 9 are the screen's width and height, set to 1 here, while the frame goes on
    // claiming 10000 x 10000. Checking the screen alone would let it through.
    frameBomb.replace(6, 4, "\x01\0\x01\0"s);
    writeFile(path("frame-bomb.gif"), frameBomb);
    writeGif(path("picture.gif"), gradient(40, 30));
    // Screen header, palette, frame header and code size take 13 + 768 + 10 + 1 = 792 bytes, so
    // the cut falls inside the first data block.
    writeFile(path("cut.gif"), readFile(path("picture.gif")).substr(0, 900));
    // Keeps the 13 bytes of header and the palette and puts the end mark right behind them.
    writeFile(path("no-frame.gif"), readFile(path("picture.gif")).substr(0, 13 + 3 * 256) + ";");
    // 1200 pixels at 24 bits need 3600 bytes, so the cut falls among the pixels and the headers
    // stay whole.
    writeFile(path("cut.bmp"), readFile(path("small.bmp")).substr(0, 1000));
    // The width occupies bytes 18 to 21, so the file ends in the middle of it.
    writeFile(path("header-only.bmp"), readFile(path("small.bmp")).substr(0, 20));
    // Files that would block a read or never end.
    ASSERT_EQ(mkfifo(path("pipe.jpg").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", path("zero.gif"));
    std::filesystem::create_symlink("/dev/null", path("null.png"));
    // Linux reports this as a regular file of size zero although reading it gives text. It is
    // expected to be refused like the devices, so looking at the file type alone does not satisfy
    // this case.
    std::filesystem::create_symlink("/proc/self/status", path("status.png"));
    // Binding a Unix socket creates a file at its address. Closing the socket does not delete that
    // file; it goes with the temporary folder.
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The copy stops one byte short of the array, and address was zeroed above, so the path stays
    // terminated.
    path("socket.bmp").copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const auto notRegular = [this](const char* name) {
        return "Cannot open file \"" + path(name) + "\". Not a regular file";
    };

    // The extension is judged before the file is touched: folder.jpg/photo does not exist, yet the
    // message is about its extension, and the dot in the folder's name does not count as one. The
    // message quotes the extension as it was typed. Numbers of JPEG errors come from jerror.h, so
    // they match the library the test is built with.
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {path("photo.tif"), "Unknown picture file extension (.tif)"},
        {path("Photo.Tiff"), "Unknown picture file extension (.Tiff)"},
        {path("photo"), "Unknown picture file extension (.)"},
        {path("photo."), "Unknown picture file extension (.)"},
        {path("folder.jpg/photo"), "Unknown picture file extension (.)"},
        {path("nowhere.jpg"), "Cannot open file \"" + path("nowhere.jpg") + "\". No such file or directory"},
        {path("folder.bmp"), "Cannot open file \"" + path("folder.bmp") + "\". Is a directory"},
        {path("garbage.jpg"),
         "JPEG error #" + std::to_string(JERR_NO_SOI) +
             "\nThe file is damaged or is not a JPEG picture (libjpeg: Not a JPEG file: starts with 0x54 0x68)"},
        {path("empty.jpeg"),
         "JPEG error #" + std::to_string(JERR_INPUT_EMPTY) +
             "\nThe file is damaged or is not a JPEG picture (libjpeg: Empty input file)"},
        {path("garbage.bmp"), "Bitmap image is not valid"},
        {path("png-inside.bmp"), "Bitmap image is not valid"},
        {path("garbage.gif"), "GIF image is not valid"},
        {path("garbage.png"), "PNG image is not valid"},
        {path("huge.jpg"), "Picture too large (60000 x 60000 pixels)"},
        {path("huge-sideways.jpg"), "Picture too large (30000 x 60000 pixels)"}, // the size stood upright
        {path("huge-progressive.jpg"), "Picture too large (30000 x 30000 pixels)"},
        {path("huge.bmp"), "Picture too large (12000 x 12000 pixels)"},
        {path("huge.png"), "Picture too large (20000 x 20000 pixels)"},
        {path("cut.png"), "PNG image is not valid"},
        {path("bomb.gif"), "Picture too large (10000 x 10000 pixels)"},
        {path("frame-bomb.gif"), "Picture too large (10000 x 10000 pixels)"},
        {path("cut.gif"), "GIF image is not valid"},
        {path("no-frame.gif"), "GIF image is not valid"},
        {path("cut.bmp"), "Bitmap image is not valid"},
        {path("header-only.bmp"), "Bitmap image is not valid"},
        {path("pipe.jpg"), notRegular("pipe.jpg")},
        {path("zero.gif"), notRegular("zero.gif")},
        {path("null.png"), notRegular("null.png")},
        {path("status.png"), notRegular("status.png")},
        {path("socket.bmp"), notRegular("socket.bmp")},
    };
    // The rules hold for the whole process, so they are reset after the loop to keep later tests
    // unaffected.
    QLoggingCategory::setFilterRules(QString(kPhotoLibraryCategory) + "=false");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        for (auto load : kLoads) {
            // The decoders' own messages go through Qt's logging, whose
            // photo libraries' category is silenced here: nothing goes to
            // standard error past it, which loads on several threads at
            // once could not silence.
            ::testing::internal::CaptureStderr();
            // A capture has to be ended before the next one begins. ADD_FAILURE does not leave the
            // function, so the captured text is collected below even when a file loads by mistake.
            try {
                load(c.file);
                ADD_FAILURE() << "loaded";
            } catch (const PhotoError& error) {
                EXPECT_EQ(error.what(), c.message);
            }
            EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        }
    }
    QLoggingCategory::setFilterRules({});
    close(listening);
}

// ---- BMP headers --------------------------------------------------------

// The fields of a BMP file's headers that say how many pixels it holds.
struct BmpFields {
    // Both sides are 64 bits wide so that a case can state the extremes of a 32-bit field without
    // overflow.
    std::int64_t width = 3;
    std::int64_t height = 2; // negative: rows stored from the top down
    std::uint32_t bitsPerPixel = 24;
    std::uint32_t compression = 0;
    std::uint32_t infoSize = 40; // 12 is the oldest header, of 16-bit sides and no compression
};

// A BMP file made byte by byte: its file and info headers, then pixelBytes
// bytes of pixels, whatever the headers claim.
std::string craftedBmp(const BmpFields& fields, std::size_t pixelBytes)
{
    std::string bmp;
    // Writes the low bytes first. A negative side arrives in two's complement, so -2 in four bytes
    // becomes FE FF FF FF.
    auto put = [&bmp](std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp += char(value >> (8 * i) & 0xff);
    };
    const bool core = fields.infoSize == 12;
    // The file header takes 14 bytes, so the pixels begin at 54 behind the common info header and
    // at 26 behind the oldest one.
    const std::uint32_t pixelsAt = 14 + fields.infoSize;
    bmp += "BM";
    put(pixelsAt + pixelBytes, 4);
    put(0, 4); // reserved
    put(pixelsAt, 4);
    put(fields.infoSize, 4);
    put(std::uint64_t(fields.width), core ? 2 : 4);
    put(std::uint64_t(fields.height), core ? 2 : 4);
    put(1, 2); // one plane
    put(fields.bitsPerPixel, 2);
    if (!core)
        put(fields.compression, 4);
    // With an info header of 40 bytes this fills 34 to 53 with zeros; with one of 12 the header is
    // complete and nothing is added.
    bmp.resize(pixelsAt, '\0'); // the rest of the info header left empty
    bmp.append(pixelBytes, '\x7f');
    return bmp;
}

// A header is held against its file before anything is decoded: a picture
// without pixels, rows the file cannot hold, or compressed rows, which
// stb_image would read as stored ones, are refused at once.
TEST_F(PhotoFiles, BmpHeadersAreHeldAgainstTheirFile)
{
    // The smallest 32-bit number. Its absolute value, 2147483648, does not fit into 32 signed
    // bits, so the height cannot simply be negated in an int.
    constexpr std::int64_t kMax = 2147483647, kMin = -kMax - 1;
    const std::string invalid = "Bitmap image is not valid";
    // Rows are padded to four bytes: three 24-bit pixels take 9 bytes and fill 12, so two rows
    // need 24. The run length case has bytes enough for stored rows and must fail for its
    // compression. 8000 x 8000 is within the size limit but needs 192 MB, so it is called invalid,
    // not too large. In the oldest header 65535 is unsigned; read as signed it would be -1.
    const struct {
        const char* name;
        BmpFields fields;
        std::size_t pixelBytes; // 12 is one row of three 24-bit pixels
        std::string message; // empty: the picture loads, |width x height| pixels
    } cases[] = {
        {"rows as long as the file", {}, 24, ""},
        {"rows from the top down", {.height = -2}, 24, ""},
        {"oldest header", {.infoSize = 12}, 24, ""},
        {"one byte short", {}, 23, invalid},
        {"no height", {.height = 0}, 24, invalid},
        {"no width", {.width = 0}, 24, invalid},
        {"negative width", {.width = -3}, 24, invalid},
        {"bogus compression, 8192 x 8192 in 153 bytes", {8192, 8192, 24, 0xFFFFFFFF}, 99, invalid},
        {"unknown compression", {.compression = 7}, 24, invalid},
        {"run lengths", {.bitsPerPixel = 8, .compression = 1}, 24, invalid},
        {"no bits per pixel", {.bitsPerPixel = 0}, 24, invalid},
        {"unknown info header", {.infoSize = 64}, 24, invalid},
        {"8000 x 8000 stored in 99 bytes", {8000, 8000}, 99, invalid},
        {"8000 x 8000 from the top down in 99 bytes", {8000, -8000}, 99, invalid},
        {"widest and lowest", {kMax, kMin}, 99, invalid},
        {"widest and highest", {kMax, kMax, 32}, 99, "Picture too large (2147483647 x 2147483647 pixels)"},
        {"widest, one row", {kMax, 1, 32}, 99, "Picture too large (2147483647 x 1 pixels)"},
        {"huge from the top down", {12000, -12000}, 99, "Picture too large (12000 x 12000 pixels)"},
        {"huge oldest header",
         {.width = 65535, .height = 65535, .infoSize = 12},
         99,
         "Picture too large (65535 x 65535 pixels)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string crafted = path("crafted.bmp");
        writeFile(crafted, craftedBmp(c.fields, c.pixelBytes));
        for (auto load : kLoads) {
            // Stays empty when the picture loads, so one comparison covers the good headers and
            // the refused ones.
            std::string message;
            try {
                load(crafted);
            } catch (const PhotoError& error) {
                message = error.what();
            }
            EXPECT_EQ(message, c.message);
        }
        if (c.message.empty()) {
            // The sign of the height gives the order of the rows; the bitmap's height is positive
            // either way.
            EXPECT_EQ(sizeOf(loadPhoto(crafted)), QSize(int(c.fields.width), int(std::abs(c.fields.height))));
        }
    }
}

// ---- Rescaling ----------------------------------------------------------

TEST(ResizeBMP, ShrinkingAveragesEverySourcePixel)
{
    // One white column in four: a sampling filter would show stripes.
    Bitmap bitmap(400, 8);
    for (int x = 0; x < bitmap.width(); ++x)
        for (int y = 0; y < bitmap.height(); ++y)
            bitmap.setPixel(x, y, x % 4 == 3 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));

    // One target column covers four source columns, of which one is white: 255 / 4 = 63.75, so 64
    // is expected in each column, with 2 levels to spare for rounding.
    ResizeBMP(bitmap, 100, 2);

    ASSERT_EQ(sizeOf(bitmap), QSize(100, 2));
    for (int x = 0; x < bitmap.width(); ++x)
        EXPECT_NEAR(qGray(bitmap.pixel(x, 1)), 64, 2) << "column " << x;
}

TEST(ResizeBMP, GrowingBlendsNeighbours)
{
    Bitmap bitmap(2, 1);
    bitmap.setPixel(0, 0, qRgb(0, 0, 0));
    bitmap.setPixel(1, 0, qRgb(255, 255, 255));

    ResizeBMP(bitmap, 10, 1);

    ASSERT_EQ(sizeOf(bitmap), QSize(10, 1));
    // Counts the pixels that are neither black nor white. Copying the nearest pixel would also
    // give rising greys but no blends, so the count is what tells the two apart.
    int blends = 0;
    for (int x = 1; x < bitmap.width(); ++x) {
        EXPECT_GE(qGray(bitmap.pixel(x, 0)), qGray(bitmap.pixel(x - 1, 0)));
        blends += qGray(bitmap.pixel(x, 0)) % 255 != 0;
    }
    EXPECT_GE(blends, 3);
}

// ---- Placing in the report templates ------------------------------------

constexpr Rect kDesignedFrame{9, 65, 640, 200};

// Builds an upload without a file. The fill colour depends on the size, so two photos can be told
// apart: 800 x 600 gives (32, 88, 7) and 2000 x 500 gives (208, 244, 7).
PhotoUpload photoOf(int width, int height)
{
    const PhotoSize size = photoSize(width, height);
    return {Bitmap(size.bitmapWidth, size.bitmapHeight, rgb(width % 256, height % 256, 7)), size};
}

class BuildingPhotoTest : public PhotoFiles {
protected:
    void expectInBoth(const Bitmap& picture, const Rect& frame, const std::string& warning)
    {
        // Both templates are compared with the same values, so a change that reached one page and
        // not the other fails here.
        for (const PageTemplate* page : {&templates_.full, &templates_.reduced}) {
            EXPECT_EQ(page->picture(), picture);
            EXPECT_EQ(page->pictureRect(), frame);
            EXPECT_EQ(page->text("warning"), warning);
        }
    }

    ReportTemplates templates_;
    // Declared after templates_, because members are initialised in the order of their declaration
    // and the templates have to exist before they are passed on.
    BuildingPhoto photo_{templates_.full, templates_.reduced};
};

TEST_F(BuildingPhotoTest, StartsWithoutPhoto)
{
    EXPECT_FALSE(photo_.isPlaced());
    expectInBoth(Bitmap(), kDesignedFrame, "Picture not available");
}

TEST_F(BuildingPhotoTest, PlacingFitsBothFramesAndEmptiesTheWarnings)
{
    const PhotoUpload upload = photoOf(800, 600);
    photo_.place(upload);

    EXPECT_TRUE(photo_.isPlaced());
    EXPECT_EQ(photo_.size(), upload.size);
    // Left, width and height come from photoSize; the top stays at the designed 65.
    expectInBoth(upload.bitmap, Rect{196, 65, 267, 200}, "");
}

TEST_F(BuildingPhotoTest, ANewPhotoReplacesTheOldOne)
{
    photo_.place(photoOf(800, 600));
    const PhotoUpload wide = photoOf(2000, 500);
    photo_.place(wide);

    EXPECT_EQ(photo_.size(), wide.size);
    // The frame is 640 wide again although the first photo had narrowed it to 267, so nothing of
    // the earlier fit may carry over.
    expectInBoth(wide.bitmap, Rect{9, 65, 640, 160}, "");
}

TEST_F(BuildingPhotoTest, RemovingEmptiesTheFramesButKeepsTheirPlace)
{
    photo_.place(photoOf(600, 800));
    photo_.remove();

    EXPECT_FALSE(photo_.isPlaced());
    EXPECT_EQ(photo_.size(), std::nullopt);
    // The frame is still the one fitted to the 600 x 800 photo and not the designed one; picture
    // and warning are back to their state without a photo.
    expectInBoth(Bitmap(), Rect{254, 65, 150, 200}, "Picture not available");
}

TEST_F(BuildingPhotoTest, AFailedUploadKeepsThePlacedPhoto)
{
    const PhotoUpload upload = photoOf(800, 600);
    photo_.place(upload);
    writeFile(path("damaged.jpg"), "no JPEG");

    // The argument is evaluated first, so uploadPhoto throws before place is entered and the
    // templates are not touched.
    EXPECT_THROW(photo_.place(uploadPhoto(path("damaged.jpg"))), PhotoError);

    EXPECT_EQ(photo_.size(), upload.size);
    expectInBoth(upload.bitmap, Rect{196, 65, 267, 200}, "");
}

} // namespace
} // namespace ardix::reports
