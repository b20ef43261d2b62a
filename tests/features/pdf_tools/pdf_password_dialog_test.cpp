#include "tests/support/qml_smoke.h"

#include <QAccessible>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

namespace {

constexpr char kHost[] = R"(
import QtQuick
import Velto.PdfTools

Item {
    width: 420
    height: 720

    PdfPasswordDialog { objectName: "dialog" }
}
)";

// The first element below from (itself included) that matches, walking the accessibility tree
// the way a screen reader does: from the window down through each element's children.
QAccessibleInterface *findAccessible(QAccessibleInterface *from,
                                     const std::function<bool(QAccessibleInterface *)> &match,
                                     int depth = 0)
{
    if (from == nullptr || depth > 64)
        return nullptr;
    if (match(from))
        return from;
    for (int i = 0; i < from->childCount(); ++i) {
        if (QAccessibleInterface *found = findAccessible(from->child(i), match, depth + 1))
            return found;
    }
    return nullptr;
}

// The password field is announced by its name as a password text, both when asked directly and
// when reached from the window through Qt's accessibility tree.
TEST(PdfPasswordDialogTest, TheFieldIsNamedInTheAccessibilityTree)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(u"Host.qml"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kHost);
    file.close();
    // As under a screen reader: the controls set up their accessible parts once it is active.
    QAccessible::setActive(true);
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName())));
    QObject *dialog = qml.find(u"dialog"_s);
    ASSERT_NE(dialog, nullptr);
    QMetaObject::invokeMethod(dialog, "ask", Q_ARG(QString, u"terkunci.pdf"_s), Q_ARG(bool, false));
    ASSERT_TRUE(qml.waitFor([&] { return dialog->property("opened").toBool(); }));
    QQuickItem *field = qml.item(u"pdfPasswordField"_s);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return field->hasActiveFocus(); }));

    QAccessibleInterface *direct = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->text(QAccessible::Name), u"Kata sandi"_s);
    EXPECT_EQ(direct->role(), QAccessible::EditableText);
    EXPECT_TRUE(direct->state().passwordEdit);
    EXPECT_TRUE(direct->state().focused);

    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(qml.window());
    ASSERT_NE(window, nullptr);
    QAccessibleInterface *inTree = findAccessible(window, [](QAccessibleInterface *element) {
        return element->role() == QAccessible::EditableText &&
               element->text(QAccessible::Name) == u"Kata sandi"_s;
    });
    ASSERT_NE(inTree, nullptr) << "no named password field below the window";
    EXPECT_EQ(inTree->object(), field);
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
