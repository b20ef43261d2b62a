// The user's personal documents: whose turn it is, the two groups, how a card and the signer rows
// read, and the detail that reloads after a signature and points to the personal data.
#include "features/center/core/center_api.h"
#include "features/center/letters/my_documents.h"
#include "features/center/letters/my_documents_state.h"
#include "tests/core/api/api_fixture.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::await;
using velto::test::Responder;
namespace letters = velto::center::letters;

namespace {

// Builds one signer and leaves out what the caller does not give: a null status and an order of 0
// add no key at all, so the tests can cover absent fields. canSign is Json rather than bool so
// that a wrong kind, such as the string "true", can be passed.
Json signer(Json user, Json canSign, Json status = nullptr, int order = 0)
{
    Json s = {{"user_id", std::move(user)}, {"can_sign_now", std::move(canSign)}};
    if (!status.is_null())
        s["status"] = std::move(status);
    if (order)
        s["sign_order"] = order;
    return s;
}

TEST(MyDocuments, WhoseTurnItIs)
{
    struct Case
    {
        Json signers;
        QString me;
        bool waiting;
    };
    // Three things must hold together: the signer's id equals the user's, can_sign_now is a real
    // true, and the status is pending or absent. A signers entry that is not an object is skipped
    // without an error.
    const std::vector<Case> cases{
        {Json::array({signer("101", true)}), u"101"_s, true},          // no status reads as pending
        {Json::array({signer(101, true, "pending")}), u"101"_s, true}, // a numeric id matches
        {Json::array({signer("101", false, "pending")}), u"101"_s, false}, // not yet my turn
        {Json::array({signer("101", true, "signed")}), u"101"_s, false},
        {Json::array({signer("101", true, "rejected")}), u"101"_s, false},
        {Json::array({signer("101", "true")}), u"101"_s, false}, // only a real true
        {Json::array({signer("12", true), "bukan objek"}), u"101"_s, false},
        {Json::array({signer("101", true)}), u""_s, false}, // no Center user: never
    };
    for (const Case &c : cases)
        EXPECT_EQ(letters::needsMySignature({{"signers", c.signers}}, c.me), c.waiting)
            << c.signers.dump();

    // Document 2 has no signers at all and belongs with the others. The two waiting ones stand
    // around it, so mine[1] being 3 shows that the split keeps the order.
    const std::vector<Json> docs{{{"id", 1}, {"signers", {signer("101", true)}}},
                                 {{"id", 2}},
                                 {{"id", 3}, {"signers", {signer("101", true)}}}};
    const auto [mine, others] = letters::splitMyDocuments(docs, u"101"_s);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[1]["id"], 3);
    ASSERT_EQ(others.size(), 1u);
    // Without a user id nothing can be waiting, so all three documents land in the second group.
    EXPECT_EQ(letters::splitMyDocuments(docs, u""_s).second.size(), 3u);
}

TEST(MyDocuments, CardsAndSignerRows)
{
    // With neither subject nor type name the title falls back to "Dokumen" and the meta line stays
    // empty. The true argument makes the chip tell the turn instead of the review status, and the
    // numeric id 7 comes out as text.
    QVariantMap card = letters::docCard({{"id", 7}, {"status", "review"}}, true);
    EXPECT_EQ(card[u"title"_s], u"Dokumen"_s);
    EXPECT_EQ(card[u"meta"_s], u""_s);
    EXPECT_EQ(card[u"chip"_s], u"Giliran Anda"_s);
    EXPECT_EQ(card[u"id"_s], u"7"_s);
    // Without a subject the type name becomes the title and still opens the meta line, followed by
    // the number and the date, joined with dots.
    card = letters::docCard({{"letter_type_name", "Kontrak"},
                             {"letter_number", "K/1"},
                             {"letter_date", "2026-12-01"},
                             {"status", "archived"}},
                            false);
    EXPECT_EQ(card[u"title"_s], u"Kontrak"_s);
    EXPECT_EQ(card[u"meta"_s], u"Kontrak · K/1 · 1 Des 2026"_s);
    EXPECT_EQ(card[u"chip"_s], u"Arsip"_s);

    // Stored in the order 3, 1, 2, so the rows below come out right only if they are sorted by
    // sign_order. B has no status and counts as pending.
    const Json doc = {
        {"signers",
         {{{"user_id", "3"}, {"signer_name", "C"}, {"sign_order", 3}, {"status", "pending"}},
          {{"user_id", "101"},
           {"signer_name", "A"},
           {"role_label", "Karyawan"},
           {"sign_order", 1},
           {"status", "signed"}},
          {{"user_id", "2"}, {"signer_name", "B"}, {"sign_order", 2}, {"can_sign_now", true}}}}};
    const QVariantList rows = letters::docSigners(doc, u"101"_s);
    ASSERT_EQ(rows.size(), 3);
    const QVariantMap a = rows[0].toMap();
    // The mark "(Anda)" depends on the user id passed in, here 101, which is A's.
    EXPECT_EQ(a[u"title"_s], u"A (Anda)"_s);
    EXPECT_EQ(a[u"subtitle"_s], u"Karyawan"_s); // signed without a time: the role alone
    EXPECT_EQ(a[u"chip"_s], u"Sudah TTD"_s);
    const QVariantMap b = rows[1].toMap();
    EXPECT_EQ(b[u"chip"_s], u"Giliran"_s); // the turn mark follows the server for everyone
    EXPECT_EQ(b[u"tone"_s], u"urgent"_s);
    // C is pending but has no can_sign_now, so the row waits instead of showing a turn.
    EXPECT_EQ(rows[2].toMap()[u"chip"_s], u"Menunggu"_s);
}

TEST(MyDocuments, LocationsKeepTheIdOneSegment)
{
    // Both the slash and the question mark are encoded; left as they are, they would split the id
    // into two segments or start a query. documentIdOf undoes this, and gives an empty id for the
    // list's own location.
    EXPECT_EQ(letters::MyDocumentsState::documentLocation(u"a/b?c"_s),
              u"/documents/mine/a%2Fb%3Fc"_s);
    EXPECT_EQ(letters::MyDocumentsState::documentIdOf(u"/documents/mine/a%2Fb%3Fc"_s), u"a/b?c"_s);
    EXPECT_EQ(letters::MyDocumentsState::documentIdOf(u"/documents/mine"_s), u""_s);
    EXPECT_EQ(letters::MyDocumentDetailState::personalDocumentsLocation(),
              u"/personal-data?tab=dokumen"_s);
}

// The session's answer is registered but not loaded here, so the states under test have to fetch
// the user themselves.
class MyDocumentsFlow : public velto::test::ApiTest
{
protected:
    MyDocumentsFlow() : center(*client)
    {
        signIn();
        CenterApi::setInstance(&center);
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       {{"success", true}, {"data", {{"user", {{"id", 101}}}}}});
    }
    // The instance is cleared in the destructor body, which runs before the center member is
    // destroyed.
    ~MyDocumentsFlow() override { CenterApi::setInstance(nullptr); }

    CenterApi center;
};

TEST_F(MyDocumentsFlow, TheListLoadsTheUserFirstAndGroupsItsDocuments)
{
    backend.onJson("GET", u"/center/api/v1/me/documents"_s, 200,
                   {{"success", true},
                    {"data",
                     {{{"id", 1}, {"subject", "PKWT"}, {"signers", {signer(101, true)}}},
                      {{"id", 2}, {"subject", "SK"}, {"status", "signed"}}}}});
    letters::MyDocumentsState list(center);
    await(list.load());
    // The one request comes from load() itself: the list needs the user's id before it can tell
    // whose turn it is.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/auth/me"_s), 1);
    EXPECT_EQ(list.waitingTitle(), u"Perlu ditandatangani · 1"_s);
    // Document 1 names 101 as its signer and may be signed now; document 2 has no signers and goes
    // to the others.
    ASSERT_EQ(list.waiting().size(), 1);
    EXPECT_EQ(list.others().size(), 1);
    EXPECT_FALSE(list.isEmpty());
}

TEST_F(MyDocumentsFlow, TheDetailEncodesItsIdAndTellsAFullySignedDocument)
{
    // Drives the answer: the first load gives a document in review with a pending signature, later
    // loads give it fully signed.
    int loads = 0;
    backend.on("GET", u"/center/api/v1/me/documents/9%2F1"_s, [&loads](const auto &, Responder r) {
        ++loads;
        r.json(200,
               {{"success", true},
                {"data",
                 {{"id", "9/1"},
                  {"status", loads == 1 ? "review" : "signed"},
                  {"signers", {signer("101", loads == 1, loads == 1 ? "pending" : "signed")}}}}});
    });
    letters::MyDocumentDetailState detail(center);
    detail.setDocumentId(u"9/1"_s);
    await(detail.load());
    EXPECT_TRUE(detail.canSign());
    // Attached after the first load, so the one signal counted below comes from afterSigning().
    QSignalSpy done(&detail, &letters::MyDocumentDetailState::signedAll);
    await(detail.afterSigning());
    // afterSigning() fetches the document again instead of assuming the result. The fresh status
    // "signed" is what ends canSign and raises signedAll.
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(done.count(), 1);
    EXPECT_FALSE(detail.canSign());
    EXPECT_TRUE(detail.view()[u"signed"_s].toBool());
}

} // namespace
