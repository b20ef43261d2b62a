#include "widgets/control_accessible.h"

#include "core/thread_value.h"

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace velto::ui {
namespace {

// While set, the factory steps aside so that the toolkit's own object is made for the item.
core::ThreadValue<bool> &askingToolkit()
{
    static core::ThreadValue<bool> value;
    return value;
}

// The roles of what a person presses.
bool pressRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::Link:
    case QAccessible::ListItem:
    case QAccessible::ComboBox:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

// The role the view states for an item (its attached Accessible object, a child of the item),
// or none.
QAccessible::Role statedRole(const QQuickItem *item)
{
    for (const QObject *child : item->children()) {
        if (child->inherits("QQuickAccessibleAttached"))
            return static_cast<QAccessible::Role>(child->property("role").toInt());
    }
    return QAccessible::NoRole;
}

// The toolkit's object for a control, with the control's own enabled and chosen states. The
// toolkit's object answers everything else and is owned here: the cache of accessible objects
// knows the item by this one.
class ControlAccessible final : public QAccessibleInterface
{
public:
    ControlAccessible(QQuickItem *item, QAccessibleInterface *toolkit)
        : m_item(item), m_toolkit(toolkit), m_toolkitId(QAccessible::uniqueId(toolkit))
    {
        // A reader that keeps the states it was told hears of a change of enabled (the view's
        // chosen states tell their own changes).
        QObject::connect(item, &QQuickItem::enabledChanged, item, [item] {
            QAccessible::State changed;
            changed.disabled = true;
            QAccessibleStateChangeEvent event(item, changed);
            QAccessible::updateAccessibility(&event);
        });
    }
    ~ControlAccessible() override { QAccessible::deleteAccessibleInterface(m_toolkitId); }
    ControlAccessible(const ControlAccessible &) = delete;
    ControlAccessible &operator=(const ControlAccessible &) = delete;

    bool isValid() const override { return m_item && m_toolkit->isValid(); }
    QObject *object() const override { return m_item; }
    QWindow *window() const override { return m_toolkit->window(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return m_toolkit->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return m_toolkit->focusChild(); }
    QAccessibleInterface *childAt(int x, int y) const override { return m_toolkit->childAt(x, y); }
    QAccessibleInterface *parent() const override { return m_toolkit->parent(); }
    QAccessibleInterface *child(int index) const override { return m_toolkit->child(index); }
    int childCount() const override { return m_toolkit->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return m_toolkit->indexOfChild(child);
    }
    QString text(QAccessible::Text kind) const override { return m_toolkit->text(kind); }
    void setText(QAccessible::Text kind, const QString &text) override
    {
        m_toolkit->setText(kind, text);
    }
    // The toolkit places an item where its corner maps to but gives it its own size, which under
    // a scaled ancestor (a zoomed chart) is not the box it covers: a click aimed at the middle
    // of that box lands beside the item. The whole box is mapped instead.
    QRect rect() const override
    {
        const QRect toolkit = m_toolkit->rect();
        if (!m_item || !m_item->window() || toolkit.isEmpty() || m_item->width() <= 0 ||
            m_item->height() <= 0)
            return toolkit;
        const QRectF scene =
            m_item->mapRectToScene(QRectF(0, 0, m_item->width(), m_item->height()));
        return {m_item->window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize()};
    }
    QAccessible::Role role() const override { return m_toolkit->role(); }
    QColor foregroundColor() const override { return m_toolkit->foregroundColor(); }
    QColor backgroundColor() const override { return m_toolkit->backgroundColor(); }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return m_toolkit->interface_cast(type);
    }
    void virtual_hook(int id, void *data) override { m_toolkit->virtual_hook(id, data); }

    QAccessible::State state() const override
    {
        QAccessible::State state = m_toolkit->state();
        if (!m_item)
            return state;
        state.disabled = !m_item->isEnabled();
        if (state.disabled)
            state.focusable = false;
        // A chip or a segment: chosen by its owner, never by its own check state.
        const QVariant chosen = m_item->property("chosen");
        if (chosen.typeId() == QMetaType::Bool) {
            state.checkable = true;
            state.checked = chosen.toBool();
            state.selected = chosen.toBool();
            return state;
        }
        // A control that tells its own selected state (a chip of a feature's) is selected as
        // it shows.
        const QVariant selected = m_item->property("selected");
        if (selected.typeId() == QMetaType::Bool)
            state.selected = selected.toBool();
        // A button that checks (a tab, a switch, a check box, a menu's option) is checked as it
        // shows; the chosen tab is the selected one of its bar.
        if (m_item->inherits("QQuickAbstractButton") && m_item->property("checkable").toBool()) {
            state.checkable = true;
            state.checked = m_item->property("checked").toBool();
            if (role() == QAccessible::PageTab)
                state.selected = state.checked;
        }
        return state;
    }

private:
    QPointer<QQuickItem> m_item;
    QAccessibleInterface *m_toolkit;
    QAccessible::Id m_toolkitId;
};

QAccessibleInterface *controls(const QString &className, QObject *object)
{
    // Asked once for each class an object derives from, most derived first: the first asking
    // decides (the toolkit's object answers any of them alike).
    if (askingToolkit().get() || !object ||
        className != QLatin1StringView(object->metaObject()->className()))
        return nullptr;
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item || !(item->inherits("QQuickControl") || pressRole(statedRole(item))))
        return nullptr;
    askingToolkit().set(true);
    QAccessibleInterface *toolkit = QAccessible::queryAccessibleInterface(item);
    askingToolkit().set(false);
    if (!toolkit)
        return nullptr;
    return new ControlAccessible(item, toolkit);
}

} // namespace

void installControlAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&controls);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace velto::ui
