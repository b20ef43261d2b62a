#pragma once

#include "core/json.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QQmlEngine;
class QJSEngine;

namespace velto::core {

class RouterRules;
class SafeGoRouter;

// The application root's state: builds the one router when the root is mounted, follows the
// application's lifecycle, and carries out the window-wide shortcuts. The root's views read the
// router, whether someone is signed in and whether a call keeps the lock screen away.
class VeltoOneAppState final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(velto::core::SafeGoRouter *router READ router NOTIFY mounted)
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY signedInChanged)
    // A one-to-one call is on screen: the lock screen stays away until it ends.
    Q_PROPERTY(bool inCall READ isInCall NOTIFY inCallChanged)
    // The lock screen covers the window: a user is signed in, the app lock is locked and no call
    // keeps it away. While covered, the window-wide shortcuts do nothing.
    Q_PROPERTY(bool covered READ isCovered NOTIFY coveredChanged)
public:
    static VeltoOneAppState &instance();
    static VeltoOneAppState *create(QQmlEngine *, QJSEngine *);
    ~VeltoOneAppState() override;

    // Features that route (calls, links) connect to the router once it exists; hooks added after
    // the mount run at once.
    void addRouterHook(std::function<void(RouterRules &)> hook);
    // Builds and wires the router, hands the app lock its covering rule and its sign-out, and
    // starts following the lifecycle; once, right before the root is shown.
    void mount();
    [[nodiscard]] SafeGoRouter *router() const;
    [[nodiscard]] RouterRules *rules() const { return m_rules.get(); }
    [[nodiscard]] bool isSignedIn() const { return m_signedIn; }
    [[nodiscard]] bool isInCall() const { return m_inCall; }
    [[nodiscard]] bool isCovered() const;
    void setInCall(bool inCall);

    // Re-applies the palette for the theme setting and the system's brightness; the views follow
    // the palette's change signal.
    void syncTheme();
    // The application went to state: the app lock first, then flushing reports when it left the
    // screen, or the resume work when it came back.
    void onLifecycle(Qt::ApplicationState state);

    // The creation page Ctrl+N opens on path, first match wins; nothing when there is none.
    [[nodiscard]] static std::optional<QString> newItemLocation(const QString &path,
                                                                bool chatEnabled);

    // Ctrl+K, Meta+K, Ctrl+Shift+F: the search page, when signed in and not covered.
    Q_INVOKABLE void openSearch();
    // Ctrl+N: the creation page of the current area, when signed in and not covered.
    Q_INVOKABLE void openNew();
    // F11, when not covered.
    Q_INVOKABLE void toggleFullscreen();
    // Escape and the desktop's back (Alt+Left, the mouse's back button): closes the top-most
    // sheet, dialog or viewer, else leaves full screen, else closes the top page (through its
    // leave guard); false when it did nothing (always while covered).
    Q_INVOKABLE bool back();
    // Hands a tapped notification to the queue of outside opens: its page opens once someone is
    // signed in and the lock does not cover the window.
    void openNotification(const Json &payload);

    // A toast over the whole window; bad shows it in the failure colour. With an action label the
    // toast carries that button, which opens actionRoute above the current page.
    Q_INVOKABLE void showToast(const QString &text, bool bad = false,
                               const QString &actionLabel = {}, const QString &actionRoute = {})
    {
        Q_EMIT toastRequested(text, bad, actionLabel, actionRoute);
    }

Q_SIGNALS:
    void mounted();
    void signedInChanged();
    void inCallChanged();
    void coveredChanged();
    void toastRequested(const QString &text, bool bad, const QString &actionLabel,
                        const QString &actionRoute);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VeltoOneAppState();
    void followSignIn();

    std::unique_ptr<RouterRules> m_rules;
    std::vector<std::function<void(RouterRules &)>> m_routerHooks;
    bool m_signedIn = false;
    bool m_inCall = false;
    bool m_covered = false;
    void updateCovered();
    void attachDeepLinks();
};

} // namespace velto::core
