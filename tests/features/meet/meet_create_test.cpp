/*
 * Drives the state behind the form for a new meeting without any QML: its default times, the
 * duration chips, the check of a custom link and the final submit. The form reads the time from
 * the test clock, so a test sets the clock before it creates the form, and timers fire only when
 * the clock is advanced. Replies of the fake back-end need the real event loop as well, which is
 * what settle turns. Link checks and submitting share one form, since an unanswered check blocks
 * the submit.
 */
#include "features/meet/meet_create_screen_state.h"
#include "tests/features/meet/meet_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;

namespace velto::meet::test {
namespace {

class MeetCreateTest : public MeetTest
{
protected:
    // Moves the test clock to a local time of day on 2 March 2026.
    void at(int hour, int minute, int second = 0)
    {
        // A QDateTime made without a zone is local time, so the expected hours hold in whatever
        // zone the test runs.
        const QDateTime target(QDate(2026, 3, 2), QTime(hour, minute, second));
        // The clock takes a distance and not a target. The distance is negative when the wanted
        // time lies before the current one, which moves the clock back.
        env.clock.shiftWallClock(std::chrono::milliseconds(env.clock.now().msecsTo(target)));
    }
    QDateTime local(int day, int hour, int minute) const
    {
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute));
    }
};

TEST_F(MeetCreateTest, DefaultStartIsRoundedUpQuarterHourAhead)
{
    struct Case
    {
        int h, m, s;
        QDateTime start;
    };
    // The start is now without its seconds, plus 15 minutes, rounded up to a multiple of five.
    // 10:02:30 gives 10:17 and so 10:20; 10:05:30 gives exactly 10:20 and is not pushed to 10:25.
    // 23:50 runs over midnight to 00:05 on the next day.
    const Case cases[] = {
        {10, 2, 30, local(2, 10, 20)},
        {10, 5, 30, local(2, 10, 20)},
        {10, 42, 0, local(2, 11, 0)},
        {23, 50, 0, local(3, 0, 5)},
    };
    // Opened in start-now mode, the end still follows the rounded start: 74 to 79 minutes.
    at(10, 2, 30);
    {
        const MeetCreateScreenState form;
        EXPECT_TRUE(form.startNow());
        // The start rounds to 10:20 and the end is 11:20. Counted from now, 10:02:30, that is 77.5
        // minutes, and the half minute is dropped.
        EXPECT_EQ(form.durationLabel(), u"1 jam 17 mnt"_s);
        for (const QVariant &chip : form.chips())
            EXPECT_FALSE(chip.toMap().value(u"selected"_s).toBool());
    }
    for (const Case &c : cases) {
        // Shows the time as a number in a failure message, for example 1042 for 10:42.
        SCOPED_TRACE(c.h * 100 + c.m);
        // Comes before the form is made, because the defaults are worked out from the clock at
        // that moment.
        at(c.h, c.m, c.s);
        const MeetCreateScreenState form;
        EXPECT_EQ(form.start(), c.start);
        EXPECT_EQ(form.end(), c.start.addSecs(3600));
    }
}

TEST_F(MeetCreateTest, LabelsAndChips)
{
    EXPECT_EQ(meetDurationLabel(75), u"1 jam 15 mnt"_s);
    EXPECT_EQ(meetDurationLabel(60), u"1 jam"_s);
    EXPECT_EQ(meetDurationLabel(59), u"59 mnt"_s);
    EXPECT_EQ(meetDurationLabel(125), u"2 jam 5 mnt"_s);
    // A length below zero has no wording and is shown as a dash.
    EXPECT_EQ(meetDurationLabel(-1), u"—"_s);
    const QStringList chips = {u"30 mnt"_s,  u"45 mnt"_s, u"1 jam"_s,
                               u"1,5 jam"_s, u"2 jam"_s,  u"3 jam"_s};
    QStringList labels;
    // Chips write half hours as a decimal with a comma, so 90 is "1,5 jam", where the duration
    // label would give hours and minutes.
    for (const int minutes : {30, 45, 60, 90, 120, 180})
        labels << meetChipLabel(minutes);
    EXPECT_EQ(labels, chips);

    at(9, 0);
    MeetCreateScreenState form;
    // Lengths are now measured from the picked start and not from the current time, so the ends
    // below give exact minutes.
    form.chooseStartNow(false);
    const auto selected = [&] {
        QList<int> out;
        for (const QVariant &chip : form.chips())
            if (chip.toMap().value(u"selected"_s).toBool())
                out << chip.toMap().value(u"minutes"_s).toInt();
        return out;
    };
    form.pickEnd(form.start().addSecs(61 * 60));
    // A chip stays selected when the length is a minute off: 61 minutes still mark the 60 chip, 62
    // mark none.
    EXPECT_EQ(selected(), QList<int>{60});
    form.pickEnd(form.start().addSecs(62 * 60));
    EXPECT_TRUE(selected().isEmpty());
    form.pickEnd(form.start().addSecs(-60));
    EXPECT_EQ(form.durationLabel(), u"—"_s);
}

TEST_F(MeetCreateTest, ModesAndPickedTimesKeepTheLength)
{
    at(9, 0);
    MeetCreateScreenState form;
    // Scheduling keeps a valid end.
    form.chooseStartNow(false);
    // At 9:00 the default start is 9:15 and the end 10:15. Leaving start-now mode does not touch
    // that end.
    EXPECT_EQ(form.end(), local(2, 10, 15));
    // Moving the start keeps the length; a negative length becomes one hour.
    form.pickStart(local(3, 14, 0));
    EXPECT_EQ(form.end(), local(3, 15, 0));
    form.pickEnd(local(3, 13, 0));
    // The end lies an hour before the start at this point. Carrying that length over would keep
    // the end too early, so it becomes 9:00, one hour after the new start.
    form.pickStart(local(4, 8, 0));
    EXPECT_EQ(form.end(), local(4, 9, 0));
    // "Jadwalkan" resets only an end not after the start; "Mulai sekarang" is now plus one hour.
    form.pickEnd(local(4, 7, 0));
    form.chooseStartNow(false);
    EXPECT_EQ(form.end(), local(4, 9, 0));
    form.chooseStartNow(true);
    // Start-now drops the picked day: the clock still stands at 9:00 on 2 March, so the end is
    // 10:00 that day. The 90 minutes chosen next count from the same moment.
    EXPECT_EQ(form.end(), local(2, 10, 0));
    form.chooseDuration(90);
    EXPECT_EQ(form.end(), local(2, 10, 30));
}

TEST_F(MeetCreateTest, LinkCheckWaitsForAPauseAndTakesOnlyTheLatestAnswer)
{
    // Letters become lower case, a run of spaces becomes one dash and the exclamation mark is
    // dropped.
    EXPECT_EQ(meetCleanLinkInput(u"Rapat Tahunan  2026!"_s), u"rapat-tahunan-2026"_s);
    // Keeps the answers back, so the test decides when and in which order they arrive.
    std::vector<velto::test::Responder> held;
    backend.onPrefix(
        "GET", u"/meet/api/meeting-slugs/"_s,
        [&](const velto::test::RecordedRequest &, velto::test::Responder r) { held.push_back(r); });
    MeetCreateScreenState form;
    EXPECT_EQ(form.onSlug(u"Rapat Tahunan 2026!"_s), u"rapat-tahunan-2026"_s);
    // The state changes with the typing, before any request has gone out. This is what lets the
    // form refuse a submit during the pause.
    EXPECT_EQ(form.slugState(), u"checking"_s);
    env.clock.advance(349ms);
    EXPECT_TRUE(backend.requests().isEmpty());
    // Pressing the button before the answer is refused.
    form.submit(u"Rapat"_s, {}, u"rapat-tahunan-2026"_s, {}, {});
    EXPECT_EQ(form.error(), u"Tautan khusus belum tersedia."_s);
    // Completes the 350 ms pause; at 349 ms nothing had been sent.
    env.clock.advance(1ms);
    ASSERT_TRUE(settle([&] { return held.size() == 1; }));
    EXPECT_EQ(backend.requests().back().path, u"/meet/api/meeting-slugs/rapat-tahunan-2026"_s);

    // A newer check starts before the first answers: the first answer is dropped.
    form.onSlug(u"rapat-q1"_s);
    env.clock.advance(350ms);
    ASSERT_TRUE(settle([&] { return held.size() == 2; }));
    // The outdated answer says "available" and arrives first. Taking it would free a link that the
    // newer check then reports as taken.
    held[0].json(200, {{"available", true}});
    held[1].json(200, {{"available", false}, {"reason", "Tautan sudah dipakai."}});
    ASSERT_TRUE(settle([&] { return form.slugState() == u"taken"_s; }));
    EXPECT_EQ(form.slugLine(), u"Tautan sudah dipakai."_s);

    // A failed check blocks submitting; emptying the field clears the state.
    backend.onPrefix("GET", u"/meet/api/meeting-slugs/"_s,
                     [](const velto::test::RecordedRequest &, velto::test::Responder r) {
                         r.json(500, {{"error", "x"}});
                     });
    form.onSlug(u"rapat-q2"_s);
    env.clock.advance(350ms);
    // A failed check ends in the same state as a taken link, and only the line of text tells them
    // apart.
    ASSERT_TRUE(settle([&] { return form.slugState() == u"taken"_s; }));
    EXPECT_EQ(form.slugLine(), u"Tidak dapat memeriksa tautan."_s);
    form.onSlug({});
    EXPECT_EQ(form.slugState(), QString());
}

TEST_F(MeetCreateTest, SubmitChecksInOrderThenSendsTheBody)
{
    at(9, 0);
    MeetCreateScreenState form;
    form.chooseStartNow(false);
    struct Case
    {
        const char *title;
        const char *pin;
        qint64 endAfterStart;
        const char *error;
    };
    // Each row breaks one rule and keeps the others. " ab " has two characters once trimmed. An
    // end 60 seconds after the start is refused while 61 pass, as the last row shows by getting as
    // far as its PIN.
    const Case cases[] = {
        {" ab ", "", 3600, "Judul minimal 3 karakter."},
        {"Rapat", "", 60, "Jam selesai harus setelah jam mulai."},
        {"Rapat", "123", 61, "PIN minimal 4 karakter."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error);
        form.pickEnd(form.start().addSecs(c.endAfterStart));
        form.submit(QString::fromUtf8(c.title), {}, {}, QString::fromUtf8(c.pin), {});
        EXPECT_EQ(form.error(), QString::fromUtf8(c.error));
        EXPECT_FALSE(form.busy());
    }
    // All three submits were stopped inside the form, before the back-end was asked.
    EXPECT_TRUE(backend.requests().isEmpty());

    backend.onJson("POST", u"/meet/api/meetings"_s, 200,
                   {{"meeting", {{"slug", "rapat-q1"}, {"title", "Rapat Q1"}}}, {"pin", "9876"}});
    QSignalSpy created(&form, &MeetCreateScreenState::created);
    form.pickEnd(form.start().addSecs(61));
    form.submit(u"  Rapat Q1 "_s, u" agenda "_s, {}, u"   "_s,
                u"a@x.id;; bukan, b@x.id\nc@x.id a@x.id"_s);
    EXPECT_TRUE(form.busy());
    ASSERT_TRUE(settle([&] { return created.count() == 1; }));
    // Builds the expected times from the form itself, in UTC with milliseconds, so the comparison
    // does not depend on the local zone.
    const auto iso = [](const QDateTime &t) {
        return t.toUTC().toString(Qt::ISODateWithMs).toStdString();
    };
    EXPECT_EQ(
        bodyOf("POST", u"/meet/api/meetings"_s).dump(),
        R"({"title":"Rapat Q1","description":"agenda","startsAt":")" + iso(form.start()) +
            R"(","endsAt":")" + iso(form.start().addSecs(61)) +
            R"(","moderatorEmails":["a@x.id","b@x.id","c@x.id","a@x.id"],"guestAllowed":true})");
    // The server's PIN wins over the typed one.
    EXPECT_EQ(created.front().at(1).toString(), u"9876"_s);
    EXPECT_FALSE(created.front().at(2).toBool());
    // The signal carries the record found under "meeting" and not the whole reply.
    EXPECT_EQ(created.front().at(0).toMap().value(u"slug"_s).toString(), u"rapat-q1"_s);
}

} // namespace
} // namespace velto::meet::test
