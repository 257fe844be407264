/*
 * Finds where a code may stand by looking it up in an index of the vocabulary. The index is built
 * on the first lookup, by walking each piece under the choices of its parents, and does not change
 * afterwards, so the spans handed out stay valid while the program runs. Keys and tokens are both
 * upper-cased, while the places keep the vocabulary's own spelling.
 */
#include "model/code_places.h"

#include "model/piece_codes.h"
#include "model/taxonomy_schema.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ardix::decoding {
namespace {

using Places = std::unordered_map<std::string, std::vector<CodePlace>>;

struct Index {
    Places byCode;
    Places withoutPlus; // "RES1" for "+RES1"

    void add(const CodePlace& place)
    {
        addTo(byCode[upperCase(place.code)], place);
        if (place.code.starts_with('+'))
            addTo(withoutPlus[upperCase(place.code.substr(1))], place);
    }

    static void addTo(std::vector<CodePlace>& places, const CodePlace& place)
    {
        // The walk can meet the same parent item again under another choice of the grandparent, so
        // a place already held is skipped.
        const bool known = std::ranges::any_of(places, [&](const CodePlace& other) {
            return other.piece == place.piece && other.parentCode == place.parentCode;
        });
        if (!known)
            places.push_back(place);
    }
};

// Every vocabulary a piece offers, for every choice of the pieces it depends
// on, with the parent's item that offers it.
void forEachOffered(int piece, const std::function<void(Vocabulary, const Item*)>& visit)
{
    // The recursion climbs to the piece without a parent and comes back down: if that piece offers
    // 3 items, its child is visited 3 times, once under each item.
    const int parent = schema::parentOf(piece);
    if (parent < 0) {
        visit(schema::offeredItems(piece, {}, -1), nullptr);
        return;
    }
    forEachOffered(parent, [&](Vocabulary parentItems, const Item*) {
        for (std::size_t choice = 0; choice < parentItems.size(); ++choice)
            visit(schema::offeredItems(piece, parentItems, static_cast<int>(choice)), &parentItems[choice]);
    });
}

const Index& index()
{
    static const Index built = [] {
        Index index;
        for (int piece = 0; piece < schema::kPieceCount; ++piece) {
            const int parent = schema::parentOf(piece);
            forEachOffered(piece, [&](Vocabulary items, const Item* parentItem) {
                for (const Item& item : items) {
                    if (!item.code.empty())
                        index.add({piece, parent, parentItem ? parentItem->code : std::string_view{}, item.code,
                                   item.takesValues(), item.omitRule});
                }
            });
        }
        return index;
    }();
    return built;
}

std::span<const CodePlace> lookUp(const Places& places, const std::string& key)
{
    const auto found = places.find(key);
    return found == places.end() ? std::span<const CodePlace>{} : std::span<const CodePlace>(found->second);
}

// A code of typed values ends in its first ":"; the codes of the
// irregularities hold a ":" and take none.
std::span<const CodePlace> placesOfWritten(const Places& places, const std::string& token)
{
    if (const std::span<const CodePlace> exact = lookUp(places, token); !exact.empty())
        return exact;
    // A token "AB:12" is looked up as "AB:", the colon kept as in the code. The exact match goes
    // first so that a code with a colon inside is found whole, and a code that takes no values is
    // not accepted with text after its colon.
    const std::size_t colon = token.find(':');
    if (colon == std::string::npos)
        return {};
    const std::span<const CodePlace> found = lookUp(places, token.substr(0, colon + 1));
    return found.empty() || !found.front().takesValues ? std::span<const CodePlace>{} : found;
}

} // namespace

std::span<const CodePlace> placesOf(std::string_view token, bool plusOptional)
{
    const std::string key = upperCase(token);
    const std::span<const CodePlace> places = placesOfWritten(index().byCode, key);
    // A token that begins with "+" is not tried again, because the second index holds its codes
    // with that "+" taken off.
    if (!places.empty() || !plusOptional || key.starts_with('+'))
        return places;
    return placesOfWritten(index().withoutPlus, key);
}

} // namespace ardix::decoding
