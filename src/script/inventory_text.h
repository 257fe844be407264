#pragma once

#include "script/inventory.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace ardix {

// The bytes of an inventory file, or of standard input for "-", and how far
// they are read.
class InventoryFile {
public:
    // Throws InventoryError ("cannot read: ...").
    explicit InventoryFile(const std::string& path);

    // Reads the next bytes; throws InventoryError.
    std::size_t read(std::span<char> buffer);
    std::uintmax_t bytesRead() const { return bytesRead_; }
    // The file's size when it is a regular file; none for a pipe or a terminal.
    std::optional<std::uintmax_t> size() const { return size_; }
    // Whether `path` leads to the file being read, by its identity on the file
    // system: through a symbolic link, another name or another path too.
    bool isAt(const std::string& path) const;

private:
    struct Closer {
        void operator()(std::FILE* file) const;
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::uintmax_t bytesRead_ = 0;
    std::optional<std::uintmax_t> size_;
};

// An inventory's bytes as UTF-8 text, whatever the file's encoding; a UTF-8
// byte-order mark is dropped. A byte the encoding leaves undefined (0x81 in
// Windows-1252) is passed on as it is, so that the cell holding it is refused
// as not UTF-8 rather than silently changed.
class InventoryText {
public:
    // How many bytes from the start decide an Encoding::Auto.
    static constexpr std::size_t kSniffBytes = std::size_t{64} << 10;

    // Reads the file's start and decides the encoding. Throws InventoryError.
    InventoryText(ReadInventoryBytes read, Encoding encoding);
    ~InventoryText();
    InventoryText(const InventoryText&) = delete;
    InventoryText& operator=(const InventoryText&) = delete;

    // Appends the next piece of text; false, appending nothing, at the end.
    // Throws InventoryError.
    bool readMore(std::string& text);

    Encoding encoding() const { return encoding_; }
    bool guessed() const { return guessed_; }

private:
    void convert(std::string_view bytes, std::string& text);

    ReadInventoryBytes read_;
    Encoding encoding_;
    bool guessed_ = false;
    void* converter_ = nullptr; // an iconv_t; none for UTF-8
    std::string start_; // the decoded start, handed out first
    bool ended_ = false;
};

} // namespace ardix
