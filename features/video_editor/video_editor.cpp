#include "features/video_editor/video_editor.h"

#include "core/qml_singleton.h"
#include "core/router/safe_go_router.h"
#include "features/editor/editor_studio_link.h"
#include "widgets/velto_one_app_state.h"

#include <QCoroFuture>
#include <QFuture>
#include <QRandomGenerator>

using namespace Qt::Literals::StringLiterals;

namespace velto::video {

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
        return editVideo(std::move(file));
    };
}

} // namespace velto::video
