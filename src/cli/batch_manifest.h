#pragma once

#include "model/taxonomy_decoder.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ardix::cli {

// What became of one row of a batch.
enum class RowStatus {
    Written,
    Skipped, // its files existed and the run keeps them
    Refused,
};

// "written", "skipped", "refused".
std::string_view statusName(RowStatus status);

// A CSV field, in quotes when it holds a separator, a quote or a line break.
std::string csvField(std::string_view text);

// One line of a batch's manifest: a row, or with --unique the report of one
// taxonomy string and how many rows it stands for.
struct ManifestEntry {
    std::int64_t line = 0;
    std::string id; // the row's id cell, as read
    RowStatus status = RowStatus::Written;
    std::vector<std::string> files; // the names of the files written, in the output folder
    std::string reason; // why the row wrote nothing; empty when it wrote its files
    std::int64_t rows = 1;
    std::string taxonomy; // the row's string as written
    std::string canonical; // the string Ardix writes for it; empty when it was not read
    std::optional<StringForm> form; // the form it was read in
    std::vector<std::string> droppedCodes; // the unknown codes left out of it
};

// Writes manifest entries one at a time, so that a stopped run still leaves
// the entries of its rows done: as CSV (line, id, status, files separated by
// "|", reason, rows with --unique, then the taxonomy string as written, the
// canonical string, the form it was read in and the codes left out separated
// by "|"), as one JSON array, or as JSON lines, one object an entry. Each
// piece of text goes to `out` as it is made.
class ManifestWriter {
public:
    enum class Format {
        Csv,
        JsonArray,
        JsonLines,
    };
    using Output = std::function<void(std::string_view text)>;

    ManifestWriter(Output out, Format format, bool countsRows);
    void write(const ManifestEntry& entry);
    // Closes the JSON array; call once after the last entry.
    void finish();

private:
    Output out_;
    Format format_;
    bool countsRows_;
    bool first_ = true;
};

// The format a manifest path asks for: JSON when it ends in ".json" in any case, else CSV.
ManifestWriter::Format manifestFormatOf(std::string_view path);

} // namespace ardix::cli
