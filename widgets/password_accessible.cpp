/*
 * Gives Qt's accessibility layer a dedicated interface for text inputs in password mode. The
 * install function registers passwordFields() as a factory, which answers with a
 * PasswordFieldAccessible for a matching field and null for any other object. The interface keeps
 * no copy of the field's state: it reads the item at each call.
 */
#include "widgets/password_accessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickItem>
#include <QQuickWindow>

namespace velto::ui {
namespace {

// The text input's echo mode that hides the text (TextInput.Password).
constexpr int kPasswordEcho = 2;

// A field that hides its text, for assistive technology: named by its hint, focusable and
// editable, with no text and no children.
class PasswordFieldAccessible final : public QAccessibleObject
{
public:
    explicit PasswordFieldAccessible(QQuickItem *item) : QAccessibleObject(item) {}

    // The cast needs no check because passwordFields() creates this object only for a QQuickItem.
    [[nodiscard]] QQuickItem *item() const { return static_cast<QQuickItem *>(object()); }

    QWindow *window() const override { return item()->window(); }
    QAccessibleInterface *parent() const override
    {
        // Visual parents without an accessible interface are skipped, so the field hangs under the
        // nearest ancestor that has one, or else under the window.
        for (QQuickItem *above = item()->parentItem(); above; above = above->parentItem())
            if (QAccessibleInterface *found = QAccessible::queryAccessibleInterface(above))
                return found;
        return item()->window() ? QAccessible::queryAccessibleInterface(item()->window()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override
    {
        // Every other kind, the value included, gets an empty string, so the typed text does not
        // leave through here.
        if (kind == QAccessible::Name)
            return item()->property("placeholderText").toString();
        return {};
    }
    QRect rect() const override
    {
        const QQuickWindow *window = item()->window();
        if (!window)
            return {};
        // Goes from item to scene to screen coordinates; the corner and the size are rounded
        // separately to whole units.
        const QRectF scene =
            item()->mapRectToScene(QRectF(0, 0, item()->width(), item()->height()));
        return {window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize()};
    }
    QAccessible::Role role() const override { return QAccessible::EditableText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = item()->isEnabled();
        state.focused = item()->hasActiveFocus();
        state.editable = !item()->property("readOnly").toBool();
        state.passwordEdit = true;
        state.disabled = !item()->isEnabled();
        state.invisible = !item()->isVisible();
        state.offscreen =
            !item()->isVisible() || !item()->window() || !item()->window()->isVisible();
        return state;
    }
};

QAccessibleInterface *passwordFields(const QString &, QObject *object)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    // Matching by class name also accepts types derived from the text input. Null leaves the
    // object to Qt's other factories.
    if (!item || !item->inherits("QQuickTextInput") ||
        item->property("echoMode").toInt() != kPasswordEcho)
        return nullptr;
    return new PasswordFieldAccessible(item);
}

} // namespace

void installPasswordFieldAccessibility()
{
    // The static initialiser runs once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&passwordFields);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace velto::ui
