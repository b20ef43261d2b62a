#pragma once

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

namespace velto::assistant {

// A one-shot signal: fires at most once, and whoever waits for it after it fired goes on at once.
class DeskSignal final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void fire()
    {
        if (m_fired)
            return;
        m_fired = true;
        Q_EMIT fired();
    }
    [[nodiscard]] bool isFired() const { return m_fired; }

Q_SIGNALS:
    void fired();

private:
    bool m_fired = false;
};

// Waits until signal fires or limit has passed on the program's clock; true when it fired.
QCoro::Task<bool> waitForSignal(std::shared_ptr<DeskSignal> signal,
                                std::chrono::milliseconds limit);
// Waits limit on the program's clock.
QCoro::Task<> deskPause(std::chrono::milliseconds limit);

// Runs task and gives its result, or nothing when it failed or took longer than limit (it
// then goes on alone and its result is dropped).
template <typename T>
QCoro::Task<std::optional<T>> withinLimit(QCoro::Task<T> task, std::chrono::milliseconds limit)
{
    auto done = std::make_shared<DeskSignal>();
    auto result = std::make_shared<std::optional<T>>();
    auto runner = [](QCoro::Task<T> inner, std::shared_ptr<DeskSignal> signal,
                     std::shared_ptr<std::optional<T>> out) -> QCoro::Task<> {
        try {
            *out = co_await std::move(inner);
        } catch (...) {
        }
        signal->fire();
    };
    auto running = runner(std::move(task), done, result);
    const bool finished = co_await waitForSignal(done, limit);
    co_return finished ? *result : std::nullopt;
}

} // namespace velto::assistant
