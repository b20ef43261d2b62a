// Registering an incoming letter: what the form starts with, the save body, the checks, the pages
// uploaded one after another, and a retry after a failed upload that changes the letter it
// already made and sends only the missing pages.
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/letters/incoming_letter_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/through_qml.h"

#include <QDate>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::await;
using velto::test::Responder;
namespace letters = velto::center::letters;

namespace {

// The cases drive one form state against a scripted backend: answers are registered first, the
// form is filled, a save is run, and then the recorded requests and emitted signals are read back.
// The fixture signs in, publishes its CenterApi as the shared instance and loads the session
// before a test body starts. An answer has to be in place before the call that needs it. Requests
// pile up for the whole test, so a check after a second save still sees those of the first. This
// helper wraps data in the success envelope the scripted answers share.
Json incomingAnswer(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

class IncomingLetter : public velto::test::ApiTest
{
protected:
    // The sign-in and both answers come before loadSession, which is awaited so that a test body
    // starts with the session already loaded.
    IncomingLetter() : center(*client)
    {
        signIn();
        // The instance is a pointer to a member of this fixture, which is why the destructor has
        // to take it back.
        CenterApi::setInstance(&center);
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       incomingAnswer({{"user", {{"id", 101}}},
                                       {"permissions", {"operational:letter:create"}}}));
        // One of the three types should survive the form's filter: t-out applies to the other
        // direction and t-old is switched off. t-in carries no is_active key, so a missing flag
        // has to count as active.
        backend.onJson(
            "GET", u"/center/api/v1/letters/types"_s, 200,
            incomingAnswer({{{"id", "t-out"}, {"name", "Undangan"}, {"applies_to", "out"}},
                            {{"id", "t-in"}, {"name", "Surat Masuk"}, {"applies_to", "in"}},
                            {{"id", "t-old"}, {"applies_to", "in"}, {"is_active", false}}}));
        (void)await(center.loadSession());
    }
    // A destructor body runs before the members are destroyed, so the shared pointer is cleared
    // while center still exists.
    ~IncomingLetter() override { CenterApi::setInstance(nullptr); }

    // Writes n real files numbered from 1, so files(3) gives halaman-1.jpg to halaman-3.jpg. The
    // number in the name is what lets the upload test tell the pages apart. Each QFile closes at
    // the end of its loop pass, so the content is on disk before a path is used.
    QStringList files(int n)
    {
        QStringList out;
        for (int i = 1; i <= n; ++i) {
            QFile file(dir.filePath(u"halaman-%1.jpg"_s.arg(i)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("halaman " + QByteArray::number(i));
            out << file.fileName();
        }
        return out;
    }
    // Returns the matching requests in the order they were recorded. The path is matched by its
    // beginning, so asking for the letters path also returns uploads to /letters/41/attachments;
    // an empty result therefore rules out both a new letter and a page upload.
    QList<velto::test::RecordedRequest> sent(const QByteArray &method, const QString &prefix)
    {
        QList<velto::test::RecordedRequest> out;
        for (const auto &request : backend.requests())
            if (request.method == method && request.path.startsWith(prefix))
                out << request;
        return out;
    }

    CenterApi center;
    QTemporaryDir dir;
};

TEST_F(IncomingLetter, ANewOneStartsTodayAndSendsItsBodyInOrder)
{
    letters::IncomingLetterState incoming(center);
    await(incoming.loadTypes());
    // The expected day is taken in local time from the test clock: at 20:00 UTC a machine at UTC+7
    // is already on the next date.
    const QString today = env.clock.now().toLocalTime().date().toString(Qt::ISODate);
    EXPECT_EQ(incoming.date(), today);
    EXPECT_EQ(incoming.received(), today);
    EXPECT_EQ(incoming.confidentiality(), u"biasa"_s);
    EXPECT_EQ(incoming.typeChoices().size(), 1); // incoming and active types only

    // Blank subject and sender: both messages, nothing sent.
    incoming.setText(u"sender"_s, u"   "_s);
    // Two fields fail in the save below, yet one haptic is expected: the signal belongs to the
    // refused save, not to each message.
    QSignalSpy haptics(&incoming, &letters::IncomingLetterState::haptic);
    EXPECT_FALSE(await(incoming.runSave()));
    EXPECT_EQ(incoming.subjectError(), u"Perihal wajib diisi"_s);
    EXPECT_EQ(incoming.senderError(), u"Pengirim wajib diisi"_s);
    EXPECT_EQ(haptics.count(), 1);
    EXPECT_TRUE(sent("POST", u"/center/api/v1/letters"_s).isEmpty());

    // The padding is there to be trimmed: the body below must hold "Dinas PU" and "Undangan
    // rapat".
    incoming.setText(u"sender"_s, u"  Dinas PU  "_s);
    incoming.setText(u"subject"_s, u" Undangan rapat "_s);
    incoming.chooseType(u"t-in"_s);
    backend.onJson("POST", u"/center/api/v1/letters"_s, 201, incomingAnswer({{"id", "77"}}));
    // Both spies start after the refused save, so they count what the successful one emits.
    QSignalSpy saved(&incoming, &letters::IncomingLetterState::saved);
    QSignalSpy toasts(&incoming, &letters::IncomingLetterState::toast);
    EXPECT_TRUE(await(incoming.runSave()));
    const auto posts = sent("POST", u"/center/api/v1/letters"_s);
    ASSERT_EQ(posts.size(), 1); // no pages: the POST alone
    // Comparing the dumped text covers the whole body at once: an extra or missing key fails, and
    // optional fields left blank must be sent as null instead of being left out.
    EXPECT_EQ(posts[0].json().dump(), Json({{"direction", "in"},
                                            {"letter_type_id", "t-in"},
                                            {"reference_number", nullptr},
                                            {"letter_date", today.toStdString()},
                                            {"received_date", today.toStdString()},
                                            {"subject", "Undangan rapat"},
                                            {"counterparty_name", "Dinas PU"},
                                            {"counterparty_address", nullptr},
                                            {"crm_client_id", nullptr},
                                            {"classification_code", nullptr},
                                            {"confidentiality", "biasa"},
                                            {"summary", nullptr},
                                            {"project_id", nullptr}})
                                          .dump());
    // Stops here if nothing was emitted, because the next line indexes the first signal.
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved[0][0].toMap()[u"id"_s], u"77"_s);
    EXPECT_EQ(toasts.last()[0].toString(), u"Surat masuk diregistrasi"_s);
}

TEST_F(IncomingLetter, EditingKeepsItsDaysAndTypeAndNeverUploads)
{
    letters::IncomingLetterState incoming(center);
    // The type t-gone is not in the list the backend offers, received_date is absent, and the id
    // holds a slash; the checks below follow these three through to the request.
    incoming.open(Json{{"id", "9/1"},
                       {"direction", "in"},
                       {"letter_type_id", "t-gone"},
                       {"letter_date", "2026-11-03T10:00:00Z"},
                       {"subject", "Lama"},
                       {"counterparty_name", "PT A"}});
    // The types arrive after the letter is set, so loading them must not replace the letter's own
    // type.
    await(incoming.loadTypes());
    EXPECT_EQ(incoming.date(), u"2026-11-03"_s);
    // A missing received date stays blank instead of becoming today, as it would on a new letter.
    // The unknown type also shows blank, but its id is kept and sent back.
    EXPECT_EQ(incoming.fieldsShown()[u"received"_s], u""_s);
    EXPECT_EQ(incoming.fieldsShown()[u"type"_s], u""_s);
    incoming.appendPages(files(1)); // not offered when editing; never sent
    // The slash in id 9/1 is encoded as %2F, which keeps the id a single path segment.
    backend.onJson("PUT", u"/center/api/v1/letters/9%2F1"_s, 200, incomingAnswer({{"id", "9/1"}}));
    QSignalSpy toasts(&incoming, &letters::IncomingLetterState::toast);
    EXPECT_TRUE(await(incoming.runSave()));
    const auto puts = sent("PUT", u"/center/api/v1/letters/9%2F1"_s);
    ASSERT_EQ(puts.size(), 1);
    EXPECT_EQ(puts[0].json()["received_date"], nullptr);
    EXPECT_EQ(puts[0].json()["letter_type_id"], "t-gone");
    EXPECT_TRUE(sent("POST", u"/center/api/v1/letters"_s).isEmpty());
    EXPECT_EQ(toasts.last()[0].toString(), u"Surat masuk diperbarui"_s);
}

// The ids are stored as numbers and must reach the path and body as text with the same digits. The
// trip through QML matters because a JavaScript number is exact only up to 2^53.
TEST_F(IncomingLetter, AStoredLetterHandedThroughQmlIsSavedToItsOwnIdWithItsLinks)
{
    using velto::test::bigId;
    using velto::test::kBigId;
    using velto::test::kBigId2;
    const QString path = u"/center/api/v1/letters/"_s + bigId();
    backend.onJson("PUT", path, 200, incomingAnswer({{"id", kBigId}}));
    const Json stored = {{"id", kBigId},
                         {"direction", "in"},
                         {"letter_type_id", kBigId2},
                         {"letter_date", "2026-11-03T10:00:00Z"},
                         {"subject", "Lama"},
                         {"counterparty_name", "PT A"},
                         {"crm_client_id", kBigId2},
                         {"project_id", kBigId}};
    letters::IncomingLetterState incoming(center);
    QSignalSpy toasts(&incoming, &letters::IncomingLetterState::toast);
    // IncomingLetterScreen: the detail's letter set on the form, then "Simpan".
    velto::test::handFromQml(incoming, velto::core::toVariant(stored),
                             u"state.letter = record; state.save()"_s);
    // The save is started from QML, so there is no task to await; the test polls for up to five
    // seconds until the request is recorded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sent("PUT", path).isEmpty(); }, 5000));
    const Json body = sent("PUT", path).front().json();
    EXPECT_EQ(body["letter_type_id"], QString::number(kBigId2).toStdString());
    EXPECT_EQ(body["crm_client_id"], QString::number(kBigId2).toStdString());
    EXPECT_EQ(body["project_id"], bigId().toStdString());
}

TEST_F(IncomingLetter, AClientFillsOnlyBlankSenderTexts)
{
    letters::IncomingLetterState incoming(center);
    // The address is blank, so the sender address has to fall back to the city.
    const QVariantMap client{
        {u"id"_s, u"c1"_s},
        {u"name"_s, u"PT Maju"_s},
        {u"raw"_s, QVariantMap{{u"address"_s, u""_s}, {u"city"_s, u"Bandung"_s}}}};
    incoming.chooseCrm(client);
    EXPECT_EQ(incoming.texts()[u"sender"_s], u"PT Maju"_s);
    EXPECT_EQ(incoming.texts()[u"senderAddr"_s], u"Bandung"_s);
    incoming.setText(u"sender"_s, u"Dinas"_s);
    incoming.setText(u"senderAddr"_s, u"Jl. A"_s);
    // The same client is chosen again, now over typed texts, which must both stay as they are.
    incoming.chooseCrm(client);
    EXPECT_EQ(incoming.texts()[u"sender"_s], u"Dinas"_s);
    EXPECT_EQ(incoming.texts()[u"senderAddr"_s], u"Jl. A"_s);
}

TEST_F(IncomingLetter, PagesShowAndUploadInOrderAndARetrySendsOnlyWhatIsMissing)
{
    letters::IncomingLetterState incoming(center);
    // These paths need not exist, since the page rows are derived from the names: an upper-case
    // extension still counts as an image, and a backslash path is cut to its file name.
    incoming.appendPages({u"/tmp/SCAN.JPG"_s, u"C:\\berkas\\surat.pdf"_s});
    const QVariantList shown = incoming.pages();
    EXPECT_TRUE(shown[0].toMap()[u"image"_s].toBool());
    EXPECT_FALSE(shown[1].toMap()[u"image"_s].toBool());
    EXPECT_EQ(shown[1].toMap()[u"name"_s], u"surat.pdf"_s);
    EXPECT_EQ(shown[1].toMap()[u"icon"_s], u"picture_as_pdf"_s);
    // After the first removal the second page moves to index 0, so the same call twice empties the
    // list.
    incoming.removePage(0);
    incoming.removePage(0);
    EXPECT_TRUE(incoming.pages().isEmpty());

    const QStringList pages = files(3);
    incoming.appendPages(pages);
    incoming.setText(u"sender"_s, u"Dinas"_s);
    incoming.setText(u"subject"_s, u"Surat"_s);
    int posts = 0;
    // The first letter made gets id 41 and a second would get 42, so the attachment path below
    // fits the first one alone.
    backend.on("POST", u"/center/api/v1/letters"_s, [&posts](const auto &, Responder r) {
        r.json(201, incomingAnswer({{"id", std::to_string(40 + ++posts)}}));
    });
    backend.onJson("PUT", u"/center/api/v1/letters/41"_s, 200, incomingAnswer({{"id", "41"}}));
    int uploads = 0;
    QStringList captions;
    // Collects the distinct captions shown while progress is visible, in order of appearance.
    QObject::connect(&incoming, &letters::IncomingLetterState::changed, &incoming, [&] {
        if (incoming.showProgress() && !captions.contains(incoming.progressCaption()))
            captions << incoming.progressCaption();
    });
    backend.on("POST", u"/center/api/v1/letters/41/attachments"_s,
               [&uploads, &incoming](const auto &, Responder r) {
                   // A page removed while the save runs is not skipped: editing waits.
                   incoming.removePage(0);
                   // The counter runs across both saves: upload 1 succeeds, 2 fails, and 3 and 4
                   // belong to the retry.
                   if (++uploads == 2)
                       return r.json(500, {{"success", false}, {"message", "Gagal"}});
                   r.json(200, incomingAnswer({{"id", "a"}}));
               });
    EXPECT_FALSE(await(incoming.runSave()));
    EXPECT_FALSE(incoming.errorNote().isEmpty());
    // The page already uploaded stays listed after the failure, and the removals tried during the
    // uploads had no effect.
    EXPECT_EQ(incoming.pages().size(), 3);
    // The caption counts finished pages, and page 3 is not tried once page 2 has failed, so 2/3
    // does not appear.
    EXPECT_EQ(captions, QStringList({u"Mengunggah lampiran 0/3"_s, u"Mengunggah lampiran 1/3"_s}));

    EXPECT_TRUE(await(incoming.runSave()));
    EXPECT_EQ(posts, 1); // the retry changes letter 41 instead of making a second one
    EXPECT_EQ(sent("PUT", u"/center/api/v1/letters/41"_s).size(), 1);
    const auto files = sent("POST", u"/center/api/v1/letters/41/attachments"_s);
    ASSERT_EQ(files.size(), 4); // 1, 2 (failed), then 2 and 3 again; never 1 twice
    const QStringList names{u"halaman-1.jpg"_s, u"halaman-2.jpg"_s, u"halaman-2.jpg"_s,
                            u"halaman-3.jpg"_s};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(QString::fromUtf8(files[i].multipart().at(0).filename), names[i]);
    // The retry sends two pages but reaches 3/3, because the page stored by the first save still
    // counts.
    EXPECT_TRUE(captions.contains(u"Mengunggah lampiran 3/3"_s));
}

} // namespace
