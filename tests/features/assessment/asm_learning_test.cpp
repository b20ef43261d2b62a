/*
 * Checks the assessment state objects and helpers without any QML: a scripted backend answers with
 * JSON, a state loads it, and the test reads back the maps and strings that a page would show. The
 * fixture signs in and installs one API object as the shared instance, which the states use
 * because none is passed to them. Replies come in through the event loop, so a check after a load
 * waits for a flag, a signal or a request count. A certificate handed over beforehand is the
 * exception, as its load finishes at once. Links and radar geometry are tested as plain functions,
 * with no backend.
 */
#include "features/assessment/asm_handover.h"
#include "features/assessment/asm_radar.h"
#include "features/assessment/assessment_api.h"
#include "features/assessment/certificate_state.h"
#include "features/assessment/hub_state.h"
#include "features/assessment/materi_state.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"

#include <QFile>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::assessment;

namespace {

// A new fixture is built for each test, so the API object and the backend's replies start afresh.
// States are locals of the test body and are destroyed before the fixture, so none of them
// outlives the API object.
class AsmLearningTest : public velto::test::ApiTest
{
protected:
    AsmLearningTest()
    {
        signIn();
        AssessmentApi::setInstance(&api);
    }
    // A destructor's body runs before its members are destroyed, so the shared pointer is cleared
    // while api still exists and never dangles between tests.
    ~AsmLearningTest() override { AssessmentApi::setInstance(nullptr); }

    // A hub of two tracks; PAD has three radar units, one unscored.
    static Json hubJson(int historySize, bool badgesSeen)
    {
        // The blueprints are listed out of their display order, one with a level beyond the usual
        // names. PAD has no units or blueprints keys at all, so the same reply also covers absent
        // lists. The certificates are one valid, one revoked and one long expired.
        Json hub = Json::parse(R"({
          "levels": [{"id": "dasar", "label": "Dasar"}],
          "tracks": [
            {"id": "DASAR", "name": "Kearsipan Dasar", "levels": ["dasar", "mahir"],
             "units": [{"id": "u1", "read": true}, {"id": "u2"}],
             "blueprints": [
               {"id": "b-ahli", "level": "ahli", "mode": "practice"},
               {"id": "b-x", "level": "khusus", "mode": "practice"},
               {"id": "b-proc", "level": "dasar", "mode": "proctored"},
               {"id": "b-prac", "level": "dasar", "mode": "practice"}]},
            {"id": "PAD", "name": "Arsip Dinamis"}],
          "radar": [{"track": "PAD", "trackName": "Arsip Dinamis", "units": [
            {"title": "A", "score": 70}, {"title": "B"}, {"title": "C", "score": 120}]}],
          "certificates": [
            {"code": "C/1", "trackName": "Arsip", "levelLabel": "Dasar"},
            {"code": "C2", "revoked": true},
            {"code": "C3", "validUntil": "2001-01-01T00:00:00Z"}],
          "stats": {"attempts": 4, "passed": 2, "materiRead": 1, "materiTotal": 4, "best": 87.5}
        })");
        // The parameter governs the first two badges, while b3 is seen in either case: the unseen
        // count is therefore 2 or 0.
        hub["badges"] = Json::array({{{"id", "b1"}, {"title", "Satu"}, {"seen", badgesSeen}},
                                     {{"id", "b2"}, {"title", "Dua"}, {"seen", badgesSeen}},
                                     {{"id", "b3"}, {"title", "Tiga"}, {"seen", true}}});
        // With a historySize of 0 the loop never touches the key, so this line is what sends an
        // empty list instead of leaving history out. The slash in each id shows whether locations
        // are percent-encoded.
        hub["history"] = Json::array();
        for (int i = 0; i < historySize; ++i)
            hub["history"].push_back({{"id", "a/" + std::to_string(i)}, {"status", "submitted"}});
        return hub;
    }

    AssessmentApi api{*client};
};

// One reply serves the checks on track choice, test order, hero figures, certificates and history;
// switching to PAD then brings in the radar, and a second state tries the history limit at its
// edge.
TEST_F(AsmLearningTest, HubOrdersTestsCountsValidCertificatesAndLimitsTheHistory)
{
    backend.onJson("GET", u"/assessment/hub"_s, 200, hubJson(6, true));
    HubState hub;
    // No track has this id, so the selection falls back to the first track of the reply, DASAR.
    hub.setInitialTrack(u"NOPE"_s);
    hub.load();
    ASSERT_EVENTUALLY_TRUE(hub.loaded());
    EXPECT_EQ(hub.selectedTrack(), u"DASAR"_s);
    QStringList order;
    for (const QVariant &t : hub.tests())
        order.append(t.toMap()[u"id"_s].toString());
    // The reply lists b-ahli, b-x, b-proc, b-prac. Level decides first, dasar before ahli, with
    // khusus last; within dasar the practice test goes before the proctored one.
    EXPECT_EQ(order, (QStringList{u"b-prac"_s, u"b-proc"_s, u"b-ahli"_s, u"b-x"_s}));
    const QVariantMap hero = hub.hero();
    EXPECT_EQ(hero[u"best"_s], u"87.5"_s);
    // C2 is revoked and C3 ran out in 2001, so the hero counts C/1 alone, while certificates()
    // still lists all three.
    EXPECT_EQ(hero[u"certificates"_s], u"1"_s);
    EXPECT_EQ(hero[u"badges"_s], u"3"_s);
    // This comes from the stats, materiRead 1 of materiTotal 4, and not from the selected track,
    // where 1 of 2 units is read.
    EXPECT_EQ(hero[u"readFraction"_s].toDouble(), 0.25);
    EXPECT_EQ(hub.certificates().size(), 3);
    QStringList statuses;
    for (const QVariant &c : hub.certificates())
        statuses.append(c.toMap()[u"status"_s].toString());
    EXPECT_EQ(statuses, (QStringList{u"Berlaku"_s, u"Dicabut"_s, u"Kedaluwarsa"_s}));
    // Opening does two things: it returns the location with the code kept in one segment, C/1 as
    // C%2F1, and it leaves the summary to be taken under the raw code, which the next check does.
    EXPECT_EQ(hub.openCertificate(0), u"/assessment/certificate/C%2F1"_s);
    EXPECT_TRUE(takeCertificate(u"C/1"_s).has_value());
    // Six entries are cut to five and historyMore() reports the rest. With exactly five, further
    // down, nothing is cut and it stays false.
    EXPECT_EQ(hub.history().size(), 5);
    EXPECT_TRUE(hub.historyMore());
    EXPECT_EQ(hub.history()[0].toMap()[u"location"_s], u"/assessment/result/a%2F0"_s);
    const QVariantMap card = hub.trackCard();
    // The reply's levels name only dasar; mahir gets its label without being listed there.
    EXPECT_EQ(card[u"levels"_s].toStringList(), (QStringList{u"Dasar"_s, u"Mahir"_s}));
    // u2 has no read key and counts as unread, which gives 1 of 2.
    EXPECT_EQ(card[u"progressLine"_s], u"1/2 dibaca"_s);
    // The reply's one radar entry belongs to PAD, so DASAR has no map to show.
    EXPECT_TRUE(hub.radar().isEmpty());

    hub.selectTrack(u"PAD"_s);
    EXPECT_EQ(hub.materiLocation(), u"/assessment/materi?track=PAD"_s);
    EXPECT_TRUE(hub.tests().isEmpty());
    const QVariantMap radar = hub.radar();
    EXPECT_TRUE(radar[u"hasScores"_s].toBool());
    EXPECT_EQ(radar[u"caption"_s], u"Skor terbaik per unit · Arsip Dinamis"_s);
    const QVariantList units = radar[u"units"_s].toList();
    // The reply carries no passed flag for radar units: it is worked out from the score, and 70
    // itself is a pass. B, without a score, shows a dash instead of a zero.
    EXPECT_TRUE(units[0].toMap()[u"passed"_s].toBool());
    EXPECT_EQ(units[1].toMap()[u"scoreText"_s], u"—"_s);
    // A reload keeps the switcher's choice.
    hub.load();
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/assessment/hub"_s), 2);
    EXPECT_EQ(hub.selectedTrack(), u"PAD"_s);

    backend.onJson("GET", u"/assessment/hub"_s, 200, hubJson(5, true));
    HubState five;
    five.load();
    ASSERT_EVENTUALLY_TRUE(five.loaded());
    EXPECT_EQ(five.history().size(), 5);
    EXPECT_FALSE(five.historyMore());
}

// The running attempt's banner names its deadline only when that is a time; it leads back into
// the attempt.
TEST_F(AsmLearningTest, HubBannerNamesADeadlineOnlyWhenItIsATime)
{
    // Each case pairs the deadline sent with whether the banner should name it; the second is text
    // that cannot be read as a time.
    const struct
    {
        const char *deadline;
        bool shown;
    } cases[] = {{"2026-11-03T04:00:00Z", true}, {"besok", false}, {"", false}};
    for (const auto &c : cases) {
        Json hub = hubJson(0, true);
        hub["active"] = {{"id", "a 1"}, {"title", "Tes"}, {"status", "active"}};
        // A case with no text leaves the field out of the reply instead of sending it blank.
        if (*c.deadline)
            hub["active"]["deadlineAt"] = c.deadline;
        backend.onJson("GET", u"/assessment/hub"_s, 200, hub);
        // A new state in each pass keeps a deadline from the case before out of this one.
        HubState state;
        state.load();
        ASSERT_EVENTUALLY_TRUE(state.loaded());
        const QVariantMap banner = state.active();
        SCOPED_TRACE(c.deadline);
        EXPECT_EQ(banner[u"title"_s], u"Tes"_s);
        EXPECT_EQ(banner[u"location"_s], u"/assessment/attempt/a%201"_s);
        const QString line = banner[u"deadline"_s].toString();
        // Both sides are bools, so a shown deadline needs the opening and the ending words
        // together. The isEmpty() check below adds that otherwise the line is wholly empty, not
        // half built.
        EXPECT_EQ(line.startsWith(u"Batas waktu "_s) && line.endsWith(u" · waktu tetap berjalan"_s),
                  c.shown)
            << line.toStdString();
        EXPECT_EQ(line.isEmpty(), !c.shown);
    }
}

// The celebrate signal carries the badges and a flag, true for newly earned ones and false for a
// replay. The flag is handed back to celebrationClosed(), which reports the badges to the server
// only when it is true.
TEST_F(AsmLearningTest, HubCelebratesUnseenBadgesOnceAndReportsThemTogether)
{
    backend.onJson("GET", u"/assessment/hub"_s, 200, hubJson(0, false));
    backend.onJson("POST", u"/assessment/badges/seen"_s, 200, Json::object());
    HubState hub;
    QSignalSpy celebrate(&hub, &HubState::celebrate);
    hub.load();
    ASSERT_EVENTUALLY_EQ(celebrate.size(), 1);
    EXPECT_EQ(celebrate.at(0).at(0).toList().size(), 2);
    EXPECT_TRUE(celebrate.at(0).at(1).toBool());
    hub.celebrationClosed(true);
    ASSERT_EVENTUALLY_EQ(backend.count("POST", u"/assessment/badges/seen"_s), 1);
    // Both ids go out in one request, in the hub's order; b3 was already seen and is left out.
    EXPECT_EQ(backend.requests().last().json()["ids"], Json::parse(R"(["b1", "b2"])"));

    // The backend still answers with b1 and b2 unseen, so it is not the reply that prevents a
    // second celebration. The next signal counted is the replay's.
    hub.load();
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/assessment/hub"_s), 2);
    // Replay goes by position in the badge list: index 2 is b3, which can be replayed although it
    // is already seen.
    hub.replayBadge(2);
    ASSERT_EQ(celebrate.size(), 2);
    EXPECT_FALSE(celebrate.at(1).at(1).toBool());
    hub.celebrationClosed(false);
    EXPECT_EQ(backend.count("POST", u"/assessment/badges/seen"_s), 1);
}

// loaded() and errorText() are independent: the first says there is data to show, the second that
// a load failed. A failed first load sets just the error, while a failed reload leaves both set.
TEST_F(AsmLearningTest, HubFailureShowsTheMessageAndAFailedReloadKeepsTheData)
{
    backend.onJson("GET", u"/assessment/hub"_s, 503, {{"error", "Layanan sibuk"}});
    HubState hub;
    hub.load();
    ASSERT_EVENTUALLY_EQ(hub.errorText(), u"Layanan sibuk"_s);
    EXPECT_FALSE(hub.loaded());
    backend.onJson("GET", u"/assessment/hub"_s, 200, hubJson(1, true));
    hub.load();
    ASSERT_EVENTUALLY_TRUE(hub.loaded());
    backend.onJson("GET", u"/assessment/hub"_s, 500, {{"error", "Gagal"}});
    hub.load();
    ASSERT_EVENTUALLY_EQ(hub.errorText(), u"Gagal"_s);
    EXPECT_TRUE(hub.loaded());
    // The single entry of the good reply is still there after the 500, so a failure does not empty
    // the page.
    EXPECT_EQ(hub.history().size(), 1);
}

TEST_F(AsmLearningTest, MateriPagesCountTheirOwnUnits)
{
    backend.onJson("GET", u"/assessment/curriculum"_s, 200, Json::parse(R"({"version": "2026.1",
        "tracks": [{"id": "DASAR", "name": "Dasar"}, {"id": "PAD", "name": "Dinamis"},
                   {"id": "PAE", "name": "Elektronik"}],
        "units": [
          {"id": "u1", "track": "DASAR", "title": "Satu", "read": true, "level": "dasar",
           "estimasiMenit": 12, "competencies": ["a", "b"]},
          {"id": "u2", "track": "DASAR", "title": "Dua"},
          {"id": "u/3", "track": "DASAR", "title": "Tiga"},
          {"id": "p1", "track": "PAD", "title": "P", "read": true}]})"));
    MateriListState list;
    // PAD is the second of the three tracks, which makes firstTab() 1 below.
    list.setProperty("initialTrack", u"PAD"_s);
    list.load();
    ASSERT_EVENTUALLY_TRUE(list.loaded());
    EXPECT_EQ(list.subtitle(), u"Kurikulum 2026.1"_s);
    EXPECT_EQ(list.firstTab(), 1);
    const QVariantList pages = list.pages();
    const QVariantMap dasar = pages[0].toMap();
    // Only u1 is read among DASAR's three units. The read unit p1 belongs to PAD and must not
    // raise this count.
    EXPECT_EQ(dasar[u"count"_s], u"1/3"_s);
    // The suggestion is the first unread unit in order, so u2 and not u/3.
    EXPECT_EQ(dasar[u"next"_s], u"Lanjutkan: Dua"_s);
    const QVariantList tiles = dasar[u"units"_s].toList();
    EXPECT_EQ(tiles[0].toMap()[u"number"_s], u"01"_s);
    QStringList facts;
    for (const QVariant &f : tiles[0].toMap()[u"facts"_s].toList())
        facts.append(f.toMap()[u"text"_s].toString());
    EXPECT_EQ(facts, (QStringList{u"Dasar"_s, u"12 mnt"_s, u"2 kompetensi"_s}));
    EXPECT_EQ(tiles[2].toMap()[u"location"_s], u"/assessment/materi/u%2F3"_s);
    EXPECT_EQ(pages[1].toMap()[u"next"_s], QString());
    EXPECT_EQ(pages[1].toMap()[u"progress"_s].toDouble(), 1.0);
    // PAE has no units, and a plain division would be 0/0, which is NaN; the progress is 0
    // instead.
    EXPECT_EQ(pages[2].toMap()[u"count"_s], u"0/0"_s);
    EXPECT_EQ(pages[2].toMap()[u"progress"_s].toDouble(), 0.0);

    QList<UnitBrief> many;
    for (int i = 0; i < 100; ++i)
        many.append(UnitBrief::fromJson({{"id", "x"}}));
    // Numbers are padded to at least two digits, 01 for the first, and simply grow beyond that:
    // index 99 gives 100. The shared id does not matter, as the number comes from the position.
    EXPECT_EQ(
        MateriListState::pageOf(AsmTrack{}, many)[u"units"_s].toList()[99].toMap()[u"number"_s],
        u"100"_s);
}

TEST_F(AsmLearningTest, ReadMarkIsShownAtOnceAndRolledBackOnRefusal)
{
    // The unit has no title, its markdown is nothing but white space and there is no previous
    // unit, so the checks below meet the fallbacks: the id as title, no markdown, no prev
    // location.
    backend.onJson("GET", u"/assessment/units/u1"_s, 200, Json::parse(R"({"unit": {"id": "u1",
        "track": "DASAR", "read": false, "itemCount": 4,
        "references": [{"title": "UU", "url": "https://a.id"}, {"title": "PP"}]},
        "markdown": "  \n ", "next": "u2"})"));
    MateriReaderState reader;
    QSignalSpy toasts(&reader, &MateriReaderState::toast);
    reader.setProperty("unitId", u"u1"_s);
    EXPECT_EQ(reader.title(), u"Materi"_s);
    reader.load();
    ASSERT_EVENTUALLY_TRUE(reader.loaded());
    EXPECT_EQ(reader.title(), u"u1"_s);
    QVariantMap page = reader.page();
    EXPECT_FALSE(page[u"hasMarkdown"_s].toBool());
    EXPECT_EQ(page[u"prev"_s], QString());
    EXPECT_EQ(page[u"next"_s], u"/assessment/materi/u2"_s);
    EXPECT_EQ(page[u"items"_s], u"Unit ini memiliki 4 soal di bank asesmen."_s);
    // The second reference has no url, and gets this glyph.
    EXPECT_EQ(page[u"references"_s].toList()[1].toMap()[u"glyph"_s], u"gavel"_s);

    backend.onJson("POST", u"/assessment/units/u1/read"_s, 200, {{"read", true}});
    // The first call flips the mark and sends the request; the second comes while that is still
    // out and is ignored. If it were taken, the mark would flip back and two requests would be
    // counted.
    reader.toggle();
    reader.toggle();
    // No event loop has run since toggle(), so the mark is already shown before the server has
    // answered.
    EXPECT_TRUE(reader.isRead());
    EXPECT_TRUE(reader.busy());
    ASSERT_EVENTUALLY_TRUE(!reader.busy());
    EXPECT_EQ(backend.count("POST", u"/assessment/units/u1/read"_s), 1);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0), u"Ditandai sudah dibaca"_s);
    EXPECT_EQ(reader.page()[u"pills"_s].toList().last().toMap()[u"text"_s], u"Sudah dibaca"_s);

    // The unit is read by now, so this toggle shows it as unread at once. The refusal then
    // restores the read mark and sends the server's text as a toast whose second argument, true,
    // marks it as an error.
    backend.onJson("POST", u"/assessment/units/u1/read"_s, 403, {{"error", "Tidak diizinkan"}});
    reader.toggle();
    EXPECT_FALSE(reader.isRead());
    ASSERT_EVENTUALLY_TRUE(!reader.busy());
    EXPECT_TRUE(reader.isRead());
    ASSERT_EQ(toasts.size(), 2);
    EXPECT_EQ(toasts.at(1).at(0), u"Tidak diizinkan"_s);
    EXPECT_TRUE(toasts.at(1).at(1).toBool());

    // The same path serves both directions. Removing the mark succeeds silently: no third toast,
    // and the pill for a read unit goes away.
    backend.onJson("POST", u"/assessment/units/u1/read"_s, 200, {{"read", false}});
    reader.toggle();
    ASSERT_EVENTUALLY_TRUE(!reader.busy());
    EXPECT_FALSE(reader.isRead());
    EXPECT_EQ(toasts.size(), 2);
    EXPECT_EQ(reader.page()[u"pills"_s].toList().size(), 0);
}

TEST(AsmMateriLinks, UnitLinksOpenInTheProgramOthersDoNot)
{
    // An empty location means the link is not one of the program's own. A unit is accepted as a
    // unit: link, an API path or a web address, whose query is dropped. The dot ids are refused
    // because they would change the path when resolved, and a unit: later in the text does not
    // count.
    const struct
    {
        const char *target;
        const char *location;
    } cases[] = {
        {"unit:u-2", "/assessment/materi/u-2"},
        {"/v1/assessment/units/PAD.3", "/assessment/materi/PAD.3"},
        {"https://velto.id/assessment/materi/u_4?x=1", "/assessment/materi/u_4"},
        {"unit:..", ""},
        {"unit:.", ""},
        {"see unit:u1", ""},
        {"https://example.com/a", ""},
        {"#anchor", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MateriReaderState::linkLocation(QString::fromUtf8(c.target)),
                  QString::fromUtf8(c.location))
            << c.target;
}

TEST_F(AsmLearningTest, CertificateHandedOverOrLookedUpByItsExactCode)
{
    // This certificate is both revoked and past its end date; revocation wins, so the status is
    // Dicabut and not Kedaluwarsa.
    CertSummary handed = CertSummary::fromJson({{"code", "VDZ-1"},
                                                {"name", ""},
                                                {"revoked", true},
                                                {"trackName", "Arsip"},
                                                {"levelLabel", "Dasar"},
                                                {"score", 80},
                                                {"validUntil", "2001-01-01T00:00:00Z"}});
    // Handing over must come before load(), which then finds the summary by its code and finishes
    // without a request. That is why loaded() is checked with no waiting and the backend has seen
    // nothing.
    handCertificate(handed);
    CertificateState shown;
    shown.setProperty("code", u"VDZ-1"_s);
    shown.load();
    EXPECT_TRUE(shown.loaded());
    const QVariantMap view = shown.view();
    EXPECT_EQ(view[u"status"_s], u"Dicabut"_s);
    EXPECT_EQ(view[u"name"_s], u"—"_s);
    EXPECT_EQ(
        view[u"label"_s],
        u"Sertifikat Kompetensi Kearsipan Arsip, level Dasar, atas nama , skor 80, dicabut"_s);
    EXPECT_EQ(view[u"tierFace"_s], u"—"_s);
    EXPECT_EQ(backend.requests().size(), 0);

    backend.onJson("GET", u"/assessment/certificates"_s, 200,
                   {{"certificates", Json::array({{{"code", "VDZ-2"}}})}});
    // The lookup fetches the list and compares codes with regard to case, so vdz-2 does not find
    // VDZ-2. The message quotes the code as it was asked for.
    CertificateState byLink;
    byLink.setProperty("code", u"vdz-2"_s);
    byLink.load();
    ASSERT_EVENTUALLY_EQ(byLink.errorText(), u"Sertifikat vdz-2 tidak ditemukan."_s);
    EXPECT_FALSE(byLink.loaded());
    byLink.setProperty("code", u"VDZ-2"_s);
    byLink.retry();
    ASSERT_EVENTUALLY_TRUE(byLink.loaded());
    // Without an end date the certificate does not expire: the date shows a dash and the status
    // stays valid.
    EXPECT_EQ(byLink.view()[u"until"_s], u"—"_s);
    EXPECT_EQ(byLink.view()[u"status"_s], u"Berlaku"_s);

    // A code with a slash stays one segment of the PDF's path and of the verification link.
    const CertSummary slashed = CertSummary::fromJson({{"code", "A/../B"}});
    // Left unencoded, the two dots would cancel the A when the path is normalised, and the request
    // would go to B's PDF.
    EXPECT_EQ(slashed.pdfPath, u"/v1/assessment/certificates/A%2F..%2FB/pdf"_s);
    EXPECT_TRUE(slashed.verifyUrl.endsWith(u"/v/sertifikat/A%2F..%2FB"_s));
}

TEST_F(AsmLearningTest, CertificatePdfIsDownloadedOnceWhileItsFileLasts)
{
    backend.on("GET", u"/assessment/certificates/C%201/pdf"_s,
               [](const auto &, velto::test::Responder r) {
                   // The body only begins like a PDF, which is enough here: the download is
                   // written to a file and announced, but never rendered.
                   r.bytes(200, "%PDF-1.4 demo", "application/pdf");
               });
    handCertificate(CertSummary::fromJson({{"code", "C 1"}}));
    CertificateState cert;
    QSignalSpy previews(&cert, &CertificateState::previewReady);
    cert.setProperty("code", u"C 1"_s);
    cert.load();
    cert.viewPdf();
    EXPECT_TRUE(cert.busy());
    ASSERT_EVENTUALLY_EQ(previews.size(), 1);
    EXPECT_FALSE(cert.busy());
    EXPECT_EQ(previews.at(0).at(1), u"Sertifikat C 1"_s);
    const QString path = previews.at(0).at(0).toString();
    // The file name replaces the space of the code with an underscore, while the preview's title
    // keeps it.
    EXPECT_TRUE(path.endsWith(u"/Sertifikat-VELTO-C_1.pdf"_s)) << path.toStdString();
    // The file is still on disk, so the preview is announced again without a second request.
    cert.viewPdf();
    ASSERT_EVENTUALLY_EQ(previews.size(), 2);
    EXPECT_EQ(backend.count("GET", u"/assessment/certificates/C%201/pdf"_s), 1);
    // With the file gone the next view downloads again: what counts is whether the file exists,
    // not that it was fetched once.
    QFile::remove(path);
    cert.viewPdf();
    ASSERT_EVENTUALLY_EQ(previews.size(), 3);
    EXPECT_EQ(backend.count("GET", u"/assessment/certificates/C%201/pdf"_s), 2);

    backend.onJson("GET", u"/assessment/certificates/C%201/pdf"_s, 500, {{"error", "x"}});
    // The file has to go first, or share() could use it and never meet the failing reply.
    QFile::remove(path);
    QSignalSpy toasts(&cert, &CertificateState::toast);
    cert.share();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    // A failed download is worded from the status code, and the server's own error text is not
    // shown, unlike on the hub.
    EXPECT_EQ(toasts.at(0).at(0), u"Unduhan gagal (500)"_s);
    EXPECT_TRUE(toasts.at(0).at(1).toBool());
    EXPECT_EQ(previews.size(), 3);
    EXPECT_FALSE(cert.busy());
}

TEST(AsmRadarGeometry, AxesRingsAndClampedScores)
{
    const QPointF c(100, 100);
    // The arguments are centre, radius, axis index, number of axes and a fraction of the radius.
    // Axis 0 points up, and as y grows downwards its end is at 100 - 50 = 50; with four axes, axis
    // 1 is a quarter turn clockwise, at (150, 100).
    const QPointF top = AsmRadar::axisPoint(c, 50, 0, 4, 1);
    EXPECT_NEAR(top.x(), 100, 1e-9);
    EXPECT_NEAR(top.y(), 50, 1e-9);
    const QPointF right = AsmRadar::axisPoint(c, 50, 1, 4, 1);
    EXPECT_NEAR(right.x(), 150, 1e-9);
    EXPECT_NEAR(right.y(), 100, 1e-9);
    // The ring at 0.7 reaches 50 x 0.7 = 35 from the centre, so its top corner lies at y = 65.
    const QPolygonF threshold = AsmRadar::ring(c, 50, 3, 0.7);
    ASSERT_EQ(threshold.size(), 3);
    EXPECT_NEAR(threshold[0].y(), 65, 1e-9);
    // Scores are clamped to 0..100: 150 ends on the rim at y = 50, and both the absent score and
    // -5 fall on the centre. The fourth axis points left, where 50 gives x = 100 - 25 = 75.
    const QPolygonF scores = AsmRadar::scorePolygon({150.0, std::nullopt, -5.0, 50.0}, c, 50, 1);
    EXPECT_NEAR(scores[0].y(), 50, 1e-9);
    EXPECT_EQ(scores[1], c);
    EXPECT_EQ(scores[2], c);
    EXPECT_NEAR(scores[3].x(), 75, 1e-9);
    // The last argument scales the whole shape as it grows in: a full score at 0.5 reaches 25 from
    // the centre, so y is 75.
    const QPolygonF growing = AsmRadar::scorePolygon({100.0, 100.0, 100.0}, c, 50, 0.5);
    EXPECT_NEAR(growing[0].y(), 75, 1e-9);
    EXPECT_DOUBLE_EQ(AsmRadar::radiusIn(QSizeF(230, 200)), 78);
}

} // namespace
