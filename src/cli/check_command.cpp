#include "cli/commands.h"

#include "cli/line_reader.h"
#include "cli/reading_notes.h"
#include "model/compact_taxonomy.h"
#include "model/echo.h"
#include "model/taxonomy_decoder.h"
#include "script/state_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace ardix::cli {
namespace {

// A string between double quotes, whole however long, so that it can be copied from the message.
std::string wholeQuoted(std::string_view text) { return "\"" + echo(text, std::string_view::npos) + "\""; }

// What one string read to: the reason it fails, or the form it was read in
// and the string given out. The form and the canonical string are found
// only when something shows them; the plain check takes the fast verdict.
struct Reading {
    std::string reason; // empty when the string is accepted
    int segment = 0;
    std::optional<StringForm> form;
    std::string canonical;
    std::string printed; // --print: the string in the chosen form
    bool ok() const { return reason.empty(); }
};

bool needsCanonical(const CheckOptions& options)
{
    return options.json || options.strict || options.verbosity == Verbosity::Verbose;
}

// Nothing but the verdict, of each line as it stands: the check of whole
// spreadsheets, which takes the fast path.
bool plainCheck(const CheckOptions& options)
{
    return !needsCanonical(options) && !options.print && options.repair.aliases == nullptr &&
        !options.repair.dropUnknownCodes;
}

Reading refusal(std::string reason, int segment)
{
    Reading reading;
    reading.reason = std::move(reason);
    reading.segment = segment;
    return reading;
}

Reading faultReading(std::string_view text)
{
    std::optional<TaxonomyFault> fault = findTaxonomyFault(text);
    return fault ? refusal(std::move(fault->reason), fault->segment) : Reading{};
}

// --strict: the string must stand exactly as Ardix writes it.
void holdToCanonical(std::string_view text, Reading& reading)
{
    if (reading.ok() && text != reading.canonical)
        reading.reason = "not the string Ardix writes (read as " + std::string(formName(*reading.form)) +
            "); Ardix writes it as " + wholeQuoted(reading.canonical);
}

Reading readString(std::string_view text, const CheckOptions& options)
{
    Reading reading;
    if (options.print == StringOutput::Compact) {
        std::optional<std::string> compact = compactOfTaxonomy(text);
        if (!compact)
            return faultReading(text);
        reading.printed = std::move(*compact);
        return reading;
    }
    if (!options.print && !needsCanonical(options))
        return faultReading(text);
    DecodeResult decoded = decodeTaxonomy(text);
    if (!decoded.ok())
        return refusal(std::move(decoded.error), decoded.segment);
    reading.form = decoded.form;
    reading.canonical = std::move(decoded.canonical);
    if (options.print)
        reading.printed = reading.canonical;
    if (options.strict)
        holdToCanonical(text, reading);
    return reading;
}

// One line of the file: the strings it stands for once repaired, and what each read to.
struct LineVerdict {
    RepairedString repaired;
    bool mapped = false; // a mapping turned the line into its conversions
    std::vector<Reading> readings; // one a string of `repaired`

    bool ok() const { return std::ranges::all_of(readings, &Reading::ok); }
};

LineVerdict checkLine(std::string_view line, const CheckOptions& options)
{
    LineVerdict verdict;
    const AliasTable* table = options.repair.aliases;
    verdict.mapped = table != nullptr && table->isMapping() && !table->conversionsOf(line).empty();
    verdict.repaired = repairString(line, options.repair);
    for (const AliasTable::Conversion& string : verdict.repaired.strings)
        verdict.readings.push_back(readString(string.taxonomy, options));
    return verdict;
}

// "ok", "ok (canonical)", "ok (compact; Ardix writes it as "…")" or the reason.
std::string verdictText(std::string_view text, const Reading& reading, bool verbose)
{
    if (!reading.ok())
        return reading.reason;
    if (!verbose || !reading.form)
        return "ok";
    const std::string form(formName(*reading.form));
    if (text == reading.canonical)
        return "ok (" + form + ")";
    return "ok (" + form + "; Ardix writes it as " + wholeQuoted(reading.canonical) + ")";
}

// "1 line", "2 lines".
std::string countOf(std::uint64_t count, std::string_view noun)
{
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

// `text`, then `piece` after `between` unless `text` is empty.
void append(std::string& text, std::string_view between, std::string_view piece)
{
    if (!text.empty())
        text += between;
    text += piece;
}

// What the repair did to a line, for -v: "mapping to 2 strings, aliasing "RC" to "CR", dropping "XX"".
std::string lineRepairText(const LineVerdict& verdict, const AliasTable* table)
{
    std::string notes;
    if (verdict.mapped)
        append(notes, ", ", "mapping to " + countOf(verdict.repaired.strings.size(), "string"));
    for (std::size_t i = 0; i < verdict.repaired.aliasesApplied.size();) {
        const std::size_t alias = verdict.repaired.aliasesApplied[i];
        const auto times = std::ranges::count(verdict.repaired.aliasesApplied, alias);
        const AliasTable::Alias& applied = table->aliases()[alias];
        append(notes, ", ",
               "aliasing " + quotedEcho(applied.from) + " to " +
                   (applied.to.empty() ? std::string("nothing") : quotedEcho(applied.to)) +
                   (times > 1 ? " " + std::to_string(times) + " times" : ""));
        i += static_cast<std::size_t>(times); // an alias's applications come together
    }
    for (const std::string& code : verdict.repaired.droppedCodes)
        append(notes, ", ", "dropping " + quotedEcho(code));
    return notes;
}

// "conversion 2 "…": VERDICT; …": the conversions of a mapped line, those that fail or, on -v, each.
std::string conversionsText(const LineVerdict& verdict, bool verbose)
{
    std::string conversions;
    for (std::size_t i = 0; i < verdict.readings.size(); ++i) {
        const std::string& taxonomy = verdict.repaired.strings[i].taxonomy;
        if (verbose || !verdict.readings[i].ok())
            append(conversions, "; ",
                   "conversion " + std::to_string(i + 1) + " " + wholeQuoted(taxonomy) + ": " +
                       verdictText(taxonomy, verdict.readings[i], verbose));
    }
    return conversions;
}

// LINE: VERDICT, after what the repair did on -v.
std::string lineText(long long line, const LineVerdict& verdict, const CheckOptions& options)
{
    const bool verbose = options.verbosity == Verbosity::Verbose;
    std::string text = std::to_string(line) + ": ";
    if (verbose) {
        const std::string notes = lineRepairText(verdict, options.repair.aliases);
        if (!notes.empty())
            text += "after " + notes + ": ";
    }
    if (!verdict.mapped)
        return text + verdictText(verdict.repaired.strings.front().taxonomy, verdict.readings.front(), verbose);
    return text + (verdict.ok() && !verbose ? "ok" : conversionsText(verdict, verbose));
}

nlohmann::ordered_json readingJson(const Reading& reading)
{
    nlohmann::ordered_json json{
        {"ok", reading.ok()}, {"reason", nullptr}, {"segment", nullptr}, {"form", nullptr}, {"canonical", nullptr}};
    if (!reading.ok())
        json["reason"] = reading.reason;
    if (reading.segment != 0)
        json["segment"] = reading.segment;
    if (reading.form) {
        json["form"] = formName(*reading.form);
        json["canonical"] = reading.canonical;
    }
    return json;
}

nlohmann::ordered_json lineJson(long long line, const LineVerdict& verdict, const CheckOptions& options)
{
    nlohmann::ordered_json json{{"line", line}};
    if (verdict.mapped) {
        json.update(readingJson({}));
        json["ok"] = verdict.ok();
        if (!verdict.ok())
            json["reason"] = conversionsText(verdict, false);
    } else {
        json.update(readingJson(verdict.readings.front()));
    }
    const AliasTable* table = options.repair.aliases;
    if (table != nullptr && table->isMapping()) {
        nlohmann::ordered_json conversions = nullptr;
        for (std::size_t i = 0; verdict.mapped && i < verdict.readings.size(); ++i) {
            nlohmann::ordered_json conversion{{"taxonomy", verdict.repaired.strings[i].taxonomy},
                                              {"weight", verdict.repaired.strings[i].weight}};
            conversion.update(readingJson(verdict.readings[i]));
            conversions.push_back(std::move(conversion));
        }
        json["conversions"] = std::move(conversions);
    }
    if (table != nullptr && !table->aliases().empty()) {
        json["aliases"] = nlohmann::ordered_json::array();
        for (const std::size_t alias : verdict.repaired.aliasesApplied) {
            const AliasTable::Alias& applied = table->aliases()[alias];
            json["aliases"].push_back({{"from", applied.from}, {"to", applied.to}, {"line", applied.line}});
        }
    }
    if (options.repair.dropUnknownCodes)
        json["dropped"] = verdict.repaired.droppedCodes;
    return json;
}

// The codes left out and the aliases applied over the whole check, each with
// the lines it was applied to, in the order first met.
class RepairTally {
public:
    void add(const LineVerdict& verdict)
    {
        for (const std::string& code : distinct(verdict.repaired.droppedCodes))
            count(dropped_, code);
        for (const std::size_t alias : distinct(verdict.repaired.aliasesApplied))
            count(aliases_, alias);
    }

    // Every code left out, unless quiet; on -v every alias applied, too.
    void report(const std::string& name, std::ostream& err, const CheckOptions& options) const
    {
        std::vector<AppliedAlias> aliases;
        for (const auto& [alias, lines] : aliases_) {
            const AliasTable::Alias& applied = options.repair.aliases->aliases()[alias];
            aliases.push_back({applied.from, applied.to, applied.line, lines});
        }
        std::vector<DroppedCode> dropped;
        for (const auto& [code, lines] : dropped_)
            dropped.push_back({code, lines});
        for (const ReadingNote& note : repairNotes(name, aliases, dropped, "line")) {
            if (options.verbosity >= note.from)
                err << note.text << '\n';
        }
    }

private:
    // Each value once, in the order first met: a line counts once for each.
    template <typename Value>
    static std::vector<Value> distinct(const std::vector<Value>& values)
    {
        std::vector<Value> once;
        for (const Value& value : values)
            if (std::ranges::find(once, value) == once.end())
                once.push_back(value);
        return once;
    }

    template <typename Key>
    static void count(std::vector<std::pair<Key, std::uint64_t>>& tally, const Key& key)
    {
        const auto found = std::ranges::find(tally, key, &std::pair<Key, std::uint64_t>::first);
        if (found == tally.end())
            tally.emplace_back(key, 1);
        else
            ++found->second;
    }

    std::vector<std::pair<std::string, std::uint64_t>> dropped_;
    std::vector<std::pair<std::size_t, std::uint64_t>> aliases_;
};

// --print: the string in the chosen form, or an empty line and NAME:LINE: reason on standard error.
void printString(const std::string& name, long long line, const LineVerdict& verdict, std::ostream& out,
                 std::ostream& err)
{
    const Reading& reading = verdict.readings.front();
    out << reading.printed << '\n';
    if (!reading.ok()) {
        out.flush();
        err << echo(name) << ':' << line << ": " << reading.reason << '\n';
    }
}

int checkLines(std::FILE* file, const std::string& name, const CheckOptions& options, std::ostream& out,
               std::ostream& err)
{
    TaxonomyLines strings(file);
    const LineReader& reader = strings.lines();
    RepairTally tally;
    int status = kExitSuccess;
    while (const std::optional<std::string_view> line = strings.next()) {
        if (plainCheck(options)) {
            const std::optional<TaxonomyFault> fault = findTaxonomyFault(*line);
            if (fault)
                status = kExitInvalid;
            if (fault || options.verbosity != Verbosity::Quiet)
                out << strings.line() << ": " << (fault ? fault->reason : "ok") << '\n';
            continue;
        }
        const LineVerdict verdict = checkLine(*line, options);
        tally.add(verdict);
        if (!verdict.ok())
            status = kExitInvalid;
        if (options.print)
            printString(name, strings.line(), verdict, out, err);
        else if (options.json)
            out << toSpacedLine(lineJson(strings.line(), verdict, options)) << '\n';
        else if (!verdict.ok() || options.verbosity != Verbosity::Quiet)
            out << lineText(strings.line(), verdict, options) << '\n';
    }
    out.flush();
    tally.report(name, err, options);
    if (reader.failed()) {
        const int reason = errno;
        err << "ardix-cli: " << echo(name) << ": cannot read: " << std::strerror(reason) << '\n';
        return kExitUnreadable;
    }
    if (reader.tooLong()) {
        err << "ardix-cli: " << echo(name) << ':' << reader.lines() + 1 << ": line longer than " << lineLimitText()
            << ", the limit of a line\n";
        return kExitInvalid;
    }
    return status;
}

} // namespace

int checkCommand(const std::optional<std::string>& file, const CheckOptions& options, std::FILE* in, std::ostream& out,
                 std::ostream& err)
{
    if (options.print && options.repair.aliases != nullptr && options.repair.aliases->isMapping()) {
        err << "ardix-cli: --print gives one string a line, and a mapping (taxonomy,conversion,weight) turns a "
               "line into several; check them without --print\n";
        return kExitRefused;
    }
    if (!file || *file == "-")
        return checkLines(in, "<stdin>", options, out, err);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened(std::fopen(file->c_str(), "rb"), std::fclose);
    if (!opened) {
        err << "ardix-cli: " << echo(*file) << ": cannot read: " << std::strerror(errno) << '\n';
        return kExitUnreadable;
    }
    return checkLines(opened.get(), *file, options, out, err);
}

} // namespace ardix::cli
