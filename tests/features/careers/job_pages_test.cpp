/*
 * Drives the recruiters' job page, job editor and AI drafting assistant without a UI, feeding them
 * JSON records and calling the methods a tap would call. Requests go through one CareersAdminApi
 * to a scripted back-end, and answers arrive through the Qt event loop, so tests wait on counters,
 * signals or busy flags before asserting. The API pointer, role meta and toast hook are
 * process-wide; the fixture installs them before a state object exists and clears them afterwards.
 */
#include "core/platform/launcher.h"
#include "features/careers/ai_assist_state.h"
#include "features/careers/careers_api.h"
#include "features/careers/careers_meta.h"
#include "features/careers/careers_shell.h"
#include "features/careers/job_admin_state.h"
#include "features/careers/job_editor_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/manual_clock.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::careers {
namespace {

// The recruiters' job pages against the fake back-end: what they show of a posting, what they
// send and what they say.
class JobPagesTest : public velto::test::ApiTest
{
protected:
    // The api member is already built when this body runs, so its address can be handed out here.
    // The role is hrd by default because managing is refused without one; a test that needs
    // another role sets it over this.
    JobPagesTest()
    {
        signIn();
        CareersAdminApi::setInstance(&api);
        CareersMeta::instance().set({{"role", "hrd"}});
        // The hook captures this fixture and must not outlive it, which is why the destructor
        // replaces the whole shell. Toasts are kept in call order, so tests can look at the last
        // one.
        CareersShell::instance().toast = [this](const QString &text, bool bad) {
            toasts.emplace_back(text, bad);
        };
    }
    ~JobPagesTest() override
    {
        // This body runs before the members are destroyed, so the global pointer is cleared while
        // api still exists.
        CareersAdminApi::setInstance(nullptr);
        CareersMeta::instance().reset();
        CareersShell::instance() = {};
    }
    static Json job(const char *status)
    {
        // published is true for "tayang" alone, and applicant_count is 0 so that applicants do not
        // stand in the way of deleting. Tests overwrite keys on the returned copy.
        return {{"id", "7"},
                {"title", "Staf Arsip"},
                {"status", status},
                {"published", std::string(status) == "tayang"},
                {"applicant_count", 0},
                {"public_url", "https://karir.test/lowongan/staf-arsip"}};
    }
    Json lastBody(const QByteArray &method, const QString &path) const
    {
        // Later matches overwrite earlier ones, so the newest body wins. Without a match the
        // result is a null Json, so wait for the request before asking for its body.
        Json body;
        for (const auto &r : backend.requests())
            if (r.method == method && r.path.endsWith(path))
                body = r.json();
        return body;
    }
    bool waitRequests(const QByteArray &method, const QString &path, int n)
    {
        // The count must equal n exactly and keeps adding up within a test: after one POST, the
        // wait for the next one is for 2. Once the count has passed n, the wait runs out after
        // five seconds.
        return QTest::qWaitFor([&] { return backend.count(method, path) == n; }, 5000);
    }

    CareersAdminApi api{*client};
    // The text and its bad flag, which is true for errors and also for the inclusivity notice
    // after a successful save.
    std::vector<std::pair<QString, bool>> toasts;
};

TEST_F(JobPagesTest, StatusButtonAndMenuFollowStatusAndRole)
{
    struct Case
    {
        const char *role;
        const char *status;
        QString button;
        bool duplicate, unpublish, remove;
    };
    // Closed and archived postings share one button. Unpublish needs a live posting and a manager,
    // and remove needs a superadmin; the viewer gets the same button text but none of the three
    // menu entries.
    const Case cases[] = {{"hrd", "draf", u"Tayangkan"_s, true, false, false},
                          {"hrd", "tayang", u"Tutup"_s, true, true, false},
                          {"hrd", "terjadwal", u"Tutup"_s, true, false, false},
                          {"hrd", "ditutup", u"Buka kembali"_s, true, false, false},
                          {"hrd", "arsip", u"Buka kembali"_s, true, false, false},
                          {"superadmin", "tayang", u"Tutup"_s, true, true, true},
                          {"viewer", "tayang", u"Tutup"_s, false, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.role) + " " + c.status);
        CareersMeta::instance().set({{"role", c.role}});
        JobAdminState page;
        page.setJob(job(c.status));
        const QVariantMap view = page.view();
        const QVariantMap menu = view[u"menu"_s].toMap();
        EXPECT_EQ(view[u"statusButton"_s].toMap()[u"label"_s].toString(), c.button);
        EXPECT_EQ(menu[u"duplicate"_s].toBool(), c.duplicate);
        EXPECT_EQ(menu[u"unpublish"_s].toBool(), c.unpublish);
        EXPECT_EQ(menu[u"remove"_s].toBool(), c.remove);
        EXPECT_EQ(page.canManage(), std::string(c.role) != "viewer");
        // Without a poster only a manager is offered to make one; with one everybody sees
        // "Buat ulang".
        EXPECT_EQ(view[u"posterAction"_s].toString(), c.duplicate ? u"Buat poster"_s : QString());
    }
    // Before the meta arrives nobody may manage; a job with applicants is never deletable.
    CareersMeta::instance().reset();
    JobAdminState page;
    Json withPoster = job("tayang");
    withPoster["poster"] = {{"url", "https://karir.test/p.png"}, {"width", 1080}};
    // Two applicants rule out deleting even for the superadmin set below, who could delete the
    // same posting with none.
    withPoster["applicant_count"] = 2;
    page.setJob(withPoster);
    EXPECT_FALSE(page.canManage());
    EXPECT_EQ(page.view()[u"posterAction"_s].toString(), u"Buat ulang"_s);
    CareersMeta::instance().set({{"role", "superadmin"}});
    EXPECT_FALSE(page.view()[u"menu"_s].toMap()[u"remove"_s].toBool());
}

TEST_F(JobPagesTest, HiresQuotaAndFunnel)
{
    struct Case
    {
        Json quota;
        QString hires;
        double fraction;
    };
    // A fraction of -1 stands for no usable quota. A missing quota leaves the bare count, while a
    // quota of 0 still shows as 3/0 but is not divided by.
    const Case cases[] = {{10, u"3/10"_s, 0.3}, {nullptr, u"3"_s, -1}, {0, u"3/0"_s, -1}};
    for (const Case &c : cases) {
        Json j = job("tayang");
        j["stages"] = {{"baru", 4}, {"screening", 2}, {"diterima", 3}};
        if (!c.quota.is_null())
            j["quota"] = c.quota;
        JobAdminState page;
        page.setJob(j);
        const QVariantMap header = page.view()[u"header"_s].toMap();
        EXPECT_EQ(header[u"hires"_s].toString(), c.hires);
        EXPECT_DOUBLE_EQ(header[u"quotaFraction"_s].toDouble(), c.fraction);
        const QVariantList funnel = page.funnel();
        // Seven stages get a row although the record names three. Bars scale to the largest count
        // and not to the total: baru is 4/4 = 1.0 and screening 2/4 = 0.5, where the total of 9
        // would give about 0.44 and 0.22.
        ASSERT_EQ(funnel.size(), 7);
        EXPECT_EQ(funnel[0].toMap()[u"key"_s], u"baru"_s);
        EXPECT_DOUBLE_EQ(funnel[0].toMap()[u"fraction"_s].toDouble(), 1.0);
        EXPECT_DOUBLE_EQ(funnel[1].toMap()[u"fraction"_s].toDouble(), 0.5);
        EXPECT_EQ(funnel[1].toMap()[u"a11y"_s], u"Screening: 2 kandidat"_s);
    }
    // All counts 0: the maximum is 1 and every bar is empty.
    Json empty = job("draf");
    empty["stages"] = {{"baru", 0}};
    JobAdminState page;
    page.setJob(empty);
    for (const QVariant &row : page.funnel())
        EXPECT_DOUBLE_EQ(row.toMap()[u"fraction"_s].toDouble(), 0.0);
}

TEST_F(JobPagesTest, ContentLinesWarningsAndShareText)
{
    // The title becomes the heading line, the blank line vanishes, and the emphasis marks and the
    // bullet's indent are stripped. A numbered line stays a paragraph with its number here, while
    // bulletsOf treats it as a bullet.
    const QList<JobContentLine> lines = JobAdminState::contentLines(
        u"Tanggung jawab"_s, u"## Tugas\n - **Menulis** laporan\n\n1. Rapat"_s);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].kind + u':' + lines[0].text, u"heading:Tanggung jawab"_s);
    EXPECT_EQ(lines[1].kind + u':' + lines[1].text, u"sub:Tugas"_s);
    EXPECT_EQ(lines[2].kind + u':' + lines[2].text, u"bullet:Menulis laporan"_s);
    EXPECT_EQ(lines[3].kind + u':' + lines[3].text, u"para:1. Rapat"_s);
    // A blank section gives no lines, so its heading does not stand alone.
    EXPECT_TRUE(JobAdminState::contentLines(u"Benefit"_s, u"  \n "_s).isEmpty());

    Json j = job("tayang");
    // Without locations the title ends its line; with them, a dash and the places joined by a
    // middle dot follow it.
    EXPECT_EQ(JobAdminState::shareText(j),
              u"Lowongan VELTO: Staf Arsip\nLamar: https://karir.test/lowongan/staf-arsip\n\n"
              "Seluruh proses rekrutmen VELTO tidak dipungut biaya."_s);
    j["locations"] = {"Bogor", "Depok"};
    EXPECT_TRUE(
        JobAdminState::shareText(j).startsWith(u"Lowongan VELTO: Staf Arsip — Bogor · Depok\n"_s));

    j["warnings"] = {
        {{"label", "Batas usia"}, {"match", "usia maks 30"}, {"hint", "nilai kemampuan"}}};
    JobAdminState page;
    page.setJob(j);
    EXPECT_EQ(page.warnings(), QStringList{u"Batas usia: \"usia maks 30\" — nilai kemampuan"_s});
}

// "Bagikan" shows the posting's folder; where it cannot be shown the text is copied and the
// toast says so.
TEST_F(JobPagesTest, SharingTheLinkShowsItsFolderOrCopiesTheTextAndSaysSo)
{
    struct Case
    {
        bool folderOpens;
        std::vector<std::pair<QString, bool>> toasts;
        QString clipboard;
    };
    // When the folder opens, the clipboard must still hold the text put there before the call,
    // which shows that nothing was copied.
    const Case cases[] = {
        {true, {}, u"sebelumnya"_s},
        {false,
         {{u"Folder berkas tidak bisa dibuka di desktop ini. Teks dan tautannya disalin — "
           "tempel di aplikasi lain."_s,
           false}},
         JobAdminState::shareText(job("tayang"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folderOpens);
        core::FakeLauncher launcher;
        launcher.result = c.folderOpens;
        core::Launcher::setInstance(&launcher);
        toasts.clear();
        QGuiApplication::clipboard()->setText(u"sebelumnya"_s);
        JobAdminState page;
        page.setJob(job("tayang"));
        page.shareLink();
        // In the first case the toast counts match from the start, so the launcher's record is
        // what ends the wait; in the second the toast has to arrive too.
        const bool done = QTest::qWaitFor(
            [&] { return !launcher.opened.empty() && toasts.size() == c.toasts.size(); }, 5000);
        // The fake lives on this iteration's stack. It is unhooked before ASSERT_TRUE, because a
        // failed assertion returns at once and would leave the global pointing at a dead object.
        core::Launcher::setInstance(nullptr);
        ASSERT_TRUE(done);
        EXPECT_EQ(toasts, c.toasts);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.clipboard);
    }
}

TEST_F(JobPagesTest, StatusActionsSendTheirMovesAndSayWhatHappened)
{
    // This answers the reload that follows a successful move, whose request is counted after the
    // publish.
    backend.onJson("GET", u"/careers/admin/jobs/7"_s, 200, job("tayang"));
    backend.onJson("POST", u"/careers/admin/jobs/7/status"_s, 200, {{"ok", true}});
    JobAdminState page;
    page.setJobId(u"7"_s);
    page.setJob(job("draf"));
    // Publishing a draft goes out from this one call, unlike closing and reopening below.
    page.statusAction();
    page.statusAction(); // a second tap while busy sends nothing
    ASSERT_TRUE(waitRequests("POST", u"/careers/admin/jobs/7/status"_s, 1));
    // A request that has reached the back-end may not have been answered yet, so the toast is read
    // only once the busy flag has dropped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.isBusy(); }, 5000));
    EXPECT_EQ(lastBody("POST", u"/careers/admin/jobs/7/status"_s), Json({{"action", "publish"}}));
    EXPECT_EQ(toasts.back(), std::pair(u"Lowongan ditayangkan"_s, false));
    ASSERT_TRUE(waitRequests("GET", u"/careers/admin/jobs/7"_s, 1));

    // Closing asks first; reopening asks for a day and sends it.
    page.setJob(job("tayang"));
    QSignalSpy confirm(&page, &JobAdminState::confirmRequested);
    // The page only signals here and leaves the decision to its listener; close() is the call that
    // sends, as used further down.
    page.statusAction();
    ASSERT_EQ(confirm.size(), 1);
    EXPECT_EQ(backend.count("POST", u"/careers/admin/jobs/7/status"_s), 1);
    page.setJob(job("ditutup"));
    QSignalSpy reopen(&page, &JobAdminState::reopenRequested);
    page.statusAction();
    ASSERT_EQ(reopen.size(), 1);
    page.reopen(u"2031-02-03"_s);
    ASSERT_TRUE(waitRequests("POST", u"/careers/admin/jobs/7/status"_s, 2));
    EXPECT_EQ(lastBody("POST", u"/careers/admin/jobs/7/status"_s),
              Json({{"action", "reopen"}, {"closes_at", "2031-02-03"}}));

    // A refused move says why and the page keeps its content.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.isBusy(); }, 5000));
    // Scripting the route again replaces its earlier 200 answer for the calls that follow.
    backend.onJson("POST", u"/careers/admin/jobs/7/status"_s, 422,
                   {{"error", "Lowongan belum lengkap"}});
    page.setJob(job("tayang"));
    page.close();
    // The bad flag tells the refusal apart from the success toasts already in the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.empty() && toasts.back().second; }, 5000));
    EXPECT_EQ(toasts.back().first, u"Lowongan belum lengkap"_s);
    EXPECT_TRUE(page.isLoaded());
}

TEST_F(JobPagesTest, DuplicateOpensTheCopyAndDeleteCloses)
{
    // The id arrives as a number and leaves in the signal as text, "42".
    backend.onJson("POST", u"/careers/admin/jobs/7/duplicate"_s, 200, {{"id", 42}});
    JobAdminState page;
    page.setJobId(u"7"_s);
    page.setJob(job("tayang"));
    QSignalSpy copied(&page, &JobAdminState::duplicated);
    page.duplicate();
    ASSERT_TRUE(copied.wait(5000));
    EXPECT_EQ(copied.first().first().toString(), u"42"_s);
    EXPECT_EQ(toasts.back(), std::pair(u"Salinan lowongan dibuat (draf)"_s, false));

    // Deleting is a superadmin's; the server's refusal keeps the page open.
    QSignalSpy removed(&page, &JobAdminState::removed);
    // The fixture's role is hrd, so this call stops inside the page before a request is made.
    page.remove();
    EXPECT_EQ(backend.count("DELETE", u"/careers/admin/jobs/7"_s), 0);
    // The page is already loaded, so the new role has to take effect without another setJob.
    CareersMeta::instance().set({{"role", "superadmin"}});
    backend.onJson("DELETE", u"/careers/admin/jobs/7"_s, 409, {{"error", "Sudah ada pelamar"}});
    page.remove();
    ASSERT_TRUE(waitRequests("DELETE", u"/careers/admin/jobs/7"_s, 1));
    // The request count rises before the answer is handled, so the missing signal is checked only
    // after the error toast.
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.back().second; }, 5000));
    EXPECT_EQ(removed.size(), 0);
    backend.onJson("DELETE", u"/careers/admin/jobs/7"_s, 200, {{"ok", true}});
    // The same page can try again after a refusal, which requires its busy state to have ended.
    page.remove();
    ASSERT_TRUE(removed.wait(5000));
    EXPECT_EQ(toasts.back(), std::pair(u"Lowongan dihapus"_s, false));
}

TEST_F(JobPagesTest, EditorBodyKeepsEveryKeyInOrderAndThePublishFlagOnlyWhenGiven)
{
    JobEditorState fresh;
    fresh.setField(u"title"_s, u"  Operator Scan  "_s);
    // payload(false) writes published as false, whereas std::nullopt leaves the key out, which
    // lets a save say nothing about publication.
    const Json body = fresh.payload(false);
    QStringList keys;
    for (const auto &[key, value] : body.items())
        keys << QString::fromStdString(key);
    // This order is not alphabetical, as a default nlohmann::json object would give, so the check
    // holds only while Json keeps insertion order.
    EXPECT_EQ(keys.join(u','),
              u"title,department,level,position,locations,employment_type,work_mode,quota,summary,"
              "description,responsibilities,requirements,benefits,salary_min,salary_max,"
              "salary_type,salary_note,opens_at,closes_at,seo_title,seo_description,id_proyek,"
              "nama_proyek,published"_s);
    EXPECT_EQ(body["title"], "Operator Scan");
    // An unset quota or project travels as an empty string, not as null or a missing key.
    EXPECT_EQ(body["quota"], "");
    EXPECT_EQ(body["employment_type"], "CONTRACTOR");
    EXPECT_EQ(body["id_proyek"], "");
    EXPECT_FALSE(fresh.payload(std::nullopt).contains("published"));

    // A stored record: amounts lose their dots, an unknown type shows the first entry but is
    // sent as stored, a stored project id the meta does not list is kept.
    JobEditorState stored;
    // The fraction in 77.9 is cut and not rounded, giving "77". The timestamp is reduced to its
    // day, and "besok", which is no date, is shown as it stands.
    stored.setJob({{"id", 9},
                   {"title", "Staf"},
                   {"salary_min", "5.000.000"},
                   {"employment_type", "SEASONAL"},
                   {"id_proyek", 77.9},
                   {"opens_at", "2025-07-01T08:00:00.000Z"},
                   {"closes_at", "besok"},
                   {"published", true}});
    EXPECT_FALSE(stored.isNew());
    EXPECT_FALSE(stored.canPublish());
    EXPECT_EQ(stored.payload(std::nullopt)["salary_min"], "5000000");
    EXPECT_EQ(stored.payload(std::nullopt)["employment_type"], "SEASONAL");
    EXPECT_EQ(stored.choices()[u"employment"_s].toInt(), 0);
    EXPECT_EQ(stored.payload(std::nullopt)["id_proyek"], "77");
    EXPECT_EQ(stored.dates()[u"opensAt"_s], u"2025-07-01"_s);
    EXPECT_EQ(stored.dates()[u"opensLabel"_s], u"Selasa, 1 Juli 2025"_s);
    EXPECT_EQ(stored.dates()[u"closesLabel"_s], u"besok"_s);
    // A choice made in the form replaces the unknown stored type, which was kept only until then.
    stored.setEmployment(u"FULL_TIME"_s);
    EXPECT_EQ(stored.payload(std::nullopt)["employment_type"], "FULL_TIME");
}

TEST_F(JobPagesTest, EditorLocationsProjectsDatesAndChecks)
{
    // The suggested days depend on today, so the clock is held still; with the real one the
    // expected dates would drift.
    velto::test::ScopedManualClock time;
    JobEditorState form;
    EXPECT_FALSE(form.addLocation(u"   "_s));
    EXPECT_TRUE(form.addLocation(u"Bogor, Jawa Barat"_s));
    // The repeat is trimmed, recognised and still answered with true, but the list does not grow.
    // False is the answer to blank input.
    EXPECT_TRUE(form.addLocation(u"  Bogor, Jawa Barat "_s));
    EXPECT_EQ(form.locations(), QStringList{u"Bogor, Jawa Barat"_s});
    EXPECT_TRUE(form.isDirty());

    // Projects come from the meta; none listed means the free-text field.
    EXPECT_TRUE(form.options()[u"projects"_s].toList().isEmpty());
    CareersMeta::instance().set(
        {{"role", "hrd"}, {"proyek", {{{"id_proyek", 4}, {"nama_proyek", "Arsip Kota"}}}}});
    // One project gives two entries, since index 0 is the choice of none and the project itself is
    // index 1. The form existed before this meta was set, and its options still follow it.
    ASSERT_EQ(form.options()[u"projects"_s].toList().size(), 2);
    form.chooseProject(1);
    EXPECT_EQ(form.payload(std::nullopt)["id_proyek"], "4");
    EXPECT_EQ(form.payload(std::nullopt)["nama_proyek"], "Arsip Kota");
    EXPECT_EQ(form.choices()[u"project"_s].toInt(), 1);
    // Choosing none clears the name as well as the id, so no stale name travels with an empty id.
    form.chooseProject(0);
    EXPECT_EQ(form.payload(std::nullopt)["id_proyek"], "");
    EXPECT_EQ(form.payload(std::nullopt)["nama_proyek"], "");

    EXPECT_EQ(form.datePicker(u"opens"_s)[u"initial"_s], u"2026-03-02"_s);
    // The suggested closing day is 21 days after the suggested opening day: 2 March to 23 March.
    EXPECT_EQ(form.datePicker(u"closes"_s)[u"initial"_s], u"2026-03-23"_s);
    EXPECT_EQ(form.datePicker(u"closes"_s)[u"first"_s], u"2025-01-01"_s);
    EXPECT_EQ(form.datePicker(u"closes"_s)[u"last"_s], u"2028-01-01"_s);

    // Checks are addressed by position, so inserting one in the list shifts the indices used
    // below. The list is fetched again on each call to see the latest edit.
    const auto done = [&form](int i) { return form.checks()[i].toMap()[u"done"_s].toBool(); };
    form.setField(u"title"_s, u"Staf"_s);
    // Four letters are too few for the title check, while "Staf A" passes.
    EXPECT_FALSE(done(0));
    form.setField(u"title"_s, u" Staf A "_s);
    EXPECT_TRUE(done(0));
    // The texts are counted with one character between them: 149 + 1 + 149 = 299 misses the limit,
    // and 149 + 1 + 150 = 300 just meets it.
    form.setField(u"summary"_s, QString(149, u'a'));
    form.setField(u"requirements"_s, QString(149, u'b'));
    EXPECT_EQ(form.checks()[2].toMap()[u"text"_s], u"Deskripsi cukup lengkap (299/300 karakter)"_s);
    EXPECT_FALSE(done(2));
    form.setField(u"requirements"_s, QString(150, u'b'));
    EXPECT_EQ(form.checks()[2].toMap()[u"text"_s], u"Deskripsi cukup lengkap (300/300 karakter)"_s);
    EXPECT_TRUE(done(2) && done(3));
    // An upper bound alone satisfies the salary check, but switching the type to per_proyek turns
    // it off again.
    form.setField(u"salary_max"_s, u"7000000"_s);
    EXPECT_TRUE(done(5));
    form.setSalaryType(u"per_proyek"_s);
    EXPECT_FALSE(done(5));
    EXPECT_FALSE(done(4));
    form.setDate(u"closes"_s, u"2026-04-01"_s);
    EXPECT_TRUE(done(4));
    // Only the salary check is open at this point, so check 1, which is not read on its own, must
    // be done as well.
    EXPECT_EQ(form.checksBadge(), u"5/6"_s);

    // The texts are checked for exclusionary wording as they are typed.
    EXPECT_TRUE(form.issues().isEmpty());
    form.setField(u"benefits"_s, u"Khusus pria"_s);
    EXPECT_EQ(form.issues().size(), 1);
}

TEST_F(JobPagesTest, EditorSavesNewAndExistingAndReportsWarnings)
{
    backend.onJson("POST", u"/careers/admin/jobs"_s, 200,
                   {{"id", 31}, {"warnings", {{{"label", "a"}}, {{"label", "b"}}}}});
    JobEditorState fresh;
    // An empty title is refused before a request is made, so the toast is there at once and the
    // later count of POSTs stays at one.
    fresh.saveDraft();
    EXPECT_EQ(toasts.back(), std::pair(u"Judul lowongan wajib diisi."_s, true));
    fresh.setField(u"title"_s, u"Operator Scan"_s);
    QSignalSpy saved(&fresh, &JobEditorState::saved);
    fresh.saveDraft();
    fresh.saveDraft(); // saving: a second tap sends nothing
    ASSERT_TRUE(saved.wait(5000));
    EXPECT_EQ(backend.count("POST", u"/careers/admin/jobs"_s), 1);
    EXPECT_EQ(lastBody("POST", u"/careers/admin/jobs"_s)["published"], false);
    EXPECT_EQ(saved.first().first().toString(), u"31"_s);
    // One save gives two toasts: success first, then the number of warnings in the answer. The
    // size is asserted beforehand because the next line indexes from the end.
    ASSERT_GE(toasts.size(), 2u);
    EXPECT_EQ(toasts[toasts.size() - 2], std::pair(u"Draf tersimpan"_s, false));
    EXPECT_EQ(toasts.back(), std::pair(u"2 catatan inklusivitas perlu ditinjau"_s, true));
    // Warnings do not undo the save, so the form counts as unchanged.
    EXPECT_FALSE(fresh.isDirty());

    // An existing posting: "Simpan" sends no flag, publishing sends true; a failure keeps all.
    backend.onJson("PATCH", u"/careers/admin/jobs/9"_s, 200, {{"ok", true}});
    JobEditorState stored;
    // The id turns the save into an update, a PATCH on that posting's path instead of a POST to
    // the list.
    stored.setJob({{"id", "9"}, {"title", "Staf"}});
    QSignalSpy storedSaved(&stored, &JobEditorState::saved);
    stored.saveDraft();
    ASSERT_TRUE(storedSaved.wait(5000));
    EXPECT_FALSE(lastBody("PATCH", u"/careers/admin/jobs/9"_s).contains("published"));
    // The answer carries no id, so the signal repeats the one the record came with.
    EXPECT_EQ(storedSaved.first().first().toString(), u"9"_s);
    EXPECT_EQ(toasts.back(), std::pair(u"Perubahan tersimpan"_s, false));
    stored.savePublish();
    // wait() needs a new emission, so the signal from the first save does not satisfy it.
    ASSERT_TRUE(storedSaved.wait(5000));
    EXPECT_EQ(lastBody("PATCH", u"/careers/admin/jobs/9"_s)["published"], true);
    EXPECT_EQ(toasts.back(), std::pair(u"Lowongan ditayangkan"_s, false));
    backend.onJson("PATCH", u"/careers/admin/jobs/9"_s, 422, {{"error", "Judul terlalu pendek"}});
    stored.setField(u"title"_s, u"St"_s);
    stored.saveDraft();
    // Success is awaited through the saved signal, a refusal through the saving flag dropping.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stored.isSaving(); }, 5000));
    EXPECT_EQ(toasts.back(), std::pair(u"Judul terlalu pendek"_s, true));
    EXPECT_TRUE(stored.isDirty());
    EXPECT_EQ(stored.field(u"title"_s), u"St"_s);
}

TEST_F(JobPagesTest, AssistantSendsContextAndNotesAndReturnsTheTickedParts)
{
    // The title inside fields is a decoy that must not be used. Requirements, benefits and
    // seo_description are left out to show how gaps in an answer are handled.
    backend.onJson("POST", u"/careers/admin/ai/job-copy"_s, 200,
                   {{"title", "Operator Scan Arsip"},
                    {"fields",
                     {{"title", "bukan di sini"},
                      {"summary", "Ringkas."},
                      {"responsibilities", "- Scan"},
                      {"seo_title", "SEO judul"}}},
                    {"warnings", {"usia", "pria", "menikah"}}});
    JobEditorState editor;
    editor.setJob({{"title", "Operator"}, {"employment_type", "INTERN"}, {"work_mode", "hybrid"}});
    editor.setField(u"summary"_s, u" Lama "_s);
    editor.setField(u"benefits"_s, u"BPJS"_s);
    const Json context = editor.aiContext();
    // The assistant is given the labels people read and not the stored codes, so INTERN goes out
    // as Magang.
    EXPECT_EQ(context["employment_type"], "Magang");
    EXPECT_EQ(context["work_mode"], "Hybrid");
    // Filled texts are joined by a blank line and keep their outer spaces; the empty ones between
    // them leave no extra gap.
    EXPECT_EQ(context["existing"], " Lama \n\nBPJS");
    EXPECT_FALSE(context.contains("published"));

    AiAssistState assist;
    assist.start(&editor);
    assist.setNotes(u"  shift pagi  "_s);
    assist.generate();
    assist.generate(); // busy: one request
    ASSERT_TRUE(QTest::qWaitFor([&] { return assist.hasResult(); }, 5000));
    EXPECT_EQ(backend.count("POST", u"/careers/admin/ai/job-copy"_s), 1);
    const Json sent = lastBody("POST", u"/careers/admin/ai/job-copy"_s);
    EXPECT_EQ(sent["notes"], "shift pagi");
    EXPECT_EQ(sent["existing"], " Lama \n\nBPJS");
    EXPECT_EQ(assist.buttonLabel(), u"Buat ulang"_s);
    EXPECT_EQ(assist.warnings().size(), 3);
    EXPECT_EQ(assist.warnings()[0], u"usia — sunting sebelum dipakai"_s);

    // The title starts unticked and comes from the top of the answer; SEO brings both texts.
    QVariantMap chosen = assist.chosen();
    // QVariantMap sorts its keys, hence the alphabetical list. Parts missing from the answer are
    // still ticked and come through as empty texts, which applyAi does not write into the form.
    EXPECT_EQ(QStringList(chosen.keys()),
              (QStringList{u"benefits"_s, u"requirements"_s, u"responsibilities"_s,
                           u"seo_description"_s, u"seo_title"_s, u"summary"_s}));
    EXPECT_EQ(chosen[u"seo_description"_s], QString());
    assist.setSelected(u"title"_s, true);
    EXPECT_EQ(assist.chosen()[u"title"_s], u"Operator Scan Arsip"_s);
    // Six switches cover seven texts, as "seo" stands for both the SEO title and the SEO
    // description.
    for (const char *part :
         {"title", "summary", "responsibilities", "requirements", "benefits", "seo"})
        assist.setSelected(QString::fromLatin1(part), false);
    EXPECT_TRUE(assist.chosen().isEmpty());

    // A failing second draft keeps the first one's edited parts under the error.
    assist.setSelected(u"summary"_s, true);
    assist.setText(u"summary"_s, u"Ringkas, disunting."_s);
    backend.onJson("POST", u"/careers/admin/ai/job-copy"_s, 500, {{"error", "AI sibuk"}});
    assist.generate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !assist.isBusy(); }, 5000));
    EXPECT_FALSE(assist.error().isEmpty());
    EXPECT_EQ(assist.chosen(), (QVariantMap{{u"summary"_s, u"Ringkas, disunting."_s}}));

    // Applied to the form: blank texts leave the fields alone, the editor is marked changed.
    editor.applyAi({{u"summary"_s, u"Baru"_s}, {u"benefits"_s, u"  "_s}});
    EXPECT_EQ(editor.field(u"summary"_s), u"Baru"_s);
    EXPECT_EQ(editor.field(u"benefits"_s), u"BPJS"_s);
    EXPECT_EQ(toasts.back(),
              std::pair(u"Draf AI diterapkan — sunting sebelum menyimpan."_s, false));
    // A title of one space counts as empty, so the editor asks for a title and does not emit the
    // signal that requests the assistant.
    editor.setField(u"title"_s, u" "_s);
    QSignalSpy asked(&editor, &JobEditorState::aiRequested);
    editor.openAi();
    EXPECT_EQ(asked.size(), 0);
    EXPECT_EQ(toasts.back(), std::pair(u"Isi judul posisi dulu agar AI punya konteks."_s, true));
}

TEST_F(JobPagesTest, AssistantClosedMeanwhileDropsTheAnswer)
{
    backend.onJson("POST", u"/careers/admin/ai/job-copy"_s, 200, {{"title", "X"}});
    AiAssistState assist;
    assist.setContext({{"title", "X"}});
    assist.generate();
    // No event loop runs between generate() and this call, so the answer cannot have been handled
    // before the dismissal.
    assist.dismiss();
    // The request still reaches the back-end after the dismissal; what is under test is that its
    // answer changes nothing.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return backend.count("POST", u"/careers/admin/ai/job-copy"_s) == 1; }, 5000));
    // A dropped answer leaves no signal to wait for, so a fixed pause takes its place; one that
    // ended before the answer came would prove nothing.
    QTest::qWait(200); // the answer arrives meanwhile
    EXPECT_FALSE(assist.hasResult());
    EXPECT_FALSE(assist.isBusy());
}

} // namespace
} // namespace velto::careers
