/*
 * Opens the file picker for PDF files and turns the first path chosen into an editor source map. A
 * run ends in picked or nothing, unless the object is gone by then.
 */
#include "features/page_editor/pdf_pick_one.h"

#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "features/editor/editor_common.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::page_editor {

PdfPickOneState::PdfPickOneState(QObject *parent) : QObject(parent) {}

void PdfPickOneState::pickDevice()
{
    // The task runs on without its result being kept: device() catches exceptions and reports
    // through signals.
    device();
}

QCoro::Task<> PdfPickOneState::device()
{
    QPointer<PdfPickOneState> self(this);
    core::FilePickRequest request;
    request.filters.push_back({u"PDF"_s, {u"pdf"_s}});
    try {
        const QStringList paths = co_await core::FilePicker::instance().pickFiles(request);
        if (!self)
            co_return;
        // An empty list means the picker was cancelled.
        if (paths.isEmpty()) {
            Q_EMIT nothing();
            co_return;
        }
        const editor::EditorSource source{paths.front(), core::AppFiles::basename(paths.front()),
                                          std::nullopt};
        Q_EMIT picked(source.toVariant());
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        Q_EMIT toast(editor::editorError(e, u"Berkas tidak dapat dibuka."_s), true);
        Q_EMIT nothing();
    }
}

} // namespace velto::page_editor
