/*
 * Checks that an incremental parser turns the bytes of an event stream into the same events
 * wherever the pieces handed to feed() are divided. A table of streams runs through parseAllWays,
 * which compares the ways of cutting with each other, and the result is then held against the
 * expected events. Separate tests cover state carried between two calls and the errors for invalid
 * text and for lines or events over the limit.
 */
#include "core/api/sse_parser.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::core::SseError;
using velto::core::SseEvent;
using velto::core::SseParser;

namespace {

// Feeds the stream cut at every position into two pieces, and byte by byte; every way of
// cutting must give the same events.
std::vector<SseEvent> parseAllWays(const QByteArray &stream)
{
    // The uncut parse is only the reference for the cuts; whether it is right itself is settled by
    // the caller's comparison.
    std::vector<SseEvent> whole;
    {
        SseParser parser;
        whole = parser.feed(stream);
    }
    // Both ends are included, so an empty first or last piece must neither add an event nor
    // disturb the state. Each cut needs a new parser, since one keeps unfinished input between
    // calls.
    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
        SseParser parser;
        auto events = parser.feed(QByteArrayView(stream).first(cut));
        const auto rest = parser.feed(QByteArrayView(stream).sliced(cut));
        events.insert(events.end(), rest.begin(), rest.end());
        EXPECT_EQ(events, whole) << "cut at " << cut;
    }
    SseParser parser;
    std::vector<SseEvent> bytewise;
    for (const char c : stream) {
        const auto got = parser.feed(QByteArrayView(&c, 1));
        bytewise.insert(bytewise.end(), got.begin(), got.end());
    }
    EXPECT_EQ(bytewise, whole);
    return whole;
}

struct Case
{
    const char *name;
    QByteArray stream;
    // Each expected event lists its name, data and id, in that order.
    std::vector<SseEvent> events;
};

class SseParserCases : public ::testing::TestWithParam<Case>
{};

TEST_P(SseParserCases, GivesTheSameEventsHoweverTheStreamIsCut)
{
    EXPECT_EQ(parseAllWays(GetParam().stream), GetParam().events);
}

// The id 7 carries over to the second event of its stream, and an event with a name but no data
// line yields nothing.
INSTANTIATE_TEST_SUITE_P(
    Streams, SseParserCases,
    ::testing::Values(
        Case{"lf",
             "event: hello\ndata: {\"unread\":3}\n\n",
             {{u"hello"_s, u"{\"unread\":3}"_s, {}}}},
        Case{"crlf", "event: push\r\ndata: a\r\n\r\n", {{u"push"_s, u"a"_s, {}}}},
        Case{"cr", "data: a\rdata: b\r\r", {{{}, u"a\nb"_s, {}}}},
        Case{"mixed ends, comments, id, retry",
             ": keep-alive\r\nid: 7\nretry: 10\rdata:x\r\n\ndata: y\n\n",
             {{{}, u"x"_s, u"7"_s}, {{}, u"y"_s, u"7"_s}}},
        Case{"multi-byte text",
             "data: Halo \xF0\x9F\x99\x82 dunia \xC3\xA9\n\n",
             {{{}, u"Halo 🙂 dunia é"_s, {}}}},
        Case{"byte-order mark and empty data",
             "\xEF\xBB\xBF"
             "data\n\nevent: x\n\n",
             {{{}, {}, {}}}},
        Case{"incomplete last event is kept back", "data: a\n\ndata: b\n", {{{}, u"a"_s, {}}}}),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores here: "multi-byte text" becomes
        // "multi_byte_text".
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QRegularExpression(u"[^A-Za-z0-9]"_s), u"_"_s);
        return name.toStdString();
    });

TEST(SseParser, CrAtTheEndOfOnePieceAndLfAtTheStartOfTheNextIsOneLineEnd)
{
    SseParser parser;
    EXPECT_TRUE(parser.feed("data: a\r").empty());
    const auto events = parser.feed("\n\r\n");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].data, u"a"_s);
}

TEST(SseParser, RefusesInvalidUtf8EvenWhenTheBadByteArrivesAlone)
{
    SseParser parser;
    EXPECT_TRUE(parser.feed("data: ab\xC3").empty()); // first half of a character, so far fine
    // "(" cannot continue the character begun by C3, so the decoder must remember that byte across
    // calls.
    EXPECT_THROW((void)parser.feed("(\n\n"), SseError);
}

TEST(SseParser, CutsALineThatOutgrowsTheLimitWithoutKeepingIt)
{
    SseParser parser(1024);
    const QByteArray big(600, 'x');
    EXPECT_TRUE(parser.feed("data: " + big).empty());
    // No line end ever comes: 606 bytes fit in 1024, 1206 do not.
    EXPECT_THROW((void)parser.feed(big), SseError);
}

TEST(SseParser, CutsAnEventOfManyDataLinesThatOutgrowsTheLimit)
{
    // Eight lines join to 4007 characters, the ninth brings 4508, past 4096.
    SseParser parser(1024, 4096);
    const QByteArray line = "data: " + QByteArray(500, 'x') + "\n";
    // Each line is far below the line limit; together they pass the event limit.
    EXPECT_THROW(
        {
            for (int i = 0; i < 9; ++i)
                (void)parser.feed(line);
        },
        SseError);

    // Events that stay within the limit, one after the other, are fine.
    SseParser steady(1024, 4096);
    // Twenty events of 1001 characters (500, a line feed, 500) exceed 4096 together, so the count
    // must restart after each event.
    for (int i = 0; i < 20; ++i) {
        const auto events = steady.feed(line + line + "\n");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].data.size(), 1001);
    }
}

} // namespace
