/*
 * Tests the tender detail page in two layers. The TenderDetailCards tests call the plain functions
 * that turn a tender's JSON into rows and labels, with no backend or event loop. The
 * TenderDetailTest tests drive the state object: it loads the record, sends changes, reloads after
 * a success and builds its cards anew from the new record. The last two load the real screen and
 * check its texts, focus and keys. Many inputs have missing, mistyped or blank fields, because the
 * cards must cope with what the server sends.
 */
#include "core/theme/velto_palette.h"
#include "features/center/search/search_picker_state.h"
#include "features/insights/insights_api.h"
#include "features/insights/tender_detail_cards.h"
#include "features/insights/tender_detail_state.h"
#include "features/insights/tender_records.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/wait.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::insights;

namespace {

// A UTF-16 literal can be constexpr, which a QString cannot, so it is turned into a QString with
// fromUtf16() where it is used. Paths for the actions are made by adding a suffix such as
// "/status".
constexpr auto kTender = u"/center/api/v1/insights/tenders/t1";

// Takes one field from every row so that a whole column is compared at once, including its order
// and length. A missing key gives an empty string, and a bool gives "true" or "false", which is
// why the unlink flags below are compared as words.
QStringList column(const QVariantList &rows, const QString &key)
{
    QStringList out;
    for (const QVariant &row : rows)
        out.append(row.toMap().value(key).toString());
    return out;
}

TEST(TenderDetailCards, OnlyWebAddressesLeaveTheProgram)
{
    const std::pair<const char *, bool> cases[] = {
        {"https://spse.bekasikota.go.id/eproc4/lelang/1", true},
        {"  http://sirup.lkpp.go.id/rup?id=2 ", true},
        {"HTTPS://LPSE.GO.ID", true},
        {"javascript:alert(1)", false},
        {"JavaScript://%0aalert(1)", false},
        {"file:///etc/passwd", false},
        {"/eproc4/lelang/1", false},
        {"lelang/1", false},
        {"//evil.example/x", false},
        {"https://", false},
        {"mailto:pokja@lpse.go.id", false},
        {"", false},
        {"   ", false},
    };
    for (const auto &[link, web] : cases)
        EXPECT_EQ(isWebAddress(QString::fromUtf8(link)), web) << link;
    // The open buttons and step links of a crawled record offer web addresses only.
    const Json record = Json::parse(R"j({"url": "javascript:alert(1)", "spse_url": "file:///x",
        "sirup_url": "", "timeline": [{"label": "Tender", "url": "/relative"}],
        "links": [{"source_kind": "spse", "url": "javascript:void(0)"}]})j");
    const QVariantMap header = tenderHeader(record, QDateTime::currentDateTime());
    EXPECT_TRUE(header[u"opens"_s].toList().isEmpty());
    EXPECT_EQ(header[u"url"_s], QString());
    EXPECT_EQ(tenderPhases(record)[0].toMap()[u"url"_s], QString());
    EXPECT_EQ(tenderLinks(record, true)[0].toMap()[u"url"_s], QString());
    // openLink() applies the same rule itself and reports false, so a caller that hands it an
    // address directly is covered as well. An empty address is refused in the same way.
    EXPECT_FALSE(TenderDetailState::openLink(u"javascript:alert(1)"_s));
    EXPECT_FALSE(TenderDetailState::openLink(QString()));
}

TEST(TenderDetailCards, HeaderChipsMoneyAndOpenButtons)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QVariantMap header = tenderHeader(
        Json::parse(R"({"title": " Jalan ", "score": 72, "phase": "evaluasi", "status": "ikut",
            "hps": "1500000", "pagu": null, "url": "https://a.go.id/t",
            "spse_url": "https://spse.go.id/t", "sirup_url": "https://sirup.go.id/p"})"),
        now);
    EXPECT_EQ(column(header[u"chips"_s].toList(), u"text"_s),
              (QStringList{u"Tahap: Evaluasi"_s, u"Ikut"_s, u"Skor"_s, u"Tanpa batas waktu"_s}));
    EXPECT_EQ(column(header[u"chips"_s].toList(), u"tone"_s),
              (QStringList{u"warn"_s, u"ok"_s, u"ok"_s, u"muted"_s}));
    EXPECT_EQ(column(header[u"money"_s].toList(), u"amount"_s), QStringList{u"Rp1.500.000"_s});
    // With SPSE and SiRUP addresses present, the record's own "url" gets no button, although the
    // header still carries it in its "url" field.
    EXPECT_EQ(column(header[u"opens"_s].toList(), u"label"_s),
              (QStringList{u"Buka di SPSE"_s, u"Buka di SiRUP"_s}));
    EXPECT_EQ(header[u"url"_s], u"https://a.go.id/t"_s);
    // Without a level the badge reads "Skor", coloured by the score's band.
    for (const auto &[score, tone] : {std::pair{70, "ok"}, {40, "warn"}, {39, "muted"}}) {
        // The chip is at index 1 here but at index 2 above. This record has neither phase nor
        // status, and one of the two chips before the score is left out.
        const QVariantMap chip =
            tenderHeader(Json{{"score", score}}, now)[u"chips"_s].toList()[1].toMap();
        EXPECT_EQ(chip[u"text"_s], u"Skor"_s);
        EXPECT_EQ(chip[u"tone"_s], QString::fromUtf8(tone)) << score;
    }
    // The general button appears when the record has its own address but none for SPSE or SiRUP,
    // so that the page can still be opened.
    const QVariantList opens =
        tenderHeader(Json::parse(R"({"url": "https://a.go.id/t"})"), now)[u"opens"_s].toList();
    EXPECT_EQ(column(opens, u"label"_s), QStringList{u"Buka halaman tender"_s});
}

TEST(TenderDetailCards, PackageScheduleAndScoreReasons)
{
    // Blank fields are treated in two ways: the blank category loses its row, while the source and
    // the deadline keep theirs with a dash. The qualification has no row of its own but is joined
    // to the method class. The year must stay "2027", without a thousands separator.
    const QVariantList rows = tenderPackageRows(Json::parse(
        R"({"method_class": "e_purchasing", "qualification": "Kecil", "fiscal_year": 2027,
            "kode_rup": "123", "deadline_at": "", "category": "  "})"));
    EXPECT_EQ(column(rows, u"label"_s),
              (QStringList{u"Kelas metode"_s, u"Tahun anggaran"_s, u"Sumber"_s, u"Kode RUP"_s,
                           u"Batas akhir"_s}));
    EXPECT_EQ(column(rows, u"value"_s), (QStringList{u"E-Purchasing/Katalog · Kecil"_s, u"2027"_s,
                                                     u"—"_s, u"123"_s, u"—"_s}));
    EXPECT_TRUE(rows[3].toMap()[u"copyable"_s].toBool());

    // The stray "x" is not an object and is skipped, so three entries give two rows. The first
    // lacks a name and gets a dash; the second has a blank start, shown as a dash, with the end on
    // the next line.
    const QVariantList schedule = tenderSchedule(
        Json::parse(R"({"schedule": [{"start": "2027-01-04T09:00:00"}, "x", {"name": "Upload",
            "start": "", "end": "2027-01-05T16:00:00"}]})"));
    ASSERT_EQ(schedule.size(), 2);
    EXPECT_EQ(schedule[0].toMap()[u"name"_s], u"—"_s);
    EXPECT_EQ(schedule[1].toMap()[u"when"_s], u"—\n– Sel, 5 Jan 2027 · 16:00"_s);

    // A score without its details gives no card at all, as there would be no reasons to list.
    EXPECT_TRUE(tenderScoreCard(Json::parse(R"({"score": 50})")).isEmpty());
    // Details are present, so the card exists even without matched terms. The score 64.5 is
    // rounded to 65 in the title, and a bonus of 0 is not mentioned.
    const QVariantMap bonusOnly =
        tenderScoreCard(Json::parse(R"({"score": 64.5, "score_detail": {"client_bonus": 0}})"));
    EXPECT_EQ(bonusOnly[u"title"_s], u"Mengapa skor 65"_s);
    EXPECT_EQ(bonusOnly[u"bonus"_s], QString());
    // The weight "1200" is read as a number and grouped, giving "+1.200". A term without a weight
    // stays in the list with "+0".
    const QVariantMap full = tenderScoreCard(Json::parse(
        R"({"score_detail": {"matched": [{"term": "jalan", "weight": "1200", "group": "Objek"},
            {"term": "beton"}], "client_bonus": 5}})"));
    EXPECT_EQ(column(full[u"terms"_s].toList(), u"text"_s),
              (QStringList{u"jalan +1.200"_s, u"beton +0"_s}));
    EXPECT_EQ(full[u"bonus"_s], u"Bonus klien: +5"_s);
}

TEST(TenderDetailCards, StepsAreDrawnAndAnnouncedByTheirState)
{
    // Flags are expected as real booleans: the third step has "current": 1 and is nevertheless
    // drawn as not reached. For the second step, being current decides the icon and tone, whatever
    // its "reached" says.
    const QVariantList steps = tenderPhases(Json::parse(R"({"timeline": [
        {"phase": "rencana", "label": "Rencana", "reached": true, "source": "SiRUP",
         "code": "31", "at": "2027-01-04T09:00:00"},
        {"phase": "tender", "label": "Tender", "current": true, "reached": "true",
         "at": "2027-01-05T10:00:00", "url": "https://spse.go.id/1"},
        {"phase": "evaluasi", "label": "Evaluasi", "current": 1}]})"));
    EXPECT_EQ(column(steps, u"icon"_s), (QStringList{u"check_circle"_s, u"radio_button_checked"_s,
                                                     u"radio_button_unchecked"_s}));
    EXPECT_EQ(column(steps, u"tone"_s), (QStringList{u"info"_s, u"ok"_s, u"ink3"_s}));
    EXPECT_EQ(column(steps, u"access"_s),
              (QStringList{u"Rencana, sudah dilalui"_s, u"Tender, tahap saat ini"_s,
                           u"Evaluasi, belum"_s}));
    // The line is put together from what is there: source, code and time for the first step, the
    // time alone for the second, nothing for the third. No separator may be left over from a
    // missing part.
    EXPECT_EQ(column(steps, u"line"_s), (QStringList{u"SiRUP · 31 — Sen, 4 Jan 2027 · 09:00"_s,
                                                     u"Sel, 5 Jan 2027 · 10:00"_s, QString()}));
    // This step has a link but no source name, so the tip falls back to a general wording.
    EXPECT_EQ(steps[1].toMap()[u"openTip"_s], u"Buka di sumber"_s);
    // A timeline that is an object instead of a list gives no steps rather than an error.
    EXPECT_TRUE(tenderPhases(Json::parse(R"({"timeline": {}})")).isEmpty());
}

TEST(TenderDetailCards, OpportunityVerdictSignalsAndResult)
{
    // There is no "opportunity" verdict here, so the label stays "Belum dinilai" even though a
    // score exists. That score still gives the risk text, with 37.6 rounded to 38.
    const QVariantMap none = tenderOpportunity(Json::parse(
        R"({"opportunity_score": 37.6, "method_class": "seleksi", "qualification": "Kecil",
            "attrs": {"bidder_count": 5},
            "opportunity_detail": {"signals": [{"label": "Waktu pendek", "points": "1500"},
                {"label": "Merek"}], "positives": ["HPS wajar"], "missing": "x",
                "confidence": "sedang"}})"));
    EXPECT_EQ(none[u"label"_s], u"Belum dinilai"_s);
    EXPECT_EQ(none[u"icon"_s], u"help"_s);
    EXPECT_EQ(none[u"risk"_s], u"Risiko 38/100"_s);
    EXPECT_EQ(none[u"method"_s], u"Metode: Seleksi · Kecil · keyakinan sedang"_s);
    // As in the score card, points sent as the string "1500" are grouped, and a signal without
    // points is kept with +0.
    EXPECT_EQ(column(none[u"signals"_s].toList(), u"text"_s),
              (QStringList{u"Waktu pendek  +1.500"_s, u"Merek  +0"_s}));
    EXPECT_EQ(none[u"positives"_s].toStringList(), QStringList{u"HPS wajar"_s});
    // The winner and the number of bidders are independent: a missing winner leaves a dash,
    // followed by the count. In the second record below it is the other way round, and the count
    // is dropped with its separator.
    EXPECT_EQ(none[u"result"_s], u"Hasil: — · 5 penawar"_s);
    // "missing" is a string here, not a list, so the sentence about missing data is left out.
    EXPECT_EQ(none[u"missing"_s], QString());
    EXPECT_EQ(none[u"closing"_s],
              u"Belum dinilai — indikator dihitung saat radar berjalan berikutnya."_s);

    // With a verdict the closing text changes from the note on a later calculation to the
    // disclaimer. Neither method nor qualification is given, so the method line shows a single
    // dash.
    const QVariantMap judged = tenderOpportunity(Json::parse(
        R"({"opportunity": "perlu_cek", "attrs": {"winner": "PT Karya"},
            "opportunity_detail": {"missing": ["jumlah peserta", "KAK"]}})"));
    EXPECT_EQ(judged[u"label"_s], u"Perlu cek"_s);
    EXPECT_EQ(judged[u"icon"_s], u"manage_search"_s);
    EXPECT_EQ(judged[u"method"_s], u"Metode: —"_s);
    EXPECT_EQ(judged[u"result"_s], u"Hasil: PT Karya"_s);
    EXPECT_EQ(judged[u"missing"_s], u"Data belum tersedia: jumlah peserta, KAK."_s);
    EXPECT_EQ(judged[u"closing"_s],
              u"Indikator risiko otomatis untuk prioritas internal — bukan tuduhan. Verifikasi "
              u"dokumen pemilihan di SPSE/SiRUP."_s);
}

TEST(TenderDetailCards, AnalysisCountsOnlyWithARecommendation)
{
    // A summary alone does not make an analysis, and neither does a decision that is a bare string
    // instead of an object, even if its text is a valid recommendation.
    EXPECT_FALSE(tenderAnalysis(Json::parse(R"({"summary": "Bagus"})"))[u"present"_s].toBool());
    EXPECT_FALSE(tenderAnalysis(Json::parse(R"("go")"))[u"present"_s].toBool());
    // "mungkin" stands for a value the card does not know. Its label becomes a dash, while tone
    // and icon are those of "pertimbangkan", so an unknown recommendation is not coloured as a
    // clear yes or no.
    for (const auto &[key, label] : {std::pair{"go", "GO — ikuti"},
                                     {"no_go", "NO-GO — lewati"},
                                     {"pertimbangkan", "Pertimbangkan"},
                                     {"mungkin", "—"}}) {
        const QVariantMap card = tenderAnalysis(Json{{"recommendation", key}});
        EXPECT_EQ(card[u"label"_s], QString::fromUtf8(label));
        if (std::string(key) != "go" && std::string(key) != "no_go") {
            EXPECT_EQ(card[u"tone"_s], u"warn"_s);
            EXPECT_EQ(card[u"icon"_s], u"balance"_s);
        }
    }
    const QVariantMap card = tenderAnalysis(Json::parse(R"({"recommendation": "go",
        "reasons": "x", "risks": ["Tenggat"], "generated_by": "Velto AI",
        "needed_docs": [{"name": "SBU", "status": "ada", "doc_ids": ["a", "b", "c"]},
            {"status": "tidak_ditemukan", "doc_ids": []}, {"name": "NPWP"}],
        "similar_experience": [{"title": "Jalan A", "client": "PUPR", "year": 2025}, {}]})"));
    // "reasons" was sent as a plain string, which gives an empty list and not a list with one
    // entry.
    EXPECT_TRUE(card[u"reasons"_s].toStringList().isEmpty());
    // The count of documents appears where ids are given: three ids give "3 dokumen". An empty id
    // list adds nothing, and a missing status reads as "Perlu dicek".
    EXPECT_EQ(
        column(card[u"docs"_s].toList(), u"line"_s),
        (QStringList{u"Ada · 3 dokumen di pustaka"_s, u"Tidak ditemukan"_s, u"Perlu dicek"_s}));
    EXPECT_EQ(column(card[u"docs"_s].toList(), u"name"_s),
              (QStringList{u"SBU"_s, u"—"_s, u"NPWP"_s}));
    // The empty object in the list keeps its row, with an empty line.
    EXPECT_EQ(column(card[u"experience"_s].toList(), u"line"_s),
              (QStringList{u"PUPR · 2025"_s, QString()}));
    // The time of the analysis is missing, so a dash takes its place and the author still follows.
    EXPECT_EQ(card[u"footer"_s], u"Dibuat — · Velto AI"_s);
}

TEST(TenderDetailCards, LinksKeepTheirOriginAndTheOnlyLink)
{
    const Json two = Json::parse(R"({"source_key": "spse:bekasi", "external_id": "77",
        "links": [{"source_kind": "spse", "source_name": "LPSE Bekasi", "external_id": "77",
                   "link_method": "origin", "identity": "spse:77", "phase": "tender"},
                  {"source_kind": "sirup", "external_id": "31", "link_method": "manual",
                   "identity": "sirup:31"},
                  {"source_kind": "lain", "link_method": "skor", "identity": "x:1"}]})");
    // The identity joins the part of the source key before the colon to the external id:
    // "spse:bekasi" and "77" become "spse:77". It has to match a link's "identity" exactly for
    // that link to be recognised as the origin.
    EXPECT_EQ(originIdentity(two), u"spse:77"_s);
    const QVariantList links = tenderLinks(two, true);
    // The first link is the record's own origin and must stay. The other two may be removed, as
    // editing is allowed and more than one link exists.
    EXPECT_EQ(column(links, u"canUnlink"_s), (QStringList{u"false"_s, u"true"_s, u"true"_s}));
    // The name is built by kind: the named source plus its code, or "RUP" and the number. A link
    // of unknown kind without id has no name, and its kind below reads "Manual".
    EXPECT_EQ(column(links, u"name"_s),
              (QStringList{u"LPSE Bekasi · kode 77"_s, u"RUP 31"_s, QString()}));
    EXPECT_EQ(column(links, u"line"_s),
              (QStringList{u"Tender · sumber asal"_s, u"— · ditautkan manual"_s,
                           u"— · ditautkan otomatis"_s}));
    EXPECT_EQ(column(links, u"kind"_s), (QStringList{u"SPSE"_s, u"SiRUP"_s, u"Manual"_s}));
    EXPECT_EQ(links[1].toMap()[u"confirm"_s],
              u"SIRUP · 31 akan menjadi paket tersendiri dan tidak ditautkan otomatis lagi."_s);
    // The same record without the right to edit: now no link can be removed.
    EXPECT_EQ(column(tenderLinks(two, false), u"canUnlink"_s),
              (QStringList{u"false"_s, u"false"_s, u"false"_s}));
    // The only link of a record cannot be removed, even with the right to edit and although it is
    // not marked as origin. Its confidence of 0.914 is shown as 91%, and the name in "linked_by"
    // is not part of the line.
    const QVariantList one =
        tenderLinks(Json::parse(R"({"links": [{"identity": "sirup:9", "link_method": "skor",
            "confidence": 0.914, "linked_by": "Ani"}]})"),
                    true);
    EXPECT_FALSE(one[0].toMap()[u"canUnlink"_s].toBool());
    EXPECT_EQ(one[0].toMap()[u"line"_s], u"— · ditautkan otomatis (91%)"_s);

    // A numeric external id gives the same text as a string one, 31 becoming "sirup:31". An empty
    // record yields a bare ":", so callers get a string in any case.
    for (const auto &[record, identity] :
         {std::pair{R"({"source_key": "sirup", "external_id": 31})", "sirup:31"},
          {R"({"source_key": "manual", "external_id": "m1"})", "manual:m1"},
          {R"({})", ":"}})
        EXPECT_EQ(originIdentity(Json::parse(record)), QString::fromUtf8(identity));
    // A value of 0 counts as unknown and is left out, whereas a missing phase leaves a dash. In
    // the full example 2600000000 becomes "Rp2.6 M" and a confidence of 0.87 becomes 87%.
    EXPECT_EQ(candidateMeta(Json::parse(R"({"source_kind": "sirup", "phase": "rencana",
        "value": 0})")),
              u"SiRUP · Rencana"_s);
    EXPECT_EQ(candidateMeta(Json::parse(R"({"source_kind": "spse", "kode_rup": "31",
        "kode_tender": "77", "value": 2600000000, "match": {"confidence": 0.87}})")),
              u"SPSE · — · RUP 31 · kode 77 · Rp2.6 M · kemiripan 87%"_s);
}

// Gives the state tests a signed-in client, the API objects and short helpers for registering
// answers and reading back what was sent. A new instance is made for each test, so the request
// counts start at zero.
class TenderDetailTest : public velto::test::ApiTest
{
protected:
    // The API pointer and the palette are process-wide. They are set here, after the members are
    // built, and must be undone in the destructor, or the next test would start with a pointer to
    // a destroyed object.
    TenderDetailTest()
    {
        signIn();
        InsightsApi::setInstance(&api);
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
    }
    ~TenderDetailTest() override
    {
        InsightsApi::setInstance(nullptr);
        velto::core::VeltoColors::use(false);
    }

    // Sets what a read of the tender returns from now on. Calling it again before a change lets
    // the reload after that change find a different record. The text must be valid JSON, since
    // parse() throws otherwise.
    void serve(const char *record)
    {
        backend.onJson("GET", QString::fromUtf16(kTender), 200,
                       Json{{"success", true}, {"data", Json::parse(record)}});
    }
    // A status of 200 gets an empty success answer; any other gets an error body with the message
    // "Ditolak". The default suits changes, whose answer holds no record: the state fetches that
    // with a separate read.
    void answer(const QByteArray &method, const QString &path, int status = 200)
    {
        backend.onJson(method, path, status,
                       status == 200 ? Json{{"success", true}, {"data", Json::object()}}
                                     : Json{{"success", false},
                                            {"error", {{"code", "X"}, {"message", "Ditolak"}}}});
    }
    // Bodies in the order of arrival, so index 0 is the first change sent. Method and path must
    // match exactly, which keeps a PUT to the tender apart from a POST to its "/status".
    std::vector<Json> bodiesOf(const QByteArray &method, const QString &path)
    {
        std::vector<Json> out;
        for (const auto &request : backend.requests())
            if (request.method == method && request.path == path)
                out.push_back(request.json());
        return out;
    }

    // center comes first because api is built from it; members are destroyed in reverse, so api
    // goes before what it refers to.
    velto::center::CenterApi center{*client};
    InsightsApi api{center, *client};
};

// A record with the right to edit and one candidate of its own. The status "baru", the notes
// "lama" and the candidate's title are used in the checks below, so changing them here affects
// several tests.
constexpr auto kEditable = R"({"id": "t1", "title": "Jalan", "status": "baru",
    "notes": "lama", "can": {"edit": true},
    "link_candidates": [{"id": "p9", "title": "Rencana Jalan", "source_kind": "sirup"}]})";

TEST_F(TenderDetailTest, RightsComeFromTheListWhenTheRecordHasNone)
{
    // "can" is present but empty, which counts as having no rights information. The state then has
    // to ask the tender list, which the next answer covers.
    serve(R"({"id": "t1", "can": {}, "link_candidates": [{"id": "p9"}]})");
    backend.onJson("GET", u"/center/api/v1/insights/tenders"_s, 200,
                   Json::parse(R"({"success": true, "data": {"can": {"edit": true}}})"));
    TenderDetailState detail(api);
    detail.setTenderId(u"t1"_s);
    ASSERT_EVENTUALLY_TRUE(detail.hasTender());
    EXPECT_TRUE(detail.canEdit());
    EXPECT_EQ(detail.candidates().size(), 1);
    const auto &list = backend.requests();
    const auto it = std::find_if(list.begin(), list.end(), [](const auto &r) {
        return r.path == u"/center/api/v1/insights/tenders"_s;
    });
    ASSERT_NE(it, list.end());
    // The list is read just for its rights, so one row is enough, and status "all" keeps a status
    // filter from applying.
    EXPECT_EQ(it->query.queryItemValue(u"status"_s), u"all"_s);
    EXPECT_EQ(it->query.queryItemValue(u"per_page"_s), u"1"_s);

    // A failing list leaves the page read-only: no duplicates, no change goes out.
    velto::test::FakeBackend &b = backend;
    b.onJson("GET", u"/center/api/v1/insights/tenders"_s, 500, Json::object());
    TenderDetailState readOnly(api);
    readOnly.setTenderId(u"t1"_s);
    ASSERT_EVENTUALLY_TRUE(readOnly.hasTender());
    EXPECT_FALSE(readOnly.canEdit());
    EXPECT_TRUE(readOnly.candidates().isEmpty());
    // Neither record nor list gives the right to edit, so the call must end without a request. A
    // sent change would set the busy flag at once, as the status test below shows.
    readOnly.saveNotes(u"x"_s);
    EXPECT_FALSE(readOnly.isBusy());
}

// Follows the typed values to the request bodies: what is trimmed, what is left out and what is
// sent even when empty. The waits for idle between the calls matter, because each change and its
// reload must end before the next starts.
TEST_F(TenderDetailTest, StatusNotesAndResultSendWhatWasTyped)
{
    serve(kEditable);
    const QString status = QString::fromUtf16(kTender) + u"/status"_s;
    answer("POST", status);
    answer("PUT", QString::fromUtf16(kTender));
    TenderDetailState detail(api);
    QSignalSpy toasts(&detail, &TenderDetailState::toast);
    QSignalSpy reasons(&detail, &TenderDetailState::reasonRequested);
    detail.setTenderId(u"t1"_s);
    ASSERT_EVENTUALLY_TRUE(detail.hasTender());

    detail.chooseStatus(u"baru"_s); // the current status
    // Choosing "lewat" emits reasonRequested and sends nothing; the change goes out with the later
    // setStatus() call. The current status chosen before it gives neither a question nor a
    // request, hence the count of 1.
    detail.chooseStatus(u"lewat"_s);
    EXPECT_EQ(reasons.size(), 1);
    EXPECT_TRUE(toasts.isEmpty());
    EXPECT_FALSE(detail.isBusy());
    detail.setStatus(u"lewat"_s, u"  "_s);
    // The flag is raised within the call, before the event loop runs, so a page can lock its
    // buttons immediately.
    EXPECT_TRUE(detail.isBusy());
    ASSERT_EVENTUALLY_TRUE(!detail.isBusy());
    detail.setStatus(u"dipantau"_s, u" Nilai kecil "_s);
    ASSERT_EVENTUALLY_EQ(bodiesOf("POST", status).size(), 2u);
    ASSERT_EVENTUALLY_TRUE(!detail.isBusy());
    // The blank note "  " is dropped from the body, while " Nilai kecil " is sent without its
    // outer blanks.
    EXPECT_EQ(bodiesOf("POST", status)[0], Json::parse(R"({"status": "lewat"})"));
    EXPECT_EQ(bodiesOf("POST", status)[1],
              Json::parse(R"({"status": "dipantau", "note": "Nilai kecil"})"));

    // Blank notes are sent as an empty string, unlike the blank note of a status change: this is
    // how the user clears the old text "lama".
    detail.saveNotes(u"   "_s);
    ASSERT_EVENTUALLY_TRUE(!detail.isBusy());
    // "tujuh" is not a number, so the bidder count is left out of the body. The empty winner is
    // still sent, which clears the field.
    detail.recordResult(u""_s, u"tujuh"_s);
    ASSERT_EVENTUALLY_TRUE(!detail.isBusy());
    detail.recordResult(u" PT Karya "_s, u" 7 "_s);
    ASSERT_EVENTUALLY_EQ(bodiesOf("PUT", QString::fromUtf16(kTender)).size(), 3u);
    ASSERT_EVENTUALLY_TRUE(!detail.isBusy());
    const std::vector<Json> puts = bodiesOf("PUT", QString::fromUtf16(kTender));
    EXPECT_EQ(puts[0], Json::parse(R"({"notes": ""})"));
    EXPECT_EQ(puts[1], Json::parse(R"({"winner": ""})"));
    EXPECT_EQ(puts[2], Json::parse(R"({"winner": "PT Karya", "bidder_count": 7})"));
    QStringList messages;
    for (const auto &toast : toasts)
        messages.append(toast[0].toString());
    EXPECT_EQ(messages,
              (QStringList{u"Status: Lewat"_s, u"Status: Dipantau"_s, u"Catatan disimpan"_s,
                           u"Hasil pemilihan dicatat"_s, u"Hasil pemilihan dicatat"_s}));
    // Every change reloads the record.
    EXPECT_EQ(backend.count("GET", QString::fromUtf16(kTender)), 6);
}

// Guards against cards left over from the old record. Each one is read before the change, so a
// value kept from that time would show up in the second half.
TEST_F(TenderDetailTest, TheCardsShowTheRecordAsReloadedAfterAChange)
{
    serve(kEditable);
    const QString status = QString::fromUtf16(kTender) + u"/status"_s;
    answer("POST", status);
    TenderDetailState detail(api);
    detail.setTenderId(u"t1"_s);
    ASSERT_EVENTUALLY_TRUE(detail.hasTender());
    // Every card is read once, as the page does before the change.
    EXPECT_EQ(detail.header()[u"title"_s], u"Jalan"_s);
    EXPECT_TRUE(detail.events().isEmpty());
    EXPECT_EQ(detail.result()[u"winner"_s], QString());
    EXPECT_EQ(detail.candidates().size(), 1);

    // Must be registered before setStatus(), because the reload follows that change. The new
    // record differs in all four cards: title, events, winner, and no candidates any more.
    serve(R"({"id": "t1", "title": "Jalan Lingkar", "status": "dipantau", "can": {"edit": true},
        "attrs": {"winner": "PT Karya"},
        "events": [{"action": "status_changed", "actor_name": "Sari",
                    "created_at": "2027-01-05T10:00:00Z"}]})");
    detail.setStatus(u"dipantau"_s, QString());
    // Idle means that the reload is over too, not just the change, so the new values can be
    // compared without another wait.
    ASSERT_EVENTUALLY_TRUE(!detail.isBusy());
    EXPECT_EQ(detail.header()[u"title"_s], u"Jalan Lingkar"_s);
    EXPECT_EQ(detail.events().size(), 1);
    EXPECT_EQ(detail.result()[u"winner"_s], u"PT Karya"_s);
    EXPECT_TRUE(detail.candidates().isEmpty());
}

TEST_F(TenderDetailTest, AFailedChangeKeepsTheRecordAndAFailedReloadKeepsTheToast)
{
    serve(kEditable);
    const QString assign = QString::fromUtf16(kTender) + u"/assign"_s;
    // The 403 makes the first real assignment fail; further down the same path is given a success
    // and the read a failure instead.
    answer("POST", assign, 403);
    TenderDetailState detail(api);
    QSignalSpy toasts(&detail, &TenderDetailState::toast);
    detail.setTenderId(u"t1"_s);
    ASSERT_EVENTUALLY_TRUE(detail.hasTender());
    // A person without an id is ignored: no request, no busy flag and, as the count below
    // confirms, no toast.
    detail.assign(QVariantMap{{u"id"_s, QString()}, {u"name"_s, u"Kosong"_s}});
    EXPECT_FALSE(detail.isBusy());
    detail.assign(QVariantMap{{u"id"_s, u"7"_s}, {u"name"_s, u"Agus"_s}});
    ASSERT_EVENTUALLY_TRUE(!detail.isBusy());
    ASSERT_EQ(toasts.size(), 1);
    // The toast's second argument marks it as bad. This is the refusal of the one assignment that
    // was sent.
    EXPECT_TRUE(toasts[0][1].toBool());
    EXPECT_EQ(bodiesOf("POST", assign)[0], Json::parse(R"({"user_id": "7"})"));
    // Still the single read from opening: a refused change does not reload the record.
    EXPECT_EQ(backend.count("GET", QString::fromUtf16(kTender)), 1);

    answer("POST", assign);
    // Now the change succeeds and the reload after it fails. The user must be told that the
    // assignment worked, so the failed read neither adds a toast nor sets failure(), and the old
    // record stays on the page.
    backend.onJson("GET", QString::fromUtf16(kTender), 500, Json::object());
    detail.assign(QVariantMap{{u"id"_s, u"7"_s}, {u"name"_s, u"Agus"_s}});
    ASSERT_EVENTUALLY_TRUE(!detail.isBusy());
    ASSERT_EQ(toasts.size(), 2);
    EXPECT_EQ(toasts[1][0].toString(), u"Ditugaskan ke Agus"_s);
    EXPECT_FALSE(toasts[1][1].toBool());
    EXPECT_EQ(detail.notes(), u"lama"_s);
    EXPECT_TRUE(detail.failure().isEmpty());
}

TEST_F(TenderDetailTest, LinkSearchUsesOwnCandidatesUntilThreeCharacters)
{
    serve(kEditable);
    const QString candidates = QString::fromUtf16(kTender) + u"/link-candidates"_s;
    backend.onJson("GET", candidates, 200,
                   Json::parse(R"({"success": true, "data": {"items": [{"id": 41,
                       "title": "Jalan Lingkar", "source_kind": "spse", "phase": "tender"}]}})"));
    const QString link = QString::fromUtf16(kTender) + u"/link"_s;
    const QString unlink = QString::fromUtf16(kTender) + u"/unlink"_s;
    answer("POST", link);
    answer("POST", unlink);
    TenderDetailState detail(api);
    detail.setTenderId(u"t1"_s);
    ASSERT_EVENTUALLY_TRUE(detail.hasTender());
    velto::center::SearchPickerState *picker = detail.linkPicker();
    // Two characters are searched among the candidates that came with the record: "ja" finds
    // "Rencana Jalan" without any request. The subtitle has the same form as candidateMeta(), with
    // a dash for the missing phase.
    picker->search(u"ja"_s);
    ASSERT_EVENTUALLY_EQ(picker->rows().size(), 1u);
    EXPECT_EQ(picker->rows()[0].name, u"Rencana Jalan"_s);
    EXPECT_EQ(picker->rows()[0].subtitle, u"SiRUP · —"_s);
    EXPECT_EQ(backend.count("GET", candidates), 0);
    // From the third character on the server is asked, with the text as "q".
    picker->search(u"jal"_s);
    ASSERT_EVENTUALLY_EQ(backend.count("GET", candidates), 1);
    // The wait checks the id as well, because the earlier row may still be in the picker until the
    // answer arrives. The server's numeric id 41 becomes the text "41".
    ASSERT_EVENTUALLY_TRUE(!picker->rows().empty() && picker->rows()[0].id == u"41"_s);
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"q"_s), u"jal"_s);

    detail.link(u"41"_s);
    ASSERT_EVENTUALLY_TRUE(!detail.isBusy());
    // Linking names the other tender by its id, while unlinking names the source by its identity,
    // the same string that tenderLinks() compares with the origin.
    detail.unlink(u"sirup:31"_s);
    ASSERT_EVENTUALLY_TRUE(!detail.isBusy());
    EXPECT_EQ(bodiesOf("POST", link)[0], Json::parse(R"({"tender_id": "41"})"));
    EXPECT_EQ(bodiesOf("POST", unlink)[0], Json::parse(R"({"identity": "sirup:31"})"));
    EXPECT_EQ(detail.linkConfirmText(u"Jalan Lingkar"_s),
              u"\"Jalan Lingkar\" digabung dengan paket ini menjadi satu rekaman (sumber, riwayat, "
              u"status, PIC). Tautan bisa dilepas lagi."_s);
}

TEST_F(TenderDetailTest, AssigneesAreSearchedAfreshByNameAndEmail)
{
    serve(kEditable);
    const QString people = u"/center/api/v1/insights/tenders/assignees"_s;
    // Three entries for two rows: "x" is not an object and is skipped. The person without a name
    // is listed under the email address instead.
    backend.onJson("GET", people, 200, Json::parse(R"({"success": true, "data": {"users": [
        {"id": 8, "name": "Sari Puspita", "email": "sari@velto.id"},
        {"id": 7, "name": "", "email": "agus@velto.id"}, "x"]}})"));
    TenderDetailState detail(api);
    detail.setTenderId(u"t1"_s);
    ASSERT_EVENTUALLY_TRUE(detail.hasTender());
    velto::center::SearchPickerState *picker = detail.assignPicker();
    // An empty search is a valid request here and lists everybody, unlike the link search, which
    // needs three characters before it asks the server.
    picker->search(QString());
    ASSERT_EVENTUALLY_EQ(picker->rows().size(), 2u);
    EXPECT_EQ(picker->rows()[1].name, u"agus@velto.id"_s);
    EXPECT_EQ(picker->rows()[0].id, u"8"_s);
    picker->search(u"agus"_s);
    // The server returns the same two people again, so the narrowing to one happens in the
    // program. "agus" matches the email, as the name is empty.
    ASSERT_EVENTUALLY_TRUE(picker->rows().size() == 1u && picker->rows()[0].id == u"7"_s);
    // Two searches, two requests: the second is not served from the first one's rows.
    EXPECT_EQ(backend.count("GET", people), 2);
}

TEST_F(TenderDetailTest, AnalysisWritesItsDecisionIntoTheRecord)
{
    serve(R"({"id": "t1", "title": "Jalan", "can": {"view": true},
        "decision": {"recommendation": "no_go"}})");
    // The path has no "/center/api/v1" in front, unlike that of the record, and the answer has no
    // "success" and "data" around it.
    backend.onJson("POST", u"/insights/tenders/t1/summary"_s, 200,
                   Json::parse(R"({"decision": {"recommendation": "go", "summary": "Ikut"}})"));
    TenderDetailState detail(api);
    QSignalSpy toasts(&detail, &TenderDetailState::toast);
    detail.setTenderId(u"t1"_s);
    ASSERT_EVENTUALLY_TRUE(detail.hasTender());
    EXPECT_EQ(detail.analysis()[u"label"_s], u"NO-GO — lewati"_s);
    // The analysis is not a change: a reader may ask for it.
    detail.analyze();
    // Analysing has a flag of its own, apart from isBusy(), so the page can tell a running
    // analysis from a running change.
    EXPECT_TRUE(detail.isAnalysing());
    ASSERT_EVENTUALLY_TRUE(!detail.isAnalysing());
    EXPECT_EQ(detail.analysis()[u"label"_s], u"GO — ikuti"_s);
    EXPECT_EQ(detail.analysis()[u"summary"_s], u"Ikut"_s);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Analisis AI selesai"_s);
    // The new decision is put into the record already loaded. There is one read in all, so a
    // successful analysis does not reload as a change does.
    EXPECT_EQ(backend.count("GET", QString::fromUtf16(kTender)), 1);
}

// A hostile or broken server's analysis: a value nested far deeper than any answer (200 KB that
// would take the program down as it is copied) and a cut-off body are refused with the same
// message, and the record stays as it was.
TEST_F(TenderDetailTest, AnAnalysisNestedWithoutEndOrCutOffIsRefused)
{
    serve(R"({"id": "t1", "title": "Jalan", "can": {"view": true},
        "decision": {"recommendation": "no_go"}})");
    // 100,000 opening and as many closing brackets: valid JSON, but nested far too deep. The
    // second body puts the same nest under "decision", so looking at the outermost value alone
    // would not catch it.
    const QByteArray deep = QByteArray(100'000, '[') + QByteArray(100'000, ']');
    const QByteArray deepObject =
        "{\"decision\":" + QByteArray(100'000, '[') + QByteArray(100'000, ']') + "}";
    for (const QByteArray &body : {deep, deepObject, QByteArray(R"({"decision": {"recom)")}) {
        SCOPED_TRACE(body.left(40).toStdString());
        backend.on("POST", u"/insights/tenders/t1/summary"_s,
                   [body](const auto &, velto::test::Responder r) {
                       r.bytes(200, body, "application/json");
                   });
        TenderDetailState detail(api);
        detail.setTenderId(u"t1"_s);
        ASSERT_EVENTUALLY_TRUE(detail.hasTender());
        detail.analyze();
        ASSERT_EVENTUALLY_TRUE(!detail.isAnalysing());
        EXPECT_EQ(detail.analysisError(), u"Respons server tidak valid. Coba lagi."_s);
        // The earlier recommendation is still shown after the refusal, so a bad answer has not
        // overwritten any part of the record.
        EXPECT_EQ(detail.analysis()[u"label"_s], u"NO-GO — lewati"_s);
    }
}

TEST_F(TenderDetailTest, StartsEmptyAndAClosedPageIgnoresLateAnswers)
{
    {
        // No tender id is set, so this state has nothing to load. It also must not start an
        // analysis, although analyze() is called.
        TenderDetailState fresh(api);
        EXPECT_FALSE(fresh.hasTender());
        EXPECT_TRUE(fresh.failure().isEmpty());
        EXPECT_FALSE(fresh.isBusy());
        EXPECT_FALSE(fresh.canEdit());
        EXPECT_FALSE(fresh.isAnalysing());
        EXPECT_EQ(fresh.analysisError(), QString());
        EXPECT_FALSE(fresh.analysis()[u"present"_s].toBool());
        fresh.analyze(); // nothing to analyse before a record
        EXPECT_FALSE(fresh.isAnalysing());
    }
    serve(kEditable);
    int answered = 0;
    // Answers after 150 ms and counts the answers given. One body serves both requests: the status
    // change gets its "success" and "data", the analysis its "decision". The counter is held by
    // reference and must outlive the answers, which is why the test waits for both.
    const auto late = [&answered](const auto &, velto::test::Responder r) {
        r.after(std::chrono::milliseconds(150), [&answered](velto::test::Responder later) {
            later.json(200, Json::parse(R"({"success": true, "data": {},
                "decision": {"recommendation": "go"}})"));
            ++answered;
        });
    };
    backend.on("POST", QString::fromUtf16(kTender) + u"/status"_s, late);
    backend.on("POST", u"/insights/tenders/t1/summary"_s, late);
    auto detail = std::make_unique<TenderDetailState>(api);
    detail->setTenderId(u"t1"_s);
    ASSERT_EVENTUALLY_TRUE(detail->hasTender());
    detail->setStatus(u"ikut"_s, QString());
    detail->analyze();
    // Both requests are under way at the same time, so a change does not block an analysis. This
    // has to hold before the page is closed, or there would be no late answer to ignore.
    EXPECT_TRUE(detail->isBusy() && detail->isAnalysing());
    detail.reset();
    // Waits until both answers have been sent to the destroyed state's requests. Checking the
    // reads any earlier would prove nothing.
    ASSERT_EVENTUALLY_EQ(answered, 2);
    // The closed page neither reloads nor survives to show a toast.
    EXPECT_EQ(backend.count("GET", QString::fromUtf16(kTender)), 1);
}

TEST_F(TenderDetailTest, DetailScreenLoadsWithoutWarnings)
{
    allowSlowAnswers();
    // One record that fills the cards together: schedule, score, steps, opportunity, analysis,
    // links, candidates and events. A card whose data is missing might not be built at all, and
    // then its warnings would go unseen. The deadline in 2099 keeps the tender open whenever the
    // test runs.
    serve(R"({"id": "t1", "title": "Konsultan Pengawas Jalan Lingkar Bekasi", "status": "ikut",
        "phase": "tender", "score": 86, "score_level": "tinggi", "agency": "Dinas PUPR",
        "satker": "Bina Marga", "hps": 2400000000, "pagu": 2640000000,
        "deadline_at": "2099-01-01T10:00:00Z", "spse_url": "https://spse.go.id/1",
        "url": "https://spse.go.id/1", "source_key": "spse:bekasi", "external_id": "77",
        "badges": [{"kind": "spse", "label": "LPSE Bekasi", "code": "77"}],
        "method": "Seleksi", "method_class": "seleksi", "qualification": "Kecil",
        "fiscal_year": 2027, "kode_rup": "31", "kode_tender": "77", "notes": "Siapkan SBU",
        "assigned_name": "Agus", "can": {"edit": true},
        "schedule": [{"name": "Upload", "start": "2027-01-04T09:00:00",
                      "end": "2027-01-05T16:00:00"}],
        "score_detail": {"matched": [{"term": "jalan", "weight": 6, "group": "Objek"}],
                         "client_bonus": 10, "notes": "Cocok"},
        "timeline": [{"phase": "rencana", "label": "Rencana", "reached": true, "source": "SiRUP"},
                     {"phase": "tender", "label": "Tender", "current": true,
                      "url": "https://spse.go.id/1"}],
        "opportunity": "layak", "opportunity_score": 22,
        "opportunity_detail": {"signals": [{"label": "Waktu pendek", "points": 15}],
                               "positives": ["HPS wajar"], "missing": ["KAK"]},
        "attrs": {"winner": "PT Karya", "bidder_count": 7},
        "decision": {"recommendation": "go", "summary": "Ikut", "reasons": ["SBU"],
                     "risks": ["Tenggat"], "needed_docs": [{"name": "SBU", "status": "ada"}],
                     "similar_experience": [{"title": "Jalan A", "year": 2025}]},
        "links": [{"source_kind": "spse", "external_id": "77", "identity": "spse:77",
                   "link_method": "origin", "url": "https://spse.go.id/1"},
                  {"source_kind": "sirup", "external_id": "31", "identity": "sirup:31",
                   "link_method": "kode_rup"}],
        "link_candidates": [{"id": "p9", "title": "Rencana Jalan", "source_kind": "sirup"}],
        "events": [{"action": "status_changed", "actor_name": "Agus",
                    "note": {"status": "lewat", "alasan": "Kecil"}}]})");
    const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH");
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Insights/TenderDetailScreen.qml"_s),
                         {{width > 0 ? width : 1280, 900}, {{u"tenderId"_s, u"t1"_s}}}));
    // The record arrives after the screen is loaded, so the title is awaited before anything else
    // is read from the page.
    ASSERT_TRUE(qml.waitFor([&] {
        return qml.property(u"tenderTitle"_s, "text").toString() ==
               u"Konsultan Pengawas Jalan Lingkar Bekasi"_s;
    }));
    EXPECT_TRUE(qml.property(u"tenderStatusCard"_s, "visible").toBool());
    EXPECT_EQ(qml.text(u"recommendation"_s), u"GO — ikuti"_s);
    // The record already holds a decision, so the button offers to analyse again.
    EXPECT_EQ(qml.text(u"analyzeTender"_s), u"Analisis ulang"_s);
    qml.keepScreenshot(u"insights-tender-detail"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// At a desk the status chips are reached with Tab and chosen with Return or Enter as well as
// Space, like every other button of the program.
TEST_F(TenderDetailTest, StatusChipsAnswerTheKeyboard)
{
    allowSlowAnswers();
    serve(kEditable);
    const QString status = QString::fromUtf16(kTender) + u"/status"_s;
    answer("POST", status);
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Insights/TenderDetailScreen.qml"_s),
                         {{1280, 900}, {{u"tenderId"_s, u"t1"_s}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"tenderTitle"_s) == u"Jalan"_s; }));
    // Sends one key to one chip. The null check has to return, because EXPECT_NE lets the function
    // go on and the pointer is used below.
    const auto press = [&](const char *key, Qt::Key k) {
        QQuickItem *chip = qml.item(u"tenderStatus_"_s + QString::fromLatin1(key));
        EXPECT_NE(chip, nullptr) << key;
        if (!chip)
            return;
        // A chip may still be disabled while the previous change is running, and a disabled item
        // does not get the key. The wait makes the calls to press() independent of the time the
        // server takes.
        EXPECT_TRUE(qml.waitFor([&] { return chip->isEnabled(); })) << key;
        // The focus is set with the reason Tab would give, so the item reacts as if it had been
        // reached from the keyboard.
        chip->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(qml.window(), k);
    };
    press("dipantau", Qt::Key_Return);
    ASSERT_EVENTUALLY_EQ(bodiesOf("POST", status).size(), 1u);
    EXPECT_EQ(bodiesOf("POST", status)[0], Json::parse(R"({"status": "dipantau"})"));
    // "Lewat" asks for its reason first; Escape closes the question and sends nothing.
    press("lewat", Qt::Key_Enter);
    QObject *prompt = qml.find(u"tenderPrompt"_s);
    ASSERT_NE(prompt, nullptr);
    // "opened" turns true when the popup has finished opening. Escape is sent after that, so that
    // it reaches the prompt and not the page beneath.
    ASSERT_TRUE(qml.waitFor([&] { return prompt->property("opened").toBool(); }));
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    // The next key goes to a chip on the page, so the prompt has to be gone completely before the
    // focus moves there.
    ASSERT_TRUE(qml.waitFor([&] { return !prompt->property("visible").toBool(); }));
    press("ikut", Qt::Key_Space);
    ASSERT_EVENTUALLY_EQ(bodiesOf("POST", status).size(), 2u);
    // This is the second body in the log, directly after "dipantau". Had the cancelled "lewat"
    // been sent, it would stand here instead of "ikut".
    EXPECT_EQ(bodiesOf("POST", status)[1], Json::parse(R"({"status": "ikut"})"));
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
