#include "core/theme/velto_palette.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/manage/correction_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace velto::test {
namespace {

class ManageViewTest : public ApiTest
{
protected:
    ManageViewTest()
    {
        signIn();
        absensi::setAbsensiApi(client.get());
        const std::pair<const char *, const char *> routes[] = {
            {"/absensi/manage/meta", "absensi_manage_meta.json"},
            {"/absensi/manage", "absensi_manage_today.json"},
            {"/absensi/manage/attendance-list", "absensi_manage_records.json"},
            {"/absensi/manage/tos", "absensi_manage_tos.json"},
        };
        for (const auto &[path, file] : routes)
            backend.onJson("GET", QString::fromLatin1(path), 200,
                           demoData(QString::fromLatin1(file)));
        // The demo counts its exceptions itself; the file holds only the records.
        Json exceptions = demoData(u"absensi_manage_exceptions.json"_s);
        exceptions["total"] = 4;
        exceptions["counts"] = {{"pending", 3}, {"approved", 1}};
        backend.onJson("GET", u"/absensi/manage/exceptions"_s, 200, exceptions);
    }
    ~ManageViewTest() override
    {
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        qml.reset();
        core::VeltoColors::use(false);
        absensi::setAbsensiApi(nullptr);
    }

    // Pictures for a person to look at: VELTO_SHOT_DIR names their folder, VELTO_SHOT_DARK and
    // VELTO_SHOT_WIDTH choose the theme and the window's width.
    bool load(const QString &tab)
    {
        QmlSmoke::Options options;
        const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH");
        options.windowSize = QSize(width > 0 ? width : 1000, 900);
        core::VeltoColors::use(qEnvironmentVariableIsSet("VELTO_SHOT_DARK"));
        QVariantMap args;
        if (!tab.isEmpty())
            args[u"tab"_s] = tab;
        options.initialProperties = {{u"route"_s, QVariantMap{{u"args"_s, args}}}};
        return qml->load(QUrl(u"qrc:/qt/qml/Velto/Absensi/Manage/ManageScreen.qml"_s), options);
    }
    bool visible(const QString &name) { return shownItem(name) != nullptr; }
    QString shown(const QString &name)
    {
        QObject *item = shownItem(name);
        if (!item)
            item = object(name);
        return item ? item->property("text").toString() : QString();
    }
    bool waitFor(const std::function<bool()> &condition)
    {
        return qml->waitFor(condition, std::chrono::seconds(15));
    }
    // The first shown item of that name in the window (pages and sheets included).
    QQuickItem *shownItem(const QString &name) const
    {
        std::function<QQuickItem *(QQuickItem *)> walk = [&](QQuickItem *from) -> QQuickItem * {
            if (from->objectName() == name && from->isVisible())
                return from;
            for (QQuickItem *child : from->childItems()) {
                if (QQuickItem *found = walk(child))
                    return found;
            }
            return nullptr;
        };
        return qml->window() ? walk(qml->window()->contentItem()) : nullptr;
    }
    // The named object anywhere under the window's items: popups are QObject children of the
    // item that declares them, inside tabs that a loader built.
    QObject *object(const QString &name) const
    {
        std::function<QObject *(QQuickItem *)> walk = [&](QQuickItem *from) -> QObject * {
            if (from->objectName() == name)
                return from;
            if (QObject *child = from->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
                return child;
            for (QQuickItem *child : from->childItems()) {
                if (QObject *found = walk(child))
                    return found;
            }
            return nullptr;
        };
        return qml->window() ? walk(qml->window()->contentItem()) : nullptr;
    }
    bool opened(const QString &name) const
    {
        QObject *popup = object(name);
        return popup && popup->property("opened").toBool();
    }
    void click(const QString &name)
    {
        QQuickItem *item = shownItem(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        QMetaObject::invokeMethod(item, "clicked");
    }
    // Types text at the keyboard, one key at a time, into what has the focus.
    void typeText(const QString &text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, qml->window(), Qt::Key_unknown, c, Qt::NoModifier);
    }
    void shot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELTO_SHOT_DIR");
        if (dir.isEmpty() || !qml->window())
            return;
        QTest::qWait(400);
        qml->window()->grabWindow().save(QDir(dir).filePath(name + u".png"_s));
    }

    std::unique_ptr<QmlSmoke> qml = std::make_unique<QmlSmoke>();
};

TEST_F(ManageViewTest, TodayShowsTheTeamAndACorrectionNeedsAReasonAndSurvivesARefusal)
{
    ASSERT_TRUE(load(QString()));
    ASSERT_TRUE(waitFor([&] { return visible(u"presentLine"_s); }));
    EXPECT_EQ(qml->property(u"manageBar"_s, "title").toString(), u"Kelola Diradiv"_s);
    EXPECT_EQ(qml->property(u"manageBar"_s, "subtitle").toString(),
              u"Admin Diradiv · Dewi Contoh"_s);
    EXPECT_EQ(shown(u"presentLine"_s), u"4/7 hadir"_s);
    EXPECT_EQ(shown(u"roleBadge"_s), u"Admin Diradiv"_s);
    ASSERT_TRUE(waitFor([&] { return visible(u"pendingBadge"_s); }));
    shot(u"manage-today"_s);

    // The last member's sheet, then "Koreksi": a save without a reason sends nothing.
    ASSERT_TRUE(waitFor([&] { return shownItem(u"memberRow"_s) != nullptr; }));
    click(u"memberRow"_s);
    ASSERT_TRUE(waitFor([&] { return opened(u"memberSheet"_s); }));
    shot(u"manage-member"_s);
    click(u"memberCorrect"_s);
    ASSERT_TRUE(waitFor([&] { return opened(u"correctionSheet"_s); }));
    EXPECT_EQ(shown(u"time_in"_s), u"07:46"_s);
    click(u"correctionSave"_s);
    EXPECT_EQ(shown(u"reasonError"_s), u"Alasan wajib diisi"_s);
    shot(u"manage-correction"_s);

    backend.onJson("POST", u"/absensi/manage/attendance"_s, 422,
                   Json::parse(R"({"error":"Tanggal sudah dikunci"})"));
    object(u"reasonField"_s)->setProperty("text", u"Lupa absen"_s);
    click(u"correctionSave"_s);
    ASSERT_TRUE(
        waitFor([&] { return shown(u"correctionFailure"_s) == u"Tanggal sudah dikunci"_s; }));
    EXPECT_TRUE(opened(u"correctionSheet"_s));
    EXPECT_EQ(shown(u"reasonField"_s), u"Lupa absen"_s);
    int posts = 0;
    for (const auto &request : backend.requests())
        posts += request.path == u"/absensi/manage/attendance"_s ? 1 : 0;
    EXPECT_EQ(posts, 1);

    backend.onJson("POST", u"/absensi/manage/attendance"_s, 200, Json::parse(R"({"ok":true})"));
    click(u"correctionSave"_s);
    ASSERT_TRUE(waitFor([&] { return !opened(u"correctionSheet"_s); }));
}

// At the desk the team's day is worked with the keyboard: Return on a focused status chip filters,
// on a member opens the sheet, on a time field of the correction opens its picker; Escape then
// closes the picker and leaves the correction open.
TEST_F(ManageViewTest, TodayAnswersReturnOnItsChipsRowsAndTimeFields)
{
    ASSERT_TRUE(load(QString()));
    ASSERT_TRUE(waitFor([&] { return visible(u"memberRow"_s); }));
    const auto rows = [&] {
        int n = 0;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *from) {
            n += from->objectName() == u"memberRow"_s && from->isVisible() ? 1 : 0;
            for (QQuickItem *child : from->childItems())
                walk(child);
        };
        walk(qml->window()->contentItem());
        return n;
    };
    EXPECT_EQ(rows(), 7);
    const auto press = [&](const QString &name, Qt::Key key) {
        QQuickItem *item = shownItem(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        item->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(qml->window(), key);
    };
    press(u"chip_hadir"_s, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return rows() == 3; }));
    press(u"chip_all"_s, Qt::Key_Enter);
    ASSERT_TRUE(waitFor([&] { return rows() == 7; }));

    press(u"memberRow"_s, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return opened(u"memberSheet"_s); }));
    click(u"memberCorrect"_s);
    ASSERT_TRUE(waitFor([&] { return opened(u"correctionSheet"_s); }));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        press(u"time_in"_s, key);
        ASSERT_TRUE(waitFor([&] { return opened(u"correctionTimePicker"_s); }));
        ASSERT_NE(shownItem(u"timeHour"_s), nullptr);
        EXPECT_EQ(shownItem(u"timeHour"_s)->property("value").toInt(), 7);
        QTest::keyClick(qml->window(), Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] { return !opened(u"correctionTimePicker"_s); }));
        EXPECT_TRUE(opened(u"correctionSheet"_s));
    }
}

// An admin edits the project on show from the team's day: the form opens over it, an update
// carries its id as the server sent it (a number), and the day and the meta load again.
TEST_F(ManageViewTest, TodayOpensTheProjectFormOverTheShownProjectForAnAdmin)
{
    backend.onJson("POST", u"/absensi/manage/project"_s, 200, Json::parse(R"({"ok":true})"));
    ASSERT_TRUE(load(QString()));
    ASSERT_TRUE(waitFor([&] { return visible(u"editProject"_s); }));
    const auto countOf = [&](const char *method, const QString &path) {
        int n = 0;
        for (const auto &request : backend.requests())
            n += request.method == method && request.path == path ? 1 : 0;
        return n;
    };
    const int days = countOf("GET", u"/absensi/manage"_s);
    const int metas = countOf("GET", u"/absensi/manage/meta"_s);
    click(u"editProject"_s);
    ASSERT_TRUE(waitFor([&] { return opened(u"projectSheet"_s); }));
    EXPECT_EQ(object(u"projectSheet"_s)->property("title").toString(), u"Ubah projek"_s);
    EXPECT_EQ(shown(u"projectNama"_s), u"Gedung Selatan"_s);
    shot(u"manage-today-project"_s);
    // The address wraps onto a second line as it grows, and no further: then it scrolls.
    QQuickItem *address = shownItem(u"projectLokasi"_s);
    ASSERT_NE(address, nullptr);
    const auto lines = address->findChild<QQuickItem *>(u"lines"_s);
    ASSERT_TRUE(lines && lines->isVisible());
    const qreal oneLine = address->height();
    lines->forceActiveFocus();
    QTest::keyClick(qml->window(), Qt::Key_End);
    typeText(u", Tower B lantai 12 sampai 14, Kebayoran Baru, Jakarta"_s);
    ASSERT_TRUE(waitFor([&] { return address->height() > oneLine + 10; }));
    const qreal twoLines = address->height();
    typeText(u" Selatan, DKI Jakarta 12190, di seberang halte busway"_s);
    typeText(u" Senayan, pintu masuk dari jalan samping gedung parkir"_s);
    QTest::qWait(50);
    EXPECT_EQ(address->height(), twoLines);
    QTest::keyClick(qml->window(), Qt::Key_Tab);
    EXPECT_TRUE(
        shownItem(u"projectLongla"_s)->findChild<QQuickItem *>(u"input"_s)->hasActiveFocus());
    click(u"sheetSave"_s);
    ASSERT_TRUE(waitFor([&] { return countOf("POST", u"/absensi/manage/project"_s) == 1; }));
    ASSERT_TRUE(waitFor([&] { return !opened(u"projectSheet"_s); }));
    ASSERT_TRUE(waitFor([&] { return countOf("GET", u"/absensi/manage"_s) > days; }));
    ASSERT_TRUE(waitFor([&] { return countOf("GET", u"/absensi/manage/meta"_s) > metas; }));
    for (const auto &request : backend.requests()) {
        if (request.path != u"/absensi/manage/project"_s)
            continue;
        const Json body = request.json();
        EXPECT_EQ(body.value("action", ""), "update");
        EXPECT_EQ(body["id_proyek"], Json(11));
        EXPECT_EQ(body.value("longla", ""), "-6.2146,106.8227");
        EXPECT_EQ(body.value("radius_meter", 0), 150);
        EXPECT_EQ(body.value("tgl_mulai", ""), "2025-01-06");
        EXPECT_TRUE(
            QString::fromStdString(body.value("lokasi_proyek", "")).endsWith(u"gedung parkir"_s));
    }
}

TEST_F(ManageViewTest, ReviewTabOpensByNameWithItsCardsAndTheStatement)
{
    ASSERT_TRUE(load(u"tinjauan"_s));
    ASSERT_TRUE(waitFor([&] { return visible(u"reviewCard"_s); }));
    EXPECT_EQ(shown(u"reviewCount"_s), u"4 pengecualian"_s);
    EXPECT_EQ(shown(u"status_pending"_s), u"Menunggu (3)"_s);
    shot(u"manage-review"_s);
    click(u"reviewApprove"_s);
    ASSERT_TRUE(waitFor([&] { return opened(u"decisionDialog"_s); }));
    EXPECT_EQ(shown(u"decisionTitle"_s), u"Setujui pengecualian?"_s);
    shot(u"manage-decision"_s);
    // Tab leaves the note for the buttons instead of writing a tab into it.
    QQuickItem *note = shownItem(u"decisionNote"_s);
    ASSERT_NE(note, nullptr);
    note->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml->window(), Qt::Key_Tab);
    EXPECT_EQ(note->property("text").toString(), QString());
    EXPECT_FALSE(note->hasActiveFocus());
    QTest::keyClick(qml->window(), Qt::Key_Backtab);
    EXPECT_TRUE(note->hasActiveFocus());
    QMetaObject::invokeMethod(object(u"decisionDialog"_s), "close");
    ASSERT_TRUE(waitFor([&] { return !opened(u"decisionDialog"_s); }));

    click(u"openTos"_s);
    ASSERT_TRUE(waitFor([&] { return opened(u"tosSheet"_s); }));
    EXPECT_EQ(shown(u"tosTitle"_s), u"Pernyataan kehadiran"_s);
    EXPECT_TRUE(visible(u"tosSave"_s));
    shot(u"manage-tos"_s);
}

TEST_F(ManageViewTest, RecordsTabListsThePeriodWithItsFilters)
{
    ASSERT_TRUE(load(u"Absensi"_s));
    ASSERT_TRUE(waitFor([&] { return visible(u"recordTile"_s); }));
    EXPECT_EQ(shown(u"recordsProject"_s), u"Semua projek"_s);
    EXPECT_TRUE(visible(u"recordsExcel"_s));
    shot(u"manage-records"_s);
    // The project filter offers every project and, first, all of them.
    click(u"recordsProject"_s);
    ASSERT_TRUE(waitFor([&] { return opened(u"projectPicker"_s); }));
    EXPECT_TRUE(visible(u"projectAll"_s));
    EXPECT_TRUE(visible(u"projectRow"_s));
    click(u"projectAll"_s);
    ASSERT_TRUE(waitFor([&] { return !opened(u"projectPicker"_s); }));
    EXPECT_EQ(shown(u"recordsProject"_s), u"Semua projek"_s);
    click(u"recordTile"_s);
    ASSERT_TRUE(waitFor([&] { return opened(u"recordSheet"_s); }));
    EXPECT_TRUE(visible(u"recordDelete"_s));
    shot(u"manage-record"_s);
}

TEST_F(ManageViewTest, TheProjectPickerTakesTheSearchAtOnce)
{
    ASSERT_TRUE(load(u"Absensi"_s));
    ASSERT_TRUE(waitFor([&] { return visible(u"recordsProject"_s); }));
    struct Case
    {
        const char16_t *opener;
        const char16_t *typed;
        bool all, rows, none;
    };
    // With "Semua projek" offered a search that finds nothing leaves that row alone; without it,
    // the sheet says nothing was found.
    const Case cases[] = {
        {u"recordsProject", u"GEDUNG", true, true, false},
        {u"recordsProject", u"zzz", true, false, false},
        {u"projectName", u"zzz", false, false, true},
    };
    for (const Case &c : cases) {
        const QString opener = QString::fromUtf16(c.opener);
        if (opener == u"projectName"_s) {
            QMetaObject::invokeMethod(object(u"manageTabs"_s), "setCurrentIndex", Q_ARG(int, 0));
            ASSERT_TRUE(waitFor([&] { return visible(opener); }));
        }
        click(opener);
        ASSERT_TRUE(waitFor([&] { return visible(u"projectSearch"_s); }));
        QQuickItem *search = shownItem(u"projectSearch"_s);
        ASSERT_TRUE(waitFor([&] { return search->hasActiveFocus(); }));
        typeText(QString::fromUtf16(c.typed));
        const std::string what = QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(visible(u"projectAll"_s), c.all) << what;
        EXPECT_EQ(visible(u"projectRow"_s), c.rows) << what;
        EXPECT_EQ(visible(u"projectNone"_s), c.none) << what;
        if (c.rows) {
            // At the desk: Tab past "Semua projek" to the project found, and Return picks it.
            QTest::keyClick(qml->window(), Qt::Key_Tab);
            QTest::keyClick(qml->window(), Qt::Key_Tab);
            QTest::keyClick(qml->window(), Qt::Key_Return);
        } else {
            QTest::keyClick(qml->window(), Qt::Key_Escape);
        }
        ASSERT_TRUE(waitFor([&] { return !visible(u"projectSearch"_s); }));
        // Dismissed, the picker changes nothing.
        EXPECT_EQ(shown(u"recordsProject"_s), u"Gedung Selatan"_s) << what;
    }
}

} // namespace
} // namespace velto::test
