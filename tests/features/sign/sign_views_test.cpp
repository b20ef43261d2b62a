#include "features/sign/sign_pdf_state.h"

#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"

#include <QQuickItem>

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

} // namespace
