/*
 * Lets the user choose a PDF through the platform picker and hands it on as an editor source map
 * in picked(), or reports a failure by toast().
 */
#include "features/pdf_tools/pdf_source_pick.h"

#include "core/async.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "features/editor/editor_common.h"

#include <QLoggingCategory>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::pdf_tools {

namespace {
Q_LOGGING_CATEGORY(lcPdfSourcePick, "velto.pdf_tools")
} // namespace

void PdfSourcePick::pickDevice()
{
    core::detach(pick(), lcPdfSourcePick(), "pdf source pick");
}

QCoro::Task<> PdfSourcePick::pick()
{
    // The object can be destroyed while the picker is open, so it is tested before each signal.
    QPointer<PdfSourcePick> self(this);
    core::FilePickRequest request;
    request.filters.push_back({u"PDF"_s, {u"pdf"_s}});
    try {
        const QStringList paths = co_await core::FilePicker::instance().pickFiles(request);
        // An empty list ends quietly, without signal or toast.
        if (!self || paths.isEmpty())
            co_return;
        // Only the first path is used.
        const editor::EditorSource source{paths.front(), core::AppFiles::basename(paths.front()),
                                          std::nullopt};
        Q_EMIT picked(source.toVariant());
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(editor::editorError(e, u"Berkas tidak dapat dibuka."_s), true);
    }
}

} // namespace velto::pdf_tools
