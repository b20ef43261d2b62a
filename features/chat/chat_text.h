#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::chat {

// The chat's small text helpers for views.
class ChatText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Up to two upper-case initials of a display name; empty for a blank name.
    Q_INVOKABLE [[nodiscard]] static QString initials(const QString &name);
};

} // namespace velto::chat
