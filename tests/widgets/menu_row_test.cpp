#include "core/theme/fonts.h"
#include "tests/support/qml_smoke.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

namespace {

// A long title in a narrow window wraps instead of being cut: all of it shows, the row grows to
// hold it, and the trailing control keeps its place at the right inside the row.
TEST(MenuRowTest, ALongTitleWrapsInANarrowRow)
{
    ASSERT_TRUE(velto::core::loadBundledFonts()); // icons from the icon font, as in the program
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(u"Host.qml"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(
import QtQuick
import QtQuick.Controls
import Velto.Widgets

Column {
    width: 388
    MenuRow {
        objectName: "longRow"
        width: parent.width
        glyph: "edit"
        title: "Boleh ganti jawaban sebelum batas waktu berakhir"
        subtitle: "Peserta dapat mengubah pilihannya"
        trailing: Component { Switch { objectName: "rowSwitch" } }
    }
    MenuRow {
        objectName: "shortRow"
        width: parent.width
        glyph: "edit"
        title: "Ubah"
        tappable: true
    }
}
)");
    file.close();
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName())));
    QQuickItem *row = qml.item(u"longRow"_s);
    ASSERT_NE(row, nullptr);
    QQuickItem *title = QmlSmoke::findItem(row, u"menuRowTitle"_s);
    QQuickItem *subtitle = QmlSmoke::findItem(row, u"menuRowSubtitle"_s);
    QQuickItem *control = QmlSmoke::findItem(row, u"rowSwitch"_s);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(subtitle, nullptr);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return title->width() > 0 && control->width() > 0; }));
    EXPECT_FALSE(title->property("truncated").toBool());
    EXPECT_GE(title->property("lineCount").toInt(), 2);
    const QRectF titleBox =
        title->mapRectToItem(row, QRectF(0, 0, title->width(), title->height()));
    const QRectF subtitleBox =
        subtitle->mapRectToItem(row, QRectF(0, 0, subtitle->width(), subtitle->height()));
    const QRectF controlBox =
        control->mapRectToItem(row, QRectF(0, 0, control->width(), control->height()));
    EXPECT_GE(subtitleBox.top(), titleBox.bottom());
    EXPECT_LE(subtitleBox.bottom(), row->height());
    EXPECT_LE(titleBox.right(), controlBox.left());
    EXPECT_LE(controlBox.right(), row->width());

    // A short title stays one line in a row of the usual height.
    QQuickItem *shortRow = qml.item(u"shortRow"_s);
    ASSERT_NE(shortRow, nullptr);
    EXPECT_EQ(QmlSmoke::findItem(shortRow, u"menuRowTitle"_s)->property("lineCount").toInt(), 1);
    EXPECT_EQ(shortRow->height(), 60);
    qml.keepScreenshot(u"menu_row_narrow"_s);
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
