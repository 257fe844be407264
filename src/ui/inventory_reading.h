#pragma once

#include "model/inventory_summary.h"
#include "script/inventory_summarizer.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

class QThread;

namespace ardix::ui {

// Sums up an inventory file on a thread of its own, so that the window goes
// on answering while a large one is read. Ending the reading early, by
// destroying it, stops the thread at its next piece of the file.
class InventoryReading : public QObject {
    Q_OBJECT
public:
    // Starts at once; either signal comes once, in the thread of `parent`.
    InventoryReading(const QString& path, OverviewOptions options, QObject* parent);
    ~InventoryReading() override;
    InventoryReading(const InventoryReading&) = delete;
    InventoryReading& operator=(const InventoryReading&) = delete;

signals:
    void summarized(const ardix::InventorySummary& summary);
    void failed(const QString& message); // the reader's message (UTF-8)

private:
    void work(const std::string& path, const OverviewOptions& options);
    void report();

    std::unique_ptr<QThread> thread_;
    std::atomic<bool> stopping_ = false;
    // Written by the thread, read once it has finished.
    std::optional<InventorySummary> summary_;
    std::string error_;
};

} // namespace ardix::ui
