#pragma once

// What the benchmarks of a screen's first frame share: the screen loaded from its QML into a
// window of the size the program shows it in, a wait for the next frame on screen, and the
// benchmark program's start inside a Qt Quick application.

#include <QElapsedTimer>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace benchmark {
class State;
}

class QObject;
class QProcess;
class QQuickItem;

namespace velto::bench {

class ScreenWindow
{
public:
    // Loads the QML file (a "qrc:" address) with the initial properties and shows it.
    ScreenWindow(const QUrl &qml, QSize size, const QVariantMap &initialProperties = {});
    ~ScreenWindow();
    ScreenWindow(const ScreenWindow &) = delete;
    ScreenWindow &operator=(const ScreenWindow &) = delete;

    // The screen's root item; null when the QML did not load.
    [[nodiscard]] QQuickItem *screen() const;
    // A child of the screen by object name, null when there is none.
    template <class T>
    [[nodiscard]] T *find(const QString &objectName) const
    {
        return qobject_cast<T *>(findObject(objectName));
    }

    // Asks for a frame and returns once a frame synchronised after the call is on screen (after
    // five seconds at the most).
    void nextFrame();

    // What the window's next synchronisation made of the screen's changes.
    struct Sync
    {
        // A frame was drawn; otherwise the render thread left it out, as a render loop may when
        // the synchronisation changed nothing on screen.
        bool drawn = false;
        // Nanoseconds from `since` to the end of that synchronisation when nothing was drawn, or
        // to the frame's swap.
        qint64 doneNs = 0;
    };
    // Asks for a synchronisation without forcing a frame (as an item's own change does) and
    // returns once the render thread has either swapped the frame it drew or left it out; the
    // render thread's pause after a left-out frame is not counted in `doneNs`.
    Sync nextSync(const QElapsedTimer &since);
    // Lets the event loop run for the milliseconds given: answers, timers and animations that
    // the screen started on its own settle before timing starts.
    static void settle(int milliseconds);

private:
    [[nodiscard]] QObject *findObject(const QString &objectName) const;

    struct Private;
    std::unique_ptr<Private> d;
};

// One engine and one window for a whole benchmark, as the program has: each open() makes a screen
// inside the window, as the program's router opens one, and close() takes it away again. What a
// fresh engine and window cost (the types loaded anew, the graphics context and its shaders made
// anew) is then not part of a screen's figure.
class ScreenHost
{
public:
    explicit ScreenHost(QSize size);
    ~ScreenHost();
    ScreenHost(const ScreenHost &) = delete;
    ScreenHost &operator=(const ScreenHost &) = delete;

    // Makes the screen (a "qrc:" address) with its initial properties; null when it did not load.
    QQuickItem *open(const QUrl &qml, const QVariantMap &initialProperties = {});
    // Takes the screen away, its objects deleted, and waits for the frame without it.
    void close();
    [[nodiscard]] QQuickItem *screen() const;
    void nextFrame();

private:
    std::unique_ptr<ScreenWindow> m_window;
    QObject *m_loader = nullptr;
};

// When the first frame prepared after a change was swapped, taken on the render thread. A wait
// for the next frame may go on handling what the screen starts once it hears of that frame, so
// the wait alone times the frame and that follow-up work; a frame already rendering when the
// change is made does not count.
class SwapClock
{
public:
    explicit SwapClock(ScreenWindow &window);
    ~SwapClock();
    SwapClock(const SwapClock &) = delete;
    SwapClock &operator=(const SwapClock &) = delete;

    // Starts the clock just before the change.
    void arm();
    // Milliseconds from arm() to the swap, 0 when no frame was swapped since; stops the clock.
    double stop();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The resident memory of this process, in KiB (VmRSS), for the benchmarks that watch memory
// grow while a large file goes up or down.
[[nodiscard]] long residentKb();
// The peak resident memory (VmHWM) of this process in KiB, and its reset: the kernel's high-water
// mark falls back to what is resident now.
[[nodiscard]] long peakKb();
void resetPeak();

// A list of one tile kind over 5,000-row-sized models: a host window of the program's size with a
// ListView whose delegate is `delegate` (QML text that may use `list` and `modelData`), under the
// imports given; each iteration times the rows set as the list's model to the frame on screen,
// the list emptied between iterations outside the timing. first_frame_swapped_ms is when the
// first frame synchronised after the rows were set was swapped, without what the wait handles
// after it; wait_ended_early is the share of iterations whose wait ended on an earlier frame
// (their figure holds no frame of the rows).
void listFirstFrame(benchmark::State &state, const char *imports, const char *delegate,
                    const QVariantList &rows);

// The build's demo back-end, started in a process of its own so that only the client's memory
// is measured, and the demo account's tokens, without which its gate answers every request 401.
struct DemoServer
{
    // Empty when the back-end did not start within 10 s.
    QString base;
    QString accessToken;
    QString refreshToken;
};
// Starts program (the demo back-end) in process on a free port of 127.0.0.1.
[[nodiscard]] DemoServer startDemoServer(QProcess &process, const char *program);

// Runs the registered benchmarks inside a Qt Quick application with the program's style.
int runBenchmarks(int argc, char **argv);

} // namespace velto::bench
