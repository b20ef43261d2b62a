#include "features/sign/sign_pdf_state.h"

#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

namespace {

class SignViewsTest : public velto::test::EnvTest
{};

// In a narrow window the numbering choices wrap their subtitles beside the radio indicator
// instead of running under it and past the window's edge.
TEST_F(SignViewsTest, TheNumberingChoicesWrapInANarrowWindow)
{
    velto::sign::SignPdfState flow;
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Sign/SignDetailsStep.qml"_s),
                         {QSize(420, 800), {{u"flow"_s, QVariant::fromValue(&flow)}}}));
    QQuickItem *choice = nullptr;
    QQuickItem *subtitle = nullptr;
    ASSERT_TRUE(qml.waitFor([&] {
        choice = qml.item(u"signNumbered-0"_s);
        subtitle = qml.item(u"signNumberedSubtitle-0"_s);
        return choice && subtitle && subtitle->width() > 0;
    }));
    auto *indicator = qvariant_cast<QQuickItem *>(choice->property("indicator"));
    ASSERT_TRUE(indicator);
    const QRectF text = subtitle->mapRectToItem(choice, subtitle->boundingRect());
    EXPECT_LE(text.right(), indicator->x());
    EXPECT_GT(subtitle->property("lineCount").toInt(), 1) << "the long subtitle wraps";
    EXPECT_LE(choice->mapToScene(QPointF(choice->width(), 0)).x(), 420);
    EXPECT_TRUE(qml.noWarnings());
}

// At a desk a signer's row is reached with Tab, and Space opens its role as a click does.
TEST_F(SignViewsTest, ASignersRowTakesTheKeyboardFocusAndSpaceAsksForItsRole)
{
    velto::sign::SignPdfState flow;
    flow.addSigner({{u"id"_s, u"4"_s}, {u"name"_s, u"Agus Kusuma"_s}});
    flow.addSigner({{u"id"_s, u"7"_s}, {u"name"_s, u"Agus Pratama"_s}});
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Sign/SignSignersStep.qml"_s),
                         {QSize(800, 600), {{u"flow"_s, QVariant::fromValue(&flow)}}}));
    QSignalSpy asked(qml.root(), SIGNAL(roleRequested(int)));
    QQuickItem *first = nullptr;
    QQuickItem *second = nullptr;
    ASSERT_TRUE(qml.waitFor([&] {
        first = qml.item(u"signerRow-0"_s);
        second = qml.item(u"signerRow-1"_s);
        return first && second && second->width() > 0;
    }));
    first->forceActiveFocus(Qt::TabFocusReason);
    // The first row's own buttons (remove, and the drag handle) come between the two rows.
    for (int i = 0; i < 4 && !second->hasActiveFocus(); ++i)
        QTest::keyClick(qml.window(), Qt::Key_Tab);
    ASSERT_TRUE(second->hasActiveFocus());
    QTest::keyClick(qml.window(), Qt::Key_Space);
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
