#pragma once

namespace ardix {

// The image libraries report on standard error what ardix-cli reports itself,
// in its own words; their chatter is kept out of its messages unless the
// environment sets ARDIX_DEBUG=1.
bool showsLibraryNoise();

// Drops the messages of Qt's image readers (qt.gui.imageio); other Qt
// messages, real warnings among them, still go to standard error, even
// while it is quiet.
void quietenQtImageReaders();

// Sends standard error to nowhere while it lives: libpng writes its errors
// ("libpng error: Read Error") there directly, past Qt's message handler.
class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1; // standard error while it is quiet; -1 when it was left alone
};

} // namespace ardix
