#include "features/page_editor/pdf_pick_one.h"

#include "core/json_variant.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "features/editor/editor_common.h"

#include <nlohmann/json.hpp>

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::page_editor {

PdfPickOneState::PdfPickOneState(QObject *parent) : QObject(parent) {}

void PdfPickOneState::pickDevice()
{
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

void PdfPickOneState::pickDrive(const QVariant &file)
{
    const core::Json map = core::fromVariant(file);
    if (!map.is_object() || m_downloading) {
        Q_EMIT nothing();
        return;
    }
    drive(map);
}

QCoro::Task<> PdfPickOneState::drive(core::Json file)
{
    QPointer<PdfPickOneState> self(this);
    m_downloading = true;
    m_name = QString::fromStdString(file.value("name", std::string()));
    m_progress = -1;
    Q_EMIT changed();
    std::function<void(double)> onProgress = [self](double p) {
        if (!self)
            return;
        self->m_progress = p > 0 && p < 1 ? p : -1;
        Q_EMIT self->changed();
    };
    try {
        const editor::EditorSource source = co_await editor::downloadDriveFile(file, onProgress);
        if (!self)
            co_return;
        m_downloading = false;
        Q_EMIT changed();
        Q_EMIT picked(source.toVariant());
    } catch (...) {
        if (!self)
            co_return;
        m_downloading = false;
        Q_EMIT changed();
        Q_EMIT toast(
            editor::editorError(std::current_exception(), u"Berkas gagal diunduh. Coba lagi."_s),
            true);
        Q_EMIT nothing();
    }
}

} // namespace velto::page_editor
