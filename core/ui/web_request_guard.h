#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace velto::core {

// Keeps a web view's profile on one origin: once profile and origin are set, every request of the
// profile's pages, frames and scripts to another scheme, host or port is blocked before it leaves
// the program (the page's own data and the origin's web sockets pass). active says the guard
// holds; a view shows nothing of the origin before it does.
class WebRequestGuard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The view's WebEngineProfile.
    Q_PROPERTY(QObject *profile READ profile WRITE setProfile NOTIFY changed)
    // The one origin the view may reach (any address on it; only scheme, host and port count).
    Q_PROPERTY(QUrl origin READ origin WRITE setOrigin NOTIFY changed)
    // The guard is installed on the profile.
    Q_PROPERTY(bool active READ isActive NOTIFY changed)

public:
    explicit WebRequestGuard(QObject *parent = nullptr);

    [[nodiscard]] QObject *profile() const { return m_profile; }
    void setProfile(QObject *profile);
    [[nodiscard]] QUrl origin() const { return m_origin; }
    void setOrigin(const QUrl &origin);
    [[nodiscard]] bool isActive() const { return m_active; }

Q_SIGNALS:
    void changed();

private:
    void install();

    QPointer<QObject> m_profile;
    QUrl m_origin;
    bool m_active = false;
};

} // namespace velto::core
