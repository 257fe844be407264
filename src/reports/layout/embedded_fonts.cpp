#include "reports/layout/embedded_fonts.h"

#include "model/utf8.h"
#include "model/windows1252.h"
#include "reports/files/report_error.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ardix::reports {
namespace {

// Latin text keeps the metrics of the standard Helvetica, which Liberation Sans shares.
constexpr const char* kPrimaryFamily = "Liberation Sans";

// Helvetica is set without ligatures, so the characters it has are too.
constexpr const char* kHelveticaFeatures = "liga 0";

// Chinese, Japanese and Korean text asks for this font first: its TrueType
// outlines subset cheaply and small, where the CFF fonts that fontconfig
// might choose instead are read whole by cairo for every document (the Noto
// CJK collection's outlines are 15 MB) and leave some memory behind for each.
// A character it lacks still falls back to any font that has it.
constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct FontDescriptionFree {
    void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionFree>;

FontDescriptionPtr primaryFont(double fontSize)
{
    FontDescriptionPtr description(pango_font_description_new());
    pango_font_description_set_family_static(description.get(), kPrimaryFamily);
    pango_font_description_set_absolute_size(description.get(), fontSize * PANGO_SCALE);
    return description;
}

// Pango's font maps serve one thread each. Metrics are neither hinted nor
// rounded to pixels, so that a text measures the same at every size and on every surface.
class FontContext {
public:
    FontContext() : map_(pango_cairo_font_map_new()), context_(pango_font_map_create_context(map_.get()))
    {
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(context_.get(), options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context_.get(), FALSE);
        requirePrimaryFamily();
    }

    PangoContext* context() const { return context_.get(); }

private:
    // fontconfig would quietly put another family in the place of a missing one.
    void requirePrimaryFamily()
    {
        const GObjectPtr<PangoFont> font(pango_font_map_load_font(map_.get(), context_.get(), primaryFont(10).get()));
        const FontDescriptionPtr found(font ? pango_font_describe(font.get()) : nullptr);
        const char* family = found ? pango_font_description_get_family(found.get()) : nullptr;
        if (!family || g_ascii_strcasecmp(family, kPrimaryFamily) != 0)
            throw ReportError(std::string("The font ") + kPrimaryFamily + " is not installed");
    }

    GObjectPtr<PangoFontMap> map_;
    GObjectPtr<PangoContext> context_;
};

PangoContext* fontContext()
{
    thread_local FontContext context;
    return context.context();
}

bool isControl(std::string_view character) { return static_cast<unsigned char>(character[0]) < ' '; }

bool fitsHelvetica(std::string_view character) { return fitsWindows1252(character); }

// Ideographs, kana, hangul and the punctuation and full-width forms set among them.
bool isCjk(std::string_view character)
{
    const char32_t codePoint = utf8CharacterAt(character, 0).value().codePoint; // the caller's text is well-formed
    switch (g_unichar_get_script(codePoint)) {
    case G_UNICODE_SCRIPT_HAN:
    case G_UNICODE_SCRIPT_HIRAGANA:
    case G_UNICODE_SCRIPT_KATAKANA:
    case G_UNICODE_SCRIPT_HANGUL:
    case G_UNICODE_SCRIPT_BOPOMOFO: return true;
    default: return (codePoint >= 0x3000 && codePoint <= 0x303F) || (codePoint >= 0xFF00 && codePoint <= 0xFFEF);
    }
}

// One line of text as Pango sets it. Control characters are left out (they
// draw as nothing) and malformed bytes read as U+FFFD; each character Pango
// sets remembers which character of the given text it stands for.
class SetLine {
public:
    SetLine(std::string_view text, double fontSize, TextDirection direction) : fontSize_(fontSize)
    {
        PangoAttrList* attributes = pango_attr_list_new();
        for (std::size_t pos = 0, index = 0; pos < text.size(); ++index) {
            const std::size_t length = utf8LengthAt(text, pos);
            std::string_view character = text.substr(pos, length);
            pos += length;
            if (isControl(character))
                continue;
            if (length == 1 && static_cast<unsigned char>(character[0]) >= 0x80)
                character = kReplacementCharacter;
            else if (const std::optional<char32_t> noncharacter = noncharacterIn(character)) {
                noncharacters_.emplace_back(text_.size(), *noncharacter);
                character = kReplacementCharacter;
            }
            if (fitsHelvetica(character))
                addAttribute(attributes, pango_attr_font_features_new(kHelveticaFeatures), text_.size(),
                             character.size());
            else if (isCjk(character))
                addAttribute(attributes, pango_attr_family_new(kCjkFamily), text_.size(), character.size());
            sourceIndex_.insert(sourceIndex_.end(), character.size(), index);
            text_ += character;
        }

        // The paragraph's direction, not the line's own first letter, orders the runs: the wrapped
        // line of a left-to-right paragraph that starts with an Arabic word still reads left to right.
        pango_context_set_base_dir(fontContext(),
                                   direction == TextDirection::RightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
        layout_.reset(pango_layout_new(fontContext()));
        pango_layout_set_auto_dir(layout_.get(), FALSE);
        pango_layout_set_font_description(layout_.get(), primaryFont(fontSize).get());
        pango_layout_set_single_paragraph_mode(layout_.get(), TRUE);
        pango_layout_set_attributes(layout_.get(), attributes);
        pango_attr_list_unref(attributes);
        pango_layout_set_text(layout_.get(), text_.data(), static_cast<int>(text_.size()));
        line_ = pango_layout_get_line_readonly(layout_.get(), 0);
        useHelveticaAdvances();
    }

    // Thousandths of the font size for each character of the given text, of `count` characters.
    std::vector<double> advances(std::size_t count) const
    {
        std::vector<double> out(count, 0.0);
        forEachRun([&](PangoGlyphItem* run) {
            std::vector<int> widths(run->item->num_chars);
            pango_glyph_item_get_logical_widths(run, text_.data(), widths.data());
            std::size_t character = static_cast<std::size_t>(run->item->offset);
            for (int i = 0; i < run->item->num_chars; ++i, character += utf8LengthAt(text_, character))
                out[sourceIndex_[character]] += thousandths(widths[i]);
        });
        return out;
    }

    // Shows the font's missing-glyph box where Pango would draw a box of hex
    // digits, which text extraction would read as digits. Returns the characters concerned.
    std::vector<char32_t> useMissingGlyphBoxes()
    {
        std::vector<char32_t> missing;
        forEachRun([&](PangoGlyphItem* run) {
            PangoGlyphString* glyphs = run->glyphs;
            for (int i = 0; i < glyphs->num_glyphs; ++i) {
                PangoGlyph& glyph = glyphs->glyphs[i].glyph;
                const std::size_t cluster =
                    static_cast<std::size_t>(run->item->offset) + static_cast<std::size_t>(glyphs->log_clusters[i]);
                const std::optional<char32_t> noncharacter = noncharacterAt(cluster);
                if (glyph != 0 && (glyph & PANGO_GLYPH_UNKNOWN_FLAG) == 0 && !noncharacter)
                    continue;
                glyph = 0;
                // text_ is well-formed
                missing.push_back(noncharacter ? *noncharacter : utf8CharacterAt(text_, cluster).value().codePoint);
            }
        });
        return missing;
    }

    PangoLayoutLine* line() const { return line_; }

private:
    // cairo refuses noncharacters in the text it keeps beside the glyphs, and
    // with them the whole page: one is set as U+FFFD and drawn as the
    // missing-glyph box, which it is, as no font holds it.
    static std::optional<char32_t> noncharacterIn(std::string_view character)
    {
        const std::optional<Utf8Character> read = utf8CharacterAt(character, 0);
        if (read && isNoncharacter(read->codePoint))
            return read->codePoint;
        return std::nullopt;
    }

    std::optional<char32_t> noncharacterAt(std::size_t position) const
    {
        const auto found = std::ranges::find(noncharacters_, position, &std::pair<std::size_t, char32_t>::first);
        if (found == noncharacters_.end())
            return std::nullopt;
        return found->second;
    }

    std::vector<std::pair<std::size_t, char32_t>> noncharacters_; // where text_ holds U+FFFD for one, and which
    // A character that Helvetica has advances by its Helvetica width, so that
    // such text measures and lies on the page exactly as in the standard font
    // (Liberation Sans shares those metrics but for a few signs: the macron,
    // the plus-minus and division signs, the micro sign, the middle dot, the
    // soft hyphen). That holds for a character set as a cluster of its own, by one glyph.
    void useHelveticaAdvances()
    {
        forEachRun([&](PangoGlyphItem* run) {
            PangoGlyphString* glyphs = run->glyphs;
            std::vector<int> clusters(glyphs->log_clusters, glyphs->log_clusters + glyphs->num_glyphs);
            std::ranges::sort(clusters);
            for (int i = 0; i < glyphs->num_glyphs; ++i) {
                const auto [first, last] = std::equal_range(clusters.begin(), clusters.end(), glyphs->log_clusters[i]);
                const int end = last == clusters.end() ? run->item->length : *last;
                const std::size_t start = run->item->offset + *first;
                const std::string_view cluster = std::string_view(text_).substr(start, end - *first);
                if (last - first != 1 || utf8LengthAt(cluster, 0) != cluster.size() || !fitsHelvetica(cluster))
                    continue;
                glyphs->glyphs[i].geometry.width = static_cast<int>(
                    std::lround(helveticaMeasure().advances(cluster, fontSize_)[0] * fontSize_ * PANGO_SCALE / 1000));
            }
        });
    }

    // Advances are rounded to whole thousandths of the font size: the
    // Liberation Sans ones then equal the standard Helvetica metrics.
    double thousandths(int pangoUnits) const { return std::round(pangoUnits * 1000.0 / PANGO_SCALE / fontSize_); }

    template <typename Visit>
    void forEachRun(Visit visit) const
    {
        for (GSList* run = line_->runs; run; run = run->next)
            visit(static_cast<PangoGlyphItem*>(run->data));
    }

    static void addAttribute(PangoAttrList* attributes, PangoAttribute* attribute, std::size_t start,
                             std::size_t length)
    {
        attribute->start_index = static_cast<guint>(start);
        attribute->end_index = static_cast<guint>(start + length);
        pango_attr_list_change(attributes, attribute); // joins it with the range before
    }

    double fontSize_;
    std::string text_;
    std::vector<std::size_t> sourceIndex_; // by byte of text_
    GObjectPtr<PangoLayout> layout_;
    PangoLayoutLine* line_ = nullptr;
};

// What Pango would give a text of characters that Helvetica has, without
// setting it: each is a cluster of its own and advances by its Helvetica
// width; control characters are left out.
std::vector<double> helveticaAdvances(std::string_view text, double fontSize)
{
    std::vector<double> advances = helveticaMeasure().advances(text, fontSize);
    for (std::size_t pos = 0, index = 0; pos < text.size(); pos += utf8LengthAt(text, pos), ++index) {
        if (isControl(text.substr(pos)))
            advances[index] = 0;
    }
    return advances;
}

class EmbeddedFontMeasure final : public TextMeasure {
public:
    std::vector<double> advances(std::string_view text, double fontSize) const override
    {
        if (text.empty())
            return {};
        if (fitsWindows1252(text))
            return helveticaAdvances(text, fontSize);
        // A character's advance does not depend on the order its runs are drawn in.
        return SetLine(text, fontSize, TextDirection::LeftToRight).advances(utf8Length(text));
    }

    double width(std::string_view text, double fontSize) const override
    {
        double thousandths = 0;
        for (double advance : advances(text, fontSize))
            thousandths += advance;
        return thousandths * fontSize / 1000;
    }
};

// Draws a left-to-right line of characters that Helvetica has as SetLine
// would set it, without shaping: Liberation Sans's glyph for each character
// at its Helvetica advance (in whole Pango units, as Pango keeps them).
// Control characters are left out; the soft hyphen, which Pango sets as an
// empty glyph, only advances. Most of a page's texts are such lines.
void drawHelveticaLine(cairo_t* cairo, double x, double baseline, double fontSize, std::string_view text)
{
    static constexpr std::string_view kSoftHyphen = "\u00AD";
    const std::vector<double> advances = helveticaMeasure().advances(text, fontSize);
    std::string drawn;
    std::vector<long> positions; // of each drawn character, in Pango units from x
    long pen = 0;
    for (std::size_t pos = 0, index = 0; pos < text.size(); ++index) {
        const std::string_view character = text.substr(pos, utf8LengthAt(text, pos));
        pos += character.size();
        if (isControl(character))
            continue;
        if (character != kSoftHyphen) {
            drawn += character;
            positions.push_back(pen);
        }
        pen += std::lround(advances[index] * fontSize * PANGO_SCALE / 1000);
    }
    if (drawn.empty())
        return;

    PangoContext* context = fontContext();
    const GObjectPtr<PangoFont> font(
        pango_font_map_load_font(pango_context_get_font_map(context), context, primaryFont(fontSize).get()));
    cairo_scaled_font_t* scaledFont = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font.get()));
    cairo_glyph_t* glyphs = nullptr;
    cairo_text_cluster_t* clusters = nullptr;
    int glyphCount = 0;
    int clusterCount = 0;
    cairo_text_cluster_flags_t flags{};
    const cairo_status_t status =
        cairo_scaled_font_text_to_glyphs(scaledFont, x, baseline, drawn.data(), static_cast<int>(drawn.size()), &glyphs,
                                         &glyphCount, &clusters, &clusterCount, &flags);
    if (status != CAIRO_STATUS_SUCCESS)
        throw ReportError(std::string("The PDF library failed: ") + cairo_status_to_string(status));
    for (int i = 0; i < glyphCount; ++i) { // one glyph for each character
        glyphs[i].x = x + static_cast<double>(positions[static_cast<std::size_t>(i)]) / PANGO_SCALE;
        glyphs[i].y = baseline;
    }
    cairo_set_scaled_font(cairo, scaledFont);
    cairo_show_text_glyphs(cairo, drawn.data(), static_cast<int>(drawn.size()), glyphs, glyphCount, clusters,
                           clusterCount, flags);
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
}

} // namespace

const TextMeasure& embeddedFontMeasure()
{
    static const EmbeddedFontMeasure measure;
    return measure;
}

void drawEmbeddedText(cairo_t* cairo, double x, double baseline, double fontSize, std::string_view text,
                      TextDirection direction, std::vector<char32_t>& missing)
{
    if (direction == TextDirection::LeftToRight && fitsWindows1252(text)) {
        drawHelveticaLine(cairo, x, baseline, fontSize, text);
        return;
    }
    SetLine line(text, fontSize, direction);
    for (char32_t character : line.useMissingGlyphBoxes()) {
        if (std::find(missing.begin(), missing.end(), character) == missing.end())
            missing.push_back(character);
    }
    cairo_move_to(cairo, x, baseline);
    pango_cairo_show_layout_line(cairo, line.line());
}

} // namespace ardix::reports
