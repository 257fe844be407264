#include "cli/interruption.h"

namespace ardix::cli {

StopOnSignal::StopOnSignal() = default;
StopOnSignal::~StopOnSignal() = default;

bool StopOnSignal::stopRequested() const { return false; }

int StopOnSignal::exitStatus() const { return 0; }

} // namespace ardix::cli
