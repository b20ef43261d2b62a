/*
 * Checks what can be done with a contact: building phone, mail, chat and profile links, finding
 * the person's chat account, and starting an instant meeting. The first tests call pure functions
 * on literals. The fixture tests run the whole action against a fake back-end and a fake launcher,
 * then read the recorded requests, the opened addresses, the pushed locations and the toasts,
 * where the flag beside the text is true for a failure.
 */
#include "tests/features/people/people_fixture.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::people::test {
namespace {

TEST(WaNumberTest, CleansAndAddsTheCountryCode)
{
    struct Case
    {
        std::optional<QString> raw;
        // Empty when no usable number can be made from the raw text.
        std::optional<QString> number;
    };
    // Digits alone are kept, then a leading 0 gives way to 62 and a leading 8 gets 62 in front:
    // 0812-3456-789 becomes 628123456789. Numbers that carry another country code stay as they
    // are. "0812345" would give 62812345, and like "12345678" its eight digits are too few.
    for (const Case &c :
         {Case{u"0812-3456-789"_s, u"628123456789"_s}, Case{u"812 3456 789"_s, u"628123456789"_s},
          Case{u"+62 812-3456-789"_s, u"628123456789"_s},
          Case{u"+1 (415) 555-0100"_s, u"14155550100"_s}, Case{u"0812345"_s, std::nullopt},
          Case{u"12345678"_s, std::nullopt}, Case{std::nullopt, std::nullopt}})
        EXPECT_EQ(waNumber(c.raw), c.number) << c.raw.value_or(u"none"_s).toStdString();
}

TEST(ContactLinksTest, TelMailtoLinkedinAndChatLocations)
{
    EXPECT_EQ(telUri(u"+62 812-34 56"_s).toString(), u"tel:+628123456"_s);
    EXPECT_EQ(mailtoUri(u"ayu@x.id"_s).toString(), u"mailto:ayu@x.id"_s);
    EXPECT_EQ(whatsappUri(u"62812"_s).toString(), u"https://wa.me/62812"_s);
    EXPECT_EQ(linkedinUri(u"linkedin.com/in/ayu"_s).toString(), u"https://linkedin.com/in/ayu"_s);
    EXPECT_EQ(linkedinUri(u"http://x.id/a"_s).toString(), u"http://x.id/a"_s);
    // Another scheme never reaches the system as itself.
    for (const QString &text : {u"javascript:alert(1)"_s, u"file:///etc/passwd"_s}) {
        const QUrl uri = linkedinUri(text);
        EXPECT_TRUE(uri.isEmpty() || uri.scheme() == u"https"_s) << uri.toString().toStdString();
    }
    // The slash inside the id is escaped, so the id stays a single path segment.
    EXPECT_EQ(chatLocation(u"c/1"_s, std::nullopt), u"/chat/c%2F1"_s);
    EXPECT_EQ(chatLocation(u"c1"_s, u"video"_s), u"/chat/c1/call?type=video"_s);
}

TEST(InstantMeetingBodyTest, TitlesWithFirstWordsAndSpansOneHour)
{
    // A fixed time with an offset of seven hours: 09:30 local is 02:30 in UTC, and the meeting
    // ends an hour later at 03:30.
    const QDateTime now(QDate(2026, 3, 2), QTime(9, 30), QTimeZone(7 * 3600));
    const Person ayu(Json{{"name", "Ayu Lestari"}});
    const Json body = instantMeetingBody(ayu, u"Dewi Contoh"_s, now);
    EXPECT_EQ(body, Json::parse(R"({"title": "Meeting Dewi & Ayu",
        "description": "Dibuat dari profil Karyawan VELTO",
        "startsAt": "2026-03-02T02:30:00.000Z", "endsAt": "2026-03-02T03:30:00.000Z",
        "moderatorEmails": [], "guestAllowed": false})"));
    // An empty caller name is not replaced, which leaves two blanks in the title.
    EXPECT_EQ(instantMeetingBody(ayu, u""_s, now)["title"], "Meeting  & Ayu");
}

using ContactActionsTest = PeopleTest;

TEST_F(ContactActionsTest, LaunchFailuresTellTheStoredNumber)
{
    QObject screen;
    // The fake launcher still records each address but reports that opening it failed.
    launcher.result = false;
    const Person p(Json{{"phone", "+62 812-3456-789"}, {"email", "a@x.id"}});
    callPerson(p, &screen);
    whatsappPerson(p, &screen);
    emailPerson(p);
    ASSERT_EQ(launcher.opened.size(), 3u);
    EXPECT_EQ(launcher.opened[0].toString(), u"tel:+628123456789"_s);
    EXPECT_EQ(launcher.opened[1].toString(), u"https://wa.me/628123456789"_s);
    EXPECT_EQ(launcher.opened[2].toString(), u"mailto:a@x.id"_s);
    // Three attempts but two toasts: a mail program that cannot be opened is passed over in
    // silence. The phone toast repeats the number as stored, with its blanks and hyphen, although
    // the link uses the cleaned digits.
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0],
              std::pair(u"Perangkat ini tidak bisa menelepon. Nomor: +62 812-3456-789"_s, true));
    EXPECT_EQ(toasts[1], std::pair(u"WhatsApp tidak bisa dibuka di perangkat ini."_s, true));
}

// By e-mail only when the person has one; by a single exact name otherwise.
TEST_F(ContactActionsTest, DirectChatFindsTheAccountByEmailOrByTheOnlyName)
{
    // One lookup: the person, the users the chat server returns for it, and the conversation
    // expected, which is empty when no account is settled on.
    struct Case
    {
        const char *person;
        const char *users;
        std::optional<QString> conversation;
    };
    // The name differs in case and has blanks around it, and still counts as the same name.
    const char *const ayuByName =
        R"({"id": "u-ayu", "name": " AYU lestari ", "email": "lain@x.id"})";
    // The cases hold plain pointers into these two strings, so both must live until the loop is
    // done.
    const std::string one = std::string("[") + ayuByName + "]";
    // The second user bears only half the name, yet its presence is enough for no account to be
    // chosen.
    const std::string two = std::string("[") + ayuByName + R"(, {"id": "u2", "name": "Ayu"}])";
    const std::vector<Case> cases = {
        {R"({"name": "Ayu Lestari", "email": "Ayu@X.id"})",
         R"([{"id": "u1", "email": "ayu@x.id"}])", u"conv-u1"_s},
        // With an e-mail there is no fallback to the name.
        {R"({"name": "Ayu Lestari", "email": "ayu@x.id"})", one.c_str(), std::nullopt},
        {R"({"name": "Ayu Lestari"})", one.c_str(), u"conv-u-ayu"_s},
        {R"({"name": "Ayu Lestari"})", two.c_str(), std::nullopt},
    };
    // The reply is built from the user id in the request, so the conversation id shows which
    // account was picked.
    backend.on("POST", u"/chat/api/conversations/direct"_s,
               [](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                   r.json(200, {{"conversationId",
                                 "conv-" + request.json()["userId"].get<std::string>()}});
               });
    for (const Case &c : cases) {
        // Sets the user list anew for this case before the lookup runs.
        backend.onJson("GET", u"/chat/api/users"_s, 200, {{"users", Json::parse(c.users)}});
        EXPECT_EQ(velto::test::await(directChatId(Person(Json::parse(c.person)))), c.conversation)
            << c.person;
    }
    // The last case finds no account, so no conversation is requested after the search and the
    // search stays the last request. Without an e-mail it asks for the name.
    const auto &last = backend.requests().back();
    EXPECT_EQ(last.path, u"/chat/api/users"_s);
    EXPECT_EQ(last.query.queryItemValue(u"q"_s), u"Ayu Lestari"_s);
}

TEST_F(ContactActionsTest, ChatWithOpensTheCallOrTellsWhyNot)
{
    QObject screen;
    backend.onJson("GET", u"/chat/api/users"_s, 200,
                   {{"users", {{{"id", "u1"}, {"email", "a@x.id"}}}}});
    backend.onJson("POST", u"/chat/api/conversations/direct"_s, 200, {{"conversationId", "c9"}});
    velto::test::await(chatWith(Person(Json{{"email", "a@x.id"}}), u"video"_s, &screen));
    EXPECT_EQ(pushed, std::vector<QString>{u"/chat/c9/call?type=video"_s});

    velto::test::await(
        chatWith(Person(Json{{"name", "Budi"}, {"email", "b@x.id"}}), std::nullopt, &screen));
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], std::pair(u"Budi belum memakai VeChat."_s, true));

    // The error text sent by the server is what the user sees.
    backend.onJson("GET", u"/chat/api/users"_s, 500, {{"error", "Chat sedang gangguan"}});
    velto::test::await(chatWith(Person(Json{{"email", "a@x.id"}}), std::nullopt, &screen));
    EXPECT_EQ(toasts.back(), std::pair(u"Chat sedang gangguan"_s, true));
}

TEST_F(ContactActionsTest, InstantMeetingInvitesThenOpensTheLinkOrTheSlug)
{
    QObject screen;
    // The url is empty, so the meeting has to be opened by its slug.
    backend.onJson("POST", u"/meet/api/meetings"_s, 200,
                   {{"meeting", {{"slug", "abc-def"}, {"url", ""}}}});
    backend.onJson("POST", u"/meet/api/meetings/abc-def/invites"_s, 200, {{"ok", true}});
    const Person ayu(Json{{"name", "Ayu"}, {"email", "ayu@x.id"}});
    velto::test::await(instantMeeting(ayu, u"Dewi"_s, &screen));
    // The invitation is the last request, sent after the meeting exists because its path needs the
    // slug.
    EXPECT_EQ(backend.requests().back().json(), (Json{{"emails", {"ayu@x.id"}}}));
    EXPECT_EQ(toasts.back(), std::pair(u"Undangan meeting dikirim ke ayu@x.id"_s, false));
    EXPECT_EQ(pushed.back(), u"/meet/join?slug=abc-def"_s);
}

// A failed invitation is not reported as sent; the meeting still opens.
TEST_F(ContactActionsTest, FailedInvitationHasItsOwnToast)
{
    QObject screen;
    // Here the fields stand at the top level instead of under "meeting", and both forms are read.
    // With a url present the link is preferred to the slug.
    backend.onJson("POST", u"/meet/api/meetings"_s, 200,
                   {{"slug", "s1"}, {"url", "https://meet.x.id/s1"}});
    backend.onJson("POST", u"/meet/api/meetings/s1/invites"_s, 500, {{"error", "x"}});
    velto::test::await(instantMeeting(Person(Json{{"email", "b@x.id"}}), u"Dewi"_s, &screen));
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0],
              std::pair(u"Meeting dibuat, tetapi undangan ke b@x.id gagal dikirim."_s, true));
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_TRUE(pushed[0].startsWith(u"/meet/join?url="_s));

    // A meeting that is a number cannot be read, which is told as an invalid reply even though the
    // status is 200.
    backend.onJson("POST", u"/meet/api/meetings"_s, 200, {{"meeting", 5}});
    velto::test::await(instantMeeting(Person(Json{{"email", "b@x.id"}}), u"Dewi"_s, &screen));
    EXPECT_EQ(toasts.back(),
              std::pair(u"Respons server tidak valid. Periksa koneksi Anda."_s, true));
}

TEST(PhotoActionsTest, ChatShortcutsPhoneOrNothing)
{
    const Person withPhone(Json{{"phone", "0812"}});
    // The first flag gives two shortcuts. With both flags off, the phone entry alone remains,
    // provided a number is stored. The second flag empties the list even when the first is set.
    EXPECT_EQ(photoActions(withPhone, true, false).size(), 2);
    const auto phoneOnly = photoActions(withPhone, false, false);
    ASSERT_EQ(phoneOnly.size(), 1);
    EXPECT_EQ(phoneOnly[0].toMap()[u"label"_s], u"Telepon"_s);
    EXPECT_TRUE(photoActions(withPhone, true, true).isEmpty());
    EXPECT_TRUE(photoActions(Person(Json::object()), false, false).isEmpty());
}

} // namespace
} // namespace velto::people::test
