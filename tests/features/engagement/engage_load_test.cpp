#include "core/api/api_exception.h"
#include "features/engagement/date_time_pick.h"
#include "features/engagement/engage_load.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace velto::engage;

namespace {

TEST(DateTimeLimits, StartFirstAndLastDays)
{
    const QDateTime now(QDate(2025, 12, 30), QTime(9, 15));
    const struct
    {
        const char *name;
        QDateTime initial;
        QDate first;
        QDateTime start;
        QDate earliest;
        QDate latest;
    } cases[] = {
        // No start given: a day from now, within the same limits.
        {"tomorrow",
         {},
         {},
         QDateTime(QDate(2025, 12, 31), QTime(9, 15)),
         QDate(2024, 1, 1),
         QDate(2028, 12, 31)},
        // Four years ahead moves the latest day to the end of that year.
        {"far ahead",
         QDateTime(QDate(2029, 6, 1), QTime(8, 0)),
         {},
         QDateTime(QDate(2029, 6, 1), QTime(8, 0)),
         QDate(2024, 1, 1),
         QDate(2029, 12, 31)},
        // An old start opens the days from its own year.
        {"old",
         QDateTime(QDate(2020, 3, 4), QTime(10, 0)),
         {},
         QDateTime(QDate(2020, 3, 4), QTime(10, 0)),
         QDate(2020, 1, 1),
         QDate(2028, 12, 31)},
        // A start before the earliest day becomes that day.
        {"before first", QDateTime(QDate(2025, 1, 5), QTime(14, 30)), QDate(2025, 12, 30),
         QDateTime(QDate(2025, 12, 30), QTime(0, 0)), QDate(2025, 12, 30), QDate(2028, 12, 31)},
    };
    for (const auto &c : cases) {
        const DateTimeLimits limits = DateTimeLimits::of(c.initial, c.first, now);
        EXPECT_EQ(limits.start, c.start) << c.name;
        EXPECT_EQ(limits.first, c.earliest) << c.name;
        EXPECT_EQ(limits.last, c.latest) << c.name;
    }
    // The picked time wins over the start's.
    DateTimePickState pick;
    pick.begin(QDateTime(QDate(2025, 5, 4), QTime(7, 45)), {});
    EXPECT_EQ(pick.startTime(), u"07:45"_s);
    EXPECT_EQ(pick.combine(u"2025-05-06"_s, 16, 5), QDateTime(QDate(2025, 5, 6), QTime(16, 5)));
}

// A loader whose answer the test lets through: a value, a failure, or a value whose handling
// after loading fails.
class GatedLoader : public EngageLoader
{
public:
    enum class Answer { Value, Failure, FailAfterLoading };

    explicit GatedLoader(QTimer &gate) : gate(gate) {}

    Answer answer = Answer::Value;
    QString value = u"isi"_s;
    QTimer &gate;
    int loadedCalls = 0;

    void release() { gate.start(0); }

protected:
    QCoro::Task<QVariant> fetch() override
    {
        // Read before waiting: the loader may be gone when the answer comes.
        const Answer given = answer;
        const QString text = value;
        QTimer *wait = &gate;
        co_await qCoro(wait, &QTimer::timeout);
        if (given == Answer::Failure)
            throw velto::core::ApiException(503, u"Layanan sedang sibuk."_s);
        co_return text;
    }
    void onLoaded() override
    {
        ++loadedCalls;
        if (answer == Answer::FailAfterLoading)
            throw std::runtime_error("rusak");
    }
};

bool settles(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 5000);
}

TEST(EngageLoader, ErrorPanelRefreshRetryAndAFailedRefreshAfterContent)
{
    QTimer gate;
    gate.setSingleShot(true);
    GatedLoader loader(gate);
    EXPECT_EQ(loader.view(), u"loading"_s);

    // A failure before any content: the error panel.
    loader.answer = GatedLoader::Answer::Failure;
    loader.reload();
    loader.release();
    ASSERT_TRUE(settles([&] { return loader.view() == u"error"_s; }));
    EXPECT_EQ(loader.error(), u"Layanan sedang sibuk."_s);

    // A pull keeps the panel until its answer, which then replaces it.
    loader.answer = GatedLoader::Answer::Value;
    loader.reload();
    QTest::qWait(20);
    EXPECT_EQ(loader.view(), u"error"_s);
    loader.release();
    ASSERT_TRUE(settles([&] { return loader.view() == u"data"_s; }));
    EXPECT_EQ(loader.data(), u"isi"_s);
    EXPECT_TRUE(loader.error().isEmpty());
    EXPECT_EQ(loader.loadedCalls, 1);

    // A failed refresh keeps the content shown.
    loader.answer = GatedLoader::Answer::Failure;
    loader.reload();
    loader.release();
    ASSERT_TRUE(settles([&] { return !loader.error().isEmpty(); }));
    EXPECT_EQ(loader.view(), u"data"_s);
    EXPECT_EQ(loader.data(), u"isi"_s);
    EXPECT_EQ(loader.loadedCalls, 1);

    // Handling that fails after loading keeps the new value and stores the failure.
    loader.answer = GatedLoader::Answer::FailAfterLoading;
    loader.value = u"baru"_s;
    loader.reload();
    loader.release();
    ASSERT_TRUE(settles([&] { return loader.loadedCalls == 2; }));
    EXPECT_EQ(loader.data(), u"baru"_s);
    EXPECT_EQ(loader.error(), u"Terjadi kesalahan. Coba lagi."_s);
    EXPECT_EQ(loader.view(), u"data"_s);
}

TEST(EngageLoader, RetryShowsTheSkeletonAtOnceAndAClosedScreenTakesNoAnswer)
{
    QTimer gate;
    gate.setSingleShot(true);
    GatedLoader loader(gate);
    loader.answer = GatedLoader::Answer::Failure;
    loader.reload();
    loader.release();
    ASSERT_TRUE(settles([&] { return loader.view() == u"error"_s; }));
    loader.retry();
    EXPECT_EQ(loader.view(), u"loading"_s);
    loader.release();
    ASSERT_TRUE(settles([&] { return loader.view() == u"error"_s; }));

    // Gone while the answer is on its way: nothing is stored, nothing runs.
    auto *gone = new GatedLoader(gate);
    gone->reload();
    delete gone;
    // The answer lands after the loader has gone, and nothing touches it.
    gate.start(0);
    QTest::qWait(20);
    EXPECT_FALSE(gate.isActive());
}

} // namespace
