/*
 * Streams an inventory into a tally, holding one row at a time. A weight column, when named, goes
 * to the reader as one more column name and comes back as the row's weight cell. A row with a
 * problem or an unparsable weight is tallied as invalid and the loop goes on, while an
 * InventoryError ends the run without a summary.
 */
#include "script/inventory_summarizer.h"

namespace ardix {
namespace {

InventoryOptions withWeightColumn(const OverviewOptions& options)
{
    InventoryOptions shape = options.shape;
    if (options.weightColumn)
        shape.columnNames.emplace_back("weight", *options.weightColumn);
    return shape;
}

} // namespace

InventorySummary summarizeInventory(const ReadInventoryBytes& read, const OverviewOptions& options,
                                    const ReadingDecided& decided)
{
    InventoryReader reader(read, withWeightColumn(options));
    if (decided)
        decided(reader);
    TypologyTally tally(options.weightColumn, options.repair);
    while (std::optional<InventoryRow> row = reader.next()) {
        if (!row->problem.empty()) {
            tally.addInvalid(row->line, std::move(row->problem));
            continue;
        }
        // Stays 0 without a weight column, whose cell is then not parsed.
        double weight = 0;
        if (options.weightColumn) {
            const std::optional<double> parsed = parseWeight(row->weight);
            if (!parsed) {
                tally.addInvalid(row->line, weightRefusal(row->weight));
                continue;
            }
            weight = *parsed;
        }
        tally.add(row->taxonomy, weight, row->line, row->title);
    }
    return tally.summary();
}

} // namespace ardix
