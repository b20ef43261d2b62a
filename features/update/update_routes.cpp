#include "features/update/update_routes.h"

#include "features/update/update_state.h"

#include "core/router/route_table.h"
#include "core/update/app_update_service.h"

#include <QCoroSignal>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::update {
namespace {

// The program's main window: the focused one, else the first visible window made by QML.
QQuickWindow *mainWindow()
{
    QList<QWindow *> windows{QGuiApplication::focusWindow()};
    windows += QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        auto *quick = qobject_cast<QQuickWindow *>(window);
        if (quick && quick->isVisible() && qmlEngine(quick))
            return quick;
    }
    return nullptr;
}

// Makes one of this module's prompts in the main window, showing info.
QObject *createPrompt(const char *type, const core::AppUpdateInfo &info)
{
    QQuickWindow *window = mainWindow();
    if (!window)
        throw std::runtime_error("no window to show the update in");
    QQmlComponent component(qmlEngine(window));
    component.setData(QByteArray("import Velto.Update\n") + type + " {}\n", QUrl());
    QObject *prompt = component.createWithInitialProperties(
        {{u"parent"_s, QVariant::fromValue(window->contentItem())}, {u"info"_s, infoToMap(info)}},
        qmlEngine(window)->rootContext());
    if (!prompt)
        throw std::runtime_error(component.errorString().toStdString());
    prompt->setParent(window->contentItem());
    return prompt;
}

// Keeps the value a prompt closed with.
class PromptWaiter final : public QObject
{
    Q_OBJECT
public:
    bool done = false;
    QVariant value;

public Q_SLOTS:
    void finish(const QVariant &result)
    {
        if (done)
            return;
        done = true;
        value = result;
        Q_EMIT finished();
    }
    void gone() { finish({}); }

Q_SIGNALS:
    void finished();
};

// The update sheet over the page shown; dismissing it counts as "later".
QCoro::Task<core::UpdateSheetResult> showUpdateSheet(core::AppUpdateInfo info)
{
    QPointer<QObject> sheet = createPrompt("UpdateSheet", info);
    PromptWaiter waiter;
    QObject::connect(sheet, SIGNAL(finished(QVariant)), &waiter, SLOT(finish(QVariant)));
    QObject::connect(sheet, SIGNAL(destroyed()), &waiter, SLOT(gone()));
    QMetaObject::invokeMethod(sheet, "open");
    if (!waiter.done)
        co_await qCoro(&waiter, &PromptWaiter::finished);
    if (sheet)
        sheet->deleteLater();
    const QString result = waiter.value.toString();
    if (result == u"skip"_s)
        co_return core::UpdateSheetResult::Skip;
    if (result == u"started"_s)
        co_return core::UpdateSheetResult::Started;
    co_return core::UpdateSheetResult::Later;
}

// The blocking screen over the whole window; it cannot be left, so this waits until it is gone
// with the program.
QCoro::Task<> showRequiredScreen(core::AppUpdateInfo info)
{
    QObject *screen = createPrompt("UpdateRequiredScreen", info);
    PromptWaiter waiter;
    QObject::connect(screen, &QObject::destroyed, &waiter, &PromptWaiter::gone);
    co_await qCoro(&waiter, &PromptWaiter::finished);
}

} // namespace

void install()
{
    core::RouteTable::registerView(u"updateRoute"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Update/UpdateRoute.qml"_s));
    core::AppUpdateService::instance().setPresenters(&showUpdateSheet, &showRequiredScreen);
}

} // namespace velto::update

#include "update_routes.moc"
