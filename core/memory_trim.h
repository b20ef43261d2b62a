#pragma once

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>

class QWindow;

namespace velto::core {

class ClockTimer;

// Gives freed heap back to the system once the window has rested a while: after the areas a
// person has left free their objects, glibc keeps the pages in its arenas until asked. Before
// the heap is returned, what the closed screens left to caches is let go: the script objects
// nothing refers to any more, compiled components no screen uses, pictures no image shows and
// the scene graph's cached resources; the heap follows a moment later (kReleaseSettle), once the
// objects those held are gone and the render thread has let go of its share. The rest
// is kIdleDelay without input, ending in a moment (kFrameQuiet) without frames, so that a trim
// never lands inside an animation; a page that draws a short burst now and then (Home's banners
// move every few seconds) still rests between its bursts. The heap is returned once more when the
// rest has lasted kLateDelay: the worker pools end their threads after 30 s without work, and what
// an ending thread frees (its cached blocks, its thread-local data) lands in its arena after the
// first trim. Frames alone do not start another rest, only input does, so a window that stays
// idle costs no further wake-ups. Time runs on the program's clock.
class MemoryTrim final : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kIdleDelay{8000};
    static constexpr std::chrono::milliseconds kFrameQuiet{1000};
    static constexpr std::chrono::milliseconds kReleaseSettle{1000};
    // From the rest's start: past Qt's 30 s thread expiry, with a margin for a job that ended
    // just after the last input.
    static constexpr std::chrono::milliseconds kLateDelay{33000};

    // release defaults to letting the window's caches go (see above), trim to returning the
    // heap (malloc_trim where the C library has it, else nothing); trim runs kReleaseSettle
    // after release, and alone once more at the late point of the rest.
    explicit MemoryTrim(QWindow *window, std::chrono::milliseconds idleDelay = kIdleDelay,
                        std::function<void()> trim = {}, std::function<void()> release = {});
    ~MemoryTrim() override;

    // Blocks from this size on are mapped on their own (see attach()).
    static constexpr int kOwnMappingBytes = 128 * 1024;

    // Watches the program's window for the life of the application. Large blocks (pictures,
    // the software renderer's textures) get mappings of their own from then on, so that freeing
    // one gives its pages back at once: glibc would otherwise raise that bound after each such
    // free (up to 32 MiB) and keep the freed blocks in the threads' arenas, whose free top a trim
    // does not shrink.
    static void attach(QWindow *window);

    // Whether the heap is given back on this platform.
    [[nodiscard]] static bool supported();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void noteInput();
    void noteFrame();
    void arm();
    void check();
    void releaseCaches();

    QPointer<QWindow> m_window;
    std::chrono::milliseconds m_idleDelay;
    std::function<void()> m_trim;
    std::function<void()> m_release;
    std::unique_ptr<ClockTimer> m_timer;
    std::unique_ptr<ClockTimer> m_settle;
    qint64 m_lastInputMs = 0;
    qint64 m_lastFrameMs = 0;
    // Trims since the last input (the rest's and the late one): after both, frames wait for the
    // next input before another rest counts.
    int m_trims = 0;
};

} // namespace velto::core
