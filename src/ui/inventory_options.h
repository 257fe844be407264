#pragma once

#include "script/inventory_summarizer.h"

#include <QStringList>

#include <optional>

class QString;
class QWidget;

namespace ardix::ui {

// The columns of an inventory's header that none of the known columns takes,
// such as "number" or "occupants_day": the candidates for a weight. Empty when
// the header cannot be read; the reading itself then says why.
QStringList unknownColumns(const QString& path);

// Asks how to read the inventory at `path`: its taxonomy column (empty for the
// one found by its usual names), its weight column (empty for none), its
// delimiter and its encoding. None when the user cancels.
std::optional<OverviewOptions> askOverviewOptions(QWidget* parent, const QString& path);

} // namespace ardix::ui
