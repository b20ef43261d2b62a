#include "widgets/password_accessible.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A field that hides its text reaches assistive technology named by the hint it shows (the
// toolkit's own object drops every name of such a field, the view's included), as an editable
// password field whose text is never told; a field that shows its text keeps the toolkit's.
TEST(PasswordAccessibleTest, APasswordFieldIsNamedByItsHintAndNeverTellsItsText)
{
    velto::ui::installPasswordFieldAccessibility();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
import QtQuick.Controls
Window {
    width: 400; height: 200; visible: true
    Column {
        TextField { objectName: "plain"; width: 300; Accessible.name: "Nama berkas" }
        TextField {
            objectName: "secret"; width: 300; placeholderText: "Kata sandi"
            text: "rahasia-1"; echoMode: TextInput.Password; Accessible.name: "Kata sandi"
        }
    }
})",
                      QUrl(u"qrc:/password_accessible_test.qml"_s));
    std::unique_ptr<QObject> window(component.create());
    ASSERT_NE(window, nullptr) << component.errorString().toStdString();
    auto *secret = window->findChild<QQuickItem *>(u"secret"_s);
    auto *plain = window->findChild<QQuickItem *>(u"plain"_s);
    ASSERT_NE(secret, nullptr);
    ASSERT_NE(plain, nullptr);

    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(secret);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(QAccessible::Name), u"Kata sandi"_s);
    EXPECT_EQ(field->text(QAccessible::Value), QString());
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_TRUE(field->state().passwordEdit);
    EXPECT_TRUE(field->state().editable);
    EXPECT_EQ(field->rect().size(), QSize(300, qRound(secret->height())));
    secret->forceActiveFocus();
    EXPECT_TRUE(field->state().focused);

    QAccessibleInterface *other = QAccessible::queryAccessibleInterface(plain);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->text(QAccessible::Name), u"Nama berkas"_s);
    EXPECT_FALSE(other->state().passwordEdit);
}

} // namespace
