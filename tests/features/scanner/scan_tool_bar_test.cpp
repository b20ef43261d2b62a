#include "core/theme/fonts.h"
#include "tests/support/qml_smoke.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

namespace {

// The review's tool row at the widths a person uses: every tool, "Hapus" last, lies inside the
// bar without scrolling, at least 68 wide, and none overlaps the next.
TEST(ScanToolBarTest, AllSixToolsFitANarrowWindow)
{
    // The icons are drawn from the icon font, as in the program, not as their names.
    ASSERT_TRUE(velto::core::loadBundledFonts());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(u"Host.qml"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(
import QtQuick
import Velto.Scanner

Item {
    property alias barWidth: bar.width
    width: 1280
    height: 200
    ScanToolBar { id: bar; objectName: "bar"; width: 420 }
}
)");
    file.close();
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName())));
    QQuickItem *bar = qml.item(u"bar"_s);
    ASSERT_NE(bar, nullptr);
    const QStringList labels{u"Potong"_s, u"Filter"_s,     u"Putar"_s,
                             u"Cap"_s,    u"Foto ulang"_s, u"Hapus"_s};
    for (const int width : {420, 436, 1280}) {
        qml.root()->setProperty("barWidth", width);
        QCoreApplication::processEvents();
        qml.keepScreenshot(u"scan_tool_bar_"_s + QString::number(width));
        EXPECT_LE(bar->property("contentWidth").toReal(), width) << width;
        qreal previousRight = 0;
        for (const QString &label : labels) {
            QQuickItem *tool = qml.item(u"scanTool"_s + label);
            ASSERT_NE(tool, nullptr) << label.toStdString();
            const QRectF box =
                tool->mapRectToItem(bar, QRectF(0, 0, tool->width(), tool->height()));
            EXPECT_GE(box.width(), 68) << label.toStdString() << " at " << width;
            EXPECT_GE(box.left(), previousRight) << label.toStdString() << " at " << width;
            EXPECT_LE(box.right(), width) << label.toStdString() << " at " << width;
            previousRight = box.right();
        }
    }
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
