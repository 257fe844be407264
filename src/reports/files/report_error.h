#pragma once

#include <stdexcept>

namespace ardix::reports {

// A report file that could not be written. The message is UTF-8 and ready to
// show, e.g. Cannot create file "/home/ana/house.pdf". Permission denied
class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace ardix::reports
