#include "ui/inventory_reading.h"

#include "script/inventory_text.h"
#include "ui/qt_text.h"

#include <QFile>
#include <QThread>

#include <exception>
#include <utility>

namespace ardix::ui {
namespace {

// Thrown into the reader to end a reading nobody waits for any more.
class ReadingStopped : public std::exception { };

} // namespace

InventoryReading::InventoryReading(const QString& path, OverviewOptions options, QObject* parent) : QObject(parent)
{
    thread_.reset(QThread::create(
        [this, file = QFile::encodeName(path).toStdString(), options = std::move(options)] { work(file, options); }));
    // Queued into this object's thread, where the signals are to come.
    connect(thread_.get(), &QThread::finished, this, &InventoryReading::report);
    thread_->start();
}

InventoryReading::~InventoryReading()
{
    stopping_ = true;
    thread_->wait();
}

void InventoryReading::work(const std::string& path, const OverviewOptions& options)
{
    try {
        InventoryFile file(path);
        summary_ = summarizeInventory(
            [this, &file](std::span<char> buffer) {
                if (stopping_)
                    throw ReadingStopped();
                return file.read(buffer);
            },
            options);
    } catch (const ReadingStopped&) {
        // The window that asked is gone.
    } catch (const std::exception& error) {
        error_ = error.what();
    }
}

void InventoryReading::report()
{
    thread_->wait();
    if (summary_)
        emit summarized(*summary_);
    else
        emit failed(qt(error_));
}

} // namespace ardix::ui
