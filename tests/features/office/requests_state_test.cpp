/*
 * Drives the state objects behind the request form and the request detail against a fake backend,
 * with a fake file picker and camera in place of the platform's. A form is opened for a kind,
 * loads the meta and is ready once its phase says so; setters then change it, validate() and
 * body() are read, and submit() creates the request before its files are uploaded. The detail
 * loads one request by id and posts comments and decisions on it. Outcomes arrive through signals,
 * so tests attach spies before acting and then let the event loop run.
 */
#include "core/platform/camera.h"
#include "core/platform/file_picker.h"
#include "features/center/core/center_api.h"
#include "features/office/office_api.h"
#include "features/office/requests/request_detail_state.h"
#include "features/office/requests/request_form_state.h"
#include "tests/core/api/api_fixture.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ctime>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::office::OfficeApi;
using velto::office::RequestDetailState;
using velto::office::RequestFormState;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

// Kept as plain UTF-16 pointers, which can be compile-time constants; QString::fromUtf16 turns
// them into strings where they are used.
constexpr auto kMeta = u"/center/api/v1/office/requests/meta";
constexpr auto kCreate = u"/center/api/v1/office/requests";

Json envelope(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// The meta of an employee with a supervisor: five working days, one holiday on Wednesday
// 2026-03-04, 2 days of leave left.
Json metaOf(Json kinds, Json extra = Json::object())
{
    // The sick-note limit of 0 and the named approver are defaults that single cases replace
    // through extra.
    Json meta = {{"employee", {{"id", 12}}},
                 {"approver_name", "Budi Santoso"},
                 {"balance", {{"available", 2}, {"entitlement", 12}}},
                 {"policy", {{"workdays", {1, 2, 3, 4, 5}}, {"sick_note_after_days", 0}}},
                 {"holidays", {{{"date", "2026-03-04"}, {"name", "Nyepi"}}}},
                 {"kinds", std::move(kinds)}};
    // update() replaces whole top-level keys and does not merge inside them: an extra policy that
    // holds just sick_note_after_days also removes the workdays given above.
    meta.update(extra);
    return meta;
}

// Serves one meta answer that lists five kinds, each with its date mode; some tests also open
// kinds missing from it, which the form shapes by itself. The facade is built on the fixture's own
// center client and handed to the state objects directly, so most of the work here needs no
// process-wide CenterApi instance. Since office is built from center, center has to be declared
// first. A test that needs another meta registers it before opening its form.
class RequestsStateTest : public velto::test::ApiTest
{
protected:
    RequestsStateTest() : center(*client), office(center)
    {
        signIn();
        backend.onJson(
            "GET", QString::fromUtf16(kMeta), 200,
            envelope(metaOf({{{"kind", "cuti"},
                              {"subtypes",
                               {{{"value", "tahunan"}, {"label", "Tahunan"}},
                                {{"value", "khusus"}, {"label", "Khusus"}}}},
                              {"dates", {{"range", "range"}}}},
                             {{"kind", "izin"}, {"dates", {{"range", "single"}}}},
                             {{"kind", "surat"},
                              {"subtypes", {{{"value", "pengalaman_projek"}, {"label", "Projek"}}}},
                              {"dates", {{"range", "none"}}}},
                             {{"kind", "perubahan_data"},
                              {"dates", {{"range", "none"}}},
                              {"fields", {{{"value", "phone"}, {"label", "Nomor"}}}}},
                             {{"kind", "slip_gaji"}, {"dates", {{"range", "none"}}}}})));
        // The instance is process-wide while the picker is a member, so the destructor has to take
        // it out again.
        velto::core::FilePicker::setInstance(&picker);
    }
    ~RequestsStateTest() override { velto::core::FilePicker::setInstance(nullptr); }

    void openForm(RequestFormState &form, const QString &kind)
    {
        // Opening starts the fetch of the meta; the wait runs the event loop until the answer has
        // shaped the form. A failed assertion here ends this helper alone, not the calling test.
        form.open(kind);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.phase() == u"ready"_s; }, 3000));
    }

    CenterApi center;
    OfficeApi office;
    velto::core::FakeFilePicker picker;
};

// Days are counted by calendar day, here in a zone whose clocks go forward on 29 March 2026:
// a range over that night must count each working day once.
TEST_F(RequestsStateTest, WorkingDaysCountCalendarDaysAlsoOverAClockChange)
{
    // The zone belongs to the whole process, so the old value is kept and put back at the end;
    // tzset() makes the C library read each change.
    const QByteArray oldZone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    RequestFormState form(office);
    openForm(form, u"cuti"_s);
    const struct
    {
        // An empty end stands for a range of one day.
        const char *start, *end;
        bool half;
        double days;
    } cases[] = {
        {"2026-03-07", "2026-03-08", false, 0}, // Saturday and Sunday
        {"2026-03-02", "2026-03-06", false, 4}, // Monday to Friday with the holiday
        {"2026-03-27", "2026-03-31", false, 3}, // over the clock change
        {"2026-10-23", "2026-10-27", false, 3}, // over the clock going back
        {"2026-03-05", "", true, 0.5},          // one day, half
        {"2026-03-04", "", true, 0},            // a half day on a holiday stays 0
    };
    for (const auto &c : cases) {
        // The dates go in before the flag, because setting a range of several days clears the half
        // day.
        form.setDates(QString::fromLatin1(c.start), QString::fromLatin1(c.end));
        form.setHalfDay(c.half);
        EXPECT_EQ(form.days(), c.days) << c.start << " " << c.end;
    }
    // A longer range switches half day off.
    form.setHalfDay(true);
    // Thursday and Friday count as 2 whole days: the half day set just before no longer applies.
    form.setDates(u"2026-03-05"_s, u"2026-03-06"_s);
    EXPECT_EQ(form.days(), 2);
    // An empty value is taken as a variable that was not set, so it is removed rather than set to
    // an empty string.
    if (oldZone.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldZone);
    tzset();
}

TEST_F(RequestsStateTest, OvertimeStartsTodayFromFiveToEightAndWrapsPastMidnight)
{
    RequestFormState form(office);
    openForm(form, u"lembur"_s);
    // The preset times 17:00 to 20:00 give 180 minutes. They are the form's own defaults, so the
    // form does not count as changed yet.
    EXPECT_EQ(form.minutes(), 180);
    EXPECT_EQ(form.form().value(u"dates"_s).toMap().value(u"duration"_s), u"3 j"_s);
    EXPECT_FALSE(form.dirty());
    form.setTime(true, 22, 0);
    form.setTime(false, 1, 0);
    // An end before the start lies on the next day: 01:00 less 22:00 is -1260 minutes, and 1440
    // more gives 180.
    EXPECT_EQ(form.minutes(), 180);
    form.setTime(false, 22, 0);
    // Equal times count as a full day, not as zero minutes.
    EXPECT_EQ(form.minutes(), 1440);
    form.setReason(u"Tender"_s);
    EXPECT_TRUE(form.dirty());
}

TEST_F(RequestsStateTest, ChecksRunInOrderWithTheirTexts)
{
    // The form is completed one step at a time, so the text that comes back shows which check runs
    // next: the reason, then the dates, then the working days, then the balance.
    RequestFormState leave(office);
    openForm(leave, u"cuti"_s);
    // Trimmed, the reason has two characters, one short of the least allowed.
    leave.setReason(u" ab  "_s);
    EXPECT_EQ(leave.validate(), u"Alasan minimal 3 karakter"_s);
    leave.setReason(u"Acara keluarga"_s);
    EXPECT_EQ(leave.validate(), u"Pilih tanggal"_s);
    leave.setDates(u"2026-03-07"_s, u"2026-03-08"_s);
    EXPECT_EQ(leave.validate(), u"Rentang tanggal tidak mengandung hari kerja"_s);
    // Monday to Friday less the holiday makes 4 days against 2 available, so the preview shows 2 -
    // 4 = -2.
    leave.setDates(u"2026-03-02"_s, u"2026-03-06"_s);
    EXPECT_EQ(leave.validate(), u"Saldo cuti tidak cukup (tersedia 2 hari)"_s);
    EXPECT_EQ(leave.form().value(u"balance"_s).toMap().value(u"text"_s),
              u"Saldo tersedia 2 hari → sisa -2 hari setelah pengajuan ini"_s);
    EXPECT_TRUE(leave.form().value(u"balance"_s).toMap().value(u"bad"_s).toBool());
    // Another leave subtype does not draw from the balance.
    leave.chooseSubtype(u"khusus"_s);
    EXPECT_EQ(leave.validate(), std::nullopt);

    RequestFormState trip(office);
    // This kind is absent from the served meta, so its four fields are the form's own. The star
    // marks a required field and is left out of the error text.
    openForm(trip, u"dinas_luar"_s);
    EXPECT_EQ(trip.extraFields().size(), 4);
    EXPECT_EQ(trip.extraFields().front().toMap().value(u"label"_s), u"Tujuan (kota/instansi) *"_s);
    trip.setReason(u"Survei lokasi"_s);
    trip.setDates(u"2026-03-02"_s, u"2026-03-02"_s);
    EXPECT_EQ(trip.validate(), u"Tujuan (kota/instansi) wajib diisi"_s);

    RequestFormState letter(office);
    openForm(letter, u"surat"_s);
    letter.setReason(u"Syarat KPR"_s);
    // The subtype is asked for before the purpose, which is a required detail of a letter.
    EXPECT_EQ(letter.validate(), u"Pilih jenis surat"_s);
    letter.chooseSubtype(u"pengalaman_projek"_s);
    EXPECT_EQ(letter.validate(), u"Keperluan surat (mis. pengajuan KPR) wajib diisi"_s);

    RequestFormState change(office);
    openForm(change, u"perubahan_data"_s);
    // These inputs come from the fields the server lists for the kind, one entry here.
    ASSERT_EQ(change.dataFields().size(), 1);
    change.setReason(u"Nomor baru"_s);
    EXPECT_EQ(change.validate(), u"Isi minimal satu data baru"_s);

    RequestFormState slip(office);
    openForm(slip, u"slip_gaji"_s);
    slip.setReason(u"Kredit"_s);
    EXPECT_EQ(slip.validate(), u"Pilih periode awal (bulan & tahun)"_s);

    RequestFormState permit(office);
    openForm(permit, u"izin"_s);
    permit.setReason(u"Ke kelurahan"_s);
    // 7 March is a Saturday, so as a whole day it would hold no working day.
    permit.setDates(u"2026-03-07"_s, {});
    permit.setHoursOnly(true);
    // Hours only skips the working-day check.
    EXPECT_EQ(permit.validate(), std::nullopt);
}

// The date mode may come as plain text as well as wrapped in a map: the form reads both the same.
TEST_F(RequestsStateTest, ADateModeAsPlainTextShapesTheForm)
{
    // Takes the place of the fixture's answer. It has to be registered before the forms open,
    // since opening is what fetches the meta.
    backend.onJson("GET", QString::fromUtf16(kMeta), 200,
                   envelope(metaOf({{{"kind", "izin"}, {"dates", "single"}},
                                    {{"kind", "surat"}, {"dates", "none"}},
                                    {{"kind", "wfh"}, {"dates", ""}}})));
    const struct
    {
        const char16_t *kind;
        const char16_t *mode;
        bool shown;
    } cases[] = {{u"izin", u"single", true}, {u"surat", u"none", false}, {u"wfh", u"range", true}};
    // The empty mode falls back to a range, and none hides the date row.
    for (const auto &c : cases) {
        RequestFormState form(office);
        openForm(form, QString::fromUtf16(c.kind));
        EXPECT_EQ(form.dateMode(), QString::fromUtf16(c.mode));
        const QVariantMap dates = form.form().value(u"dates"_s).toMap();
        EXPECT_EQ(dates.value(u"show"_s).toBool(), c.shown);
        form.setReason(u"Keperluan"_s);
        // Both dates are given in each mode, so the body shows what the mode keeps of them.
        form.setDates(u"2026-03-03"_s, u"2026-03-05"_s);
        // A single-day mode keeps the one day and sends no end date; a range sends both.
        EXPECT_EQ(form.body().contains("end_date"), QString::fromUtf16(c.mode) == u"range"_s)
            << form.body().dump();
    }
}

// What the form says around its inputs: the sick-note rule, the approval route, and the date
// row of a permit of a few hours.
TEST_F(RequestsStateTest, TheFormTellsTheSickNoteRuleTheRouteAndTheHoursOnlyCaption)
{
    // The extra part of the meta and the kind vary from case to case. A limit of 0 makes the
    // doctor's note compulsory outright, a missing limit reads as 1 day, and a limit of 2 is named
    // as it is. A blank approver name counts as no supervisor, and a kind marked hr_only goes
    // straight to HR although an approver is named.
    const struct
    {
        Json extra;
        const char16_t *kind;
        const char16_t *note;
        const char16_t *route;
    } cases[] = {
        {Json::object(), u"sakit", u"Wajib melampirkan foto surat dokter.",
         u"Alur persetujuan: Budi Santoso (atasan) → HR"},
        {{{"policy", {{"workdays", {1, 2, 3, 4, 5}}}}, {"approver_name", "   "}},
         u"sakit",
         u"Wajib bila sakit lebih dari 1 hari kerja. Foto surat dokter dengan jelas.",
         u"Alur persetujuan: langsung ke HR"},
        {{{"policy", {{"sick_note_after_days", 2}}}},
         u"sakit",
         u"Wajib bila sakit lebih dari 2 hari kerja. Foto surat dokter dengan jelas.",
         u"Alur persetujuan: Budi Santoso (atasan) → HR"},
        {Json::object(), u"surat", u"", u"Alur persetujuan: langsung ke HR"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.extra.dump());
        // Registered anew before the form is created, so that the form opens on the meta of its
        // own case.
        backend.onJson("GET", QString::fromUtf16(kMeta), 200,
                       envelope(metaOf(
                           {{{"kind", "sakit"}},
                            {{"kind", "surat"}, {"hr_only", true}, {"dates", {{"range", "none"}}}}},
                           c.extra)));
        RequestFormState form(office);
        openForm(form, QString::fromUtf16(c.kind));
        const QVariantMap shape = form.form();
        EXPECT_EQ(shape.value(u"attachment"_s).toMap().value(u"note"_s),
                  QString::fromUtf16(c.note));
        EXPECT_EQ(shape.value(u"route"_s), QString::fromUtf16(c.route));
    }

    // A permit of a few hours: no half day, the times 08:00 to 10:00, its own caption; a range
    // of two days offers neither switch.
    RequestFormState permit(office);
    openForm(permit, u"izin"_s);
    permit.setDates(u"2026-03-03"_s, {});
    QVariantMap dates = permit.form().value(u"dates"_s).toMap();
    EXPECT_TRUE(dates.value(u"showHalfDay"_s).toBool());
    // Hours only is switched on last and has to clear the half day set just before it, as the two
    // exclude each other.
    permit.setHalfDay(true);
    permit.setHoursOnly(true);
    dates = permit.form().value(u"dates"_s).toMap();
    EXPECT_FALSE(dates.value(u"showHalfDay"_s).toBool());
    EXPECT_FALSE(dates.value(u"halfDay"_s).toBool());
    EXPECT_EQ(dates.value(u"caption"_s), u"Izin beberapa jam"_s);
    EXPECT_EQ(dates.value(u"startTime"_s), u"08:00"_s);
    EXPECT_EQ(dates.value(u"endTime"_s), u"10:00"_s);
    EXPECT_EQ(dates.value(u"duration"_s), u"2 j"_s);
}

TEST_F(RequestsStateTest, TheCreateBodyFollowsTheKind)
{
    RequestFormState permit(office);
    openForm(permit, u"izin"_s);
    permit.setReason(u"  Ke kelurahan "_s);
    permit.setExtra(u"contact"_s, u" 0812 "_s);
    permit.setDates(u"2026-03-03"_s, {});
    permit.setHoursOnly(true);
    // The dump is compared as text, so the order of the keys counts as well. Reason and contact
    // are trimmed, the unset subtype is sent as null, and the single-day permit sends its times
    // but no end date.
    EXPECT_EQ(
        permit.body().dump(),
        R"({"kind":"izin","subtype":null,"reason":"Ke kelurahan","details":{"contact":"0812"},)"
        R"("start_date":"2026-03-03","start_time":"08:00","end_time":"10:00","half_day":false})");

    RequestFormState letter(office);
    openForm(letter, u"surat"_s);
    letter.chooseSubtype(u"pengalaman_projek"_s);
    letter.setProject(u"Gedung A"_s);
    letter.setLanguage(u"en"_s);
    letter.setExtra(u"purpose"_s, u"KPR"_s);
    // The details come in a fixed order, not in the order of the setters: the purpose was set last
    // and stands first.
    EXPECT_EQ(letter.body()["details"].dump(),
              R"({"purpose":"KPR","language":"en","project":"Gedung A"})");
    EXPECT_FALSE(letter.body().contains("start_date"));

    RequestFormState slip(office);
    openForm(slip, u"slip_gaji"_s);
    slip.setPeriod(true, u"2025-03"_s);
    slip.setPeriod(false, u"2025-05"_s);
    slip.setPeriod(true, u"2025-06"_s); // after the last: the last goes
    slip.setExtra(u"purpose"_s, u"Kredit"_s);
    // A start in June after an end in May clears the end, so period_to is missing. The format was
    // not chosen and goes out as digital.
    EXPECT_EQ(slip.body()["details"].dump(),
              R"({"purpose":"Kredit","period_from":"2025-06","format":"digital"})");

    RequestFormState change(office);
    openForm(change, u"perubahan_data"_s);
    change.setData(u"phone"_s, u" 0813 "_s);
    // The new value goes under changes by the name of its field, trimmed.
    EXPECT_EQ(change.body()["details"].dump(), R"({"changes":{"phone":"0813"}})");
}

// The request went but its file did not: the warning is the one toast the user sees, and the
// form still closes as sent.
// "Dari galeri" brings several pictures in one pick, at most five; without a camera "Foto dengan
// kamera" says so as a plain note, not as a failure.
TEST_F(RequestsStateTest, GalleryBringsUpToFivePicturesAndNoCameraIsANote)
{
    RequestFormState form(office);
    openForm(form, u"cuti"_s);
    QTemporaryDir dir;
    QStringList chosen;
    // Six pictures, one more than the form takes.
    for (int i = 0; i < 6; ++i) {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::gray);
        chosen << dir.filePath(u"bukti%1.png"_s.arg(i));
        ASSERT_TRUE(image.save(chosen.back()));
    }
    // One queued answer that holds all six paths, as a single pick of several files returns them.
    picker.answers = {chosen};
    form.addFrom(u"gallery"_s);
    // The list fills after addFrom has returned, so it is awaited; it stops at five and leaves one
    // picture out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.attachments().size() == 5; }, 5000));
    // The chosen files are PNG while the attached paths end in .jpg, so the form attaches files of
    // its own and not the originals.
    for (const QString &path : form.attachments())
        EXPECT_TRUE(path.endsWith(u".jpg"_s)) << path.toStdString();
    EXPECT_TRUE(picker.requests.back().multiple);

    velto::core::FakeCamera camera;
    camera.present = false;
    velto::core::Camera::setInstance(&camera);
    QSignalSpy toasts(&form, &RequestFormState::toast);
    form.addFrom(u"camera"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.isEmpty(); }, 5000));
    // The instance points at a local object, so it is cleared before that object ends.
    velto::core::Camera::setInstance(nullptr);
    EXPECT_EQ(toasts[0][0].toString(), velto::core::PickerUnavailableError::cameraText());
    EXPECT_TRUE(toasts[0][1].toBool()); // a failure: no photo was taken
}

TEST_F(RequestsStateTest, AFailedUploadIsNotHiddenBySuccess)
{
    // The two answers let the create succeed and the upload fail. The new id holds a slash, so the
    // upload has to go to r%2F9 to stay one path segment.
    backend.onJson("POST", QString::fromUtf16(kCreate), 200,
                   envelope({{"id", "r/9"}, {"current_level", 1}, {"supervisor_name", "Budi"}}));
    backend.onJson("POST", u"/center/api/v1/office/requests/r%2F9/attachments"_s, 500,
                   {{"success", false}, {"message", "penyimpanan penuh"}});
    RequestFormState form(office);
    openForm(form, u"cuti"_s);
    form.setReason(u"Acara keluarga"_s);
    form.setDates(u"2026-03-05"_s, {});
    // The PDF alone is kept: the .exe is turned away when it is added, not at submit.
    form.addAttachments({u"/tmp/surat.pdf"_s, u"/tmp/skrip.exe"_s});
    EXPECT_EQ(form.attachments(), QStringList{u"/tmp/surat.pdf"_s});
    QSignalSpy toasts(&form, &RequestFormState::toast);
    QSignalSpy finished(&form, &RequestFormState::finished);
    form.submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, 5000));
    // finished carries true because the request now exists on the server, with or without its
    // file.
    EXPECT_TRUE(finished.front().front().toBool());
    // One toast in all: a success text must not follow and hide the warning.
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_TRUE(toasts.front().at(1).toBool());
    EXPECT_TRUE(toasts.front().front().toString().startsWith(
        u"Pengajuan terkirim, tapi lampiran gagal diunggah: "_s));
    EXPECT_TRUE(toasts.front().front().toString().endsWith(u". Tambahkan dari detail."_s));
    // Once the request is sent the form counts as unchanged, even though the upload failed.
    EXPECT_FALSE(form.dirty());
}

TEST_F(RequestsStateTest, ASentRequestNamesItsApproverAndACreateFailureKeepsTheForm)
{
    // The first create is refused and the second accepted, so one form goes through both outcomes.
    int creates = 0;
    backend.on("POST", QString::fromUtf16(kCreate), [&](const RecordedRequest &, Responder r) {
        if (++creates == 1)
            r.json(403, {{"success", false}, {"message", "no"}});
        else
            r.json(200, envelope({{"id", 5}, {"current_level", 1}}));
    });
    // The id arrives as a number here and still becomes the path segment 5.
    backend.onJson("POST", u"/center/api/v1/office/requests/5/attachments"_s, 200,
                   envelope({{"id", 5}}));
    QTemporaryDir dir;
    // A file on disk, because the upload has to read its content.
    QFile picture(dir.filePath(u"a.png"_s));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("png");
    picture.close();
    RequestFormState form(office);
    openForm(form, u"cuti"_s);
    form.setReason(u"Acara keluarga"_s);
    form.setDates(u"2026-03-05"_s, {});
    form.addAttachments({picture.fileName()});
    QSignalSpy toasts(&form, &RequestFormState::toast);
    QSignalSpy finished(&form, &RequestFormState::finished);
    form.submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 1; }, 5000));
    // A 403 gives the app's own text, not the server's message "no".
    EXPECT_EQ(toasts.front().front().toString(), u"Anda tidak memiliki izin untuk fitur ini."_s);
    // What was typed stays, the picture included, so the second submit needs no new input.
    EXPECT_TRUE(form.dirty());
    EXPECT_EQ(form.attachments().size(), 1);
    EXPECT_TRUE(finished.isEmpty());
    form.submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, 5000));
    // At level 1 the supervisor decides next, and the text says so.
    EXPECT_EQ(toasts.back().front().toString(), u"Pengajuan terkirim ke atasan"_s);
    EXPECT_FALSE(toasts.back().at(1).toBool());
    // One upload in all: the refused create gave no id to attach a file to.
    EXPECT_EQ(backend.count("POST", u"/center/api/v1/office/requests/5/attachments"_s), 1);
}

// Adds what the detail needs to the form fixture: a request to serve, a session with chosen
// permissions and a wait until the detail is shown. Where a test depends on the session, it is
// loaded before the detail opens, since the user id and the permissions decide the wording. The id
// given to serveRequest becomes part of the path and must already be encoded, while openDetail
// takes the raw one.
class RequestDetailTest : public RequestsStateTest
{
protected:
    void serveRequest(const QString &id, Json request)
    {
        backend.onJson("GET", u"/center/api/v1/office/requests/"_s + id, 200,
                       envelope(std::move(request)));
    }
    void serveSession(Json permissions)
    {
        backend.onJson(
            "GET", u"/center/api/v1/auth/me"_s, 200,
            envelope({{"user", {{"id", 101}}}, {"permissions", std::move(permissions)}}));
        velto::test::await(center.loadSession());
    }
    void openDetail(RequestDetailState &detail, const QString &id)
    {
        detail.open(id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return detail.phase() == u"shown"_s; }, 3000));
    }
};

TEST_F(RequestDetailTest, ApprovalWordingFollowsLevelAndPermission)
{
    // Level 1 is final for someone with the HR permission and otherwise passes the request on. A
    // null level is treated as not final, but without the supervisor's wording on the button. A
    // letter adds a sentence about its draft; for leave the final text ends after its space.
    const struct
    {
        Json level;
        const char *kind;
        bool hrApprove;
        QString label, help;
    } cases[] = {
        {1, "cuti", false, u"Setujui (atasan)"_s,
         u"Setelah Anda setujui, pengajuan diteruskan ke HR."_s},
        {1, "cuti", true, u"Setujui"_s, u"Persetujuan final. "_s},
        {2, "surat", false, u"Setujui"_s,
         u"Persetujuan final. Draf surat dibuat otomatis di Persuratan."_s},
        {nullptr, "cuti", false, u"Setujui"_s,
         u"Setelah Anda setujui, pengajuan diteruskan ke HR."_s},
    };
    for (const auto &c : cases) {
        // Braces around one string make a JSON array with one entry, not a plain string.
        serveSession(c.hrApprove ? Json{"hris:leave:approve"} : Json::array());
        serveRequest(u"1"_s, {{"id", 1},
                              {"kind", c.kind},
                              {"status", "pending"},
                              {"current_level", c.level},
                              {"can_approve", true}});
        RequestDetailState detail(office);
        openDetail(detail, u"1"_s);
        EXPECT_EQ(detail.approveLabel(), c.label) << c.level.dump();
        EXPECT_EQ(detail.approveHelp(), c.help) << c.level.dump();
    }
}

TEST_F(RequestDetailTest, RowsShowTheRequestsDataInOrder)
{
    serveSession(Json::array());
    // The same day twice gives one date, 90 minutes read as 1 hour 30, and the empty reason and
    // the absent submission time show a dash. The user_id equals that of the session's user, which
    // turns the heading into "Pengajuan Anda".
    serveRequest(u"7"_s, {{"id", 7},
                          {"kind", "cuti"},
                          {"user_id", 101},
                          {"status", "approved"},
                          {"start_date", "2026-03-05"},
                          {"end_date", "2026-03-05"},
                          {"days", 0.5},
                          {"half_day", true},
                          {"minutes", 90},
                          {"reason", ""},
                          {"details",
                           {{"vehicle", "Avanza"},
                            {"language", "id"},
                            {"period_from", "2025-03"},
                            {"changes", {{"phone", "0813"}}}}},
                          {"events",
                           {{{"action", "approved"}, {"level", 1}, {"actor_name", "Budi"}},
                            {{"action", "approved"}, {"level", 2}}}}});
    RequestDetailState detail(office);
    openDetail(detail, u"7"_s);
    const QVariantMap view = detail.view();
    EXPECT_EQ(view.value(u"who"_s), u"Pengajuan Anda"_s);
    // A row becomes label=value, so one comparison covers the texts, their order and the absence
    // of further rows.
    QStringList rows;
    for (const QVariant &row : view.value(u"info"_s).toList())
        rows.append(row.toMap().value(u"label"_s).toString() + u"="_s +
                    row.toMap().value(u"value"_s).toString());
    // A detail without a label of its own, here vehicle, is shown by its key. The changed data is
    // kept out of these rows and listed under changes.
    EXPECT_EQ(rows,
              (QStringList{u"Tanggal=5 Mar 2026"_s, u"Durasi=0,5 hari kerja (setengah hari)"_s,
                           u"Durasi=1 j 30 m"_s, u"Alasan=—"_s, u"vehicle=Avanza"_s,
                           u"Bahasa=Bahasa Indonesia"_s, u"Periode awal=Maret 2025"_s,
                           u"Atasan=Langsung ke HR"_s, u"Diajukan=—"_s}));
    EXPECT_EQ(view.value(u"changes"_s).toList().front().toMap().value(u"label"_s),
              u"Nomor telepon"_s);
    // Approved, its write-back not yet reported: waiting.
    EXPECT_EQ(view.value(u"sync"_s).toMap().value(u"text"_s), u"Menunggu dicatat"_s);
    const QVariantList events = view.value(u"events"_s).toList();
    // Level 1 is worded as the supervisor's approval, and the name is added because this event
    // carries one; the next event has none.
    EXPECT_EQ(events[0].toMap().value(u"title"_s), u"Disetujui atasan · Budi"_s);
    EXPECT_EQ(events[1].toMap().value(u"title"_s), u"Disetujui"_s);
}

// Ids come from links and notifications: each is one encoded segment, so an id can never reach
// another request's action.
TEST_F(RequestDetailTest, ActionsEncodeTheIdAndAFailedCommentStaysInTheField)
{
    serveSession(Json::array());
    // The raw id is ../5?x. Unencoded, its dots and slash could lead to another request, and its
    // question mark would turn the action into part of a query.
    const QString encoded = u"/center/api/v1/office/requests/..%2F5%3Fx"_s;
    serveRequest(u"..%2F5%3Fx"_s, {{"id", "../5?x"},
                                   {"kind", "sakit"},
                                   {"status", "pending"},
                                   {"current_level", 1},
                                   {"can_comment", true}});
    int comments = 0;
    backend.on("POST", encoded + u"/comment"_s, [&](const RecordedRequest &request, Responder r) {
        // Fails once, then sends the received comment back as an event, so the text checked later
        // is the text that was posted.
        if (++comments == 1)
            r.json(500, {{"success", false}, {"message", "x"}});
        else
            r.json(200,
                   envelope({{"id", "../5?x"},
                             {"kind", "sakit"},
                             {"status", "pending"},
                             {"events",
                              {{{"action", "comment"}, {"comment", request.json()["comment"]}}}}}));
    });
    Json approveBody;
    backend.on("POST", encoded + u"/approve"_s, [&](const RecordedRequest &request, Responder r) {
        approveBody = request.json();
        r.json(403, {{"success", false}, {"message", "no"}});
    });
    RequestDetailState detail(office);
    openDetail(detail, u"../5?x"_s);
    QSignalSpy toasts(&detail, &RequestDetailState::toast);

    detail.setComment(u"  Mohon dicek  "_s);
    detail.sendComment();
    // The next action has to start when the detail is no longer busy, so the toast alone is not
    // enough to wait for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 1 && !detail.busy(); }, 3000));
    EXPECT_TRUE(toasts.back().at(1).toBool());
    // The field keeps the text as typed, spaces included; trimming applies to what is sent.
    EXPECT_EQ(detail.comment(), u"  Mohon dicek  "_s);
    detail.sendComment();
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 2 && !detail.busy(); }, 3000));
    EXPECT_EQ(toasts.back().front().toString(), u"Komentar terkirim"_s);
    EXPECT_EQ(detail.comment(), QString());
    const QVariantList events = detail.view().value(u"events"_s).toList();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.front().toMap().value(u"comment"_s), u"Mohon dicek"_s);

    // A refused approval leaves the request as it was.
    const Json before = *detail.request();
    detail.approve({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 3 && !detail.busy(); }, 3000));
    EXPECT_EQ(toasts.back().front().toString(), u"Anda tidak memiliki izin untuk fitur ini."_s);
    EXPECT_EQ(approveBody.dump(), "{}");
    EXPECT_EQ(*detail.request(), before);
}

// A photo taken for an attachment on a computer without a camera: a failure, nothing uploaded.
TEST_F(RequestDetailTest, NoCameraIsToldAsAFailure)
{
    // No request is opened first: the camera's absence is reported without one.
    RequestDetailState detail(office);
    velto::core::FakeCamera camera;
    camera.present = false;
    velto::core::Camera::setInstance(&camera);
    QSignalSpy toasts(&detail, &RequestDetailState::toast);
    detail.uploadFrom(u"camera"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.isEmpty(); }, 5000));
    velto::core::Camera::setInstance(nullptr);
    EXPECT_EQ(toasts[0][0].toString(), velto::core::PickerUnavailableError::cameraText());
    EXPECT_TRUE(toasts[0][1].toBool());
}

TEST_F(RequestDetailTest, OfficeOperationsSendTheirBodiesAndQueries)
{
    backend.onJson("GET", u"/center/api/v1/office/requests"_s, 200,
                   {{"success", true}, {"data", Json::array()}, {"meta", {{"total", 0}}}});
    // The call gives just the scope; page 1 and 30 rows per page are the defaults.
    EXPECT_TRUE(velto::test::await(office.requests(u"mine"_s)).rows.empty());
    const RecordedRequest &list = backend.requests().back();
    EXPECT_EQ(list.query.toString(), u"scope=mine&page=1&per_page=30"_s);

    Json rejectBody;
    backend.on("POST", u"/center/api/v1/office/requests/3/reject"_s,
               [&](const RecordedRequest &request, Responder r) {
                   rejectBody = request.json();
                   r.json(200, envelope(Json::array()));
               });
    // The answer holds an array where a request object is expected, which the facade turns into an
    // empty object.
    EXPECT_EQ(velto::test::await(office.reject(u"3"_s, {})), Json::object());
    // Rejecting sends the comment even when it is empty, unlike approving, which then sends an
    // empty body object.
    EXPECT_EQ(rejectBody.dump(), R"({"comment":""})");

    std::vector<RecordedRequest::Part> parts;
    backend.on("POST", u"/center/api/v1/office/requests/3/attachments"_s,
               [&](const RecordedRequest &request, Responder r) {
                   parts = request.multipart();
                   r.json(200, envelope({{"id", 3}}));
               });
    QTemporaryDir dir;
    QStringList paths;
    for (const QString &name : {u"a.pdf"_s, u"b.png"_s, u"c.jpg"_s}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        paths.append(file.fileName());
    }
    velto::test::await(office.uploadAttachments(u"3"_s, paths));
    // The three files go in one request, as parts that share a name, in the order given and with
    // the bare file name instead of the path.
    ASSERT_EQ(parts.size(), 3u);
    for (const auto &part : parts)
        EXPECT_EQ(part.name, "files");
    EXPECT_EQ(parts[1].filename, "b.png");
}

// Screens take the facade when they open: after one user signs out and another signs in, they
// must talk to the client now in use, not the first one the process saw.
TEST_F(RequestsStateTest, TheFacadeFollowsTheClientAfterSignOutAndIn)
{
    // Takes the instance out however the test body ends, so the next test does not find a pointer
    // left by this one.
    struct Restore
    {
        ~Restore() { CenterApi::setInstance(nullptr); }
    } restore;
    CenterApi::setInstance(&center);
    EXPECT_EQ(&OfficeApi::instance().center(), &center);
    CenterApi::setInstance(nullptr);
    // A second center client over the same network client, as after a new sign-in;
    // OfficeApi::instance() has to follow the change by itself.
    CenterApi next(*client);
    CenterApi::setInstance(&next);
    EXPECT_EQ(&OfficeApi::instance().center(), &next);
    // A call through the facade shows that the new client is also used, not just that its address
    // is returned.
    const Json meta = velto::test::await(OfficeApi::instance().requestMeta());
    EXPECT_EQ(meta["approver_name"], "Budi Santoso");
}

} // namespace
