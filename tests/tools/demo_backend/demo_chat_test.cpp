#include "core/api/api_exception.h"
#include "features/chat/chat_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/await.h"
#include "tests/support/wait.h"
#include "tools/demo_backend/demo_chat_messages.h"
#include "tools/demo_backend/demo_stickers.h"
#include "tools/demo_backend/demo_world.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;

namespace {

const QString kChatDataDir = QString::fromUtf8(VELTO_DEMO_DATA_DIR);

// The demo's chat under the real chat client: a vote in the group's poll is kept and shows in
// the history the conversation loads next.
class DemoChatTest : public velto::test::ApiTest
{
protected:
    DemoChatTest() : api(*client)
    {
        velto::demo::installDemo(backend, kChatDataDir);
        signIn(u"demo-access-token-1"_s, u"demo-refresh-token-1"_s);
    }

    // The poll's votes as the conversation's history shows them: voter to chosen option.
    std::map<std::string, int> votes()
    {
        std::map<std::string, int> out;
        for (const auto &message : await(api.messages(u"g_proyek"_s)).messages)
            if (message.id() == u"m153"_s)
                for (const Json &vote : message.pollVotes())
                    out[vote.value("userId", "")] = vote.value("optionIndex", -1);
        return out;
    }

    velto::chat::ChatApi api;
};

TEST_F(DemoChatTest, AVoteIsKeptAndASecondOneTakesThePlaceOfTheFirst)
{
    using Votes = std::map<std::string, int>;
    ASSERT_EQ(votes(), (Votes{{"usr_rina", 0}}));

    await(api.vote(u"m153"_s, 1));
    EXPECT_EQ(votes(), (Votes{{"usr_rina", 0}, {"usr_demo", 1}}));
    await(api.vote(u"m153"_s, 0));
    EXPECT_EQ(votes(), (Votes{{"usr_rina", 0}, {"usr_demo", 0}})) << "one voice per person";

    // An option the poll does not have, and a message that is no poll, are refused as they are.
    for (const auto &[message, option] :
         {std::pair{u"m153"_s, 2}, std::pair{u"m153"_s, -1}, std::pair{u"m154"_s, 0}}) {
        SCOPED_TRACE(message.toStdString() + " " + std::to_string(option));
        try {
            await(api.vote(message, option));
            ADD_FAILURE() << "the vote was taken";
        } catch (const velto::core::ApiException &e) {
            EXPECT_EQ(e.status(), 422);
        }
    }
    EXPECT_EQ(votes(), (Votes{{"usr_rina", 0}, {"usr_demo", 0}}));
}

// What the user sends moves its conversation to the top of the list with its text as the last
// message, without counting as unread; a question to the assistant is kept as the user's message
// under its client id and answered by the assistant a moment later.
TEST_F(DemoChatTest, TheUsersMessagesLeadTheListAndTheAssistantAnswers)
{
    const auto first = [&] { return await(api.conversations()).front(); };
    ASSERT_NE(first().id(), u"k_budi"_s);
    velto::chat::OutgoingMessage text;
    text.body = u"Rak D juga, ya"_s;
    await(api.send(u"k_budi"_s, u"one_1_1"_s, text));
    EXPECT_EQ(first().id(), u"k_budi"_s);
    EXPECT_EQ(first().lastMessage(), u"Rak D juga, ya"_s);
    EXPECT_EQ(first().lastSenderId(), std::optional(u"usr_demo"_s));
    EXPECT_EQ(first().unread(), 0);

    await(api.aiChat(u"Apa jadwal rapat besok?"_s, u"one_2_2"_s, u"k_ai"_s));
    EXPECT_EQ(first().id(), u"k_ai"_s);
    const auto last = [&] { return await(api.messages(u"k_ai"_s)).messages.back(); };
    EXPECT_EQ(last().body(), u"Apa jadwal rapat besok?"_s);
    EXPECT_EQ(last().clientId(), u"one_2_2"_s);
    EXPECT_EQ(last().senderId(), u"usr_demo"_s);
    // The assistant types for a moment first.
    bool answered = false;
    for (int i = 0; i < 40 && !answered; ++i) {
        answered = last().senderId() == u"usr_ai_velto"_s;
        if (!answered)
            velto::test::pollUntil([] { return false; }, std::chrono::milliseconds(200));
    }
    ASSERT_TRUE(answered);
    EXPECT_FALSE(last().body().isEmpty());
    EXPECT_EQ(first().lastSenderId(), std::optional(u"usr_ai_velto"_s));
}

// Editing or withdrawing the last message changes its conversation's line in the list; an older
// message's edit leaves the line as it is.
TEST_F(DemoChatTest, TheListsLineFollowsAnEditedOrWithdrawnLastMessage)
{
    const auto line = [&] {
        for (const auto &c : await(api.conversations()))
            if (c.id() == u"k_budi"_s)
                return c.lastMessage();
        return u"(none)"_s;
    };
    velto::chat::OutgoingMessage text;
    text.body = u"Rak D juga"_s;
    const QString older = await(api.send(u"k_budi"_s, u"one_1_1"_s, text)).id();
    text.body = u"Rak E juga"_s;
    const QString last = await(api.send(u"k_budi"_s, u"one_1_2"_s, text)).id();
    await(api.edit(older, u"Rak F saja"_s));
    EXPECT_EQ(line(), u"Rak E juga"_s);
    await(api.edit(last, u"Rak E saja"_s));
    EXPECT_EQ(line(), u"Rak E saja"_s);
    await(api.unsend(last));
    EXPECT_EQ(line(), u"Pesan ditarik"_s);
}

// A group made in the demo is a conversation of its own at the top of the list, with its name,
// the user as its admin and the chosen colleagues; a direct chat opens the one the user has with
// that colleague.
TEST_F(DemoChatTest, AMadeGroupIsANewConversationAndADirectChatIsTheOneThereIs)
{
    const QString id = await(api.createGroup(u"Tim Uji"_s, {u"usr_ayu"_s, u"usr_budi"_s}));
    EXPECT_TRUE(id.startsWith(u"g_demo_"_s)) << id.toStdString();
    const auto list = await(api.conversations());
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().id(), id);
    EXPECT_EQ(list.front().name(), u"Tim Uji"_s);
    EXPECT_TRUE(list.front().isGroup());
    EXPECT_EQ(list.front().preview(), u"Grup dibuat"_s);
    const Json profile = await(api.profile(id));
    std::vector<std::pair<std::string, std::string>> members;
    for (const Json &m : profile.value("members", Json::array()))
        members.emplace_back(m.value("id", ""), m.value("role", ""));
    EXPECT_EQ(members, (std::vector<std::pair<std::string, std::string>>{
                           {"usr_demo", "admin"}, {"usr_ayu", "member"}, {"usr_budi", "member"}}));
    try {
        await(api.createGroup(u"Tim"_s, {u"usr_ayu"_s}));
        ADD_FAILURE() << "a group of one colleague was made";
    } catch (const velto::core::ApiException &e) {
        EXPECT_EQ(e.status(), 422);
    }

    // Renamed, a colleague added, made admin and removed again: the profile and the list follow.
    await(api.updateGroup(id, u"Tim Uji Coba"_s, std::nullopt));
    await(api.addMembers(id, {u"usr_citra"_s}));
    await(api.updateMember(id, u"usr_citra"_s, u"admin"_s, std::nullopt));
    await(api.removeMember(id, u"usr_ayu"_s));
    EXPECT_EQ(await(api.conversations()).front().name(), u"Tim Uji Coba"_s);
    members.clear();
    for (const Json &m : await(api.profile(id)).value("members", Json::array()))
        members.emplace_back(m.value("id", ""), m.value("role", ""));
    EXPECT_EQ(members, (std::vector<std::pair<std::string, std::string>>{
                           {"usr_demo", "admin"}, {"usr_budi", "member"}, {"usr_citra", "admin"}}));
    await(api.leave(id));
    EXPECT_NE(await(api.conversations()).front().id(), id);

    EXPECT_EQ(await(api.createDirect(u"usr_ayu"_s)), u"k_ayu"_s);
}

// Today's times still ahead of now are moved back by whole hours when the data is read, so a
// history's file order and its time order can differ: the first message of the file may be the
// latest. Paged by the oldest time of each page, as the client asks, every message still comes.
TEST(DemoChatPages, EveryMessageIsServedWhenTheFileIsNotInTimeOrder)
{
    Json list = Json::array();
    list.push_back({{"id", "latest-first"}, {"createdAt", "2026-03-02T09:00:00Z"}});
    for (int i = 0; i < 40; ++i) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "2026-03-02T08:%02d:00Z", i);
        list.push_back({{"id", "m" + std::to_string(i)}, {"createdAt", stamp}});
    }
    std::set<std::string> served;
    QString before;
    for (int pages = 0; pages < 10; ++pages) {
        const Json page = velto::demo::demoPage(list, before);
        std::string oldest;
        for (const Json &message : page["messages"]) {
            served.insert(message["id"].get<std::string>());
            const std::string at = message["createdAt"].get<std::string>();
            if (oldest.empty() || at < oldest)
                oldest = at;
        }
        if (!page["hasMore"].get<bool>())
            break;
        before = QString::fromStdString(oldest);
    }
    EXPECT_EQ(served.size(), list.size());
    EXPECT_TRUE(served.contains("latest-first"));
}

// The sticker sample the walks copy: written by the first start, kept by the next ones, and
// written again when one of its files has gone or a picture it is made of is newer.
TEST(DemoStickerSampleTest, KeptUntilAFileGoesOrAPictureIsNewer)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toUtf8());
    const QString data = temp.filePath(u"data"_s);
    ASSERT_TRUE(QDir().mkpath(data));
    for (const QString &picture : QDir(kChatDataDir).entryList({u"sticker_*.png"_s}))
        ASSERT_TRUE(QFile::copy(QDir(kChatDataDir).filePath(picture), data + u'/' + picture));
    const QString archive = velto::demo::demoStickerSamplesDir() + u"/stiker-kantor.wastickers"_s;
    const QString note =
        velto::demo::demoStickerSamplesDir() + u"/WhatsApp Stickers/catatan.webp"_s;
    const auto read = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const auto mark = [&] {
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    };

    velto::demo::demoWriteStickerSample(data);
    EXPECT_TRUE(read(archive).startsWith("PK"));
    mark();
    velto::demo::demoWriteStickerSample(data);
    EXPECT_EQ(read(archive), "kept");

    ASSERT_TRUE(QFile::remove(note));
    velto::demo::demoWriteStickerSample(data);
    EXPECT_TRUE(read(archive).startsWith("PK"));
    EXPECT_EQ(read(note), "bukan gambar");

    mark();
    QFile picture(data + u"/sticker_hati.png"_s);
    ASSERT_TRUE(picture.open(QIODevice::ReadWrite));
    ASSERT_TRUE(picture.setFileTime(QDateTime::currentDateTime().addSecs(3600),
                                    QFileDevice::FileModificationTime));
    picture.close();
    velto::demo::demoWriteStickerSample(data);
    EXPECT_TRUE(read(archive).startsWith("PK"));

    if (oldTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTemp);
}

// The demo answers a mention question as the service does: by the typed text, and only people
// for a members' or an employee question.
TEST_F(DemoChatTest, MentionSuggestionsFollowTheQuestion)
{
    struct Case
    {
        QString q;
        std::optional<QString> scope;
        std::optional<QString> kind;
        QStringList ids;
    };
    const Case cases[] = {
        {QString(), std::nullopt, std::nullopt, {u"doc_sop"_s, u"doc_denah"_s, u"usr_ayu"_s}},
        {u"AY"_s, std::nullopt, std::nullopt, {u"usr_ayu"_s}},
        {u"gudang"_s, std::nullopt, std::nullopt, {u"doc_sop"_s, u"doc_denah"_s}},
        {u"b"_s, u"members"_s, std::nullopt, {}},
        {QString(), std::nullopt, u"employee"_s, {u"usr_ayu"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.q.toStdString());
        QStringList ids;
        for (const Json &entry : await(api.mentions(c.q, c.scope, std::nullopt, c.kind)))
            ids << QString::fromStdString(entry.value("id", std::string()));
        EXPECT_EQ(ids, c.ids);
    }
}

} // namespace
