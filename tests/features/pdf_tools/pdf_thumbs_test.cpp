#include "features/pdf_tools/pdf_thumbs.h"

#include "tests/support/await.h"
#include "tests/support/demo_data.h"
#include "tests/support/test_env.h"

#include <QCoroTimer>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::pdf_tools;
using velto::editor::PdfDoc;
using velto::editor::PdfDocPtr;

namespace {

// A renderer that holds every render until the test releases it, and records the order.
class HeldRenderer : public QObject
{
    Q_OBJECT
public:
    // A render still held when the test ends lets go: its waiting must not outlive the test
    // (it did, and read freed lists from a later test).
    ~HeldRenderer() override { *m_gone = true; }

    PdfThumbCache::Renderer renderer()
    {
        return [this, gone = m_gone](PdfDocPtr, int page, QSize pixels) -> QCoro::Task<QImage> {
            started << page;
            const int mine = page;
            while (!*gone && !released.contains(mine))
                co_await QCoro::sleepFor(std::chrono::milliseconds(2));
            QImage image(pixels, QImage::Format_RGB32);
            image.fill(Qt::white);
            co_return image;
        };
    }
    void let(int page)
    {
        released << page;
        Q_EMIT release();
    }
    QList<int> started;
    QList<int> released;

private:
    std::shared_ptr<bool> m_gone = std::make_shared<bool>(false);

Q_SIGNALS:
    void release();
};

class PdfThumbsTest : public velto::test::EnvTest
{
protected:
    PdfThumbsTest() { cache.setRenderer(held.renderer()); }
    static PdfDocPtr doc()
    {
        return PdfDoc::open(velto::test::demoDataDir() + u"/pdf/laporan.pdf"_s);
    }
    static QCoro::Task<> keep(PdfThumbCache &cache, PdfDocPtr d, int page, int width,
                              PdfThumbCache::Wanted wanted, std::optional<QImage> *out, bool *done)
    {
        *out = co_await cache.get(std::move(d), page, width, std::move(wanted));
        *done = true;
    }
    // Starts a request and keeps its outcome.
    void request(const PdfDocPtr &d, int page, int width, PdfThumbCache::Wanted wanted,
                 std::optional<QImage> *out, bool *done)
    {
        tasks.push_back(keep(cache, d, page, width, std::move(wanted), out, done));
    }

    std::vector<QCoro::Task<>> tasks;

    HeldRenderer held;
    PdfThumbCache cache;
};

TEST(PdfThumbWidth, StepsOf64Within128To640)
{
    EXPECT_EQ(PdfThumbCache::thumbWidth(std::numeric_limits<double>::infinity(), 1), 192);
    EXPECT_EQ(PdfThumbCache::thumbWidth(100, 1), 128);
    EXPECT_EQ(PdfThumbCache::thumbWidth(700, 1.5), 640);
    EXPECT_EQ(PdfThumbCache::thumbWidth(200, 2), 448);
}

TEST_F(PdfThumbsTest, ThreeAtATimeNewestFirstAndJoinedRequestsShareOneRender)
{
    const PdfDocPtr d = doc();
    std::optional<QImage> out[6];
    bool done[6] = {};
    const std::pair<int, int> asked[5]{{0, 128}, {1, 128}, {2, 128}, {0, 128}, {1, 256}};
    for (int i = 0; i < 5; ++i)
        request(
            d, asked[i].first, asked[i].second, [] { return true; }, &out[i], &done[i]);
    // Requests 0, 1, 2 start; 3 joins 0; 4 waits in the queue.
    EXPECT_EQ(held.started, (QList<int>{0, 1, 2}));
    EXPECT_EQ(cache.running(), 3);
    request(
        d, 2, 192, [] { return true; }, &out[5], &done[5]); // queued after 4
    held.let(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done[1]; }, 5000));
    EXPECT_EQ(held.started.value(3), 2); // the newest queued request (page 2 at 192) first
    held.let(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done[0] && done[3]; }, 5000));
    ASSERT_TRUE(out[0] && out[3]);
    EXPECT_EQ(out[0]->size(), QSize(128, 181));
    EXPECT_EQ(held.started.count(0), 1);
    held.let(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done[2] && done[4] && done[5]; }, 5000));
    EXPECT_TRUE(cache.peek(cache.keyOf(d, 1, 256)));
    EXPECT_EQ(cache.running(), 0);
}

TEST_F(PdfThumbsTest, AJoinedRequesterKeepsTheRenderWhenTheFirstGoes)
{
    const PdfDocPtr d = doc();
    std::optional<QImage> out[5];
    bool done[5] = {};
    for (int i = 0; i < 3; ++i)
        request(
            d, i, 128, [] { return true; }, &out[i], &done[i]);
    bool firstWants = true;
    request(
        d, 1, 256, [&] { return firstWants; }, &out[3], &done[3]);
    request(
        d, 1, 256, [] { return true; }, &out[4], &done[4]);
    firstWants = false;
    held.let(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done[0]; }, 5000));
    held.let(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done[3] && done[4]; }, 5000));
    EXPECT_TRUE(out[4].has_value()); // the second view still wanted it: it was drawn

    // A queued request nobody wants any more when its turn comes is not drawn.
    held.released.clear();
    std::optional<QImage> busy[3];
    bool busyDone[3] = {};
    for (int i = 0; i < 3; ++i)
        request(
            d, 0, 192 + 64 * i, [] { return true; }, &busy[i], &busyDone[i]);
    bool lonely = true;
    std::optional<QImage> dropped;
    bool droppedDone = false;
    request(
        d, 2, 640, [&] { return lonely; }, &dropped, &droppedDone);
    lonely = false;
    held.let(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return droppedDone; }, 5000));
    EXPECT_FALSE(dropped.has_value());
}

TEST_F(PdfThumbsTest, BudgetDropsTheOldestButNeverTheNewest)
{
    // Pictures of 15 million pixels (one bit each, to stay small in memory).
    cache.setRenderer([](PdfDocPtr, int, QSize) -> QCoro::Task<QImage> {
        co_return QImage(5000, 3000, QImage::Format_Mono);
    });
    const PdfDocPtr d = doc();
    (void)velto::test::await(cache.get(d, 0, 128, {}));
    EXPECT_EQ(cache.pixels(), 15'000'000);
    (void)velto::test::await(cache.get(d, 1, 128, {}));
    // Over the budget: the older one goes, the one just stored stays though it is large.
    EXPECT_EQ(cache.cached(), 1);
    EXPECT_FALSE(cache.peek(cache.keyOf(d, 0, 128)));
    EXPECT_TRUE(cache.peek(cache.keyOf(d, 1, 128)));

    const PdfDocPtr other = doc();
    cache.evictDoc(other); // a document never shown: nothing happens
    EXPECT_EQ(cache.cached(), 1);
    cache.evictDoc(d);
    EXPECT_EQ(cache.cached(), 0);
    EXPECT_EQ(cache.pixels(), 0);
    EXPECT_NE(cache.keyOf(other, 0, 128).section(u':', 0, 0),
              cache.keyOf(d, 0, 128).section(u':', 0, 0));
}

TEST_F(PdfThumbsTest, APictureLookedAtAgainOutlastsOneLeftAlone)
{
    // Pictures of 10 million pixels: two fit the budget, three do not.
    cache.setRenderer([](PdfDocPtr, int, QSize) -> QCoro::Task<QImage> {
        co_return QImage(5000, 2000, QImage::Format_Mono);
    });
    const PdfDocPtr d = doc();
    (void)velto::test::await(cache.get(d, 0, 128, {}));
    (void)velto::test::await(cache.get(d, 1, 128, {}));
    // Page 0 looked at again: page 1 is now the one used longest ago.
    EXPECT_TRUE(cache.peek(cache.keyOf(d, 0, 128)));
    (void)velto::test::await(cache.get(d, 2, 128, {}));
    EXPECT_EQ(cache.cached(), 2);
    EXPECT_EQ(cache.pixels(), 20'000'000);
    EXPECT_TRUE(cache.peek(cache.keyOf(d, 0, 128)));
    EXPECT_FALSE(cache.peek(cache.keyOf(d, 1, 128)));
    EXPECT_TRUE(cache.peek(cache.keyOf(d, 2, 128)));
    // Forgetting the document takes every picture and its place in the order.
    cache.evictDoc(d);
    EXPECT_EQ(cache.cached(), 0);
    EXPECT_EQ(cache.pixels(), 0);
}

} // namespace

#include "pdf_thumbs_test.moc"
