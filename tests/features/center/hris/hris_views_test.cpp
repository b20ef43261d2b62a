// The HR and finance screens over the demo back-end's HR world: each loads without a QML warning
// and shows what a person looks for first. Pictures land in VELTO_SCREENSHOT_DIR.
#include "core/api/auth_image_provider.h"
#include "core/theme/fonts.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_nav.h"
#include "features/center/departments/department_cache.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/image_bytes.h"
#include "tests/support/qml_smoke.h"
#include "tools/demo_backend/demo_hris.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <map>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::CenterQuery;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace {

struct ScreenCase
{
    const char *view;
    const char *tabs;   // the tab bar to switch, "" for none
    const char *marker; // what shows once the screen has its data
    const char *picture;
};

class HrisViewTest : public velto::test::ApiTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    HrisViewTest() : center(*client)
    {
        allowSlowAnswers();
        // The pictures show the program's own faces and icons.
        (void)velto::core::loadBundledFonts();
        signIn();
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        CenterApi::setInstance(&center);
        velto::center::DepartmentCache::instance().reset();
        velto::center::setNavigator([](const QString &) { return true; });
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       velto::test::demoData(u"center_auth_me.json"_s));
        // The demo's records are dated from today.
        env.clock.shiftWallClock(
            std::chrono::milliseconds(env.clock.now().msecsTo(QDateTime::currentDateTimeUtc())));
        velto::demo::installDemoHris(backend, velto::test::demoDataDir());
    }
    ~HrisViewTest() override
    {
        if (qml) {
            EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        }
        qml.reset();
        velto::center::DepartmentCache::instance().reset();
        velto::center::setNavigator({});
        velto::core::VeltoColors::use(false);
        CenterApi::setInstance(nullptr);
    }

    CenterApi center;
    std::unique_ptr<QmlSmoke> qml;
};

TEST_P(HrisViewTest, ShowsTheDemoData)
{
    const ScreenCase &c = GetParam();
    const QString view = QString::fromUtf8(c.view);
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    QSize size(1000, 1100);
    if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
        size.setWidth(width);
    options.windowSize = size;
    if (view == u"EmployeeProfilePage.qml"_s) {
        // The page is pushed from a screen whose gate has loaded the session.
        velto::test::await(center.loadSession());
        options.initialProperties = {{u"employeeId"_s, u"e-101"_s}};
    } else if (view == u"ReimbursementDetailScreen.qml"_s) {
        // A paid claim: its journey of three steps with their notes.
        options.initialProperties = {
            {u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"id"_s, u"rb-35"_s}}}}}};
    } else
        options.initialProperties = {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap()}}}};
    qml->engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Hris/"_s + view), options));
    if (*c.tabs) {
        const QString tabs = QString::fromUtf8(c.tabs);
        ASSERT_TRUE(qml->waitFor([&] {
            QQuickItem *found = qml->item(tabs);
            return found && found->isVisible();
        })) << c.tabs;
        qml->item(tabs)->setProperty("currentIndex", 1);
    }
    const QString marker = QString::fromUtf8(c.marker);
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *found = qml->item(marker);
        return found && found->isVisible();
    })) << marker.toStdString();
    qml->waitFor([] { return false; }, std::chrono::milliseconds(300));
    if (view == u"ReimbursementDetailScreen.qml"_s) {
        // Each step's title stands beside its dot, with or without a note under it.
        qreal left = -1;
        for (const QString &step : {u"Diajukan"_s, u"Disetujui"_s, u"Dibayar"_s}) {
            QQuickItem *title = qml->item(u"claimStep_"_s + step);
            ASSERT_NE(title, nullptr) << step.toStdString();
            const qreal x = title->mapToScene(QPointF(0, 0)).x();
            if (left < 0)
                left = x;
            EXPECT_DOUBLE_EQ(x, left) << step.toStdString();
        }
        EXPECT_LT(left, 120);
    }
    qml->keepScreenshot(QString::fromUtf8(c.picture));
}

// A receipt picture keeps the tile's round corners, and its remove button is the small round
// one in the top right corner.
TEST_F(HrisViewTest, AReceiptPictureHasRoundCornersAndASmallRemoveButton)
{
    QTemporaryDir dir;
    QImage red(200, 200, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString path = dir.filePath(u"struk.png"_s);
    ASSERT_TRUE(red.save(path));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    backend.on("GET", u"/center/api/v1/files/struk.png"_s,
               [png](const auto &, velto::test::Responder r) { r.bytes(200, png, "image/png"); });
    // A picture still on this computer, and one stored on the Center.
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored" : "local");
        qml = std::make_unique<QmlSmoke>();
        qml->engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
        QmlSmoke::Options options;
        options.windowSize = QSize(96, 104);
        options.initialProperties = {{u"path"_s, stored ? u"struk.png"_s : path},
                                     {u"name"_s, u"struk.png"_s},
                                     {u"image"_s, true},
                                     {u"stored"_s, stored},
                                     {u"removable"_s, true}};
        ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Hris/ReceiptTile.qml"_s), options));
        QQuickItem *remove = qml->item(u"receiptRemove"_s);
        ASSERT_TRUE(remove && remove->isVisible());
        EXPECT_LE(remove->width(), 28);
        EXPECT_EQ(remove->width(), remove->height());
        const QRectF at = remove->mapRectToScene(QRectF(0, 0, remove->width(), remove->height()));
        EXPECT_GT(at.left(), 96 / 2);
        EXPECT_LT(at.top(), 104 / 4);

        // The corner pixels are outside the round corners, the edge beside them inside: with
        // shaders and on the software scene graph alike.
        QImage shown;
        ASSERT_TRUE(qml->waitFor([&] {
            shown = qml->window()->grabWindow();
            return shown.pixelColor(48, 103) == QColor(Qt::red) &&
                   shown.pixelColor(48, 60) == QColor(Qt::red);
        }));
        EXPECT_NE(shown.pixelColor(1, 103), QColor(Qt::red));
        EXPECT_NE(shown.pixelColor(1, 1), QColor(Qt::red));
        qml->keepScreenshot(stored ? u"center-receipt-tile-stored"_s : u"center-receipt-tile"_s);
    }
}

// Asked for its second tab, the page opens on it. At a desk the claims answer the keyboard: the
// menu key picks a focused claim, Space adds the next one, Escape lets go of them, and a focused
// count filters as a tap does.
TEST_F(HrisViewTest, ClaimsArePickedAndFilteredFromTheKeyboard)
{
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    options.windowSize = QSize(1000, 1100);
    options.initialProperties = {
        {u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"tab"_s, 1}}}}}};
    qml->engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    ASSERT_TRUE(
        qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Hris/ReimbursementsScreen.qml"_s), options));
    QObject *inbox = nullptr;
    QList<QQuickItem *> claims;
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *tab = qml->item(u"claims_inbox"_s);
        inbox = tab ? tab->findChild<QObject *>(u"reimbList_inbox"_s) : nullptr;
        claims.clear();
        for (const QString &title : {u"Taksi ke bandara"_s, u"Makan siang klien"_s})
            if (QQuickItem *claim = qml->item(u"claim_"_s + title); claim && claim->isVisible())
                claims.append(claim);
        return inbox && claims.size() == 2;
    }));
    const auto selected = [&] { return inbox->property("selection").toStringList().size(); };
    EXPECT_EQ(qml->property(u"reimbursementTabs"_s, "currentIndex").toInt(), 1);

    claims.at(0)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml->window(), Qt::Key_Menu);
    EXPECT_EQ(selected(), 1);
    claims.at(1)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml->window(), Qt::Key_Space);
    EXPECT_EQ(selected(), 2);
    QTest::keyClick(qml->window(), Qt::Key_Escape);
    EXPECT_EQ(selected(), 0);

    QQuickItem *ready = nullptr;
    ASSERT_TRUE(qml->waitFor([&] {
        ready = qml->item(u"claimTile_approved"_s);
        return ready && ready->isVisible();
    }));
    ready->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(ready->hasActiveFocus());
    QTest::keyClick(qml->window(), Qt::Key_Space);
    EXPECT_EQ(inbox->property("status").toString(), u"approved"_s);
}

// The register's figures take the keyboard: Space on "Belum setor" filters as a tap does.
TEST_F(HrisViewTest, TheTaxFiguresFilterFromTheKeyboard)
{
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    options.windowSize = QSize(1000, 1100);
    options.initialProperties = {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap()}}}};
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Hris/TaxesScreen.qml"_s), options));
    QQuickItem *unpaid = nullptr;
    ASSERT_TRUE(qml->waitFor([&] {
        unpaid = qml->item(u"taxFigure_unpaid"_s);
        return unpaid && unpaid->isVisible() && unpaid->height() > 0;
    }));
    unpaid->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(unpaid->hasActiveFocus());
    QTest::keyClick(qml->window(), Qt::Key_Space);
    const QVariantList chips = qml->property(u"taxesState"_s, "statusChips").toList();
    ASSERT_FALSE(chips.isEmpty());
    EXPECT_EQ(chips.first().toMap().value(u"label"_s).toString(), u"Belum setor"_s);
}

// A receipt is opened from the keyboard as by a click.
TEST_F(HrisViewTest, AReceiptOpensWithSpaceAndEnter)
{
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    options.windowSize = QSize(96, 104);
    options.initialProperties = {{u"path"_s, u"nota.pdf"_s}, {u"name"_s, u"nota.pdf"_s}};
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Hris/ReceiptTile.qml"_s), options));
    auto *tile = qobject_cast<QQuickItem *>(qml->root());
    ASSERT_NE(tile, nullptr);
    QSignalSpy opened(tile, SIGNAL(opened()));
    tile->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tile->hasActiveFocus());
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(qml->window(), key);
    EXPECT_EQ(opened.size(), 3);
}

// A tax record's page: the type tag stands whole in the hero, the status pills at their own
// width.
TEST_F(HrisViewTest, TheTaxPageShowsItsTagWholeAndItsPillsAtTheirWidth)
{
    velto::test::await(center.loadSession());
    // The demo's open PPh 4(2) falls due on the 15th of this month: a month on, it is overdue
    // whatever day the test runs.
    env.clock.shiftWallClock(std::chrono::days(31));
    QString id;
    CenterQuery query;
    query.emplace_back(u"per_page"_s, Json(100));
    for (const Json &row : velto::test::await(center.page(u"/hris/finance/taxes"_s, query)).rows)
        if (row.value("tax_type", "") == "pph4_2" && row.value("payment_status", "") == "unpaid" &&
            row.value("is_overdue", false))
            id = QString::fromStdString(row.value("id", ""));
    ASSERT_FALSE(id.isEmpty());
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    QSize size(1000, 1100);
    if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
        size.setWidth(width);
    options.windowSize = size;
    options.initialProperties = {{u"recordId"_s, id}};
    qml->engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Hris/TaxDetailView.qml"_s), options));
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *pill = qml->item(u"taxPill_Status setor"_s);
        return pill && pill->isVisible() && qml->item(u"taxTag"_s);
    }));
    EXPECT_TRUE(qml->text(u"taxTag"_s).startsWith(u"PPH 4(2)"_s))
        << qml->text(u"taxTag"_s).toStdString();
    // Whole as drawn once laid out: the label is as wide as its text measures in its own font
    // (an overdue record, with "Terlambat" beside the tag).
    QQuickItem *tag = qml->item(u"taxTag"_s);
    const qreal advance = QFontMetricsF(tag->property("font").value<QFont>())
                              .horizontalAdvance(qml->text(u"taxTag"_s));
    EXPECT_TRUE(qml->waitFor([&] { return tag->width() + 0.5 >= advance; }))
        << tag->width() << " for " << advance;
    EXPECT_FALSE(qml->property(u"taxTag"_s, "truncated").toBool());
    for (const QString &pill : {u"taxPill_Status setor"_s, u"taxPill_Status lapor"_s}) {
        QQuickItem *shown = qml->item(pill);
        ASSERT_NE(shown, nullptr) << pill.toStdString();
        EXPECT_LT(shown->width(), size.width() / 3.0) << pill.toStdString();
        EXPECT_NEAR(shown->width(), shown->implicitWidth(), 1) << pill.toStdString();
    }
    qml->waitFor([] { return false; }, std::chrono::milliseconds(300));
    qml->keepScreenshot(u"tax-detail"_s);
}

// A new record saved before it has an amount stops at the check, whose note stands at the end of
// the form: the form turns to it, so that the press shows why.
TEST_F(HrisViewTest, ASaveStoppedByTheCheckTurnsTheFormToItsNote)
{
    velto::test::await(center.loadSession());
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    options.windowSize = QSize(1000, 700);
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Hris/TaxFormView.qml"_s), options));
    QQuickItem *save = qml->item(u"taxSave"_s);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->property("text").toString(), u"Simpan · Rp0"_s);
    const int posts = backend.count("POST", u"/center/api/v1/hris/finance/taxes"_s);
    QMetaObject::invokeMethod(save, "clicked");
    QQuickItem *note = qml->item(u"taxFormError"_s);
    ASSERT_TRUE(note);
    ASSERT_TRUE(qml->waitFor([&] { return note->isVisible(); }));
    EXPECT_EQ(qml->root()->findChild<QObject *>(u"taxFormState"_s)->property("errorText"),
              u"Isi DPP dan tarif agar nominal pajak terhitung."_s);
    // Laid out at the end of the form, its whole box shows above the bar of the save button.
    EXPECT_TRUE(qml->waitFor([&] {
        const QPointF foot = note->mapToItem(save, QPointF(0, note->height()));
        return note->y() > 500 && foot.y() <= 0 && note->mapToScene(QPointF(0, 0)).y() > 0;
    })) << note->y()
        << " " << note->mapToScene(QPointF(0, 0)).y();
    EXPECT_EQ(backend.count("POST", u"/center/api/v1/hris/finance/taxes"_s), posts);
}

// The due date and the project, once set, end in a clear button instead of their icon; a click on
// it empties the field and does not open its picker.
TEST_F(HrisViewTest, TaxFormDueDateAndProjectClearFromTheirField)
{
    velto::test::await(center.loadSession());
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    // Tall enough for both fields to lie above the bar of the save button.
    options.windowSize = QSize(1000, 1400);
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Hris/TaxFormView.qml"_s), options));
    QObject *form = qml->root()->findChild<QObject *>(u"taxFormState"_s);
    ASSERT_TRUE(form);
    QQuickItem *due = qml->item(u"tapBoxClear_Jatuh tempo"_s);
    QQuickItem *project = qml->item(u"tapBoxClear_Proyek"_s);
    ASSERT_TRUE(due && project);
    // A new record starts with its suggested due date and no project.
    ASSERT_TRUE(qml->waitFor([&] { return due->isVisible(); }));
    EXPECT_FALSE(project->isVisible());
    EXPECT_EQ(due->property("tooltip").toString(), u"Kosongkan Jatuh tempo"_s);
    ASSERT_TRUE(qml->click(due));
    ASSERT_TRUE(qml->waitFor([&] { return !due->isVisible(); }));
    EXPECT_EQ(form->property("dueText").toString(), QString());

    QMetaObject::invokeMethod(
        form, "pickProject",
        Q_ARG(QVariantMap, QVariantMap({{u"id"_s, u"p1"_s}, {u"name"_s, u"Gedung A"_s}})));
    ASSERT_TRUE(qml->waitFor([&] { return project->isVisible(); }));
    EXPECT_EQ(project->property("tooltip").toString(), u"Kosongkan Proyek"_s);
    qml->keepScreenshot(u"tax-form-project"_s);
    ASSERT_TRUE(qml->click(project));
    ASSERT_TRUE(qml->waitFor([&] { return !project->isVisible(); }));
    EXPECT_EQ(form->property("projectName").toString(), QString());
    // Neither press opened a picker over the form.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/operational/projects"_s), 0);
    qml->keepScreenshot(u"tax-form-cleared"_s);

    // Enter in the DPP passes on to the rate; a click beside the fields ends the typing.
    QQuickItem *base = qml->item(u"taxBaseField"_s);
    QQuickItem *rate = qml->item(u"taxRateField"_s);
    ASSERT_TRUE(base && rate);
    ASSERT_TRUE(qml->click(base));
    ASSERT_TRUE(qml->waitFor([&] { return base->hasActiveFocus(); }));
    QTest::keyClick(qml->window(), Qt::Key_Return);
    ASSERT_TRUE(qml->waitFor([&] { return rate->hasActiveFocus(); }));
    const QPointF beside = base->mapToScene(QPointF(base->width() + 60, -20));
    QTest::mouseClick(qml->window(), Qt::LeftButton, {}, beside.toPoint());
    ASSERT_TRUE(qml->waitFor([&] { return !rate->hasActiveFocus(); }));

    // A new amount fades in over the old one and ends fully drawn.
    QQuickItem *amount = qml->item(u"taxComputed"_s);
    ASSERT_TRUE(amount);
    QMetaObject::invokeMethod(form, "editBase", Q_ARG(QString, u"1000000"_s));
    EXPECT_EQ(qml->text(u"taxComputed"_s), u"Rp20.000"_s);
    ASSERT_TRUE(qml->waitFor([&] { return amount->opacity() == 1.0; }));
}

// An empty claim sent stops at the check, whose note is the form's last row, below what shows:
// the form turns to it, so that the press shows why, and nothing is sent.
TEST_F(HrisViewTest, AnEmptyClaimSentTurnsTheFormToItsNote)
{
    velto::test::await(center.loadSession());
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    options.windowSize = QSize(1000, 700);
    ASSERT_TRUE(
        qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Hris/ReimbursementFormView.qml"_s), options));
    QQuickItem *submit = qml->item(u"claimSubmit"_s);
    QQuickItem *note = qml->item(u"claimError"_s);
    ASSERT_TRUE(submit && note);
    const int posts = backend.count("POST", u"/center/api/v1/hris/reimbursements"_s);
    QMetaObject::invokeMethod(submit, "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return note->isVisible(); }));
    EXPECT_EQ(qml->root()->findChild<QObject *>(u"reimbursementFormState"_s)->property("errorText"),
              u"Judul minimal 2 karakter."_s);
    // Laid out below the window's height, its whole box shows above the bar of the button.
    EXPECT_TRUE(qml->waitFor([&] {
        const QPointF foot = note->mapToItem(submit, QPointF(0, note->height()));
        return note->y() > 600 && foot.y() <= 0 && note->mapToScene(QPointF(0, 0)).y() > 0;
    })) << note->y()
        << " " << note->mapToScene(QPointF(0, 0)).y();
    qml->keepScreenshot(u"claim-form-refused"_s);
    EXPECT_EQ(backend.count("POST", u"/center/api/v1/hris/reimbursements"_s), posts);
}

// "Lihat pratinjau" on an empty payslip form stops at the check, whose note is the form's last
// row, far below what shows: the form turns to it, stays the form, and nothing is sent.
TEST_F(HrisViewTest, AnEmptyPayslipPreviewTurnsTheFormToItsNote)
{
    velto::test::await(center.loadSession());
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    options.windowSize = QSize(1000, 700);
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Hris/PayrollCreateView.qml"_s), options));
    QQuickItem *submit = qml->item(u"composerSubmit"_s);
    QQuickItem *note = qml->item(u"composerError"_s);
    ASSERT_TRUE(submit && note);
    EXPECT_EQ(submit->property("text").toString(), u"Lihat pratinjau"_s);
    QMetaObject::invokeMethod(submit, "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return note->isVisible(); }));
    QObject *composer = qml->root()->findChild<QObject *>(u"payrollComposer"_s);
    EXPECT_EQ(composer->property("errorText"), u"Pilih karyawan."_s);
    EXPECT_FALSE(composer->property("preview").toBool());
    EXPECT_TRUE(qml->waitFor([&] {
        const QPointF foot = note->mapToItem(submit, QPointF(0, note->height()));
        return note->y() > 600 && foot.y() <= 0 && note->mapToScene(QPointF(0, 0)).y() > 0;
    })) << note->y()
        << " " << note->mapToScene(QPointF(0, 0)).y();
    qml->keepScreenshot(u"payslip-form-refused"_s);
    EXPECT_EQ(backend.count("POST", u"/center/api/v1/hris/payroll"_s), 0);
}

// The employee form over a screen outside the Center goes down with that screen, and a form
// opened again replaces the one shown: neither way does a binding of its page read a form that
// is gone (the fixture fails on any QML warning).
TEST_F(HrisViewTest, TheEmployeeFormGoesDownWithItsPage)
{
    velto::test::await(center.loadSession());
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    options.windowSize = QSize(1000, 800);
    ASSERT_TRUE(qml->loadSource(R"(import QtQuick
import Velto.Center.Hris

Item {
    property alias screenShown: screen.active

    Loader {
        id: screen

        anchors.fill: parent
        sourceComponent: EmployeeFormHost {
            objectName: "formHost"
        }
    }
}
)",
                                options));
    QQuickItem *host = qml->item(u"formHost"_s);
    ASSERT_TRUE(host);
    const auto openedPage = [&](QQuickItem *before) {
        QQuickItem *page = nullptr;
        qml->waitFor([&] {
            page = qml->item(u"employeeFormPage"_s);
            return page && page != before && page->isVisible();
        });
        return page != before ? page : nullptr;
    };
    QMetaObject::invokeMethod(host, "openNew");
    QQuickItem *first = openedPage(nullptr);
    ASSERT_TRUE(first);
    QMetaObject::invokeMethod(host, "openNew");
    ASSERT_TRUE(openedPage(first));
    qml->root()->setProperty("screenShown", false);
    EXPECT_TRUE(qml->waitFor([&] { return qml->item(u"employeeFormPage"_s) == nullptr; }));
    // What was left to go later has gone.
    qml->waitFor([] { return false; }, std::chrono::milliseconds(100));
}

// A bonus approved from its sheet goes out once: chosen again while the first is on its way, or
// deleted meanwhile, nothing more is sent; once answered the tab reads the bonuses again.
TEST_F(HrisViewTest, ABonusActionFromItsSheetIsSentOnce)
{
    velto::test::await(center.loadSession());
    std::optional<velto::test::Responder> held;
    int patches = 0;
    backend.onPrefix("PATCH", u"/center/api/v1/hris/bonuses/"_s,
                     [&held, &patches](const auto &, velto::test::Responder r) {
                         ++patches;
                         held = r;
                     });
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    options.windowSize = QSize(1000, 900);
    options.initialProperties = {{u"employeeId"_s, u"e-101"_s}};
    ASSERT_TRUE(
        qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Hris/EmployeeProfilePage.qml"_s), options));
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *tabs = qml->item(u"employeeTabs"_s);
        return tabs && tabs->isVisible();
    }));
    qml->item(u"employeeTabs"_s)->setProperty("currentIndex", 1);
    // A choice of the bonus's sheet, pressed once the sheet stands open; true once it closed.
    const auto choose = [&](const QString &label) {
        QQuickItem *row = nullptr;
        QObject *sheet = qml->find(u"bonusSheet"_s);
        QQuickItem *choice = nullptr;
        if (!sheet ||
            !qml->waitFor([&] { return (row = qml->item(u"bonus_0"_s)) && row->isVisible(); }) ||
            !qml->click(row) || !qml->waitFor([&] { return sheet->property("opened").toBool(); }) ||
            !(choice = qml->item(u"sheetRow_"_s + label)) || !qml->click(choice))
            return false;
        return qml->waitFor([&] { return !sheet->property("visible").toBool(); });
    };
    const QString bonuses = u"/center/api/v1/hris/employees/e-101/bonuses"_s;
    ASSERT_TRUE(choose(u"Setujui"_s));
    ASSERT_TRUE(qml->waitFor([&] { return held.has_value(); }));
    const int loads = backend.count("GET", bonuses);
    ASSERT_TRUE(choose(u"Setujui"_s));
    ASSERT_TRUE(choose(u"Hapus"_s));
    QQuickItem *confirm = nullptr;
    ASSERT_TRUE(qml->waitFor(
        [&] { return (confirm = qml->item(u"confirmOk"_s)) && confirm->isVisible(); }));
    qml->click(confirm);
    held->json(200, {{"success", true}});
    ASSERT_TRUE(qml->waitFor([&] { return backend.count("GET", bonuses) == loads + 1; }));
    EXPECT_EQ(patches, 1);
    for (const auto &request : backend.requests())
        EXPECT_NE(request.method, "DELETE") << request.path.toStdString();
}

// An employee's photo on another host is fetched without the user's token; one among the
// Center's stored files gets it.
TEST_F(HrisViewTest, AnAvatarOnAnotherHostGetsNoToken)
{
    // The same test server under another host name: not one of the program's hosts.
    const QString foreign =
        backend.address(u"/elsewhere/foto.png"_s).replace(u"127.0.0.1"_s, u"localhost"_s);
    backend.on("GET", u"/center/api/v1/hris/employees"_s, [foreign](const auto &, auto r) {
        r.json(
            200,
            {{"success", true},
             {"data",
              {{{"id", "x-1"}, {"full_name", "Foto Luar"}, {"avatar_url", foreign.toStdString()}},
               {{"id", "x-2"},
                {"full_name", "Foto Dalam"},
                {"avatar_url", "/files/avatars/x-2.png"}}}},
             {"meta", {{"page", 1}, {"per_page", 20}, {"total", 2}}}});
    });
    std::map<QString, QByteArray> tokens;
    const auto png = [&tokens](const velto::test::RecordedRequest &request,
                               velto::test::Responder r) {
        tokens[request.path.contains(u"elsewhere"_s) ? u"foreign"_s : u"own"_s] =
            request.header("authorization");
        r.bytes(200, velto::test::solidImageBytes(4, 4, Qt::darkGreen), "image/png");
    };
    backend.onRaw("GET", u"/elsewhere/foto.png"_s, png);
    backend.on("GET", u"/center/api/v1/files/avatars/x-2.png"_s, png);

    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    options.windowSize = QSize(1000, 900);
    options.initialProperties = {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap()}}}};
    qml->engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Hris/EmployeesScreen.qml"_s), options));
    ASSERT_TRUE(qml->waitFor([&] { return tokens.size() == 2; }));
    EXPECT_EQ(tokens.at(u"foreign"_s), QByteArray());
    EXPECT_EQ(tokens.at(u"own"_s), "Bearer akses-1");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, HrisViewTest,
    ::testing::Values(
        ScreenCase{"EmployeesScreen.qml", "", "employee_Dewi Contoh", "employees"},
        ScreenCase{"EmployeeProfilePage.qml", "", "contact_email", "employee"},
        ScreenCase{"EmployeeProfilePage.qml", "employeeTabs", "currentNet", "compensation"},
        ScreenCase{"FinanceScreen.qml", "", "financeNet", "finance"},
        ScreenCase{"FinanceScreen.qml", "financeTabs", "record_Penjualan paket layanan tahunan",
                   "finance-records"},
        ScreenCase{"SubscriptionsScreen.qml", "", "bill_Domain perusahaan", "subscriptions"},
        ScreenCase{"TaxesScreen.qml", "", "taxTotal", "taxes"},
        ScreenCase{"ReimbursementFormScreen.qml", "", "claimSubmit", "claim-form"},
        ScreenCase{"ReimbursementDetailScreen.qml", "", "claimAmount", "claim-detail"}),
    [](const auto &info) {
        std::string name = info.param.picture;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
