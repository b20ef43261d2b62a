/*
 * Checks which screen an engagement address opens and which arguments it hands over, without
 * building any screen. Each row takes the same path: parseLocation() turns the text into a URL,
 * match() gives a screen name with a map of arguments, and one argument is looked up.
 */
#include "core/router/route_table.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::RouteTable;

namespace {

// What an engagement location opens and the parameters its screen is handed; a parameter shown
// as absent is not among them.
TEST(EngageRoutes, LocationsOpenTheirScreensWithTheirParameters)
{
    const QVariant absent;
    // The tab names become numbers and must match in case, so "RECEIVED" falls back to 0 like a
    // missing tab. "new" opens the form and is not taken for a poll or event id. Escapes are
    // decoded, so "p%201" arrives as "p 1" and "A%2BB" as "A+B".
    const struct
    {
        QString location;
        QString screen;
        QString param;
        QVariant value;
    } cases[] = {
        {u"/engage/kudos?tab=received"_s, u"KudosScreen"_s, u"tab"_s, 1},
        {u"/engage/kudos?tab=sent"_s, u"KudosScreen"_s, u"tab"_s, 2},
        {u"/engage/kudos?tab=RECEIVED"_s, u"KudosScreen"_s, u"tab"_s, 0},
        {u"/engage/kudos"_s, u"KudosScreen"_s, u"tab"_s, 0},
        {u"/engage/celebrations?greetings=1"_s, u"CelebrationsScreen"_s, u"greetings"_s, true},
        {u"/engage/celebrations?greetings=true"_s, u"CelebrationsScreen"_s, u"greetings"_s, false},
        {u"/engage/polls/new"_s, u"PollFormScreen"_s, u"id"_s, absent},
        {u"/engage/polls/p%201"_s, u"PollDetailScreen"_s, u"id"_s, u"p 1"_s},
        {u"/engage/kudos/new?name=Ana"_s, u"KudosComposerScreen"_s, u"name"_s, u"Ana"_s},
        {u"/engage/events/new"_s, u"EventFormScreen"_s, u"id"_s, absent},
        {u"/engage/events/ev%201/edit"_s, u"EventFormScreen"_s, u"id"_s, u"ev 1"_s},
        {u"/engage/events/ev%201"_s, u"EventDetailScreen"_s, u"id"_s, u"ev 1"_s},
        {u"/engage/checkin?e=ev1&c=A%2BB"_s, u"CheckinScreen"_s, u"c"_s, u"A+B"_s},
        {u"/engage/tournaments/t1"_s, u"TournamentDetailScreen"_s, u"id"_s, u"t1"_s},
        {u"/engage/admin/quiz"_s, u"QuizAdminScreen"_s, u"id"_s, absent},
    };
    for (const auto &c : cases) {
        const auto url = RouteTable::parseLocation(c.location);
        ASSERT_TRUE(url) << c.location.toStdString();
        const auto match = RouteTable::match(*url, {});
        ASSERT_TRUE(match) << c.location.toStdString();
        EXPECT_EQ(match->screen, c.screen) << c.location.toStdString();
        const QVariant got = match->args.value(c.param);
        // A missing argument is told from an empty one by the variant's validity. Present values
        // are compared as text, so the check does not depend on their exact type.
        if (!c.value.isValid())
            EXPECT_FALSE(got.isValid()) << c.location.toStdString();
        else
            EXPECT_EQ(got.toString(), c.value.toString()) << c.location.toStdString();
    }
}

// A member written but left empty reaches the screen as nothing to act on: no conversation to
// narrow the polls to, no recipient, no event to bind the scanner to, no badge to celebrate.
TEST(EngageRoutes, AnEmptyMemberCountsAsAbsent)
{
    // Some rows fill a neighbouring member, so that the empty one is tested within an address that
    // still carries data.
    const struct
    {
        QString location;
        QString param;
    } cases[] = {
        {u"/engage/polls?conversation="_s, u"conversation"_s},
        {u"/engage/polls/new?conversation=&name="_s, u"name"_s},
        {u"/engage/kudos/new?to=&name=Ana"_s, u"to"_s},
        {u"/engage/checkin?e=&c=AB"_s, u"e"_s},
        {u"/engage/checkin?e=ev1&c="_s, u"c"_s},
        {u"/engage/badges?celebrate="_s, u"celebrate"_s},
        {u"/engage/badges?sub="_s, u"sub"_s},
    };
    for (const auto &c : cases) {
        const auto match = RouteTable::match(*RouteTable::parseLocation(c.location), {});
        ASSERT_TRUE(match) << c.location.toStdString();
        // Passes both when the argument is left out and when it is an empty string, since an
        // invalid variant also converts to empty text.
        EXPECT_TRUE(match->args.value(c.param).toString().isEmpty()) << c.location.toStdString();
    }
}

} // namespace
