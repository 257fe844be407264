#include "script/inventory_text.h"

#include "model/utf8.h"

#include <iconv.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>

namespace ardix {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kBlockBytes = std::size_t{64} << 10;
constexpr std::size_t kLongestUtf8Character = 4;

// Whether the file's start reads as UTF-8; a character cut by the end of a
// start that is not the whole file does not count against it.
bool looksLikeUtf8(std::string_view start, bool wholeFile)
{
    const std::optional<std::size_t> invalid = invalidUtf8Offset(start);
    return !invalid || (!wholeFile && *invalid + kLongestUtf8Character > start.size());
}

const char* iconvName(Encoding encoding) { return encoding == Encoding::Latin1 ? "ISO-8859-1" : "WINDOWS-1252"; }

iconv_t asIconv(void* converter) { return static_cast<iconv_t>(converter); }

[[noreturn]] void cannotRead(int error) { throw InventoryError(std::string("cannot read: ") + std::strerror(error)); }

} // namespace

void InventoryFile::Closer::operator()(std::FILE* file) const
{
    if (file != stdin)
        std::fclose(file);
}

InventoryFile::InventoryFile(const std::string& path) : file_(path == "-" ? stdin : std::fopen(path.c_str(), "rb"))
{
    if (!file_)
        cannotRead(errno);
    struct stat status { };
    if (fstat(fileno(file_.get()), &status) == 0 && S_ISREG(status.st_mode))
        size_ = static_cast<std::uintmax_t>(status.st_size);
}

bool InventoryFile::isAt(const std::string& path) const
{
    struct stat reading { };
    struct stat named { };
    return fstat(fileno(file_.get()), &reading) == 0 && stat(path.c_str(), &named) == 0 &&
        reading.st_dev == named.st_dev && reading.st_ino == named.st_ino;
}

std::size_t InventoryFile::read(std::span<char> buffer)
{
    const std::size_t size = std::fread(buffer.data(), 1, buffer.size(), file_.get());
    if (size == 0 && std::ferror(file_.get()))
        cannotRead(errno); // a folder opens but does not read
    bytesRead_ += size;
    return size;
}

InventoryText::InventoryText(ReadInventoryBytes read, Encoding encoding) : read_(std::move(read)), encoding_(encoding)
{
    std::string start;
    std::array<char, kBlockBytes> block{};
    while (start.size() < kSniffBytes) {
        const std::size_t size = read_(block);
        if (size == 0) {
            ended_ = true;
            break;
        }
        start.append(block.data(), size);
    }
    const bool marked = std::string_view(start).starts_with(kByteOrderMark);
    if (encoding_ == Encoding::Auto) {
        guessed_ = !marked && !looksLikeUtf8(start, ended_);
        encoding_ = guessed_ ? Encoding::Windows1252 : Encoding::Utf8;
    }
    if (encoding_ == Encoding::Utf8) {
        start_ = marked ? start.substr(kByteOrderMark.size()) : std::move(start);
        return;
    }
    converter_ = iconv_open("UTF-8", iconvName(encoding_));
    if (converter_ == reinterpret_cast<void*>(-1)) // NOLINT(performance-no-int-to-ptr): iconv's failure value
        throw InventoryError(std::string("cannot convert from ") + iconvName(encoding_) + ": " + std::strerror(errno));
    convert(start, start_);
}

InventoryText::~InventoryText()
{
    if (converter_)
        iconv_close(asIconv(converter_));
}

bool InventoryText::readMore(std::string& text)
{
    if (!start_.empty()) {
        text += start_;
        start_ = std::string();
        return true;
    }
    if (ended_)
        return false;
    std::array<char, kBlockBytes> block{};
    const std::size_t size = read_(block);
    if (size == 0) {
        ended_ = true;
        return false;
    }
    if (converter_)
        convert({block.data(), size}, text);
    else
        text.append(block.data(), size);
    return true;
}

// The encodings converted here have one byte a character, so a block ends
// on a whole character and the converter keeps no state between blocks.
void InventoryText::convert(std::string_view bytes, std::string& text)
{
    constexpr std::size_t kMostBytesPerCharacter = 3; // "€" and its kind in UTF-8
    const std::size_t at = text.size();
    text.resize(at + bytes.size() * kMostBytesPerCharacter);
    char* in = const_cast<char*>(bytes.data()); // iconv's interface; it does not write there
    std::size_t inLeft = bytes.size();
    char* out = text.data() + at;
    std::size_t outLeft = text.size() - at;
    while (inLeft > 0) {
        if (iconv(asIconv(converter_), &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno != EILSEQ)
            throw std::bad_alloc(); // E2BIG cannot happen with the room made above
        *out++ = *in++;
        --inLeft;
        --outLeft;
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
}

} // namespace ardix
