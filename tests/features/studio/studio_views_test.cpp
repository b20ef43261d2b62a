#include "features/studio/adjust_tool_state.h"
#include "features/studio/collage_screen_state.h"
#include "features/studio/frame_tool_state.h"
#include "features/studio/perspective_tool_state.h"
#include "features/studio/photo_studio_state.h"
#include "features/studio/studio_routes.h"

#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "core/theme/fonts.h"
#include "tests/support/await.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"
#include "widgets/back_layers.h"
#include "widgets/control_accessible.h"

#include <QAccessible>
#include <QBuffer>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::studio;
using velto::test::await;

namespace {

class StudioViewsTest : public velto::test::EnvTest
{
protected:
    StudioViewsTest()
    {
        // The pictures show the program's own faces and icons.
        (void)velto::core::loadBundledFonts();
        velto::core::FilePicker::setInstance(&picker);
    }
    ~StudioViewsTest() override { velto::core::FilePicker::setInstance(nullptr); }

    QString photo(const QString &name, QColor color)
    {
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 90);
        const QString path = await(velto::core::AppFiles::tempPath(name));
        await(velto::core::AppFiles::write(path, bytes));
        return path;
    }

    // The studio in edit mode on a photo of that colour in a 420-pixel window, loaded.
    [[nodiscard]] bool openNarrowStudio(const QString &name, QColor color)
    {
        const QVariantMap extra{
            {u"path"_s, photo(name, color)}, {u"mode"_s, u"edit"_s}, {u"askQuality"_s, false}};
        const QVariantMap route{{u"args"_s, QVariantMap{{u"extra"_s, extra}}}};
        if (!qml.load(QUrl(u"qrc:/qt/qml/Velto/Studio/PhotoStudioRoute.qml"_s),
                      {QSize(420, 800), {{u"route"_s, route}}}))
            return false;
        auto *state = qml.root()->findChild<PhotoStudioState *>();
        return state && qml.waitFor([&] { return !state->loading(); });
    }
    // Turns of the mouse wheel over the middle of a row.
    void wheelOver(QQuickItem *row, int turns)
    {
        const QPointF at = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
        for (int turn = 0; turn < turns; ++turn) {
            QWheelEvent wheel(at, at, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(qml.window(), &wheel);
        }
    }
    // The studio in edit mode on a photo in a window of 1000 pixels, loaded.
    [[nodiscard]] PhotoStudioState *openWideStudio(const QString &name)
    {
        const QVariantMap extra{{u"path"_s, photo(name, QColor(90, 160, 60))},
                                {u"mode"_s, u"edit"_s},
                                {u"askQuality"_s, false}};
        const QVariantMap route{{u"args"_s, QVariantMap{{u"extra"_s, extra}}}};
        if (!qml.load(QUrl(u"qrc:/qt/qml/Velto/Studio/PhotoStudioRoute.qml"_s),
                      {QSize(1000, 800), {{u"route"_s, route}}}))
            return nullptr;
        auto *state = qml.root()->findChild<PhotoStudioState *>();
        return state && qml.waitFor([&] { return !state->loading(); }) ? state : nullptr;
    }
    // Opens a tool of the studio's row and waits for its state to have its preview.
    template <typename Tool>
    Tool *openTool(const QString &button)
    {
        // The row may run past the window's edge: the tool's button is pressed where it is.
        QQuickItem *open = nullptr;
        if (!qml.waitFor([&] { return (open = qml.item(button)) != nullptr; }))
            return nullptr;
        QMetaObject::invokeMethod(open, "clicked");
        Tool *tool = nullptr;
        if (!qml.waitFor([&] { return (tool = qml.root()->findChild<Tool *>()) != nullptr; }))
            return nullptr;
        // The page fades and slides in: a click waits for it to stand still.
        const bool ready = qml.waitFor([&] {
            auto *page = qobject_cast<QQuickItem *>(tool->parent());
            return !tool->property("loading").toBool() && page && page->opacity() == 1 &&
                   page->mapToScene(QPointF(0, 0)).x() == 0;
        });
        return ready ? tool : nullptr;
    }
    // Whether the named control reads as chosen (checked and selected) to assistive technology.
    bool readsChosen(const QString &name)
    {
        QQuickItem *item = qml.item(name);
        QAccessibleInterface *element =
            item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        return element && element->state().checked && element->state().selected;
    }
    // The collage screen on three picked photos, all decoded.
    CollageScreenState *openCollage()
    {
        picker.answers.push_back({photo(u"k1.jpg"_s, Qt::red), photo(u"k2.jpg"_s, Qt::green),
                                  photo(u"k3.jpg"_s, Qt::blue)});
        if (!qml.load(QUrl(u"qrc:/qt/qml/Velto/Studio/CollageScreen.qml"_s),
                      {QSize(1280, 800), {}}))
            return nullptr;
        auto *state = qml.root()->findChild<CollageScreenState *>();
        const bool ready = state && qml.waitFor([&] {
            return state->loaded(0) && state->loaded(1) && state->loaded(2) &&
                   qml.property(u"collageCanvas"_s, "visible").toBool();
        });
        return ready ? state : nullptr;
    }
    // Where the named item's right edge is in the window; far right while it is not made.
    double rightEdgeOf(const QString &name)
    {
        QQuickItem *item = qml.item(name);
        return item ? item->mapToScene(QPointF(item->width(), 0)).x() : 1e9;
    }

    velto::core::FakeFilePicker picker;
    velto::test::QmlSmoke qml;
};

TEST_F(StudioViewsTest, ViewsReachTheOneStudioObjectThatCodeAwaits)
{
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Studio/PhotoStudioScreen.qml"_s),
                         {QSize(1280, 800),
                          {{u"path"_s, photo(u"studio-view.jpg"_s, QColor(40, 120, 200))},
                           {u"mode"_s, u"send"_s},
                           {u"askQuality"_s, false}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"photoStudioCaption"_s) != nullptr; }));
    QQmlComponent probe(&qml.engine());
    probe.setData("import QtQml\nimport Velto.Studio\nQtObject { property QtObject studio: "
                  "PhotoStudio }",
                  QUrl());
    std::unique_ptr<QObject> object(probe.create());
    ASSERT_TRUE(object) << probe.errorString().toStdString();
    EXPECT_EQ(object->property("studio").value<QObject *>(), &PhotoStudio::instance());
    qml.keepScreenshot(u"studio-send"_s);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(StudioViewsTest, CollageOpensWithThePickedPhotos)
{
    picker.answers.push_back(
        {photo(u"k1.jpg"_s, Qt::red), photo(u"k2.jpg"_s, Qt::green), photo(u"k3.jpg"_s, Qt::blue)});
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Studio/CollageScreen.qml"_s), {QSize(1280, 800), {}}));
    auto *canvas = qml.item(u"collageCanvas"_s);
    ASSERT_TRUE(canvas);
    ASSERT_TRUE(qml.waitFor([&] { return canvas->property("visible").toBool(); }));
    auto *state = qml.root()->findChild<CollageScreenState *>();
    ASSERT_TRUE(state);
    ASSERT_TRUE(
        qml.waitFor([&] { return state->loaded(0) && state->loaded(1) && state->loaded(2); }));
    EXPECT_EQ(state->layout().id, u"r3"_s);
    qml.keepScreenshot(u"collage"_s);
    // The layout in use reads as the chosen tile of the layout row, and a press moves it.
    velto::ui::installControlAccessibility();
    QAccessible::setActive(true);
    const QString first = u"collageLayout-"_s + state->layout().id;
    EXPECT_TRUE(readsChosen(first));
    const QVariantList layouts = state->property("layouts").toList();
    ASSERT_GE(layouts.size(), 2);
    const QString second = u"collageLayout-"_s + layouts[1].toMap().value(u"id"_s).toString();
    EXPECT_FALSE(readsChosen(second));
    ASSERT_TRUE(qml.click(qml.item(second)));
    EXPECT_TRUE(readsChosen(second));
    EXPECT_FALSE(readsChosen(first));
    QAccessible::setActive(false);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(StudioViewsTest, TheEditorsPhotoLocationShowsTheStudio)
{
    // "/editor" takes its children: without handing this one to the studio it showed the
    // not-available page.
    const QVariantMap extra{{u"path"_s, photo(u"studio-route.jpg"_s, QColor(90, 160, 60))},
                            {u"mode"_s, u"edit"_s},
                            {u"ticket"_s, u"t1"_s}};
    const QVariantMap route{{u"location"_s, u"/editor/photo"_s},
                            {u"args"_s, QVariantMap{{u"extra"_s, extra}}}};
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Editor/EditorRoutes.qml"_s),
                         {QSize(1280, 800), {{u"route"_s, route}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"photoStudioRoute"_s) != nullptr; }));
    auto *state = qml.root()->findChild<PhotoStudioState *>();
    ASSERT_TRUE(state);
    ASSERT_TRUE(qml.waitFor([&] { return !state->loading(); }));
    EXPECT_FALSE(state->failed());
    EXPECT_EQ(state->confirmLabel(), u"Simpan"_s);
    EXPECT_EQ(qml.item(u"collageRoute"_s), nullptr);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(StudioViewsTest, TheQualitySheetShowsEveryChoice)
{
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Studio/PhotoStudioScreen.qml"_s),
                         {QSize(1280, 800),
                          {{u"path"_s, photo(u"studio-quality.jpg"_s, QColor(40, 120, 200))},
                           {u"mode"_s, u"edit"_s},
                           {u"askQuality"_s, true}}}));
    auto *state = qml.root()->findChild<PhotoStudioState *>();
    ASSERT_TRUE(state);
    ASSERT_TRUE(qml.waitFor([&] { return !state->loading(); }));
    auto *sheet = qml.root()->findChild<QObject *>(u"photoStudioQualitySheet"_s);
    ASSERT_TRUE(sheet);
    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
    // Four choices under the title: well over the title's own height.
    EXPECT_GT(sheet->property("height").toDouble(), 200.0);
    EXPECT_LE(sheet->property("y").toDouble() + sheet->property("height").toDouble(), 800.0);
    EXPECT_TRUE(qml.noWarnings());
}

// The emoji sheet's skin tone and category in use read as chosen in the accessibility tree, and a
// press moves the choice to the one pressed, even a tone where no emoji shown takes one.
TEST_F(StudioViewsTest, TheEmojiToneAndCategoryInUseReadAsChosen)
{
    velto::ui::installControlAccessibility();
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Studio/PhotoStudioScreen.qml"_s),
                         {QSize(1280, 800),
                          {{u"path"_s, photo(u"studio-emoji.jpg"_s, QColor(40, 120, 200))},
                           {u"mode"_s, u"edit"_s},
                           {u"askQuality"_s, false}}}));
    auto *state = qml.root()->findChild<PhotoStudioState *>();
    ASSERT_TRUE(state);
    ASSERT_TRUE(qml.waitFor([&] { return !state->loading(); }));
    auto *sheet = qml.root()->findChild<QObject *>(u"photoStudioEmojiSheet"_s);
    ASSERT_TRUE(sheet);
    QMetaObject::invokeMethod(sheet, "openSheet");
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
    QAccessible::setActive(true);
    // The buttons of a row (the tones, the categories) that read as chosen.
    const auto chosen = [&](const QString &row, int count) {
        std::vector<int> found;
        for (int i = 0; i < count; ++i) {
            QQuickItem *button = qml.item(row + QString::number(i));
            QAccessibleInterface *element =
                button ? QAccessible::queryAccessibleInterface(button) : nullptr;
            if (element && element->state().checked && element->state().selected)
                found.push_back(i);
        }
        return found;
    };
    const QString tones = u"photoStudioEmojiTone"_s;
    const QString categories = u"photoStudioEmojiCategory"_s;
    EXPECT_EQ(chosen(tones, 6), std::vector<int>{0});
    // Nothing used yet: the first category of the table is open.
    EXPECT_EQ(chosen(categories, 9), std::vector<int>{1});
    for (QQuickItem *press : {qml.item(tones + u"2"_s), qml.item(categories + u"3"_s)}) {
        ASSERT_TRUE(press);
        ASSERT_TRUE(qml.click(press));
    }
    EXPECT_EQ(sheet->property("tone").toInt(), 2);
    EXPECT_EQ(chosen(tones, 6), std::vector<int>{2});
    EXPECT_EQ(chosen(categories, 9), std::vector<int>{3});
    // The emoji lie in the grid's element, whose place cuts off those scrolled out of sight:
    // reached where they stand they would lie under the category bar.
    QQuickItem *grid = qml.item(u"photoStudioEmojiGrid"_s);
    ASSERT_TRUE(grid);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(grid);
    ASSERT_TRUE(list && list->role() == QAccessible::List);
    const QRect gridPlace = list->rect();
    int below = 0;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface *cell = list->child(i);
        if (cell && !gridPlace.contains(cell->rect().center()))
            ++below;
    }
    EXPECT_GT(below, 0) << "the grid holds emoji it scrolled out of sight";
    QAccessible::setActive(false);
    EXPECT_TRUE(qml.noWarnings());
}

// In a narrow window the tool row is wider than the screen: the mouse wheel brings its last
// tools into view.
TEST_F(StudioViewsTest, InANarrowWindowTheWheelReachesEveryToolAndSoftwareDrawingGetsTheLightMode)
{
    ASSERT_TRUE(openNarrowStudio(u"studio-narrow.jpg"_s, QColor(40, 120, 200)));
    QQuickItem *row = qml.item(u"photoStudioTools"_s);
    ASSERT_TRUE(row);
    EXPECT_GT(rightEdgeOf(u"photoStudioTool-Bingkai"_s), 420.0);
    wheelOver(row, 6);
    ASSERT_TRUE(qml.waitFor([&] { return rightEdgeOf(u"photoStudioTool-Bingkai"_s) <= 420.0; }));
    EXPECT_LE(rightEdgeOf(u"photoStudioTool-Perspektif"_s), 420.0);
    qml.keepScreenshot(u"studio-narrow-tools"_s);

    // A window drawn in software runs no fragment program: the adjust tool says so and offers
    // the seven parameters the colour matrix can draw.
    QQuickItem *filter = qml.item(u"photoStudioTool-Filter"_s);
    ASSERT_TRUE(filter);
    QMetaObject::invokeMethod(filter, "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return qml.root()->findChild<AdjustToolState *>() != nullptr; }));
    auto *adjust = qml.root()->findChild<AdjustToolState *>();
    ASSERT_TRUE(qml.waitFor([&] { return !adjust->loading(); }));
    EXPECT_TRUE(adjust->lightMode());
    EXPECT_FALSE(qml.property(u"adjustShaded"_s, "visible").toBool());
    EXPECT_EQ(adjust->offeredKeys().size(), 7);
    // The page fades and slides in: the picture waits for it to stand still.
    qml.waitFor([&] {
        QQuickItem *page = qml.item(u"adjustTool"_s);
        return page && page->opacity() == 1 && page->mapToScene(QPointF(0, 0)).x() == 0;
    });
    qml.keepScreenshot(u"studio-narrow-adjust"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// The perspective and retouch tools open from the studio's tool row in a wide window, each with
// its own controls under the preview, and their close button brings the studio back.
TEST_F(StudioViewsTest, ThePerspectiveAndRetouchToolsOpenFromTheToolRow)
{
    const QVariantMap extra{{u"path"_s, photo(u"studio-tools.jpg"_s, QColor(90, 160, 60))},
                            {u"mode"_s, u"edit"_s},
                            {u"askQuality"_s, false}};
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Studio/PhotoStudioRoute.qml"_s),
                 {QSize(1000, 800),
                  {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"extra"_s, extra}}}}}}}));
    auto *state = qml.root()->findChild<PhotoStudioState *>();
    ASSERT_TRUE(state && qml.waitFor([&] { return !state->loading(); }));
    const struct
    {
        const char *tool;
        const char *page;
        const char *control;
        const char *picture;
    } tools[] = {{"photoStudioTool-Perspektif", "perspectiveTool", "perspectiveVertical",
                  "studio-perspective"},
                 {"photoStudioTool-Retus", "retouchTool", "retouchErase", "studio-retouch"}};
    for (const auto &t : tools) {
        SCOPED_TRACE(t.page);
        const QString page = QString::fromUtf8(t.page);
        ASSERT_TRUE(qml.click(qml.item(QString::fromUtf8(t.tool))));
        // The page fades and slides in: it is looked at once it stands still.
        ASSERT_TRUE(qml.waitFor([&] {
            QQuickItem *shown = qml.item(page);
            return shown && shown->opacity() == 1 && shown->mapToScene(QPointF(0, 0)).x() == 0;
        }));
        QQuickItem *control = qml.item(QString::fromUtf8(t.control));
        ASSERT_TRUE(control);
        EXPECT_TRUE(control->isVisible());
        qml.keepScreenshot(QString::fromUtf8(t.picture));
        ASSERT_TRUE(qml.click(qml.item(u"studioToolCancel"_s)));
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(page) == nullptr; }));
    }
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

// The frame tool's colours and styles are wider than a narrow window too: the wheel over each
// row brings its last choice in.
TEST_F(StudioViewsTest, InANarrowWindowTheWheelReachesEveryFrameColourAndStyle)
{
    ASSERT_TRUE(openNarrowStudio(u"studio-frame.jpg"_s, QColor(200, 120, 40)));
    QQuickItem *tools = qml.item(u"photoStudioTools"_s);
    ASSERT_TRUE(tools);
    wheelOver(tools, 8);
    QQuickItem *open = nullptr;
    ASSERT_TRUE(qml.waitFor([&] { return (open = qml.item(u"photoStudioTool-Bingkai"_s)); }));
    QMetaObject::invokeMethod(open, "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return qml.root()->findChild<FrameToolState *>() != nullptr; }));
    auto *frame = qml.root()->findChild<FrameToolState *>();
    ASSERT_TRUE(qml.waitFor([&] { return !frame->loading(); }));
    // "Tanpa" shows no colours: a framed style brings the colour row.
    QQuickItem *solid = qml.item(u"frameStyle-solid"_s);
    ASSERT_TRUE(solid);
    QMetaObject::invokeMethod(solid, "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return !frame->none(); }));

    const std::pair<QString, QString> rows[] = {{u"frameColors"_s, u"swatch-ffd54f"_s},
                                                {u"frameStyles"_s, u"frameStyle-paper"_s}};
    for (const auto &[rowName, last] : rows) {
        QQuickItem *row = qml.item(rowName);
        ASSERT_TRUE(row) << rowName.toStdString();
        EXPECT_GT(rightEdgeOf(last), 420.0) << last.toStdString();
        wheelOver(row, 8);
        EXPECT_TRUE(qml.waitFor([&] { return rightEdgeOf(last) <= 420.0; })) << last.toStdString();
    }
    qml.keepScreenshot(u"studio-narrow-frame"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// The paint and crop bars of a narrow window: the way out reads "Kembali" until something would
// be dropped, then "Batal"; the paint settings take their short names; mirror and reset wait
// under the crop bar's "Lainnya".
TEST_F(StudioViewsTest, InANarrowWindowTheEditorBarsUseTheirShortForms)
{
    ASSERT_TRUE(openNarrowStudio(u"studio-bars.jpg"_s, QColor(60, 140, 90)));
    auto *state = qml.root()->findChild<PhotoStudioState *>();
    const auto click = [&](const QString &name) {
        QQuickItem *item = qml.item(name);
        EXPECT_TRUE(item) << name.toStdString();
        if (item)
            QMetaObject::invokeMethod(item, "clicked");
    };
    const auto label = [&](const QString &name) { return qml.property(name, "label").toString(); };

    click(u"photoStudioTool-Gambar"_s);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"photoStudioPaintLeave"_s)->isVisible(); }));
    EXPECT_EQ(label(u"photoStudioPaintLeave"_s), u"Kembali"_s);
    click(u"photoStudioPaintMoreButton"_s);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"photoStudioPaintMore"_s)->isVisible(); }));
    EXPECT_EQ(qml.text(u"photoStudioPaintFill"_s), u"Isi"_s);
    state->editor()->addPaint(QVariantList{QPointF(0.2, 0.2), QPointF(0.8, 0.8)},
                              {{u"mode"_s, u"line"_s},
                               {u"color"_s, QColor(Qt::red)},
                               {u"width"_s, 0.02},
                               {u"fill"_s, false},
                               {u"opacity"_s, 1.0},
                               {u"heads"_s, 2}});
    EXPECT_EQ(label(u"photoStudioPaintLeave"_s), u"Batal"_s);
    qml.keepScreenshot(u"studio-narrow-paint"_s);
    click(u"photoStudioPaintLeave"_s);
    ASSERT_TRUE(qml.waitFor([&] { return !qml.item(u"photoStudioPaintLeave"_s)->isVisible(); }));
    EXPECT_EQ(state->editor()->layerCount(), 0) << "Batal keeps nothing drawn";

    click(u"photoStudioTool-Potong"_s);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"photoStudioCropLeave"_s)->isVisible(); }));
    EXPECT_EQ(label(u"photoStudioCropLeave"_s), u"Kembali"_s);
    EXPECT_FALSE(qml.item(u"photoStudioCropReset"_s)->isVisible());
    EXPECT_FALSE(qml.item(u"photoStudioCropMoreRow"_s)->isVisible());
    click(u"photoStudioCropMore"_s);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"photoStudioCropMoreRow"_s)->isVisible(); }));
    click(u"photoStudioRotate"_s);
    EXPECT_EQ(label(u"photoStudioCropLeave"_s), u"Batal"_s);
    qml.keepScreenshot(u"studio-narrow-crop"_s);
    click(u"photoStudioCropLeave"_s);
    ASSERT_TRUE(qml.waitFor([&] { return !qml.item(u"photoStudioCropLeave"_s)->isVisible(); }));

    // The text editor keeps its alignment and size under "Lainnya".
    click(u"photoStudioTool-Teks"_s);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"photoStudioTextMore"_s)->isVisible(); }));
    EXPECT_FALSE(qml.item(u"photoStudioTextSize"_s)->isVisible());
    EXPECT_FALSE(qml.item(u"photoStudioTextAlign"_s)->isVisible());
    click(u"photoStudioTextMore"_s);
    EXPECT_TRUE(qml.waitFor([&] {
        return qml.item(u"photoStudioTextSize"_s)->isVisible() &&
               qml.item(u"photoStudioTextAlign"_s)->isVisible();
    }));
    qml.keepScreenshot(u"studio-narrow-text"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// Each "Atur ulang" is off while there is nothing to reset, comes on with a change it would undo
// and goes off again once pressed: the adjust tool's per tab, the perspective tool's and the crop
// bar's.
TEST_F(StudioViewsTest, EachResetIsOffUntilThereIsSomethingToReset)
{
    PhotoStudioState *studio = openWideStudio(u"studio-reset.jpg"_s);
    ASSERT_TRUE(studio);
    const auto enabled = [&](const QString &name) {
        QQuickItem *item = qml.item(name);
        EXPECT_TRUE(item) << name.toStdString();
        return item && item->isEnabled();
    };
    const auto leaveTool = [&](const QString &page) {
        ASSERT_TRUE(qml.click(qml.item(u"studioToolCancel"_s)));
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(page) == nullptr; }));
    };

    auto *adjust = openTool<AdjustToolState>(u"photoStudioTool-Filter"_s);
    ASSERT_TRUE(adjust);
    const QString adjustReset = u"adjustReset"_s;
    EXPECT_FALSE(enabled(adjustReset));
    qml.keepScreenshot(u"studio-adjust-reset-off"_s);
    adjust->pickPreset(u"senja"_s);
    EXPECT_TRUE(enabled(adjustReset));
    // The other tab has its own reset: the preset is no business of it.
    adjust->setTab(1);
    EXPECT_FALSE(enabled(adjustReset));
    adjust->selectParam(u"contrast"_s);
    adjust->setValue(0.5);
    EXPECT_TRUE(enabled(adjustReset));
    ASSERT_TRUE(qml.click(qml.item(adjustReset)));
    EXPECT_TRUE(adjust->state().adjust.isIdentity());
    EXPECT_FALSE(enabled(adjustReset));
    adjust->setTab(0);
    EXPECT_EQ(adjust->preset(), u"senja"_s);
    adjust->setIntensity(0.4);
    ASSERT_TRUE(qml.click(qml.item(adjustReset)));
    EXPECT_EQ(adjust->preset(), u"none"_s);
    EXPECT_EQ(adjust->intensity(), 1.0);
    EXPECT_FALSE(enabled(adjustReset));
    leaveTool(u"adjustTool"_s);

    auto *persp = openTool<PerspectiveToolState>(u"photoStudioTool-Perspektif"_s);
    ASSERT_TRUE(persp);
    const QString perspReset = u"perspectiveReset"_s;
    EXPECT_FALSE(enabled(perspReset));
    persp->setActive(u"vertical"_s);
    persp->setValue(0.02); // snaps back to straight
    EXPECT_FALSE(enabled(perspReset));
    persp->setValue(0.3);
    EXPECT_TRUE(enabled(perspReset));
    ASSERT_TRUE(qml.click(qml.item(perspReset)));
    EXPECT_TRUE(persp->params().isIdentity());
    EXPECT_FALSE(enabled(perspReset));
    leaveTool(u"perspectiveTool"_s);

    const QString cropReset = u"photoStudioCropReset"_s;
    ASSERT_TRUE(qml.click(qml.item(u"photoStudioTool-Potong"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(cropReset)->isVisible(); }));
    EXPECT_FALSE(enabled(cropReset));
    ASSERT_TRUE(qml.click(qml.item(u"photoStudioRotate"_s)));
    EXPECT_TRUE(enabled(cropReset));
    qml.keepScreenshot(u"studio-crop-reset-on"_s);
    ASSERT_TRUE(qml.click(qml.item(cropReset)));
    EXPECT_EQ(studio->editor()->historyPosition(), 0);
    EXPECT_FALSE(enabled(cropReset));
    EXPECT_EQ(qml.property(u"photoStudioCropLeave"_s, "label").toString(), u"Kembali"_s);
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

// The preset, the tab and the frame style in use read as the chosen ones of their rows, and the
// crop box's corners, which are dragged, offer no press to assistive technology.
TEST_F(StudioViewsTest, TheTileInUseReadsAsChosenAndTheCropCornersOfferNoPress)
{
    velto::ui::installControlAccessibility();
    PhotoStudioState *studio = openWideStudio(u"studio-chosen.jpg"_s);
    ASSERT_TRUE(studio);
    QAccessible::setActive(true);

    auto *adjust = openTool<AdjustToolState>(u"photoStudioTool-Filter"_s);
    ASSERT_TRUE(adjust);
    EXPECT_TRUE(readsChosen(u"adjustPreset-none"_s));
    EXPECT_FALSE(readsChosen(u"adjustPreset-senja"_s));
    ASSERT_TRUE(qml.click(qml.item(u"adjustPreset-senja"_s)));
    EXPECT_TRUE(readsChosen(u"adjustPreset-senja"_s));
    EXPECT_FALSE(readsChosen(u"adjustPreset-none"_s));
    EXPECT_TRUE(readsChosen(u"adjustTab-Filter"_s));
    EXPECT_FALSE(readsChosen(u"adjustTab-Atur"_s));
    ASSERT_TRUE(qml.click(qml.item(u"adjustTab-Atur"_s)));
    EXPECT_TRUE(readsChosen(u"adjustTab-Atur"_s));
    EXPECT_FALSE(readsChosen(u"adjustTab-Filter"_s));
    ASSERT_TRUE(qml.click(qml.item(u"studioToolCancel"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"adjustTool"_s) == nullptr; }));

    ASSERT_TRUE(qml.click(qml.item(u"photoStudioTool-Potong"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"photoStudioCropReset"_s)->isVisible(); }));
    for (int corner = 0; corner < 4; ++corner) {
        SCOPED_TRACE(corner);
        QQuickItem *item = qml.item(u"photoStudioCropCorner"_s + QString::number(corner));
        ASSERT_TRUE(item);
        QAccessibleInterface *element = QAccessible::queryAccessibleInterface(item);
        ASSERT_TRUE(element);
        EXPECT_EQ(element->role(), QAccessible::Grip);
        QAccessibleActionInterface *actions = element->actionInterface();
        EXPECT_TRUE(!actions ||
                    !actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    ASSERT_TRUE(qml.click(qml.item(u"photoStudioCropLeave"_s)));

    auto *frame = openTool<FrameToolState>(u"photoStudioTool-Bingkai"_s);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(qml.click(qml.item(u"frameStyle-solid"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return !frame->none(); }));
    EXPECT_TRUE(readsChosen(u"frameStyle-solid"_s));
    EXPECT_FALSE(readsChosen(u"frameStyle-paper"_s));
    QAccessible::setActive(false);
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

// While a tool works, its page stays whatever way back is taken: "Batal" is off, Escape and the
// window's ways back are refused; once the work ends a way back takes the page off.
TEST_F(StudioViewsTest, ABusyToolRefusesEveryWayBack)
{
    ASSERT_TRUE(openWideStudio(u"studio-busy.jpg"_s));
    auto *persp = openTool<PerspectiveToolState>(u"photoStudioTool-Perspektif"_s);
    ASSERT_TRUE(persp);
    QQuickItem *page = qml.item(u"perspectiveTool"_s);
    ASSERT_TRUE(page);
    page->forceActiveFocus();
    page->setProperty("busy", true);
    EXPECT_FALSE(qml.item(u"studioToolCancel"_s)->isEnabled());
    EXPECT_FALSE(qml.item(u"studioToolApply"_s)->isEnabled());
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    EXPECT_TRUE(velto::core::BackLayers::closeTop()) << "the busy page takes the way back";
    QCoreApplication::processEvents();
    EXPECT_EQ(qml.item(u"perspectiveTool"_s), page);

    page->setProperty("busy", false);
    EXPECT_FALSE(velto::core::BackLayer::requestTop());
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"perspectiveTool"_s) == nullptr; }));
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

// The ratio chips show the collage's ratio whatever is pressed (pressing the chosen chip again
// keeps it chosen, one chip at a time), and a cell's "Atur ulang" waits until its photo moved.
TEST_F(StudioViewsTest, TheCollageRatioChipsFollowTheRatioAndTheCellResetWaitsForAMove)
{
    velto::ui::installControlAccessibility();
    CollageScreenState *collage = openCollage();
    ASSERT_TRUE(collage);
    QAccessible::setActive(true);
    collage->setTab(u"ratio"_s);
    const QStringList ratios{u"1:1"_s, u"4:5"_s, u"3:4"_s, u"9:16"_s, u"16:9"_s};
    const auto chosenRatios = [&] {
        QStringList found;
        for (const QString &r : ratios)
            if (readsChosen(u"collageRatio-"_s + r))
                found << r;
        return found;
    };
    EXPECT_EQ(chosenRatios(), QStringList{u"1:1"_s});
    for (const QString &press : {u"4:5"_s, u"3:4"_s, u"3:4"_s}) {
        SCOPED_TRACE(press.toStdString());
        ASSERT_TRUE(qml.click(qml.item(u"collageRatio-"_s + press)));
        EXPECT_EQ(chosenRatios(), QStringList{press});
    }
    EXPECT_DOUBLE_EQ(collage->ratio(), 0.75);
    QAccessible::setActive(false);

    QQuickItem *canvas = qml.item(u"collageCanvas"_s);
    ASSERT_TRUE(canvas);
    // r3 on a 3:4 canvas: the first cell is the left third.
    collage->tap(canvas->width() / 6, canvas->height() / 2);
    ASSERT_EQ(collage->selected(), 0);
    QQuickItem *reset = nullptr;
    ASSERT_TRUE(qml.waitFor([&] { return (reset = qml.item(u"collageCellReset"_s)) != nullptr; }));
    EXPECT_FALSE(reset->isEnabled());
    collage->zoomAt(canvas->width() / 6, canvas->height() / 2, 1.5);
    EXPECT_TRUE(reset->isEnabled());
    ASSERT_TRUE(qml.click(reset));
    EXPECT_FALSE(collage->selectedMoved());
    EXPECT_FALSE(reset->isEnabled());
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

// The keyboard's undo and redo step through the studio's history as its two buttons do, and
// leave it alone while a tool's page covers the studio.
TEST_F(StudioViewsTest, TheUndoKeysStepThroughTheStudiosHistory)
{
    PhotoStudioState *studio = openWideStudio(u"studio-keys.jpg"_s);
    ASSERT_TRUE(studio);
    auto *editor = studio->editor();
    const QVariantMap line{{u"mode"_s, u"line"_s}, {u"color"_s, QColor(Qt::red)},
                           {u"width"_s, 0.02},     {u"fill"_s, false},
                           {u"opacity"_s, 1.0},    {u"heads"_s, 2}};
    editor->addPaint(QVariantList{QPointF(0.2, 0.2), QPointF(0.8, 0.8)}, line);
    editor->addPaint(QVariantList{QPointF(0.8, 0.2), QPointF(0.2, 0.8)}, line);
    ASSERT_EQ(editor->historyPosition(), 2);
    const struct
    {
        QKeySequence::StandardKey key;
        int position;
    } steps[] = {{QKeySequence::Undo, 1},
                 {QKeySequence::Undo, 0},
                 {QKeySequence::Undo, 0},
                 {QKeySequence::Redo, 1}};
    for (const auto &step : steps) {
        const QKeyCombination keys = QKeySequence(step.key)[0];
        QTest::keyClick(qml.window(), keys.key(), keys.keyboardModifiers());
        EXPECT_EQ(editor->historyPosition(), step.position);
    }
    // Tab walks the bar and the tools with a ring on the one the keys act on.
    const auto focusedTool = [&] {
        QQuickItem *focused = qml.window()->activeFocusItem();
        return focused && focused->objectName().startsWith(u"photoStudioTool-"_s) ? focused
                                                                                  : nullptr;
    };
    for (int tab = 0; tab < 12 && !focusedTool(); ++tab)
        QTest::keyClick(qml.window(), Qt::Key_Tab);
    ASSERT_TRUE(focusedTool());
    EXPECT_TRUE(focusedTool()->property("visualFocus").toBool());
    qml.keepScreenshot(u"studio-tab-focus"_s);

    auto *persp = openTool<PerspectiveToolState>(u"photoStudioTool-Perspektif"_s);
    ASSERT_TRUE(persp);
    const QKeyCombination undo = QKeySequence(QKeySequence::Undo)[0];
    QTest::keyClick(qml.window(), undo.key(), undo.keyboardModifiers());
    EXPECT_EQ(editor->historyPosition(), 1) << "the tool's page covers the studio";
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

// In the send mode the caption field with the focus keeps the undo key for its own text.
TEST_F(StudioViewsTest, TheCaptionKeepsTheUndoKeyForItsText)
{
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Studio/PhotoStudioScreen.qml"_s),
                         {QSize(1000, 800),
                          {{u"path"_s, photo(u"studio-caption.jpg"_s, QColor(40, 120, 200))},
                           {u"mode"_s, u"send"_s},
                           {u"askQuality"_s, false}}}));
    auto *studio = qml.root()->findChild<PhotoStudioState *>();
    ASSERT_TRUE(studio && qml.waitFor([&] { return !studio->loading(); }));
    studio->editor()->addPaint(QVariantList{QPointF(0.2, 0.2), QPointF(0.8, 0.8)},
                               {{u"mode"_s, u"line"_s},
                                {u"color"_s, QColor(Qt::red)},
                                {u"width"_s, 0.02},
                                {u"fill"_s, false},
                                {u"opacity"_s, 1.0},
                                {u"heads"_s, 2}});
    QQuickItem *caption = qml.item(u"photoStudioCaption"_s);
    ASSERT_TRUE(caption);
    ASSERT_TRUE(qml.click(caption));
    ASSERT_TRUE(qml.waitFor([&] { return caption->hasActiveFocus(); }));
    for (const char c : {'h', 'a', 'l', 'o'})
        QTest::keyClick(qml.window(), c);
    ASSERT_EQ(caption->property("text").toString(), u"halo"_s);
    const QKeyCombination undo = QKeySequence(QKeySequence::Undo)[0];
    QTest::keyClick(qml.window(), undo.key(), undo.keyboardModifiers());
    EXPECT_NE(caption->property("text").toString(), u"halo"_s);
    EXPECT_EQ(studio->editor()->historyPosition(), 1);
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

// The close button leaves at once while nothing was changed; with a step in the history it asks
// "Tutup editor?" first, where "Batal" keeps the studio open and "Tutup" leaves without a result.
TEST_F(StudioViewsTest, TheCloseButtonAsksOnlyWhenTheHistoryHasSteps)
{
    const auto open = [&](const QString &name) {
        return qml.load(QUrl(u"qrc:/qt/qml/Velto/Studio/PhotoStudioScreen.qml"_s),
                        {QSize(1000, 800),
                         {{u"path"_s, photo(name, QColor(40, 120, 200))},
                          {u"mode"_s, u"edit"_s},
                          {u"askQuality"_s, false}}});
    };
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        ASSERT_TRUE(open(changed ? u"studio-close-2.jpg"_s : u"studio-close-1.jpg"_s));
        auto *studio = qml.root()->findChild<PhotoStudioState *>();
        ASSERT_TRUE(studio && qml.waitFor([&] { return !studio->loading(); }));
        QSignalSpy finished(qml.root(), SIGNAL(finished(QVariant)));
        QObject *dialog = qml.find(u"photoStudioCloseDialog"_s);
        ASSERT_TRUE(dialog);
        if (changed)
            studio->editor()->addPaint(QVariantList{QPointF(0.2, 0.2), QPointF(0.8, 0.8)},
                                       {{u"mode"_s, u"line"_s},
                                        {u"color"_s, QColor(Qt::red)},
                                        {u"width"_s, 0.02},
                                        {u"fill"_s, false},
                                        {u"opacity"_s, 1.0},
                                        {u"heads"_s, 2}});
        ASSERT_TRUE(qml.click(qml.item(u"photoStudioClose"_s)));
        if (!changed) {
            EXPECT_EQ(finished.size(), 1);
            EXPECT_FALSE(dialog->property("opened").toBool());
            continue;
        }
        ASSERT_TRUE(qml.waitFor([&] { return dialog->property("opened").toBool(); }));
        EXPECT_EQ(dialog->property("title").toString(), u"Tutup editor?"_s);
        EXPECT_EQ(dialog->property("message").toString(),
                  u"Perubahan pada foto ini belum disimpan dan akan hilang."_s);
        QMetaObject::invokeMethod(dialog, "answered", Q_ARG(bool, false));
        QMetaObject::invokeMethod(dialog, "close");
        QCoreApplication::processEvents();
        EXPECT_EQ(finished.size(), 0) << "Batal keeps the studio";
        // The dialog's scrim goes with its closing: the next click reaches the studio.
        ASSERT_TRUE(qml.waitFor([&] { return !dialog->property("visible").toBool(); }));
        ASSERT_TRUE(qml.click(qml.item(u"photoStudioClose"_s)));
        ASSERT_TRUE(qml.waitFor([&] { return dialog->property("opened").toBool(); }));
        QMetaObject::invokeMethod(dialog, "answered", Q_ARG(bool, true));
        ASSERT_TRUE(qml.waitFor([&] { return finished.size() == 1; }));
        EXPECT_TRUE(finished.first().first().toMap().isEmpty()) << "no result";
    }
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

} // namespace

// An emoji below the grid's sight ("😐", in the second column, where the open category's tab
// stands under it) is no element there to press; the wheel brings it up, and a click where it
// then shows puts it on the photo and closes the sheet.
TEST_F(StudioViewsTest, AnEmojiBelowTheGridsSightIsPressedWhereTheWheelBringsIt)
{
    velto::ui::installControlAccessibility();
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Studio/PhotoStudioScreen.qml"_s),
                         {QSize(1280, 900),
                          {{u"path"_s, photo(u"studio-emoji-wheel.jpg"_s, QColor(40, 120, 200))},
                           {u"mode"_s, u"edit"_s},
                           {u"askQuality"_s, false}}}));
    auto *state = qml.root()->findChild<PhotoStudioState *>();
    ASSERT_TRUE(state);
    ASSERT_TRUE(qml.waitFor([&] { return !state->loading(); }));
    auto *sheet = qml.root()->findChild<QObject *>(u"photoStudioEmojiSheet"_s);
    ASSERT_TRUE(sheet);
    QMetaObject::invokeMethod(sheet, "openSheet");
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
    QAccessible::setActive(true);
    QQuickItem *grid = qml.item(u"photoStudioEmojiGrid"_s);
    ASSERT_TRUE(grid);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(grid);
    ASSERT_TRUE(list && list->role() == QAccessible::List);
    const auto neutral = [&]() -> QRect {
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface *cell = list->child(i);
            if (cell && cell->text(QAccessible::Name) == u"😐"_s)
                return cell->rect();
        }
        return {};
    };
    ASSERT_FALSE(neutral().isNull());
    EXPECT_FALSE(list->rect().contains(neutral().center()));
    const qreal top = grid->property("contentY").toReal();
    wheelOver(grid, 1);
    ASSERT_TRUE(qml.waitFor([&] {
        return grid->property("contentY").toReal() > top && !grid->property("moving").toBool();
    }));
    ASSERT_TRUE(list->rect().contains(neutral().center()));
    QTest::mouseClick(qml.window(), Qt::LeftButton, Qt::NoModifier,
                      qml.window()->mapFromGlobal(neutral().center()));
    EXPECT_TRUE(qml.waitFor([&] { return !sheet->property("opened").toBool(); }));
    EXPECT_EQ(state->editor()->property("layerCount").toInt(), 1);
    QAccessible::setActive(false);
    EXPECT_TRUE(qml.noWarnings());
}

// The label page of the sticker sheet: two columns of cells 2.4 times as wide as high with 14
// pixels between them both ways and no extra margin at the right; each tap is a layer of its own.
TEST_F(StudioViewsTest, TheLabelCellsKeepTheirRatioAndGapsAndEachTapAddsALayer)
{
    PhotoStudioState *state = openWideStudio(u"studio-labels.jpg"_s);
    ASSERT_TRUE(state);
    auto *sheet = qml.root()->findChild<QObject *>(u"photoStudioStickerSheet"_s);
    ASSERT_TRUE(sheet);
    const auto openLabels = [&] {
        sheet->setProperty("labels", true);
        QMetaObject::invokeMethod(sheet, "open");
        return qml.waitFor([&] { return sheet->property("opened").toBool(); });
    };
    ASSERT_TRUE(openLabels());
    QQuickItem *first = qml.item(u"photoStudioLabel-VELTO"_s);
    QQuickItem *second = qml.item(u"photoStudioLabel-Mantap!"_s);
    QQuickItem *third = qml.item(u"photoStudioLabel-Selesai"_s);
    ASSERT_TRUE(first && second && third);
    auto *grid = qobject_cast<QQuickItem *>(first->parentItem()->parentItem()->parentItem());
    ASSERT_TRUE(grid);
    const QRectF a = first->mapRectToScene(first->boundingRect());
    const QRectF b = second->mapRectToScene(second->boundingRect());
    const QRectF c = third->mapRectToScene(third->boundingRect());
    const QRectF all = grid->mapRectToScene(grid->boundingRect());
    EXPECT_NEAR(a.width() / a.height(), 2.4, 1e-6);
    EXPECT_NEAR(b.width(), a.width(), 1e-6);
    EXPECT_NEAR(b.left() - a.right(), 14, 1e-6);
    EXPECT_NEAR(c.top() - a.bottom(), 14, 1e-6);
    EXPECT_NEAR(a.left(), all.left(), 1e-6);
    EXPECT_NEAR(b.right(), all.right(), 1e-6);

    const int before = state->editor()->layerCount();
    ASSERT_TRUE(qml.click(first));
    ASSERT_TRUE(qml.waitFor([&] { return !sheet->property("visible").toBool(); }));
    ASSERT_TRUE(openLabels());
    ASSERT_TRUE(qml.click(qml.item(u"photoStudioLabel-VELTO"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return state->editor()->layerCount() == before + 2; }));
    EXPECT_TRUE(qml.noWarnings());
}
