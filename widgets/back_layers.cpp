#include "widgets/back_layers.h"

#include "core/lock/app_lock.h"
#include "widgets/leave_guard.h"
#include "widgets/velto_one_app_state.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJSEngine>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <algorithm>
#include <vector>

namespace velto::core {

namespace {

// Quick Controls' Popup.ClosePolicy flags, as the popup's closePolicy property carries them.
constexpr int kCloseOnEscape = 0x10;

QQuickItem *overlayOf(const QQuickWindow &window)
{
    for (QQuickItem *child : window.contentItem()->childItems()) {
        if (child->inherits("QQuickOverlay"))
            return child;
    }
    return nullptr;
}

// The popup an overlay child stands for: a popup's own item is owned by its popup; the
// dimmers beside them belong to none.
QObject *popupOf(const QQuickItem *item)
{
    QObject *owner = item->parent();
    return owner && owner->inherits("QQuickPopup") ? owner : nullptr;
}

// Whether a popup's exit transition is playing: close() has begun and the popup fades out.
bool fadingOut(const QObject &popup)
{
    const auto *exit = popup.property("exit").value<QObject *>();
    return exit && exit->property("running").toBool();
}

bool reachable(const QObject &popup)
{
    // A popup is a layer from open() on, while it still rises (a quick Escape must close it,
    // not the sheet beneath), and no longer once close() has begun its fade ("visible" stays
    // true through both transitions; "opened" turns true only when the rise has ended). A
    // tooltip only names what the pointer rests on: the sheet under it is the layer.
    if (!popup.property("visible").toBool() || fadingOut(popup) || popup.inherits("QQuickToolTip"))
        return false;
    const bool closesOnEscape = (popup.property("closePolicy").toInt() & kCloseOnEscape) != 0;
    return popup.property("modal").toBool() || closesOnEscape;
}

// Whether item lies in something of the popup layer that is no layer but answers Escape itself
// (the toast, whose buttons can take the keyboard).
bool answersEscape(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (item->isVisible() && item->property("answersEscape").toBool())
            return true;
    }
    return false;
}

// Whether a drawer takes no swipes just now (a sheet's heading under the pointer, a list pulled to
// refresh): Quick Controls' drawer then leaves Escape alone too, and the window closes it instead.
bool ignoresEscapeItself(const QObject &popup)
{
    return popup.inherits("QQuickDrawer") && !popup.property("interactive").toBool();
}

bool within(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

QQuickItem *itemOf(const QQuickWindow &window, const QObject *popup)
{
    if (QQuickItem *overlay = overlayOf(window)) {
        for (QQuickItem *child : overlay->childItems()) {
            if (popupOf(child) == popup)
                return child;
        }
    }
    return nullptr;
}

// The active overlays that are not popups, in the order they became active.
std::vector<QPointer<BackLayer>> &activeLayers()
{
    static std::vector<QPointer<BackLayer>> layers;
    return layers;
}

std::vector<QQuickWindow *> quickWindows()
{
    std::vector<QQuickWindow *> windows;
    // The window with the keyboard first: that is where the person is.
    if (auto *focused = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow()))
        windows.push_back(focused);
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *quick = qobject_cast<QQuickWindow *>(window);
        if (quick && quick->isVisible() &&
            std::find(windows.begin(), windows.end(), quick) == windows.end())
            windows.push_back(quick);
    }
    return windows;
}

bool isRoutePage(const QQuickItem *item)
{
    return item->objectName() == QLatin1String("routePage");
}

// The innermost shown page stack below item that holds a page above its first one, inside a
// router page (the router's own stacks, around the router pages, are the router's to go back
// on). Later children are drawn above earlier ones and are looked at first.
QQuickItem *innerStack(QQuickItem *item, bool inPage)
{
    if (!item->isVisible())
        return nullptr;
    inPage = inPage || isRoutePage(item);
    const QList<QQuickItem *> children = item->childItems();
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        if (QQuickItem *found = innerStack(*child, inPage))
            return found;
    }
    if (inPage && item->inherits("QQuickStackView") && item->property("depth").toInt() > 1)
        return item;
    return nullptr;
}

// Whether object is one of the kit's app bars (BigAppBar), made from its QML type.
bool isAppBar(const QObject &object)
{
    for (const QMetaObject *meta = object.metaObject(); meta; meta = meta->superClass()) {
        if (QByteArrayView(meta->className()).startsWith("BigAppBar_QMLTYPE"))
            return true;
    }
    return false;
}

// The shown app bar with a back arrow nearest the top of page (breadth first): the arrow the
// person sees on it.
QObject *backArrowBar(QQuickItem *page)
{
    std::vector<QQuickItem *> level{page};
    while (!level.empty()) {
        std::vector<QQuickItem *> next;
        for (QQuickItem *item : level) {
            if (!item->isVisible())
                continue;
            if (isAppBar(*item) && item->property("canGoBack").toBool())
                return item;
            const QList<QQuickItem *> children = item->childItems();
            next.insert(next.end(), children.begin(), children.end());
        }
        level = std::move(next);
    }
    return nullptr;
}

void popStack(QQuickItem *stack)
{
    QJSEngine *engine = qjsEngine(stack);
    if (!engine)
        return;
    QJSValue view = engine->newQObject(stack);
    QJSValue pop = view.property(QStringLiteral("pop"));
    if (pop.isCallable())
        pop.callWithInstance(view);
}

} // namespace

BackLayer::BackLayer(QObject *parent) : QObject(parent) {}

BackLayer::~BackLayer()
{
    setActive(false);
}

void BackLayer::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    auto &layers = activeLayers();
    std::erase_if(layers,
                  [this](const QPointer<BackLayer> &layer) { return !layer || layer == this; });
    if (active)
        layers.emplace_back(this);
    Q_EMIT activeChanged();
}

bool BackLayer::requestTop()
{
    auto &layers = activeLayers();
    std::erase_if(layers, [](const QPointer<BackLayer> &layer) { return !layer; });
    if (layers.empty())
        return false;
    const QPointer<BackLayer> top = layers.back();
    Q_EMIT top->requested();
    return true;
}

BackLayers::BackLayers(QQuickItem *parent) : QQuickItem(parent)
{
    // Watched at the application, ahead of the filters the window's popup layer installs on the
    // window itself (a modal sheet's takes every press outside it, the back button's too).
    QCoreApplication::instance()->installEventFilter(this);
    m_window = window();
}

BackLayers::~BackLayers()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

QObject *BackLayers::topLayer(const QQuickWindow &window)
{
    QQuickItem *overlay = overlayOf(window);
    if (!overlay)
        return nullptr;
    // Painted by z, then in the order they were opened (the overlay's child order).
    const QList<QQuickItem *> children = overlay->childItems();
    QObject *top = nullptr;
    qreal topZ = 0;
    for (QQuickItem *child : children) {
        QObject *popup = popupOf(child);
        if (!popup || !child->isVisible() || !reachable(*popup))
            continue;
        if (!top || child->z() >= topZ) {
            top = popup;
            topZ = child->z();
        }
    }
    return top;
}

bool BackLayers::closeTop(QQuickWindow &window)
{
    QObject *popup = topLayer(window);
    if (!popup)
        return false;
    if ((popup->property("closePolicy").toInt() & kCloseOnEscape) == 0)
        return true;
    // A dialog closed this way is rejected, as its own Escape does.
    if (popup->metaObject()->indexOfMethod("reject()") >= 0)
        QMetaObject::invokeMethod(popup, "reject");
    else
        QMetaObject::invokeMethod(popup, "close");
    return true;
}

bool BackLayers::closeTop()
{
    for (QQuickWindow *window : quickWindows()) {
        if (closeTop(*window))
            return true;
    }
    // Popups stand above every page and overlay of the page layer.
    return BackLayer::requestTop();
}

bool BackLayers::clearForPage(QQuickWindow &window, const std::function<void()> &then)
{
    // One layer a round; a layer still standing after its round ends the walk.
    for (int round = 0; round < 32; ++round) {
        QObject *popup = topLayer(window);
        if (!popup)
            return true;
        if (LeaveGuard *guard = LeaveGuard::holdingIn(itemOf(window, popup))) {
            const QPointer<QQuickWindow> guardedWindow = &window;
            const QPointer<QObject> guardedPopup = popup;
            guard->tryLeave([guardedWindow, guardedPopup, then] {
                if (guardedWindow && guardedPopup && topLayer(*guardedWindow) == guardedPopup)
                    closeTop(*guardedWindow);
                if (then)
                    then();
            });
            return false;
        }
        closeTop(window);
        if (topLayer(window) == popup)
            return false;
    }
    return false;
}

bool BackLayers::backInnerPage(QQuickWindow &window)
{
    QQuickItem *stack = innerStack(window.contentItem(), false);
    if (!stack)
        return false;
    // The stack whose page's back arrow runs now: an arrow that itself asks for the window's
    // back (VeltoOneAppState.back()) reaches here again, and that step takes the page off
    // instead of pressing the same arrow for ever.
    static QPointer<QQuickItem> arrowOf;
    if (arrowOf && arrowOf == stack) {
        popStack(stack);
        return true;
    }
    auto *page = stack->property("currentItem").value<QQuickItem *>();
    const QPointer<QQuickItem> guardedStack = stack;
    // The page's own back arrow knows what leaving it means (a result to hand back, a mode to
    // leave first); without one the page is taken off its stack.
    const QPointer<QObject> bar = page ? backArrowBar(page) : nullptr;
    const auto leave = [guardedStack, bar] {
        if (bar) {
            const QPointer<QQuickItem> outer = arrowOf;
            arrowOf = guardedStack;
            QMetaObject::invokeMethod(bar, "back");
            arrowOf = outer;
        } else if (guardedStack) {
            popStack(guardedStack);
        }
    };
    if (LeaveGuard *guard = LeaveGuard::holdingIn(page))
        guard->tryLeave(leave);
    else
        leave();
    return true;
}

bool BackLayers::backInnerPage()
{
    for (QQuickWindow *window : quickWindows()) {
        if (backInnerPage(*window))
            return true;
    }
    return false;
}

void BackLayers::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange)
        m_window = value.window;
    QQuickItem::itemChange(change, value);
}

bool BackLayers::back()
{
    if ((m_window && closeTop(*m_window)) || BackLayer::requestTop())
        return true;
    return m_back ? m_back() : VeltoOneAppState::instance().back();
}

void BackLayers::clearThen(const QJSValue &then)
{
    const auto run = [then] {
        if (then.isCallable())
            static_cast<void>(QJSValue(then).call());
    };
    if (!m_window || clearForPage(*m_window, run))
        run();
}

bool BackLayers::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    // While the lock covers the window, the lock's own guard decides.
    if (AppLock::isCovering())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_Back ||
            (key->key() == Qt::Key_Left && modifiers == Qt::AltModifier)) {
            static_cast<void>(back());
            return true;
        }
        // Escape goes to the keyboard's item as usual while that item lies in the top-most
        // layer (a field of the sheet, a menu): it handles Escape, or the layer closes itself.
        // With the keyboard in the page under a layer, the page must not act on it: the layer
        // closes.
        if (key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
            QObject *top = topLayer(*m_window);
            QQuickItem *focused = m_window->activeFocusItem();
            if (answersEscape(focused))
                break;
            if (top && (!within(focused, itemOf(*m_window, top)) || ignoresEscapeItself(*top))) {
                closeTop(*m_window);
                return true;
            }
            // With no layer open but the keyboard on something of the popup layer that is no
            // layer (a toast's button just pressed), Escape is the page's: its key handlers, in
            // the page's item tree, would never see it.
            const QQuickItem *overlay = overlayOf(*m_window);
            if (!top && overlay && within(focused, overlay)) {
                static_cast<void>(back());
                return true;
            }
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::BackButton) {
            static_cast<void>(back());
            return true;
        }
        break;
    // A quick second click comes as a press and then a double click: one way back, not two.
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::BackButton)
            return true;
        break;
    default:
        break;
    }
    return false;
}

} // namespace velto::core

#include "moc_back_layers.cpp"
