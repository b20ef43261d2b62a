#include "features/chat/attach/attach_sheet_state.h"
#include "features/chat/attach/picker_states.h"

#include "core/platform/camera.h"
#include "core/platform/file_picker.h"
#include "core/router/route_table.h"
#include "features/chat/chat_outbox.h"
#include "features/chat/chat_realtime.h"
#include "features/chat/chat_shell.h"
#include "features/chat/conversation_message_model.h"
#include "features/chat/conversation_screen_state.h"
#include "tests/features/chat/chat_test_fixture.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::chat::AttachSheetState;
using velto::chat::ChatShell;
using velto::chat::ConversationScreenState;
using velto::core::Json;

namespace {

const QString kMessages = u"/chat/api/conversations/k1/messages"_s;

class AttachTest : public velto::chat::test::ChatFixture
{
protected:
    AttachTest()
    {
        backend.onJson("GET", u"/chat/api/me"_s, 200,
                       {{"user", {{"id", "me"}, {"name", "Dewi"}, {"internal", true}}}});
        backend.onJson("POST", u"/chat/ws-ticket"_s, 200, {{"enabled", false}});
        backend.onJson("POST", u"/chat/api/conversations/k1/read"_s, 200, {{"ok", true}});
        backend.onJson("GET", u"/chat/api/conversations/k1/profile"_s, 200,
                       {{"conversation", {{"id", "k1"}, {"type", "group"}, {"name", "Tim"}}}});
        backend.onJson("GET", kMessages, 200, {{"messages", Json::array()}, {"hasMore", false}});
        backend.onJson("POST", u"/chat/api/uploads"_s, 200,
                       {{"attachment", {{"id", "att1"}, {"name", "x"}}}});
        backend.on("POST", kMessages,
                   [this](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                       const Json body = request.json();
                       ++sent;
                       r.json(200, {{"message",
                                     {{"id", "s" + std::to_string(sent)},
                                      {"conversationId", "k1"},
                                      {"senderId", "me"},
                                      {"type", body.value("type", "text")},
                                      {"body", body.value("body", Json())},
                                      {"metadata", body.value("metadata", Json::object())},
                                      {"createdAt", "2026-03-02T08:00:00Z"}}}});
                   });
        auto &shell = ChatShell::instance();
        shell.errorToast = [this](const QString &text) { errors << text; };
        shell.infoToast = [this](const QString &text) { notes << text; };
        shell.open = [this](const QString &location) { opened << location; };
        velto::core::FilePicker::setInstance(&picker);
        velto::core::Camera::setInstance(&camera);
        velto::chat::SearchPickerState::setApi(api.get());
        realtime = std::make_unique<velto::chat::ChatRealtime>(*api);
        outbox = std::make_unique<velto::chat::ChatOutbox>(
            *api, [] { return std::optional<QString>(u"acc"_s); });
        conv = std::make_unique<ConversationScreenState>(*api, *realtime, *outbox);
        conv->setConversationId(u"k1"_s);
        velto::test::await(conv->init());
        sheet.setConv(conv.get());
    }
    ~AttachTest() override
    {
        sheet.setConv(nullptr);
        conv.reset();
        velto::test::await(realtime->stop());
        velto::chat::SearchPickerState::setApi(nullptr);
        velto::core::FilePicker::setInstance(nullptr);
        velto::core::Camera::setInstance(nullptr);
        ChatShell::instance() = {};
    }
    [[nodiscard]] QStringList actions() const
    {
        QStringList out;
        for (const QVariant &item : sheet.items())
            out << item.toMap().value(u"action"_s).toString();
        return out;
    }
    [[nodiscard]] std::vector<velto::test::RecordedRequest> posts() const
    {
        std::vector<velto::test::RecordedRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path == kMessages)
                out.push_back(r);
        return out;
    }
    QString file(const QString &name, qint64 size)
    {
        const QString path = env.path(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.resize(size);
        return path;
    }

    int sent = 0;
    QStringList errors;
    QStringList notes;
    velto::core::FakeCamera camera;
    QStringList opened;
    velto::core::FakeFilePicker picker;
    std::unique_ptr<velto::chat::ChatRealtime> realtime;
    std::unique_ptr<velto::chat::ChatOutbox> outbox;
    std::unique_ptr<ConversationScreenState> conv;
    AttachSheetState sheet;
};

TEST_F(AttachTest, ItemsFollowTheUserAndTheConversation)
{
    EXPECT_EQ(actions(), (QStringList{u"file"_s, u"gallery"_s, u"video"_s, u"camera"_s,
                                      u"recordVideo"_s, u"contact"_s, u"location"_s, u"drive"_s,
                                      u"poll"_s, u"sticker"_s, u"meeting"_s}));
    // A user without internal features has no drive item.
    backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "me"}}}});
    velto::test::await(api->loadMe());
    EXPECT_FALSE(actions().contains(u"drive"_s));
    // Without a camera, "Kamera" and "Rekam video" say so as a failure: no photo or video was
    // taken. Stickers open the panel.
    camera.present = false;
    QSignalSpy stickers(&sheet, &AttachSheetState::stickerRequested);
    sheet.run(u"camera"_s);
    sheet.run(u"recordVideo"_s);
    sheet.run(u"sticker"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return errors.size() == 2; }, 5000));
    EXPECT_EQ(errors, QStringList(2, velto::core::PickerUnavailableError::cameraText()));
    EXPECT_TRUE(notes.isEmpty());
    EXPECT_EQ(stickers.count(), 1);
    EXPECT_TRUE(camera.requests.empty());
}

TEST_F(AttachTest, CameraPhotoIsSentAsJpegAndRecordedVideoAsVideo)
{
    QImage shot(64, 48, QImage::Format_RGB32);
    shot.fill(Qt::green);
    const QString photo = env.path(u"kamera.jpg"_s);
    ASSERT_TRUE(shot.save(photo));
    camera.answers.push_back(photo);
    camera.answers.push_back(file(u"rekaman.mp4"_s, 10));
    // Leaving the camera without a picture sends nothing.
    camera.answers.push_back(std::nullopt);

    velto::test::await(sheet.pickImage(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return posts().size() == 1; }, 5000));
    // The camera's own file is gone once its shrunk copy was made.
    EXPECT_FALSE(QFile::exists(photo));
    velto::test::await(sheet.pickVideo(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return posts().size() == 2; }, 5000));
    velto::test::await(sheet.pickImage(true));
    EXPECT_EQ(camera.requests,
              (std::vector{velto::core::CaptureKind::Photo, velto::core::CaptureKind::Video,
                           velto::core::CaptureKind::Photo}));
    // A conversation takes videos of up to ten minutes.
    EXPECT_EQ(camera.limits[1], 600);
    QStringList names;
    for (const auto &r : backend.requests()) {
        if (r.path == u"/chat/api/uploads"_s)
            names << QString::fromUtf8(r.body.mid(r.body.indexOf("filename=\""), 40));
    }
    ASSERT_EQ(names.size(), 2);
    EXPECT_TRUE(names[0].contains(u".jpg"_s)) << names[0].toStdString();
    EXPECT_TRUE(names[1].contains(u".mp4"_s)) << names[1].toStdString();
    EXPECT_EQ(posts().size(), 2u);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(AttachTest, FilesAreSentByTheirKindAndBigOnesRefused)
{
    struct Case
    {
        QString name;
        qint64 size;
        std::string type;
        std::optional<QString> error;
    };
    const std::vector<Case> cases = {
        {u"laporan.pdf"_s, 10, "file", {}},
        {u"foto.PNG"_s, 10, "image", {}},
        {u"suara.m4a"_s, 10, "audio", {}},
        {u"besar.zip"_s, AttachSheetState::kMaxBytes + 1, "", u"Maksimal 100 MB."_s},
    };
    int expectedPosts = 0;
    for (const Case &c : cases) {
        errors.clear();
        picker.answers.push_back({file(c.name, c.size)});
        velto::test::await(sheet.pickFile());
        if (c.error) {
            EXPECT_EQ(errors, QStringList{*c.error}) << c.name.toStdString();
            continue;
        }
        ++expectedPosts;
        ASSERT_TRUE(QTest::qWaitFor([&] { return int(posts().size()) == expectedPosts; }, 5000));
        EXPECT_EQ(posts().back().json()["type"], c.type) << c.name.toStdString();
    }
    // A cancelled dialog sends nothing.
    velto::test::await(sheet.pickFile());
    EXPECT_EQ(int(posts().size()), expectedPosts);
}

TEST_F(AttachTest, PickedPhotoIsSentAsJpegAndItsCopyRemovedOnceStored)
{
    QImage png(40, 30, QImage::Format_ARGB32);
    png.fill(Qt::red);
    const QString source = env.path(u"gambar.png"_s);
    ASSERT_TRUE(png.save(source));
    picker.answers.push_back({source});
    velto::test::await(sheet.pickImage(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return posts().size() == 1; }, 5000));
    const auto upload =
        std::find_if(backend.requests().begin(), backend.requests().end(),
                     [](const auto &r) { return r.path == u"/chat/api/uploads"_s; });
    ASSERT_NE(upload, backend.requests().end());
    EXPECT_TRUE(upload->body.contains("filename=\"foto_"));
    EXPECT_TRUE(upload->body.contains(".jpg\""));
    ASSERT_TRUE(QTest::qWaitFor([&] { return conv->messages()->size() == 1; }, 5000));
    const QString copy = QString::fromStdString(
        conv->messages()->at(0).metadata().value("localPath", std::string()));
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(copy, source);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(copy); }, 5000))
        << "the working copy stayed";
    EXPECT_TRUE(QFile::exists(source));
}

TEST_F(AttachTest, PickedPhotoThatWaitedInTheQueueIsRemovedOnceSent)
{
    backend.on("POST", u"/chat/api/uploads"_s,
               [](const velto::test::RecordedRequest &, velto::test::Responder r) { r.drop(); });
    QImage png(20, 20, QImage::Format_RGB32);
    png.fill(Qt::blue);
    const QString source = env.path(u"biru.png"_s);
    ASSERT_TRUE(png.save(source));
    picker.answers.push_back({source});
    velto::test::await(sheet.pickImage(false));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return conv->messages()->size() == 1 &&
                   conv->messages()->at(0).localState == u"queued"_s;
        },
        5000));
    const QString copy = QString::fromStdString(
        conv->messages()->at(0).metadata().value("localPath", std::string()));
    ASSERT_TRUE(QFile::exists(copy));

    backend.onJson("POST", u"/chat/api/uploads"_s, 200, {{"attachment", {{"id", "att2"}}}});
    velto::test::await(outbox->flush());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(copy); }, 5000))
        << "the queued copy stayed after it was sent";
}

TEST_F(AttachTest, GroupMeetingOpensItsLinkAndPollSaysWhenItsFormIsMissing)
{
    backend.onJson("POST", u"/chat/api/conversations/k1/group-call"_s, 200,
                   {{"meeting", {{"url", "https://meet.example/r?a=1&b=2"}}}});
    velto::test::await(sheet.groupCall());
    backend.onJson("POST", u"/chat/api/conversations/k1/group-call"_s, 200, {{"ok", true}});
    velto::test::await(sheet.groupCall());
    EXPECT_EQ(opened, QStringList{u"/meet/join?url=https://meet.example/r?a%3D1%26b%3D2"_s});
    EXPECT_TRUE(errors.isEmpty());

    sheet.createPoll();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(errors, QStringList{u"Jajak pendapat belum tersedia di aplikasi desktop."_s});
}

// The poll form takes this conversation as its audience, named only once its record is loaded;
// back from the form, the conversation fetches its newest messages once, where the poll stands.
TEST_F(AttachTest, PollFormIsNamedAfterTheLoadedRecordOnly)
{
    velto::core::RouteTable::registerView(u"PollFormScreen"_s, QUrl(u"qrc:/poll.qml"_s));
    const int loads = backend.count("GET", kMessages);
    conv->shownAgain();
    sheet.createPoll();
    conv->shownAgain();
    conv->shownAgain();
    EXPECT_TRUE(QTest::qWaitFor([&] { return backend.count("GET", kMessages) > loads; }));
    conv->setInitial({{u"id"_s, u"k1"_s}, {u"type"_s, u"group"_s}, {u"name"_s, u"R&D Tim"_s}});
    sheet.createPoll();
    velto::core::RouteTable::registerView(
        u"PollFormScreen"_s, QUrl(QString::fromUtf16(velto::core::RouteTable::kUnavailableView)));
    EXPECT_EQ(opened, (QStringList{u"/engage/polls/new?conversation=k1"_s,
                                   u"/engage/polls/new?conversation=k1&name=R%26D%20Tim"_s}));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(backend.count("GET", kMessages), loads + 1);
}

TEST_F(AttachTest, DocumentPickerSearchesQuietlyAndKeepsOnlyDocuments)
{
    backend.on("GET", u"/chat/api/mentions"_s,
               [](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                   const QString q = request.query.queryItemValue(u"q"_s);
                   Json results = Json::array(
                       {{{"kind", "user"}, {"name", "Ayu"}},
                        {{"kind", "document"}, {"name", q.toStdString()}, {"size", 2048}},
                        {{"kind", "document"}, {"title", "Tanpa nama"}, {"size", "1.5"}}});
                   r.json(200, {{"results", results}});
               });
    velto::chat::DocumentPickerState docs;
    QSignalSpy chosen(&docs, &velto::chat::SearchPickerState::chosen);
    EXPECT_TRUE(docs.isLoading());
    docs.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !docs.isLoading(); }, 5000));
    ASSERT_EQ(docs.rows().size(), 2);
    EXPECT_EQ(docs.rows()[0].toMap()[u"title"_s], u"dokumen"_s);
    EXPECT_EQ(docs.rows()[0].toMap()[u"line"_s].toString().left(10), u"Dokumen · "_s);
    EXPECT_EQ(docs.rows()[1].toMap()[u"line"_s], u"Dokumen"_s) << "a fractional size counts as 0";

    backend.clearRequests();
    docs.setText(u" rap"_s);
    env.clock.advance(100ms);
    docs.setText(u" rapat  "_s);
    env.clock.advance(249ms);
    EXPECT_EQ(backend.count("GET", u"/chat/api/mentions"_s), 0);
    env.clock.advance(1ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !docs.isLoading(); }, 5000));
    EXPECT_EQ(backend.count("GET", u"/chat/api/mentions"_s), 1);
    EXPECT_EQ(backend.requests().last().query.queryItemValue(u"q"_s), u"rapat"_s);

    docs.choose(1);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].toString(), u"Tanpa nama"_s);
    EXPECT_EQ(Json::parse(chosen[0][1].toString().toStdString())["kind"], "document");

    // A failed search reads as nothing found.
    backend.onJson("GET", u"/chat/api/mentions"_s, 500, {{"error", "x"}});
    velto::test::await(docs.search(u"x"_s));
    EXPECT_TRUE(docs.rows().isEmpty());
}

} // namespace
