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
    int segment = 1;
    schema::forEachChoice(d, [&](int piece, Vocabulary offered, int chosen) {
        for (; segment < schema::rule(piece).segment; ++segment)
            out("/");
        const std::string_view code = vocabulary::codeOf(offered, chosen, d.omitCB);
        if (code.empty())
            return;
        out(code);
        schema::writeValues(d, piece, offered[chosen], out);
    });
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
