// The projects and locations screens over the demo back-end's operations world: each loads
// without a QML warning and shows what a person looks for first. Pictures land in
// VELTO_SCREENSHOT_DIR (VELTO_SHOT_DARK=1 and VELTO_SHOT_WIDTH for the dark and narrow ones).
#include "core/api/auth_image_provider.h"
#include "core/theme/fonts.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_nav.h"
#include "features/center/form/form_page_state.h"
#include "features/center/operational/operational_routes.h"
#include "features/center/operational/project_documents.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"
#include "tools/demo_backend/demo_operations.h"
#include "tools/demo_backend/demo_tracker.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::test::QmlSmoke;

namespace {

struct ScreenCase
{
    const char *view;
    const char *id;
    int tab;
    const char *marker;
    const char *picture;
};

class OperationalViewTest : public velto::test::ApiTest,
                            public ::testing::WithParamInterface<ScreenCase>
{
protected:
    OperationalViewTest() : center(*client)
    {
        allowSlowAnswers();
        // The pictures show the program's own faces and icons.
        (void)velto::core::loadBundledFonts();
        signIn();
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        CenterApi::setInstance(&center);
        velto::center::setNavigator([](const QString &) { return true; });
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       velto::test::demoData(u"center_auth_me.json"_s));
        env.clock.shiftWallClock(
            std::chrono::milliseconds(env.clock.now().msecsTo(QDateTime::currentDateTimeUtc())));
        velto::demo::installDemoOperations(backend, velto::test::demoDataDir());
        velto::demo::installDemoTracker(backend);
    }
    ~OperationalViewTest() override
    {
        if (qml) {
            EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        }
        qml.reset();
        velto::center::setNavigator({});
        velto::core::VeltoColors::use(false);
        CenterApi::setInstance(nullptr);
    }

    CenterApi center;
    std::unique_ptr<QmlSmoke> qml;
};

TEST_P(OperationalViewTest, ShowsTheDemoData)
{
    const ScreenCase &c = GetParam();
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    QSize size(1000, 1100);
    if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
        size.setWidth(width);
    options.windowSize = size;
    options.initialProperties = {
        {u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"id"_s, QString::fromUtf8(c.id)},
                                                         {u"tab"_s, c.tab}}}}}};
    qml->engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    ASSERT_TRUE(qml->load(
        QUrl(u"qrc:/qt/qml/Velto/Center/Operational/"_s + QString::fromUtf8(c.view)), options));
    const QString marker = QString::fromUtf8(c.marker);
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *found = qml->item(marker);
        return found && found->isVisible();
    })) << marker.toStdString();
    qml->waitFor([] { return false; }, std::chrono::milliseconds(300));
    qml->keepScreenshot(QString::fromUtf8(c.picture));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, OperationalViewTest,
    ::testing::Values(
        ScreenCase{"ProjectDetailScreen.qml", "41", 3, "doc_Kontrak Renovasi Lantai 2",
                   "project-documents"},
        ScreenCase{"ProjectDetailScreen.qml", "41", 0, "projectLocationChip", "project-overview"},
        // The board opened with the screen, its tab made as the project's answer comes: it draws
        // the answer's cards.
        ScreenCase{"ProjectDetailScreen.qml", "41", 1, "boardCard_t100", "project-board"},
        ScreenCase{"ProjectLocationsScreen.qml", "", 0, "location_0", "project-locations"},
        ScreenCase{"ProjectLocationDetailScreen.qml", "loc-1", 0, "locationPoint",
                   "location-detail"},
        ScreenCase{"TrackerScreen.qml", "", 0, "trackerConsentCard", "tracker"}),
    [](const auto &info) {
        std::string name = info.param.picture;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace

namespace {

class TaskSheetViewTest : public OperationalViewTest
{};

// A task's sheet keeps the sheet's side margins: its content stands clear of both edges.
TEST_F(TaskSheetViewTest, TheTaskSheetKeepsItsSideMargins)
{
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    options.windowSize = QSize(1000, 1100);
    if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
        options.windowSize.setWidth(width);
    options.initialProperties = {
        {u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"id"_s, u"41"_s}, {u"tab"_s, 1}}}}}};
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Operational/ProjectDetailScreen.qml"_s),
                          options));
    QString taskId;
    ASSERT_TRUE(qml->waitFor([&] {
        QObject *state = qml->find(u"projectDetailState"_s);
        if (!state)
            return false;
        for (const QVariant &column : state->property("boardColumns").toList())
            for (const QVariant &card : column.toMap().value(u"cards"_s).toList())
                taskId = card.toMap().value(u"id"_s).toString();
        return !taskId.isEmpty();
    }));
    QObject *state = qml->find(u"projectDetailState"_s);
    QVariantMap details;
    QMetaObject::invokeMethod(state, "taskDetails", Q_RETURN_ARG(QVariantMap, details),
                              Q_ARG(QString, taskId));
    QObject *sheet = qml->find(u"taskSheet"_s);
    ASSERT_NE(sheet, nullptr);
    sheet->setProperty("details", details);
    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *content = qml->item(u"taskSheetContent"_s);
        return content && content->isVisible() && sheet->property("opened").toBool();
    }));
    QQuickItem *content = qml->item(u"taskSheetContent"_s);
    const qreal sheetWidth = sheet->property("width").toReal();
    EXPECT_GE(content->x(), 16);
    EXPECT_LE(content->x() + content->width(), sheetWidth - 16);
    qml->keepScreenshot(u"task-sheet"_s);
}

// The board's floating button, its add icon alone, is named "Kartu baru" and opens the new
// card's form.
TEST_F(TaskSheetViewTest, TheFloatingButtonOpensTheNewCardForm)
{
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    options.windowSize = QSize(1000, 1100);
    options.initialProperties = {
        {u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"id"_s, u"41"_s}, {u"tab"_s, 1}}}}}};
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Operational/ProjectDetailScreen.qml"_s),
                          options));
    QQuickItem *add = nullptr;
    ASSERT_TRUE(qml->waitFor([&] {
        add = qml->item(u"boardNewCard"_s);
        return add && add->isVisible() && qml->item(u"boardCard_t100"_s) != nullptr;
    }));
    QObject *state = qml->find(u"projectDetailState"_s);
    ASSERT_NE(state, nullptr);
    QSignalSpy forms(state, SIGNAL(formRequested(velto::center::FormPageState *)));
    EXPECT_EQ(add->property("tooltip").toString(), u"Kartu baru"_s);
    ASSERT_TRUE(qml->click(add));
    ASSERT_TRUE(qml->waitFor([&] { return forms.size() == 1; }));
    auto *form = forms.at(0).at(0).value<velto::center::FormPageState *>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), u"Kartu baru"_s);
}

class TrackerViewTest : public OperationalViewTest
{};

// The two administration tabs open from their tab buttons: the domains with their observed
// rows, the reminders with their state.
TEST_F(TrackerViewTest, TheAdministrationTabsOpenFromTheirButtons)
{
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    options.windowSize = QSize(1000, 1100);
    if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
        options.windowSize.setWidth(width);
    options.initialProperties = {{u"route"_s, QVariantMap{}}};
    ASSERT_TRUE(
        qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Operational/TrackerScreen.qml"_s), options));
    const auto openTab = [&](const QString &tab, const QString &marker) {
        EXPECT_TRUE(qml->waitFor([&] { return qml->item(tab) != nullptr; })) << tab.toStdString();
        EXPECT_TRUE(qml->click(qml->item(tab)));
        EXPECT_TRUE(qml->waitFor([&] {
            QQuickItem *found = qml->item(marker);
            return found && found->isVisible();
        })) << marker.toStdString();
    };
    openTab(u"trackerTab_domains"_s, u"domainFilterChips"_s);
    EXPECT_TRUE(qml->waitFor([&] { return qml->item(u"observed_github.com"_s) != nullptr; }));
    qml->keepScreenshot(u"tracker-domains"_s);
    openTab(u"trackerTab_reminders"_s, u"reminderState"_s);
    EXPECT_TRUE(qml->waitFor(
        [&] { return qml->item(u"reminderState"_s)->property("text").toString() == u"Aktif"_s; }));
    qml->keepScreenshot(u"tracker-reminders"_s);
}

} // namespace

namespace {

// An upload form of a picture shows it above the source card, 200 high across the form, with
// the picture drawn into the frame's round corners.
TEST(DocumentSourceHeaderView, APickedPictureIsPreviewedAboveTheSourceCard)
{
    QTemporaryDir dir;
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString picturePath = dir.filePath(u"foto lapangan.png"_s);
    ASSERT_TRUE(picture.save(picturePath));
    QFile file(dir.filePath(u"Header.qml"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick\nimport Velto.Center.Operational\n"
               "DocumentSourceHeader { head: ({ icon: \"image\", tone: \"info\", "
               "title: \"foto lapangan.png\", subtitle: \"Unggah · 2 KB\", preview: \"" +
               QUrl::fromLocalFile(picturePath).toString().toUtf8() + "\" }) }\n");
    file.close();
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName()), {QSize(520, 360), {}}));
    QQuickItem *preview = qml.item(u"documentPreview"_s);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->height(), 200);
    EXPECT_EQ(preview->width(), qobject_cast<QQuickItem *>(qml.root())->width());
    EXPECT_TRUE(qml.waitFor([&] {
        QQuickItem *image = qml.item(u"documentPreviewImage"_s);
        return image && image->property("status").toInt() == 1; // Image.Ready
    }));
    qml.keepScreenshot(u"document-upload-header"_s);
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

class LocationFormViewTest : public OperationalViewTest
{};

// A refused save shows each field's message under that field: the name's, and the longitude's
// when only the latitude was typed.
TEST_F(LocationFormViewTest, ARefusedSaveShowsTheMessagesUnderTheirFields)
{
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    options.windowSize = QSize(1000, 1300);
    options.initialProperties = {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{}}}}};
    ASSERT_TRUE(qml->load(
        QUrl(u"qrc:/qt/qml/Velto/Center/Operational/ProjectLocationsScreen.qml"_s), options));
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *add = qml->item(u"locationsAdd"_s);
        return add && add->isVisible();
    }));
    ASSERT_TRUE(qml->click(qml->item(u"locationsAdd"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"locationFormBar"_s) != nullptr; }));
    QObject *form =
        qml->item(u"locationFormBar"_s)->parentItem()->property("form").value<QObject *>();
    ASSERT_NE(form, nullptr);
    QString kept;
    QMetaObject::invokeMethod(form, "edit", Q_RETURN_ARG(QString, kept), Q_ARG(QString, u"lat"_s),
                              Q_ARG(QString, u"-6,2088"_s));
    // The page slides in from the side: it takes a press once it stands at the window's edge.
    ASSERT_TRUE(qml->waitFor(
        [&] { return qml->item(u"locationFormBar"_s)->mapToScene(QPointF(0, 0)).x() == 0; }));
    ASSERT_TRUE(qml->click(qml->item(u"locationSubmit"_s)));
    const auto shown = [&](const QString &name) {
        QQuickItem *label = qml->item(name);
        return label && label->isVisible() ? label->property("text").toString() : QString();
    };
    EXPECT_TRUE(qml->waitFor([&] { return shown(u"location_name_error"_s) == u"Wajib diisi"_s; }))
        << QJsonDocument::fromVariant(form->property("errors")).toJson().toStdString();
    EXPECT_EQ(shown(u"location_lng_error"_s), u"Isi lintang & bujur sekaligus"_s);
    EXPECT_EQ(shown(u"location_lat_error"_s), QString());
    qml->keepScreenshot(u"location-form"_s);
}

class LocationPagesViewTest : public OperationalViewTest
{
protected:
    void openList(QSize size = QSize(1000, 1000))
    {
        // The list pushes a location's page by its screen name, as the program has it.
        velto::center::operational::install();
        qml = std::make_unique<QmlSmoke>();
        QmlSmoke::Options options;
        options.windowSize = size;
        options.initialProperties = {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{}}}}};
        ASSERT_TRUE(qml->load(
            QUrl(u"qrc:/qt/qml/Velto/Center/Operational/ProjectLocationsScreen.qml"_s), options));
        ASSERT_TRUE(qml->waitFor([&] { return shown(u"location_0"_s); }));
    }
    [[nodiscard]] bool shown(const QString &name) const
    {
        QQuickItem *found = qml->item(name);
        return found && found->isVisible();
    }
    // The page has slid in from the side and takes presses.
    [[nodiscard]] bool standing(const QString &name) const
    {
        QQuickItem *found = qml->item(name);
        return found && found->isVisible() && std::abs(found->mapToScene(QPointF(0, 0)).x()) < 0.5;
    }
};

struct StackCase
{
    const char *list;    // the list screen
    const char *row;     // its first row
    const char *bar;     // the opened page's app bar
    const char *state;   // the opened page's state
    const char *listGet; // the list's request
    const char *deleted; // the start of the delete's path
};

// A page opened from a list goes back to that list by its back arrow and after its record was
// deleted, and the list asks for its rows again; the router is never asked to leave the list.
TEST_F(LocationPagesViewTest, BackAndDeleteReturnToTheReloadedList)
{
    const StackCase cases[] = {
        {"ProjectLocationsScreen.qml", "location_0", "locationBar", "locationDetailState",
         "/center/api/v1/operational/project-locations",
         "/center/api/v1/operational/project-locations/"},
        {"ProjectsScreen.qml", "project_0", "projectBar", "projectDetailState",
         "/center/api/v1/operational/projects", "/center/api/v1/operational/projects/"}};
    int routerBacks = 0;
    velto::center::setNavigator([&](const QString &) {
        ++routerBacks;
        return true;
    });
    velto::center::operational::install();
    const auto count = [&](const QByteArray &method, const QString &path, bool prefix) {
        return std::count_if(
            backend.requests().begin(), backend.requests().end(), [&](const auto &r) {
                return r.method == method && (prefix ? r.path.startsWith(path) : r.path == path);
            });
    };
    for (const StackCase &c : cases) {
        SCOPED_TRACE(c.list);
        qml = std::make_unique<QmlSmoke>();
        QmlSmoke::Options options;
        options.windowSize = QSize(1000, 1000);
        options.initialProperties = {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{}}}}};
        ASSERT_TRUE(qml->load(
            QUrl(u"qrc:/qt/qml/Velto/Center/Operational/"_s + QString::fromUtf8(c.list)), options));
        const QString row = QString::fromUtf8(c.row);
        const QString bar = QString::fromUtf8(c.bar);
        const QString listGet = QString::fromUtf8(c.listGet);
        ASSERT_TRUE(qml->waitFor([&] { return shown(row); }));
        for (const bool remove : {false, true}) {
            const auto before = count("GET", listGet, false);
            ASSERT_TRUE(qml->click(qml->item(row)));
            ASSERT_TRUE(qml->waitFor([&] { return standing(bar); }));
            QObject *page = qml->find(QString::fromUtf8(c.state));
            ASSERT_NE(page, nullptr);
            // Shown once its record is there: the bar carries the record's name.
            ASSERT_TRUE(qml->waitFor([&] {
                auto *title = qml->item(bar)->findChild<QQuickItem *>(u"appBarTitle"_s);
                const QString text = title ? title->property("text").toString() : QString();
                return !text.isEmpty() && text != u"Lokasi projek"_s && text != u"Proyek"_s;
            }));
            if (remove)
                QMetaObject::invokeMethod(page, "remove");
            else
                QMetaObject::invokeMethod(qml->item(bar), "back");
            EXPECT_TRUE(qml->waitFor([&] { return qml->item(bar) == nullptr; }))
                << (remove ? "delete" : "back");
            EXPECT_TRUE(qml->waitFor([&] { return count("GET", listGet, false) > before; }));
            EXPECT_TRUE(shown(row));
        }
        EXPECT_EQ(count("DELETE", QString::fromUtf8(c.deleted), true), 1);
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
    }
    EXPECT_EQ(routerBacks, 0);
}

// With no location to show, the empty note offers "Tambah lokasi" to a user who may create one,
// and it opens the new location's form.
TEST_F(LocationPagesViewTest, TheEmptyListOffersTheFirstLocation)
{
    openList();
    QObject *locations = qml->find(u"projectLocationsState"_s);
    ASSERT_NE(locations, nullptr);
    QMetaObject::invokeMethod(locations, "setSearch", Q_ARG(QString, u"tidak ada di mana pun"_s));
    ASSERT_TRUE(qml->waitFor([&] { return shown(u"locationsAddFirst"_s); }));
    EXPECT_EQ(qml->item(u"locationsAddFirst"_s)->property("text").toString(), u"Tambah lokasi"_s);
    qml->keepScreenshot(u"project-locations-empty"_s);
    ASSERT_TRUE(qml->click(qml->item(u"locationsAddFirst"_s)));
    EXPECT_TRUE(qml->waitFor([&] { return shown(u"locationFormBar"_s); }));
}

// The linking sheet stands at 80 % of the window, its rows' boxes at their far end clear of the
// texts, the project already here ticked for good.
TEST_F(LocationPagesViewTest, TheLinkingSheetHoldsItsBoxesAtTheRowsEnd)
{
    openList(QSize(1000, 900));
    ASSERT_TRUE(qml->click(qml->item(u"location_0"_s)));
    ASSERT_TRUE(
        qml->waitFor([&] { return standing(u"locationBar"_s) && shown(u"locationLink"_s); }));
    QObject *sheet = qml->find(u"linkProjectsSheet"_s);
    ASSERT_NE(sheet, nullptr);
    // A press as the page settles can land before the button takes it: pressed again, as a
    // person would.
    for (int tries = 0; tries < 3 && !sheet->property("opened").toBool(); ++tries) {
        ASSERT_TRUE(qml->click(qml->item(u"locationLink"_s)));
        qml->waitFor([&] { return sheet->property("opened").toBool(); },
                     std::chrono::milliseconds(2000));
    }
    ASSERT_TRUE(qml->waitFor([&] {
        return sheet->property("opened").toBool() && shown(u"linkRow_41"_s) &&
               shown(u"linkRow_58"_s);
    }));
    EXPECT_NEAR(sheet->property("height").toReal(), 0.8 * 900, 1);
    for (const QString &name : {u"linkRow_41"_s, u"linkRow_58"_s}) {
        QQuickItem *row = qml->item(name);
        auto *box = row->property("indicator").value<QQuickItem *>();
        ASSERT_NE(box, nullptr);
        EXPECT_GE(box->x() + box->width(), row->width() - 24) << name.toStdString();
        auto *texts = row->findChild<QQuickItem *>(u"linkRowTexts"_s);
        ASSERT_NE(texts, nullptr);
        EXPECT_LE(texts->mapToItem(row, QPointF(texts->width(), 0)).x(), box->x())
            << name.toStdString();
    }
    // Kantor Pusat Jakarta holds project 41 already.
    EXPECT_TRUE(qml->item(u"linkRow_41"_s)->property("checked").toBool());
    EXPECT_FALSE(qml->item(u"linkRow_41"_s)->isEnabled());
    EXPECT_TRUE(qml->item(u"linkRow_58"_s)->isEnabled());
    qml->keepScreenshot(u"location-link-sheet"_s);
}

// Every icon a document row, a type group or an add form's header names is one glyph of the
// bundled icon font: a name the font lacks is drawn as its letters, or as nothing.
TEST(DocumentIconsView, EveryDocumentIconIsAGlyphOfTheFont)
{
    ASSERT_TRUE(velto::core::loadBundledFonts());
    QStringList names{u"image"_s, u"insert_drive_file"_s, u"link"_s, u"cloud"_s};
    for (const char *doc :
         {R"({"source": "link"})", R"({"source": "upload", "mime_type": "image/png"})",
          R"({"source": "upload", "file_name": "a.pdf"})",
          R"({"source": "upload", "file_name": "a.xlsx"})",
          R"({"source": "upload", "file_name": "a.pptx"})",
          R"({"source": "upload", "file_name": "a.docx"})",
          R"({"source": "upload", "file_name": "a.zip"})", R"({"source": "veldrive"})",
          R"({"source": "upload"})"})
        names << velto::center::operational::docGlyph(nlohmann::json::parse(doc)).first;
    for (const auto &[key, label] : velto::center::operational::documentTypes())
        names << velto::center::operational::docTypeIcon(key);
    names.removeDuplicates();
    QString items;
    for (const QString &name : names)
        items += u"KitIcon { objectName: \"icon_%1\"; glyph: \"%1\"; size: 24 }\n"_s.arg(name);
    QmlSmoke qml;
    ASSERT_TRUE(qml.loadSource(
        (u"import QtQuick\nimport Velto.Widgets\nColumn {\n"_s + items + u"}\n"_s).toUtf8(),
        {QSize(400, 2000), {}}));
    for (const QString &name : names) {
        QQuickItem *icon = qml.item(u"icon_"_s + name);
        ASSERT_NE(icon, nullptr) << name.toStdString();
        EXPECT_LE(icon->property("contentWidth").toReal(), 30) << name.toStdString();
        EXPECT_GT(icon->property("contentWidth").toReal(), 0) << name.toStdString();
    }
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

// A task card stacks its label, its title and a footer with the due date at the start and the
// assignee at the far end; a long label ends in an ellipsis inside the card instead of running
// past its edge.
TEST(TaskCardView, ALongLabelEndsWithinTheCard)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"Card.qml"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick\nimport Velto.Center.Operational\n"
               "TaskCard { width: 240; card: ({ id: \"t1\", title: \"Cat ulang ruang rapat\", "
               "priority: \"high\", label: \"Renovasi gedung kantor cabang Surabaya tahap "
               "kedua\", due: \"12 Jan\", assignee: \"Dewi Lestari\", initials: \"DL\" }) "
               "}\n");
    file.close();
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName()), {QSize(300, 200), {}}));
    QQuickItem *label = qml.item(u"taskCardLabel"_s);
    ASSERT_NE(label, nullptr);
    auto *card = qobject_cast<QQuickItem *>(qml.root());
    EXPECT_TRUE(label->property("truncated").toBool());
    const QRectF shown = label->mapRectToItem(card, label->boundingRect());
    EXPECT_GT(shown.left(), 0);
    EXPECT_LE(shown.right(), card->width());

    const auto box = [&](const QString &name) {
        QQuickItem *item = qml.item(name);
        return item ? item->mapRectToItem(card, QRectF(0, 0, item->width(), item->height()))
                    : QRectF();
    };
    const QRectF title = box(u"taskCardTitle"_s);
    const QRectF due = box(u"taskCardDue"_s);
    const QRectF assignee = box(u"taskCardAssignee"_s);
    ASSERT_FALSE(title.isEmpty());
    ASSERT_FALSE(due.isEmpty());
    ASSERT_FALSE(assignee.isEmpty());
    EXPECT_LE(shown.bottom(), title.top());
    EXPECT_GE(due.top(), title.bottom());
    EXPECT_DOUBLE_EQ(due.left(), title.left());
    EXPECT_NEAR(assignee.right(), title.right(), 0.5);
    EXPECT_GT(assignee.left(), due.right());
    EXPECT_LE(qMax(due.bottom(), assignee.bottom()), card->height());
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

} // namespace
