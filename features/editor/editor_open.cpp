/*
 * Carries a chosen file through its editor and on to what follows. A source answer goes through
 * pick to open, while openWith enters at open directly; pdf and sign leave for a route, photo and
 * video wait for StudioLink and then signal the view. A finished video stays in m_video and
 * m_videoSource, which videoChoice and saveVideo read afterwards. The coroutines run detached and
 * may outlive the object, so they check a QPointer before touching it again after a wait.
 */
#include "features/editor/editor_open.h"

#include "core/async.h"
#include "core/json_variant.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "core/router/safe_go_router.h"
#include "features/editor/editor_drive.h"
#include "features/editor/editor_studio_link.h"
#include "widgets/velto_one_app_state.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::editor {

namespace {
Q_LOGGING_CATEGORY(lcEditorOpen, "velto.editor")

// Pushed from here: an extra map handed through the view would reach the router as a script
// value, which the route table does not take.
void editorPush(const QString &location, const QVariantMap &extra)
{
    if (core::SafeGoRouter *router = core::VeltoOneAppState::instance().router())
        router->push(location, extra);
}
} // namespace

EditorOpenState::EditorOpenState(QObject *parent) : QObject(parent) {}

void EditorOpenState::choose(const QString &kind, const QString &answer)
{
    if (answer == u"drive"_s) {
        Q_EMIT driveRequested(editorDriveExtensions(kind));
        return;
    }
    core::detach(pick(kind, answer), lcEditorOpen(), "editor pick");
}

// The strings are taken by value because the coroutine goes on after choose has returned and its
// references may be gone.
QCoro::Task<> EditorOpenState::pick(QString kind, QString answer)
{
    QPointer<EditorOpenState> self(this);
    try {
        std::optional<QString> path;
        QString name;
        core::FilePicker &picker = core::FilePicker::instance();
        if (answer == u"camera"_s) {
            if (kind == u"photo"_s) {
                core::ImagePickRequest request;
                request.source = core::ImageSource::Camera;
                request.quality = 95;
                path = co_await picker.pickImage(request);
            } else {
                path = co_await picker.recordVideo(300);
            }
            if (path)
                name = capturedFileName(*path);
        } else {
            core::FilePickRequest request;
            // Only the pdf and sign sheets offer "device", so this answer alone settles the PDF
            // filter.
            if (answer == u"device"_s) {
                request.filters.push_back({u"PDF"_s, {u"pdf"_s}});
            } else if (kind == u"photo"_s) {
                // The picked file itself, not a shrunk copy: the studio reads any size, and the
                // edit is named after the photo the user chose, not after a temporary file.
                request.title = u"Pilih gambar"_s;
                request.filters.push_back({u"Gambar"_s, core::FilePicker::imageExtensions()});
            } else {
                request.filters.push_back({u"Video"_s, editorDriveExtensions(u"video"_s)});
            }
            const QStringList paths = co_await picker.pickFiles(request);
            if (!paths.isEmpty()) {
                // Only the first picked file is opened; an empty list leaves path unset and ends
                // the task below.
                path = paths.front();
                name = core::AppFiles::basename(*path);
            }
        }
        // A dismissed picker ends quietly, without a toast.
        if (!self || !path)
            co_return;
        EditorSource source{*path, name, std::nullopt};
        // Awaited inside the try, so an exception from the studio also reaches the toast below.
        co_await open(kind, std::move(source));
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(editorError(e, u"Berkas tidak dapat dibuka. Coba lagi."_s), true);
    }
}

void EditorOpenState::openWith(const QString &kind, const QVariantMap &source)
{
    auto file = EditorSource::fromVariant(source);
    // A map that is not an editor source is ignored without a message.
    if (file)
        core::detach(open(kind, std::move(*file)), lcEditorOpen(), "editor open");
}

QCoro::Task<> EditorOpenState::open(QString kind, EditorSource source)
{
    QPointer<EditorOpenState> self(this);
    if (kind == u"sign"_s || kind == u"pdf"_s) {
        editorPush(u"/editor/"_s + kind, source.toVariant());
        co_return;
    }
    if (kind == u"photo"_s) {
        const QString input = source.path;
        const auto edited = co_await StudioLink::instance().editPhoto(input, true);
        if (!self || !edited)
            co_return;
        // The extension comes from the edited file, so the name still fits when the studio writes
        // another format than the source had. The flags offer a post but no signing, and mark the
        // file as media.
        Q_EMIT exportRequested(
            *edited, source.baseName() + u" (edit)."_s + core::AppFiles::extension(*edited),
            source.toVariant(), true, false, true);
        co_return;
    }
    if (kind == u"video"_s) {
        const QString input = source.path;
        auto result = co_await StudioLink::instance().editVideo(input);
        if (!self || !result)
            co_return;
        // Both members are set together and before the signal, since an answer to the sheet reads
        // both. Leaving the editor returns above and keeps the previous video.
        m_video = std::move(result);
        m_videoSource = std::move(source);
        Q_EMIT videoReady(videoReadyLine(*m_video), videoReadyChoices(*m_video));
    }
}

void EditorOpenState::videoChoice(const QString &answer)
{
    if (!m_video || !m_videoSource)
        return;
    // The video file goes along as it is, with the trims, texts and other edits beside it as a
    // map.
    const QVariantMap extra{{u"paths"_s, QStringList{m_video->file}},
                            {u"videoEdit"_s, m_video->toVariant()}};
    if (answer == u"reel"_s)
        editorPush(u"/social/new?reel=1"_s, extra);
    else if (answer == u"post"_s)
        editorPush(u"/social/new"_s, extra);
    else if (answer == u"drive"_s)
        core::detach(saveVideo(), lcEditorOpen(), "video save");
    else if (answer == u"cover"_s && m_video->cover)
        Q_EMIT exportRequested(*m_video->cover, m_videoSource->baseName() + u" (sampul).jpg"_s,
                               QVariant(), false, false, true);
}

void EditorOpenState::answerFolder(const QString &folderId)
{
    Q_EMIT folderAnswered(folderId);
}

// Needs m_video and m_videoSource to be set; videoChoice checks both before it starts this.
QCoro::Task<> EditorOpenState::saveVideo()
{
    QPointer<EditorOpenState> self(this);
    // Copied before the first wait, because another edit may replace the members, or the object
    // may go, while the file is being stored.
    const QString path = m_video->file;
    const EditorSource source = *m_videoSource;
    const FolderAsk ask = folderAskOf(this);
    try {
        const QString name = source.name;
        const auto stored = co_await saveToDrive(path, name, source, ask);
        // An empty result without an exception shows no toast.
        if (self && stored)
            Q_EMIT toast(u"Tersimpan di VelDrive: "_s + name, false);
    } catch (...) {
        // The exception has to be read inside the handler, where std::current_exception still
        // refers to it.
        if (self)
            Q_EMIT toast(saveToDriveError(std::current_exception()), true);
    }
}

} // namespace velto::editor
