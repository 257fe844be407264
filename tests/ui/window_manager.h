#pragma once

namespace ardix::test {

// Asks a top-level X window to close, as the close box of a window manager does.
void requestClose(unsigned long window);

} // namespace ardix::test
