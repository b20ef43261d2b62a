// The letters screen's tabs and counts, the signers block and the composer against a fake
// back-end.
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/letters/letter_compose_state.h"
#include "features/center/letters/letter_pickers.h"
#include "features/center/letters/letters_screen_state.h"
#include "features/center/letters/multi_user_sheet_state.h"
#include "features/center/letters/signers_model.h"
#include "features/center/search/search_picker_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/through_qml.h"
#include "tests/support/wait.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::await;
using velto::test::Responder;
namespace letters = velto::center::letters;

namespace {

// Wraps a payload the way the back-end's successful replies do; failures are written out in the
// tests that need them.
Json ok(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// Leaves the session unloaded: a test calls permissions() before it builds the states that depend
// on it.
class LettersFlow : public velto::test::ApiTest
{
protected:
    LettersFlow() : center(*client)
    {
        signIn();
        CenterApi::setInstance(&center);
    }
    ~LettersFlow() override { CenterApi::setInstance(nullptr); }

    // Registers the answer for the session and loads it before returning, so whatever is built
    // next sees these permissions. A test may call it again: the newer answer takes the place of
    // the earlier one.
    void permissions(const Json &list)
    {
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       ok({{"user", {{"id", 101}}}, {"permissions", list}}));
        (void)await(center.loadSession());
    }
    // Reduces the tabs to their keys in display order, so one comparison covers both which tabs
    // exist and how they are arranged.
    QStringList keys(const QVariantList &tabs)
    {
        QStringList out;
        for (const QVariant &tab : tabs)
            out << tab.toMap().value(u"key"_s).toString();
        return out;
    }

    CenterApi center;
};

TEST_F(LettersFlow, TabsFollowThePermissionsAndTheCountsTheInboxes)
{
    // Three letters wait for a signature on the server, which makes the viewer's count of 0 below
    // meaningful: it comes from the missing permission, not from an empty inbox.
    backend.onJson("GET", u"/center/api/v1/letters/inbox/signing"_s, 200,
                   ok(Json::array({{{"id", 1}}, {{"id", 2}}, {{"id", 3}}})));
    backend.onJson("GET", u"/center/api/v1/letters/inbox/dispositions"_s, 200, ok(Json::array()));
    permissions({"operational:letter:view"});
    letters::LettersScreenState viewer(center);
    await(viewer.counts());
    EXPECT_EQ(keys(viewer.tabs()), (QStringList{u"dispositions"_s, u"out"_s, u"in"_s, u"all"_s}));
    EXPECT_EQ(viewer.signingCount(), 0);
    // Without the sign permission the inbox is not even asked for.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/letters/inbox/signing"_s), 0);
    // A key whose tab is not shown, and an empty key, both lead to the first tab, so a stale link
    // still opens something. "in" is third of the viewer's four tabs, hence 2.
    EXPECT_EQ(viewer.tabIndexOf(u"sign"_s), 0);
    EXPECT_EQ(viewer.tabIndexOf(QString()), 0);
    EXPECT_EQ(viewer.tabIndexOf(u"in"_s), 2);
    EXPECT_FALSE(viewer.canCreate());

    // Sign and create without view: the tabs out, in and all disappear, while dispositions stays
    // for both users.
    permissions({"operational:letter:sign", "operational:letter:create"});
    // A new state after the new session, so nothing of the viewer's tabs can carry over.
    letters::LettersScreenState signer(center);
    await(signer.counts());
    EXPECT_EQ(keys(signer.tabs()), (QStringList{u"sign"_s, u"dispositions"_s}));
    EXPECT_EQ(signer.signingCount(), 3);
    const QVariantMap sign = signer.tabs().first().toMap();
    EXPECT_EQ(sign.value(u"badge"_s).toInt(), 3);
    EXPECT_EQ(sign.value(u"tone"_s), u"urgent"_s);
    EXPECT_TRUE(signer.canCreate());
    // A failed count keeps the last values.
    backend.onJson("GET", u"/center/api/v1/letters/inbox/signing"_s, 500, {{"error", "x"}});
    // The inbox now answers 500, and the count must stay at 3 rather than drop to 0.
    await(signer.counts());
    EXPECT_EQ(signer.signingCount(), 3);
}

TEST_F(LettersFlow, RefreshingEverythingReloadsEveryBuiltTab)
{
    backend.onJson("GET", u"/center/api/v1/letters/inbox/signing"_s, 200, ok(Json::array()));
    backend.onJson("GET", u"/center/api/v1/letters/inbox/dispositions"_s, 200, ok(Json::array()));
    backend.onJson("GET", u"/center/api/v1/letters"_s, 200,
                   ok({{"items", Json::array()}, {"total", 0}}));
    permissions({"operational:letter:sign", "operational:letter:view"});
    letters::LettersScreenState screen(center);
    await(screen.counts());
    // Three tabs are built. The view permission offers "in" and "all" too, but they are not shown
    // here and so must not load on a refresh.
    for (const QString &key : {u"sign"_s, u"dispositions"_s, u"out"_s})
        screen.showTab(key);
    // Waits for the outgoing tab's first list, so that its later counts start from a known 1.
    ASSERT_TRUE(velto::test::pollUntil(
        [&] { return backend.count("GET", u"/center/api/v1/letters"_s) == 1; }));
    const auto seen = [&](const char *path) {
        return backend.count("GET", QString::fromUtf8(path));
    };
    // The inboxes have been asked by counts() and by their tabs, so the refresh is measured from
    // here instead of against fixed numbers.
    const int signing = seen("/center/api/v1/letters/inbox/signing");
    const int dispositions = seen("/center/api/v1/letters/inbox/dispositions");
    screen.refreshAll();
    // Each built tab once more (the inboxes also once for the recount); the unbuilt ones not.
    ASSERT_TRUE(velto::test::pollUntil([&] { return seen("/center/api/v1/letters") == 2; }));
    // Two more requests for each inbox: one from its tab and one from the recount for the badges.
    ASSERT_TRUE(velto::test::pollUntil([&] {
        return seen("/center/api/v1/letters/inbox/signing") == signing + 2 &&
               seen("/center/api/v1/letters/inbox/dispositions") == dispositions + 2;
    }));
    // A second refresh adds one more list request, from 2 to 3, so a refresh neither disables the
    // next one nor makes the tabs pile up requests.
    screen.refreshAll();
    ASSERT_TRUE(velto::test::pollUntil([&] { return seen("/center/api/v1/letters") == 3; }));
    EXPECT_EQ(seen("/center/api/v1/letters"), 3);
}

TEST_F(LettersFlow, ListQueryFiltersAndTypesOfTheTab)
{
    letters::LetterListState all(center, QString());
    letters::LetterListState out(center, u"out"_s);
    // Parameters with an empty string value are skipped, so the names left are the filters that
    // are really set.
    const auto keysOf = [](const std::vector<std::pair<QString, Json>> &query) {
        QStringList names;
        for (const auto &[key, value] : query)
            if (!(value.is_string() && value.get<std::string>().empty()))
                names << key;
        return names;
    };
    // The empty key stands for the tab with all letters, which sends no direction.
    EXPECT_EQ(keysOf(all.query(1)), (QStringList{u"page"_s, u"per_page"_s}));
    out.setStatus(u"signed"_s);
    out.setRange(u"2026-12-01"_s, u"2026-12-31"_s);
    EXPECT_EQ(keysOf(out.query(2)), (QStringList{u"direction"_s, u"status"_s, u"date_from"_s,
                                                 u"date_to"_s, u"page"_s, u"per_page"_s}));
    EXPECT_EQ(out.rangeLabel(), u"1 Des 2026 – 31 Des 2026"_s);
    // An empty status removes the filter, and with the range cleared the query is back to
    // direction and paging.
    out.setStatus(QString());
    out.clearRange();
    EXPECT_EQ(keysOf(out.query(1)), (QStringList{u"direction"_s, u"page"_s, u"per_page"_s}));
    // Type a has no applies_to and counts as outgoing, b is for incoming letters and c for both.
    // So the outgoing tab gets a and c, the incoming one b and c, and the tab with all letters
    // gets the three.
    const std::vector<Json> types = {
        {{"id", "a"}}, {{"id", "b"}, {"applies_to", "in"}}, {{"id", "c"}, {"applies_to", "both"}}};
    letters::LetterListState in(center, u"in"_s);
    EXPECT_EQ(out.typesForTab(types).size(), 2u);
    EXPECT_EQ(in.typesForTab(types).size(), 2u);
    EXPECT_EQ(in.typesForTab(types)[0].value("id", ""), "b");
    EXPECT_EQ(all.typesForTab(types).size(), 3u);
}

TEST_F(LettersFlow, DueMarkers)
{
    // Moves the fake clock by the distance from its present time to 9:00 on 18 December 2026,
    // which makes that day today for the markers below.
    env.clock.shiftWallClock(std::chrono::milliseconds(
        env.clock.now().msecsTo(QDateTime(QDate(2026, 12, 18), QTime(9, 0)))));
    EXPECT_TRUE(letters::LettersScreenState::dueMarker(QString(), u"pending"_s).isEmpty());
    // Due today is not overdue yet; the day before is. The same past date on a finished
    // disposition is not marked either.
    EXPECT_FALSE(letters::LettersScreenState::dueMarker(u"2026-12-18"_s, u"pending"_s)
                     .value(u"overdue"_s)
                     .toBool());
    EXPECT_TRUE(letters::LettersScreenState::dueMarker(u"2026-12-17"_s, u"pending"_s)
                    .value(u"overdue"_s)
                    .toBool());
    EXPECT_FALSE(letters::LettersScreenState::dueMarker(u"2026-12-17"_s, u"done"_s)
                     .value(u"overdue"_s)
                     .toBool());
}

// --- signers

TEST_F(LettersFlow, SignersOrderPayloadLimitAndModes)
{
    // Signer a has no order, c has order 1 and an automatic placement, b has order 2 and a
    // placement set by hand. The last entry has no user_id and is dropped, which leaves three
    // drafts.
    const Json letter = {
        {"signers", Json::array({{{"user_id", "b"}, {"sign_order", 2}, {"placement", {{"x", 1}}}},
                                 {{"user_id", "a"}},
                                 {{"user_id", "c"},
                                  {"sign_order", 1},
                                  {"placement_auto", true},
                                  {"placement", {{"x", 2}}}},
                                 {{"signer_name", "tanpa id"}}})}};
    auto drafts = letters::signersOf(letter);
    ASSERT_EQ(drafts.size(), 3u);
    // Sorted by order with a missing one in front: a, then c (1), then b (2).
    EXPECT_EQ(drafts[0].userId, u"a"_s);
    EXPECT_EQ(drafts[1].userId, u"c"_s);
    // The order is renumbered from the position in the list, so a, c, b become 1, 2, 3 whatever
    // the server had. b's placement is sent back, while c's automatic one is left out.
    EXPECT_EQ(
        letters::signersPayload(drafts, u"sequential"_s).dump(),
        R"([{"user_id":"a","role_label":"","sign_order":1},{"user_id":"c","role_label":"","sign_order":2},)"
        R"({"user_id":"b","role_label":"","sign_order":3,"placement":{"x":1}}])");
    // In parallel mode nobody waits for another signer, so all rows carry the order 1.
    for (const Json &row : letters::signersPayload(drafts, u"parallel"_s))
        EXPECT_EQ(row["sign_order"], 1);

    letters::SignersList list(center);
    QStringList toasts;
    QObject::connect(&list, &letters::SignersList::toast,
                     [&](const QString &t, bool) { toasts << t; });
    list.setDrafts(drafts);
    // The target index counts positions before the move, so 3 in a list of three means past the
    // end: a, c, b becomes c, b, a.
    list.move(0, 3); // the first to the end
    EXPECT_EQ(list.drafts().back().userId, u"a"_s);
    // User a is already in the list, so this adds nothing and gives the first toast.
    list.add({{u"id"_s, u"a"_s}, {u"name"_s, u"Ani"_s}});
    // With three signers present, ids 0 to 6 fill the list up to ten and id 7 is refused with the
    // second toast.
    for (int i = 0; i < 8; ++i)
        list.add({{u"id"_s, QString::number(i)},
                  {u"name"_s, u"N"_s},
                  {u"raw"_s, QVariantMap{{u"position"_s, u"Staf"_s}}}});
    EXPECT_EQ(list.drafts().size(), 10u);
    // Index 3 is the first user added by the loop; the role is prefilled from the position in the
    // picker's raw record.
    EXPECT_EQ(list.drafts()[3].roleLabel, u"Staf"_s);
    EXPECT_EQ(toasts, (QStringList{u"Ani sudah ada di daftar"_s, u"Maksimal 10 penanda tangan"_s}));
    // A role of blanks counts as empty, so the row shows the prompt to fill it in.
    list.setRole(0, u"  "_s);
    EXPECT_EQ(list.rows()[0].toMap().value(u"role"_s), u"Ketuk untuk isi jabatan"_s);
    list.setMode(u"parallel"_s);
    // In parallel mode a number would suggest an order, so the badge is a bullet.
    EXPECT_EQ(list.rows()[1].toMap().value(u"badge"_s), u"•"_s);
    EXPECT_EQ(list.subtitle(), u"Semua penanda tangan dapat menandatangani bersamaan."_s);
}

TEST_F(LettersFlow, TheSignersEditorPutsTheListAndReportsSaving)
{
    backend.on("PUT", u"/center/api/v1/letters/L1/signers"_s,
               [](const auto &, Responder r) { r.json(200, ok(Json::object())); });
    letters::SignersEditorState editor(center);
    // The letter comes as a variant map, as QML would hand it over. Its one signer has neither
    // role nor order.
    editor.setLetter({{u"id"_s, u"L1"_s},
                      {u"signing_mode"_s, u"parallel"_s},
                      {u"signers"_s, QVariantList{QVariantMap{{u"user_id"_s, u"x"_s},
                                                              {u"signer_name"_s, u"X"_s}}}}});
    QSignalSpy saved(&editor, &letters::SignersEditorState::saved);
    EXPECT_TRUE(await(editor.runSave()));
    EXPECT_EQ(saved.count(), 1);
    // The missing role goes out as an empty string and the order is 1. Being the last recorded
    // request also shows that nothing was fetched after the PUT.
    EXPECT_EQ(
        backend.requests().back().json().dump(),
        R"({"signing_mode":"parallel","signers":[{"user_id":"x","role_label":"","sign_order":1}]})");
}

// --- the composer

class Composer : public LettersFlow
{
protected:
    Composer()
    {
        permissions({"operational:letter:create", "marketing:crm:view"});
        // The first type is an asset document and the second is for incoming letters, so a new
        // outgoing letter has to skip both to reach "und". That one also names t1 as its default
        // template.
        backend.onJson(
            "GET", u"/center/api/v1/letters/types"_s, 200,
            ok(Json::array({{{"id", "sj"}, {"name", "Surat Jalan"}, {"is_asset_document", true}},
                            {{"id", "in"}, {"name", "Masuk"}, {"applies_to", "in"}},
                            {{"id", "und"},
                             {"name", "Undangan"},
                             {"code", "UND"},
                             {"default_template_id", "t1"}}})));
        // The placeholders of t1 vary on purpose: acara with and without inner blanks, and Nama
        // with a capital. t0 is switched off.
        backend.onJson(
            "GET", u"/center/api/v1/letters/templates"_s, 200,
            ok(Json::array({{{"id", "t1"},
                             {"name", "Undangan rapat"},
                             {"letter_type_id", "und"},
                             {"subject_template", "Undangan {{acara}}"},
                             {"body_template", "Rapat {{ acara }} di {{tempat}} oleh {{Nama}}"},
                             {"closing_text", "Salam"},
                             {"letterhead_template_id", "k1"}},
                            {{"id", "t0"}, {"name", "Mati"}, {"is_active", false}}})));
        backend.onJson("GET", u"/center/api/v1/letters/letterheads"_s, 200,
                       ok(Json::array({{{"id", "k1"}, {"name", "Kop"}}})));
        backend.on("POST", u"/center/api/v1/letters/numbering/preview"_s,
                   [](const auto &, Responder r) {
                       r.json(200, ok({{"number", "021/UND/XII/2026"}}));
                   });
    }
    // Without a letter the composer starts a new one, with a letter it edits that one. The wait
    // ends once the phase leaves "loading", so the types, templates and letterheads are there
    // before a test goes on.
    void open(std::optional<Json> letter = std::nullopt)
    {
        compose.open(std::move(letter));
        (void)QTest::qWaitFor([&] { return compose.phase() != u"loading"_s; }, 3000);
    }
    // Declared in the derived fixture, so it is destroyed before the center it refers to.
    letters::LetterComposeState compose{center};
};

TEST_F(Composer, PreselectsTheFirstNonAssetTypeAndDebouncesThePreview)
{
    open();
    EXPECT_EQ(compose.typeId(), u"und"_s);
    // The number is busy as soon as a type is preselected, before any request has gone out.
    EXPECT_TRUE(compose.number().value(u"busy"_s).toBool());
    compose.setDate(u"2026-12-20"_s);
    // The fake clock stops 1 ms short of a 250 ms wait, then the type is chosen once more and
    // another 250 ms pass. Opening, the date and the type would each ask for a number, yet a
    // single POST goes out and it carries the new date.
    env.clock.advance(std::chrono::milliseconds(249));
    compose.chooseType(u"und"_s);
    env.clock.advance(std::chrono::milliseconds(250));
    (void)QTest::qWaitFor([&] { return !compose.number().value(u"busy"_s).toBool(); }, 3000);
    EXPECT_EQ(backend.count("POST", u"/center/api/v1/letters/numbering/preview"_s), 1);
    EXPECT_EQ(backend.requests().back().json().dump(),
              R"({"letter_type_id":"und","date":"2026-12-20"})");
    EXPECT_EQ(compose.number().value(u"text"_s), u"021/UND/XII/2026"_s);
    EXPECT_EQ(compose.number().value(u"caption"_s), u"PERKIRAAN NOMOR BERIKUTNYA"_s);
}

TEST_F(Composer, TemplatesFillTextsLetterheadAndPlaceholderRows)
{
    open();
    compose.setText(u"subject"_s, u"Perihal saya"_s);
    EXPECT_TRUE(compose.templateConfirmation(u"t1"_s).isEmpty()); // blank body: no question
    // The subject typed by hand survives, although the template has one of its own; the blank body
    // takes the template's text with its placeholders untouched.
    compose.applyTemplate(u"t1"_s);
    EXPECT_EQ(compose.texts().value(u"subject"_s), u"Perihal saya"_s);
    EXPECT_EQ(compose.texts().value(u"body"_s), u"Rapat {{ acara }} di {{tempat}} oleh {{Nama}}"_s);
    EXPECT_EQ(compose.fieldsShown().value(u"letterhead"_s), u"Kop"_s);
    QStringList names;
    // acara occurs in the subject and the body but gets one row, and {{Nama}} gets none because of
    // its capital letter.
    for (const QVariant &row : compose.customFields())
        names << row.toMap().value(u"name"_s).toString();
    EXPECT_EQ(names, (QStringList{u"acara"_s, u"tempat"_s}));
    // Now the body is filled, so the same template asks before it replaces body and closing. The
    // subject is not mentioned, as it is kept.
    EXPECT_EQ(
        compose.templateConfirmation(u"t1"_s).value(u"message"_s),
        u"Isi surat dan penutup saat ini akan diganti dengan isi template \"Undangan rapat\"."_s);
    compose.clearTemplate();
    // With no template chosen there is no subject to fall back on, so the user has to give one.
    EXPECT_TRUE(compose.subjectRequired());
    // Blanks inside the braces are ignored and repeats dropped, so a counts once. B is left out
    // for its capital, and digits and underscores are allowed.
    EXPECT_EQ(letters::LetterComposeState::placeholders(u"{{a}} {{ a }} {{B}} {{c_1}}"_s),
              (QStringList{u"a"_s, u"c_1"_s}));
}

// Choosing a type brings its default template silently, but only onto a blank body with no
// template chosen; the template chosen here never comes from the type preselected on opening.
TEST_F(Composer, ATypesDefaultTemplateFillsOnlyABlankBody)
{
    const struct
    {
        const char *body;
        const char *templateId; // after choosing the type; "" none
    } cases[] = {{"", "t1"}, {"   ", "t1"}, {"Dengan hormat,", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        // Opening again in each turn starts a new letter, so neither text nor template is left
        // over from the case before. The type preselected by it brings no template, which the next
        // line checks.
        open();
        EXPECT_FALSE(compose.templateId().has_value());
        compose.setText(u"body"_s, QString::fromUtf8(c.body));
        compose.chooseType(u"und"_s);
        EXPECT_EQ(compose.templateId().value_or(QString()).toStdString(), c.templateId);
        // Looks at the first character: an empty expected id means that no template was applied,
        // and then the body must be exactly what was typed.
        if (*c.templateId)
            EXPECT_EQ(compose.texts().value(u"body"_s).toString().toStdString(),
                      "Rapat {{ acara }} di {{tempat}} oleh {{Nama}}");
        else
            EXPECT_EQ(compose.texts().value(u"body"_s).toString().toStdString(), c.body);
    }
}

TEST_F(Composer, SaveBodyOrderFieldMapAndRequiredChecks)
{
    open();
    QSignalSpy saved(&compose, &letters::LetterComposeState::saved);
    // The new letter has no subject and no template, so the save stops at the check and marks the
    // field.
    EXPECT_FALSE(await(compose.runSave()));
    EXPECT_EQ(compose.subjectError(), u"Perihal wajib diisi"_s);
    compose.setText(u"subject"_s, u"  Rapat  "_s);
    compose.setText(u"body"_s, u"   "_s);
    compose.setText(u"closing"_s, u" Salam "_s);
    // Two names that differ in case, blanks and hyphen both become nama_acara, and the later row's
    // value "Ganti" wins. The third row stays blank and is not sent.
    compose.addField();
    compose.setField(0, u" Nama Acara "_s, u" Rapat "_s);
    compose.addField();
    compose.setField(1, u"nama-acara"_s, u"Ganti"_s);
    compose.addField();
    const Json body = compose.saveBody();
    // Json keeps its keys in insertion order, so walking the body gives the order in which it is
    // sent.
    std::vector<std::string> order;
    for (auto it = body.begin(); it != body.end(); ++it)
        order.push_back(it.key());
    EXPECT_EQ(order,
              (std::vector<std::string>{
                  "direction", "letter_type_id", "template_id", "letterhead_template_id",
                  "reference_number", "letter_date", "subject", "counterparty_name",
                  "counterparty_address", "crm_client_id", "classification_code", "confidentiality",
                  "summary", "body", "closing_text", "fields", "project_id", "signing_mode"}));
    // The texts are treated differently: the subject is trimmed, a body of blanks becomes null,
    // and the closing keeps its outer blanks.
    EXPECT_EQ(body["subject"], "Rapat");
    EXPECT_TRUE(body["body"].is_null());
    EXPECT_EQ(body["closing_text"], " Salam ");
    EXPECT_EQ(body["fields"].dump(), R"({"nama_acara":"Ganti"})");
}

TEST_F(Composer, ARetryAfterFailedSignersChangesTheFirstLetterInsteadOfPostingAgain)
{
    int posts = 0;
    backend.on("POST", u"/center/api/v1/letters"_s, [&](const auto &, Responder r) {
        ++posts;
        r.json(201, ok({{"id", "N1"}}));
    });
    // Captured by reference, so flipping it before the second try makes the same route succeed.
    bool signersFail = true;
    backend.on("PUT", u"/center/api/v1/letters/N1/signers"_s, [&](const auto &, Responder r) {
        if (signersFail)
            r.json(500, {{"success", false}, {"error", {{"message", "gagal"}}}});
        else
            r.json(200, ok({{"id", "N1"}, {"status", "draft"}}));
    });
    backend.on("PUT", u"/center/api/v1/letters/N1"_s, [](const auto &, Responder r) {
        r.json(200, ok({{"id", "N1"}}));
    });
    open();
    compose.setText(u"subject"_s, u"Rapat"_s);
    compose.signers()->add({{u"id"_s, u"7"_s}, {u"name"_s, u"Agus"_s}});
    compose.signers()->add({{u"id"_s, u"12"_s}, {u"name"_s, u"Sari"_s}});
    // The POST creates N1, then saving the signers fails, so the save as a whole fails and leaves
    // a note. The composer has to remember N1, or the next try would create a second letter.
    EXPECT_FALSE(await(compose.runSave()));
    EXPECT_FALSE(compose.errorNote().isEmpty());
    signersFail = false;
    QSignalSpy saved(&compose, &letters::LetterComposeState::saved);
    // The retry changes N1 with a PUT and sends the signers again; posts stays at 1.
    EXPECT_TRUE(await(compose.runSave()));
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(backend.count("PUT", u"/center/api/v1/letters/N1"_s), 1);
    ASSERT_EQ(saved.count(), 1);
    // Of the replies here only the one for the signers carries a status, so the letter handed on
    // includes that last answer.
    EXPECT_EQ(saved[0][0].toMap().value(u"status"_s), u"draft"_s);
}

TEST_F(Composer, EditingAReservedNumberLocksTheTypeAndSendsNoPreview)
{
    // The stored date has a time part, which the composer cuts down to the day.
    open(Json{{"id", "E1"},
              {"letter_number", "005/UND"},
              {"letter_type_id", "und"},
              {"letter_date", "2026-12-01T00:00:00"},
              {"fields", {{"b", "2"}, {"a", "1"}}}});
    EXPECT_EQ(compose.number().value(u"caption"_s), u"NOMOR SURAT"_s);
    EXPECT_EQ(compose.number().value(u"text"_s), u"005/UND"_s);
    EXPECT_TRUE(compose.fieldsShown().value(u"typeLocked"_s).toBool());
    EXPECT_EQ(compose.date(), u"2026-12-01"_s);
    EXPECT_EQ(compose.customFields()[0].toMap().value(u"name"_s), u"b"_s); // map order kept
    // Twice the 250 ms used for the preview above, so a preview that was still planned would have
    // gone out by now.
    env.clock.advance(std::chrono::milliseconds(500));
    EXPECT_EQ(backend.count("POST", u"/center/api/v1/letters/numbering/preview"_s), 0);
}

TEST_F(Composer, AStoredLetterHandedThroughQmlIsSavedToItsOwnIdWithItsLinksAndFieldOrder)
{
    using velto::test::bigId;
    using velto::test::kBigId;
    using velto::test::kBigId2;
    const QString path = u"/center/api/v1/letters/"_s + bigId();
    // Only the exact id is answered; an id changed on its way through QML would ask for another
    // path and the save would fail.
    backend.onJson("PUT", path, 200, ok({{"id", kBigId}}));
    // The ids are numbers here, while the body is expected to carry them as strings with the same
    // digits. The fields are deliberately not in alphabetical order.
    const Json stored = {{"id", kBigId},
                         {"letter_number", "005/UND"},
                         {"letter_type_id", "und"},
                         {"letter_date", "2026-12-01T00:00:00"},
                         {"subject", "Rapat"},
                         {"crm_client_id", kBigId2},
                         {"project_id", kBigId},
                         {"fields", {{"tempat", "Aula"}, {"acara", "Rapat"}}}};
    // LetterComposeScreen: the detail's letter set on the composer, then "Simpan".
    velto::test::handFromQml(compose, velto::core::toVariant(stored), u"state.letter = record"_s);
    (void)QTest::qWaitFor([&] { return compose.phase() != u"loading"_s; }, 3000);
    ASSERT_TRUE(await(compose.runSave())) << compose.errorNote().toStdString();
    const auto requests = backend.requests();
    // Searched by method and path, so the check does not depend on which requests come before or
    // after the save.
    const auto put = std::find_if(requests.begin(), requests.end(), [&](const auto &r) {
        return r.method == "PUT" && r.path == path;
    });
    ASSERT_NE(put, requests.end());
    const Json body = put->json();
    EXPECT_EQ(body["crm_client_id"], QString::number(kBigId2).toStdString());
    EXPECT_EQ(body["project_id"], bigId().toStdString());
    // The letter's own fields, in the order it holds them.
    EXPECT_EQ(body["fields"].dump(), R"({"tempat":"Aula","acara":"Rapat"})");
}

TEST(CrmGuard, InternalOnlyIsMarkedByCodeOrMessage)
{
    namespace pickers = velto::center::letters::pickers;
    // With status 403 the marker counts either as the code or inside the message; the same text
    // with a 500 is an ordinary failure.
    EXPECT_TRUE(pickers::marksInternalOnly(403, u"x"_s, u"INTERNAL_ONLY"_s));
    EXPECT_TRUE(pickers::marksInternalOnly(403, u"CRM INTERNAL_ONLY"_s, QString()));
    EXPECT_FALSE(pickers::marksInternalOnly(500, u"INTERNAL_ONLY"_s, QString()));
    // Without a full name the e-mail stands in for the name and is still the subtitle. With
    // neither position nor e-mail the subtitle is empty.
    const auto user = pickers::letterUserItem({{"id", 4}, {"email", "r@x"}});
    EXPECT_EQ(user.name, u"r@x"_s);
    EXPECT_EQ(user.subtitle, u"r@x"_s);
    EXPECT_EQ(pickers::letterUserItem({{"id", 4}, {"full_name", "Rina"}}).subtitle, QString());
}

} // namespace

namespace {

// The disposition's multi-user sheet: picks are kept across searches in the order of picking, a
// chip's cross unticks its row, and a person without a name is listed under the e-mail.
TEST_F(LettersFlow, TheMultiUserSheetKeepsItsPicksAcrossSearches)
{
    // The empty search lists Sari and a person without a name; "agus" lists one other person, so
    // Sari is no longer among the rows after the search.
    backend.on("GET", u"/center/api/v1/letters/users"_s, [](const auto &request, Responder r) {
        const QString search = request.query.queryItemValue(u"search"_s);
        Json rows = Json::array();
        if (search.isEmpty())
            rows = {{{"id", 7},
                     {"full_name", "Sari Dewi"},
                     {"email", "sari@x"},
                     {"position", "Manajer"}},
                    {{"id", 8}, {"full_name", ""}, {"email", "anon@x"}}};
        else if (search == u"agus"_s)
            rows = {{{"id", 9}, {"full_name", "Agus Santoso"}, {"position", "Staf"}}};
        r.json(200, ok(rows));
    });
    letters::MultiUserSheetState sheet(center);
    sheet.start();
    ASSERT_EVENTUALLY_EQ(sheet.rows().size(), 2);
    const QVariantMap anon = sheet.rows().at(1).toMap();
    EXPECT_EQ(anon.value(u"name"_s).toString(), u"anon@x"_s);
    EXPECT_EQ(anon.value(u"subtitle"_s).toString(), u"anon@x"_s);
    // The initials are not taken from the e-mail that stands in for the name; they show a question
    // mark.
    EXPECT_EQ(anon.value(u"initials"_s).toString(), u"?"_s);
    EXPECT_EQ(sheet.rows().at(0).toMap().value(u"subtitle"_s).toString(), u"Manajer · sari@x"_s);
    EXPECT_EQ(sheet.countText(), u"0 dipilih"_s);

    sheet.toggle(0);
    sheet.picker()->search(u"agus"_s);
    ASSERT_EVENTUALLY_EQ(sheet.rows().size(), 1);
    // toggle() takes an index into the rows shown now: 0 was Sari (7) before the search and is
    // Agus (9) after it. Both stay picked, in that order.
    sheet.toggle(0);
    EXPECT_EQ(sheet.pickedIds(), QStringList({u"7"_s, u"9"_s}));
    EXPECT_EQ(sheet.buttonText(), u"Pilih 2 orang"_s);
    EXPECT_EQ(sheet.countText(), u"2 dipilih"_s);
    // A picked person keeps the position alone as the subtitle.
    EXPECT_EQ(sheet.picked().at(0).toMap().value(u"subtitle"_s).toString(), u"Manajer"_s);

    // The cross of a chip unticks the shown row; ticking a ticked row unticks it.
    sheet.remove(u"9"_s);
    EXPECT_EQ(sheet.pickedIds(), QStringList({u"7"_s}));
    // Row 0 is still Agus. Ticking and unticking him leaves just Sari, who is not in the shown
    // rows and must not be lost.
    sheet.toggle(0);
    sheet.toggle(0);
    EXPECT_EQ(sheet.pickedIds(), QStringList({u"7"_s}));

    // Opened again, nobody is picked.
    sheet.start();
    // start() drops the picks at once, without waiting for the new list.
    EXPECT_TRUE(sheet.pickedIds().isEmpty());
    EXPECT_EQ(sheet.buttonText(), u"Pilih 0 orang"_s);
}

} // namespace
