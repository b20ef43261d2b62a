#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::home {

// The header's bell: the notification centre's unread count as a label and a badge.
class NotificationBellState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int unread READ unread NOTIFY changed)
    // "Notifikasi", or "Notifikasi, <n> belum dibaca": the tooltip and the accessible name.
    Q_PROPERTY(QString label READ label NOTIFY changed)
    // The badge's text: the count, "99+" above 99, empty at 0.
    Q_PROPERTY(QString badge READ badge NOTIFY changed)

public:
    explicit NotificationBellState(QObject *parent = nullptr);

    [[nodiscard]] int unread() const;
    [[nodiscard]] QString label() const;
    [[nodiscard]] QString badge() const;

    // Opens the notifications screen.
    Q_INVOKABLE void open();

Q_SIGNALS:
    void changed();
};

} // namespace velto::home
