/*
 * Suspends a coroutine until a one-shot signal fires or a time limit on the program's clock runs
 * out, and builds a plain pause on the same wait.
 */
#include "features/assistant/desk_wait.h"

#include "core/clock.h"

#include <QCoroSignal>

namespace velto::assistant {

QCoro::Task<bool> waitForSignal(std::shared_ptr<DeskSignal> signal, std::chrono::milliseconds limit)
{
    if (signal->isFired())
        co_return true;
    // Signal and timer both fire this one object, so a single co_await covers whichever comes
    // first. It is also the context of both connections, which end with it.
    auto wake = std::make_shared<DeskSignal>();
    std::unique_ptr<core::ClockTimer> timer = core::Clock::instance().createTimer();
    DeskSignal *w = wake.get();
    QObject::connect(timer.get(), &core::ClockTimer::timeout, w, [w] { w->fire(); });
    QObject::connect(signal.get(), &DeskSignal::fired, w, [w] { w->fire(); });
    timer->start(limit);
    co_await qCoro(w, &DeskSignal::fired);
    // Asks the signal itself, since wake has fired after a timeout too.
    co_return signal->isFired();
}

QCoro::Task<> deskPause(std::chrono::milliseconds limit)
{
    // Nobody fires this signal, so only the limit ends the wait.
    auto never = std::make_shared<DeskSignal>();
    co_await waitForSignal(std::move(never), limit);
}

} // namespace velto::assistant

#include "moc_desk_wait.cpp"
