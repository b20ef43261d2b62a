/*
 * Checks the writing side of the manage screens: the field checks, the bodies built from form
 * values, the employee form and the master data tab. The pure helpers are called directly, while
 * the two state objects are driven as a view would drive them, by setting values and then calling
 * save() or remove(). Their requests reach the fake backend, and the results come back as signals,
 * so tests wait on signal spies before they look at the last request. Bodies are compared as
 * dumped text, which pins the key order and the difference between 12 and "12" as well as the
 * values.
 */
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/manage/employee_form_state.h"
#include "features/absensi/manage/manage_meta.h"
#include "features/absensi/manage/master_forms.h"
#include "features/absensi/manage/master_tab_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/through_qml.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
namespace manage = velto::absensi::manage;
namespace forms = velto::absensi::manage::MasterForms;

namespace velto::test {
namespace {

// A meta with the lists the forms choose from; ids come as numbers and as text, as servers send.
Json formMeta()
{
    // Some entries are odd on purpose. Role "x9" is no number, schedule "2" has its id as text,
    // starts at midnight and has `maps_use` as the text "0", and several `pegawai` counts are left
    // out. The tests below rely on how these are read.
    return Json::parse(R"({
        "actor": {"nama": "Sari", "role": "admin", "kode_kary": "ADM-1"},
        "can": {"employees_write": true, "master_write": true},
        "roles": [{"role_id": 1, "nama_role": "Admin"}, {"role_id": 2, "nama_role": "Leader"},
                  {"role_id": 3, "nama_role": "Pegawai"}, {"role_id": "x9", "nama_role": "Aneh"}],
        "jabatan": [{"kode_jabatan": "ADM", "nama_jabatan": "Administrasi", "pegawai": 4},
                    {"kode_jabatan": "TEK", "nama_jabatan": "Teknisi"}],
        "jadwal": [{"id_jadwal": 1, "nama_jadwal": "Reguler", "jam_masuk": "08:00:00",
                    "jam_masuk_to": "08:15:00", "jam_keluar": "17:00:00"},
                   {"id_jadwal": "2", "nama_jadwal": "Malam", "jam_masuk": "00:00:00",
                    "maps_use": "0"}],
        "projects": [{"id_proyek": 7, "nama_proyek": "Gudang", "lokasi_proyek": "Bekasi"}]
    })");
}

class FormTest : public ApiTest
{
protected:
    FormTest()
    {
        signIn();
        absensi::setAbsensiApi(client.get());
    }
    // The pointer is cleared while the client in ApiTest is still alive, because a derived
    // destructor runs before the base is torn down.
    ~FormTest() override { absensi::setAbsensiApi(nullptr); }

    static bool waitFor(const std::function<bool()> &condition)
    {
        // Keeps the event loop running while it waits, for at most 15 seconds; network answers and
        // signals need that loop to arrive.
        return QTest::qWaitFor(condition, 15000);
    }
    // Fills a new employee's form so that every check passes.
    static void fillValid(manage::EmployeeFormState &form)
    {
        // The spaces around the code are there to show that it is trimmed before it is checked and
        // sent. The email stays empty, which is allowed because a phone number is given.
        form.setProperty("kode", u"  EMP-01  "_s);
        form.setProperty("nama", u"Rina"_s);
        form.setProperty("hp", u"0812"_s);
        form.setProperty("password", u"rahasia8"_s);
        form.setJabatan(u"ADM"_s);
        form.setJadwal(u"1"_s);
        form.setProject(u"7"_s);
    }
};

TEST(MasterFormChecksTest, CoordinatesRadiusAndRequired)
{
    // Both numbers need a decimal part, so "-6,106.8" and "-6.2,106" fail. Spaces around either
    // number are accepted, a semicolon is not, and 123.4 as the first number or 1066.8 as the
    // second is refused.
    const std::pair<const char16_t *, bool> coordinates[] = {
        {u"-6.2000,106.8166", true}, {u" -6.2 , 106.8 ", true},
        {u"12.5,-179.25", true},     {u"-6,106.8", false},
        {u"-6.2,106", false},        {u"123.4,106.8", false},
        {u"-6.2;106.8", false},      {u"", false},
        {u"-6.2,1066.8", false}};
    for (const auto &[text, ok] : coordinates)
        EXPECT_EQ(forms::coordinates(QString::fromUtf16(text)),
                  ok ? QString() : u"Format \"lat,lng\" dengan desimal"_s)
            << QString::fromUtf16(text).toStdString();

    // Both ends, 20 and 5000, belong to the range. The text must be a plain whole number: "20.5"
    // fails, and so does "0x14", although it is 20 in hexadecimal.
    const std::pair<const char16_t *, bool> radii[] = {
        {u"19", false}, {u"20", true},    {u" 5000 ", true}, {u"5001", false},
        {u"", false},   {u"20.5", false}, {u"abc", false},   {u"0x14", false}};
    for (const auto &[text, ok] : radii)
        EXPECT_EQ(forms::radius(QString::fromUtf16(text)),
                  ok ? QString() : u"Radius 20–5000 meter"_s)
            << QString::fromUtf16(text).toStdString();

    EXPECT_EQ(forms::required(u"   "_s), u"Wajib diisi"_s);
    EXPECT_EQ(forms::required(u" a "_s), QString());
}

TEST(MasterFormChecksTest, ProjectValuesAndBodies)
{
    // A new project starts at 200 m without dates.
    const QVariantMap fresh = forms::projectValues(Json());
    EXPECT_EQ(fresh.value(u"radius"_s).toString(), u"200"_s);
    EXPECT_EQ(fresh.value(u"mulai"_s).toString(), QString());

    const Json stored = Json::parse(R"({"id_proyek": 12, "nama_proyek": "Gudang",
        "tgl_mulai": "2024-01-01 00:00:00", "tgl_berakhir": "2025-12-31"})");
    // The stored project has no radius, so it gets the same 200 as a new one.
    QVariantMap values = forms::projectValues(stored);
    EXPECT_EQ(values.value(u"radius"_s).toString(), u"200"_s);
    values[u"nama"_s] = u"  Gudang Baru "_s;
    values[u"longla"_s] = u" -6.2 , 106.8 "_s;
    values[u"radius"_s] = u" 350 "_s;
    // Texts lose their outer spaces only: the coordinate keeps those around its comma. The radius
    // " 350 " becomes the number 350, and the location missing from the record goes out as an
    // empty text.
    const Json update = forms::projectBody(stored, values);
    // The keys in the order the server reads them; the id stays a number, dates come back
    // unchanged with their time part.
    EXPECT_EQ(update.dump(),
              R"({"action":"update","id_proyek":12,"nama_proyek":"Gudang Baru","lokasi_proyek":"",)"
              R"("longla":"-6.2 , 106.8","radius_meter":350,"tgl_mulai":"2024-01-01 00:00:00",)"
              R"("tgl_berakhir":"2025-12-31"})");
    // Building a body doesn't refuse anything: text that is no number becomes the default of 200.
    // Catching such input is the job of the radius check above.
    values[u"radius"_s] = u"banyak"_s;
    // A null record is what makes this a create; the body then carries no id.
    const Json create = forms::projectBody(Json(), values);
    EXPECT_EQ(create["action"], "create");
    EXPECT_FALSE(create.contains("id_proyek"));
    EXPECT_EQ(create["radius_meter"], 200);

    // Schedule defaults and the time picker's start.
    const QVariantMap jadwal = forms::jadwalValues(Json::parse(R"({"jam_masuk": "00:00:00"})"));
    EXPECT_EQ(jadwal.value(u"masuk"_s).toString(), u"08:00"_s);
    EXPECT_EQ(jadwal.value(u"batas"_s).toString(), u"08:15"_s);
    EXPECT_EQ(jadwal.value(u"pulang"_s).toString(), u"17:00"_s);
    EXPECT_TRUE(jadwal.value(u"maps"_s).toBool());
    // An hour that can't be read falls back to 8, and a time without a minute part has minute 0.
    EXPECT_EQ(forms::pickerHour(u"x:30"_s), 8);
    EXPECT_EQ(forms::pickerMinute(u"9"_s), 0);
    EXPECT_EQ(forms::timeText(7, 5), u"07:05"_s);
}

TEST_F(FormTest, EmployeeChecksShowTheirMessages)
{
    struct Case
    {
        // Key in errors() under which the message is expected. It can differ from the field that
        // was changed: a blank phone number without an email is reported under "email".
        const char *field;
        std::function<void(manage::EmployeeFormState &)> change;
        const char16_t *message; // nullptr: the field passes
    };
    // The code may have 15 characters after trimming: " a.b_c/d-15xxxxx " has exactly 15 and
    // passes, while "ABCDEFGHIJ12345X" has 16 and fails. The position "HILANG" isn't in the meta,
    // so it counts as nothing chosen.
    const Case cases[] = {
        {"kode", [](auto &f) { f.setProperty("kode", u"   "_s); }, u"Kode wajib diisi"},
        {"kode", [](auto &f) { f.setProperty("kode", u"A B"_s); },
         u"Huruf/angka . _ / - (maks. 15)"},
        {"kode", [](auto &f) { f.setProperty("kode", u"ABCDEFGHIJ12345X"_s); },
         u"Huruf/angka . _ / - (maks. 15)"},
        {"kode", [](auto &f) { f.setProperty("kode", u"A#1"_s); },
         u"Huruf/angka . _ / - (maks. 15)"},
        {"kode", [](auto &f) { f.setProperty("kode", u" a.b_c/d-15xxxxx "_s); }, nullptr},
        {"nama", [](auto &f) { f.setProperty("nama", u" "_s); }, u"Nama wajib diisi"},
        {"email", [](auto &f) { f.setProperty("hp", u" "_s); }, u"Isi email atau nomor HP"},
        {"email", [](auto &f) { f.setProperty("email", u"a@b"_s); }, u"Format email tidak valid"},
        {"email",
         [](auto &f) {
             // With a valid email the phone number may be empty. The case before shows the
             // opposite: a wrong email is refused even though a phone number is there.
             f.setProperty("hp", QString());
             f.setProperty("email", u"a@b.co"_s);
         },
         nullptr},
        {"password", [](auto &f) { f.setProperty("password", QString()); },
         u"Kata sandi wajib diisi"},
        {"password", [](auto &f) { f.setProperty("password", u"1234567"_s); },
         u"Minimal 8 karakter"},
        {"jabatan", [](auto &f) { f.setJabatan(u"HILANG"_s); }, u"Wajib dipilih"},
        {"jadwal", [](auto &f) { f.setJadwal(QString()); }, u"Wajib dipilih"},
        {"proyek", [](auto &f) { f.setProject(QString()); }, u"Wajib dipilih"},
    };
    for (const Case &c : cases) {
        // Starts from a fresh valid form for every case, so that one change alone accounts for the
        // result.
        manage::EmployeeFormState form(formMeta(), Json());
        fillValid(form);
        c.change(form);
        form.save();
        const QVariantMap errors = form.errors();
        EXPECT_EQ(errors.value(QString::fromLatin1(c.field)).toString(),
                  c.message ? QString::fromUtf16(c.message) : QString())
            << c.field;
        if (c.message) {
            // Exactly one message shows that the other fields still pass.
            EXPECT_EQ(errors.size(), 1) << c.field;
        }
        // Only a form without messages is sent.
        EXPECT_EQ(form.isSaving(), c.message == nullptr) << c.field;
    }
}

TEST_F(FormTest, NewEmployeeIsSentInOneBodyAndTheFormClosesWithItsCode)
{
    // The answer has no message of its own; the toast checked below is the form's text.
    backend.onJson("POST", u"/absensi/manage/employee"_s, 200, Json::parse(R"({"ok":true})"));
    manage::EmployeeFormState form(formMeta(), Json());
    // A new employee starts as an ordinary employee, with nothing placed and today's date.
    EXPECT_EQ(form.role(), u"3"_s);
    EXPECT_TRUE(form.jabatan().isEmpty());
    EXPECT_EQ(form.projectLabel(), u"Pilih projek"_s);
    EXPECT_EQ(form.dateLabel(), u"Hari ini"_s);
    fillValid(form);
    EXPECT_EQ(form.projectLabel(), u"Gudang"_s);
    QSignalSpy saved(&form, &manage::EmployeeFormState::saved);
    QSignalSpy toasts(&form, &manage::EmployeeFormState::toast);
    form.save();
    form.save(); // a second press while saving sends nothing
    ASSERT_TRUE(waitFor([&] { return saved.count() == 1; }));
    // The signal carries the trimmed code, not the text as typed with its spaces.
    EXPECT_EQ(saved[0][0].toString(), u"EMP-01"_s);
    EXPECT_EQ(toasts.last()[0].toString(), u"Pegawai baru ditambahkan"_s);
    ASSERT_EQ(backend.count("POST", u"/absensi/manage/employee"_s), 1);
    // The form holds the chosen ids as texts ("3", "7", "1") but sends numbers. The untouched
    // date, labelled as today, goes out as an empty text.
    EXPECT_EQ(backend.requests().last().json().dump(),
              R"({"mode":"add","kode":"EMP-01","nama_kary":"Rina","email":"","no_hp":"0812",)"
              R"("tgl_masuk":"","password":"rahasia8","role_id":3,"kode_jabatan":"ADM",)"
              R"("id_proyek":7,"id_jadwal":1})");
}

TEST_F(FormTest, EditSendsTheTargetAndARefusalKeepsTheEntries)
{
    backend.onJson("POST", u"/absensi/manage/employee"_s, 422,
                   Json::parse(R"({"error":"Email sudah dipakai"})"));
    // A position no longer listed, a project outside the meta, a role that is no number.
    const Json record = Json::parse(R"({"kode_kary": "E/7", "nama_kary": "Budi", "email": "",
        "no_hp": "0813", "role_id": "x9", "kode_jabatan": "LAMA", "id_proyek": 99,
        "id_jadwal": "2", "tgl_masuk": null})");
    manage::EmployeeFormState form(formMeta(), record);
    EXPECT_FALSE(form.addMode());
    // An existing employee without a date shows a dash, where a new one shows today.
    EXPECT_EQ(form.dateLabel(), u"—"_s);
    // The two unknown entries are treated differently. Project 99 is kept, labelled by its number
    // and sent back unchanged, whereas the position "LAMA" is emptied and has to be chosen again
    // before the form can be saved.
    EXPECT_EQ(form.projectLabel(), u"Projek #99"_s);
    EXPECT_TRUE(form.jabatan().isEmpty());
    form.save();
    EXPECT_EQ(form.errors().value(u"jabatan"_s).toString(), u"Wajib dipilih"_s);
    // The missing position stopped the save on the device, so no request went out.
    EXPECT_EQ(backend.count("POST", u"/absensi/manage/employee"_s), 0);

    form.setJabatan(u"TEK"_s);
    QSignalSpy toasts(&form, &manage::EmployeeFormState::toast);
    QSignalSpy saved(&form, &manage::EmployeeFormState::saved);
    form.save();
    // Waits for the toast because `saved` must not come after a refusal; the spy on `saved` is
    // then checked to be empty.
    ASSERT_TRUE(waitFor([&] { return toasts.count() == 1; }));
    EXPECT_EQ(toasts[0][0].toString(), u"Email sudah dipakai"_s);
    // The second argument marks the toast as an error.
    EXPECT_TRUE(toasts[0][1].toBool());
    EXPECT_EQ(saved.count(), 0);
    EXPECT_FALSE(form.isSaving());
    EXPECT_EQ(form.property("nama").toString(), u"Budi"_s);
    // An edit names the employee by `target` and sends neither a code nor a password. Schedule "2"
    // becomes the number 2, and role "x9", which can't be converted, becomes 0.
    EXPECT_EQ(backend.requests().last().json().dump(),
              R"({"mode":"edit","target":"E/7","nama_kary":"Budi","email":"","no_hp":"0813",)"
              R"("tgl_masuk":"","role_id":0,"kode_jabatan":"TEK","id_proyek":99,"id_jadwal":2})");
}

class MasterTest : public FormTest
{
protected:
    QDate today() const { return core::Clock::instance().now().toLocalTime().date(); }
    // Project ends are set relative to the current day, so the tests hold on whatever day they
    // run. An offset of -1 is yesterday.
    QString day(int offset) const { return today().addDays(offset).toString(u"yyyy-MM-dd"_s); }
};

TEST_F(MasterTest, SectionsRowsAndSearch)
{
    Json meta = formMeta();
    meta["roles"][1]["pegawai"] = 3;
    meta["projects"] = Json::array();
    for (int i = 0; i < 6; ++i)
        meta["projects"].push_back(
            {{"id_proyek", i}, {"nama_proyek", "Proyek " + std::to_string(i)}});
    // The last day still belongs to the project: an end of today isn't over yet, an end of
    // yesterday is. Projects 3 to 5 get no end and so can't be over.
    meta["projects"][0]["tgl_berakhir"] = core::utf8(day(0));
    meta["projects"][1]["tgl_berakhir"] = core::utf8(day(-1));
    meta["projects"][2]["radius_meter"] = 150;
    meta["projects"][2]["pegawai"] = 4;
    meta["projects"][2]["lokasi_proyek"] = "Bekasi";
    meta["projects"][2]["tgl_mulai"] = "2024-05-01";
    meta["projects"][2]["tgl_berakhir"] = "2099-05-31";
    auto six = std::make_unique<manage::ManageMeta>(meta);
    manage::MasterTabState master;
    master.setMeta(six.get());

    EXPECT_EQ(master.tiles().size(), 4);
    // Six rows are still shown without a search field; the seventh, added below, brings it up.
    EXPECT_FALSE(master.showSearch());
    const QVariantList rows = master.rows();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_FALSE(rows[0].toMap().value(u"ended"_s).toBool()); // ends today
    EXPECT_TRUE(rows[1].toMap().value(u"ended"_s).toBool());  // ended yesterday
    EXPECT_FALSE(rows[3].toMap().value(u"ended"_s).toBool()); // no end
    EXPECT_EQ(rows[2].toMap().value(u"subtitle"_s).toString(),
              u"Bekasi\n4 pegawai · radius 150 m · 1 Mei 2024 – 31 Mei 2099"_s);
    // Missing values keep their places: the location leaves an empty first line, the count reads
    // 0, the radius "-" and both dates a dash.
    EXPECT_EQ(rows[3].toMap().value(u"subtitle"_s).toString(),
              u"\n0 pegawai · radius - m · — – —"_s);

    meta["projects"].push_back({{"id_proyek", 6}, {"nama_proyek", "gudang timur"}});
    auto seven = std::make_unique<manage::ManageMeta>(meta);
    master.setMeta(seven.get());
    EXPECT_TRUE(master.showSearch());
    // Upper case finds "gudang timur", so the search ignores case.
    master.setFilter(u"GUDANG"_s);
    ASSERT_EQ(master.rows().size(), 1);
    master.setFilter(u"tidak ada"_s);
    EXPECT_TRUE(master.rows().isEmpty());
    // A search without a hit shows the same text as an empty section.
    EXPECT_EQ(master.emptyText(), u"Belum ada projek."_s);
    // Another section and back: the search is gone.
    master.selectSection(u"jadwal"_s);
    const QVariantList jadwal = master.rows();
    // Times lose their seconds. A schedule without `maps_use` requires the location, and the text
    // "0" in the second schedule switches it off.
    EXPECT_EQ(jadwal[0].toMap().value(u"subtitle"_s).toString(),
              u"Masuk 08:00 · batas 08:15 · pulang 17:00\n0 pegawai · wajib lokasi"_s);
    EXPECT_TRUE(jadwal[1].toMap().value(u"subtitle"_s).toString().endsWith(u"tanpa cek lokasi"_s));
    master.selectSection(u"proyek"_s);
    EXPECT_EQ(master.rows().size(), 7);
    master.selectSection(u"role"_s);
    // The built-in role with id 2 is marked as a core role, while "x9" is not. The same
    // distinction decides below which role can be deleted.
    EXPECT_EQ(master.rows()[1].toMap().value(u"subtitle"_s).toString(),
              u"ID 2 · 3 pegawai · role inti"_s);
    EXPECT_EQ(master.rows()[3].toMap().value(u"subtitle"_s).toString(), u"ID x9 · 0 pegawai"_s);
    EXPECT_EQ(master.addLabel(), u"Role"_s);
}

TEST_F(MasterTest, ReadersSeeNoWritingAndLeadersNoRoles)
{
    Json meta = formMeta();
    meta["actor"]["role"] = "Admin"; // not exactly "admin": a project leader
    // The text "true" is not the JSON value true, so it gives no right to write.
    meta["can"]["master_write"] = "true";
    manage::ManageMeta leader(meta);
    manage::MasterTabState master;
    master.setMeta(&leader);
    EXPECT_FALSE(master.canWrite());
    EXPECT_EQ(master.addLabel(), QString());
    // An admin gets four tiles in the test above.
    EXPECT_EQ(master.tiles().size(), 3);
}

TEST_F(MasterTest, ChangesArePostedAndASuccessAsksForANewMeta)
{
    manage::ManageMeta meta(formMeta());
    manage::MasterTabState master;
    master.setMeta(&meta);
    QSignalSpy stale(&master, &manage::MasterTabState::metaStale);
    QSignalSpy toasts(&master, &manage::MasterTabState::toast);
    backend.onJson("POST", u"/absensi/manage/jabatan"_s, 200, Json::object());
    backend.onJson("POST", u"/absensi/manage/jadwal"_s, 200, Json::object());
    backend.onJson("POST", u"/absensi/manage/role"_s, 409,
                   Json::parse(R"({"error":"Role masih dipakai"})"));

    // A used position's code changes: the old code goes along.
    master.save(u"jabatan"_s, 0, {{u"kode"_s, u" ADM2 "_s}, {u"nama"_s, u"Admin "_s}});
    ASSERT_TRUE(waitFor([&] { return stale.count() == 1; }));
    EXPECT_EQ(toasts.last()[0].toString(), u"Jabatan diperbarui"_s);
    EXPECT_EQ(
        backend.requests().last().json().dump(),
        R"({"action":"edit","kode_jabatan":"ADM2","nama_jabatan":"Admin","kode_lama":"ADM"})");

    // Index -1 gives the defaults, which is where the three times in the body below come from.
    QVariantMap jadwal = master.formValues(u"jadwal"_s, -1);
    jadwal[u"nama"_s] = u"Pagi"_s;
    jadwal[u"maps"_s] = false;
    master.save(u"jadwal"_s, -1, jadwal);
    ASSERT_TRUE(waitFor([&] { return stale.count() == 2; }));
    EXPECT_EQ(backend.requests().last().json().dump(),
              R"({"action":"add","nama_jadwal":"Pagi","jam_masuk":"08:00","jam_masuk_to":"08:15",)"
              R"("jam_keluar":"17:00","maps_use":false})");
    // Index 1 is the schedule with the id "2". A delete sends the id back as the text it came as,
    // unlike the employee form, which turns it into a number.
    master.remove(u"jadwal"_s, 1);
    ASSERT_TRUE(waitFor([&] { return stale.count() == 3; }));
    EXPECT_EQ(backend.requests().last().json().dump(), R"({"action":"delete","id_jadwal":"2"})");

    // A core role is never deleted; a refused delete reloads nothing.
    master.remove(u"role"_s, 1);
    // Index 1 is role 2, a core role, and index 3 is "x9". Just one request is counted below, and
    // it carries "x9", so the first call was turned down before sending.
    master.remove(u"role"_s, 3);
    ASSERT_TRUE(waitFor([&] { return toasts.last()[0].toString() == u"Role masih dipakai"_s; }));
    EXPECT_EQ(backend.count("POST", u"/absensi/manage/role"_s), 1);
    EXPECT_EQ(backend.requests().last().json().dump(), R"({"action":"delete","role_id":"x9"})");
    // Still the three from the successful changes; a refused one doesn't call the meta outdated.
    EXPECT_EQ(stale.count(), 3);
    EXPECT_FALSE(master.isBusy());
}

// A project handed to QML and back, as the master tab's project sheet hands the tapped project to
// its save: the update goes out with the project's own id as the server sent it (12, not 12.0).
TEST_F(MasterTest, AProjectHandedThroughQmlIsUpdatedByItsOwnId)
{
    manage::ManageMeta meta(formMeta());
    manage::MasterTabState master;
    master.setMeta(&meta);
    QSignalSpy stale(&master, &manage::MasterTabState::metaStale);
    backend.onJson("POST", u"/absensi/manage/project"_s, 200, Json::object());
    // The meta knows only project 7, so the id 12 in the request can come from nowhere but the
    // record handed over.
    const Json project = {{"id_proyek", 12},
                          {"nama_proyek", "Gudang Cikarang"},
                          {"lokasi_proyek", "Bekasi"},
                          {"longla", "-6.3,107.1"},
                          {"radius_meter", 150}};
    // JavaScript keeps numbers as doubles, which is how an id could come back as 12.0. The radius
    // is given as text, as a field holds it, and becomes a number in the body.
    handFromQml(master, core::toVariant(project),
                u"state.saveProject(record, {nama: 'Gudang Cikarang 2', lokasi: 'Bekasi', "
                u"longla: '-6.3,107.1', radius: '150', mulai: '', berakhir: ''})"_s);
    ASSERT_TRUE(waitFor([&] { return stale.count() == 1; }));
    EXPECT_EQ(backend.requests().last().json().dump(),
              R"({"action":"update","id_proyek":12,"nama_proyek":"Gudang Cikarang 2",)"
              R"("lokasi_proyek":"Bekasi","longla":"-6.3,107.1","radius_meter":150,)"
              R"("tgl_mulai":"","tgl_berakhir":""})");
}

} // namespace
} // namespace velto::test
