#pragma once

#include <coroutine>
#include <utility>

namespace velto::test {

// A wait that ends only when the test opens it: `co_await latch;` inside a task under test.
class Latch
{
public:
    void open()
    {
        m_open = true;
        if (const auto waiter = std::exchange(m_waiter, {}))
            waiter.resume();
    }
    // Awaited through a handle to the latch: GCC 12 copies an awaitable lvalue into the frame.
    auto operator co_await()
    {
        struct Awaiter
        {
            Latch &latch;
            bool await_ready() const noexcept { return latch.m_open; }
            void await_suspend(std::coroutine_handle<> handle) noexcept { latch.m_waiter = handle; }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this};
    }

private:
    bool m_open = false;
    std::coroutine_handle<> m_waiter;
};

} // namespace velto::test
