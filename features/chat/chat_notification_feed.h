#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace velto::chat {

// Tells every chat screen that a conversation's alert settings were saved, so that a list
// beside the screen that saved them shows the change at once instead of at its next load.
class ChatNotificationFeed final : public QObject
{
    Q_OBJECT

public:
    static ChatNotificationFeed &instance();

Q_SIGNALS:
    // fields: the saved keys as the conversation record holds them ("notifyPush",
    // "notifyEmail", "mutedUntil"; a null "mutedUntil" lifts the mute).
    void saved(const QString &conversationId, const QVariantMap &fields);
};

} // namespace velto::chat
