#include "core/media/media_part.h"

#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

#include <dlfcn.h>
#include <mutex>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace velto::core::media {
namespace {

Q_LOGGING_CATEGORY(lcMediaPart, "velto.media")

std::optional<Part> &installedPart()
{
    static std::optional<Part> part;
    return part;
}

// The folder of the library this code is in: the part lies beside the application library.
QString mediaPartFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&mediaPartFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

// Loads the part, which installs itself as it loads. Kept loaded for good: what it made may
// live as long as the process.
void loadMediaPart()
{
    const QString folder = mediaPartFolder();
    for (const QString &candidate :
         {folder + u"/libvelto_media.so"_s, folder + u"/../data/libvelto_media.so"_s}) {
        if (!QFileInfo::exists(candidate))
            continue;
        QLibrary library(QFileInfo(candidate).canonicalFilePath());
        if (library.load() && installedPart())
            return;
        qCWarning(lcMediaPart) << "media part cannot be loaded:" << library.errorString();
    }
    qCWarning(lcMediaPart) << "no media part beside" << folder;
}

} // namespace

const Part *part()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (!installedPart())
            loadMediaPart();
    });
    return installedPart() ? &*installedPart() : nullptr;
}

void install(Part part)
{
    installedPart() = std::move(part);
}

} // namespace velto::core::media
