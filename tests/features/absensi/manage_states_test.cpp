/*
 * Exercises the state objects behind the attendance management screens against a scripted backend,
 * checking both what they expose to the UI and the requests they send. A typical test registers
 * canned answers by method and path, creates a state, spins the event loop until the answer shows,
 * then reads the state and the recorded requests. Several states start loading without being told
 * to, so their answers have to be registered before the object is built. Registering a path again
 * replaces its answer, which is how one test plays a failure and then a success. The plain tests
 * at the top need no backend, since they feed JSON or lists straight into the helpers.
 */
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_common.h"
#include "features/absensi/manage/attendance_tab_state.h"
#include "features/absensi/manage/correction_state.h"
#include "features/absensi/manage/manage_kit.h"
#include "features/absensi/manage/manage_meta.h"
#include "features/absensi/manage/manage_screen_state.h"
#include "features/absensi/manage/review_tab_state.h"
#include "features/absensi/manage/today_tab_state.h"
#include "features/absensi/manage/tos_state.h"
#include "tests/core/api/api_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
namespace manage = velto::absensi::manage;

namespace velto::test {
namespace {

// Signs in and installs the fixture's client as the global API object that the states under test
// reach. Tests that talk to the backend derive from this; the ones that merely parse or filter do
// not.
class ManageTest : public ApiTest
{
protected:
    ManageTest()
    {
        signIn();
        absensi::setAbsensiApi(client.get());
    }
    // Runs before the base fixture is torn down, so the global pointer is cleared while the client
    // still exists and does not dangle into the next test.
    ~ManageTest() override { absensi::setAbsensiApi(nullptr); }

    // Answers arrive through the event loop, so a plain sleep or busy loop would not see them.
    // This processes events until the condition holds and gives up after 15 seconds; callers wrap
    // it in ASSERT_TRUE so a timeout ends the test before it indexes missing data.
    static bool waitFor(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(condition, 15000);
    }
    // The requests to path so far.
    QList<RecordedRequest> sent(const QString &path) const
    {
        // Paths are compared whole and the query is kept apart from them, so asking for
        // /absensi/manage does not also count /absensi/manage/meta. The result keeps the order of
        // the backend's record, which lets tests use index 0 for the first request and last() for
        // the newest.
        QList<RecordedRequest> found;
        for (const auto &request : backend.requests()) {
            if (request.path == path)
                found.append(request);
        }
        return found;
    }
    // Expected dates come from the fixture's clock, turned into local time before the date is
    // taken. Around midnight the UTC date can be a different day, which would shift each expected
    // range by one.
    [[nodiscard]] QDate today() const { return env.clock.now().toLocalTime().date(); }
    static QString item(const RecordedRequest &request, const char *key)
    {
        return request.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    }
    // Needed beside item(), because a missing key and an empty value both read there as an empty
    // string. Tests that a filter was left out must ask here.
    static bool has(const RecordedRequest &request, const char *key)
    {
        return request.query.hasQueryItem(QString::fromLatin1(key));
    }
};

// The caller owns the result and passes its raw pointer to a tab's setMeta, so it has to be kept
// in a variable rather than used as a temporary.
std::unique_ptr<manage::ManageMeta> metaOf(const char *json)
{
    return std::make_unique<manage::ManageMeta>(Json::parse(json));
}

// One project id is a number and the other a string on purpose: the records test looks up both "7"
// and "9" as text and expects each name to be found.
constexpr const char *kAdminMeta =
    R"({"actor":{"nama":"Rina","role":"admin","kode_kary":"A01"},
        "can":{"attendance_delete":true},
        "projects":[{"id_proyek":7,"nama_proyek":"Gedung Selatan","lokasi_proyek":"Jakarta"},
                    {"id_proyek":"9","nama_proyek":"Pabrik Timur"}]})";
constexpr const char *kLeaderMeta =
    R"({"actor":{"nama":"Budi","role":"leader"},
        "projects":[{"id_proyek":3,"nama_proyek":"Menara Utara"},{"id_proyek":4,"nama_proyek":"B"}]})";

// Permissions fail closed. The role must match in exact case, so "Admin" is no admin, and a grant
// must be the JSON boolean true, so "true" and 1 are refused. Null or absent objects grant nothing
// and must not throw.
TEST(ManageMetaTest, OnlyExactRoleAndBooleanTrueGrant)
{
    const struct
    {
        const char *json;
        bool admin;
        bool master;
    } rows[] = {
        {R"({"actor":{"role":"admin"},"can":{"master_write":true}})", true, true},
        {R"({"actor":{"role":"Admin"},"can":{"master_write":"true"}})", false, false},
        {R"({"actor":{"role":"leader"},"can":{"master_write":1}})", false, false},
        {R"({"actor":null,"can":null})", false, false},
        {R"({})", false, false},
    };
    for (const auto &row : rows) {
        const auto meta = metaOf(row.json);
        EXPECT_EQ(meta->isAdmin(), row.admin) << row.json;
        EXPECT_EQ(meta->can(u"master_write"_s), row.master) << row.json;
    }
    // Odd types are tolerated: the numeric code 12 reads as the text "12", null projects become an
    // empty list, and of the two roles the bare number 2 is dropped because it is not an object,
    // leaving one.
    const auto meta = metaOf(R"({"actor":{"kode_kary":12},"projects":null,"roles":[{"a":1},2]})");
    EXPECT_EQ(meta->actorKode(), u"12"_s);
    EXPECT_TRUE(meta->projects().isEmpty());
    EXPECT_EQ(meta->roles().size(), 1);
}

TEST(ManageKitTest, PickerSearchesNamesWithoutRegardToCase)
{
    const QVariantList projects = {
        QVariantMap{{u"id_proyek"_s, 1},
                    {u"nama_proyek"_s, u"gedung selatan"_s},
                    {u"lokasi_proyek"_s, u"Bandung"_s}},
        QVariantMap{{u"id_proyek"_s, 2}, {u"nama_proyek"_s, u"Pabrik"_s}},
        QVariantMap{{u"id_proyek"_s, 3}}};
    const auto names = [](const QVariantList &rows) {
        QStringList list;
        for (const auto &row : rows)
            list.append(row.toMap().value(u"id_proyek"_s).toString());
        return list;
    };
    // The search looks at the name alone: "bandung" occurs just in a location and finds nothing.
    // An empty search returns the whole list, including project 3, which has no name at all.
    EXPECT_EQ(names(manage::visibleProjects(projects, u"GEDUNG"_s)), QStringList{u"1"_s});
    EXPECT_TRUE(manage::visibleProjects(projects, u"bandung"_s).isEmpty());
    EXPECT_EQ(names(manage::visibleProjects(projects, QString())),
              (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    // A photo's file name stays one query value.
    EXPECT_TRUE(manage::managePhoto(u"a b&c=1.jpg"_s).contains(u"a%2520b%2526c%253D1.jpg"_s) ||
                manage::managePhoto(u"a b&c=1.jpg"_s).contains(u"a%20b%26c%3D1.jpg"_s))
        << manage::managePhoto(u"a b&c=1.jpg"_s).toStdString();
}

TEST_F(ManageTest, ScreenLoadsMetaThenPendingCountAndKeepsMetaOnLaterFailure)
{
    backend.onJson("GET", u"/absensi/manage/meta"_s, 200, Json::parse(kAdminMeta));
    backend.onJson("GET", u"/absensi/manage/exceptions"_s, 200,
                   Json::parse(R"({"counts":{"pending":3}})"));
    manage::ManageScreenState screen;
    // The test calls no load itself; creating the screen is enough to start it. Waiting for the
    // count also covers the meta, as the subtitle checked next is built from the actor in that
    // answer.
    ASSERT_TRUE(waitFor([&] { return screen.pendingCount() == 3; }));
    EXPECT_EQ(screen.subtitle(), u"Admin Diradiv · Rina"_s);
    // Only the counts object matters here, so the screen asks for a page of one row instead of
    // fetching the pending list.
    const auto pending = sent(u"/absensi/manage/exceptions"_s);
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(item(pending[0], "status"), u"pending"_s);
    EXPECT_EQ(item(pending[0], "per_page"), u"1"_s);

    // A later load that fails keeps the meta; one whose pending answer has no counts clears it.
    backend.onJson("GET", u"/absensi/manage/meta"_s, 500, Json::parse(R"({"error":"rusak"})"));
    screen.loadMeta();
    ASSERT_TRUE(waitFor([&] { return !screen.error().isEmpty(); }));
    ASSERT_NE(screen.meta(), nullptr);
    backend.onJson("GET", u"/absensi/manage/meta"_s, 200, Json::parse(kLeaderMeta));
    backend.onJson("GET", u"/absensi/manage/exceptions"_s, 200, Json::object());
    screen.loadMeta();
    ASSERT_TRUE(waitFor([&] { return screen.pendingCount() == 0; }));
    EXPECT_EQ(screen.subtitle(), u"Projek Leader · Budi"_s);

    // Tab names match without regard to case, and an unknown or empty name falls back to index 0
    // so that a bad link still opens a tab.
    const std::pair<const char16_t *, int> tabs[] = {
        {u"Tinjauan", 1}, {u"tinjauan", 1}, {u"hari ini", 0}, {u"ABSENSI", 3},
        {u"laporan", 4},  {u"master", 5},   {u"lain", 0},     {u"", 0}};
    for (const auto &[tab, index] : tabs)
        EXPECT_EQ(manage::ManageScreenState::tabIndexFor(QString::fromUtf16(tab)), index);
}

// The counts deliberately disagree with the team: total is 10 while five members are listed. A
// state that counted rows instead of using the server's numbers would fail. Eka has no label, and
// Budi's times are midnight placeholders.
constexpr const char *kTeam = R"({
  "actor":{"role":"admin"},
  "project":{"id_proyek":5,"nama_proyek":"Gedung Selatan","lokasi_proyek":"Jakarta","radius_meter":150},
  "projects":[{"id_proyek":5}],
  "counts":{"total":10,"hadir":6,"terlambat":2},
  "team":[
    {"kode_kary":"K1","nama_kary":"Ani","label":"izin","nama_jabatan":"Staf"},
    {"kode_kary":"K2","nama_kary":"Budi","label":"sakit","jam_masuk":"00:00:00","jam_pulang":"00:00:00"},
    {"kode_kary":"K3","nama_kary":"Cici","label":"cuti"},
    {"kode_kary":"K4","nama_kary":"Dedi","label":"belum"},
    {"kode_kary":"K5","nama_kary":"Eka","nama_jabatan":"Mandor","jam_masuk":"07:58:41"}]})";

TEST_F(ManageTest, TodayShowsCountsFiltersAndKeepsTheProjectItWasGiven)
{
    backend.onJson("GET", u"/absensi/manage"_s, 200, Json::parse(kTeam));
    manage::TodayTabState tab;
    ASSERT_TRUE(waitFor([&] { return tab.hasAnswer(); }));
    // Late arrivals count as present: 6 hadir plus 2 terlambat gives 8 of 10, hence the ratio 0.8.
    EXPECT_EQ(tab.presentLine(), u"8/10 hadir"_s);
    EXPECT_DOUBLE_EQ(tab.presentRatio(), 0.8);
    QList<qint64> counts;
    for (const auto &chip : tab.chips())
        counts.append(chip.toMap().value(u"count"_s).toLongLong());
    // The first three chips take total, hadir and terlambat from the answer. The last two have no
    // count there and show 0 instead of being left out, although the team does contain matching
    // members.
    EXPECT_EQ(counts, (QList<qint64>{10, 6, 2, 0, 0}));
    EXPECT_EQ(tab.locationLine(), u"Jakarta · radius 150 m"_s);
    EXPECT_FALSE(tab.canSwitchProject());
    EXPECT_TRUE(tab.canEditProject());
    EXPECT_EQ(tab.roleBadge(), u"Admin Diradiv"_s);

    const auto names = [&] {
        QStringList list;
        for (const auto &row : tab.members())
            list.append(row.toMap().value(u"name"_s).toString());
        return list;
    };
    // This one chip covers three labels: izin, sakit and cuti, which is why Ani, Budi and Cici all
    // pass.
    tab.setFilter(u"izin"_s);
    EXPECT_EQ(names(), (QStringList{u"Ani"_s, u"Budi"_s, u"Cici"_s}));
    tab.setFilter(u"belum"_s);
    EXPECT_EQ(names(), QStringList{u"Dedi"_s});
    tab.setFilter(u"all"_s);
    EXPECT_EQ(names().size(), 5);
    // A member without a label shows as not yet clocked in but passes only "Semua".
    EXPECT_EQ(tab.members().last().toMap().value(u"label"_s), absensi::absLabel(Json("belum")));
    // 00:00:00 means no time recorded. Budi's zero clock-in drops out of the line and his zero
    // clock-out shows as a dash, while Eka, whose answer has no clock-out key, gets no such part.
    // Seconds are cut, not rounded: 07:58:41 becomes 07:58.
    EXPECT_EQ(tab.members()[1].toMap().value(u"line"_s), u"pulang —"_s);
    EXPECT_EQ(tab.members()[4].toMap().value(u"line"_s), u"Mandor · masuk 07:58"_s);

    // A refresh asks for the project the first answer chose, on the same day.
    tab.load();
    ASSERT_TRUE(waitFor([&] { return sent(u"/absensi/manage"_s).size() == 2; }));
    const auto requests = sent(u"/absensi/manage"_s);
    // The first request cannot name a project because none is known yet. The answer brought
    // project 5, and the refresh must pin it, or the server would be free to choose again.
    EXPECT_FALSE(has(requests[0], "id_proyek"));
    EXPECT_EQ(item(requests[1], "id_proyek"), u"5"_s);
    EXPECT_EQ(item(requests[1], "date"), absensi::ymd(today()));
}

TEST_F(ManageTest, TodayShowsOnlyTheLatestOfOverlappingLoads)
{
    // Keeping the responder lets the test decide when the first request is answered. Today's
    // request is held back while yesterday's gets its reply at once, so the answers arrive in the
    // opposite order to the requests.
    std::optional<Responder> slow;
    backend.on("GET", u"/absensi/manage"_s, [&](const RecordedRequest &request, Responder r) {
        if (item(request, "date") == absensi::ymd(today().addDays(-1)))
            r.json(200, Json::parse(R"({"project":{"nama_proyek":"Kemarin"}})"));
        else
            slow = r;
    });
    manage::TodayTabState tab;
    ASSERT_TRUE(waitFor([&] { return slow.has_value(); }));
    tab.setDay(absensi::ymd(today().addDays(-1)));
    ASSERT_TRUE(waitFor([&] { return tab.hasAnswer(); }));
    slow->json(200, Json::parse(R"({"project":{"nama_proyek":"Hari ini"},"counts":{"total":0}})"));
    // There is no condition to wait for when the expected outcome is that nothing changes, so the
    // loop simply runs for a moment to let the late answer arrive. If it were accepted, the
    // project name would turn to "Hari ini".
    QTest::qWait(200);
    EXPECT_EQ(tab.projectName(), u"Kemarin"_s);
    // Yesterday's answer has no counts, so both numbers read 0 and the ratio must come out as 0.0
    // rather than the result of dividing by zero.
    EXPECT_EQ(tab.presentLine(), u"0/0 hadir"_s);
    EXPECT_DOUBLE_EQ(tab.presentRatio(), 0.0);
    EXPECT_EQ(tab.firstDay(), absensi::ymd(today().addDays(-365)));
    EXPECT_EQ(tab.lastDay(), absensi::ymd(today()));
}

TEST_F(ManageTest, CorrectionStartsFromTheRecordAndTheShift)
{
    // A missing or midnight clock-in is filled from the shift, so the first row starts at 08:00;
    // without a shift it stays empty. A clock-out is not filled in this way. Times lose their
    // seconds and "17.05" is rewritten with a colon. The kinds "belum" and null start as "hadir",
    // while a real kind such as "sakit" is kept.
    const struct
    {
        QVariant clockIn;
        QVariant clockOut;
        QVariant kind;
        QVariant jadwal;
        const char16_t *in;
        const char16_t *out;
        const char16_t *selected;
    } rows[] = {
        {u"00:00:00"_s, QVariant(), u"belum"_s, u"08:00:00"_s, u"08:00", u"", u"hadir"},
        {QVariant(), QVariant(), QVariant(), QVariant(), u"", u"", u"hadir"},
        {u"07:58:41"_s, u"17.05"_s, u"sakit"_s, u"08:00:00"_s, u"07:58", u"17:05", u"sakit"},
        {u"07:58"_s, u""_s, u"terlambat"_s, QVariant(), u"07:58", u"", u"terlambat"},
    };
    for (const auto &row : rows) {
        manage::CorrectionState sheet;
        sheet.prepare(u"2026-03-02"_s, row.clockIn, row.clockOut, row.kind, u"Ani"_s, u"K1"_s,
                      row.jadwal);
        EXPECT_EQ(sheet.clockIn(), QString::fromUtf16(row.in))
            << row.clockIn.toString().toStdString();
        EXPECT_EQ(sheet.clockOut(), QString::fromUtf16(row.out));
        EXPECT_EQ(sheet.kind(), QString::fromUtf16(row.selected));
    }
    // The picker needs a complete hour and minute to open on. "13:30" is used as it is, while
    // empty text, letters and a lone "7" open it at 08:00.
    const std::pair<const char16_t *, const char16_t *> starts[] = {
        {u"", u"08:00"}, {u"13:30", u"13:30"}, {u"x:y", u"08:00"}, {u"7", u"08:00"}};
    for (const auto &[field, start] : starts)
        EXPECT_EQ(manage::CorrectionState::pickerStart(QString::fromUtf16(field)),
                  QString::fromUtf16(start));
    EXPECT_EQ(manage::CorrectionState::timeText(9, 5), u"09:05"_s);
}

TEST_F(ManageTest, CorrectionNeedsAReasonAndKeepsTheSheetWhenRefused)
{
    manage::CorrectionState sheet;
    sheet.prepare(u"2026-03-02"_s, u"07:58:41"_s, u"17:00"_s, u"hadir"_s, u"Ani Putri"_s, u"K/1"_s,
                  QVariant());
    QSignalSpy saved(&sheet, &manage::CorrectionState::saved);
    QSignalSpy refused(&sheet, &manage::CorrectionState::refused);

    // Blanks do not count as a reason. This save must stop before any request goes out, which the
    // total of two posts at the end confirms: one refused, one accepted, none from here.
    sheet.setReason(u"   "_s);
    sheet.save();
    EXPECT_EQ(sheet.reasonError(), u"Alasan wajib diisi"_s);
    EXPECT_FALSE(sheet.isBusy());

    backend.onJson("POST", u"/absensi/manage/attendance"_s, 422,
                   Json::parse(R"({"error":"Tanggal terkunci"})"));
    sheet.setKind(u"sakit"_s);
    sheet.setReason(u"  surat dokter  "_s);
    EXPECT_TRUE(sheet.reasonError().isEmpty());
    sheet.save();
    // A spy's wait reacts to signals emitted after it is called, so it has to follow save()
    // directly. Running the event loop in between could consume the signal and leave the wait to
    // time out.
    ASSERT_TRUE(refused.wait(15000));
    EXPECT_EQ(refused[0][0].toString(), u"Tanggal terkunci"_s);
    EXPECT_EQ(sheet.failure(), u"Tanggal terkunci"_s);
    // Everything the manager typed is still there for a second try.
    EXPECT_EQ(sheet.reason(), u"  surat dokter  "_s);
    EXPECT_EQ(sheet.kind(), u"sakit"_s);
    EXPECT_FALSE(sheet.showTimes());

    backend.onJson("POST", u"/absensi/manage/attendance"_s, 200, Json::parse(R"({"ok":true})"));
    sheet.save();
    ASSERT_TRUE(saved.wait(15000));
    EXPECT_EQ(saved[0][0].toString(), u"Diradiv Ani Putri diperbarui"_s);
    const auto posts = sent(u"/absensi/manage/attendance"_s);
    ASSERT_EQ(posts.size(), 2);
    // The hidden time fields still go with the "sakit" correction.
    EXPECT_EQ(
        posts[1].body,
        QByteArray(
            R"({"target":"K/1","tgl_absen":"2026-03-02","jenis":"sakit","jam_masuk":"07:58","jam_pulang":"17:00","alasan":"surat dokter"})"));
}

// The total of 31 is one more than the page size of 30 and has_more is true, so a second page is
// plausible even though a single row is listed. The record has neither a label nor a clock-out,
// which the detail checks rely on.
constexpr const char *kRecords = R"({"total":31,"has_more":true,"items":[
  {"id_absen":501,"kode_kary":"K1","nama_kary":"Ani","tgl_absen":"2026-03-02","jam_masuk":"07:58:00",
   "nama_proyek":"Gedung Selatan"}]})";

TEST_F(ManageTest, RecordsAskForTheLastSevenDaysThenFollowTheFilters)
{
    backend.onJson("GET", u"/absensi/manage/attendance-list"_s, 200, Json::parse(kRecords));
    const auto meta = metaOf(kAdminMeta);
    manage::AttendanceTabState tab;
    tab.setMeta(meta.get());
    ASSERT_TRUE(waitFor([&] { return !tab.rows().isEmpty(); }));
    auto requests = sent(u"/absensi/manage/attendance-list"_s);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(item(requests[0], "to"), absensi::ymd(today()));
    // Both ends of the range are included, so seven days means today and the six before it.
    EXPECT_EQ(item(requests[0], "from"), absensi::ymd(today().addDays(-6)));
    EXPECT_EQ(item(requests[0], "page"), u"1"_s);
    EXPECT_EQ(item(requests[0], "per_page"), u"30"_s);
    EXPECT_FALSE(has(requests[0], "id_proyek"));
    EXPECT_FALSE(has(requests[0], "q"));
    EXPECT_EQ(tab.countLine(), u"31 catatan"_s);
    EXPECT_EQ(tab.projectName(), u"Semua projek"_s);

    // A record without a label opens as "Hadir" and corrects as "hadir"; deleting is allowed.
    const QVariantMap detail = tab.detail(0);
    EXPECT_EQ(detail[u"label"_s], u"Hadir"_s);
    EXPECT_EQ(detail[u"kind"_s], u"hadir"_s);
    EXPECT_EQ(detail[u"timesLine"_s], u"Masuk 07:58 · Pulang —"_s);
    EXPECT_TRUE(detail[u"canDelete"_s].toBool());
    EXPECT_TRUE(detail[u"deleteMessage"_s].toString().startsWith(u"Catatan Ani tanggal "_s));

    // The next page, then an answer without has_more ends the paging.
    backend.onJson("GET", u"/absensi/manage/attendance-list"_s, 200,
                   Json::parse(R"({"items":[{"nama_kary":"Budi"}]})"));
    tab.loadMore();
    ASSERT_TRUE(waitFor([&] { return tab.rows().size() == 2; }));
    EXPECT_EQ(item(sent(u"/absensi/manage/attendance-list"_s).last(), "page"), u"2"_s);
    // A missing has_more counts as false. The total is likewise taken from the newest answer, so
    // the line drops to 0 although two rows are now held.
    EXPECT_FALSE(tab.hasMore());
    EXPECT_EQ(tab.countLine(), u"0 catatan"_s);
    tab.loadMore();

    // Search text is trimmed and left out of the query when nothing remains, and an empty project
    // means no project filter. Id 42 is not in the meta, so it is still sent but gets the generic
    // name "Projek".
    const struct
    {
        const char16_t *search;
        const char16_t *project;
        const char16_t *q;        // nullptr: not sent
        const char16_t *project_; // nullptr: not sent
        const char16_t *name;
    } rows[] = {
        {u"  ", u"", nullptr, nullptr, u"Semua projek"},
        {u"  ani ", u"9", u"ani", u"9", u"Pabrik Timur"},
        {u"", u"7", nullptr, u"7", u"Gedung Selatan"},
        {u"", u"42", nullptr, u"42", u"Projek"},
    };
    for (const auto &row : rows) {
        tab.setSearch(QString::fromUtf16(row.search));
        tab.setProject(QString::fromUtf16(row.project));
        // Depends on the tab reporting itself as loading as soon as a filter changes; otherwise
        // the wait would end at once and last() would be an older request. The request before this
        // loop asked for page 2, so seeing page 1 proves that a filter change starts the list
        // over.
        ASSERT_TRUE(waitFor([&] { return !tab.isLoading(); }));
        const auto last = sent(u"/absensi/manage/attendance-list"_s).last();
        EXPECT_EQ(has(last, "q"), row.q != nullptr);
        if (row.q) {
            EXPECT_EQ(item(last, "q"), QString::fromUtf16(row.q));
        }
        EXPECT_EQ(has(last, "id_proyek"), row.project_ != nullptr);
        EXPECT_EQ(item(last, "page"), u"1"_s);
        EXPECT_EQ(tab.projectName(), QString::fromUtf16(row.name));
    }
}

TEST_F(ManageTest, RecordsOfAProjectLeaderAreNeverNarrowedByProject)
{
    backend.onJson("GET", u"/absensi/manage/attendance-list"_s, 200, Json::parse(kRecords));
    const auto meta = metaOf(kLeaderMeta);
    manage::AttendanceTabState tab;
    tab.setMeta(meta.get());
    ASSERT_TRUE(waitFor([&] { return !tab.rows().isEmpty(); }));
    // A leader has no project choice: the first of the two projects in the meta names the tab, and
    // picking one must not cause another request. This meta also has no "can" object, so deleting
    // is off.
    EXPECT_FALSE(tab.canPickProject());
    EXPECT_EQ(tab.projectName(), u"Menara Utara"_s);
    tab.setProject(u"3"_s);
    EXPECT_EQ(sent(u"/absensi/manage/attendance-list"_s).size(), 1);
    EXPECT_FALSE(tab.detail(0)[u"canDelete"_s].toBool());
    // With no projects to take a name from, the title falls back to a general one.
    const auto none = metaOf(R"({"actor":{"role":"leader"}})");
    tab.setMeta(none.get());
    EXPECT_EQ(tab.projectName(), u"Projek saya"_s);
}

TEST_F(ManageTest, RecordsDeleteSendsTheIdAsHeldAndReloadsOnlyOnSuccess)
{
    backend.onJson("GET", u"/absensi/manage/attendance-list"_s, 200, Json::parse(kRecords));
    const auto meta = metaOf(kAdminMeta);
    manage::AttendanceTabState tab;
    tab.setMeta(meta.get());
    ASSERT_TRUE(waitFor([&] { return !tab.rows().isEmpty(); }));
    QSignalSpy toasts(&tab, &manage::AttendanceTabState::toast);

    backend.onJson("POST", u"/absensi/manage/attendance/delete"_s, 403,
                   Json::parse(R"({"error":"Tidak boleh"})"));
    tab.remove(0);
    ASSERT_TRUE(toasts.wait(15000));
    // The toast carries the server's own error text, and its second argument marks it as a
    // failure. The list request count stays at 1, because after a refused delete the rows on
    // screen are still right.
    EXPECT_EQ(toasts[0][0].toString(), u"Tidak boleh"_s);
    EXPECT_TRUE(toasts[0][1].toBool());
    EXPECT_EQ(sent(u"/absensi/manage/attendance-list"_s).size(), 1);

    backend.onJson("POST", u"/absensi/manage/attendance/delete"_s, 200, Json::object());
    tab.remove(0);
    ASSERT_TRUE(toasts.wait(15000));
    EXPECT_EQ(toasts[1][0].toString(), u"Catatan absensi dihapus"_s);
    ASSERT_TRUE(waitFor([&] { return sent(u"/absensi/manage/attendance-list"_s).size() == 2; }));
    // The id goes back as the number 501, the type it arrived with, not as text.
    EXPECT_EQ(sent(u"/absensi/manage/attendance/delete"_s).last().body,
              QByteArray(R"({"id_absen":501})"));
}

// The first record has both an early leave and a missed clock-in with a declared arrival; the
// second has just a missed clock-in, no declared time and no absensi object. Types are mixed on
// purpose: approved is the text "1", and can_review is true in one record and the text "true" in
// the other.
constexpr const char *kExceptions = R"({"total":2,"has_more":false,
  "counts":{"pending":2,"approved":"1"},
  "items":[
   {"id":"e1","nama_kary":"Ani","tgl_absen":"2026-03-02","nama_proyek":"Gedung",
    "review_status":"pending","early_leave":true,"missed_clock_in":true,
    "early_category_label":"Keluarga","early_reason":"","missed_category_label":"Lupa",
    "missed_reason":"","declared_in_time":"08:10","can_review":true,"has_attachment":true,
    "absensi":{"jam_masuk":null,"jam_pulang":"15:00:00"}},
   {"id":7,"nama_kary":"Budi","tgl_absen":"2026-03-01","review_status":"pending",
    "missed_clock_in":true,"missed_category_label":"Lupa","missed_reason":"HP mati",
    "can_review":"true"}]})";

TEST_F(ManageTest, ReviewCardsAndDecisionsFollowTheRecord)
{
    backend.onJson("GET", u"/absensi/manage/exceptions"_s, 200, Json::parse(kExceptions));
    const auto meta = metaOf(kLeaderMeta);
    manage::ReviewTabState tab;
    QSignalSpy counted(&tab, &manage::ReviewTabState::pendingCounted);
    tab.setMeta(meta.get());
    // Read before the event loop has run, so these are the values shown while nothing has been
    // answered: zeros, not blanks.
    EXPECT_EQ(tab.countLine(), u"0 pengecualian"_s);
    EXPECT_EQ(tab.statusChips()[0].toMap()[u"label"_s], u"Menunggu (0)"_s);
    ASSERT_TRUE(waitFor([&] { return tab.cards().size() == 2; }));
    ASSERT_EQ(counted.size(), 1);
    EXPECT_EQ(counted[0][0].toInt(), 2);
    // Comparing the whole query also fixes the order of its keys. The default range is 60 days
    // including today, hence 59 days back.
    const auto request = sent(u"/absensi/manage/exceptions"_s)[0];
    EXPECT_EQ(request.query.toString(QUrl::FullyDecoded),
              u"status=pending&type=all&from="_s + absensi::ymd(today().addDays(-59)) + u"&to="_s +
                  absensi::ymd(today()) + u"&page=1&per_page=20"_s);
    QStringList chips;
    for (const auto &chip : tab.statusChips())
        chips.append(chip.toMap()[u"label"_s].toString());
    // The text "1" is accepted as a count and the absent rejected count reads 0. The last chip
    // carries no number.
    EXPECT_EQ(chips,
              (QStringList{u"Menunggu (2)"_s, u"Disetujui (1)"_s, u"Ditolak (0)"_s, u"Semua"_s}));

    const QVariantMap both = tab.cards()[0].toMap();
    // With two issues on one record, the early leave fills the reason and the missed clock-in gets
    // its own line. Empty explanations are treated differently: the reason shrinks to its
    // category, while the missed line keeps its trailing dash.
    EXPECT_EQ(both[u"reason"_s], u"Keluarga"_s);
    EXPECT_EQ(both[u"missedLine"_s], u"Tidak absen masuk: Lupa — "_s);
    // No clock-in was recorded, so the declared 08:10 stands in for it, marked with "tiba".
    EXPECT_EQ(both[u"times"_s], u"tiba 08:10 → 15:00"_s);
    EXPECT_TRUE(both[u"canReview"_s].toBool());
    const QVariantMap missed = tab.cards()[1].toMap();
    // With a missed clock-in alone, its text moves up into the reason and the extra line stays
    // empty, so it is not shown twice. Without a declared time the arrival is a question mark.
    EXPECT_EQ(missed[u"reason"_s], u"Lupa — HP mati"_s);
    EXPECT_EQ(missed[u"missedLine"_s], QString());
    EXPECT_EQ(missed[u"times"_s], u"tiba ? → —"_s);
    EXPECT_FALSE(missed[u"canReview"_s].toBool());
    EXPECT_TRUE(tab.detail(1)[u"ownNote"_s].toBool());

    // The text must tell the reviewer what the decision does to the data. Both records miss a
    // clock-in, but only Ani's declares an arrival, so approving hers promises an official 08:10,
    // while approving Budi's says that the attendance stays unchanged.
    EXPECT_EQ(tab.decision(0, u"approve"_s)[u"message"_s],
              u"Jam tiba 08:10 yang dinyatakan Ani akan menjadi jam masuk resmi (status terlambat "
              u"dihitung dari batas masuk). Perubahan tercatat di audit."_s);
    EXPECT_EQ(tab.decision(1, u"approve"_s)[u"message"_s],
              u"Catatan Budi ditandai disetujui. Data absensi tidak berubah."_s);
    EXPECT_EQ(tab.decision(0, u"reject"_s)[u"message"_s],
              u"Diradiv Ani tetap tanpa absen masuk sesuai kebijakan. Pegawai menerima notifikasi "
              u"beserta alasan Anda."_s);
    EXPECT_EQ(tab.decision(1, u"reject"_s)[u"message"_s],
              u"Pegawai menerima notifikasi beserta alasan Anda. Data absensi tidak dihapus."_s);
    // A rejection needs at least five characters after trimming: "  abcd  " leaves four and fails,
    // "abcde" just passes. An approval needs no note.
    EXPECT_FALSE(manage::ReviewTabState::noteAccepted(u"reject"_s, u"  abcd  "_s));
    EXPECT_TRUE(manage::ReviewTabState::noteAccepted(u"reject"_s, u"abcde"_s));
    EXPECT_TRUE(manage::ReviewTabState::noteAccepted(u"approve"_s, QString()));
}

TEST_F(ManageTest, ReviewSendsTheDecisionAndReloadsWhenAnotherReviewerWasFirst)
{
    backend.onJson("GET", u"/absensi/manage/exceptions"_s, 200, Json::parse(kExceptions));
    manage::ReviewTabState tab;
    ASSERT_TRUE(waitFor([&] { return tab.cards().size() == 2; }));
    QSignalSpy toasts(&tab, &manage::ReviewTabState::toast);

    backend.onJson("POST", u"/absensi/manage/exception/review"_s, 200, Json::object());
    tab.decide(0, u"approve"_s, u"   "_s);
    ASSERT_TRUE(toasts.wait(15000));
    EXPECT_EQ(toasts[0][0].toString(), u"Pengecualian Ani disetujui"_s);
    EXPECT_EQ(sent(u"/absensi/manage/exception/review"_s)[0].body,
              QByteArray(R"({"id":"e1","decision":"approve","note":""})"));
    ASSERT_TRUE(waitFor([&] { return sent(u"/absensi/manage/exceptions"_s).size() == 2; }));
    // The backend records the reload before the tab has its answer, so the cards are awaited as
    // well; the next decision addresses row 1 and needs that row in place.
    ASSERT_TRUE(waitFor([&] { return tab.cards().size() == 2; }));

    // A conflict means that another reviewer already decided, so the cards on screen are out of
    // date. Unlike the refused delete in the records tab, this error is followed by a reload,
    // giving the third list request.
    backend.onJson("POST", u"/absensi/manage/exception/review"_s, 409,
                   Json::parse(R"({"error":"Sudah ditinjau","code":"already_reviewed"})"));
    tab.decide(1, u"reject"_s, u" tidak ada izin "_s);
    ASSERT_TRUE(toasts.wait(15000));
    EXPECT_EQ(toasts[1][0].toString(), u"Sudah ditinjau"_s);
    EXPECT_TRUE(toasts[1][1].toBool());
    EXPECT_EQ(sent(u"/absensi/manage/exception/review"_s)[1].body,
              QByteArray(R"({"id":7,"decision":"reject","note":"tidak ada izin"})"));
    ASSERT_TRUE(waitFor([&] { return sent(u"/absensi/manage/exceptions"_s).size() == 3; }));

    // A rejection with too short a note is never sent.
    tab.decide(0, u"reject"_s, u"abc"_s);
    // Gives a wrongly sent request time to reach the backend; without this pause the count below
    // would pass whether or not one was on its way.
    QTest::qWait(100);
    EXPECT_EQ(sent(u"/absensi/manage/exception/review"_s).size(), 2);
}

TEST_F(ManageTest, ReviewDropsAPageOfFiltersNoLongerChosen)
{
    std::optional<Responder> slow;
    // Holds the default pending request and answers other statuses immediately, so the reply to
    // the abandoned filter arrives last. Accepting it would show two cards starting with Ani
    // instead of the single "Baru".
    backend.on("GET", u"/absensi/manage/exceptions"_s,
               [&](const RecordedRequest &request, Responder r) {
                   if (item(request, "status") == u"pending"_s)
                       slow = r;
                   else
                       r.json(200, Json::parse(R"({"items":[{"id":1,"nama_kary":"Baru"}]})"));
               });
    manage::ReviewTabState tab;
    ASSERT_TRUE(waitFor([&] { return slow.has_value(); }));
    tab.setStatus(u"all"_s);
    ASSERT_TRUE(waitFor([&] { return tab.cards().size() == 1; }));
    slow->json(200, Json::parse(kExceptions));
    QTest::qWait(200);
    ASSERT_EQ(tab.cards().size(), 1);
    EXPECT_EQ(tab.cards()[0].toMap()[u"name"_s], u"Baru"_s);
    // The title depends on the chosen filter, not on the rows, so it can be checked while a card
    // is still listed.
    EXPECT_EQ(tab.emptyTitle(), u"Tidak ada data"_s);
}

TEST_F(ManageTest, StatementEditsOnlyForAnAdminTheServerAllows)
{
    // Twelve versions, newest first, exceed the eight that the history shows. Version 11 has a
    // null author and version 10 an unreadable date, so both fallbacks land within the visible
    // part. There is no tos object, which is why the active version reads as a dash.
    Json answer = Json::parse(R"({"can_edit":true,"versions":[]})");
    for (int i = 12; i >= 1; --i)
        answer["versions"].push_back(
            {{"version", i},
             {"aktif", i == 12},
             {"created_by", i == 11 ? Json() : Json("Rina")},
             {"created_at", i == 10 ? "kemarin" : "2026-03-02T14:05:00Z"}});
    backend.onJson("GET", u"/absensi/manage/tos"_s, 200, answer);
    // The server allows editing in both rows, so the difference comes from the admin flag alone:
    // permission from the server is not enough without it.
    const struct
    {
        bool admin;
        bool editable;
    } rows[] = {{false, false}, {true, true}};
    for (const auto &row : rows) {
        manage::TosState tos;
        QSignalSpy opened(&tos, &manage::TosState::opened);
        tos.setAdmin(row.admin);
        tos.load();
        ASSERT_TRUE(opened.wait(15000));
        EXPECT_EQ(tos.canEdit(), row.editable);
        EXPECT_EQ(tos.history().size(), 8);
        EXPECT_EQ(tos.history()[0], u"12 (aktif) · Rina · 2 Mar 2026 14:05"_s);
        EXPECT_EQ(tos.history()[1], u"11 · - · 2 Mar 2026 14:05"_s);
        EXPECT_EQ(tos.history()[2], u"10 · Rina · —"_s);
        EXPECT_TRUE(tos.explanation().contains(u"Versi aktif: -. "_s));
        EXPECT_EQ(tos.explanation().endsWith(u"Hanya admin Diradiv yang dapat mengubahnya."_s),
                  !row.editable);
    }

    manage::TosState tos;
    QSignalSpy opened(&tos, &manage::TosState::opened);
    QSignalSpy toasts(&tos, &manage::TosState::toast);
    tos.setAdmin(true);
    tos.load();
    ASSERT_TRUE(opened.wait(15000));
    // A 200 may still mean that nothing was stored. The unchanged flag picks the message, and
    // otherwise the toast names the version found in the answer, here v13. Title and body are
    // trimmed, line breaks included, before they are sent.
    backend.onJson("POST", u"/absensi/manage/tos"_s, 200, Json::parse(R"({"unchanged":true})"));
    tos.save(u"  Judul "_s, u"\n Isi \n"_s);
    ASSERT_TRUE(toasts.wait(15000));
    EXPECT_EQ(toasts[0][0].toString(), u"Tidak ada perubahan pada pernyataan"_s);
    EXPECT_EQ(sent(u"/absensi/manage/tos"_s).last().body,
              QByteArray(R"({"judul":"Judul","isi":"Isi"})"));
    backend.onJson("POST", u"/absensi/manage/tos"_s, 200,
                   Json::parse(R"({"unchanged":false,"tos":{"version":"v13"}})"));
    tos.save(u"Judul"_s, u"Isi baru"_s);
    ASSERT_TRUE(toasts.wait(15000));
    EXPECT_EQ(toasts[1][0].toString(), u"Pernyataan v13 aktif"_s);
}

} // namespace
} // namespace velto::test
