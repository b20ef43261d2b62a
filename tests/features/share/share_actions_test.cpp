/*
 * Runs drive uploads, chat sends and prompt building for a share, and compares what the user sees
 * with what the server got. The fixture brings up the fake back-end and signs in first; a test
 * then registers its handlers, awaits one share call and checks the result. Handlers write into
 * locals captured by reference, while the recorder gathers progress texts in the fixture's list,
 * so requests, statuses and return value can be checked together. The prompt test works on plain
 * values and needs neither fixture nor server.
 */
#include "core/api/vov_oda.h"
#include "features/share/share_actions.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::share;
using velto::core::Json;
using velto::test::await;

namespace {

// The process's API client on a fresh fake back-end, signed in (each test runs in a process of
// its own, so the process client is made here).
class ShareActionsTest : public velto::test::EnvTest
{
protected:
    // The back-end listens before it serves the process client, and the tokens are saved last, so
    // a test body starts with a client that can already make signed-in calls.
    ShareActionsTest()
    {
        backend.listen();
        backend.serveProcessClient();
        await(velto::core::VovOda::instance().saveTokens(u"akses-1"_s, u"segar-1"_s));
    }

    // Makes a real file, since the uploads read its content. The size 10 matches the ten bytes of
    // "isi berkas", and the MIME type stays empty, so the kind must come from the extension in the
    // name.
    SharedItem file(const QString &name)
    {
        const QString path = env.path(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("isi berkas");
        return {path, name, {}, 10};
    }

    // Every status text in order.
    ShareStatus recorder()
    {
        // A text equal to the last one is dropped, so repeated progress reports for one file count
        // as a single status. The callback holds the fixture's pointer and must not outlive it.
        return [this](const QString &text, std::optional<double>) {
            if (statuses.isEmpty() || statuses.back() != text)
                statuses.append(text);
        };
    }

    velto::test::FakeBackend backend;
    QStringList statuses;
};

TEST_F(ShareActionsTest, DriveRetriesOnceWithTheSameTokenIndexesTextAndReportsFailures)
{
    // Five requests are expected: catatan.TXT fails and then succeeds (tokens 0 and 1), rusak.pdf
    // fails twice (2 and 3), lagi.md succeeds at once (4). The retry must repeat its token, while
    // the next file needs a new one.
    int uploads = 0;
    QStringList tokens;
    backend.on("POST", u"/drive/api/files"_s, [&](const auto &request, auto responder) {
        ++uploads;
        QByteArray name, token;
        for (const auto &part : request.multipart()) {
            if (part.name == "uploadToken")
                token = part.data;
            if (part.name == "file")
                name = part.filename;
        }
        tokens.append(QString::fromUtf8(token));
        // catatan.TXT fails once, rusak.pdf always; the duplicate is not indexed again.
        if ((name == "catatan.TXT" && uploads == 1) || name == "rusak.pdf")
            return responder.json(500, {{"error", "x"}});
        const bool duplicate = name == "lagi.md";
        responder.json(200,
                       {{"file", {{"id", "f-" + name.toStdString()}, {"name", name.toStdString()}}},
                        {"duplicate", duplicate}});
    });
    backend.onPrefix("POST", u"/drive/api/files/"_s,
                     [](const auto &, auto responder) { responder.json(200, Json::object()); });

    const std::vector<SharedItem> files{file(u"catatan.TXT"_s), file(u"rusak.pdf"_s),
                                        file(u"lagi.md"_s)};
    const DriveShareResult result =
        await(uploadShareToDrive(files, recorder(), true, u"fold-1"_s, {{files[1].path, u"  "_s}}));
    // A file that fails twice ends up in the failed list instead of stopping the run: lagi.md,
    // which comes after rusak.pdf, still counts among the two uploads.
    ASSERT_EQ(result.uploaded.size(), 2u);
    EXPECT_EQ(result.uploaded[0]["id"], "f-catatan.TXT");
    EXPECT_EQ(result.failed, QStringList{u"rusak.pdf"_s});
    EXPECT_EQ(tokens[0], tokens[1]);
    EXPECT_EQ(tokens[2], tokens[3]);
    EXPECT_NE(tokens[1], tokens[2]);
    EXPECT_TRUE(tokens[0].startsWith(u"one_"_s));
    EXPECT_EQ(statuses, (QStringList{u"Mengunggah 1/3 catatan.TXT"_s, u"Mengunggah 2/3 rusak.pdf"_s,
                                     u"Mengunggah 3/3 lagi.md"_s}));
    // The index request may arrive after the upload result has been returned, so it is waited for.
    // Only then is the count of zero for the duplicate looked at.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return backend.count("POST", u"/drive/api/files/f-catatan.TXT/index"_s) == 1; },
        5000));
    EXPECT_EQ(backend.count("POST", u"/drive/api/files/f-lagi.md/index"_s), 0);
    // The first recorded request is the refused attempt for catatan.TXT, which already carries the
    // full form. A missing field reads as empty bytes, so the comparison below fails instead of
    // reading out of range.
    const auto fields = backend.requests().front().multipart();
    const auto field = [&](const char *name) {
        for (const auto &part : fields)
            if (part.name == name)
                return part.data;
        return QByteArray();
    };
    EXPECT_EQ(field("folder"), "fold-1");
    EXPECT_EQ(field("visibility"), "private");

    // One file: no counter.
    statuses.clear();
    (void)await(uploadShareToDrive({file(u"satu.png"_s)}, recorder(), false));
    EXPECT_EQ(statuses, QStringList{u"Mengunggah satu.png"_s});
}

TEST_F(ShareActionsTest, ChatsGetEveryFileOnceWithTheCaptionOnTheFirstMessage)
{
    int attachment = 0;
    backend.on("POST", u"/chat/api/uploads"_s, [&](const auto &, auto responder) {
        responder.json(200, {{"attachment", {{"id", "att-" + std::to_string(++attachment)}}}});
    });
    // A request is recorded before its answer is chosen, so messages to a conversation that fails
    // are in the list too.
    std::vector<std::pair<QString, Json>> sent;
    backend.onPrefix("POST", u"/chat/api/conversations/"_s,
                     [&](const auto &request, auto responder) {
                         sent.emplace_back(request.path, request.json());
                         if (request.path.contains(u"rusak"_s))
                             return responder.json(500, {{"error", "gagal kirim"}});
                         responder.json(200, {{"message", {{"id", "m1"}}}});
                     });
    SharePayload payload;
    payload.id = u"desk1"_s;
    payload.files = {file(u"a.webp"_s), file(u"b.pdf"_s), file(u"c.jpg"_s)};
    // The middle conversation has no id and is passed over. The other two get three files each,
    // which makes six messages and a count of 2; the slash in "c/2" must be escaped in the request
    // path.
    const std::vector<Json> conversations{{{"id", "c1"}, {"name", "Tim"}, {"type", "group"}},
                                          {{"name", "tanpa id"}},
                                          {{"id", "c/2"}}};
    const int count =
        await(sendShareToChats(payload, conversations, u"  Lihat ini "_s, recorder()));
    EXPECT_EQ(count, 2);
    // Files are uploaded once, not once per conversation: both conversations refer to the same
    // three attachment ids.
    EXPECT_EQ(attachment, 3);
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0].first, u"/chat/api/conversations/c1/messages"_s);
    EXPECT_EQ(sent[3].first, u"/chat/api/conversations/c%2F2/messages"_s);
    static const QRegularExpression clientIdPattern(u"^share-[a-z0-9]{24}$"_s);
    QSet<QString> ids;
    // The remainder is the file's index. For i = 4 it is 1, so c/2 gets b.pdf as type "file" with
    // att-2 and an empty body; the caption goes only with remainder 0.
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const Json &body = sent[i].second;
        EXPECT_EQ(body["body"], i % 3 == 0 ? "Lihat ini" : "") << i;
        EXPECT_EQ(body["type"], i % 3 == 1 ? "file" : "image") << i;
        EXPECT_EQ(body["attachmentId"], "att-" + std::to_string(i % 3 + 1)) << i;
        const QString id = QString::fromStdString(body["clientId"].get<std::string>());
        EXPECT_TRUE(clientIdPattern.match(id).hasMatch()) << id.toStdString();
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 6);
    EXPECT_EQ(statuses.mid(0, 4),
              (QStringList{u"Mengunggah 1/3 a.webp"_s, u"Mengunggah 2/3 b.pdf"_s,
                           u"Mengunggah 3/3 c.jpg"_s, u"Mengirim ke Tim"_s}));
    // The last conversation has no name, so the status uses a general word instead.
    EXPECT_EQ(statuses.back(), u"Mengirim ke percakapan"_s);

    // A text share is cut to 4000 characters; one good conversation is enough.
    sent.clear();
    SharePayload text;
    text.id = u"desk2"_s;
    text.text = QString(5000, u'x');
    EXPECT_EQ(
        await(sendShareToChats(text, {{{"id", "rusak"}}, {{"id", "c1"}}}, text.text, recorder())),
        1);
    EXPECT_EQ(sent.back().second["body"].get<std::string>().size(), 4000u);
    // Every conversation failing fails the whole run.
    EXPECT_THROW(await(sendShareToChats(text, {{{"id", "rusak"}}}, u"hai"_s, recorder())),
                 std::exception);
}

TEST_F(ShareActionsTest, AnUploadWithoutAttachmentSendsNothing)
{
    backend.onJson("POST", u"/chat/api/uploads"_s, 200, Json::object());
    SharePayload payload;
    payload.id = u"desk1"_s;
    payload.files = {file(u"laporan.pdf"_s)};
    // The exception is caught by hand because its text matters: the upload answers 200 but holds
    // no attachment, and the message must name the file.
    try {
        (void)await(sendShareToChats(payload, {{{"id", "c1"}}}, {}, recorder()));
        ADD_FAILURE() << "no failure";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Unggahan laporan.pdf gagal.");
    }
    EXPECT_EQ(backend.count("POST", u"/chat/api/conversations/c1/messages"_s), 0);
}

TEST(SharePrompts, ModesLinksLengthAndEmail)
{
    SharePayload link;
    // The link is taken out of the sentence, and the words around it do not reach the prompt.
    link.text = u"baca ini https://velto.id/berita/1 ya"_s;
    EXPECT_EQ(aiPromptFor(link, u"summary"_s),
              u"Ringkas isi halaman ini dalam poin-poin singkat:\n\nhttps://velto.id/berita/1"_s);
    SharePayload text;
    // The limit covers the instruction as well: 2000 characters in total, the last one being the
    // ellipsis. The leading spaces are trimmed before the text is joined on.
    text.text = u"  "_s + QString(3000, u'a');
    const QString cut = aiPromptFor(text, u"extract"_s);
    EXPECT_EQ(cut.size(), 2000);
    EXPECT_TRUE(cut.endsWith(u"…"_s));
    EXPECT_TRUE(
        cut.startsWith(u"Ekstrak poin penting, tanggal, angka, nama, dan tindak lanjut dari "
                       u"teks berikut:\n\naaa"_s));
    text.text = u" halo "_s;
    EXPECT_EQ(aiPromptFor(text, u"lain"_s), u"Bantu saya dengan teks berikut:\n\nhalo"_s);

    // The second file has no name and is listed as "berkas", but keeps its id. The note is trimmed
    // before it is appended.
    EXPECT_EQ(
        emailPromptFor({{{"id", "f1"}, {"name", "a.pdf"}}, {{"id", "f2"}}}, u" kirim ke HR "_s),
        u"Saya ingin mengirim email dengan lampiran file VelDrive berikut: \"a.pdf\" "
        u"(VelDrive id: f1), \"berkas\" (VelDrive id: f2). Lampirkan file tersebut, lalu "
        u"tanyakan dulu penerima, subjek, dan isi email kepada saya sebelum mengirim.\n"
        u"Catatan saya: kirim ke HR"_s);
}

} // namespace
