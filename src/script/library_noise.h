#pragma once

namespace ardix {

// The image libraries report what ardix-cli reports itself, in its own
// words; their chatter is kept out of its messages unless the environment
// sets ARDIX_DEBUG=1. The photo loader keeps libpng's and libjpeg's messages
// from standard error itself, on any thread.
bool showsLibraryNoise();

// Drops the messages of the photo libraries (reports::kPhotoLibraryCategory);
// other Qt messages, real warnings among them, still go to standard error,
// even while it is quiet.
void quietenPhotoLibraries();

} // namespace ardix
