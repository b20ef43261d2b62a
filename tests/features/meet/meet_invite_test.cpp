#include "features/meet/meet_invite.h"
#include "tests/features/meet/meet_fixture.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::meet::test {
namespace {

const QString kInvites = u"/meet/api/meetings/sync-1/invites"_s;

QVariantMap syncMeeting(bool hasPin)
{
    return {{u"title"_s, u"Sync"_s},
            {u"slug"_s, u"sync-1"_s},
            {u"url"_s, u"https://meet.veltoduz.internal/sync-1"_s},
            {u"hasPin"_s, hasPin}};
}

using MeetInviteTest = MeetTest;

// A PIN given by the flow that made the meeting is told; an empty one counts as none, and then
// the meeting's own "hasPin" decides whether the reader is asked to request it.
TEST_F(MeetInviteTest, TheCaptionAndTheEmailLineFollowThePin)
{
    const QString tail = u"\nSebelum masuk Anda dapat memeriksa kamera, mikrofon, dan nama."_s;
    struct Case
    {
        QString pin;
        bool hasPin;
        QString pinLine;
        bool emailNamesPin;
    };
    for (const Case &c :
         {Case{u"4821"_s, true, u"\nPIN meeting: 4821"_s, true},
          Case{{}, true, u"\nMeeting dilindungi PIN; minta PIN kepada pengundang."_s, false},
          Case{{}, false, {}, false}}) {
        MeetInviteSheetState sheet;
        sheet.setup(syncMeeting(c.hasPin), true, c.pin, {});
        EXPECT_EQ(sheet.caption(), u"Undangan Velto Meet\nSync\n\nGabung melalui: "
                                   "https://meet.veltoduz.internal/sync-1"_s +
                                       c.pinLine + tail)
            << c.pin.toStdString();
        EXPECT_EQ(sheet.pin(), c.pin);
        EXPECT_EQ(sheet.emailLine().contains(u", dan PIN"_s), c.emailNamesPin);
    }
    // A start gives a date line under the title; no link leaves "Gabung melalui: " bare.
    EXPECT_TRUE(meetInviteCaption(Json{{"startsAt", "2026-12-20T03:00:00Z"}}, {})
                    .startsWith(u"Undangan Velto Meet\nMeeting\nMin, 20 Des 2026 · "_s));
    EXPECT_TRUE(meetInviteCaption(Json::object(), {}).contains(u"Gabung melalui: \n"_s));
}

// E-mail invitations: every address of a mixed list in one request, the counts the server gives
// (or every address when it gives none), and the addresses kept when the server refuses.
TEST_F(MeetInviteTest, EmailInvitationsGoInOneRequestAndTellTheCounts)
{
    struct Case
    {
        int status;
        Json reply;
        QString notice;
        bool bad;
    };
    for (const Case &c :
         {Case{200, Json::object(), u"3 undangan terkirim."_s, false},
          Case{200, Json{{"sent", 2}, {"failed", 1}}, u"2 undangan terkirim, 1 gagal."_s, false},
          Case{200, Json{{"sent", 3}, {"failed", 0}}, u"3 undangan terkirim."_s, false},
          Case{403, Json{{"error", "Hanya host yang dapat mengundang."}},
               u"Hanya host yang dapat mengundang."_s, true}}) {
        backend.onJson("POST", kInvites, c.status, c.reply);
        MeetInviteSheetState sheet;
        sheet.setup(syncMeeting(false), true, u"4821"_s, u"Undangan terkirim ke Tim di VeChat."_s);
        QSignalSpy cleared(&sheet, &MeetInviteSheetState::clearAddresses);
        sheet.send(u"ani@veltoduz.internal, budi@veltoduz.internal;\ncici@veltoduz.internal  "
                   "bukan-alamat"_s);
        EXPECT_TRUE(sheet.sending());
        EXPECT_EQ(sheet.notice(), u""_s);
        ASSERT_TRUE(settle([&] { return !sheet.sending(); })) << c.status;
        EXPECT_EQ(sheet.notice(), c.notice);
        EXPECT_EQ(sheet.noticeBad(), c.bad);
        EXPECT_EQ(cleared.size(), c.bad ? 0 : 1);
        EXPECT_EQ(
            bodyOf("POST", kInvites),
            Json({{"emails",
                   {"ani@veltoduz.internal", "budi@veltoduz.internal", "cici@veltoduz.internal"}},
                  {"pin", "4821"}}));
    }
    // Nothing that looks like an address: told, and nothing is sent.
    const auto before = backend.requests().size();
    MeetInviteSheetState sheet;
    sheet.setup(syncMeeting(false), true, {}, {});
    sheet.send(u"ani, budi;\n"_s);
    EXPECT_EQ(sheet.notice(), u"Masukkan minimal satu alamat email yang valid."_s);
    EXPECT_TRUE(sheet.noticeBad());
    EXPECT_FALSE(sheet.sending());
    EXPECT_EQ(backend.requests().size(), before);
}

} // namespace
} // namespace velto::meet::test
