// The letter detail's dispositions and attachments: what the cards show to whom, the follow-up
// and create requests, and the uploads against a fake back-end.
#include "core/platform/file_picker.h"
#include "core/platform/launcher.h"
#include "features/center/core/center_api.h"
#include "features/center/form/form_page_state.h"
#include "features/center/letters/disposition_sheet_state.h"
#include "features/center/letters/letter_cards.h"
#include "features/center/letters/letter_detail_state.h"
#include "features/center/letters/letters_common.h"
#include "features/center/letters/letters_ui.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"
#include "widgets/velto_one_app_state.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::await;
using velto::test::Responder;
namespace letters = velto::center::letters;
namespace cards = velto::center::letters::cards;

namespace {

// Takes the payload by value, so the fixture can pass its letter member as it stands and still
// hold it for the next request. The failing replies in the tests below are written out by hand,
// with success false and a message.
Json answer(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// QVariantList::value gives an empty variant past the end, so an index without a row reads as an
// empty map: its flags are false and its texts empty, with no crash.
QVariantMap rowOf(const QVariantMap &card, int index)
{
    return card.value(u"rows"_s).toList().value(index).toMap();
}

TEST(DispositionsCard, WhoSeesTheCardAndWhoOpensItsRows)
{
    // Row 1 goes from user 7 to user 8. Row 2 is addressed to user 101, names no sender and
    // carries a status word the card has no label for, so it covers the fallbacks checked at the
    // end of the test.
    const Json rows = Json::array({
        {{"id", "1"},
         {"from_user_id", "7"},
         {"from_user_name", "Budi"},
         {"to_user_id", "8"},
         {"to_user_name", "Sari Contoh"},
         {"status", "in_progress"},
         {"instruction", "Cek"},
         {"response_note", "Sudah"},
         {"due_date", "2026-12-20"}},
        {{"id", "2"}, {"to_user_id", "101"}, {"to_user_name", "Dewi"}, {"status", "diarsip"}},
    });
    struct Case
    {
        const char *status;
        Json dispositions;
        cards::DisposeRights rights;
        bool show;
        bool create;
        // The expected flag of the row at the same index; left empty, the case checks no rows.
        std::vector<bool> openable;
    };
    // User 7 sent row 1 and user 8 received it, so either may open it, while 101 received row 2
    // and opens that one. User 55 appears in neither row and opens both once the last flag of the
    // rights is set; that flag does not bring the create button with it.
    const Case cases[] = {
        // No rows: the card only for those who may dispose.
        {"draft", Json::array(), {u"101"_s, true, true}, true, true, {}},
        {"draft", Json::array(), {u"101"_s, false, false}, false, false, {}},
        {"cancelled", Json::array(), {u"101"_s, true, true}, false, false, {}},
        // A cancelled letter loses the button, not the rows of those involved.
        {"cancelled", rows, {u"7"_s, true, false}, true, false, {true, false}},
        {"sent", rows, {u"8"_s, false, false}, true, false, {true, false}},
        {"sent", rows, {u"101"_s, false, false}, true, false, {false, true}},
        {"sent", rows, {u"55"_s, false, false}, true, false, {false, false}},
        {"sent", rows, {u"55"_s, false, true}, true, false, {true, true}},
    };
    for (const Case &c : cases) {
        // Several cases share the status "sent", so the trace needs the user id as well to tell
        // which one failed.
        SCOPED_TRACE(testing::Message() << c.status << " as " << c.rights.me.toStdString());
        const Json letter = {{"status", c.status}, {"dispositions", c.dispositions}};
        const QVariantMap card = cards::dispositionsCard(letter, c.rights);
        EXPECT_EQ(card.value(u"show"_s).toBool(), c.show);
        EXPECT_EQ(card.value(u"canCreate"_s).toBool(), c.create);
        for (size_t i = 0; i < c.openable.size(); ++i)
            EXPECT_EQ(rowOf(card, static_cast<int>(i)).value(u"openable"_s).toBool(),
                      c.openable[i]);
    }

    // The letter has no status and the rights hold just the user id, which is enough for the title
    // and the row texts: neither depends on who may dispose.
    const QVariantMap card = cards::dispositionsCard({{"dispositions", rows}}, {u"101"_s});
    EXPECT_EQ(card.value(u"title"_s), u"Disposisi · 2"_s);
    const QVariantMap first = rowOf(card, 0);
    EXPECT_EQ(first.value(u"route"_s), u"Budi → Sari Contoh"_s);
    EXPECT_EQ(first.value(u"statusLabel"_s), u"Diproses"_s);
    // The initials are the recipient's: "Sari Contoh" gives SC, while the sender Budi would give a
    // B.
    EXPECT_EQ(first.value(u"initials"_s), u"SC"_s);
    // Only the end of the text is pinned: due_date 2026-12-20 becomes "batas 20 Des 2026". The
    // whole text is printed on failure, because EXPECT_TRUE by itself would report nothing but
    // false.
    EXPECT_TRUE(first.value(u"meta"_s).toString().endsWith(u"batas 20 Des 2026"_s))
        << first.value(u"meta"_s).toString().toStdString();
    const QVariantMap second = rowOf(card, 1);
    // Row 2 has no from_user_name, so the sender's side of the route falls back to "Sistem".
    EXPECT_EQ(second.value(u"route"_s), u"Sistem → Dewi"_s);
    EXPECT_TRUE(second.value(u"mine"_s).toBool());
    // A status without a label is shown as the server sent it, in the warn tone, so an unexpected
    // word stays visible instead of leaving the chip blank.
    EXPECT_EQ(second.value(u"statusLabel"_s), u"diarsip"_s);
    EXPECT_EQ(second.value(u"statusTone"_s), u"warn"_s);
}

TEST(AttachmentsCard, AddingByStatusDeletingOnlyOnDrafts)
{
    for (const char *status : {"draft", "review", "signed", "sent", "archived", "cancelled"}) {
        SCOPED_TRACE(status);
        // The expected rule is written out here: archived and cancelled close the list, the other
        // four statuses leave it open.
        const bool open = std::string(status) != "archived" && std::string(status) != "cancelled";
        EXPECT_EQ(cards::attachmentsCard({{"status", status}}, true).value(u"canAdd"_s).toBool(),
                  open);
        // Without the right passed as the second argument, adding stays off in all six statuses,
        // the open ones included.
        EXPECT_FALSE(
            cards::attachmentsCard({{"status", status}}, false).value(u"canAdd"_s).toBool());
        // The menu has two entries that do not depend on the status; the third, for deleting,
        // needs both a draft and the right. The call after the loop drops the right on a draft and
        // is back at two.
        const QVariantList menu = cards::attachmentMenu({}, QString::fromUtf8(status), true);
        EXPECT_EQ(menu.size(), std::string(status) == "draft" ? 3 : 2);
    }
    EXPECT_EQ(cards::attachmentMenu({}, u"draft"_s, false).size(), 2);

    // A full digest of 64 hex digits is shortened to its first eight and last six around an
    // ellipsis. The entry sits at index 1 of the menu.
    const QString hash = u"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"_s;
    const QVariantList menu =
        cards::attachmentMenu({{"sha256", hash.toStdString()}}, u"draft"_s, true);
    EXPECT_EQ(menu[1].toMap().value(u"label"_s), u"SHA-256 01234567…abcdef"_s);
    // Sixteen digits are shown whole, so a short value is not cut down to a label that hides part
    // of it.
    EXPECT_EQ(
        cards::attachmentMenu({{"sha256", "0123456789abcdef"}}, u"draft"_s, true)[1].toMap().value(
            u"label"_s),
        u"SHA-256 0123456789abcdef"_s);

    const QVariantMap card =
        cards::attachmentsCard({{"attachments", Json::array({{{"id", "a1"},
                                                              {"file_name", "denah.pdf"},
                                                              {"content_type", "application/pdf"},
                                                              {"size_bytes", 2048}}})}},
                               true);
    EXPECT_EQ(card.value(u"title"_s), u"Lampiran · 1"_s);
    // 2048 bytes are 2 units of 1024, so the subtitle starts with 2; the rest of the text is left
    // open here.
    EXPECT_TRUE(rowOf(card, 0).value(u"subtitle"_s).toString().startsWith(u"2"_s));
    // An empty file_name counts as missing: the fallback gives the file a usable name.
    EXPECT_EQ(cards::attachmentFileName({{"file_name", ""}}), u"lampiran"_s);
    // One file is announced without a number, several with their count in front.
    EXPECT_EQ(cards::uploadedText(1), u"Lampiran diunggah"_s);
    EXPECT_EQ(cards::uploadedText(3), u"3 lampiran diunggah"_s);
}

// A server may send null where a yes/no is expected: it reads as absent instead of throwing.
TEST(LetterFlags, NullAndOtherKindsReadAsTheFallback)
{
    const Json record = {{"on", true}, {"off", false}, {"none", nullptr}, {"text", "true"}};
    // The fallbacks are chosen against the stored value: true is read with fallback false and
    // false with fallback true, so a flagOf that just returned its fallback would fail both lines.
    EXPECT_TRUE(letters::flagOf(record, "on", false));
    EXPECT_FALSE(letters::flagOf(record, "off", true));
    EXPECT_TRUE(letters::flagOf(record, "none", true));
    // The string "true" is not parsed as a yes; a value that is not a boolean gives the fallback,
    // here false.
    EXPECT_FALSE(letters::flagOf(record, "text", false));
    EXPECT_TRUE(letters::flagOf(record, "absent", true));
    // The record itself is null here, not an object with a missing key, and must not throw either.
    EXPECT_FALSE(letters::flagOf(Json(), "on", false));
    // The same null as it arrives in a variant map: a QVariant holding nullptr. The card's content
    // does not matter, only that building it does not throw.
    EXPECT_NO_THROW((void)letters::LettersUi::card(
        {{u"id"_s, u"1"_s}, {u"is_asset_document"_s, QVariant::fromValue(nullptr)}}));
}

// Signs in, installs its own CenterApi as the instance and loads a session for user 101, who may
// edit and dispose. The base class builds the client and the fake back-end first, so center can
// take the client in the initializer list.
class LetterCardsFlow : public velto::test::ApiTest
{
protected:
    LetterCardsFlow() : center(*client)
    {
        signIn();
        CenterApi::setInstance(&center);
        backend.onJson(
            "GET", u"/center/api/v1/auth/me"_s, 200,
            answer({{"user", {{"id", 101}}},
                    {"permissions", {"operational:letter:edit", "operational:letter:dispose"}}}));
        // The id "5/1" must arrive as the single segment 5%2F1; an unencoded slash would miss this
        // route. The reply is built from the letter member at the time of the request, so a change
        // to the member shows in the next load.
        backend.on("GET", u"/center/api/v1/letters/5%2F1"_s,
                   [this](const auto &, Responder r) { r.json(200, answer(letter)); });
        (void)await(center.loadSession());
    }
    // Both instances point at objects that end with the test. Clearing them here also covers a
    // test body that an ASSERT left early.
    ~LetterCardsFlow() override
    {
        velto::core::FilePicker::setInstance(nullptr);
        CenterApi::setInstance(nullptr);
    }

    // Filters the recorded requests by method alone, in the order they arrived. Paths are not
    // compared, so a count covers all requests of that method in the test so far.
    QList<velto::test::RecordedRequest> sent(const QByteArray &method)
    {
        QList<velto::test::RecordedRequest> out;
        for (const auto &request : backend.requests())
            if (request.method == method)
                out << request;
        return out;
    }

    CenterApi center;
    Json letter = {{"id", "5/1"}, {"status", "draft"}};
};

TEST_F(LetterCardsFlow, TheFollowUpSendsReadForAPendingOneAndATrimmedOrNullNote)
{
    int answers = 0;
    backend.on("PATCH", u"/center/api/v1/letters/5%2F1/dispositions/d%201"_s,
               [&answers](const auto &, Responder r) {
                   // The first answer fails: the sheet keeps its choice for the retry.
                   if (answers++ == 0)
                       return r.json(500, {{"success", false}, {"message", "Gagal"}});
                   r.json(200, {{"success", true}});
               });
    letters::DispositionSheetState sheet(center);
    // Set by name through Qt's property system, the way a QML binding reaches it.
    sheet.setProperty("letterId", u"5/1"_s);
    sheet.setDisposition({{u"id"_s, u"d 1"_s}, {u"status"_s, u"pending"_s}});
    // Opening a pending disposition preselects "read", so sending without touching the choice
    // already moves it on.
    EXPECT_EQ(sheet.status(), u"read"_s);
    QSignalSpy saved(&sheet, &letters::DispositionSheetState::saved);

    // A note of nothing but blanks is sent as null, not as an empty string. The request fails, and
    // the sheet must then emit no saved, drop its saving flag and keep "read" for the second try.
    EXPECT_FALSE(await(sheet.send(u"   "_s)));
    EXPECT_EQ(saved.count(), 0);
    EXPECT_FALSE(sheet.isSaving());
    EXPECT_EQ(sheet.status(), u"read"_s);
    EXPECT_TRUE(await(sheet.send(u"  Sudah dikoordinasikan \n"_s)));
    EXPECT_EQ(saved.count(), 1);
    const auto patches = sent("PATCH");
    // Both tries are recorded, the failed one included. ASSERT is needed because the next lines
    // index the list.
    ASSERT_EQ(patches.size(), 2);
    EXPECT_EQ(patches[0].json(), Json({{"status", "read"}, {"response_note", nullptr}}));
    EXPECT_EQ(patches[1].json(),
              Json({{"status", "read"}, {"response_note", "Sudah dikoordinasikan"}}));

    // Unlike pending, this status is kept as it came, although it is not a word the sheet would
    // preselect.
    sheet.setDisposition({{u"id"_s, u"d 2"_s}, {u"status"_s, u"diarsip"_s}});
    EXPECT_EQ(sheet.status(), u"diarsip"_s);
}

TEST_F(LetterCardsFlow, CreatingSendsOneRequestForThePickedUsersInOrder)
{
    backend.onJson("POST", u"/center/api/v1/letters/5%2F1/dispositions"_s, 200,
                   {{"success", true}});
    letters::LetterDetailState detail(center);
    detail.setLetterId(u"5/1"_s);
    await(detail.load());
    QSignalSpy toasts(&detail, &letters::LetterDetailState::toast);
    // The ids 12, 7, 30 are in neither rising nor falling order, so a sorted request body could
    // not pass for the picking order.
    auto *form = detail.dispositionForm({QVariantMap{{u"id"_s, u"12"_s}, {u"name"_s, u"Sari"_s}},
                                         QVariantMap{{u"id"_s, u"7"_s}, {u"name"_s, u"Budi"_s}},
                                         QVariantMap{{u"id"_s, u"30"_s}, {u"name"_s, u"Rina"_s}}});
    EXPECT_EQ(form->subtitle(), u"Sari, Budi, Rina"_s);
    // The instruction is still blank, so submitting puts an error on the field and posts nothing.
    form->submit();
    EXPECT_EQ(form->errors().value(u"instruction"_s), u"Wajib diisi"_s);
    EXPECT_TRUE(sent("POST").isEmpty());

    // Connected after the refused submit, so the wait below is for the accepted one.
    QSignalSpy finished(form, &velto::center::FormPageState::finished);
    form->edit(u"instruction"_s, u" Mohon ditindaklanjuti "_s);
    form->setDay(u"due_date"_s, u"2026-12-24"_s);
    form->submit();
    ASSERT_TRUE(finished.wait());
    const auto posts = sent("POST");
    ASSERT_EQ(posts.size(), 1);
    // Compared as text, which pins the order of the users, the ids as strings and the instruction
    // without its outer blanks.
    EXPECT_EQ(posts[0].json().dump(), Json({{"to_user_ids", {"12", "7", "30"}},
                                            {"instruction", "Mohon ditindaklanjuti"},
                                            {"due_date", "2026-12-24"}})
                                          .dump());
    ASSERT_GE(toasts.count(), 1);
    EXPECT_EQ(toasts.first().at(0), u"Disposisi dikirim"_s);
}

TEST_F(LetterCardsFlow, UploadsRunOneAfterAnotherAndStopAtTheFirstFailure)
{
    // Lives until the end of the test, as the uploads read the files from it; its destructor
    // removes the folder.
    QTemporaryDir dir;
    QStringList paths;
    for (const QString &name : {u"a.pdf"_s, u"b.pdf"_s, u"c.pdf"_s}) {
        // The QFile closes at the end of each turn, so the bytes are on disk before an upload
        // opens the path again.
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
        paths << file.fileName();
    }
    int uploads = 0;
    bool failSecond = false;
    backend.on("POST", u"/center/api/v1/letters/5%2F1/attachments"_s,
               [&](const auto &, Responder r) {
                   // Counts before comparing, so the second upload of a run is number 2. Both
                   // variables are captured by reference and are reset below for the second run.
                   if (++uploads == 2 && failSecond)
                       return r.json(500, {{"success", false}, {"message", "Gagal"}});
                   r.json(200, answer({{"id", "x"}}));
               });
    letters::LetterDetailState detail(center);
    detail.setLetterId(u"5/1"_s);
    await(detail.load());
    QSignalSpy toasts(&detail, &letters::LetterDetailState::toast);

    EXPECT_TRUE(await(detail.uploadAttachments(paths)));
    auto posts = sent("POST");
    ASSERT_EQ(posts.size(), 3);
    // Three separate posts with one part each, not one post with three parts. Matching post i with
    // path i shows that the order of the list was kept.
    for (int i = 0; i < 3; ++i) {
        const auto parts = posts[i].multipart();
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(parts[0].name, "file");
        EXPECT_EQ(QString::fromUtf8(parts[0].filename), QFileInfo(paths[i]).fileName());
    }
    // One toast sums up the whole run instead of one for each file.
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts.first().at(0), u"3 lampiran diunggah"_s);

    uploads = 0;
    failSecond = true;
    // The first run may have reloaded the letter, so the failing run is measured against the count
    // up to here.
    const int loads = backend.count("GET", u"/center/api/v1/letters/5%2F1"_s);
    EXPECT_FALSE(await(detail.uploadAttachments(paths)));
    // Three posts from the first run plus two from this one: a.pdf goes through, b.pdf fails and
    // c.pdf is not tried.
    EXPECT_EQ(sent("POST").size(), 5);
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/letters/5%2F1"_s), loads);
    // The toast's second argument is true for a failure.
    EXPECT_TRUE(toasts.last().at(1).toBool());
}

TEST_F(LetterCardsFlow, ACancelledPickSendsNothing)
{
    velto::core::FakeFilePicker picker;
    // The picker is a local object; the fixture's destructor takes it out of the instance again.
    velto::core::FilePicker::setInstance(&picker);
    letters::LetterDetailState detail(center);
    detail.setLetterId(u"5/1"_s);
    await(detail.load());
    QSignalSpy toasts(&detail, &letters::LetterDetailState::toast);
    detail.addAttachments(u"file"_s);
    ASSERT_EQ(picker.requests.size(), 1u);
    EXPECT_TRUE(picker.requests[0].multiple);
    EXPECT_TRUE(picker.requests[0].filters[0].extensions.contains(u"pptx"_s));
    // Lets queued work run first; otherwise the checks for no request and no toast could pass
    // merely because they came too early.
    QCoreApplication::processEvents();
    EXPECT_TRUE(sent("POST").isEmpty());
    EXPECT_EQ(toasts.count(), 0);
}

} // namespace

namespace {

// "Bagikan tautan verifikasi" on the desktop copies the shared text and says so, and says where
// the file is when its folder opened; with nothing to open the folder it still tells the copy.
TEST_F(LetterCardsFlow, SharingAVerificationSaysWhatItDid)
{
    velto::core::FakeLauncher launcher;
    velto::core::Launcher::setInstance(&launcher);
    // This toast comes from the app-wide state, not from a letter's detail, so the spy listens
    // there.
    QSignalSpy toasts(&velto::core::VeltoOneAppState::instance(),
                      &velto::core::VeltoOneAppState::toastRequested);
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens);
        launcher.result = opens;
        // The copied text is the same in both turns, so without clearing the clipboard the second
        // turn could pass on what the first one left. The spy is emptied so that one toast is
        // expected again.
        toasts.clear();
        QGuiApplication::clipboard()->clear();
        letters::LettersUi::shareVerification(u"SG-502-A1DW"_s, QVariant(u"Izin"_s),
                                              u"https://v.example/verify/SG-502-A1DW"_s);
        ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
        EXPECT_EQ(toasts.at(0).at(0).toString(),
                  opens ? u"Tautan verifikasi disalin. Berkasnya ada di folder yang dibuka."_s
                        : u"Tautan verifikasi disalin."_s);
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  u"Verifikasi dokumen: Izin\nKode: SG-502-A1DW\n"
                  u"https://v.example/verify/SG-502-A1DW"_s);
    }
    // The fixture resets the picker and the CenterApi but not the launcher, so it is taken out
    // here while the local object still exists.
    velto::core::Launcher::setInstance(nullptr);
}

} // namespace
