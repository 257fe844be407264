#pragma once

namespace ardix {

// The image libraries report what ardix-cli reports itself, in its own
// words; their chatter is kept out of its messages unless the environment
// sets ARDIX_DEBUG=1. The photo loader keeps libpng's and libjpeg's messages
// from standard error itself, on any thread.
bool showsLibraryNoise();

// Drops the messages of Qt's image readers (qt.gui.imageio); other Qt
// messages, real warnings among them, still go to standard error, even
// while it is quiet.
void quietenQtImageReaders();

} // namespace ardix
