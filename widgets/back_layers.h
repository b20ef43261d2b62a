#pragma once

#include <QJSValue>
#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>

class QQuickWindow;

namespace velto::core {

// An overlay that is not a popup (the camera over the window, an editor's full-page tool) takes
// part in the window's ways back while active: the last one made active is asked (requested())
// after the popups above it and before the page.
class BackLayer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The overlay shows: a way back closes it.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
public:
    explicit BackLayer(QObject *parent = nullptr);
    ~BackLayer() override;

    [[nodiscard]] bool isActive() const { return m_active; }
    void setActive(bool active);
    // Asks the top-most active overlay to close; false when none is active.
    static bool requestTop();

Q_SIGNALS:
    void activeChanged();
    // A way back reached this overlay: close it.
    void requested();

private:
    bool m_active = false;
};

// One layer at a time: the window's ways back (Escape, Alt+Left, the back key, the mouse's back
// button) reach the top-most sheet, dialog, menu or viewer first, and only with none open the
// page below. Layers are the popups in the window's overlay, found there in their stacking
// order, so every sheet and overlay of the program takes part without registering.
class BackLayers : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit BackLayers(QQuickItem *parent = nullptr);
    ~BackLayers() override;

    // The top-most open popup of window that a way back reaches: the last painted one, leaving
    // out popups that only show (not modal and not closed by Escape, such as a toast).
    [[nodiscard]] static QObject *topLayer(const QQuickWindow &window);
    // Closes the top-most layer of any window of the program (a dialog is rejected, so it
    // answers "no"), else asks the top-most active BackLayer; true when a layer took the request,
    // also when that layer may not be closed this way (then nothing beneath acts either).
    static bool closeTop();
    static bool closeTop(QQuickWindow &window);
    // Clears window's popup layer for something that opens on the page (search): every open
    // sheet, dialog, menu and full-window page closes, top-most first, as a way back closes it.
    // True when none is left. False while one stays: it may not be closed this way, or it holds
    // unsaved work and asks first; once the person lets that work go, it closes and then runs.
    static bool clearForPage(QQuickWindow &window, const std::function<void()> &then);
    // A page pushed on a page stack inside a shown router page (a Center page over the hub, a
    // letter over the letters, a posting over the job list) is the top layer of that page: the
    // innermost one goes back as its own back arrow does (asking first when it holds unsaved
    // work). False when no router page holds a pushed page.
    static bool backInnerPage();
    static bool backInnerPage(QQuickWindow &window);

    // A way back: the top-most layer of this item's window closes, else the page goes back
    // (the application's back, or what setBack gave); false when nothing took it.
    Q_INVOKABLE bool back();
    // clearForPage for this item's window, then runs then (a function) once nothing is left
    // over the page: at once, or after a layer that asked has been let go.
    Q_INVOKABLE void clearThen(const QJSValue &then);
    // What the window does when no layer takes the request (the page's back); tests set it.
    void setBack(std::function<bool()> back) { m_back = std::move(back); }

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QQuickWindow> m_window;
    std::function<bool()> m_back;
};

} // namespace velto::core
