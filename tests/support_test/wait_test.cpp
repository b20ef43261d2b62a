/*
 * Checks the waiting assertion macros from both sides: a wait ends once a timer has changed the
 * value, and a wait that runs out reports the expression with its values. The failing waits run
 * inside gtest's failure-catching macros, so the expected failure does not fail the test itself.
 */
#include "tests/support/wait.h"

#include <QString>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest-spi.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// EXPECT_FATAL_FAILURE runs its statement where locals cannot be seen.
int g_value = 0;
bool g_reached = false;

TEST(Wait, SeesWhatTheEventLoopBrings)
{
    int value = 1;
    // The callback runs only once the wait lets the event loop turn, and it writes to a local by
    // reference, so it must fire before the test returns.
    QTimer::singleShot(20, [&value] { value = 2; });
    ASSERT_EVENTUALLY_EQ(value, 2);
    QStringList seen;
    QTimer::singleShot(0, [&seen] { seen.append(u"a"_s); });
    EXPECT_EVENTUALLY_TRUE(!seen.isEmpty());
    EXPECT_EQ(seen, QStringList({u"a"_s}));
}

TEST(Wait, AFailedWaitShowsBothValuesAndEndsTheTest)
{
    g_value = 1;
    g_reached = false;
    EXPECT_FATAL_FAILURE(
        {
            ASSERT_EVENTUALLY_EQ_WITHIN(g_value, 2, 30);
            g_reached = true;
        },
        "waited 30 ms for g_value == 2\n  g_value\n    is 1\n  2\n    is 2");
    // Still false because the fatal failure returns from the statement before the assignment that
    // follows the wait.
    EXPECT_FALSE(g_reached);
    EXPECT_FATAL_FAILURE(ASSERT_EVENTUALLY_TRUE_WITHIN(g_value == 2, 30),
                         "waited 30 ms for g_value == 2, still false");

    // Texts and lists are shown as texts, not as bytes; EXPECT_ goes on.
    const QString phase = u"loading"_s;
    EXPECT_NONFATAL_FAILURE(EXPECT_EVENTUALLY_EQ_WITHIN(phase, u"ready"_s, 30),
                            "phase\n    is \"loading\"");
    const QStringList rows{u"a"_s};
    EXPECT_NONFATAL_FAILURE(EXPECT_EVENTUALLY_EQ_WITHIN(rows.size(), 2, 30), "is 1");
    EXPECT_NONFATAL_FAILURE(EXPECT_EVENTUALLY_EQ_WITHIN(rows, QStringList(), 30), "\"a\"");
}

} // namespace
