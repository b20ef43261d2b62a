#pragma once

// What the benchmarks of a screen's first frame share: the screen loaded from its QML into a
// window of the size the program shows it in, a wait for the next frame on screen, and the
// benchmark program's start inside a Qt Quick application.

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

    // Asks for a frame and returns once it is on screen (after five seconds at the most).
    void nextFrame();
    // Lets the event loop run for the milliseconds given: answers, timers and animations that
    // the screen started on its own settle before timing starts.
    static void settle(int milliseconds);

private:
    [[nodiscard]] QObject *findObject(const QString &objectName) const;

    struct Private;
    std::unique_ptr<Private> d;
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

// A list of one tile kind over 5,000-row-sized models: a host window of the program's size with a
// ListView whose delegate is `delegate` (QML text that may use `list` and `modelData`), under the
// imports given; each iteration times the rows set as the list's model to the frame on screen,
// the list emptied between iterations outside the timing.
void listFirstFrame(benchmark::State &state, const char *imports, const char *delegate,
                    const QVariantList &rows);

// Runs the registered benchmarks inside a Qt Quick application with the program's style.
int runBenchmarks(int argc, char **argv);

} // namespace velto::bench
