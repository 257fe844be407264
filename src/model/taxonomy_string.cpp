/*
 * Builds the taxonomy string by walking the pieces in order and sending each code, its typed
 * values and the "/" separators to a sink. The same walk runs twice, first with a sink that adds
 * up lengths and then with one that appends, so the description must not change in between.
 */
#include "model/description.h"
#include "model/taxonomy_schema.h"

#include <array>
#include <string_view>

namespace ardix {
namespace {

// Writes the string through `out`, piece by piece as the schema lays it out.
// Run once to measure and once to append, so that a build allocates at most once.
template <class Out>
void writeTaxonomy(const Description& d, Out& out)
{
    // Filled as the walk goes, so a parent must stand before its children in piece order;
    // otherwise a child would be offered items from an empty entry.
    std::array<Vocabulary, schema::kPieceCount> offered{};
    std::array<int, schema::kPieceCount> chosen{};
    int segment = 1;
    for (int piece = 0; piece < schema::kPieceCount; ++piece) {
        const schema::PieceRule& rule = schema::rule(piece);
        // Separators come before the test for an empty code, so a segment that writes nothing
        // still keeps its place.
        for (; segment < rule.segment; ++segment)
            out("/");
        const int parent = schema::parentOf(piece);
        const bool rooted = parent < 0;
        offered[piece] =
            schema::offeredItems(piece, rooted ? Vocabulary{} : offered[parent], rooted ? -1 : chosen[parent]);
        chosen[piece] = schema::chosenIndex(d, piece);

        const std::string_view code = vocabulary::codeOf(offered[piece], chosen[piece], d.omitCB);
        if (code.empty())
            continue;
        out(code);
        // Reached only with a code to write, so the chosen index is used here after codeOf has
        // accepted it.
        switch (offered[piece][chosen[piece]].values) {
        case Values::None: break;
        case Values::Single: out(schema::valueText(d, piece, 0)); break;
        case Values::Range:
            out(schema::valueText(d, piece, 0));
            out(",");
            out(schema::valueText(d, piece, 1));
            break;
        }
    }
}

struct Measure {
    std::size_t size = 0;
    void operator()(std::string_view text) { size += text.size(); }
};

struct Append {
    std::string& target;
    void operator()(std::string_view text) { target.append(text); }
};

} // namespace

void Description::BuildTaxonomy()
{
    Measure measure;
    writeTaxonomy(*this, measure);

    std::string result;
    result.reserve(measure.size);
    Append append{result};
    writeTaxonomy(*this, append);
    // The member is replaced last, so an exception while building leaves the previous string in
    // place.
    resultE = std::move(result);
}

} // namespace ardix
