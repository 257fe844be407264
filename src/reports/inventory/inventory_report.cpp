/*
 * Builds the PDF report and the separate SVG charts from one summary. The inventory's texts are
 * gathered first, because they decide the fonts and the fonts decide the measure that every layout
 * step uses. Finished drawings then go to PageFlow, which stacks them down the pages and turns
 * them into page operations, or straight to the SVG writer. Both ways draw the charts with the
 * same function and content width.
 */
#include "reports/inventory/inventory_report.h"

#include "reports/inventory/bar_chart.h"
#include "reports/inventory/drawing_svg.h"
#include "reports/inventory/inventory_figures.h"
#include "reports/inventory/inventory_style.h"
#include "reports/inventory/opening_blocks.h"
#include "reports/layout/layout.h"
#include "reports/pdf/pdf_writer.h"

#include <string_view>
#include <utility>

namespace ardix::reports {
namespace {

using namespace inventory_style;

// A4, in points.
constexpr double kA4Width = 595.276;
constexpr double kA4Height = 841.89;
constexpr double kSideMargin = 48;
constexpr double kTopMargin = 50;
constexpr double kBottomMargin = 56;
constexpr double kFooterBaseline = 30; // above the bottom edge
constexpr double kContentWidth = kA4Width - 2 * kSideMargin;
constexpr double kChartGap = 30;
constexpr double kSvgMargin = 16;
constexpr std::string_view kReportTitle = "Inventory overview";

// The texts that come from the inventory; those the report adds are all in Windows-1252.
std::vector<std::string> inventoryTexts(const InventorySummary& summary)
{
    // The fonts are chosen from this list, so a new text of the inventory that a block or chart
    // draws has to be added here too.
    std::vector<std::string> texts{weightName(summary)};
    for (const InvalidRow& row : summary.firstInvalid)
        texts.push_back(row.reason);
    for (const TypologyCount& typology : summary.top) {
        texts.push_back(typology.taxonomy);
        texts.push_back(typology.explanation);
        texts.push_back(typology.title);
    }
    texts.insert(texts.end(), summary.compactOfTop.begin(), summary.compactOfTop.end());
    for (const AppliedAlias& alias : summary.aliasesApplied) {
        texts.push_back(alias.from);
        texts.push_back(alias.to);
    }
    for (const DroppedCode& code : summary.droppedCodes)
        texts.push_back(code.code);
    for (const AttributeTally& tally : summary.attributes) {
        texts.push_back(tally.title);
        for (const TalliedValue& value : tally.values) {
            texts.push_back(value.label);
            texts.push_back(value.code);
        }
    }
    return texts;
}

// Lays blocks out down the pages, each whole on one page, and numbers the pages at their feet.
class PageFlow {
public:
    // The measure comes from the same fonts that startPage() gives to the pages, so measured
    // widths hold for what is set.
    explicit PageFlow(PageFonts fonts) : fonts_(fonts), measure_(measureOf(fonts)) { }

    const TextMeasure& measure() const { return measure_; }

    void startPage()
    {
        pages_.push_back(PageContent{kA4Width, kA4Height, {}, fonts_});
        top_ = kTopMargin;
    }

    // Starts a new page when the block does not fit below the last one, unless the page is empty.
    void place(const Drawing& block, double gap)
    {
        // An exact comparison works, since startPage() assigns this very constant and placing a
        // block of some height moves top_ past it.
        const bool pageEmpty = top_ == kTopMargin;
        // The lowest allowed edge is 841.89 - 56 = 785.89: from 700, a gap of 30 and a height of
        // 60 reach 790 and start a new page. The gap is dropped at the top of a page, and a block
        // taller than a page is still drawn on an empty one.
        if (!pageEmpty && top_ + gap + block.height > kA4Height - kBottomMargin)
            startPage();
        else if (!pageEmpty)
            top_ += gap;
        draw(block, kSideMargin, top_);
        top_ += block.height;
    }

    // Adds the footers last, as "of N" needs the final page count. It moves the pages out, so it
    // is called on an rvalue and the flow is finished afterwards.
    std::vector<PageContent> pages() &&
    {
        const std::string count = std::to_string(pages_.size());
        for (std::size_t page = 0; page < pages_.size(); ++page) {
            // The footer's baseline is 0 within its drawing, so the top passed to drawOn() is the
            // baseline on the page itself.
            Drawing footer{kContentWidth, 0, {}, {}};
            footer.texts.push_back({0, 0, kCaptionSize, kMuted, TextAnchor::Start, std::string(kReportTitle)});
            footer.texts.push_back({kContentWidth, 0, kCaptionSize, kMuted, TextAnchor::End,
                                    "Page " + std::to_string(page + 1) + " of " + count});
            drawOn(pages_[page], footer, kSideMargin, kA4Height - kFooterBaseline);
        }
        return std::move(pages_);
    }

private:
    // Needs a page to draw on, so startPage() must have been called before the first place().
    void draw(const Drawing& block, double left, double top) { drawOn(pages_.back(), block, left, top); }

    // The drawing's top-left corner goes to (left, top), measured from the page's top-left corner.
    void drawOn(PageContent& page, const Drawing& block, double left, double top) const
    {
        // PDF measures y upwards from the page's bottom and a rectangle from its lower edge, so
        // the box's height is taken off as well: a box at y 10 and 9 high in a block at 50 lands
        // at 841.89 - 50 - 10 - 9 = 772.89. Boxes go first to lie under the texts.
        for (const DrawnBox& box : block.boxes)
            page.ops.emplace_back(
                FillRun{{left + box.x, page.height - top - box.y - box.height, box.width, box.height}, box.color});
        for (const DrawnText& text : block.texts) {
            double x = left + text.x;
            // The run is placed by its left end, so a text ending at 200 and 30 wide starts at
            // 170.
            if (text.anchor == TextAnchor::End)
                x -= measure_.width(text.text, text.fontSize);
            page.ops.emplace_back(TextRun{x, page.height - top - text.baseline, text.fontSize, text.color, std::nullopt,
                                          text.text, paragraphDirection(text.text)});
        }
    }

    PageFonts fonts_;
    const TextMeasure& measure_;
    std::vector<PageContent> pages_;
    double top_ = kTopMargin;
};

} // namespace

std::string inventoryReportPdf(const InventorySummary& summary)
{
    const InventoryFigures figures(summary);
    PageFlow flow(fontsFor(inventoryTexts(summary)));
    // The opening blocks are measured with the flow's own measure, the one that later places their
    // texts that end flush right.
    flow.startPage();
    for (const ReportBlock& block : openingBlocks(summary, figures, kContentWidth, flow.measure()))
        flow.place(block.drawing, block.gapBefore);
    // The charts begin on a page of their own; without attributes no empty page is added.
    if (!summary.attributes.empty())
        flow.startPage();
    for (const AttributeTally& tally : summary.attributes)
        flow.place(barChart(tally, figures, kContentWidth, flow.measure()), kChartGap);

    const std::vector<PageContent> pages = std::move(flow).pages();
    DocumentInformation information;
    information.title = kReportTitle;
    information.creator = "Ardix";
    return writePdf(pages, information).bytes;
}

std::vector<SvgChart> inventoryChartsSvg(const InventorySummary& summary)
{
    const InventoryFigures figures(summary);
    // The fonts come from the same texts as the report's, so labels break and columns fall as they
    // do in the PDF.
    const TextMeasure& measure = measureOf(fontsFor(inventoryTexts(summary)));
    std::vector<SvgChart> charts;
    for (const AttributeTally& tally : summary.attributes)
        charts.push_back({tally.key + ".svg",
                          svgDocument(barChart(tally, figures, kContentWidth, measure), tally.title, kSvgMargin)});
    return charts;
}

} // namespace ardix::reports
