#include "script/library_noise.h"

#include "reports/photo/photo.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace ardix {
namespace {

// Standard error as it was at start: the messages kept reach it even while a
// photo loads with standard error quiet.
int realStandardError = STDERR_FILENO;

void dropPhotoLibraryMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && std::string_view(context.category).starts_with(reports::kPhotoLibraryCategory))
        return;
    const QByteArray line = (qFormatLogMessage(type, context, message) + QLatin1Char('\n')).toLocal8Bit();
    [[maybe_unused]] const ssize_t written =
        ::write(realStandardError, line.constData(), static_cast<std::size_t>(line.size()));
}

} // namespace

bool showsLibraryNoise() { return qEnvironmentVariable("ARDIX_DEBUG") == QLatin1String("1"); }

void quietenPhotoLibraries()
{
    if (showsLibraryNoise())
        return;
    if (const int saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0); saved >= 0)
        realStandardError = saved;
    qInstallMessageHandler(dropPhotoLibraryMessages);
}

} // namespace ardix
