#pragma once

#include "core/work_pool.h"

#include <QThreadPool>

#include <condition_variable>
#include <mutex>

namespace velto::test {

// Holds every thread of the worker pool until released, so a test can do what it must while
// work it started waits for a thread, instead of racing that work.
class HeldWorkPool
{
public:
    HeldWorkPool()
    {
        QThreadPool &pool = velto::core::workPool();
        const int threads = pool.maxThreadCount();
        for (int i = 0; i < threads; ++i) {
            pool.start([this] {
                std::unique_lock lock(m_mutex);
                ++m_held;
                m_changed.notify_all();
                m_changed.wait(lock, [this] { return m_released; });
                --m_held;
                m_changed.notify_all();
            });
        }
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this, threads] { return m_held == threads; });
    }
    HeldWorkPool(const HeldWorkPool &) = delete;
    HeldWorkPool &operator=(const HeldWorkPool &) = delete;
    ~HeldWorkPool()
    {
        release();
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_held == 0; });
    }
    void release()
    {
        const std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_held = 0;
    bool m_released = false;
};

} // namespace velto::test
