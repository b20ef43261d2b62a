#pragma once

#include "core/platform/tray.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace velto::core {

class ClockTimer;
class Desktop;
class NotificationCenter;

// The program's icon in the notification area: its tooltip and menu follow the unread count and
// the two desktop settings (launch at sign-in, close to tray), and its clicks become window,
// navigation and settings actions.
class DesktopTray final : public QObject, public TrayListener
{
    Q_OBJECT
public:
    // A burst of changes rebuilds the menu once, this long after the last one.
    static constexpr std::chrono::milliseconds kRebuildDelay{300};
    // How long a hidden window waits for a notification area to show the icon before it shows
    // itself (at sign-in the panel may start after the program).
    static constexpr std::chrono::seconds kNoTrayGrace{10};

    // Over desktop and tray (null: the process facility).
    explicit DesktopTray(Desktop &desktop, Tray *tray = nullptr, QObject *parent = nullptr);
    ~DesktopTray() override;

    static DesktopTray &instance();

    // Follows unread (also on later calls); the first call also puts the icon up, listens to it,
    // builds the menu and adds the quit hook that removes the icon. Never throws: a failing step
    // is logged with "[tray] " and the tray stays as far as it got.
    void init(NotificationCenter &unread);

    // Opens a route of the application (the "Notifikasi" entry).
    void setOnNavigate(std::function<void(const QString &)> navigate)
    {
        m_onNavigate = std::move(navigate);
    }

    [[nodiscard]] bool isInitialised() const { return m_initialised; }
    [[nodiscard]] int unread() const;
    [[nodiscard]] bool startWithWindows() const { return m_startWithWindows; }

    // "99+" from 100 on, else the number.
    [[nodiscard]] static QString countText(int count);
    [[nodiscard]] static QString toolTipFor(int count);
    [[nodiscard]] static std::vector<TrayMenuItem> menuFor(int count, bool startWithWindows,
                                                           bool closeToTray);
    // The program's mark (the splash's tile) as the icon's picture.
    [[nodiscard]] static QImage iconImage();

    void onTrayIconLeftPressed() override;
    void onTrayIconRightPressed() override;
    void onTrayMenuItemClick(const TrayMenuItem &item) override;

private:
    [[nodiscard]] Tray &tray() const;
    void scheduleRebuild();
    void rebuild();
    void followAvailability();

    Desktop &m_desktop;
    Tray *m_tray;
    QPointer<NotificationCenter> m_unread;
    QMetaObject::Connection m_unreadConnection;
    std::function<void(const QString &)> m_onNavigate;
    std::unique_ptr<ClockTimer> m_rebuildTimer;
    std::unique_ptr<ClockTimer> m_graceTimer;
    bool m_initialised = false;
    bool m_startWithWindows = false;
};

} // namespace velto::core
