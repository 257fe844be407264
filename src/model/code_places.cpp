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

std::string upperCase(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), upper);
    return result;
}

struct Index {
    std::unordered_map<std::string, std::vector<CodePlace>> byCode;

    void add(const CodePlace& place)
    {
        std::vector<CodePlace>& places = byCode[upperCase(place.code)];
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

std::span<const CodePlace> lookUp(const std::string& key)
{
    const auto found = index().byCode.find(key);
    return found == index().byCode.end() ? std::span<const CodePlace>{} : std::span<const CodePlace>(found->second);
}

// A code of typed values ends in its first ":"; the codes of the
// irregularities hold a ":" and take none.
std::span<const CodePlace> placesOfWritten(const std::string& token)
{
    if (const std::span<const CodePlace> exact = lookUp(token); !exact.empty())
        return exact;
    const std::size_t colon = token.find(':');
    if (colon == std::string::npos)
        return {};
    const std::span<const CodePlace> places = lookUp(token.substr(0, colon + 1));
    return places.empty() || !places.front().takesValues ? std::span<const CodePlace>{} : places;
}

} // namespace

std::span<const CodePlace> placesOf(std::string_view token, bool plusOptional)
{
    const std::string key = upperCase(token);
    const std::span<const CodePlace> places = placesOfWritten(key);
    if (!places.empty() || !plusOptional || key.starts_with('+'))
        return places;
    return placesOfWritten('+' + key);
}

} // namespace ardix::decoding
