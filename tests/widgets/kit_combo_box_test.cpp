#include "tests/support/qml_smoke.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

// The kit's QML modules are imported once for this test program (kit_gallery_test.cpp).

namespace {

// The three kinds of model the screens hand the box: plain objects with a text role (written in
// QML), a list of texts, and records from C++ (maps with the role as a key).
constexpr auto kComboWindow = R"(
import QtQuick
import QtQuick.Controls
import Velto.Widgets

ApplicationWindow {
    id: win
    width: 400
    height: 400
    visible: true
    property var records
    Column {
        KitComboBox {
            objectName: "objects"
            textRole: "label"
            valueRole: "value"
            model: [{ "value": 1, "label": "Berlaku: 1 jam" }, { "value": 24, "label": "Berlaku: 24 jam" }]
        }
        KitComboBox {
            objectName: "texts"
            model: ["Januari", "Februari"]
        }
        KitComboBox {
            objectName: "records"
            textRole: "label"
            model: win.records
        }
    }
}
)";

// Every entry of the open panel reads its own text, whatever kind of model the box holds (a list
// of plain objects once showed empty rows).
TEST(KitComboBoxTest, EntriesReadTheirTextFromEveryKindOfModel)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(u"Combo.qml"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kComboWindow);
    file.close();
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName())));
    qml.root()->setProperty(
        "records", QVariantList{QVariantMap{{u"label"_s, u"Logo"_s}, {u"value"_s, u"logo"_s}},
                                QVariantMap{{u"label"_s, u"Teks"_s}, {u"value"_s, u"text"_s}}});

    const struct
    {
        const char *box;
        QString first, second;
    } cases[] = {{"objects", u"Berlaku: 1 jam"_s, u"Berlaku: 24 jam"_s},
                 {"texts", u"Januari"_s, u"Februari"_s},
                 {"records", u"Logo"_s, u"Teks"_s}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        QObject *box = qml.find(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->property("displayText").toString(), c.first);
        auto *popup = box->property("popup").value<QObject *>();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(QMetaObject::invokeMethod(popup, "open"));
        QQuickItem *second = nullptr;
        ASSERT_TRUE(qml.waitFor([&] {
            second = qml.item(u"kitComboEntry_1"_s);
            return second != nullptr && second->isVisible();
        }));
        EXPECT_EQ(qml.item(u"kitComboEntry_0"_s)->property("text").toString(), c.first);
        EXPECT_EQ(second->property("text").toString(), c.second);
        ASSERT_TRUE(QMetaObject::invokeMethod(popup, "close"));
        ASSERT_TRUE(qml.waitFor([&] { return !popup->property("visible").toBool(); }));
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"kitComboEntry_1"_s) == nullptr; }));
    }
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
