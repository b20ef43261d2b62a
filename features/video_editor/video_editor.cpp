/*
 * Lets code await the video editor page like a function call. open() files a promise under a
 * random ticket, pushes the page with that ticket and suspends; report() fulfils the promise,
 * which resumes open() with the page's result. The page must therefore report even when it closes
 * without a result, or the caller keeps waiting. install() hooks this into the editor hub and
 * clears old covers in the background.
 */
#include "features/video_editor/video_editor.h"

#include "core/async.h"
#include "core/platform/app_files.h"
#include "core/qml_singleton.h"
#include "core/router/safe_go_router.h"
#include "features/editor/editor_studio_link.h"
#include "widgets/velto_one_app_state.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QLoggingCategory>
#include <QRandomGenerator>

using namespace Qt::Literals::StringLiterals;

namespace velto::video {

namespace {
Q_LOGGING_CATEGORY(lcVideoCovers, "velto.video.covers")

// Covers captured by earlier runs that their caller never took away go a day after they were
// made; a newer one may still belong to a draft.
QCoro::Task<> dropStaleCovers()
{
    // Asked for just to learn the folder, since VideoEditorState::takeFrame() gets its cover paths
    // from the same call.
    const QString probe = co_await core::AppFiles::tempPath(u"cover-probe"_s);
    const QDir folder = QFileInfo(probe).absoluteDir();
    const QDateTime cutoff = QDateTime::currentDateTimeUtc().addDays(-1);
    for (const QFileInfo &file :
         folder.entryInfoList({u"cover-*.jpg"_s}, QDir::Files | QDir::NoSymLinks)) {
        if (file.lastModified().toUTC() < cutoff)
            QFile::remove(file.absoluteFilePath());
    }
}
} // namespace

VideoEditor &VideoEditor::instance()
{
    static auto *editor = new VideoEditor();
    return *editor;
}

VideoEditor *VideoEditor::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<VideoEditor>();
}

void VideoEditor::report(const QString &ticket, const QVariantMap &result)
{
    // take() also removes the entry, so a second report for a ticket, or one for an unknown
    // ticket, finds null and does nothing.
    const auto promise = m_pending.take(ticket);
    if (!promise)
        return;
    promise->addResult(result);
    promise->finish();
}

QCoro::Task<std::optional<editor::VideoEditResult>>
VideoEditor::open(QString file, std::optional<double> maxSeconds, QString title)
{
    auto *router = core::VeltoOneAppState::instance().router();
    if (!router)
        co_return std::nullopt;
    const QString ticket = QString::number(QRandomGenerator::system()->generate64(), 36);
    QVariantMap extra{{u"file"_s, file}, {u"title"_s, title}, {u"ticket"_s, ticket}};
    if (maxSeconds)
        extra.insert(u"maxSeconds"_s, *maxSeconds);
    auto promise = std::make_shared<QPromise<QVariantMap>>();
    QFuture<QVariantMap> answer = promise->future();
    promise->start();
    // Stored before the push, so that a page reporting while push() still runs finds its promise.
    m_pending.insert(ticket, promise);
    router->push(u"/editor/video"_s, extra);
    const QVariantMap result = co_await answer;
    co_return editor::VideoEditResult::fromVariant(result);
}

QCoro::Task<std::optional<editor::VideoEditResult>>
editVideo(QString file, std::optional<double> maxSeconds, QString title)
{
    return VideoEditor::instance().open(std::move(file), maxSeconds, std::move(title));
}

void install()
{
    // The hub cannot depend on the editors that reuse its sheets; the video editor plugs in here.
    editor::StudioLink::instance().editVideo = [](QString file) {
        // Called with the file alone, so the defaults apply: no maximum length and the title "Edit
        // video".
        return editVideo(std::move(file));
    };
    core::detach(dropStaleCovers(), lcVideoCovers(), "drop stale covers");
}

} // namespace velto::video
