/*
 * Checks how a list of people and a stage size become a meeting layout, and how the pre-join page
 * treats names, audio outputs and presence. The layout and naming rules are plain calls, run over
 * tables of inputs and wanted results. The page itself runs against a scripted backend and a clock
 * moved by hand, so its test changes the backend's answer first, then moves the clock, then waits
 * for the page to show the new value.
 */
#include "features/meet/room/meet_prejoin_state.h"
#include "features/meet/room/meet_stage_layout.h"
#include "tests/features/meet/meet_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::meet::test {
namespace {

using Kind = MeetArrangement::Kind;

TEST(MeetStage, ArrangementRule)
{
    // Marks the entry at index sharing as the one sharing a screen; the default -1 matches no
    // index. The comparison reads i before raising it, so three ids with sharing 2 mark the third
    // entry.
    const auto people = [](std::initializer_list<const char16_t *> ids, int sharing = -1) {
        std::vector<MeetStageEntry> list;
        int i = 0;
        for (const auto *id : ids)
            list.push_back({QString::fromUtf16(id), i++ == sharing});
        return list;
    };
    const struct
    {
        std::vector<MeetStageEntry> participants;
        std::optional<QString> focus;
        // The middle value is an index into participants, or -1 when nobody is singled out. The
        // last is true only in the rows where a share made the choice: a focus on the second
        // person gives 1 and false.
        MeetArrangement want;
    } cases[] = {
        {people({u"me"}), std::nullopt, {Kind::Grid, -1, false}},
        {people({u"me", u"a"}), std::nullopt, {Kind::Duo, -1, false}},
        {people({u"me", u"a", u"b"}), std::nullopt, {Kind::Grid, -1, false}},
        {people({u"me", u"a"}), u"a"_s, {Kind::Stage, 1, false}},
        {people({u"me", u"a"}), u"me"_s, {Kind::Stage, 0, false}},
        // A focus nobody present has falls back.
        {people({u"me", u"a"}), u"gone"_s, {Kind::Duo, -1, false}},
        {people({u"me", u"a", u"b"}), u"gone"_s, {Kind::Grid, -1, false}},
        // A screen share wins over a focus.
        {people({u"me", u"a", u"b"}, 2), u"a"_s, {Kind::Stage, 2, true}},
        {people({u"me", u"a"}, 0), std::nullopt, {Kind::Stage, 0, true}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(meetArrangement(c.participants, c.focus), c.want)
            << c.participants.size() << " " << c.focus.value_or(u"-"_s).toStdString();

    // Two shares at once: the first in list order.
    std::vector<MeetStageEntry> two{{u"me"_s, false}, {u"a"_s, true}, {u"b"_s, true}};
    EXPECT_EQ(meetArrangement(two, std::nullopt).main, 1);
}

TEST(MeetStage, GridMaths)
{
    const struct
    {
        int n;
        double w, h;
        // Rows are n divided by columns, rounded up: 7 people in 2 columns need 4 rows, and 13 in
        // 3 columns need 5.
        int columns, rows;
        bool scrolling, small;
        // Cells divide what is left after 8 of padding on both sides and gaps of 8 between them.
        // At 400 wide, two columns get (400 - 16 - 8) / 2 = 188 each and three get (400 - 16 - 16)
        // / 3 = 368 / 3. In the scrolling rows the height follows from the width instead: 188 /
        // 0.82 is about 229.3.
        double cellWidth, cellHeight;
    } cases[] = {
        // One fills the stage: 1 × 1 within 8 of padding.
        {1, 400, 600, 1, 1, false, false, 384, 584},
        {2, 400, 600, 1, 2, false, false, 384, 288},
        {3, 400, 600, 2, 2, false, false, 188, 288},
        {6, 400, 600, 2, 3, false, false, 188, (600 - 32) / 3.0},
        {7, 400, 600, 2, 4, true, false, 188, 188 / 0.82},
        {12, 400, 600, 2, 6, true, false, 188, 188 / 0.82},
        {13, 400, 600, 3, 5, true, true, 368 / 3.0, 368 / 3.0 / 0.82},
        // Tall and narrow: the ratio stays 0.3, cells taller than the stage allows.
        {1, 100, 1000, 1, 1, false, false, 84, 280},
        // Too low for a cell: counted as 1 high.
        {2, 400, 10, 1, 2, false, false, 384, 1},
    };
    for (const auto &c : cases) {
        const auto g = meetGridMetrics(c.n, c.w, c.h);
        EXPECT_EQ(std::tuple(g.columns, g.rows, g.scrolling, g.small),
                  std::tuple(c.columns, c.rows, c.scrolling, c.small))
            << c.n;
        // Thirds and divisions by 0.82 are not exact in a double, so sizes get a tolerance while
        // the counts and flags above must match exactly.
        EXPECT_NEAR(g.cellWidth, c.cellWidth, 0.01) << c.n;
        EXPECT_NEAR(g.cellHeight, c.cellHeight, 0.01) << c.n;
    }
}

TEST(MeetPreJoin, NamesAndOutputs)
{
    EXPECT_EQ(MeetPreJoinState::cleanName(u"  Dewi \t\t Contoh  "_s), u"Dewi Contoh"_s);
    const struct
    {
        // An id is matched whatever its case, as EARPIECE shows. A wired id gives Headset even
        // over a label of its own, while a Bluetooth id keeps its label. An id of no known kind
        // shows its label, or the id itself when the label is empty. The label can also decide the
        // icon: hdmi labelled USB Headset gets headphones.
        const char16_t *id, *label, *wantLabel, *wantIcon;
    } outputs[] = {
        {u"speaker", u"", u"Speaker", u"volume_up"},
        {u"EARPIECE", u"", u"Earpiece", u"phone_in_talk"},
        {u"bt-bluetooth-1", u"Jabra", u"Jabra", u"bluetooth_audio"},
        {u"bluetooth", u"", u"Bluetooth", u"bluetooth_audio"},
        {u"wired-1", u"Colokan", u"Headset", u"headphones"},
        {u"alsa_output.pci", u"", u"alsa_output.pci", u"volume_up"},
        {u"hdmi", u"USB Headset", u"USB Headset", u"headphones"},
    };
    for (const auto &o : outputs) {
        const QString id = QString::fromUtf16(o.id), label = QString::fromUtf16(o.label);
        EXPECT_EQ(MeetPreJoinState::outputLabel(id, label), QString::fromUtf16(o.wantLabel))
            << id.toStdString();
        EXPECT_EQ(MeetPreJoinState::outputIcon(id, label), QString::fromUtf16(o.wantIcon))
            << id.toStdString();
    }
}

// Adds nothing to MeetTest; it only gives the page's tests a suite name of their own.
class MeetPreJoinTest : public MeetTest
{};

TEST_F(MeetPreJoinTest, JoinChoicesAndPresence)
{
    // The handler captures this by reference, so a later assignment changes what the next poll is
    // told.
    int count = 0;
    backend.on("GET", u"/meet/api/meetings/rapat/presence"_s,
               [&](const velto::test::RecordedRequest &, velto::test::Responder r) {
                   r.json(200, {{"count", count}});
               });
    MeetPreJoinState page;
    QSignalSpy toasts(&page, &MeetPreJoinState::toast);
    page.start(u"rapat"_s, true);
    EXPECT_FALSE(page.cam()) << "voice-only starts with the camera off";
    ASSERT_TRUE(settle([&] { return backend.requests().size() >= 1; }));
    EXPECT_EQ(page.presenceText(), u"Belum ada peserta lain di dalam meeting"_s);
    // Must change before the clock moves, because the poll that falls due after three seconds
    // reads it.
    count = 3;
    env.clock.advance(std::chrono::seconds(3));
    ASSERT_TRUE(settle([&] { return page.presence() == 3; }));
    EXPECT_EQ(page.presenceText(), u"3 orang sudah berada di dalam meeting"_s);

    // Names are cleaned before they are measured, so the blank ones have 0 characters and A has 1.
    // All are under the minimum of 2, and each gives empty preferences and one toast.
    for (const auto *bad : {u" ", u"A", u"  \t "}) {
        EXPECT_TRUE(page.joinPrefs(QString::fromUtf16(bad)).isEmpty());
    }
    ASSERT_EQ(toasts.size(), 3);
    EXPECT_EQ(toasts[0][0].toString(), u"Nama minimal 2 karakter."_s);

    // Fewer than two outputs: the speaker/earpiece pair, no device chosen.
    page.setOutputs({{u"a"_s, u"A"_s}});
    // With a single output the choice is carried by the speaker flag alone: earpiece turns it off,
    // and no output key is written.
    page.chooseOutput(u"earpiece"_s);
    auto prefs = page.joinPrefs(u" Dewi   C "_s);
    EXPECT_EQ(prefs.value(u"name"_s), u"Dewi C"_s);
    EXPECT_EQ(prefs.value(u"speaker"_s), false);
    EXPECT_FALSE(prefs.contains(u"output"_s));
    page.setOutputs({{u"speaker"_s, u""_s}, {u"usb"_s, u"USB"_s}});
    page.chooseOutput(u"speaker"_s);
    EXPECT_EQ(page.joinPrefs(u"Dewi"_s).value(u"speaker"_s), true);
    // A real device turns the speaker flag off and adds its id as the output, so the two keys have
    // to be read together.
    page.chooseOutput(u"usb"_s);
    prefs = page.joinPrefs(u"Dewi"_s);
    EXPECT_EQ(prefs.value(u"speaker"_s), false);
    EXPECT_EQ(prefs.value(u"output"_s), u"usb"_s);
    page.flip();
    EXPECT_FALSE(page.back()) << "no flipping with the camera off";
}

} // namespace
} // namespace velto::meet::test
