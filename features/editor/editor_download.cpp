/*
 * Runs one download at a time for a dialog and reports it through signals. start() launches run(),
 * which publishes the text and progress, awaits downloadDriveFile() and ends with changed, a toast
 * on failure, then done.
 */
#include "features/editor/editor_download.h"

#include "core/async.h"
#include "core/json_variant.h"
#include "features/editor/editor_common.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace velto::editor {

namespace {
Q_LOGGING_CATEGORY(lcEditorDownload, "velto.editor")
} // namespace

EditorDownloadState::EditorDownloadState(QObject *parent) : QObject(parent) {}

void EditorDownloadState::start(const QVariantMap &file)
{
    if (m_active)
        return;
    core::detach(run(file), lcEditorDownload(), "editor download");
}

QCoro::Task<> EditorDownloadState::run(QVariantMap file)
{
    // The object may be destroyed during the wait, so the progress callback and the code after the
    // download test this pointer before touching members.
    QPointer<EditorDownloadState> self(this);
    m_active = true;
    m_text = u"Mengunduh "_s + file.value(u"name"_s).toString();
    m_progress = 0;
    Q_EMIT changed();
    auto onProgress = [self](double share) {
        if (!self)
            return;
        self->m_progress = share;
        Q_EMIT self->changed();
    };
    QVariant source;
    QString failure;
    try {
        core::Json stored = core::fromVariant(file);
        std::function<void(double)> progress = std::move(onProgress);
        const EditorSource local =
            co_await downloadDriveFile(std::move(stored), std::move(progress));
        source = local.toVariant();
    } catch (const std::exception &e) {
        failure = editorError(e, u"Berkas gagal diunduh. Coba lagi."_s);
    }
    // A screen closed meanwhile hears nothing.
    if (!self)
        co_return;
    // Cleared before done goes out, so a handler of done can already start the next download.
    // After a failure source is still an invalid QVariant.
    m_active = false;
    Q_EMIT changed();
    if (!failure.isEmpty())
        Q_EMIT toast(failure, true);
    Q_EMIT done(source);
}

} // namespace velto::editor

#include "moc_editor_download.cpp"
