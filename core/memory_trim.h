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
// person has left free their objects, glibc keeps the pages in its arenas until asked. Input to
// the window and frames it draws count as activity; the trim runs once per rest (after
// kIdleDelay with neither), so a window that stays idle costs no further wake-ups. Time runs on
// the program's clock.
class MemoryTrim final : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kIdleDelay{8000};

    // trim defaults to returning the heap (malloc_trim where the C library has it, else
    // nothing).
    explicit MemoryTrim(QWindow *window, std::chrono::milliseconds idleDelay = kIdleDelay,
                        std::function<void()> trim = {});
    ~MemoryTrim() override;

    // Watches the program's window for the life of the application.
    static void attach(QWindow *window);

    // Whether the heap is given back on this platform.
    [[nodiscard]] static bool supported();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void noteActivity();
    void check();

    QPointer<QWindow> m_window;
    std::chrono::milliseconds m_idleDelay;
    std::function<void()> m_trim;
    std::unique_ptr<ClockTimer> m_timer;
    qint64 m_lastActivityMs = 0;
};

} // namespace velto::core
