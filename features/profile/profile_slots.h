#pragma once

#include <QObject>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::profile {

// The places on the profile that other features fill with a view of their own: each feature's
// install function gives the QML file's address; an empty address leaves the place empty.
class ProfileSlots final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The user's badges with the streak, under the account card.
    Q_PROPERTY(QUrl badgeShelf READ badgeShelf NOTIFY changed)

public:
    static ProfileSlots &instance();
    static ProfileSlots *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] QUrl badgeShelf() const { return m_badgeShelf; }
    void setBadgeShelf(const QUrl &view);

Q_SIGNALS:
    void changed();

private:
    ProfileSlots() = default;
    QUrl m_badgeShelf;
};

} // namespace velto::profile
