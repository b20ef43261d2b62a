/*
 * Opens the photo studio as a route and turns its answer into an awaitable result. open() files a
 * promise under a random ticket, pushes the route with that ticket and suspends; report() with the
 * same ticket fulfils the promise, and open() resumes. editPhotoPath() narrows the answer to a
 * path, and install() hands it to the editor hub, registers the views and starts a cleanup of old
 * output files.
 */
#include "features/studio/studio_routes.h"

#include "core/async.h"
#include "core/platform/app_files.h"
#include "core/qml_singleton.h"
#include "core/router/route_table.h"
#include "core/router/safe_go_router.h"
#include "features/editor/editor_studio_link.h"
#include "features/studio/frames.h"
#include "features/studio/studio_log.h"
#include "widgets/velto_one_app_state.h"

#include <QColor>
#include <QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QRandomGenerator>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::studio {

PhotoStudio &PhotoStudio::instance()
{
    // Created on first use and not deleted, so it stays valid while other static objects are
    // destroyed at exit.
    static auto *studio = new PhotoStudio();
    return *studio;
}

PhotoStudio *PhotoStudio::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<PhotoStudio>();
}

QCoro::Task<std::optional<PhotoStudioResult>> PhotoStudio::open(QString path, PhotoStudioMode mode,
                                                                bool askQuality)
{
    auto *router = core::VeltoOneAppState::instance().router();
    // Without a window to show the studio in, the photo goes on as it is.
    if (!router)
        co_return PhotoStudioResult{path, {}, false, false};
    const QString ticket = QString::number(QRandomGenerator::system()->generate64(), 36);
    const QString modeName = mode == PhotoStudioMode::Send       ? u"send"_s
                             : mode == PhotoStudioMode::Decorate ? u"decorate"_s
                                                                 : u"edit"_s;
    const QVariantMap extra{{u"path"_s, path},
                            {u"mode"_s, modeName},
                            {u"askQuality"_s, askQuality},
                            {u"ticket"_s, ticket}};
    // Shared because a QPromise cannot be copied, and both this coroutine and m_pending hold it.
    auto promise = std::make_shared<QPromise<QVariantMap>>();
    QFuture<QVariantMap> answer = promise->future();
    promise->start();
    // Filed before the push, so that a report arriving while the route is being opened already
    // finds its ticket.
    m_pending.insert(ticket, promise);
    router->push(u"/editor/photo"_s, extra);
    const QVariantMap result = co_await answer;
    co_return PhotoStudioResult::fromMap(result);
}

void PhotoStudio::report(const QString &ticket, const QVariantMap &result)
{
    // Taking the entry out makes the answer count once: a second report with the same ticket, or
    // one with an unknown ticket, finds nothing and is ignored.
    const auto promise = m_pending.take(ticket);
    if (!promise)
        return;
    promise->addResult(result);
    // Must come after addResult(), since a finished promise accepts no more results.
    promise->finish();
}

QVariantMap PhotoStudio::labelSticker(int index) const
{
    if (index < 0 || index >= static_cast<int>(labelStickers().size()))
        return {};
    const LabelSticker &s = labelStickers()[static_cast<size_t>(index)];
    return {{u"label"_s, s.label}, {u"fill"_s, QColor::fromRgba(s.fill)}, {u"icon"_s, s.icon}};
}

QVariantList PhotoStudio::palette() const
{
    QVariantList out;
    // A QRgb would reach QML as a plain number; fromRgba() makes it a colour and keeps its alpha.
    for (const QRgb c : studioPalette())
        out << QColor::fromRgba(c);
    return out;
}

QCoro::Task<std::optional<QString>> editPhotoPath(QString path, bool askQuality)
{
    const auto result =
        co_await PhotoStudio::instance().open(path, PhotoStudioMode::Edit, askQuality);
    // A studio left without a result and a photo left unedited look the same to the caller: no
    // path.
    if (!result || !result->edited)
        co_return std::nullopt;
    co_return result->path;
}

namespace {

// Outputs of earlier runs that no caller took away: a day after they were made they go.
QCoro::Task<> cleanStudioOutputs()
{
    // Only the folder of this path is used, to learn where temporary files are kept.
    const QString probe = co_await core::AppFiles::tempPath(u"velto-foto-probe"_s);
    const QDir folder = QFileInfo(probe).absoluteDir();
    const QDateTime cutoff = QDateTime::currentDateTimeUtc().addDays(-1);
    // The name patterns limit the deletion to the studio's own outputs, as other temporary files
    // may share the folder.
    const QFileInfoList files = folder.entryInfoList({u"velto-foto-*"_s, u"velto-kolase-*"_s},
                                                     QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo &file : files) {
        // Goes by the time of the last change: a file 25 hours old is removed, one of 23 hours
        // stays.
        if (file.lastModified().toUTC() < cutoff)
            QFile::remove(file.absoluteFilePath());
    }
}

} // namespace

void install()
{
    // The editor hub cannot depend on the studio (the studio reuses the editor's sheets), so the
    // studio hands the hub its photo edit here; videos keep the hub's own path.
    editor::StudioLink::instance().editPhoto = [](QString path, bool askQuality) {
        return editPhotoPath(std::move(path), askQuality);
    };
    // Detached, so that installing does not wait for the disk.
    core::detach(cleanStudioOutputs(), lcStudio(), "clean studio outputs");
    core::RouteTable::registerView(u"photoStudioRoute"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Studio/PhotoStudioRoute.qml"_s));
    core::RouteTable::registerView(u"collageRoute"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Studio/CollageRoute.qml"_s));
}

} // namespace velto::studio
