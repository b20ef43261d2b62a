#pragma once

// Waiting in a test for something the event loop brings: an answer of the fake back-end, a
// queued signal, a timer. The checks fail through GoogleTest with both values; the ASSERT_ forms
// end the test, for a wait that the rest of the test stands on.
//
//   ASSERT_EVENTUALLY_EQ(page.phase(), u"ready"_s);
//   EXPECT_EVENTUALLY_TRUE(!state.isBusy());
//   ASSERT_EVENTUALLY_EQ_WITHIN(failed.phase(), Phase::Failed, std::chrono::seconds(3));
//
// Both sides are read again after every pass of the event loop.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QEvent>
#include <QEventLoop>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <concepts>
#include <ostream>
#include <string>

namespace velto::test {

// As long as Qt Test's own waits: the fake back-end answers in milliseconds, but a test machine
// may be busy.
inline constexpr std::chrono::milliseconds kWaitLimit{5000};

// Runs the event loop until `done()` holds or `limit` has passed; true when it held. The loop
// blocks until an event comes, so an answer is seen as soon as it arrives; a short timer wakes it
// for a condition that changes without an event of its own (work on another thread).
template <typename Done>
bool pollUntil(Done &&done, std::chrono::milliseconds limit = kWaitLimit)
{
    if (done())
        return true;
    const QDeadlineTimer deadline(limit);
    QTimer wake;
    wake.setInterval(10);
    wake.start();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // deleteLater() outside a running loop waits for this, as it does under Qt Test's waits.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
    }
}

namespace detail {

template <typename T>
concept Streamable = requires(std::ostream &out, const T &value)
{
    out << value;
};

template <typename T>
concept QDebuggable = requires(QDebug out, const T &value)
{
    out << value;
};

// A value as a failure message shows it: what the standard stream or Qt's debug stream makes of
// it (texts in quotes, lists and maps with their members, enums by name), else GoogleTest's bytes.
template <typename T>
std::string describe(const T &value)
{
    if constexpr (Streamable<T>) {
        return ::testing::PrintToString(value);
    } else if constexpr (QDebuggable<T>) {
        QString text;
        QDebug(&text).nospace() << value;
        return text.toStdString();
    } else {
        return ::testing::PrintToString(value);
    }
}

} // namespace detail

template <typename Actual, typename Expected>
::testing::AssertionResult eventuallyEqual(const char *actualText, const char *expectedText,
                                           Actual &&actual, Expected &&expected,
                                           std::chrono::milliseconds limit = kWaitLimit)
{
    if (pollUntil([&] { return actual() == expected(); }, limit))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "waited " << limit.count() << " ms for " << actualText << " == " << expectedText
           << "\n  " << actualText << "\n    is " << detail::describe(actual()) << "\n  "
           << expectedText << "\n    is " << detail::describe(expected());
}

template <typename Condition>
::testing::AssertionResult eventuallyTrue(const char *conditionText, Condition &&condition,
                                          std::chrono::milliseconds limit = kWaitLimit)
{
    if (pollUntil([&] { return static_cast<bool>(condition()); }, limit))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "waited " << limit.count() << " ms for " << conditionText << ", still false";
}

} // namespace velto::test

// The dangling-else guard GoogleTest's own checks use, so that the macros stand as one statement.
#define VELTO_WAIT_CHECK_(result, fail)                                                            \
    switch (0)                                                                                     \
    case 0:                                                                                        \
    default:                                                                                       \
        if (const ::testing::AssertionResult velto_wait_result_ = (result))                        \
            ;                                                                                      \
        else                                                                                       \
            fail << velto_wait_result_.message()

#define VELTO_WAIT_EQ_(actual, expected, limit, fail)                                              \
    VELTO_WAIT_CHECK_(::velto::test::eventuallyEqual(                                              \
                          #actual, #expected, [&]() { return (actual); },                          \
                          [&]() { return (expected); }, (limit)),                                  \
                      fail)

#define VELTO_WAIT_TRUE_(condition, limit, fail)                                                   \
    VELTO_WAIT_CHECK_(::velto::test::eventuallyTrue(                                               \
                          #condition, [&]() { return (condition); }, (limit)),                     \
                      fail)

#define ASSERT_EVENTUALLY_EQ(actual, expected)                                                     \
    VELTO_WAIT_EQ_(actual, expected, ::velto::test::kWaitLimit, GTEST_FAIL())
#define EXPECT_EVENTUALLY_EQ(actual, expected)                                                     \
    VELTO_WAIT_EQ_(actual, expected, ::velto::test::kWaitLimit, ADD_FAILURE())
#define ASSERT_EVENTUALLY_EQ_WITHIN(actual, expected, limit)                                       \
    VELTO_WAIT_EQ_(actual, expected, std::chrono::milliseconds(limit), GTEST_FAIL())
#define EXPECT_EVENTUALLY_EQ_WITHIN(actual, expected, limit)                                       \
    VELTO_WAIT_EQ_(actual, expected, std::chrono::milliseconds(limit), ADD_FAILURE())

#define ASSERT_EVENTUALLY_TRUE(condition)                                                          \
    VELTO_WAIT_TRUE_(condition, ::velto::test::kWaitLimit, GTEST_FAIL())
#define EXPECT_EVENTUALLY_TRUE(condition)                                                          \
    VELTO_WAIT_TRUE_(condition, ::velto::test::kWaitLimit, ADD_FAILURE())
#define ASSERT_EVENTUALLY_TRUE_WITHIN(condition, limit)                                            \
    VELTO_WAIT_TRUE_(condition, std::chrono::milliseconds(limit), GTEST_FAIL())
#define EXPECT_EVENTUALLY_TRUE_WITHIN(condition, limit)                                            \
    VELTO_WAIT_TRUE_(condition, std::chrono::milliseconds(limit), ADD_FAILURE())
