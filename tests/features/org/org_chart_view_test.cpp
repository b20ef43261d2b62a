#include "features/org/chart_view.h"
#include "features/org/org_api.h"
#include "features/org/org_structure_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace velto::org {
namespace {

// A head and a position of two holders under it.
const char *const kTwoHolders = R"({
    "units": [{"id": "u", "name": "SDM"}],
    "positions": [
        {"id": "head", "title": "Kepala SDM", "unitId": "u", "isHead": true,
         "holders": [{"kind": "definitif", "card": {"name": "Eka Putri", "position": "Kepala"}}]},
        {"id": "staff", "title": "Staf Rekrutmen", "parentId": "head", "unitId": "u",
         "holders": [{"kind": "definitif", "card": {"name": "Andi Hakim", "position": "Staf"}},
                     {"kind": "definitif", "card": {"name": "Fitri Siregar", "position": "Staf"}}]}],
    "me": {"positions": [{"positionId": "staff", "title": "Staf Rekrutmen", "kind": "definitif"}]}
})";

// A popup that shows whole (its fade-in over), anywhere in the window.
QQuickItem *shownPopup(QQuickItem *item)
{
    if (item->inherits("QQuickPopupItem") && item->isVisible() && item->opacity() > 0.99)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *popup = shownPopup(child))
            return popup;
    }
    return nullptr;
}

// The item of that name inside item, through its visual children.
QQuickItem *itemNamed(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = itemNamed(child, name))
            return found;
    }
    return nullptr;
}

class OrgChartViewTest : public velto::test::ApiTest
{
protected:
    OrgChartViewTest()
    {
        signIn();
        allowSlowAnswers();
        OrgApi::setInstance(&api);
        orgView().reset();
    }
    ~OrgChartViewTest() override
    {
        orgView().reset();
        OrgApi::setInstance(nullptr);
    }

    OrgApi api{*client};
};

// On the chart zoomed out, a holder's tip shows clear of the avatar it names, and a click on the
// avatar opens the profile: a tip placed in the chart's scaled units stood over the avatar and
// took the click.
TEST_F(OrgChartViewTest, AHoldersTipLeavesTheZoomedAvatarToItsClick)
{
    backend.onJson("GET", u"/org"_s, 200, Json::parse(kTwoHolders));
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Org/OrgStructureScreen.qml"_s),
                         {QSize(900, 700), {{u"route"_s, QVariantMap{}}}}));
    auto *state = qobject_cast<OrgStructureState *>(qml.find(u"orgStructureState"_s));
    ASSERT_TRUE(state);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"node_staff"_s) != nullptr; }));
    state->chart()->zoomAt(0.4 / state->chart()->zoom(), 0, 0);
    QQuickWindow *window = qml.window();
    QObject *sheet = qml.find(u"orgProfile"_s);
    ASSERT_TRUE(sheet);
    for (int holder : {0, 1}) {
        SCOPED_TRACE(holder);
        QQuickItem *card = qml.item(u"node_staff"_s);
        ASSERT_TRUE(card);
        QQuickItem *avatar = itemNamed(card, u"nodeHolder_"_s + QString::number(holder));
        ASSERT_TRUE(avatar);
        ASSERT_TRUE(qml.waitFor([&] {
            return avatar->mapRectToScene(avatar->boundingRect()).width() < avatar->width() * 0.5;
        }));
        const QPoint middle = avatar->mapToScene(avatar->boundingRect().center()).toPoint();
        QTest::mouseMove(window, middle);
        QQuickItem *tip = nullptr;
        ASSERT_TRUE(qml.waitFor([&] {
            tip = shownPopup(window->contentItem());
            return tip != nullptr;
        }));
        const QRectF tipBox = tip->mapRectToScene(tip->boundingRect());
        EXPECT_FALSE(tipBox.contains(middle)) << tipBox.x() << "," << tipBox.y();
        QTest::mouseClick(window, Qt::LeftButton, {}, middle);
        ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
        QMetaObject::invokeMethod(sheet, "close");
        ASSERT_TRUE(qml.waitFor([&] { return !sheet->property("visible").toBool(); }));
        QTest::mouseMove(window, QPoint(5, 5));
    }
    EXPECT_TRUE(qml.noWarnings());
}

// With the mouse: a drag on the canvas pans the chart by the pointer's whole way, the start
// before the drag is recognised included, and opens nothing; the wheel zooms in about the
// pointer, so the point under it stays under it. (A narrow window, so that neither is held at
// the chart's bounds.)
TEST_F(OrgChartViewTest, ADragPansTheChartAndTheWheelZoomsAboutThePointer)
{
    backend.onJson("GET", u"/org"_s, 200, Json::parse(kTwoHolders));
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Org/OrgStructureScreen.qml"_s),
                         {QSize(420, 700), {{u"route"_s, QVariantMap{}}}}));
    auto *state = qobject_cast<OrgStructureState *>(qml.find(u"orgStructureState"_s));
    ASSERT_TRUE(state);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"node_staff"_s) != nullptr; }));
    ChartView *chart = state->chart();
    QQuickItem *canvas = qml.item(u"orgChartContent"_s)->parentItem();
    QQuickWindow *window = qml.window();
    // Lower right of the canvas, away from the two cards at its upper left.
    const QPoint start =
        canvas->mapToScene(QPointF(canvas->width() - 40, canvas->height() - 40)).toPoint();
    const double tx = chart->tx();
    const double ty = chart->ty();
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window, start - QPoint(8 * step, 5 * step));
    QTest::mouseRelease(window, Qt::LeftButton, {}, start - QPoint(80, 50));
    EXPECT_NEAR(chart->tx(), tx - 80, 1);
    EXPECT_NEAR(chart->ty(), ty - 50, 1);
    EXPECT_FALSE(qml.find(u"orgProfile"_s)->property("visible").toBool());

    const QPointF at = canvas->mapFromScene(QPointF(start));
    const double zoom = chart->zoom();
    const QPointF under((at.x() - chart->tx()) / zoom, (at.y() - chart->ty()) / zoom);
    QWheelEvent wheel(QPointF(start), window->mapToGlobal(QPointF(start)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &wheel);
    EXPECT_GT(chart->zoom(), zoom * 1.1);
    EXPECT_NEAR((at.x() - chart->tx()) / chart->zoom(), under.x(), 0.5);
    EXPECT_NEAR((at.y() - chart->ty()) / chart->zoom(), under.y(), 0.5);
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
} // namespace velto::org
