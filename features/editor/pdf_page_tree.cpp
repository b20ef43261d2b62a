/*
 * Finds the page-tree library on disk, loads it once and hands out what it installed. The two
 * sides meet in installedPart: install fills it, from the library's own initialiser or before
 * main, and part reads it.
 */
#include "features/editor/pdf_page_tree.h"

#include "core/app_paths.h"

#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

#include <mutex>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace velto::editor::pagetree {
namespace {

Q_LOGGING_CATEGORY(lcPageTree, "velto.editor")

std::optional<Part> &installedPart()
{
    // Built on the first call, so install can run from another static initialiser, whatever the
    // order.
    static std::optional<Part> part;
    return part;
}

// Loads the part, which installs itself as it loads. Kept loaded for good: the trees it read
// live in open documents.
void loadPart()
{
    const QString folder = core::AppPaths::codeFolder();
    for (const QString &candidate :
         {folder + u"/libvelto_pdf_pages.so"_s, folder + u"/../data/libvelto_pdf_pages.so"_s}) {
        if (!QFileInfo::exists(candidate))
            continue;
        QLibrary library(QFileInfo(candidate).canonicalFilePath());
        // A library that loads without calling install counts as failed, and the next candidate is
        // tried.
        if (library.load() && installedPart())
            return;
        qCWarning(lcPageTree) << "page-tree part cannot be loaded:" << library.errorString();
    }
    qCWarning(lcPageTree) << "no page-tree part beside" << folder;
}

} // namespace

const Part *part()
{
    static std::once_flag once;
    // install does not pass through this flag, so it can run inside the load without deadlock. A
    // failed load is not tried again.
    std::call_once(once, [] {
        if (!installedPart())
            loadPart();
    });
    return installedPart() ? &*installedPart() : nullptr;
}

void install(Part part)
{
    installedPart() = std::move(part);
}

} // namespace velto::editor::pagetree
