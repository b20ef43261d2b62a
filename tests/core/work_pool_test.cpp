#include "core/work_pool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

namespace velto::core {
namespace {

// A 200 px anti-aliased circle in a colour that lets the background through: a fill that Qt's
// raster engine splits over the global pool when it may (an opaque one it paints alone).
void paintCircle(QImage &image)
{
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 120, 200, 180));
    p.drawEllipse(QRectF(20, 20, 200, 200));
}

// Holds every thread of a pool with jobs that wait until released, as long jobs would; each lets
// go after kHoldMs at the latest, so that a fill waiting for them fails a test instead of hanging.
constexpr int kHoldMs = 3000;

class PoolHold
{
public:
    explicit PoolHold(QThreadPool &pool) : m_pool(pool)
    {
        m_count = pool.maxThreadCount();
        for (int i = 0; i < m_count; ++i) {
            pool.start([release = m_release, started = m_started] {
                started->release();
                release->tryAcquire(1, kHoldMs);
            });
        }
        m_started->acquire(m_count);
    }
    ~PoolHold()
    {
        m_release->release(m_count);
        m_pool.waitForDone();
    }

private:
    QThreadPool &m_pool;
    int m_count = 0;
    std::shared_ptr<QSemaphore> m_release = std::make_shared<QSemaphore>();
    std::shared_ptr<QSemaphore> m_started = std::make_shared<QSemaphore>();
};

TEST(WorkPoolTest, RunsTheJobAwayFromTheCallerAndHandsBackItsResultOrFailure)
{
    std::optional<int> result;
    QString failure;
    auto run = [&]() -> QCoro::Task<> {
        result = co_await runInWorkPool(
            [] { return QThread::currentThread() != qApp->thread() ? 7 : -1; });
        try {
            co_await runInWorkPool([]() -> int { throw std::runtime_error("rusak"); });
        } catch (const std::runtime_error &e) {
            failure = QString::fromUtf8(e.what());
        }
    };
    auto task = run();
    const QDeadlineTimer deadline(5000);
    while (failure.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, 7);
    EXPECT_EQ(failure, u"rusak");
}

// The window's painting never waits for a long job: with every worker of the program's pools
// busy, as during a PDF or studio job, a 200 px circle on the window's thread still paints at
// once (Qt's global pool, which the raster engine splits such fills over, is left free). The
// fastest of a few tries is held to the budget, so that a loaded machine's scheduling is not
// measured; no try may have waited for the held pools.
TEST(WorkPoolTest, AFillOnTheWindowsThreadDoesNotWaitForLongJobs)
{
    ASSERT_NE(&workPool(), QThreadPool::globalInstance());
    ASSERT_NE(&splitPool(), QThreadPool::globalInstance());
    const PoolHold work(workPool());
    const PoolHold split(splitPool());
    QImage image(240, 240, QImage::Format_ARGB32_Premultiplied);
    qint64 fastest = std::numeric_limits<qint64>::max();
    qint64 slowest = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        QElapsedTimer clock;
        clock.start();
        paintCircle(image);
        fastest = std::min(fastest, clock.nsecsElapsed());
        slowest = std::max(slowest, clock.nsecsElapsed());
    }
    EXPECT_LT(fastest, 2'000'000) << "ns";
    EXPECT_LT(slowest, qint64(kHoldMs) * 1'000'000 / 2) << "ns";
    EXPECT_GT(qAlpha(image.pixel(120, 120)), 0);
}

// What painting on Qt's global pool relies on: a fill painted inside one of its tasks starts no
// further pool work, so it cannot wait on threads that other tasks hold. Should a later Qt split
// such fills again, this task would wait for the held threads and the check below fail.
TEST(WorkPoolTest, AFillPaintedInsideAGlobalPoolTaskStartsNoFurtherPoolWork)
{
    QThreadPool &global = *QThreadPool::globalInstance();
    ASSERT_GE(global.maxThreadCount(), 2);
    auto release = std::make_shared<QSemaphore>();
    auto started = std::make_shared<QSemaphore>();
    const int others = global.maxThreadCount() - 1;
    for (int i = 0; i < others; ++i) {
        global.start([release, started] {
            started->release();
            release->tryAcquire(1, kHoldMs);
        });
    }
    started->acquire(others);
    auto took = std::make_shared<std::atomic<qint64>>(-1);
    auto done = std::make_shared<QSemaphore>();
    global.start([took, done] {
        QImage image(240, 240, QImage::Format_ARGB32_Premultiplied);
        QElapsedTimer clock;
        clock.start();
        paintCircle(image);
        if (qAlpha(image.pixel(120, 120)) > 0)
            took->store(clock.nsecsElapsed());
        done->release();
    });
    done->tryAcquire(1, 2 * kHoldMs);
    release->release(others);
    global.waitForDone();
    ASSERT_GE(took->load(), 0) << "nothing painted";
    EXPECT_LT(took->load(), qint64(kHoldMs) * 1'000'000 / 2) << "ns";
}

} // namespace
} // namespace velto::core
