/*
 * Loads the employees, report and master data tabs as real QML and checks what an admin sees and
 * can press. The fixture signs in, hands its client to the absensi code and answers three GET
 * routes from demo files, so data runs from the fake backend through the client into named QML
 * items. Answers arrive through the event loop, so a test waits for an item before it reads
 * properties. The API pointer and the theme outlive a single test, which is why the destructor
 * puts both back.
 */
#include "core/theme/velto_palette.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/manage/manage_meta.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
namespace manage = velto::absensi::manage;

namespace velto::test {
namespace {

Json viewMeta()
{
    // The second project ended in 2020; the master data test needs it for the badge of an ended
    // project. The first one must stay first, as that test expects its name in the first row.
    return Json::parse(R"({
        "actor": {"nama": "Sari", "role": "admin", "kode_kary": "DEMO-0003"},
        "can": {"employees_write": true, "master_write": true},
        "roles": [{"role_id": 1, "nama_role": "Admin"}, {"role_id": 2, "nama_role": "Leader"},
                  {"role_id": 3, "nama_role": "Pegawai"}],
        "jabatan": [{"kode_jabatan": "ADM", "nama_jabatan": "Staf Administrasi", "pegawai": 4}],
        "jadwal": [{"id_jadwal": 1, "nama_jadwal": "Reguler", "jam_masuk": "08:00:00",
                    "jam_masuk_to": "08:15:00", "jam_keluar": "17:00:00", "pegawai": 5}],
        "projects": [{"id_proyek": 1, "nama_proyek": "Kantor Pusat Contoh",
                      "lokasi_proyek": "Jl. Contoh No. 1", "radius_meter": 150, "pegawai": 3,
                      "tgl_mulai": "2024-01-01", "tgl_berakhir": "2027-12-31"},
                     {"id_proyek": 2, "nama_proyek": "Gudang Lama Contoh",
                      "lokasi_proyek": "Jl. Contoh No. 9", "radius_meter": 80, "pegawai": 0,
                      "tgl_mulai": "2019-01-01", "tgl_berakhir": "2020-12-31"}]
    })");
}

class ManageAdminViewTest : public ApiTest
{
protected:
    // The member initialisers have run by now, so `meta` and `qml` exist, but no view is loaded
    // until a test calls load(). The API pointer and the routes have to be in place before that,
    // since a tab asks for its data on its own.
    ManageAdminViewTest()
    {
        signIn();
        absensi::setAbsensiApi(client.get());
        const std::pair<const char *, const char *> routes[] = {
            {"/absensi/manage/employees", "manage_employees.json"},
            {"/absensi/manage/employee", "manage_employee.json"},
            {"/absensi/manage/report", "manage_report.json"},
        };
        for (const auto &[path, file] : routes)
            backend.onJson("GET", QString::fromLatin1(path), 200,
                           demoData(QString::fromLatin1(file)));
    }
    ~ManageAdminViewTest() override
    {
        // The messages are read before the smoke object goes. The view is then destroyed while
        // `meta` and the API pointer are still valid, and the pointer is cleared before ApiTest,
        // which holds the client, is torn down.
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        qml.reset();
        core::VeltoColors::use(false);
        absensi::setAbsensiApi(nullptr);
    }

    // VELTO_SHOT_DIR names a folder for pictures; VELTO_SHOT_DARK and VELTO_SHOT_WIDTH choose
    // the theme and the window's width.
    bool load(const QString &view, QVariantMap properties = {})
    {
        QmlSmoke::Options options;
        // An unset or unreadable width gives 0 and falls back to 1000.
        const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH");
        options.windowSize = QSize(width > 0 ? width : 1000, 900);
        // Being set is enough for the dark theme: VELTO_SHOT_DARK=0 turns it on too.
        core::VeltoColors::use(qEnvironmentVariableIsSet("VELTO_SHOT_DARK"));
        // The view gets a plain pointer and the fixture stays the owner; a "meta" passed in by the
        // caller is replaced.
        properties.insert(u"meta"_s, QVariant::fromValue(meta.get()));
        options.initialProperties = properties;
        return qml->load(QUrl(u"qrc:/qt/qml/Velto/Absensi/Manage/"_s + view), options);
    }
    bool visible(const QString &name)
    {
        // isVisible() takes the parents into account, so an item on a hidden page counts as not
        // shown, just like a missing one.
        QQuickItem *item = qml->item(name);
        return item && item->isVisible();
    }
    // A property of the named item (repeated ones and pages too) or popup.
    QVariant prop(const QString &name, const char *property)
    {
        QObject *object = qml->item(name);
        if (!object)
            object = qml->find(name); // a popup is no item
        // A missing object gives an invalid QVariant, which reads as empty text, 0 or false.
        return object ? object->property(property) : QVariant();
    }
    QString shown(const QString &name) { return prop(name, "text").toString(); }
    // Invokes `clicked` by name without a mouse event, so the item need not lie inside the window.
    void click(const QString &name) { QMetaObject::invokeMethod(qml->item(name), "clicked"); }
    void shot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELTO_SHOT_DIR");
        if (dir.isEmpty() || !qml->window())
            return;
        QTest::qWait(300);
        qml->window()->grabWindow().save(dir + u'/' + name + u".png"_s);
    }
    static constexpr std::chrono::seconds kLong{15};

    std::unique_ptr<manage::ManageMeta> meta = std::make_unique<manage::ManageMeta>(viewMeta());
    std::unique_ptr<QmlSmoke> qml = std::make_unique<QmlSmoke>();
};

TEST_F(ManageAdminViewTest, EmployeesListOpensTheDetailAndTheForm)
{
    ASSERT_TRUE(load(u"EmployeesTab.qml"_s));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"employeeRow"_s); }, kLong));
    EXPECT_EQ(shown(u"employeeTotal"_s), u"9 pegawai"_s);
    EXPECT_EQ(shown(u"addEmployee"_s), u"Pegawai"_s);
    EXPECT_TRUE(visible(u"projectChip"_s));
    shot(u"employees"_s);

    click(u"employeeRow"_s);
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"detailMenu"_s); }, kLong));
    EXPECT_EQ(prop(u"detailBar"_s, "title").toString(), u"Detail pegawai"_s);
    EXPECT_EQ(shown(u"statValue"_s), u"12"_s);
    shot(u"employee_detail"_s);
    // Escape leaves the detail, also once a sheet opened over it has been closed with Escape.
    QObject *phk = qml->find(u"phkSheet"_s);
    ASSERT_NE(phk, nullptr);
    QMetaObject::invokeMethod(phk, "start");
    // A popup's `opened` turns true once its enter transition is over and `visible` turns false
    // once the exit one is, so both Escapes meet a settled state.
    ASSERT_TRUE(qml->waitFor([&] { return phk->property("opened").toBool(); }, kLong));
    QTest::keyClick(qml->window(), Qt::Key_Escape);
    ASSERT_TRUE(qml->waitFor([&] { return !phk->property("visible").toBool(); }, kLong));
    QTest::keyClick(qml->window(), Qt::Key_Escape);
    ASSERT_TRUE(qml->waitFor([&] { return !visible(u"detailBar"_s); }, kLong));

    // The form refuses an empty employee with its messages.
    click(u"addEmployee"_s);
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"saveEmployee"_s); }, kLong));
    EXPECT_EQ(prop(u"formBar"_s, "title").toString(), u"Tambah pegawai"_s);
    EXPECT_EQ(shown(u"saveEmployee"_s), u"Tambah pegawai"_s);
    // Pressed at the end of a form taller than the window: it scrolls up to the first refusal.
    qml->window()->resize(1000, 420);
    QQuickItem *flick = qml->item(u"formFlick"_s);
    ASSERT_NE(flick, nullptr);
    ASSERT_TRUE(qml->waitFor(
        [&] { return flick->property("contentHeight").toDouble() > flick->height() + 100; }));
    flick->setProperty("contentY", flick->property("contentHeight").toDouble() - flick->height());
    click(u"saveEmployee"_s);
    QQuickItem *kode = qml->item(u"fieldKode"_s);
    ASSERT_NE(kode, nullptr);
    ASSERT_TRUE(
        qml->waitFor([&] { return kode->property("error").toString() == u"Kode wajib diisi"_s; }));
    // Position relative to the viewport, scrolling included: with a flick 300 high and a field 60
    // high, `top` may lie between 0 and 240.
    const double top = kode->mapToItem(flick, QPointF(0, 0)).y();
    EXPECT_GE(top, 0.0);
    EXPECT_LE(top + kode->height(), flick->height());
    EXPECT_EQ(prop(u"fieldProyek"_s, "error").toString(), u"Wajib dipilih"_s);
    shot(u"employee_form"_s);
}

TEST_F(ManageAdminViewTest, ReportShowsTheMonthAndItsEmployees)
{
    ASSERT_TRUE(load(u"ReportTab.qml"_s));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"reportRow"_s); }, kLong));
    EXPECT_FALSE(shown(u"reportMonth"_s).isEmpty());
    EXPECT_EQ(shown(u"reportName"_s), u"Dewi Contoh"_s);
    EXPECT_EQ(shown(u"bucketCount"_s), u"2"_s);
    // The tab starts at the current month, and there is no going past it.
    EXPECT_FALSE(prop(u"nextMonth"_s, "enabled").toBool());
    shot(u"report"_s);
}

TEST_F(ManageAdminViewTest, MasterDataListsAndChecksTheProjectForm)
{
    ASSERT_TRUE(load(u"MasterTab.qml"_s));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"masterRow"_s); }, kLong));
    EXPECT_EQ(prop(u"masterRow"_s, "title").toString(), u"Kantor Pusat Contoh"_s);
    EXPECT_EQ(shown(u"masterAdd"_s), u"Projek"_s);
    EXPECT_FALSE(visible(u"readOnlyNote"_s));
    // A project that has ended carries its badge (built by the row, without a QML error).
    const std::function<bool(QQuickItem *)> showsEnded = [&](QQuickItem *item) {
        if (item->isVisible() && item->property("text").toString() == u"Selesai"_s)
            return true;
        const QList<QQuickItem *> children = item->childItems();
        return std::any_of(children.begin(), children.end(), showsEnded);
    };
    ASSERT_TRUE(qml->waitFor([&] { return showsEnded(qml->window()->contentItem()); }));
    shot(u"master"_s);

    click(u"masterAdd"_s);
    ASSERT_TRUE(qml->waitFor([&] { return prop(u"projectSheet"_s, "opened").toBool(); }, kLong));
    EXPECT_EQ(prop(u"projectSheet"_s, "title").toString(), u"Projek baru"_s);
    click(u"sheetSave"_s);
    ASSERT_TRUE(qml->waitFor(
        [&] { return prop(u"projectNama"_s, "error").toString() == u"Wajib diisi"_s; }));
    // An empty coordinate gets the format message, not the one for required fields.
    EXPECT_EQ(prop(u"projectLongla"_s, "error").toString(), u"Format \"lat,lng\" dengan desimal"_s);
    EXPECT_EQ(prop(u"projectMulai"_s, "error").toString(), u"Wajib diisi"_s);
    EXPECT_TRUE(prop(u"projectSheet"_s, "opened").toBool());
    EXPECT_EQ(backend.count("POST", u"/absensi/manage/project"_s), 0);
    shot(u"project_form"_s);
}

} // namespace
} // namespace velto::test
