#include "core/media/media_part.h"
#include "core/app_paths.h"

#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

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

// Loads the part, which installs itself as it loads. Kept loaded for good: what it made may
// live as long as the process.
void loadMediaPart()
{
    const QString folder = AppPaths::codeFolder();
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
