#include "tools/bench/screen_bench.h"

#include "core/platform/render_environment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRunnable>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>

namespace velto::bench {

struct ScreenWindow::Private
{
    QQmlApplicationEngine engine;
    QQuickWindow window;
    QQuickItem *screen = nullptr;
};

namespace {

// Runs the window's thread's events until reached() holds (five seconds at the most). The
// thread sleeps until an event comes: whatever the render thread reports must also post one.
template <class Reached>
void waitUntil(Reached reached)
{
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(5000);
    while (!reached() && limit.isActive())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

ScreenWindow::ScreenWindow(const QUrl &qml, QSize size, const QVariantMap &initialProperties)
    : d(std::make_unique<Private>())
{
    // Qt 6.4 does not look for the modules' qmldir files in the resources by itself.
    d->engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    if (!initialProperties.isEmpty())
        d->engine.setInitialProperties(initialProperties);
    d->engine.load(qml);
    if (!d->engine.rootObjects().isEmpty())
        d->screen = qobject_cast<QQuickItem *>(d->engine.rootObjects().constFirst());
    if (!d->screen)
        return;
    d->window.resize(size);
    d->screen->setParentItem(d->window.contentItem());
    d->screen->setSize(size);
    d->window.show();
}

ScreenWindow::~ScreenWindow() = default;

QQuickItem *ScreenWindow::screen() const
{
    return d->screen;
}

QObject *ScreenWindow::findObject(const QString &objectName) const
{
    return d->screen ? d->screen->findChild<QObject *>(objectName) : nullptr;
}

void ScreenWindow::nextFrame()
{
    // Only a frame synchronised after this call holds what the caller changed. The swap of a
    // frame already on its way, heard late through the event queue, used to end the wait before
    // the change was drawn. Stages: 1 waiting, 2 synchronised, 3 that frame swapped.
    auto stage = std::make_shared<std::atomic<int>>(1);
    QQuickWindow *quick = &d->window;
    const auto synced = QObject::connect(
        quick, &QQuickWindow::afterSynchronizing, quick,
        [stage] {
            int waiting = 1;
            stage->compare_exchange_strong(waiting, 2);
        },
        Qt::DirectConnection);
    const auto swapped = QObject::connect(
        quick, &QQuickWindow::frameSwapped, quick,
        [stage, quick] {
            int drawn = 2;
            if (stage->compare_exchange_strong(drawn, 3))
                QMetaObject::invokeMethod(
                    quick, [] {}, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    quick->update();
    waitUntil([&] { return stage->load() == 3; });
    QObject::disconnect(synced);
    QObject::disconnect(swapped);
}

ScreenWindow::Sync ScreenWindow::nextSync(const QElapsedTimer &since)
{
    // The stages the render thread passes: 1 waiting for a synchronisation, 2 synchronised, 3 a
    // frame begun after it, 4 that frame swapped; 5 once it has finished with that frame.
    struct Watch
    {
        std::atomic<int> stage{1};
        std::atomic<bool> drawn{false};
        std::atomic<qint64> syncedNs{0};
        std::atomic<qint64> swappedNs{0};
    };
    auto watch = std::make_shared<Watch>();
    QQuickWindow *quick = &d->window;
    const QElapsedTimer clock = since;
    const auto synced = QObject::connect(
        quick, &QQuickWindow::afterSynchronizing, quick,
        [watch, clock] {
            int waiting = 1;
            if (watch->stage.compare_exchange_strong(waiting, 2))
                watch->syncedNs = clock.nsecsElapsed();
        },
        Qt::DirectConnection);
    const auto begun = QObject::connect(
        quick, &QQuickWindow::beforeRendering, quick,
        [watch] {
            int done = 2;
            if (watch->stage.compare_exchange_strong(done, 3))
                watch->drawn = true;
        },
        Qt::DirectConnection);
    const auto swapped = QObject::connect(
        quick, &QQuickWindow::frameSwapped, quick,
        [watch, clock] {
            int drawing = 3;
            if (watch->stage.compare_exchange_strong(drawing, 4))
                watch->swappedNs = clock.nsecsElapsed();
        },
        Qt::DirectConnection);
    // A synchronisation without a repaint request, as an item's own change asks for: the
    // render thread draws only when the scene graph changed. The window's thread waits through
    // the synchronisation itself.
    quick->requestUpdate();
    waitUntil([&] { return watch->stage.load() >= 2; });
    // The render thread handles a job after it has swapped the frame it drew, or after it left
    // the frame out and paused for the frame's interval.
    quick->scheduleRenderJob(QRunnable::create([watch, quick] {
                                 watch->stage = 5;
                                 QMetaObject::invokeMethod(
                                     quick, [] {}, Qt::QueuedConnection);
                             }),
                             QQuickWindow::NoStage);
    waitUntil([&] { return watch->stage.load() == 5; });
    QObject::disconnect(synced);
    QObject::disconnect(begun);
    QObject::disconnect(swapped);
    const bool drawn = watch->drawn.load();
    return {drawn, drawn ? watch->swappedNs.load() : watch->syncedNs.load()};
}

void ScreenWindow::settle(int milliseconds)
{
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void listFirstFrame(benchmark::State &state, const char *imports, const char *delegate,
                    const QVariantList &rows)
{
    QTemporaryDir dir;
    QFile host(dir.filePath(QStringLiteral("ListHost.qml")));
    if (!host.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no temporary file");
        return;
    }
    // The rows are handed to the list as the C++ list they are, as the program's list models
    // hand theirs: each delegate reads its own row, and no script array of every row is built.
    host.write(QByteArray("import QtQuick\n") + imports +
               "\nItem {\n    id: host\n    objectName: \"host\"\n"
               "    ListView { id: list; objectName: \"list\"; anchors.fill: parent\n"
               "        spacing: 8\n        delegate: " +
               delegate + "\n    }\n}\n");
    host.close();
    ScreenWindow window(QUrl::fromLocalFile(host.fileName()), QSize(1280, 900));
    if (!window.screen()) {
        state.SkipWithError("the list did not load");
        return;
    }
    auto *list = window.find<QQuickItem>(QStringLiteral("list"));
    if (!list) {
        state.SkipWithError("the list did not load");
        return;
    }
    window.nextFrame();
    SwapClock clock(window);
    double swappedMs = 0;
    int caught = 0;
    int iterations = 0;
    for (auto _ : state) {
        clock.arm();
        list->setProperty("model", QVariant(rows));
        window.nextFrame();
        // 0 when the wait ended on a frame synchronised before the rows were set.
        const double swapped = clock.stop();
        swappedMs += swapped;
        caught += swapped > 0 ? 1 : 0;
        ++iterations;
        state.PauseTiming();
        list->setProperty("model", QVariant(QVariantList()));
        window.nextFrame();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["first_frame_swapped_ms"] = caught > 0 ? swappedMs / caught : 0;
    state.counters["wait_ended_early"] =
        iterations > 0 ? double(iterations - caught) / iterations : 0;
}

namespace {

QString hostFile()
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ScreenHost.qml"));
    QFile host(path);
    if (!QFile::exists(path) && host.open(QIODevice::WriteOnly))
        host.write("import QtQuick\nItem {\n"
                   "    function open(url, properties) { loader.setSource(url, properties); }\n"
                   "    Loader { id: loader; objectName: \"screenLoader\"; anchors.fill: parent }\n"
                   "}\n");
    return path;
}

} // namespace

ScreenHost::ScreenHost(QSize size)
    : m_window(std::make_unique<ScreenWindow>(QUrl::fromLocalFile(hostFile()), size))
{
    m_loader = m_window->find<QObject>(QStringLiteral("screenLoader"));
    if (m_loader)
        m_window->nextFrame();
}

ScreenHost::~ScreenHost() = default;

QQuickItem *ScreenHost::open(const QUrl &qml, const QVariantMap &initialProperties)
{
    if (!m_loader)
        return nullptr;
    QMetaObject::invokeMethod(m_window->screen(), "open", Q_ARG(QVariant, QVariant(qml)),
                              Q_ARG(QVariant, QVariant(initialProperties)));
    return screen();
}

void ScreenHost::close()
{
    if (!m_loader)
        return;
    m_loader->setProperty("source", QUrl());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_window->nextFrame();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QQuickItem *ScreenHost::screen() const
{
    return m_loader ? qvariant_cast<QQuickItem *>(m_loader->property("item")) : nullptr;
}

void ScreenHost::nextFrame()
{
    m_window->nextFrame();
}

int runBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        QQuickStyle::setStyle(QStringLiteral("Material"));
    // The screens are drawn as the program draws them.
    velto::core::setRenderEnvironment();
    QGuiApplication app(argc, argv);
    const velto::core::SceneGraphChoice drawing = velto::core::chooseSceneGraph();
    std::fprintf(stderr, "drawing with: %s (%s)\n", drawing.software ? "software" : "default",
                 qPrintable(drawing.reason));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

struct SwapClock::Private
{
    std::atomic<int> stage{0};
    std::atomic<qint64> swappedNs{0};
    QElapsedTimer shown;
    QMetaObject::Connection synced;
    QMetaObject::Connection swapped;
};

SwapClock::SwapClock(ScreenWindow &window) : d(std::make_unique<Private>())
{
    QQuickWindow *quick = window.screen()->window();
    Private *p = d.get();
    // Only a frame synchronised after the change holds it: one already rendering does not.
    d->synced = QObject::connect(
        quick, &QQuickWindow::afterSynchronizing, window.screen(),
        [p] {
            int armed = 1;
            p->stage.compare_exchange_strong(armed, 2);
        },
        Qt::DirectConnection);
    d->swapped = QObject::connect(
        quick, &QQuickWindow::frameSwapped, window.screen(),
        [p] {
            int synced = 2;
            if (p->stage.compare_exchange_strong(synced, 3))
                p->swappedNs = p->shown.nsecsElapsed();
        },
        Qt::DirectConnection);
}

SwapClock::~SwapClock()
{
    QObject::disconnect(d->synced);
    QObject::disconnect(d->swapped);
}

void SwapClock::arm()
{
    d->swappedNs = 0;
    d->shown.start();
    d->stage = 1;
}

double SwapClock::stop()
{
    d->stage = 0;
    return double(d->swappedNs.load()) / 1e6;
}

namespace {
long statusKb(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::char_traits<char>::length(field)));
    return 0;
}
} // namespace

long residentKb()
{
    return statusKb("VmRSS:");
}

long peakKb()
{
    return statusKb("VmHWM:");
}

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

DemoServer startDemoServer(QProcess &process, const char *program)
{
    DemoServer server;
    QFile account(QStringLiteral(VELTO_DEMO_ACCOUNT_FILE));
    if (!account.open(QIODevice::ReadOnly))
        return server;
    const QJsonObject tokens =
        QJsonDocument::fromJson(account.readAll()).object().value(u"tokens").toObject();
    server.accessToken = tokens.value(u"access_token").toString();
    server.refreshToken = tokens.value(u"refresh_token").toString();
    process.start(QString::fromUtf8(program), {QStringLiteral("--port"), QStringLiteral("0")});
    if (process.waitForReadyRead(10000))
        server.base = QString::fromUtf8(process.readLine()).trimmed();
    return server;
}

} // namespace velto::bench
