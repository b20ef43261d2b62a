/*
 * Keeps the window's state flags, the tray and quit decisions and the message channel to the
 * runner in one object. init wires the window listener, the channel and the intake; after that,
 * window events arrive through the onWindow methods and runner calls through handleNative, and
 * both end in small setters that signal only real changes. Launches, whether pushed by the runner
 * or fetched by drainPending, are decoded by readLaunch and given to the intake. quit runs the
 * hooks one by one under a time limit, then closes the channel before it destroys the window and
 * ends the event loop.
 */
#include "core/desktop/desktop.h"

#include "channel/method_codec.h"
#include "channel/velto_app.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/desktop/crash_log.h"
#include "core/desktop/desktop_intake.h"
#include "core/logging.h"
#include "core/platform/autostart.h"
#include "core/prefs.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QStringDecoder>

#include <coroutine>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

using runner::Value;

const QString kCloseToTrayKey = u"desktop.closeToTray"_s;
const QString kTrayHintKey = u"desktop.trayHintShown"_s;

// Opens once, from whichever side comes first (a hook that ends, a timer that runs out), and
// wakes the coroutine waiting on it from the event loop.
class Gate final : public QObject
{
public:
    // If nobody waits yet, only the flag is set, and a later co_await goes on without suspending.
    // The resume is queued so that the waiting coroutine does not run inside the call stack of
    // whoever opened the gate.
    void open()
    {
        if (m_open)
            return;
        m_open = true;
        if (m_handle) {
            QMetaObject::invokeMethod(
                this, [handle = std::exchange(m_handle, {})] { handle.resume(); },
                Qt::QueuedConnection);
        }
    }

    auto operator co_await()
    {
        struct Awaiter
        {
            Gate &gate;
            bool await_ready() const noexcept { return gate.m_open; }
            // There is room for one handle, so a gate supports a single waiter; a second one would
            // overwrite the first, which would then never wake.
            void await_suspend(std::coroutine_handle<> handle) noexcept { gate.m_handle = handle; }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this};
    }

private:
    bool m_open = false;
    std::coroutine_handle<> m_handle;
};

// The parameters are taken by value because they must live in the coroutine's frame: a lambda
// hook's captures have to outlast its suspensions. The gate opens after a failure too, so a
// throwing hook does not hold up its waiter until the time limit.
QCoro::Task<> runHook(Desktop::Hook hook, std::shared_ptr<Gate> gate)
{
    try {
        co_await hook();
    } catch (const std::exception &e) {
        qCWarning(lcDesktop) << "[desktop] quit hook failed:" << e.what();
    } catch (...) {
        qCWarning(lcDesktop) << "[desktop] quit hook failed";
    }
    gate->open();
}

// Waits for hook at most limit; a hook that overstays goes on running, unwaited.
QCoro::Task<> runLimited(Desktop::Hook hook, std::chrono::milliseconds limit)
{
    auto gate = std::make_shared<Gate>();
    const std::unique_ptr<ClockTimer> timer = Clock::instance().createTimer();
    // The gate is also the context object, so the connection ends with it and the raw pointer is
    // not used afterwards.
    QObject::connect(timer.get(), &ClockTimer::timeout, gate.get(),
                     [g = gate.get()] { g->open(); });
    timer->start(limit);
    // The task is not awaited; it starts at once and shares ownership of the gate. A hook needing
    // 5 s under a limit of 2 s is left at 2 s, when the timer opens the gate; at 5 s its own open
    // finds the gate open and returns.
    runHook(std::move(hook), gate);
    co_await *gate;
}

// Text sent by the runner; bytes that are not UTF-8 give nothing, so that no mangled path or link
// goes on.
std::optional<QString> decodeText(const std::string &bytes)
{
    // Stateless makes a sequence cut off at the end an error, instead of keeping it for a next
    // call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// cwd stays empty when it is missing, not a string or not valid UTF-8, and the launch still
// counts.
struct Launch
{
    QStringList args;
    std::optional<QString> cwd;
};

// A launch map {"cwd", "args"}; nothing when the value is not a map.
std::optional<Launch> readLaunch(const Value &value)
{
    if (!value.asMap())
        return std::nullopt;
    Launch launch;
    // A missing list gives no arguments. Scalars are turned into text, so ["--tray", 3, true]
    // becomes "--tray", "3", "true"; entries of other kinds are skipped, and the order of the rest
    // is kept.
    if (const Value *args = value.find("args"); args && args->asList()) {
        for (const Value &arg : *args->asList()) {
            if (const std::string *s = arg.asString()) {
                if (auto text = decodeText(*s))
                    launch.args.append(*text);
                else
                    qCWarning(lcDesktop) << "[desktop] dropped an argument that is not UTF-8";
            } else if (const int64_t *i = arg.asInt()) {
                launch.args.append(QString::number(*i));
            } else if (const double *d = arg.asDouble()) {
                launch.args.append(QString::number(*d));
            } else if (const bool *b = arg.asBool()) {
                launch.args.append(*b ? u"true"_s : u"false"_s);
            }
        }
    }
    if (const Value *cwd = value.find("cwd"); cwd && cwd->asString())
        launch.cwd = decodeText(*cwd->asString());
    return launch;
}

Desktop::Bytes success(const Value &value)
{
    return runner::encodeSuccessEnvelope(value);
}

// context is the pointer that init passed to connect. It left as a Desktop pointer and must be
// cast back to exactly that type, since the class has two bases. The encoded reply is not used on
// this path.
void onChannelMessage(void *context, const uint8_t *message, size_t size)
{
    // Nothing may leave towards the runner's C code.
    try {
        (void)static_cast<Desktop *>(context)->handleNative(message, size);
    } catch (...) {
        qCWarning(lcDesktop) << "[desktop] a channel call failed";
    }
}

// Runs task from the event loop of the thread the Desktop lives in, not in the caller's stack. Qt
// discards the queued call if the Desktop is destroyed first, and the task then does not run.
void postToApp(void *context, VeltoTaskFn task, void *arg)
{
    QMetaObject::invokeMethod(
        static_cast<Desktop *>(context), [task, arg] { task(arg); }, Qt::QueuedConnection);
}

} // namespace

Desktop::Desktop(DesktopWindow &window, Autostart *autostart, DesktopIntake *intake,
                 QObject *parent)
    : QObject(parent), m_window(window), m_autostart(autostart), m_intake(intake),
      m_exit([](int code) { QCoreApplication::exit(code); })
{}

Desktop::~Desktop() = default;

Desktop &Desktop::instance()
{
    static Desktop desktop(QtDesktopWindow::instance());
    return desktop;
}

// The process service is looked up on use rather than in the constructor, so building a Desktop
// does not create it.
Autostart &Desktop::autostart() const
{
    return m_autostart ? *m_autostart : Autostart::instance();
}

DesktopIntake &Desktop::intake() const
{
    return m_intake ? *m_intake : DesktopIntake::instance();
}

void Desktop::init(const QStringList &arguments)
{
    if (m_initialised)
        return;
    // Set before the steps below, so after one of them throws a second call does not repeat the
    // ones already done.
    m_initialised = true;
    m_startedInTray = arguments.contains(u"--tray"_s);
    CrashLog::instance().install();
    m_window.setListener(this);
    // With this on, closing the window is left to onWindowClose, which is why the listener is set
    // first.
    m_window.setPreventClose(true);
    // Uses the flag setter, not setCloseToTray, so the default is applied without being stored as
    // if the user had chosen it.
    setCloseToTrayFlag(Prefs::instance().boolean(kCloseToTrayKey).value_or(true));
    // Only records the state and does not itself show or hide the window. The flag starts as true,
    // so a signal is sent only for a start with "--tray".
    setVisible(!m_startedInTray);
    if (m_channel && m_channel->connect)
        m_channel->connect(m_channel, &onChannelMessage, &postToApp, this);
    intake().start(arguments);
    try {
        (void)autostart().setup(u"Velto Duz"_s, QCoreApplication::applicationFilePath(),
                                {u"--tray"_s});
    } catch (const std::exception &e) {
        qCWarning(lcDesktop) << "[desktop] launch at sign-in not set up:" << e.what();
    }
}

// Elements are delivered as they are read: if the third is not a map, the first two have already
// reached the intake and the rest are not looked at.
void Desktop::drainPending()
{
    if (!m_channel || !m_channel->invoke)
        return;
    const runner::Bytes call = runner::encodeMethodCall({"takePending", Value()});
    runner::Bytes reply;
    // The callback writes into the local reply, which is read as soon as invoke returns, so the
    // runner has to answer during the call.
    m_channel->invoke(
        m_channel, call.data(), call.size(),
        [](void *context, const uint8_t *data, size_t size) {
            static_cast<runner::Bytes *>(context)->assign(data, data + size);
        },
        &reply);
    const auto decoded = runner::decodeReply(reply.data(), reply.size());
    if (!decoded || decoded->kind != runner::Reply::Kind::Success)
        return;
    if (decoded->result.isNull() || !decoded->result.asList())
        return;
    for (const Value &element : *decoded->result.asList()) {
        const auto launch = readLaunch(element);
        if (!launch)
            return;
        intake().receive(launch->args, launch->cwd, true);
    }
}

void Desktop::attachWindow(const VeltoWindowOps &ops)
{
    if (!m_channel || !m_channel->attachWindow || m_windowAttached)
        return;
    // The operations are handed over before the ready event, so the runner has them when it hears
    // that the window can be shown.
    m_channel->attachWindow(m_channel, &ops);
    m_windowAttached = true;
    if (m_channel->windowEvent)
        m_channel->windowEvent(m_channel, VELTO_WINDOW_READY);
}

void Desktop::closeChannel()
{
    if (!m_channel)
        return;
    // The closing event needs the channel still connected, so it comes before disconnect. Clearing
    // m_channel at the end makes a second call, and later calls to drainPending or attachWindow,
    // do nothing.
    if (m_windowAttached && m_channel->windowEvent)
        m_channel->windowEvent(m_channel, VELTO_WINDOW_CLOSING);
    m_windowAttached = false;
    if (m_channel->disconnect)
        m_channel->disconnect(m_channel);
    m_channel = nullptr;
}

Desktop::Bytes Desktop::handleNative(const uint8_t *message, size_t size)
{
    const auto call = runner::decodeMethodCall(message, size);
    if (!call)
        return runner::encodeErrorEnvelope("bad_call", "not a method call", Value());
    if (call->method == "args") {
        const auto launch = readLaunch(call->arguments);
        if (!launch)
            return runner::encodeErrorEnvelope("bad_args", "the launch is not a map", Value());
        intake().receive(launch->args, launch->cwd, true);
        return success(true);
    }
    if (call->method == "shown") {
        setVisible(true);
        return success(true);
    }
    if (call->method == "powerResume") {
        // Started in order, none awaited: the answer does not wait for them.
        for (const Hook &hook : m_powerResumeHooks)
            detach(hook(), lcDesktop(), "power resume hook");
        return success(true);
    }
    // A method name not handled above gets a success reply with a null value, not an error.
    return success(Value());
}

void Desktop::showWindow()
{
    try {
        if (m_window.isMinimized())
            m_window.restore();
        m_window.show();
        m_window.focus();
        // Reached only when none of the window calls threw, so a failed attempt leaves the flag as
        // it was.
        setVisible(true);
    } catch (const std::exception &e) {
        qCWarning(lcDesktop) << "[desktop] cannot show the window:" << e.what();
    }
}

void Desktop::hideToTray()
{
    m_window.hide();
    setVisible(false);
    Prefs &prefs = Prefs::instance();
    if (prefs.boolean(kTrayHintKey).value_or(false))
        return;
    // Stored before the callback runs and kept in the preferences, so the hint is given once and
    // not again in later runs.
    prefs.setBool(kTrayHintKey, true);
    if (m_onTrayHint)
        m_onTrayHint();
}

QCoro::Task<> Desktop::quit()
{
    if (m_quitting)
        co_return;
    m_quitting = true;
    // The object may be destroyed while the coroutine is suspended in a hook; the check after the
    // loop stops it from touching members then.
    QPointer<Desktop> self(this);
    // Iterates over a copy, because a hook added during a suspension could move the vector's
    // storage. Hooks run in the order they were added, and the waits add up: three that overstay
    // take 3 x 2000 ms, about 6 s.
    const std::vector<Hook> hooks = m_quitHooks;
    for (const Hook &hook : hooks)
        co_await runLimited(hook, kQuitHookLimit);
    if (!self)
        co_return;
    try {
        m_window.setPreventClose(false);
        // The runner saves the window's placement before the window goes.
        closeChannel();
        m_window.destroy();
    } catch (const std::exception &e) {
        qCWarning(lcDesktop) << "[desktop] cannot destroy the window:" << e.what();
    }
    // Outside the try block, so the process also ends when destroying the window failed with a
    // caught exception.
    m_exit(0);
}

void Desktop::setFullscreen(bool on)
{
    // The maximised state is noted only on the way in, so a repeated call with true does not
    // overwrite it. A maximised window is unmaximised, made full screen, and on the way out leaves
    // full screen first and is then maximised again.
    if (on && !m_window.isFullScreen()) {
        m_wasMaximized = m_window.isMaximized();
        if (m_wasMaximized)
            m_window.unmaximize();
    }
    m_window.setFullScreen(on);
    if (!on && m_wasMaximized) {
        m_wasMaximized = false;
        m_window.maximize();
    }
    setFullscreenFlag(on);
}

void Desktop::toggleFullscreen()
{
    // Asks the window itself rather than m_fullscreen, so the switch starts from its actual state.
    setFullscreen(!m_window.isFullScreen());
}

void Desktop::setCloseToTray(bool on)
{
    setCloseToTrayFlag(on);
    Prefs::instance().setBool(kCloseToTrayKey, on);
}

// A failed query counts as off, so callers need not handle an exception.
bool Desktop::startWithWindows()
{
    try {
        return autostart().isEnabled();
    } catch (...) {
        return false;
    }
}

void Desktop::setStartWithWindows(bool on)
{
    try {
        if (!(on ? autostart().enable() : autostart().disable()))
            qCWarning(lcDesktop) << "[desktop] launch at sign-in unchanged";
    } catch (...) {
        qCWarning(lcDesktop) << "[desktop] launch at sign-in unchanged";
    }
}

void Desktop::onWindowClose()
{
    // quit has already begun, so a further close must neither hide the window nor start anything
    // new.
    if (m_quitting)
        return;
    if (m_closeToTray && m_trayAvailable)
        hideToTray();
    else
        detach(quit(), lcDesktop(), "quit");
}

void Desktop::onWindowFocus()
{
    setFocused(true);
    setVisible(true);
}

// Leaves the visible flag alone: a window without focus can still be on screen.
void Desktop::onWindowBlur()
{
    setFocused(false);
}

void Desktop::onWindowMinimize()
{
    setVisible(false);
}

void Desktop::onWindowRestore()
{
    setVisible(true);
}

// Covers changes that did not come through setFullscreen; when they did, the flag already matches
// and no second signal follows.
void Desktop::onWindowEnterFullScreen()
{
    setFullscreenFlag(true);
}

void Desktop::onWindowLeaveFullScreen()
{
    setFullscreenFlag(false);
}

void Desktop::setVisible(bool visible)
{
    // std::exchange stores the new value before the signal goes out, so a slot that reads the
    // property sees the new state. An equal value sends nothing; the three setters below work the
    // same way.
    if (std::exchange(m_visible, visible) != visible)
        Q_EMIT visibleChanged();
}

void Desktop::setFocused(bool focused)
{
    if (std::exchange(m_focused, focused) != focused)
        Q_EMIT focusedChanged();
}

void Desktop::setFullscreenFlag(bool on)
{
    if (std::exchange(m_fullscreen, on) != on)
        Q_EMIT fullscreenChanged();
}

void Desktop::setCloseToTrayFlag(bool on)
{
    if (std::exchange(m_closeToTray, on) != on)
        Q_EMIT closeToTrayChanged();
}

} // namespace velto::core

#include "moc_desktop.cpp"
