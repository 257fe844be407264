#include "model/compact_taxonomy.h"
#include "model/controls.h"
#include "model/taxonomy_decoder.h"

#include "allocation_counter.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace ardix;

// Strings as users write them: random choices in open lists, typed values,
// the options and the direction buttons.
std::vector<std::string> writtenStrings(int count)
{
    std::mt19937 rng(7);
    auto between = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    const char* values[] = {"1975", "3", "2", "0.5", "12", "1950", "4.5"};
    std::vector<std::string> strings;
    while (static_cast<int>(strings.size()) < count) {
        Description d;
        if (between(0, 1) == 0)
            controls::click(d, Control::OmitUnknown);
        for (int step = between(5, 40); step > 0; --step) {
            if (between(0, 3) == 0) {
                for (Control field : controls::valueFields()) {
                    if ((d.*controls::row(field).field).enabled && between(0, 2) == 0)
                        controls::setText(d, field, values[between(0, 6)]);
                }
                continue;
            }
            std::vector<Control> open;
            for (Control list : controls::lists()) {
                if (controls::row(list).handled && (d.*controls::row(list).list).count() > 0 &&
                    controls::openToUser(d, list))
                    open.push_back(list);
            }
            const Control list = open[between(0, static_cast<int>(open.size()) - 1)];
            controls::select(d, list, between(0, (d.*controls::row(list).list).count() - 1));
        }
        if (!d.resultE.empty())
            strings.push_back(d.resultE);
    }
    return strings;
}

const std::vector<std::string>& strings()
{
    static const std::vector<std::string> written = writtenStrings(4000);
    return written;
}

benchmark::Counter stringsPerSecond(const benchmark::State& state)
{
    return benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The check of `ardix-cli check`: the goal is at least 200 000 strings a second on one core.
void BM_CheckTaxonomy(benchmark::State& state)
{
    const std::vector<std::string>& all = strings();
    std::size_t next = 0;
    long allocated = 0;
    for (auto _ : state) {
        const long before = ardix::bench::allocations.load();
        std::string error = checkTaxonomy(all[next]);
        allocated += ardix::bench::allocations.load() - before;
        benchmark::DoNotOptimize(error.data());
        next = (next + 1) % all.size();
    }
    state.counters["strings"] = stringsPerSecond(state);
    state.counters["allocations_per_check"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CheckTaxonomy);

// A date typed with every separator throughout: the readings are counted in
// one sweep whose memory does not grow with the value.
void BM_CheckLongTypedValue(benchmark::State& state)
{
    std::string value;
    while (value.size() < static_cast<std::size_t>(state.range(0)))
        value += "+/,";
    const std::string taxonomy = "DX///DY///YEX:" + value + "/////////";
    long allocated = 0;
    for (auto _ : state) {
        const long before = ardix::bench::allocations.load();
        std::string error = checkTaxonomy(taxonomy);
        allocated += ardix::bench::allocations.load() - before;
        benchmark::DoNotOptimize(error.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(taxonomy.size()));
    state.counters["allocations_per_check"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CheckLongTypedValue)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// Long values of one repeated shape each, in the date or in the storeys
// above ground: every shape is read in time linear in its length, so the
// bytes per second of each should stay close to those of the ordinary one.
const std::string& shapedTaxonomy(int shape)
{
    struct Shape {
        const char* head;
        const char* unit;
        const char* tail;
    };
    static const Shape kShapes[] = {
        {"DX///DY///YEX:", "1975", "/////////"}, // an ordinary value
        {"DX///DY///YEX:", "+H", "/////////"}, // a storeys code after every "+"
        {"DX///DY///YEX:1/HEX:", "+H", "/////////"}, // the same in the height
        {"DX///DY///YEX:1/HEX:", "/H", "/////////"}, // a storeys code after every "/"
        {"DX///DY///YBET:", "+H,", "/////////"}, // a range with commas between the codes
        {"DX///DY///YEX:", "+HD:", "/////////"}, // whole slope codes, each a reading to count
        {"DX///DY///YEX:1/HEX:", "/HEX:", "/////////"}, // whole storeys codes after every "/"
    };
    static std::map<int, std::string> made;
    std::string& taxonomy = made[shape];
    if (taxonomy.empty()) {
        const Shape& s = kShapes[shape];
        std::string value;
        while (value.size() < (std::size_t{1} << 20))
            value += s.unit;
        taxonomy = s.head + value + s.tail;
    }
    return taxonomy;
}

void BM_CheckShapedValue(benchmark::State& state)
{
    const std::string& taxonomy = shapedTaxonomy(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string error = checkTaxonomy(taxonomy);
        benchmark::DoNotOptimize(error.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(taxonomy.size()));
}
BENCHMARK(BM_CheckShapedValue)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// The same strings in the other forms the decoder reads: the compact form,
// and the text of a report page, a blank before every "/".
const std::vector<std::string>& stringsInForm(StringForm form)
{
    static const std::map<StringForm, std::vector<std::string>> made = [] {
        std::map<StringForm, std::vector<std::string>> forms;
        for (const std::string& canonical : strings()) {
            forms[StringForm::Compact].push_back(compactOfTaxonomy(canonical).value_or(canonical));
            std::string printed;
            for (const char c : canonical)
                printed += c == '/' ? std::string(" /") : std::string(1, c);
            forms[StringForm::ReportText].push_back(printed);
        }
        return forms;
    }();
    return made.at(form);
}

void BM_CheckOtherForm(benchmark::State& state)
{
    const StringForm form = static_cast<StringForm>(state.range(0));
    const std::vector<std::string>& all = stringsInForm(form);
    state.SetLabel(std::string(formName(form)));
    std::size_t next = 0;
    for (auto _ : state) {
        std::string error = checkTaxonomy(all[next]);
        benchmark::DoNotOptimize(error.data());
        next = (next + 1) % all.size();
    }
    state.counters["strings"] = stringsPerSecond(state);
}
BENCHMARK(BM_CheckOtherForm)->Arg(static_cast<int>(StringForm::ReportText))->Arg(static_cast<int>(StringForm::Compact));

// Long strings of one repeated part, that the canonical reader rejects and
// the others then try: each is read, or refused, in time linear in its length.
void BM_CheckHostileForm(benchmark::State& state)
{
    struct Unit {
        const char* label;
        const char* text;
    };
    static const Unit kUnits[] = {
        {"unknown codes in one part", "+ZZ"}, {"a detail code over and over", "+RES1"},
        {"report text of nothing", " /"},     {"report text wrapped at every slash", "\n/"},
        {"another scheme's joints", "W1-"},   {"parts no segment takes", "H:3/"},
    };
    const Unit& unit = kUnits[state.range(0)];
    std::string taxonomy = "RES";
    while (taxonomy.size() < (std::size_t{1} << 20))
        taxonomy += unit.text;
    for (auto _ : state) {
        std::string error = checkTaxonomy(taxonomy);
        benchmark::DoNotOptimize(error.data());
    }
    state.SetLabel(unit.label);
    state.SetBytesProcessed(state.iterations() * static_cast<long>(taxonomy.size()));
}
BENCHMARK(BM_CheckHostileForm)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Decoding plans the steps as well.
void BM_DecodeTaxonomy(benchmark::State& state)
{
    const std::vector<std::string>& all = strings();
    std::size_t next = 0;
    for (auto _ : state) {
        DecodeResult result = decodeTaxonomy(all[next]);
        benchmark::DoNotOptimize(result.steps.data());
        next = (next + 1) % all.size();
    }
    state.counters["strings"] = stringsPerSecond(state);
}
BENCHMARK(BM_DecodeTaxonomy);

} // namespace

BENCHMARK_MAIN();
