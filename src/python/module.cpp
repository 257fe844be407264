// The compiled half of the Python module `ardix`: the checker, the decoder,
// typologies as scripts build them, their reports, and the tables of many
// strings at once, all from the library both programs use. The Python half
// (ardix/__init__.py) adds the exception classes and the pandas tables.

#include "ardix_version.h"
#include "document/typology.h"
#include "document/typology_report.h"
#include "model/compact_taxonomy.h"
#include "model/controls.h"
#include "model/inventory_summary.h"
#include "model/string_repair.h"
#include "model/taxonomy_decoder.h"
#include "model/taxonomy_explanation.h"
#include "model/typology_attributes.h"
#include "model/utf8.h"
#include "reports/files/report_error.h"
#include "reports/photo/photo.h"
#include "reports/typology/attribute_chooser.h"
#include "reports/typology/report_paths.h"
#include "reports/typology/report_rows.h"
#include "script/alias_file.h"
#include "script/description_file.h"
#include "script/inventory.h"
#include "script/script.h"
#include "script/script_writer.h"
#include "script/state_json.h"
#include "script/summary_json.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace py = pybind11;

namespace ardix::python {
namespace {

// Raises one of the exception classes of ardix/_errors.py, made with `arguments`.
[[noreturn]] void raise(const char* errorClass, const py::tuple& arguments)
{
    // The error is built by calling the Python class, so its constructor receives the tuple's
    // items as positional arguments. If the import or that call fails, pybind11 throws that Python
    // error instead. Callers must hold the GIL.
    const py::object error = py::module_::import("ardix._errors").attr(errorClass)(*arguments);
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
    // error_already_set takes over the Python error that is pending when it is constructed, so
    // PyErr_SetObject has to run before it.
    throw py::error_already_set();
}

// A warning the caller may turn into an error, as Python's warnings filter says.
void warn(const std::string& text)
{
    // A nonzero return means the filter turned the warning into an exception, which is then
    // already pending. Callers warn after their work is done: a report's files are on disk by
    // then, even if the caller gets an exception instead of their names.
    if (PyErr_WarnEx(PyExc_UserWarning, text.c_str(), 1) != 0)
        throw py::error_already_set();
}

// The Python index of a byte offset into UTF-8 text: one per code point.
std::size_t characterIndex(std::string_view text, std::size_t byteOffset)
{
    // For "é/CR" a byte offset of 3 gives 2, because "é" takes two bytes but is one character of a
    // Python string. An offset past the end makes substr throw std::out_of_range.
    return utf8Length(text.substr(0, byteOffset));
}

// ---- Repairing strings with the user's table ----

// How the strings of a call are repaired before they are read: the user's
// alias table, loaded once for the call, and whether unknown codes go.
class Repair {
public:
    Repair(const std::optional<std::filesystem::path>& aliases, bool dropUnknownCodes)
    {
        if (aliases) {
            try {
                table_ = readAliasFile(*aliases);
            } catch (const AliasFileError& error) {
                raise("AliasFileError", py::make_tuple(std::string(error.what())));
            }
        }
        options_ = {aliases ? &table_ : nullptr, dropUnknownCodes};
    }
    Repair(const Repair&) = delete;
    Repair& operator=(const Repair&) = delete;

    // Whether the call asked for a repair at all.
    bool asked() const { return options_.aliases || options_.dropUnknownCodes; }
    const StringRepair& options() const { return options_; }

private:
    AliasTable table_;
    StringRepair options_;
};

// ---- Many strings at once ----

// Why an item holds no string to read.
constexpr std::string_view kMissingValue = "no taxonomy string (a missing value)";
constexpr std::string_view kLoneSurrogate = "the text holds a lone surrogate, which no UTF-8 text can hold";

// One item of an input column: its UTF-8 text, or why it holds none to read
// (None, NaN or pandas' NA; text that no UTF-8 can hold). The text lies in
// the Python string itself, which the Inputs keep alive.
struct InputRow {
    // An empty text is still a string to be checked, so code tells the two kinds of row apart by
    // `unreadable` and not by whether this is empty.
    std::string_view text;
    std::string_view unreadable; // empty for a string
};

// The name of an item's type, for the messages that refuse it: "str", "NoneType".
std::string typeName(py::handle item) { return py::str(py::type::of(item).attr("__name__")).cast<std::string>(); }

// Called for items that are not str. The cheap tests come first, so pandas is asked only about
// items that are neither None nor a float.
bool isMissingValue(py::handle item)
{
    if (item.is_none())
        return true;
    // A float that is not NaN ends the search here with false, so 1.5 in a column becomes a
    // TypeError in inputRow and not a missing value.
    if (PyFloat_Check(item.ptr())) // NumPy's float64 too
        return std::isnan(PyFloat_AS_DOUBLE(item.ptr()));
    // pandas' own missing values, NA and NaT, when pandas is in use at all.
    const py::dict modules = py::module_::import("sys").attr("modules");
    // Looking in sys.modules avoids importing pandas for callers who do not use it; without pandas
    // loaded, no item can be one of its missing values.
    if (!modules.contains("pandas"))
        return false;
    return py::module_::import("pandas").attr("isna")(item).equal(py::bool_(true));
}

InputRow inputRow(py::handle item, std::size_t index)
{
    if (PyUnicode_Check(item.ptr())) {
        Py_ssize_t size = 0;
        const char* data = PyUnicode_AsUTF8AndSize(item.ptr(), &size);
        if (data != nullptr)
            return {std::string_view(data, static_cast<std::size_t>(size)), {}};
        PyErr_Clear();
        return {{}, kLoneSurrogate};
    }
    if (isMissingValue(item))
        return {{}, kMissingValue};
    throw py::type_error("item " + std::to_string(index) + " is " + typeName(item) +
                         ", not a taxonomy string (str); None and NaN count as missing");
}

// The items of any iterable: a list, a NumPy array of objects, a pandas Series.
struct Inputs {
    // The views in `rows` point into the Python strings and not into this vector, so it may grow
    // or be moved without disturbing them.
    std::vector<py::object> items; // owning the texts the rows look at
    std::vector<InputRow> rows;
};

Inputs inputRows(const py::iterable& strings)
{
    Inputs inputs;
    // A generator has no length and simply grows the vectors. The length serves to reserve space;
    // the loop below decides how many rows there are.
    if (py::hasattr(strings, "__len__")) {
        inputs.items.reserve(py::len(strings));
        inputs.rows.reserve(py::len(strings));
    }
    for (py::handle item : strings) {
        // The size before the push is the item's own index. The item is then kept in the same
        // pass, before the iterator moves on and may drop the last other reference to it.
        inputs.rows.push_back(inputRow(item, inputs.rows.size()));
        inputs.items.push_back(py::reinterpret_borrow<py::object>(item));
    }
    return inputs;
}

// The rows' distinct strings worked on once each, and each row's result
// among them: an inventory repeats a few thousand typologies over millions
// of rows.
template <class Result>
struct Distinct {
    std::vector<Result> results;
    // For the rows A, B, A the results are those of A and B, and this holds 0, 1, 0.
    std::vector<std::size_t> rowOf; // by input row, into `results`

    const Result& operator[](std::size_t row) const { return results[rowOf[row]]; }
};

// Runs work(i) for every i below `count` on every core, a slice at a time.
// The first exception any of them throws stops them all and is thrown here.
template <class Work>
void onEveryCore(std::size_t count, const Work& work)
{
    // Threads claim 256 indices with one atomic step, which keeps them from contending for the
    // counter on every item. Since `work` runs on several threads at once, it must not write to
    // anything shared between different indices.
    constexpr std::size_t kSlice = 256;
    // hardware_concurrency may return 0 when the number is unknown; the maximum keeps at least the
    // calling thread.
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    std::atomic<std::size_t> next{0};
    std::mutex failing;
    std::exception_ptr failure;
    const auto takeSlices = [&] {
        try {
            for (std::size_t begin = next.fetch_add(kSlice); begin < count; begin = next.fetch_add(kSlice))
                for (std::size_t i = begin; i < std::min(count, begin + kSlice); ++i)
                    work(i);
        } catch (...) {
            // Several threads may fail at about the same time. The lock lets one of them store its
            // exception, and later ones are dropped.
            const std::lock_guard lock(failing);
            if (!failure)
                failure = std::current_exception();
            // Moving the counter to the end makes each later claim start at or past `count`, so
            // the other threads finish the slice they are in and then stop.
            next = count;
        }
    };
    {
        // The jthreads join when this block ends, also when starting one of them throws. After
        // that no other thread can touch `failure`, so it is read below without the lock.
        std::vector<std::jthread> helpers;
        // There are never more threads than slices. 600 items make (600 + 255) / 256 = 3 slices,
        // so at most two helpers join the calling thread; up to 256 items run on the calling
        // thread alone.
        for (std::size_t core = 1; core < std::min(cores, (count + kSlice - 1) / kSlice); ++core)
            helpers.emplace_back(takeSlices);
        takeSlices();
    } // joined
    if (failure)
        std::rethrow_exception(failure);
}

// Finds the distinct rows on the calling thread, then works on them in parallel. Results stand in
// the order in which their strings first appear. The result type must be default-constructible,
// because the vector is sized before the work starts.
template <class Work>
auto distinctResults(const std::vector<InputRow>& rows, const Work& work)
{
    Distinct<decltype(work(rows.front()))> distinct;
    // These pointers, like the maps' keys, look into `rows` and its texts, which must stay
    // unchanged until the function returns.
    std::vector<const InputRow*> firstRows; // of each distinct string
    // Two maps keep a real string that happens to read like one of the reasons apart from a row
    // that has that reason. Both draw their indices from firstRows, so the rows "A", None, "A" get
    // 0, 1, 0.
    std::unordered_map<std::string_view, std::size_t> strings, unreadable;
    strings.reserve(rows.size()); // no rehashing for inputs whose strings are all distinct
    distinct.rowOf.reserve(rows.size());
    for (const InputRow& row : rows) {
        auto [at, added] = row.unreadable.empty() ? strings.try_emplace(row.text, firstRows.size())
                                                  : unreadable.try_emplace(row.unreadable, firstRows.size());
        if (added)
            firstRows.push_back(&row);
        distinct.rowOf.push_back(at->second);
    }
    // With every slot in place beforehand, each thread assigns to its own element and the vector
    // does not reallocate under the others.
    distinct.results.resize(firstRows.size());
    onEveryCore(firstRows.size(), [&](std::size_t i) { distinct.results[i] = work(*firstRows[i]); });
    return distinct;
}

// A list of Python objects, one made for each distinct string and shared by its rows.
template <class Result, class Cell>
py::list objectColumn(const Distinct<Result>& distinct, const Cell& cellOf)
{
    // Creates Python objects, so the GIL must be held. `cellOf` runs once per distinct result, and
    // equal rows then share the same object.
    std::vector<py::object> cells;
    cells.reserve(distinct.results.size());
    for (const Result& result : distinct.results)
        cells.push_back(cellOf(result));
    py::list column(distinct.rowOf.size());
    for (std::size_t i = 0; i < distinct.rowOf.size(); ++i) {
        PyObject* cell = cells[distinct.rowOf[i]].ptr();
        // PyList_SET_ITEM takes over a reference, while `cells` releases its own on return.
        // Without this increment, a cell shared by three rows would be released more often than it
        // was acquired.
        Py_INCREF(cell);
        PyList_SET_ITEM(column.ptr(), static_cast<Py_ssize_t>(i), cell);
    }
    return column;
}

py::object textOrNone(const std::optional<std::string>& text)
{
    // Both branches are converted to py::object because the conditional operator needs one common
    // type.
    return text ? py::object(py::str(*text)) : py::object(py::none());
}

// The first string of the repaired text that does not read, and why; none when all do.
struct RepairedFault {
    std::string taxonomy;
    TaxonomyFault fault;
};

std::optional<RepairedFault> repairedFault(std::string_view text, const StringRepair& repair)
{
    for (AliasTable::Conversion& string : repairString(text, repair).strings) {
        if (std::optional<TaxonomyFault> fault = findTaxonomyFault(string.taxonomy))
            return RepairedFault{std::move(string.taxonomy), std::move(*fault)};
    }
    return std::nullopt;
}

py::list checkMany(const py::iterable& strings, const std::optional<std::filesystem::path>& aliases,
                   bool dropUnknownCodes)
{
    const Repair repair(aliases, dropUnknownCodes);
    const Inputs inputs = inputRows(strings);
    const std::vector<InputRow>& rows = inputs.rows;
    Distinct<std::optional<std::string>> faults;
    {
        const py::gil_scoped_release released;
        faults = distinctResults(rows, [&repair](const InputRow& row) -> std::optional<std::string> {
            if (!row.unreadable.empty())
                return std::string(row.unreadable);
            std::optional<RepairedFault> found = repairedFault(row.text, repair.options());
            return found ? std::optional<std::string>(std::move(found->fault.reason)) : std::nullopt;
        });
    }
    return objectColumn(faults, textOrNone);
}

// One string a row of a frame stands for, as read: the row's own, or one
// of the conversions the user's mapping gives it.
struct ReadString {
    std::optional<std::string> error;
    std::string canonical; // as the program writes it
    std::string compact;
    StringForm form = StringForm::Canonical;
    double share = 1; // of its input row's weight
    std::vector<std::optional<AttributeValue>> values;
};

ReadString unreadString(std::string error, double share = 1)
{
    return {std::move(error), {}, {}, StringForm::Canonical, share, {}};
}

ReadString readString(std::string_view text, double share)
{
    const DecodeResult decoded = decodeTaxonomy(text);
    if (!decoded.ok())
        return unreadString(decoded.error, share);
    Description description;
    applySteps(description, decoded.steps);
    return {std::nullopt, decoded.canonical,           compactTaxonomy(description), decoded.form,
            share,        attributeValues(description)};
}

// What one distinct input became: the strings it stands for (at least one)
// and the repairs that made them.
struct RepairedInput {
    std::optional<std::string_view> given; // none for an item holding no string
    std::vector<ReadString> strings;
    std::size_t aliasesApplied = 0;
    std::string droppedCodes; // "; "-joined, in the order they were left out
};

RepairedInput repairedInput(const InputRow& row, const StringRepair& repair)
{
    if (!row.unreadable.empty())
        return {std::nullopt, {unreadString(std::string(row.unreadable))}, 0, {}};
    RepairedString repaired = repairString(row.text, repair);
    RepairedInput input{row.text, {}, repaired.aliasesApplied.size(), {}};
    for (const AliasTable::Conversion& string : repaired.strings)
        input.strings.push_back(readString(string.taxonomy, string.weight));
    for (const std::string& code : repaired.droppedCodes)
        input.droppedCodes += (input.droppedCodes.empty() ? "" : "; ") + code;
    return input;
}

// The rows of a frame, one for each string an input row stands for, in the
// inputs' order: each row's string and its input among the distinct ones.
struct FrameRows {
    Distinct<ReadString> strings;
    Distinct<RepairedInput> inputs;
    std::vector<std::size_t> inputRows; // by frame row, the input row it comes from
    bool split = false; // an input row stands for other than one string
};

FrameRows frameRows(Distinct<RepairedInput> byInput)
{
    FrameRows frame;
    std::vector<std::size_t> firstString{0}; // of each distinct input, into frame.strings.results
    for (RepairedInput& input : byInput.results) {
        frame.split = frame.split || input.strings.size() != 1;
        std::ranges::move(input.strings, std::back_inserter(frame.strings.results));
        firstString.push_back(frame.strings.results.size());
    }
    for (std::size_t row = 0; row < byInput.rowOf.size(); ++row) {
        const std::size_t input = byInput.rowOf[row];
        for (std::size_t string = firstString[input]; string < firstString[input + 1]; ++string) {
            frame.strings.rowOf.push_back(string);
            frame.inputs.rowOf.push_back(input);
            frame.inputRows.push_back(row);
        }
    }
    frame.inputs.results = std::move(byInput.results);
    return frame;
}

// A column of few distinct texts, as the codes and categories of a pandas
// Categorical: each row's index into the categories, -1 for none. Building
// it costs an integer a row, where a column of Python strings would cost
// pandas a scan of every row.
template <class Result, class Cell>
py::tuple categoryColumn(const Distinct<Result>& distinct, const Cell& cellOf)
{
    std::unordered_map<std::string_view, std::int32_t> indexOf;
    py::list categories;
    std::vector<std::int32_t> codeOf; // by distinct string
    codeOf.reserve(distinct.results.size());
    for (const Result& result : distinct.results) {
        const std::optional<std::string_view> text = cellOf(result);
        if (!text) {
            codeOf.push_back(-1);
            continue;
        }
        const auto [at, added] = indexOf.try_emplace(*text, static_cast<std::int32_t>(indexOf.size()));
        if (added)
            categories.append(py::str(text->data(), text->size()));
        codeOf.push_back(at->second);
    }
    py::array_t<std::int32_t> codes(static_cast<py::ssize_t>(distinct.rowOf.size()));
    auto cells = codes.mutable_unchecked<1>();
    for (std::size_t i = 0; i < distinct.rowOf.size(); ++i)
        cells(static_cast<py::ssize_t>(i)) = codeOf[distinct.rowOf[i]];
    return py::make_tuple(codes, categories);
}

// A column of numbers, one a frame row.
template <class Number, class Result, class Cell>
py::array_t<Number> numberColumn(const Distinct<Result>& distinct, const Cell& cellOf)
{
    py::array_t<Number> column(static_cast<py::ssize_t>(distinct.rowOf.size()));
    auto cells = column.template mutable_unchecked<1>();
    for (std::size_t i = 0; i < distinct.rowOf.size(); ++i)
        cells(static_cast<py::ssize_t>(i)) = cellOf(distinct[i]);
    return column;
}

std::string_view formNameOf(int form) { return formName(static_cast<StringForm>(form)); }

// The form each string was read in, its categories every form in their order.
py::tuple formColumn(const Distinct<ReadString>& strings)
{
    py::list categories;
    for (int form = 0; form < kStringFormCount; ++form)
        categories.append(py::str(std::string(formNameOf(form))));
    const py::array_t<std::int32_t> codes = numberColumn<std::int32_t>(
        strings, [](const ReadString& read) { return read.error ? -1 : static_cast<std::int32_t>(read.form); });
    return py::make_tuple(codes, categories);
}

// The number columns of an attribute with typed values: KEY_min and KEY_max.
struct NumberColumn {
    const char* suffix;
    std::optional<double> AttributeValue::*bound;
};
constexpr std::array kNumberColumns{NumberColumn{"_min", &AttributeValue::minimum},
                                    NumberColumn{"_max", &AttributeValue::maximum}};

// Whether an attribute's items take typed values, and so has number columns.
bool takesNumbers(const TypologyAttribute& attribute) { return controls::row(attribute.list).fields[0].has_value(); }

// The columns of the table of `strings`, in order: taxonomy (as given),
// valid, error, form, canonical, compact; with a repair weight_share,
// aliases_applied and dropped_codes; then each attribute, its codes or labels,
// followed by KEY_min and KEY_max for an attribute whose items take typed
// numbers. With them, the input row of each frame row where a mapping split one.
py::tuple frameColumns(const py::iterable& strings, bool labels, const std::optional<std::filesystem::path>& aliases,
                       bool dropUnknownCodes)
{
    const Repair repair(aliases, dropUnknownCodes);
    const Inputs inputs = inputRows(strings);
    FrameRows frame;
    {
        const py::gil_scoped_release released;
        frame = frameRows(distinctResults(
            inputs.rows, [&repair](const InputRow& row) { return repairedInput(row, repair.options()); }));
    }
    using Text = std::optional<std::string_view>;
    const Distinct<ReadString>& read = frame.strings;
    py::dict columns;
    columns["taxonomy"] = categoryColumn(frame.inputs, [](const RepairedInput& input) { return input.given; });
    columns["valid"] = numberColumn<bool>(read, [](const ReadString& string) { return !string.error; });
    columns["error"] = categoryColumn(read, [](const ReadString& string) { return Text(string.error); });
    columns["form"] = formColumn(read);
    columns["canonical"] =
        categoryColumn(read, [](const ReadString& string) { return string.error ? Text() : Text(string.canonical); });
    columns["compact"] =
        categoryColumn(read, [](const ReadString& string) { return string.error ? Text() : Text(string.compact); });
    if (repair.asked()) {
        columns["weight_share"] = numberColumn<double>(read, [](const ReadString& string) { return string.share; });
        columns["aliases_applied"] = numberColumn<std::int64_t>(
            frame.inputs, [](const RepairedInput& input) { return static_cast<std::int64_t>(input.aliasesApplied); });
        columns["dropped_codes"] = categoryColumn(frame.inputs, [](const RepairedInput& input) {
            return input.droppedCodes.empty() ? Text() : Text(input.droppedCodes);
        });
    }

    const std::span<const TypologyAttribute> attributes = typologyAttributes();
    for (std::size_t a = 0; a < attributes.size(); ++a) {
        const std::string key(attributes[a].key);
        columns[py::str(key)] = categoryColumn(read, [&](const ReadString& string) {
            if (string.values.empty() || !string.values[a])
                return Text();
            const AttributeValue& value = *string.values[a];
            return Text(labels ? value.label : value.code);
        });
        if (!takesNumbers(attributes[a]))
            continue;
        for (const NumberColumn& number : kNumberColumns)
            columns[py::str(key + number.suffix)] = numberColumn<double>(read, [a, &number](const ReadString& string) {
                const std::optional<double> value =
                    string.values.empty() || !string.values[a] ? std::nullopt : (*string.values[a]).*number.bound;
                return value.value_or(std::nan(""));
            });
    }
    const py::object inputRows = frame.split
        ? py::array_t<std::size_t>(static_cast<py::ssize_t>(frame.inputRows.size()), frame.inputRows.data())
        : py::object(py::none());
    return py::make_tuple(columns, inputRows);
}

// A weight as Python would show it, roughly: "nan", "-1", "inf".
std::string numberText(double number)
{
    // snprintf cuts the text to the array and ends it with a null character. %g keeps six
    // significant digits, so 0.1234567 reads "0.123457".
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%g", number);
    return text.data();
}

// Where an item of a column given with the strings stands, for the messages
// that refuse it: "weight item 3".
std::string itemName(std::string_view argument, std::size_t position)
{
    return std::string(argument) + " item " + std::to_string(position);
}

// Raises the Python error set while a value was taken: TypeError and
// OverflowError become the refusals given, anything else stays as it is.
[[noreturn]] void refuseValue(const std::string& notOfItsType, const std::string& outOfRange)
{
    if (PyErr_ExceptionMatches(PyExc_TypeError) != 0) {
        PyErr_Clear();
        throw py::type_error(notOfItsType);
    }
    if (PyErr_ExceptionMatches(PyExc_OverflowError) != 0) {
        PyErr_Clear();
        throw py::value_error(outOfRange);
    }
    throw py::error_already_set();
}

// A weight as Python gives it: anything float() takes but a string (float,
// int, NumPy's numbers, Decimal). NaN, infinite and negative weights are
// taken, to make their rows invalid as they do in a weight column.
double weightAt(py::handle item, std::size_t position)
{
    const double weight = PyFloat_AsDouble(item.ptr());
    if (weight == -1.0 && PyErr_Occurred() != nullptr)
        refuseValue(itemName("weight", position) + " is " + typeName(item) + ", not a number",
                    itemName("weight", position) + " is too large for a float");
    return weight;
}

// The most rows a count holds, as the messages write it.
std::string mostRows() { return std::to_string(std::numeric_limits<std::uint64_t>::max()); }

// A row count as Python gives it: a whole number (int, NumPy's integers;
// never a float, not even 2.0) from 0 to 2^64 - 1, as the tally counts rows.
std::uint64_t rowCountAt(py::handle item, std::size_t position)
{
    const auto notWhole = [&] { return itemName("rows", position) + " is " + typeName(item) + ", not a whole number"; };
    if (PyIndex_Check(item.ptr()) == 0)
        throw py::type_error(notWhole());
    const auto whole = py::reinterpret_steal<py::object>(PyNumber_Index(item.ptr()));
    if (!whole)
        throw py::error_already_set();
    if (whole < py::int_(0))
        throw py::value_error(itemName("rows", position) + " is negative, not a count of rows");
    const unsigned long long count = PyLong_AsUnsignedLongLong(whole.ptr());
    if (count == std::numeric_limits<unsigned long long>::max() && PyErr_Occurred() != nullptr)
        refuseValue(notWhole(), itemName("rows", position) + " is more than the " + mostRows() + " rows a count holds");
    return count;
}

// The summary of the rows, each weighing its weight (none: unweighted) and
// standing for its count of rows (none: one each). A row's line is its
// position counted from 1.
InventorySummary tallied(const std::vector<InputRow>& rows, const std::vector<double>& weights,
                         const std::vector<std::uint64_t>& counts, std::optional<std::string> weightColumn,
                         const StringRepair& repair)
{
    TypologyTally tally(std::move(weightColumn), repair);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::int64_t line = static_cast<std::int64_t>(i) + 1;
        const std::uint64_t count = counts.empty() ? 1 : counts[i];
        const double weight = weights.empty() ? 0 : weights[i];
        if (!rows[i].unreadable.empty())
            tally.addInvalid(line, std::string(rows[i].unreadable), count);
        else if (!(weight >= 0) || !std::isfinite(weight))
            tally.addInvalid(line, weightRefusal(numberText(weight)), count);
        else
            tally.add(rows[i].text, weight, line, {}, count);
    }
    InventorySummary summary = tally.summary();
    addCompactStrings(summary);
    return summary;
}

// The summary JSON of `strings`, each row weighing its weight and standing
// for its count of rows when given, the strings repaired as asked.
std::string summaryOf(const py::iterable& strings, const std::optional<py::iterable>& weights,
                      const std::optional<py::iterable>& counts, const std::optional<std::string>& weightName,
                      const std::optional<std::filesystem::path>& aliases, bool dropUnknownCodes)
{
    const Repair repair(aliases, dropUnknownCodes);
    const Inputs inputs = inputRows(strings);
    const std::vector<InputRow>& rows = inputs.rows;
    const auto numbers = [&rows](const std::optional<py::iterable>& column, const char* what, auto valueAt) {
        std::vector<decltype(valueAt(py::handle(), 0))> values;
        if (!column)
            return values;
        for (py::handle item : *column)
            values.push_back(valueAt(item, values.size()));
        if (values.size() != rows.size())
            throw py::value_error("the strings and their " + std::string(what) + " differ in length: " +
                                  std::to_string(rows.size()) + " and " + std::to_string(values.size()));
        return values;
    };
    const std::vector<double> weightValues = numbers(weights, "weights", weightAt);
    const std::vector<std::uint64_t> rowCounts = numbers(counts, "row counts", rowCountAt);

    const py::gil_scoped_release released;
    const std::optional<std::string> weightColumn =
        weights ? std::optional<std::string>(weightName.value_or("weight")) : std::nullopt;
    try {
        return summaryJson(tallied(rows, weightValues, rowCounts, weightColumn, repair.options()));
    } catch (const TooManyRows& refused) {
        throw py::value_error(itemName("rows", static_cast<std::size_t>(refused.line() - 1)) +
                              " takes the sum of the row counts past " + mostRows());
    }
}

// ---- One typology ----

// A step the window would not take, as the scripts refuse it.
[[noreturn]] void raiseRefusal(const Refusal& refusal, std::optional<std::uint64_t> line = std::nullopt)
{
    // A file that could not be read gets its own exception class, which carries the reason alone,
    // even when a script line caused it. Other refusals carry the line too, or None for a step
    // taken by a method call.
    if (refusal.unreadableFile)
        raise("PhotoError", py::make_tuple(refusal.reason));
    raise("StepRefused", py::make_tuple(refusal.reason, line ? py::object(py::int_(*line)) : py::object(py::none())));
}

void takeStep(Typology& typology, std::vector<ScriptWord> words)
{
    // runStep needs a stream for what a step prints; the text is dropped, since the methods return
    // nothing.
    std::ostringstream printed;
    if (const std::optional<Refusal> refusal = runStep(words, typology, printed))
        raiseRefusal(*refusal);
}

// A list's item, as a script names it: its index, or its exact label.
ScriptWord itemWord(const std::variant<std::int64_t, std::string>& item)
{
    // The flag keeps the two forms apart: the integer 3 becomes {"3", false}, while the string "3"
    // becomes {"3", true} and is still a label.
    if (const auto* index = std::get_if<std::int64_t>(&item))
        return {std::to_string(*index), false};
    return {std::get<std::string>(item), true};
}

[[noreturn]] void raiseFault(const std::string& taxonomy, const TaxonomyFault& fault)
{
    // Segment 0 stands for a fault that belongs to no particular segment and reaches Python as
    // None.
    const py::object segment = fault.segment == 0 ? py::object(py::none()) : py::object(py::int_(fault.segment));
    // The fault counts bytes, while Python code will index its own string by characters.
    const py::object position = fault.segmentStart ? py::object(py::int_(characterIndex(taxonomy, *fault.segmentStart)))
                                                   : py::object(py::none());
    raise("TaxonomyError", py::make_tuple(fault.reason, segment, position, taxonomy));
}

// Raises the fault of the first string the repaired text stands for that does not read.
void check(const std::string& taxonomy, const std::optional<std::filesystem::path>& aliases, bool dropUnknownCodes)
{
    const Repair repair(aliases, dropUnknownCodes);
    if (const std::optional<RepairedFault> found = repairedFault(taxonomy, repair.options()))
        raiseFault(found->taxonomy, found->fault);
}

bool isValid(const std::string& taxonomy, const std::optional<std::filesystem::path>& aliases, bool dropUnknownCodes)
{
    const Repair repair(aliases, dropUnknownCodes);
    return !repairedFault(taxonomy, repair.options());
}

// Raises why a string that the decoder rejects does not decode: the fault
// finder's verdict is the decoder's.
[[noreturn]] void raiseFault(const std::string& taxonomy) { raiseFault(taxonomy, findTaxonomyFault(taxonomy).value()); }

std::string canonicalOf(const std::string& taxonomy)
{
    DecodeResult decoded = decodeTaxonomy(taxonomy);
    if (!decoded.ok())
        raiseFault(taxonomy);
    return std::move(decoded.canonical);
}

std::string compactOf(const std::string& taxonomy)
{
    std::optional<std::string> compact = compactOfTaxonomy(taxonomy);
    if (!compact)
        raiseFault(taxonomy);
    return std::move(*compact);
}

// Expects a successful decoding; both callers test that first. It makes no Python calls, which
// lets decodeMany use it without the GIL.
std::unique_ptr<Typology> typologyOf(const DecodeResult& decoded)
{
    auto typology = std::make_unique<Typology>();
    applySteps(typology->description, decoded.steps);
    return typology;
}

std::unique_ptr<Typology> decoded(const std::string& taxonomy)
{
    const DecodeResult result = decodeTaxonomy(taxonomy);
    if (!result.ok())
        raiseFault(taxonomy);
    return typologyOf(result);
}

py::list decodeMany(const py::iterable& strings)
{
    const Inputs inputs = inputRows(strings);
    const std::vector<InputRow>& rows = inputs.rows;
    // A slot stays null when its row is missing or invalid, and becomes None below. Rows with the
    // same string are decoded separately, because a Typology can be changed from Python and must
    // not be shared.
    std::vector<std::unique_ptr<Typology>> typologies(rows.size());
    {
        const py::gil_scoped_release released;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].unreadable.empty())
                continue;
            const DecodeResult result = decodeTaxonomy(rows[i].text);
            if (result.ok())
                typologies[i] = typologyOf(result);
        }
    }
    // Python objects are made here, with the GIL held again. Each cast hands the ownership of one
    // typology to Python.
    py::list column(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        column[i] = typologies[i] ? py::cast(std::move(typologies[i])) : py::object(py::none());
    return column;
}

// The steps that make the program write the typology's string.
std::vector<DecodedStep> stepsOf(const Typology& typology)
{
    // The steps come from decoding the written string and not from a record of what was done, so
    // state that the string does not express is absent from them.
    return decodeTaxonomy(typology.description.resultE).steps;
}

py::dict attributesOf(const Typology& typology)
{
    const std::vector<std::optional<AttributeValue>> values = attributeValues(typology.description);
    const std::span<const TypologyAttribute> attributes = typologyAttributes();
    py::dict mapping;
    // Attributes and values are matched by position. The cast copies each value, so a dict already
    // handed out does not change when the typology does.
    for (std::size_t a = 0; a < attributes.size(); ++a)
        mapping[py::str(std::string(attributes[a].key))] = values[a] ? py::cast(*values[a]) : py::object(py::none());
    return mapping;
}

std::unique_ptr<Typology> fromScript(const std::string& script)
{
    auto typology = std::make_unique<Typology>();
    std::ostringstream printed;
    // A refused step discards the half-built typology, so the caller gets either the whole
    // script's result or an exception.
    if (const std::optional<Refusal> refusal = runScript(std::string_view(script), *typology, printed))
        raiseRefusal(*refusal, refusal->line);
    return typology;
}

std::unique_ptr<Typology> opened(const std::string& path)
{
    auto typology = std::make_unique<Typology>();
    std::string photoProblem;
    // There are two kinds of trouble: a description file that cannot be used throws, and becomes a
    // Python exception, while a problem with the photo is returned as text, and the typology is
    // still delivered with a warning.
    try {
        photoProblem = openDescription(path, *typology);
    } catch (const DescriptionFileError& error) {
        raise("DescriptionFileError", py::make_tuple(std::string(error.what())));
    }
    if (!photoProblem.empty())
        warn(photoProblem);
    return typology;
}

std::optional<reports::ReportKind> reportKind(const std::string& kind)
{
    // No value means that the count of ticked boxes decides, which chooserAfter does once all
    // changes are in.
    if (kind == "auto")
        return std::nullopt;
    if (kind == "full")
        return reports::ReportKind::Full;
    if (kind == "reduced")
        return reports::ReportKind::Reduced;
    throw py::value_error("kind is \"auto\", \"full\" or \"reduced\", not \"" + kind + "\"");
}

std::vector<reports::BoxChange> boxChanges(const std::optional<std::map<std::string, bool>>& ticks)
{
    std::vector<reports::BoxChange> changes;
    // None for `ticks` is read as an empty map, which leaves the boxes as the description ticks
    // them.
    for (const auto& [name, ticked] : ticks.value_or(std::map<std::string, bool>{})) {
        // Both a name no control has and a control that is not a chooser box are refused here, so
        // the message can repeat the name as the caller wrote it.
        const std::optional<Control> box = controlNamed(name);
        if (!box || !reports::isChooserBox(*box))
            throw py::value_error("unknown chooser box \"" + name + "\"");
        changes.push_back({*box, ticked});
    }
    return changes;
}

std::vector<std::string> writeReportFiles(Typology& typology, const std::string& path, const std::string& kind,
                                          std::optional<bool> feedback,
                                          const std::optional<std::map<std::string, bool>>& ticks)
{
    if (const std::optional<std::string> problem = reports::reportPathProblem(path))
        throw py::value_error(*problem);
    // A wrong kind is named before a wrong box.
    const std::optional<reports::ReportKind> chosenKind = reportKind(kind);
    ReportRequest request{
        .ticks = boxChanges(ticks), .feedback = feedback, .kind = chosenKind, .where = path, .makeFolder = true};
    ReportOutcome written;
    try {
        // The GIL stays held: the typology is a Python object other threads may change.
        written = writeReport(typology, request);
    } catch (const ReportRefused& refused) {
        throw py::value_error(refused.what());
    } catch (const reports::ReportError& error) {
        raise("ReportError", py::make_tuple(std::string(error.what())));
    }
    if (const std::string warning = written.warning(); !warning.empty())
        warn(warning);
    return written.files;
}

void save(const Typology& typology, const std::string& path)
{
    // The library's C++ exception is replaced with the Python class of the same name, so callers
    // can catch it as one of the package's own errors.
    try {
        saveDescription(typology, path);
    } catch (const reports::ReportError& error) {
        raise("ReportError", py::make_tuple(std::string(error.what())));
    }
}

} // namespace
} // namespace ardix::python

PYBIND11_MODULE(_ardix, module)
{
    using namespace ardix;
    using namespace ardix::python;

    module.doc() = "The compiled half of ardix; import ardix instead.";
    module.attr("__version__") = ARDIX_VERSION;

    py::class_<AttributeValue>(module, "Attribute", "The value of one attribute of a typology.")
        .def_readonly("code", &AttributeValue::code,
                      "The piece as the string writes it, typed values included: 'CR', '+DUC', 'YBET:1950,1970'.")
        .def_readonly("label", &AttributeValue::label, "The chosen item in words: 'Concrete, reinforced'.")
        .def_readonly("minimum", &AttributeValue::minimum,
                      "The smaller typed number (a range's lower bound, an exact value); None without one.")
        .def_readonly("maximum", &AttributeValue::maximum,
                      "The larger typed number (a range's upper bound, an exact value, a latest possible year); "
                      "None without one.")
        .def("__eq__",
             [](const AttributeValue& a, const AttributeValue& b) {
                 return a.code == b.code && a.label == b.label && a.minimum == b.minimum && a.maximum == b.maximum;
             })
        .def("__repr__", [](const AttributeValue& value) {
            std::string text = "Attribute(code=" + py::repr(py::str(value.code)).cast<std::string>() +
                ", label=" + py::repr(py::str(value.label)).cast<std::string>();
            if (value.minimum || value.maximum)
                text += ", minimum=" + py::repr(py::cast(value.minimum)).cast<std::string>() +
                    ", maximum=" + py::repr(py::cast(value.maximum)).cast<std::string>();
            return text + ")";
        });

    py::class_<Typology>(module, "Typology", "One building typology, as the window and scripts describe it.")
        .def(py::init<>(), "A fresh typology, as the program starts.")
        .def_static("from_script", &fromScript, py::arg("text"),
                    "The typology a description script builds from a fresh start; a refused step raises "
                    "StepRefused with its line.")
        .def_static("open", &opened, py::arg("path"), "The typology of a description file (.ardix).")
        .def_property_readonly(
            "taxonomy", [](const Typology& typology) { return typology.description.resultE; },
            "The taxonomy string, as the program writes it.")
        .def_property_readonly(
            "compact", [](const Typology& typology) { return compactTaxonomy(typology.description); },
            "The compact form of the string: what holds nothing left out, read back as the same typology.")
        .def_property_readonly("attributes", &attributesOf,
                               "Each attribute by name, in the string's order: its Attribute, or None for a list "
                               "that has nothing to offer.")
        .def(
            "explain", [](const Typology& typology) { return explanationTable(stepsOf(typology)); },
            "What each segment states, as a table: the same as ardix-cli decode --explain.")
        .def(
            "script", [](const Typology& typology) { return renderScript(stepsOf(typology)); },
            "The description script of the steps that make the string, as ardix-cli decode prints it.")
        .def(
            "to_json", [](const Typology& typology) { return toSpacedLine(stateJson(typology)); },
            "The whole state as one line of JSON, as ardix-cli run --json prints it.")
        .def(
            "to_dict",
            [](const Typology& typology) {
                return py::module_::import("json").attr("loads")(toSpacedLine(stateJson(typology)));
            },
            "The whole state as a dict, with the keys of ardix-cli run --json.")
        .def(
            "select",
            [](Typology& typology, const std::string& list, const std::variant<std::int64_t, std::string>& item) {
                takeStep(typology, {{"select", false}, {list, false}, itemWord(item)});
            },
            py::arg("list"), py::arg("item"), "Chooses an item of a list by its 0-based index or its exact label.")
        .def(
            "type",
            [](Typology& typology, const std::string& field, const std::string& text) {
                takeStep(typology, {{"type", false}, {field, false}, {text, true}});
            },
            py::arg("field"), py::arg("text"), "Replaces the text of a value field or of a report text.")
        .def(
            "click",
            [](Typology& typology, const std::string& control) {
                takeStep(typology, {{"click", false}, {control, false}});
            },
            py::arg("control"), "Clicks an option, a direction button, Reset or a report text box.")
        .def(
            "photo",
            [](Typology& typology, const std::string& path) {
                takeStep(typology, {{"photo", false}, {path, true}});
            },
            py::arg("path"), "Uploads the building photo (JPEG, BMP, GIF or PNG).")
        .def("save", &save, py::arg("path"), "Writes the description file (.ardix) at path.")
        .def("report", &writeReportFiles, py::arg("path"), py::kw_only(), py::arg("kind") = "auto",
             py::arg("feedback") = py::none(), py::arg("ticks") = py::none(),
             "Writes the PDF report as ardix-cli report does; returns the files written.")
        .def("__repr__", [](const Typology& typology) {
            return "Typology(" + py::repr(py::str(typology.description.resultE)).cast<std::string>() + ")";
        });

    module.def("check", &check, py::arg("taxonomy"), py::kw_only(), py::arg("aliases") = py::none(),
               py::arg("drop_unknown_codes") = false,
               "Raises TaxonomyError unless the program reads the string: canonical, report text, compact or "
               "reordered. aliases names the user's CSV table (from,to or taxonomy,conversion,weight), applied "
               "first, every conversion checked; drop_unknown_codes leaves out codes outside the vocabulary.");
    module.def("is_valid", &isValid, py::arg("taxonomy"), py::kw_only(), py::arg("aliases") = py::none(),
               py::arg("drop_unknown_codes") = false,
               "Whether the program reads the string, in any form; aliases and drop_unknown_codes as for check.");
    module.def("canonical", &canonicalOf, py::arg("taxonomy"),
               "The string as the program writes it, from any form it reads; raises TaxonomyError for another.");
    module.def("compact", &compactOf, py::arg("taxonomy"),
               "The compact form of a string in any form the program reads; raises TaxonomyError for another.");
    module.def("decode", &decoded, py::arg("taxonomy"), "The typology a taxonomy string, in any form, states.");
    module.def("check_many", &checkMany, py::arg("strings"), py::kw_only(), py::arg("aliases") = py::none(),
               py::arg("drop_unknown_codes") = false,
               "Each string's fault, or None for one the program reads, in order; aliases and drop_unknown_codes "
               "as for check.");
    module.def("decode_many", &decodeMany, py::arg("strings"),
               "Each string's Typology, or None for an invalid one, in order.");
    module.def("frame_columns", &frameColumns, py::arg("strings"), py::arg("labels") = false,
               py::arg("aliases") = py::none(), py::arg("drop_unknown_codes") = false);
    module.def("summary_json", &summaryOf, py::arg("strings"), py::arg("weights") = py::none(),
               py::arg("rows") = py::none(), py::arg("weight_name") = py::none(), py::arg("aliases") = py::none(),
               py::arg("drop_unknown_codes") = false);
    module.def("taxonomy_column_names", [] {
        std::vector<std::string> names;
        for (const std::string_view name : defaultColumnNames("taxonomy"))
            names.emplace_back(name);
        return names;
    });
    module.def("attribute_keys", [] {
        std::vector<std::string> keys;
        for (const TypologyAttribute& attribute : typologyAttributes())
            keys.emplace_back(attribute.key);
        return keys;
    });
}
