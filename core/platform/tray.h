#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace velto::core {

// One entry of the tray icon's context menu.
struct TrayMenuItem
{
    enum class Kind { Normal, Checkbox, Separator };

    QString key; // what a click reports; empty for a separator
    QString label;
    Kind kind = Kind::Normal;
    bool checked = false;

    friend bool operator==(const TrayMenuItem &, const TrayMenuItem &) = default;
};

// Receives what the user does with the tray icon.
class TrayListener
{
public:
    virtual ~TrayListener() = default;
    virtual void onTrayIconLeftPressed() = 0;
    virtual void onTrayIconRightPressed() = 0;
    virtual void onTrayMenuItemClick(const TrayMenuItem &item) = 0;
};

// The system's notification area: one icon with a tooltip and a context menu. Operations before
// a host shows the icon are kept and apply when one appears.
class Tray : public QObject
{
    Q_OBJECT
    // A host shows the icon, so a window hidden to it can be brought back.
    Q_PROPERTY(bool available READ isAvailable NOTIFY availableChanged)

public:
    using QObject::QObject;

    // Puts the icon in the notification area; throws when the system offers no way to.
    virtual void setIcon(const QImage &icon) = 0;
    virtual void setToolTip(const QString &text) = 0;
    virtual void setContextMenu(const std::vector<TrayMenuItem> &items) = 0;
    virtual void popUpContextMenu() = 0;
    // The one listener (null: none).
    virtual void setListener(TrayListener *listener) = 0;
    // Takes the icon out of the notification area.
    virtual void destroy() = 0;
    [[nodiscard]] virtual bool isAvailable() const = 0;

    // The system's facility (a StatusNotifierItem with its menu on the session bus on Linux).
    static std::unique_ptr<Tray> createSystem();
    // The process facility, the system's unless a test installed another.
    static Tray &instance();
    // Replaces the process facility (tests); nullptr restores the system's.
    static void setInstance(Tray *tray);

Q_SIGNALS:
    void availableChanged();
};

// Test double: keeps what it was given; press() and click() play the user's actions. With fail
// set, setIcon throws as a system without a notification area would.
class FakeTray final : public Tray
{
    Q_OBJECT
public:
    using Tray::Tray;

    void setIcon(const QImage &icon) override;
    void setToolTip(const QString &text) override { toolTip = text; }
    void setContextMenu(const std::vector<TrayMenuItem> &items) override;
    void popUpContextMenu() override { ++popUps; }
    void setListener(TrayListener *l) override { listener = l; }
    void destroy() override { destroyed = true; }
    [[nodiscard]] bool isAvailable() const override { return available; }

    void setAvailable(bool on);
    // Clicks the menu entry with this key; false when the menu has none.
    bool click(const QString &key);

    QImage icon;
    QString toolTip;
    std::vector<TrayMenuItem> menu;
    int menuSets = 0;
    int popUps = 0;
    bool destroyed = false;
    bool available = true;
    bool fail = false;
    TrayListener *listener = nullptr;
};

} // namespace velto::core
