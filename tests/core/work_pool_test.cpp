#include "core/work_pool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace velto::core {
namespace {

// A fill large enough that Qt's raster engine splits it over the global pool when it may.
void paintLargeFill(QImage &image)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(image.rect().center(), image.width() / 2.0);
    glow.setColorAt(0, QColor(200, 80, 30, 200));
    glow.setColorAt(1, QColor(200, 80, 30, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(image.rect());
}

// Holds every thread of a pool with jobs that wait until released, as long jobs would.
class PoolHold
{
public:
    explicit PoolHold(QThreadPool &pool) : m_pool(pool)
    {
        m_count = pool.maxThreadCount();
        for (int i = 0; i < m_count; ++i) {
            pool.start([release = m_release, started = m_started] {
                started->release();
                release->acquire();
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

// The window's painting never waits for a long job: with every worker of the program's pool
// busy, a large fill on the window's thread still finishes (Qt's global pool, which the raster
// engine splits such fills over, is left free).
TEST(WorkPoolTest, AFillOnTheWindowsThreadDoesNotWaitForLongJobs)
{
    ASSERT_NE(&workPool(), QThreadPool::globalInstance());
    const PoolHold hold(workPool());
    QImage image(800, 800, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    paintLargeFill(image);
    EXPECT_GT(qAlpha(image.pixel(400, 400)), 0);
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
            release->acquire();
        });
    }
    started->acquire(others);
    auto done = std::make_shared<QSemaphore>();
    global.start([done] {
        QImage image(800, 800, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        paintLargeFill(image);
        done->release();
    });
    const bool finished = done->tryAcquire(1, 10000);
    release->release(others);
    global.waitForDone();
    EXPECT_TRUE(finished);
}

} // namespace
} // namespace velto::core
