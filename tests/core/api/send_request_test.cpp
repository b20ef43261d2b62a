#include "tests/core/api/api_fixture.h"

#include "core/api/multipart_form.h"
#include "core/api/stream_response.h"

#include <QFile>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::core::MultipartForm;
using velto::core::VovOda;
using velto::test::ApiTest;
using velto::test::await;
using velto::test::kNoConnection;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

class SendOnceTest : public ApiTest
{
protected:
    // The file to upload: larger than one read of the network layer, so that it passes the
    // wrapper in pieces.
    static QByteArray fileContent()
    {
        QByteArray content("%PDF-1.7 bukti\n");
        for (int i = 0; content.size() < 300'000; ++i)
            content += QByteArray::number(i) + ' ';
        return content;
    }

    QString fileOf(const QByteArray &content)
    {
        const QString path = env.path(u"bukti.pdf"_s);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            ADD_FAILURE() << "cannot write the file to upload";
        return path;
    }

    // A new client whose connection to the server carried one answered request already, as the
    // program's does after its first screen: the request under test goes out on a kept-alive
    // connection.
    void freshWarmClient()
    {
        client = std::make_unique<VovOda>(backend.baseUrl());
        client->setTimeouts({std::chrono::milliseconds(3000), std::chrono::milliseconds(1000),
                             std::chrono::milliseconds(5000), std::chrono::milliseconds(30000)});
        backend.onJson("GET", u"/halo"_s, 200, {{"ok", true}});
        await(client->get(u"/halo"_s));
    }
};

struct Sender
{
    const char *label;
    QByteArray method;
    QString path;
    // Sends the request and returns what the caller heard (outcome()).
    std::function<QString(VovOda &)> send;
};

// "ok", the message of a failure without an answer, or the status of one with an answer.
template <typename T>
QString outcome(QCoro::Task<T> task)
{
    try {
        await(std::move(task));
        return u"ok"_s;
    } catch (const velto::core::ApiException &e) {
        return e.status() == 0 ? e.message() : u"status %1"_s.arg(e.status());
    }
}

std::vector<Sender> changingSenders(const QString &file)
{
    return {
        {"post", "POST", u"/mail/send"_s,
         [](VovOda &c) {
             return outcome(c.post(u"/mail/send"_s, Json{{"draft", {{"subject", "Re: Rapat"}}}}));
         }},
        {"patch", "PATCH", u"/tugas/t1"_s,
         [](VovOda &c) {
             return outcome(c.patch(u"/tugas/t1"_s, Json{{"done", true}}));
         }},
        {"delete", "DELETE", u"/tugas/t2"_s,
         [](VovOda &c) { return outcome(c.del(u"/tugas/t2"_s)); }},
        // The file is the form's first part, so the file itself is read through the wrapper.
        {"upload", "POST", u"/perjalanan/p1/bukti"_s,
         [file](VovOda &c) { return outcome(c.upload(u"/perjalanan/p1/bukti"_s, file)); }},
        {"form", "POST", u"/absensi/clock"_s,
         [](VovOda &c) {
             MultipartForm form;
             form.setBytes(u"foto"_s, "JPEG", u"wajah.jpg"_s, u"image/jpeg"_s);
             form.setField(u"captureId"_s, u"c-1"_s);
             return outcome(c.postForm(u"/absensi/clock"_s, form));
         }},
        {"stream", "POST", u"/ai/approvals/a1"_s,
         [](VovOda &c) {
             VovOda::StreamOptions options;
             options.data = std::make_shared<const Json>(Json{{"decision", "approve"}});
             return outcome(c.stream(u"/ai/approvals/a1"_s, options));
         }},
    };
}

// The server reads the request and closes the connection without a word; a repeat would hear
// that the first one was carried out. The request reached the server once, and the caller hears
// that there was no answer.
TEST_F(SendOnceTest, ARequestThatChangesStateIsSentOnceWhenItsConnectionClosesUnanswered)
{
    const QString file = fileOf(fileContent());
    for (const Sender &sender : changingSenders(file)) {
        freshWarmClient();
        auto seen = std::make_shared<int>(0);
        backend.on(sender.method, sender.path, [seen](const RecordedRequest &, Responder r) {
            if ((*seen)++ == 0)
                r.drop();
            else
                r.json(409, {{"error", "Persetujuan ini sudah diputuskan."}});
        });
        EXPECT_EQ(sender.send(*client), kNoConnection) << sender.label;
        EXPECT_EQ(backend.count(sender.method, sender.path), 1) << sender.label;
    }

    // A read, and a PUT of a whole record, may be sent again by the HTTP layer (once, now and
    // then twice); the caller hears the same.
    const std::vector<Sender> repeatable{
        {"get", "GET", u"/tugas"_s, [](VovOda &c) { return outcome(c.get(u"/tugas"_s)); }},
        {"put", "PUT", u"/catatan/n1"_s,
         [](VovOda &c) {
             return outcome(c.put(u"/catatan/n1"_s, Json{{"text", "isi"}}));
         }},
    };
    for (const Sender &sender : repeatable) {
        freshWarmClient();
        backend.on(sender.method, sender.path,
                   [](const RecordedRequest &, Responder r) { r.drop(); });
        EXPECT_EQ(sender.send(*client), kNoConnection) << sender.label;
        EXPECT_GE(backend.count(sender.method, sender.path), 1) << sender.label;
    }
}

// Answered requests go out as before, body and all, once each.
TEST_F(SendOnceTest, AnsweredRequestsAreSentOnceWithTheirWholeBody)
{
    const QString file = fileOf(fileContent());
    for (const Sender &sender : changingSenders(file)) {
        freshWarmClient();
        backend.on(sender.method, sender.path, [](const RecordedRequest &, Responder r) {
            r.json(200, {{"ok", true}});
        });
        EXPECT_EQ(sender.send(*client), u"ok"_s) << sender.label;
        EXPECT_EQ(backend.count(sender.method, sender.path), 1) << sender.label;
    }
    const auto sent = [this](const QByteArray &method, const QString &path) {
        for (const RecordedRequest &request : backend.requests()) {
            if (request.method == method && request.path == path)
                return request;
        }
        return RecordedRequest{};
    };
    EXPECT_EQ(sent("POST", u"/mail/send"_s).json(), (Json{{"draft", {{"subject", "Re: Rapat"}}}}));
    EXPECT_EQ(sent("PATCH", u"/tugas/t1"_s).json(), (Json{{"done", true}}));
    EXPECT_EQ(sent("DELETE", u"/tugas/t2"_s).body, QByteArray());
    const auto upload = sent("POST", u"/perjalanan/p1/bukti"_s).multipart();
    ASSERT_EQ(upload.size(), 1u);
    EXPECT_EQ(upload[0].filename, "bukti.pdf");
    EXPECT_TRUE(upload[0].data == fileContent());
    const auto form = sent("POST", u"/absensi/clock"_s).multipart();
    ASSERT_EQ(form.size(), 2u);
    EXPECT_EQ(form[0].filename, "wajah.jpg");
    EXPECT_EQ(form[0].contentType, "image/jpeg");
    EXPECT_EQ(form[0].data, "JPEG");
    EXPECT_EQ(form[1].name, "captureId");
    EXPECT_EQ(form[1].data, "c-1");
    EXPECT_EQ(sent("POST", u"/ai/approvals/a1"_s).json(), (Json{{"decision", "approve"}}));
}

// A server that answers with a redirect asks for the body itself: it goes to the new address
// whole, and is again sent only once there.
TEST_F(SendOnceTest, ARedirectThatKeepsTheMethodSendsTheBodyToItsTarget)
{
    const QString file = fileOf(fileContent());
    for (const int status : {307, 308}) {
        backend.clearRequests();
        // The redirect closes its connection: Qt, following a redirect of a request with a body
        // that came on a kept-alive connection, now and then sends the redirected request once
        // more and fails the reply, whatever the body is read from.
        backend.on("POST", u"/lama"_s, [this, status](const RecordedRequest &, Responder r) {
            r.addHeader("Connection", "close");
            r.redirect(status, backend.address(u"/v1/baru"_s));
        });
        backend.on("POST", u"/baru"_s, [](const RecordedRequest &req, Responder r) {
            r.json(200, {{"got", req.multipart().empty()
                                     ? req.json()
                                     : Json(req.multipart().at(1).data.toStdString())}});
        });
        EXPECT_EQ(await(client->post(u"/lama"_s, Json{{"a", 1}})), (Json{{"got", {{"a", 1}}}}))
            << status;
        VovOda::UploadOptions options;
        options.fields = {{u"catatan"_s, u"parkir"_s}};
        EXPECT_EQ(await(client->upload(u"/lama"_s, file, options)),
                  (Json{{"got", fileContent().toStdString()}}))
            << status;
        EXPECT_EQ(backend.count("POST", u"/baru"_s), 2) << status;

        // The target closing the connection unanswered does not earn the body a third trip.
        backend.on("POST", u"/baru"_s, [](const RecordedRequest &, Responder r) { r.drop(); });
        freshWarmClient();
        EXPECT_EQ(failureOf(client->post(u"/lama"_s, Json{{"a", 1}}))->message(), kNoConnection)
            << status;
        EXPECT_EQ(backend.count("POST", u"/baru"_s), 3) << status;
    }
}

} // namespace
