// Numbering settings and letter types: what the rows read, the bodies the forms send, the next
// number's preview and the counter form's proposed period.
#include "features/center/core/center_api.h"
#include "features/center/form/form_page_state.h"
#include "features/center/letters/letter_numbering_state.h"
#include "tests/core/api/api_fixture.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::await;
using velto::test::RecordedRequest;
using velto::test::Responder;
namespace letters = velto::center::letters;

namespace {

// Fixture for the numbering and counter states against a fake backend. Its handlers read reply and
// preview when a request arrives, so a test can change an answer until then; loads and sent let it
// check what the state asked for.
class Numbering : public velto::test::ApiTest
{
protected:
    Numbering() : center(*client)
    {
        signIn();
        backend.on("GET", u"/center/api/v1/letters/settings"_s,
                   [this](const RecordedRequest &, Responder r) {
                       ++loads;
                       r.json(200, {{"success", true}, {"data", reply}});
                   });
        // POST and PUT share one handler for the whole prefix, so a form using the wrong verb or
        // path would still get a 200. That is why the tests check method and path on sent.back().
        for (const char *method : {"POST", "PUT"})
            backend.onPrefix(method, u"/center/api/v1/letters/"_s,
                             [this](const RecordedRequest &req, Responder r) {
                                 sent.push_back(req);
                                 r.json(200, {{"success", true}, {"data", preview}});
                             });
        backend.onJson("GET", u"/center/api/v1/letters/templates"_s, 200,
                       {{"success", true}, {"data", {{{"id", "tpl-1"}, {"name", "Undangan"}}}}});
        backend.onJson("GET", u"/center/api/v1/letters/letterheads"_s, 500,
                       {{"success", false}, {"message", "Gagal"}});
    }
    // Submits the open form and waits for the request it sends.
    Json submitted(velto::center::FormPageState &form)
    {
        // sent grows over the whole test, so the wait compares with the count before this submit;
        // otherwise a second submit would be satisfied by the first one's request.
        const size_t before = sent.size();
        form.submit();
        // Returns once the backend has the request, which may be before the form has handled the
        // answer; anything that follows a save needs its own wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return sent.size() > before; }, 5000));
        return sent.empty() ? Json() : sent.back().json();
    }

    CenterApi center;
    // t1 is fully filled but has no is_active; t2 has an unknown reset period, an empty applies_to
    // and an explicit false, to reach the fallbacks.
    Json reply = {
        {"settings", {{"org_code", "VELTO"}, {"city", ""}, {"default_reset_period", "yearly"}}},
        {"types",
         {{{"id", "t1"},
           {"code", "SJ"},
           {"name", "Surat Jalan"},
           {"number_format", "{seq}/SJ"},
           {"reset_period", "yearly"},
           {"applies_to", "out"},
           {"is_asset_document", true},
           {"description", "lama"},
           {"default_template_id", "tpl-1"}},
          {{"id", "t2"},
           {"code", "X"},
           {"name", "Lain"},
           {"reset_period", "kuartal"},
           {"applies_to", ""},
           {"is_active", false}}}}};
    Json preview = {{"number", "021/SJ/VELTO/XII/2026"}, {"period_key", "2026"}, {"next_seq", 21}};
    int loads = 0;
    // In order of arrival, so back() is the newest. Only the prefix handler above fills it; GET
    // requests are not recorded.
    std::vector<RecordedRequest> sent;
};

TEST_F(Numbering, RowsReadTheSettingsAndTypes)
{
    letters::LetterNumberingState state(center);
    await(state.load());
    const QVariantList general = state.general();
    EXPECT_EQ(general[0].toMap()[u"value"_s], u"VELTO"_s);
    // The city is an empty string in reply, and the row shows a dash for it.
    EXPECT_EQ(general[1].toMap()[u"value"_s], u"—"_s);
    EXPECT_EQ(general[4].toMap()[u"value"_s], u"Tahunan"_s);
    EXPECT_EQ(state.typesHeading(), u"Jenis surat · 2"_s);
    const QVariantMap sj = state.types()[0].toMap();
    EXPECT_EQ(sj[u"title"_s], u"Surat Jalan · SJ"_s);
    EXPECT_EQ(sj[u"line"_s], u"Keluar · reset tahunan"_s);
    EXPECT_EQ(sj[u"icon"_s], u"local_shipping"_s);
    EXPECT_FALSE(sj[u"inactive"_s].toBool()); // no is_active: active
    const QVariantMap other = state.types()[1].toMap();
    EXPECT_EQ(other[u"line"_s], u" · reset kuartal"_s); // raw values, an empty one left empty
    EXPECT_TRUE(other[u"inactive"_s].toBool());
    // With no tokens, nothing stands between "Token: " and the full stop, while the example after
    // it stays the same.
    EXPECT_EQ(letters::LetterNumberingState::tokensHelp({}),
              u"Token: . Contoh: {seq:3}/{kode}/{org}/{bulan_romawi}/{tahun}"_s);
}

TEST_F(Numbering, TheTypeFormUpperCasesTheCodeAndClearsToNull)
{
    letters::LetterNumberingState state(center);
    await(state.load());
    await(state.openTypeForm(u"t1"_s));
    ASSERT_NE(state.form(), nullptr);
    state.form()->edit(u"code"_s, u"sj-b"_s);
    // Only spaces: the null expected below shows that blank text counts as empty, and that it
    // clears the stored "lama" instead of leaving it.
    state.form()->edit(u"description"_s, u"  "_s);
    state.form()->clear(u"default_template_id"_s);
    const Json body = submitted(*state.form());
    EXPECT_EQ(sent.back().path, u"/center/api/v1/letters/types/t1"_s);
    EXPECT_EQ(body.value("code", ""), "SJ-B");
    // On a const Json, [] requires the key to exist, so the form has to send an explicit null and
    // not drop the field.
    EXPECT_TRUE(body["description"].is_null());
    EXPECT_TRUE(body["default_template_id"].is_null());
    // load() made the first request, the save makes the second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return loads == 2; }, 5000)); // the screen reloads

    // A new type goes by POST, prefilled outgoing, yearly and active.
    await(state.openTypeForm(QString()));
    // Only code and name are typed, so the other values checked below can come only from the
    // prefilled form.
    state.form()->edit(u"code"_s, u"baru"_s);
    state.form()->edit(u"name"_s, u"Jenis baru"_s);
    const Json created = submitted(*state.form());
    EXPECT_EQ(sent.back().method, "POST");
    EXPECT_EQ(created.value("applies_to", ""), "out");
    EXPECT_EQ(created.value("reset_period", ""), "yearly");
    // The fallback is false, so a body without is_active fails here, although a row without it
    // reads as active.
    EXPECT_EQ(created.value("is_active", false), true);
}

TEST_F(Numbering, TheSettingsFormSendsABlankLetterheadAsNull)
{
    letters::LetterNumberingState state(center);
    await(state.load());
    await(state.openSettingsForm()); // the letterheads fail: an empty choice
    ASSERT_NE(state.form(), nullptr);
    state.form()->edit(u"city"_s, u"Bandung"_s);
    // reply has no default_number_format, so the form gets one only through this edit.
    state.form()->edit(u"default_number_format"_s, u"{seq}"_s);
    const Json body = submitted(*state.form());
    EXPECT_EQ(sent.back().method, "PUT");
    EXPECT_EQ(sent.back().path, u"/center/api/v1/letters/settings"_s);
    // reply names no letterhead and the list failed to load, so nothing is chosen, yet the key
    // must still be in the body.
    EXPECT_TRUE(body["default_letterhead_template_id"].is_null());
    EXPECT_EQ(body.value("city", ""), "Bandung");
}

TEST_F(Numbering, ThePreviewAsksForTodayAndShowsTheNumber)
{
    letters::LetterNumberingState state(center);
    await(state.load());
    // Connected before the run, because the signal is emitted while runPreview is awaited. Its
    // arguments are the title, the number and the period line.
    QSignalSpy shown(&state, &letters::LetterNumberingState::previewShown);
    await(state.runPreview(u"t1"_s));
    ASSERT_EQ(shown.count(), 1);
    // runPreview gets only the id and the answer has no code field, so "SJ" comes from the types
    // loaded before; without load() there would be none to find.
    EXPECT_EQ(shown[0][0].toString(), u"Nomor berikutnya · SJ"_s);
    EXPECT_EQ(shown[0][1].toString(), u"021/SJ/VELTO/XII/2026"_s);
    EXPECT_EQ(shown[0][2].toString(), u"Periode 2026 · urutan 21"_s);
    const Json body = sent.back().json();
    EXPECT_EQ(body.value("letter_type_id", ""), "t1");
    // The date is the local day of the fixture's clock, not the UTC day: at 18:00 UTC in a UTC+7
    // zone it is already tomorrow's date.
    EXPECT_EQ(QString::fromStdString(body.value("date", "")),
              env.clock.now().toLocalTime().date().toString(Qt::ISODate));
}

TEST_F(Numbering, TheCounterFormProposesTheCurrentPeriod)
{
    // A month below ten shows the zero padding: March gives "2026-03", not "2026-3". An empty
    // reset period falls back to the year, like yearly.
    const QDate day(2026, 3, 9);
    for (const auto &[reset, key] :
         std::vector<std::pair<QString, QString>>{{u"monthly"_s, u"2026-03"_s},
                                                  {u"never"_s, u"all"_s},
                                                  {u"yearly"_s, u"2026"_s},
                                                  {u""_s, u"2026"_s}})
        EXPECT_EQ(letters::LetterCountersState::defaultPeriodKey(reset, day), key)
            << reset.toStdString();

    // The id "t/1" contains a slash, which must travel as %2F to stay one path segment. Only the
    // GET is registered here; the PUT falls to the fixture's prefix handler and so lands in sent.
    backend.onJson("GET", u"/center/api/v1/letters/types/t%2F1/counters"_s, 200,
                   {{"success", true}, {"data", Json::array()}});
    letters::LetterCountersState counters(center);
    counters.setLetterType(
        {{u"id"_s, u"t/1"_s}, {u"code"_s, u"SJ"_s}, {u"reset_period"_s, u"never"_s}});
    await(counters.load());
    EXPECT_TRUE(counters.rows().isEmpty());
    // -1 stands for no row and opens a form for a new counter. The period comes from the letter
    // type: reset "never" proposes "all".
    counters.setCounter(-1);
    ASSERT_NE(counters.form(), nullptr);
    EXPECT_EQ(counters.form()->textOf(u"period_key"_s), u"all"_s);
    counters.form()->edit(u"last_seq"_s, u"41"_s);
    const Json body = submitted(*counters.form());
    EXPECT_EQ(sent.back().path, u"/center/api/v1/letters/types/t%2F1/counters"_s);
    // The whole body is compared, so an extra field fails too, and the typed text "41" must have
    // become the number 41.
    EXPECT_EQ(body, Json({{"period_key", "all"}, {"last_seq", 41}}));
}

// A counter set lower than it stands is refused by the server: the form stays open with the
// server's words and the list is not loaded again; raised, the form closes and the list reloads.
TEST_F(Numbering, ARefusedCounterKeepsItsFormAndASavedOneReloadsTheList)
{
    int listed = 0;
    backend.on("GET", u"/center/api/v1/letters/types/t1/counters"_s,
               [&listed](const RecordedRequest &, Responder r) {
                   ++listed;
                   r.json(200, {{"success", true},
                                {"data", {{{"period_key", "2026"}, {"last_seq", 20}}}}});
               });
    // This handler answers in place of the fixture's and does not fill sent, so submitted() would
    // time out here; the test submits and waits by itself.
    backend.on("PUT", u"/center/api/v1/letters/types/t1/counters"_s,
               [](const RecordedRequest &req, Responder r) {
                   // 20 is the value the list reports: 12 is refused, 25 is accepted, and a
                   // missing last_seq counts as 0 and is refused.
                   if (req.json().value("last_seq", 0) < 20)
                       return r.json(422, {{"success", false},
                                           {"error",
                                            {{"code", "COUNTER_DOWN"},
                                             {"message", "Counter hanya boleh dinaikkan"}}}});
                   r.json(200, {{"success", true}, {"data", Json::object()}});
               });
    letters::LetterCountersState counters(center);
    counters.setLetterType(
        {{u"id"_s, u"t1"_s}, {u"code"_s, u"SJ"_s}, {u"reset_period"_s, u"yearly"_s}});
    await(counters.load());
    ASSERT_EQ(listed, 1);
    counters.setCounter(0);
    velto::center::FormPageState *form = counters.form();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->textOf(u"period_key"_s), u"2026"_s);
    // The spy and the pointer serve both submits, since a refusal keeps the same form open.
    QSignalSpy finished(form, &velto::center::FormPageState::finished);

    form->edit(u"last_seq"_s, u"12"_s);
    form->submit();
    // The wait ends on either outcome, so a form that wrongly finishes fails at the checks below
    // and not by timeout. isBusy alone would not show that an outcome has arrived.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !form->isBusy() && (!form->submitError().isEmpty() || finished.count()); },
        5000));
    EXPECT_EQ(form->submitError().toStdString(), "Counter hanya boleh dinaikkan");
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(form->textOf(u"last_seq"_s), u"12"_s);
    EXPECT_EQ(listed, 1);

    form->edit(u"last_seq"_s, u"25"_s);
    form->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 5000));
    // The form finishing and the list reloading are separate steps, so each has its own wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed == 2; }, 5000));
}

} // namespace
