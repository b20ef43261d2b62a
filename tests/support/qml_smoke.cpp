#include "tests/support/qml_smoke.h"

#include "tests/support/qml_errors.h"
#include "widgets/plain_tool_tips.h"

#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace velto::test {

// Collects QML messages from the engine's warnings signal and from the message handler (which
// also sees console.warn/error and messages of the QML and Quick categories).
struct QmlSmoke::Collector
{
    mutable QMutex mutex;
    QStringList messages;
    QStringList lines; // each message as a log line, which the allow rules are tried against
    QtMessageHandler previous = nullptr; // the handler before any smoke harness was alive
    Collector *outer = nullptr;          // a harness alive when this one was made

    void add(const QString &message, const QString &line)
    {
        const QMutexLocker lock(&mutex);
        messages.append(message);
        lines.append(line);
    }
    // A message of the harness itself or the engine's, in the category the harness prints it in.
    void add(const QString &message) { add(message, u"velto.test.qml: "_s + message); }
};

namespace {

Q_LOGGING_CATEGORY(lcSmoke, "velto.test.qml")

std::atomic<QmlSmoke::Collector *> g_collector = nullptr;

// What the harness collects: the messages of QML code and of the engine, except the engine warnings
// it prints itself (which it took from the engine's signal already).
bool isCollected(const QMessageLogContext &context, const QString &message)
{
    const QByteArrayView category = context.category ? context.category : "";
    return category != "velto.test.qml" && isQmlMessage(qmlLogLine(context, message));
}

// The handler before the first harness, for messages that come while none is alive: an inner
// handler installed meanwhile (the error reporter's) still chains to this one.
std::atomic<QtMessageHandler> g_base = nullptr;

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QmlSmoke::Collector *collector = g_collector.load();
    if (collector && type != QtDebugMsg && type != QtInfoMsg && isCollected(context, message))
        collector->add(message, qmlLogLine(context, message));
    if (const QtMessageHandler next = collector ? collector->previous : g_base.load())
        next(type, context, message);
}

} // namespace

QmlSmoke::QmlSmoke() : m_collector(std::make_unique<Collector>())
{
    // The style can be chosen only before the first engine of the process loads controls; the
    // next harnesses find it chosen.
    static const bool styled = [] {
        if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
            QQuickStyle::setStyle(u"Material"_s);
        return true;
    }();
    Q_UNUSED(styled)
    // Every QML fault fails the running test, whether or not it asks for noWarnings().
    if (!installQmlFaultCheck())
        m_collector->add(u"the QML fault rules cannot be read"_s);
    // Two harnesses alive at once share the one installed handler, which must never chain to
    // itself: the inner one keeps the outer's original handler.
    m_collector->outer = g_collector.load();
    const QtMessageHandler before = qInstallMessageHandler(handleMessage);
    m_collector->previous = m_collector->outer ? m_collector->outer->previous : before;
    if (!m_collector->outer)
        g_base = before;
    g_collector = m_collector.get();

    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(u"qrc:/qt/qml"_s);
    // As in the program: every tool tip shows its text as plain text.
    if (!velto::core::usePlainToolTips(*m_engine))
        m_collector->add(u"the shared tool tip could not be made plain text"_s);
    // Engine warnings reach the collector once, through the signal, and are printed in a
    // category of their own.
    m_engine->setOutputWarningsToStandardError(false);
    QObject::connect(m_engine.get(), &QQmlEngine::warnings, m_engine.get(),
                     [collector = m_collector.get()](const QList<QQmlError> &warnings) {
                         for (const auto &warning : warnings) {
                             collector->add(warning.toString());
                             qCWarning(lcSmoke).noquote() << warning.toString();
                         }
                     });
}

QmlSmoke::~QmlSmoke()
{
    m_root.reset();
    m_engine.reset();
    m_hostWindow.reset();
    Collector *const mine = m_collector.get();
    if (g_collector.load() == mine) {
        g_collector = mine->outer;
    } else {
        // Gone before a harness made after it (a fixture replacing its harness with a new one):
        // that one now leads past this one, which must not be reached again.
        for (Collector *inner = g_collector.load(); inner; inner = inner->outer) {
            if (inner->outer == mine) {
                inner->outer = mine->outer;
                break;
            }
        }
    }
    if (!g_collector.load())
        qInstallMessageHandler(mine->previous);
}

bool QmlSmoke::loadSource(QByteArrayView source, const Options &options)
{
    m_sourceDir = std::make_unique<QTemporaryDir>();
    if (!m_sourceDir->isValid())
        return false;
    QFile file(m_sourceDir->filePath(QStringLiteral("View.qml")));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(source.data(), source.size()) != source.size())
        return false;
    file.close();
    return load(QUrl::fromLocalFile(file.fileName()), options);
}

bool QmlSmoke::load(const QUrl &url, const Options &options)
{
    QQmlComponent component(m_engine.get(), url);
    // An Item is made inside its window, as the program makes its views (a page inside the stack
    // that shows it): made alone and put into a window after, its popups would meet the window's
    // overlay only then, and a view would show faults that the program never meets.
    QObject *object =
        component.isReady() ? component.beginCreate(m_engine->rootContext()) : nullptr;
    auto *item = qobject_cast<QQuickItem *>(object);
    if (item) {
        m_hostWindow = std::make_unique<QQuickWindow>();
        if (!options.windowSize.isEmpty()) {
            m_hostWindow->resize(options.windowSize);
            item->setSize(options.windowSize);
        }
        item->setParentItem(m_hostWindow->contentItem());
    }
    if (object) {
        component.setInitialProperties(object, options.initialProperties);
        component.completeCreate();
    }
    if (component.isError()) {
        // As the engine's own load reports them.
        for (const QQmlError &error : component.errors()) {
            m_collector->add(error.toString());
            qCWarning(lcSmoke).noquote() << error.toString();
        }
    }
    if (!object)
        return false;
    m_root.reset(object);

    QQuickWindow *shown = qobject_cast<QQuickWindow *>(object);
    if (item) {
        const QSize size = options.windowSize.isEmpty() ? QSize(qMax(1, qRound(item->width())),
                                                                qMax(1, qRound(item->height())))
                                                        : options.windowSize;
        m_hostWindow->resize(size);
        item->setSize(size);
        shown = m_hostWindow.get();
    } else if (shown && !options.windowSize.isEmpty()) {
        shown->resize(options.windowSize);
    }
    if (shown) {
        shown->show();
        if (!QTest::qWaitForWindowExposed(shown))
            m_collector->add(u"the window was not exposed"_s);
    }
    return true;
}

QObject *QmlSmoke::root() const
{
    return m_root.get();
}

QQuickWindow *QmlSmoke::window() const
{
    if (m_hostWindow)
        return m_hostWindow.get();
    return qobject_cast<QQuickWindow *>(root());
}

QQuickItem *QmlSmoke::item(const QString &objectName) const
{
    if (auto *found = qobject_cast<QQuickItem *>(find(objectName)))
        return found;
    return window() ? findItem(window()->contentItem(), objectName) : nullptr;
}

QQuickItem *QmlSmoke::findItem(QQuickItem *from, const QString &objectName)
{
    if (from->objectName() == objectName)
        return from;
    for (QQuickItem *child : from->childItems()) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

QObject *QmlSmoke::find(const QString &objectName) const
{
    QObject *top = root();
    if (!top)
        return nullptr;
    if (top->objectName() == objectName)
        return top;
    if (QObject *child = top->findChild<QObject *>(objectName))
        return child;
    // Items of a window hang below its content item, which is not a QObject child of the window.
    if (QQuickWindow *w = window())
        return w->contentItem()->findChild<QObject *>(objectName);
    return nullptr;
}

QVariant QmlSmoke::property(const QString &objectName, const char *name) const
{
    const QObject *object = find(objectName);
    return object ? object->property(name) : QVariant();
}

QString QmlSmoke::text(const QString &objectName) const
{
    return property(objectName, "text").toString();
}

bool QmlSmoke::waitFor(const std::function<bool()> &condition, std::chrono::milliseconds timeout)
{
    return QTest::qWaitFor(condition, static_cast<int>(timeout.count()));
}

bool QmlSmoke::click(QQuickItem *item)
{
    QQuickWindow *shown = item ? item->window() : nullptr;
    if (!shown)
        return false;
    // A layout places what changed in the polish pass of the next frame, and a nested layout may
    // move it again in the frame after: the middle counts once a whole frame left it in place.
    const auto middle = [item] {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    };
    auto frames = std::make_shared<std::atomic_int>(0);
    const QMetaObject::Connection counting = QObject::connect(
        shown, &QQuickWindow::frameSwapped, shown, [frames] { ++*frames; }, Qt::DirectConnection);
    QPoint centre = middle();
    bool settled = false;
    for (int round = 0; round < 10 && !settled; ++round) {
        const int before = frames->load();
        shown->update();
        if (!QTest::qWaitFor([&] { return frames->load() > before; }, 5000))
            break;
        const QPoint now = middle();
        settled = now == centre;
        centre = now;
    }
    QObject::disconnect(counting);
    if (!settled || !QRect(QPoint(0, 0), shown->size()).contains(centre))
        return false;
    QTest::mouseClick(shown, Qt::LeftButton, {}, centre);
    return true;
}

QStringList QmlSmoke::messages() const
{
    const QMutexLocker lock(&m_collector->mutex);
    return m_collector->messages;
}

::testing::AssertionResult QmlSmoke::noWarnings() const
{
    QStringList all;
    {
        const QMutexLocker lock(&m_collector->mutex);
        for (qsizetype i = 0; i < m_collector->messages.size(); ++i) {
            if (!isHarmlessQmlMessage(m_collector->lines.at(i)))
                all.append(m_collector->messages.at(i));
        }
    }
    if (all.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << all.size() << " QML warning(s):\n"
                                         << all.join(u'\n').toStdString();
}

void QmlSmoke::keepScreenshot(const QString &name) const
{
    const QString dir = qEnvironmentVariable("VELTO_SCREENSHOT_DIR");
    if (dir.isEmpty() || !window())
        return;
    // Let pending polish and layout settle into the frame.
    QCoreApplication::processEvents();
    window()->grabWindow().save(dir + u'/' + name + u".png"_s);
}

} // namespace velto::test
