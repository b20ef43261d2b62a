#pragma once

#include <QObject>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::people {

// The places on a person's profile that other features fill with a view of their own: each
// feature's install function gives the QML file's address; an empty address leaves the place
// empty. The view gets the person's user id, name and whether it is the viewer's own profile.
class PersonSlots final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The person's engagement block (badges and a kudos button), under the contact bar.
    Q_PROPERTY(QUrl engageSection READ engageSection NOTIFY changed)

public:
    static PersonSlots &instance();
    static PersonSlots *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] QUrl engageSection() const { return m_engageSection; }
    void setEngageSection(const QUrl &view);

Q_SIGNALS:
    void changed();

private:
    PersonSlots() = default;
    QUrl m_engageSection;
};

} // namespace velto::people
