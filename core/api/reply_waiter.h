#pragma once

#include <QNetworkReply>
#include <QObject>

#include <coroutine>
#include <utility>

namespace velto::core {

// Wakes a coroutine on whichever of a reply's signals comes first (headers, data or the end).
// A reply emits several of them in one go; this resumes the waiting coroutine once, from the
// event loop, and never after the waiter is gone.
class ReplyWaiter final : public QObject
{
public:
    explicit ReplyWaiter(QNetworkReply *reply)
    {
        const auto wake = [this] { this->wake(); };
        connect(reply, &QNetworkReply::metaDataChanged, this, wake);
        connect(reply, &QNetworkReply::readyRead, this, wake);
        connect(reply, &QNetworkReply::finished, this, wake);
        connect(reply, &QObject::destroyed, this, wake);
    }

    // co_await waiter: suspends until the next signal of the reply.
    auto operator co_await()
    {
        struct Awaiter
        {
            ReplyWaiter &waiter;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> handle) noexcept
            {
                waiter.m_handle = handle;
            }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this};
    }

private:
    void wake()
    {
        if (!m_handle)
            return;
        QMetaObject::invokeMethod(
            this, [handle = std::exchange(m_handle, {})] { handle.resume(); },
            Qt::QueuedConnection);
    }

    std::coroutine_handle<> m_handle;
};

} // namespace velto::core
