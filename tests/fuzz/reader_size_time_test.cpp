// The readers of outside input whose work grows with their input, fed 1 MB and 10 MB of
// hostile text (tags left open, marks repeated, nesting without end): ten times the input may
// take about ten times as long, never more. A reader that goes back over what it read for each
// new piece shows here long before a fuzz run would find its slowness.
#include "core/api/sse_parser.h"
#include "core/json_parse.h"
#include "core/update/app_update_service.h"
#include "features/activity/activity_files.h"
#include "features/ai/ai_markdown.h"
#include "features/assessment/asm_markdown.h"
#include "features/calendar/calendar_models.h"
#include "features/chat/chat_models.h"
#include "features/chat/chat_realtime_frame.h"
#include "features/drive/office_viewer.h"
#include "features/engagement/event_checkin.h"
#include "features/insights/insights_answer.h"
#include "features/mail/mail_text.h"
#include "features/notes/markdown_lite.h"
#include "tests/fuzz/calendar_month.h"

#include <QByteArray>
#include <QColor>
#include <QElapsedTimer>
#include <QString>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// Times readers of outside input on a small and a ten times larger input. Each row of kCases says
// how its text is made and which reader takes it; hostile grows the text to the wanted size, and
// timeOf runs the reader over it. The read functions bring readers of differing signatures to the
// one that SizeCase holds, and drop the results, so the test judges time and not what was read. An
// exception they do not catch fails the test.
struct SizeCase
{
    // Ends the test's name as well, where googletest takes only letters, digits and underscores,
    // and no name twice.
    std::string name;
    QByteArray head;
    // May be empty only when numbered is set: hostile loops until the text is long enough, and an
    // empty piece would never get it there.
    QByteArray repeated;
    std::function<void(const QByteArray &)> read;
    // The n-th piece in place of repeated, for input whose pieces must differ.
    std::function<QByteArray(qsizetype)> numbered = {};
    // Closes the input, for readers that take only a whole document.
    QByteArray tail = {};
};

// Found by googletest through the argument's namespace, so it has to stay in the one SizeCase is
// in; without it a failure would print the object's raw bytes.
void PrintTo(const SizeCase &c, std::ostream *out)
{
    *out << c.name;
}

// Gives at least size bytes before the tail, ending on a whole piece. OfficeConfigMarks at
// 1048576: a head of 10 bytes and 80659 pieces of 13 make 1048577, and the tail of 2 brings it to
// 1048579.
QByteArray hostile(const SizeCase &c, qsizetype size)
{
    QByteArray out = c.head;
    // The 64 leaves some room for a numbered piece, whose length is not known here; a longer one
    // only costs a reallocation.
    out.reserve(size + c.repeated.size() + 64 + c.tail.size());
    for (qsizetype n = 0; out.size() < size; ++n)
        out += c.numbered ? c.numbered(n) : c.repeated;
    return out + c.tail;
}

// Either exception counts as the reader's refusal: the time until it was thrown is what gets
// measured.
void readActivity(const QByteArray &bytes, const QString &name)
{
    try {
        (void)velto::activity::parseActivityFile(bytes, name);
    } catch (const velto::activity::ActivityFileException &) {
    } catch (const std::out_of_range &) {
    }
}

// The inline reader gets each block and then the whole text as one run, so marks left open also
// reach it at full length, however parse splits them.
void readAsm(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    for (const auto &block : velto::assessment::md::parse(text))
        (void)velto::assessment::md::inlineSpans(block.text);
    (void)velto::assessment::md::inlineSpans(text);
}

void readAi(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    (void)velto::ai::markdownBlocks(text);
    (void)velto::ai::markdownInline(text);
}

void readNotes(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    (void)velto::notes::MarkdownLite::lines(text);
    (void)velto::notes::inlineSpans(text);
}

void readMail(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    (void)velto::mail::sanitizeMailText(text);
    (void)velto::mail::mailAddressList(text);
}

// An SseError ends the reading, as it would end a stream. Otherwise 1 MB of "data: x" lines makes
// 256 calls of feed and 10 MB makes 2560, so a parser that scans its whole buffer again on each
// call shows up.
void readSse(const QByteArray &bytes)
{
    velto::core::SseParser parser;
    try {
        // As the network hands a stream over: in pieces of a few kilobytes.
        for (qsizetype at = 0; at < bytes.size(); at += 4096)
            (void)parser.feed(QByteArrayView(bytes.constData() + at,
                                             std::min<qsizetype>(4096, bytes.size() - at)));
    } catch (const velto::core::SseError &) {
    }
}

void readJson(const QByteArray &bytes)
{
    (void)velto::core::parseJson(bytes);
    (void)velto::core::parseJsonText(QString::fromUtf8(bytes));
}

void readChatFrame(const QByteArray &bytes)
{
    const auto frame = velto::chat::readRealtimeFrame(bytes);
    if (!frame)
        return;
    // A frame without a message gives a null Json here.
    const velto::chat::ChatMessage message(frame->event.value("message", velto::core::Json()));
    try {
        (void)message.reactionGroups();
        (void)message.previewText();
    } catch (const velto::chat::ChatTypeError &) {
    }
}

void readCalendar(const QByteArray &bytes)
{
    using namespace velto::calendar;
    const CalendarRange range = CalendarRange::fromJson(velto::core::parseJson(bytes));
    // The month has to be the one numberedEvent writes its dates in.
    velto::test::layOutCalendarMonth(range, QDate(2026, 3, 1));
}

void readUpdateOffer(const QByteArray &bytes)
{
    const auto info =
        velto::core::AppUpdateInfo::from(velto::core::parseJson(bytes), u"1.4.0+120"_s);
    (void)info.update();
    (void)info.apkUrl();
    (void)info.changes();
}

void readOfficePage(const QByteArray &bytes)
{
    (void)velto::drive::officePageHtml(velto::core::parseJson(bytes), u"https://docs.duz.example"_s,
                                       QColor(Qt::white), QString());
}

void readCheckin(const QByteArray &bytes)
{
    (void)velto::engage::parseCheckinPayload(QString::fromUtf8(bytes), u"duz.example"_s);
}

void readInsightsAnswer(const QByteArray &bytes)
{
    (void)velto::insights::readLongAnswer(bytes);
}

// User and emoji differ in each piece, so no two reactions share a group: the number of groups
// grows with the input, and a search through all of them for each reaction would show.
QByteArray numberedReaction(qsizetype n)
{
    return "{\"userId\":\"u" + QByteArray::number(n) + "\",\"emoji\":\"e" + QByteArray::number(n) +
           "\"},";
}

// Piece 27 is a "libur" on 2026-03-28 starting at 07:00. Dates repeat after 28 pieces, so the
// events pile up on the same few days as the input grows.
QByteArray numberedEvent(qsizetype n)
{
    return "{\"category\":\"" + QByteArray(n % 2 ? "libur" : "rapat") +
           "\",\"title\":\"t\",\"date\":\"2026-03-" + QByteArray::number(n % 28 + 1) +
           "\",\"start\":\"2026-03-02T0" + QByteArray::number(n % 10) + ":00:00Z\"},";
}

// Binds the file name, since SizeCase::read takes the bytes alone.
const auto gpx = [](const QByteArray &b) { readActivity(b, u"a.gpx"_s); };
const auto tcx = [](const QByteArray &b) { readActivity(b, u"a.tcx"_s); };

// The fields go by position: a row that needs a tail but no numbered puts {} in its place. Where
// pieces end in a comma, the tail begins with {} as a last element, so that the document closes as
// valid JSON.
const SizeCase kCases[] = {
    {"GpxOpenPoints", "<gpx><trk><trkseg>", "<trkpt lat=\"1\" lon=\"2\"><time>", gpx},
    {"GpxPoints", "<gpx><trk><trkseg>", "<trkpt lat=\"1\" lon=\"2\"/>\n", gpx},
    {"GpxNesting", "<gpx>", "<trk><name>", gpx},
    {"TcxOpenTrackpoints", "<TrainingCenterDatabase><Activity Sport=\"Running\"><Lap>",
     "<Trackpoint><Time>", tcx},
    {"TcxOpenLaps", "<TrainingCenterDatabase><Activity Sport=\"Running\">",
     "<Lap StartTime=\"2026\"><Track>", tcx},
    {"AsmBold", "", "**a", readAsm},
    {"AsmCode", "", "`` a ", readAsm},
    {"AsmLinks", "", "[a ", readAsm},
    {"AsmQuotes", "", ">>>>>>>> - a\n", readAsm},
    {"AiBold", "", "**a", readAi},
    {"AiCode", "", "`a ", readAi},
    {"AiNesting", "", "> - > 1. ", readAi},
    {"NotesMarks", "", "**a ~~b _c ", readNotes},
    {"NotesChecks", "", "- [ ] **a\n", readNotes},
    {"MailTags", "", "<div><a href=\"", readMail},
    {"MailAddresses", "", "\"a\" <b@c, ", readMail},
    {"SseDataLines", "", "data: x\n", readSse},
    {"SseComments", "", ":\r", readSse},
    {"JsonOpenArrays", "", "[", readJson},
    {"JsonObjects", "[", "{\"a\":[1,\"b\"]},", readJson},
    {"JsonOpenString", "\"", "a\\u00e9", readJson},
    {"ChatReactions", R"({"event":"message","message":{"id":"m","reactions":[)", "", readChatFrame,
     numberedReaction, "{}]}}"},
    {"CalendarEvents", R"({"events":[)", "", readCalendar, numberedEvent, "{}]}"},
    {"UpdateChanges",
     R"({"update":true,"latest":{"buildNumber":130},"changes":[)",
     R"({"title":"a"},"x",)",
     readUpdateOffer,
     {},
     "{}]}"},
    {"OfficeConfigMarks", R"({"title":")", "<<>&</script>", readOfficePage, {}, "\"}"},
    {"CheckinQuery", "/engage/checkin?", "e=a&", readCheckin},
    // The tender analysis's answer: nesting without end, and a long list of decisions.
    {"InsightsAnswerNesting", "{\"decision\":", "[", readInsightsAnswer},
    {"InsightsAnswerSignals",
     R"({"decision":{"signals":[)",
     R"({"kind":"plus","text":"a"},)",
     readInsightsAnswer,
     {},
     "{}]}}"},
};

class ReaderSizeTime : public ::testing::TestWithParam<SizeCase>
{};

// Whole milliseconds, so a fast reader may give 0. The input is built by the caller and stays out
// of the time.
qint64 timeOf(const SizeCase &c, const QByteArray &input)
{
    QElapsedTimer timer;
    timer.start();
    c.read(input);
    return timer.elapsed();
}

TEST_P(ReaderSizeTime, TenTimesTheInputTakesAboutTenTimesAsLong)
{
    const SizeCase &c = GetParam();
    const QByteArray small = hostile(c, 1 << 20);
    const QByteArray large = hostile(c, 10 << 20);
    (void)timeOf(c, small); // warm: the first run pays for the page faults and the patterns
    const qint64 smallMs = timeOf(c, small);
    // With 20 ms for the small input the limit is 10 * 20 * 4 + 200 = 1000 ms: linear growth takes
    // about 200 and passes, quadratic about 2000 and fails. Below 5 ms the small time counts as 5,
    // which makes the limit 400 ms, so that rounding to 0 does not decide the result.
    const qint64 largeMs = timeOf(c, large);
    std::printf("%s: 1 MB %lld ms, 10 MB %lld ms\n", c.name.c_str(),
                static_cast<long long>(smallMs), static_cast<long long>(largeMs));
    // Generous, so that a loaded machine does not fail it: a reader whose cost grows with the
    // square of its input takes a hundred times as long.
    EXPECT_LE(largeMs, 10 * std::max<qint64>(smallMs, 5) * 4 + 200) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Hostile, ReaderSizeTime, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return info.param.name; });

} // namespace
