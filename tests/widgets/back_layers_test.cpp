#include "widgets/back_layers.h"

#include "core/router/router_rules.h"
#include "core/router/safe_go_router.h"
#include "core/theme/fonts.h"
#include "core/theme/velto_palette.h"
#include "tests/support/qml_smoke.h"
#include "widgets/desktop_layout.h"
#include "widgets/leave_guard.h"

#include <QFile>
#include <QJSEngine>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::BackLayers;
using velto::core::LeaveGuard;
using velto::core::SafeGoRouter;
using velto::test::QmlSmoke;

namespace {

// A page with a sheet, a dialog and the window's toast, and the window's back handling.
constexpr const char *kLayers = R"(
import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

Rectangle {
    color: VeltoColors.paper
    focus: true
    // Escape that nothing in the page took, as the application's root hands it on.
    Keys.onEscapePressed: event => {
        event.accepted = layers.back();
    }

    Label {
        anchors.centerIn: parent
        text: "Halaman lowongan"
        color: VeltoColors.text
    }
    Button {
        objectName: "under"
        property int presses: 0
        anchors.bottom: parent.bottom
        width: parent.width
        height: 120
        text: "Foto / video"
        onClicked: presses += 1
    }
    BottomActionBar {
        objectName: "bar"
        visible: false
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Button {
            width: parent.width
            text: "Ajukan reimbursement"
        }
    }
    BackLayers {
        id: layers

        objectName: "backLayers"
    }
    ToastHost {
        objectName: "toasts"
    }
    VeltoSheet {
        objectName: "sheet"
        title: "Ajukan lamaran"

        Label {
            width: parent.width
            padding: 24
            wrapMode: Text.Wrap
            text: "Lampirkan CV terbaru Anda lalu kirim lamaran ke tim rekrutmen."
            color: VeltoColors.text
        }
        Item {
            width: 1
            height: 160
        }
    }
    ToolTip {
        objectName: "tip"
        text: "Kirim lamaran"
    }
    ConfirmDialog {
        objectName: "dialog"
        title: "Buang perubahan?"
        message: "Isian lamaran belum dikirim."
        confirmLabel: "Buang"
        destructive: true
    }
}
)";

class BackLayersTest : public ::testing::Test
{
protected:
    void SetUp() override { load(QSize(1280, 800)); }
    void TearDown() override
    {
        EXPECT_TRUE(qml->noWarnings());
        velto::core::VeltoColors::use(false);
    }

    void load(QSize size)
    {
        qml.reset();
        qml = std::make_unique<QmlSmoke>();
        QFile file(dir.filePath(u"Layers.qml"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kLayers);
        file.close();
        ASSERT_TRUE(qml->load(QUrl::fromLocalFile(file.fileName()), {size, {}}));
        // The page has the keyboard, as a page of the program's window has.
        qml->window()->requestActivate();
        qobject_cast<QQuickItem *>(qml->root())->forceActiveFocus();
        layers = qobject_cast<BackLayers *>(qml->find(u"backLayers"_s));
        ASSERT_NE(layers, nullptr);
        layers->setBack([this] {
            ++pageBacks;
            return true;
        });
    }
    QObject *popup(const QString &name) const { return qml->find(name); }
    bool open(const QString &name)
    {
        QMetaObject::invokeMethod(popup(name), "open");
        return qml->waitFor([&] { return popup(name)->property("opened").toBool(); });
    }
    bool closed(const QString &name)
    {
        return qml->waitFor([&] { return !popup(name)->property("visible").toBool(); });
    }
    void toast(const QString &text)
    {
        QMetaObject::invokeMethod(popup(u"toasts"_s), "show", Q_ARG(QVariant, text),
                                  Q_ARG(bool, false), Q_ARG(QString, QString()),
                                  Q_ARG(QVariant, QVariant()));
    }
    // The window's popup layer, where every sheet, dialog and overlay is drawn.
    QQuickItem *overlay() const
    {
        for (QQuickItem *child : qml->window()->contentItem()->childItems()) {
            if (child->inherits("QQuickOverlay"))
                return child;
        }
        return nullptr;
    }
    // The child of the overlay that holds item, or null when item is not drawn in the overlay.
    QQuickItem *layerOf(QQuickItem *item) const
    {
        for (; item && item->parentItem(); item = item->parentItem()) {
            if (item->parentItem() == overlay())
                return item;
        }
        return nullptr;
    }

    QTemporaryDir dir;
    std::unique_ptr<QmlSmoke> qml;
    BackLayers *layers = nullptr;
    int pageBacks = 0;
};

// The toast is drawn in the window's popup layer above an open sheet and dialog, in both themes
// and widths; it stays up while they open and close.
TEST_F(BackLayersTest, AToastShowsAboveEveryOpenSheetAndDialog)
{
    // The program's typefaces and icon font, as its window has them.
    ASSERT_TRUE(velto::core::loadBundledFonts());
    for (const bool dark : {false, true}) {
        for (const int width : {1280, 420}) {
            SCOPED_TRACE(width);
            velto::core::VeltoColors::use(dark);
            load(QSize(width, 800));
            ASSERT_TRUE(open(u"sheet"_s));
            toast(u"Lamaran terkirim ke tim rekrutmen."_s);
            QQuickItem *box = qml->item(u"toast"_s);
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(qml->waitFor([&] { return box->isVisible(); }));
            QQuickItem *toastLayer = layerOf(box);
            QQuickItem *sheetLayer = layerOf(qml->item(u"sheetTitle"_s));
            ASSERT_NE(toastLayer, nullptr);
            ASSERT_NE(sheetLayer, nullptr);
            EXPECT_GT(toastLayer->z(), sheetLayer->z());
            // Inside the window, clear of its bottom edge, no wider than a sheet.
            const QRectF shown = box->mapRectToScene(box->boundingRect());
            EXPECT_LE(shown.bottom(), 800);
            EXPECT_LE(shown.width(), 560);
            EXPECT_GE(shown.left(), 0);
            qml->keepScreenshot(u"toast-over-sheet-"_s + (dark ? u"dark-"_s : u"light-"_s) +
                                QString::number(width));

            ASSERT_TRUE(open(u"dialog"_s));
            EXPECT_GT(toastLayer->z(), layerOf(qml->item(u"confirmTitle"_s))->z());
            EXPECT_TRUE(box->isVisible());
            EXPECT_TRUE(qml->noWarnings());
        }
    }
}

// Escape, Alt+Left and the mouse's back button close the top-most layer only; the page goes
// back only once none is open, and a toast is not a layer.
TEST_F(BackLayersTest, EachWayBackClosesOnlyTheTopMostLayer)
{
    const std::function<void()> ways[] = {
        [this] { QTest::keyClick(qml->window(), Qt::Key_Escape); },
        [this] { QTest::keyClick(qml->window(), Qt::Key_Left, Qt::AltModifier); },
        [this] { QTest::mouseClick(qml->window(), Qt::BackButton, {}, QPoint(20, 20)); },
    };
    int way = 0;
    for (const auto &back : ways) {
        SCOPED_TRACE(way++);
        pageBacks = 0;
        ASSERT_TRUE(open(u"sheet"_s));
        ASSERT_TRUE(open(u"dialog"_s));
        QSignalSpy answered(popup(u"dialog"_s), SIGNAL(answered(bool)));
        toast(u"Tersimpan"_s);
        // The pointer rests on a button: its tooltip shows over the dialog, and is no layer.
        ASSERT_TRUE(open(u"tip"_s));

        back();
        ASSERT_TRUE(closed(u"dialog"_s));
        ASSERT_EQ(answered.size(), 1);
        EXPECT_FALSE(answered[0][0].toBool());
        EXPECT_TRUE(popup(u"sheet"_s)->property("opened").toBool());
        EXPECT_EQ(pageBacks, 0);

        back();
        ASSERT_TRUE(closed(u"sheet"_s));
        EXPECT_EQ(pageBacks, 0);
        EXPECT_TRUE(popup(u"toasts"_s)->property("showing").toBool());

        // A closing dialog hands the keys back to the window's content, as the program's window
        // (an ApplicationWindow) does to the page; this test's plain window keeps them itself.
        qobject_cast<QQuickItem *>(qml->root())->forceActiveFocus();
        back();
        EXPECT_EQ(pageBacks, 1);
    }
}

// A sheet that takes no swipes just now (its heading under the pointer, a list pulled to refresh)
// still closes on Escape with the keyboard inside it: the drawer itself would ignore the key.
TEST_F(BackLayersTest, EscapeClosesASheetThatTakesNoSwipesJustNow)
{
    ASSERT_TRUE(open(u"sheet"_s));
    QObject *sheet = popup(u"sheet"_s);
    sheet->setProperty("interactive", false);
    QQuickItem *inside = sheet->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(inside, nullptr);
    inside->forceActiveFocus();
    QTest::keyClick(qml->window(), Qt::Key_Escape);
    EXPECT_TRUE(closed(u"sheet"_s));
    EXPECT_EQ(pageBacks, 0);
}

// Something that opens on the page (search) first clears every layer over it, top-most first;
// a layer holding unsaved work asks, and only its let-go closes it and opens the page's thing;
// a layer that may not be closed this way keeps it shut.
TEST_F(BackLayersTest, ClearingForThePageClosesEveryLayerAndAsksAGuardedOne)
{
    ASSERT_TRUE(open(u"sheet"_s));
    ASSERT_TRUE(open(u"dialog"_s));
    QSignalSpy answered(popup(u"dialog"_s), SIGNAL(answered(bool)));
    int runs = 0;
    EXPECT_TRUE(BackLayers::clearForPage(*qml->window(), [&] { ++runs; }));
    EXPECT_EQ(runs, 0); // cleared at once: the caller goes on itself
    ASSERT_TRUE(closed(u"dialog"_s));
    ASSERT_TRUE(closed(u"sheet"_s));
    ASSERT_EQ(answered.size(), 1);
    EXPECT_FALSE(answered[0][0].toBool());
    EXPECT_TRUE(BackLayers::clearForPage(*qml->window(), [&] { ++runs; }));

    // A full-window page with unsaved work in it, and one that only its own button closes.
    QQmlComponent pages(qmlEngine(qml->root()));
    pages.setData(R"(
import QtQuick
import QtQuick.Controls
import Velto.Widgets

Item {
    property alias guard: guard
    property alias editor: editor
    property alias locked: locked

    Popup {
        id: editor
        parent: Overlay.overlay
        width: 400
        height: 300
        modal: true
        closePolicy: Popup.CloseOnEscape

        Item {
            LeaveGuard {
                id: guard
                active: true
            }
        }
    }
    Popup {
        id: locked
        parent: Overlay.overlay
        modal: true
        closePolicy: Popup.NoAutoClose
    }
}
)",
                  QUrl(u"qrc:/guarded.qml"_s));
    std::unique_ptr<QObject> made(pages.create(qmlContext(qml->root())));
    ASSERT_TRUE(made) << pages.errorString().toStdString();
    qobject_cast<QQuickItem *>(made.get())->setParentItem(qobject_cast<QQuickItem *>(qml->root()));
    auto *editor = made->property("editor").value<QObject *>();
    auto *guard = made->property("guard").value<LeaveGuard *>();
    ASSERT_NE(guard, nullptr);
    QSignalSpy asked(guard, &LeaveGuard::asked);
    QMetaObject::invokeMethod(editor, "open");
    ASSERT_TRUE(qml->waitFor([&] { return editor->property("opened").toBool(); }));
    EXPECT_FALSE(BackLayers::clearForPage(*qml->window(), [&] { ++runs; }));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(editor->property("visible").toBool());
    EXPECT_EQ(runs, 0);
    guard->proceed();
    EXPECT_EQ(runs, 1);
    ASSERT_TRUE(qml->waitFor([&] { return !editor->property("visible").toBool(); }));

    auto *locked = made->property("locked").value<QObject *>();
    QMetaObject::invokeMethod(locked, "open");
    ASSERT_TRUE(qml->waitFor([&] { return locked->property("opened").toBool(); }));
    EXPECT_FALSE(BackLayers::clearForPage(*qml->window(), [&] { ++runs; }));
    EXPECT_TRUE(locked->property("visible").toBool());
    EXPECT_EQ(runs, 1);
    QMetaObject::invokeMethod(locked, "close");
    ASSERT_TRUE(qml->waitFor([&] { return !locked->property("visible").toBool(); }));
}

// A layer that is still rising is already the top-most: Escape closes it, not the sheet beneath;
// one that is fading out is no longer a layer, so the next Escape reaches the sheet.
TEST_F(BackLayersTest, EscapeReachesALayerStillRisingAndPassesOneFadingOut)
{
    ASSERT_TRUE(open(u"sheet"_s));
    QObject *dialog = popup(u"dialog"_s);
    QSignalSpy answered(dialog, SIGNAL(answered(bool)));
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(dialog->property("visible").toBool());
    ASSERT_FALSE(dialog->property("opened").toBool()) << "the dialog rose at once";
    QTest::keyClick(qml->window(), Qt::Key_Escape);
    ASSERT_TRUE(closed(u"dialog"_s));
    EXPECT_EQ(answered.size(), 1);
    EXPECT_TRUE(popup(u"sheet"_s)->property("opened").toBool());

    ASSERT_TRUE(open(u"dialog"_s));
    QMetaObject::invokeMethod(dialog, "close");
    QTest::keyClick(qml->window(), Qt::Key_Escape);
    ASSERT_TRUE(closed(u"sheet"_s));
    EXPECT_EQ(pageBacks, 0);
}

// An overlay that is not a popup (the camera) closes on a way back after the popups above it and
// before the page.
TEST_F(BackLayersTest, AnOverlayInThePageClosesAfterPopupsAndBeforeThePage)
{
    velto::core::BackLayer camera;
    QSignalSpy requested(&camera, &velto::core::BackLayer::requested);
    camera.setActive(true);
    ASSERT_TRUE(open(u"sheet"_s));
    QTest::keyClick(qml->window(), Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(closed(u"sheet"_s));
    EXPECT_EQ(requested.size(), 0);
    QTest::keyClick(qml->window(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(requested.size(), 1);
    EXPECT_EQ(pageBacks, 0);
    camera.setActive(false);
    QTest::keyClick(qml->window(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(requested.size(), 1);
    EXPECT_EQ(pageBacks, 1);
}

// A toast without an action only shows: a press on it reaches what lies beneath.
TEST_F(BackLayersTest, AToastWithoutActionLetsPressesThrough)
{
    toast(u"Status dibagikan"_s);
    QQuickItem *box = qml->item(u"toast"_s);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(qml->waitFor([&] { return box->isVisible(); }));
    const QPoint centre = box->mapToScene(box->boundingRect().center()).toPoint();
    QTest::mouseClick(qml->window(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(qml->find(u"under"_s)->property("presses").toInt(), 1);
}

// A click on the dimmed page beside an open sheet closes the sheet and reaches nothing beneath:
// the button there (which would open a sheet again) is not pressed.
TEST_F(BackLayersTest, AClickOnTheDimBesideASheetClosesItAndReachesNothingBeneath)
{
    QQuickItem *under = qml->item(u"under"_s);
    const QPoint beside = under->mapToScene(QPointF(40, under->height() / 2)).toPoint();
    ASSERT_TRUE(open(u"sheet"_s));
    QQuickItem *body = qml->item(u"sheetScroller"_s);
    ASSERT_FALSE(body->mapRectToScene(body->boundingRect()).contains(beside));
    QTest::mouseClick(qml->window(), Qt::LeftButton, {}, beside);
    ASSERT_TRUE(closed(u"sheet"_s));
    EXPECT_EQ(under->property("presses").toInt(), 0);
    // Once the sheet has gone the page answers again.
    QTest::mouseClick(qml->window(), Qt::LeftButton, {}, beside);
    EXPECT_EQ(under->property("presses").toInt(), 1);
}

// A toast with an action stays until it is used or dismissed: its close button takes it away,
// and so does Escape with the keyboard on one of its buttons, without the page going back.
TEST_F(BackLayersTest, AnActionToastIsDismissedByItsCloseAndByEscape)
{
    QObject *host = popup(u"toasts"_s);
    const auto showAction = [&] {
        QMetaObject::invokeMethod(
            host, "show", Q_ARG(QVariant, u"Lokasi terkirim ke Budi Santoso"_s), Q_ARG(bool, false),
            Q_ARG(QString, u"Buka"_s), Q_ARG(QVariant, QVariant()));
        return qml->waitFor([&] {
            QQuickItem *close = qml->item(u"toastClose"_s);
            return close && close->isVisible();
        });
    };
    ASSERT_TRUE(showAction());
    QQuickItem *close = qml->item(u"toastClose"_s);
    QTest::mouseClick(qml->window(), Qt::LeftButton, {},
                      close->mapToScene(close->boundingRect().center()).toPoint());
    ASSERT_TRUE(qml->waitFor([&] { return !host->property("showing").toBool(); }));

    for (const QString &button : {u"toastAction"_s, u"toastClose"_s}) {
        SCOPED_TRACE(button.toStdString());
        ASSERT_TRUE(showAction());
        qml->item(button)->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(qml->item(button)->hasActiveFocus());
        QTest::keyClick(qml->window(), Qt::Key_Escape);
        ASSERT_TRUE(qml->waitFor([&] { return !host->property("showing").toBool(); }));
    }
    EXPECT_EQ(pageBacks, 0);
    // A toast without an action leaves by itself and offers no close.
    toast(u"Tersimpan"_s);
    EXPECT_FALSE(qml->item(u"toastClose"_s)->isVisible());
}

// A standing toast floats above the page's bottom bar, follows it when the bar comes and goes,
// and F6 takes the keyboard to its buttons.
TEST_F(BackLayersTest, AnActionToastStandsAboveTheBottomBarAndF6ReachesIt)
{
    QObject *host = popup(u"toasts"_s);
    QQuickItem *bar = qml->item(u"bar"_s);
    ASSERT_NE(bar, nullptr);
    bar->setVisible(true);
    QMetaObject::invokeMethod(host, "show", Q_ARG(QVariant, u"Lokasi terkirim ke Budi Santoso"_s),
                              Q_ARG(bool, false), Q_ARG(QString, u"Buka"_s),
                              Q_ARG(QVariant, QVariant()));
    QQuickItem *box = qml->item(u"toast"_s);
    ASSERT_TRUE(qml->waitFor([&] { return box->isVisible(); }));
    const auto bottomOf = [](QQuickItem *item) {
        return item->mapToScene({0, item->height()}).y();
    };
    const qreal barTop = bar->mapToScene({0, 0}).y();
    EXPECT_LE(bottomOf(box), barTop);

    // The next screen has no bar: the toast goes down to the page's bottom.
    bar->setVisible(false);
    ASSERT_TRUE(qml->waitFor([&] { return bottomOf(box) > barTop; }));
    bar->setVisible(true);
    ASSERT_TRUE(qml->waitFor([&] { return bottomOf(box) <= barTop; }));

    QTest::keyClick(qml->window(), Qt::Key_F6);
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"toastAction"_s)->hasActiveFocus(); }));
    QTest::keyClick(qml->window(), Qt::Key_Escape);
    ASSERT_TRUE(qml->waitFor([&] { return !host->property("showing").toBool(); }));
    EXPECT_EQ(pageBacks, 0);
}

// A page with unsaved work on the router's real stacks: the sidebar, the window's back (through
// the router) and the mouse's back button ask; only a let-go leaves.
class LeaveGuardViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rules.setStatus(velto::core::AuthStatus::SignedIn);
        rules.router().start();
        QmlSmoke::Options options;
        options.windowSize = QSize(1000, 700);
        options.initialProperties = {{u"router"_s, QVariant::fromValue(&rules.router())}};
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Widgets/RouterView.qml"_s), options));
        velto::core::DesktopLayout::instance().setRouter(&rules.router());
        layers = std::make_unique<BackLayers>();
        layers->setParentItem(qml.window()->contentItem());
        layers->setBack([this] { return rules.router().pop(); });
    }
    void TearDown() override
    {
        velto::core::DesktopLayout::instance().setRouter(nullptr);
        EXPECT_TRUE(qml.noWarnings());
    }
    [[nodiscard]] int rootDepth() const
    {
        return qml.item(u"rootStack"_s)->property("depth").toInt();
    }
    [[nodiscard]] QObject *topPage() const
    {
        return qml.item(u"rootStack"_s)->property("currentItem").value<QObject *>();
    }

    velto::core::RouterRules rules;
    QmlSmoke qml;
    std::unique_ptr<BackLayers> layers;
};

TEST_F(LeaveGuardViewTest, EveryWayOutAsksAndOnlyALetGoLeaves)
{
    ASSERT_TRUE(rules.router().push(u"/drive"_s));
    ASSERT_EQ(rootDepth(), 2);
    auto *page = qobject_cast<QQuickItem *>(topPage());
    ASSERT_NE(page, nullptr);
    // Declared in the page, as a view declares it.
    LeaveGuard guard(page);
    guard.classBegin();
    guard.componentComplete();
    QSignalSpy asked(&guard, &LeaveGuard::asked);
    guard.setActive(true);

    const std::function<void()> ways[] = {
        [] { velto::core::DesktopLayout::instance().openEntry(u"/chat"_s); },
        [] { velto::core::DesktopLayout::instance().openEntry(u"/drive"_s); },
        [this] { EXPECT_TRUE(rules.router().pop()); },
        [this] { QTest::keyClick(qml.window(), Qt::Key_Left, Qt::AltModifier); },
        [this] { QTest::mouseClick(qml.window(), Qt::BackButton, {}, QPoint(20, 20)); },
    };
    int count = 0;
    for (const auto &way : ways) {
        SCOPED_TRACE(count);
        way();
        EXPECT_EQ(asked.size(), ++count);
        EXPECT_TRUE(guard.isPending());
        guard.cancel();
        EXPECT_EQ(rootDepth(), 2);
        EXPECT_EQ(rules.router().topLocation(), u"/drive"_s);
    }

    // The page's own back arrow asks the same question, and runs only when let go; without
    // work to lose it runs at once.
    QJSEngine &js = qml.engine();
    js.globalObject().setProperty(u"ownBacks"_s, 0);
    const QJSValue ownBack = js.evaluate(u"(function() { ownBacks += 1; })"_s);
    guard.tryLeave(ownBack);
    EXPECT_EQ(asked.size(), ++count);
    guard.cancel();
    EXPECT_EQ(js.globalObject().property(u"ownBacks"_s).toInt(), 0);
    LeaveGuard idle(page);
    idle.classBegin();
    idle.componentComplete();
    idle.tryLeave(ownBack);
    EXPECT_EQ(js.globalObject().property(u"ownBacks"_s).toInt(), 1);

    // "Buang": the held way out (the mouse's back button) goes on, and the page is gone.
    QTest::mouseClick(qml.window(), Qt::BackButton, {}, QPoint(20, 20));
    EXPECT_EQ(asked.size(), ++count);
    guard.proceed();
    ASSERT_TRUE(qml.waitFor([&] { return rootDepth() == 1; }));
    EXPECT_EQ(rules.router().topLocation(), u"/"_s);
}

// A question still open when another navigation runs (a notification pushes a page over the
// guarded one) holds nothing: "Buang" afterwards runs no stale way out over the new page, and
// the covered page still asks when a later navigation would take it away, which then goes on.
TEST_F(LeaveGuardViewTest, AQuestionOverrunByAnotherNavigationHoldsNothingStale)
{
    QJSEngine &js = qml.engine();
    const QJSValue ownBack = js.evaluate(u"(function() { ownBacks += 1; })"_s);
    struct Way
    {
        const char *name;
        std::function<void(LeaveGuard &)> ask;
    };
    const Way ways[] = {
        {"the window's back, held by the router", [this](LeaveGuard &) { rules.router().pop(); }},
        {"the page's own back arrow", [&](LeaveGuard &guard) { guard.tryLeave(ownBack); }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        js.globalObject().setProperty(u"ownBacks"_s, 0);
        rules.router().go(u"/"_s);
        ASSERT_TRUE(rules.router().push(u"/drive"_s));
        ASSERT_TRUE(qml.waitFor([&] { return rootDepth() == 2; }));
        auto *page = qobject_cast<QQuickItem *>(topPage());
        ASSERT_NE(page, nullptr);
        // Declared in the page, and gone with it.
        const QPointer<LeaveGuard> guard = new LeaveGuard(page);
        guard->classBegin();
        guard->componentComplete();
        QSignalSpy asked(guard.get(), &LeaveGuard::asked);
        guard->setActive(true);
        // The page's question, which the void question closes.
        QQmlComponent dialog(&qml.engine());
        dialog.setData("import QtQml\nQtObject { property int closes: 0; "
                       "function close() { closes += 1; } }",
                       QUrl());
        std::unique_ptr<QObject> question(dialog.create());
        ASSERT_NE(question, nullptr) << dialog.errorString().toStdString();
        guard->setQuestion(question.get());

        way.ask(*guard);
        ASSERT_EQ(asked.size(), 1);
        ASSERT_TRUE(guard->isPending());
        EXPECT_EQ(question->property("closes").toInt(), 0);
        ASSERT_TRUE(rules.router().push(u"/drive/gallery"_s));
        EXPECT_FALSE(guard->isPending());
        EXPECT_FALSE(rules.router().isLeavePending());
        EXPECT_EQ(question->property("closes").toInt(), 1);
        guard->proceed();
        EXPECT_EQ(rules.router().topLocation(), u"/drive/gallery"_s);
        EXPECT_EQ(rootDepth(), 3);
        EXPECT_EQ(js.globalObject().property(u"ownBacks"_s).toInt(), 0);

        // The sidebar from the page on top: the covered page's work is asked about, and "Buang"
        // carries the navigation on.
        velto::core::DesktopLayout::instance().openEntry(u"/chat"_s);
        EXPECT_EQ(asked.size(), 2);
        EXPECT_EQ(rules.router().topLocation(), u"/drive/gallery"_s);
        guard->proceed();
        EXPECT_EQ(rules.router().topLocation(), u"/chat"_s);
        ASSERT_TRUE(qml.waitFor([&] { return rootDepth() == 1; }));
    }
}

// The sidebar entry of the area one is on builds that area's first page again (its own inner
// pages and state start over); another entry replaces the location as before.
TEST_F(LeaveGuardViewTest, TheSidebarEntryOfTheShownAreaReturnsToItsFirstPage)
{
    auto &layout = velto::core::DesktopLayout::instance();
    layout.openEntry(u"/drive"_s);
    ASSERT_TRUE(qml.waitFor([&] { return rootDepth() == 1; }));
    QPointer<QObject> first = topPage();
    ASSERT_NE(first, nullptr);
    layout.openEntry(u"/drive"_s);
    ASSERT_TRUE(qml.waitFor([&] { return topPage() != first.data(); }));
    EXPECT_EQ(rootDepth(), 1);
    EXPECT_EQ(rules.router().topLocation(), u"/drive"_s);
}

// A router page whose own page stack takes pages above its first: one behind an app bar with a
// back arrow (inside a stack of its own, as the signing page is), one without, one holding
// unsaved work; and a stack with a pushed page that is hidden (another branch's).
constexpr const char *kInnerPages = R"(
import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

Item {
    id: root

    property int arrowBacks: 0

    function open(kind: string) {
        pages.push(kind === "bar" ? barPage : kind === "guarded" ? guardedPage : kind === "asking" ? askingPage : plainPage);
    }

    BackLayers {
        id: layers

        objectName: "backLayers"
    }

    Item {
        objectName: "routePage"
        anchors.fill: parent

        StackView {
            id: pages

            objectName: "pages"
            anchors.fill: parent
            initialItem: Rectangle {
                color: VeltoColors.paper
            }
        }
        StackView {
            objectName: "hiddenPages"
            visible: false
            anchors.fill: parent
            initialItem: Item {}
            Component.onCompleted: push(blankPage)
        }
    }
    Component {
        id: barPage

        Rectangle {
            color: VeltoColors.paper

            StackView {
                anchors.fill: parent
                initialItem: Item {
                    BigAppBar {
                        width: parent.width
                        title: "Tanda tangani surat"
                        canGoBack: true
                        onBack: {
                            root.arrowBacks += 1;
                            pages.pop();
                        }
                    }
                }
            }
        }
    }
    Component {
        id: blankPage

        Item {}
    }
    // Its arrow asks for the window's back, as some pages' arrows do.
    Component {
        id: askingPage

        Item {
            BigAppBar {
                width: parent.width
                title: "Ringkasan hari ini"
                canGoBack: true
                onBack: layers.back()
            }
        }
    }
    Component {
        id: plainPage

        Rectangle {
            color: VeltoColors.paper
        }
    }
    Component {
        id: guardedPage

        Rectangle {
            color: VeltoColors.paper

            LeaveGuard {
                objectName: "guard"
                active: true
            }
        }
    }
}
)";

TEST(InnerPagesTest, APagePushedInsideTheShownPageGoesBackOneStepAsItsArrowDoes)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"InnerPages.qml"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kInnerPages);
    file.close();
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName()), {QSize(1280, 800), {}}));
    QQuickWindow &window = *qml.window();
    QObject *root = qml.root();
    QQuickItem *pages = qml.item(u"pages"_s);
    ASSERT_NE(pages, nullptr);
    const auto settled = [&](int depth) {
        return qml.waitFor([&] {
            return pages->property("depth").toInt() == depth && !pages->property("busy").toBool();
        });
    };
    // Nothing pushed in the shown stack (the hidden one does not count): the router's own back
    // is next.
    EXPECT_FALSE(BackLayers::backInnerPage(window));

    // Behind an app bar: its back arrow runs, once.
    QMetaObject::invokeMethod(root, "open", Q_ARG(QString, u"bar"_s));
    ASSERT_TRUE(settled(2));
    EXPECT_TRUE(BackLayers::backInnerPage(window));
    ASSERT_TRUE(settled(1));
    EXPECT_EQ(root->property("arrowBacks").toInt(), 1);

    // Without a bar the page is taken off.
    QMetaObject::invokeMethod(root, "open", Q_ARG(QString, u"plain"_s));
    ASSERT_TRUE(settled(2));
    EXPECT_TRUE(BackLayers::backInnerPage(window));
    ASSERT_TRUE(settled(1));

    // An arrow that asks for the window's back comes back here: the page is taken off, once.
    auto *layers = qobject_cast<BackLayers *>(qml.find(u"backLayers"_s));
    ASSERT_NE(layers, nullptr);
    int windowBacks = 0;
    layers->setBack([&] {
        ++windowBacks;
        return BackLayers::backInnerPage(window);
    });
    QMetaObject::invokeMethod(root, "open", Q_ARG(QString, u"asking"_s));
    ASSERT_TRUE(settled(2));
    EXPECT_TRUE(BackLayers::backInnerPage(window));
    ASSERT_TRUE(settled(1));
    EXPECT_EQ(windowBacks, 1);

    // Unsaved work: the guard asks and the page stays until the person lets the work go.
    QMetaObject::invokeMethod(root, "open", Q_ARG(QString, u"guarded"_s));
    ASSERT_TRUE(settled(2));
    auto *guard = qobject_cast<LeaveGuard *>(qml.find(u"guard"_s));
    ASSERT_NE(guard, nullptr);
    QSignalSpy asked(guard, &LeaveGuard::asked);
    EXPECT_TRUE(BackLayers::backInnerPage(window));
    EXPECT_EQ(asked.size(), 1);
    guard->cancel();
    EXPECT_EQ(pages->property("depth").toInt(), 2);
    EXPECT_TRUE(BackLayers::backInnerPage(window));
    EXPECT_EQ(asked.size(), 2);
    guard->proceed();
    ASSERT_TRUE(settled(1));
    EXPECT_FALSE(BackLayers::backInnerPage(window));
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
