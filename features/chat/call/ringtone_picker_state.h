#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::chat {

// The ringtone sheet: the default ringtone, or one conversation's when conversationId is set.
// Each choice is stored the moment it is made.
class RingtonePickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString conversationId MEMBER m_conversationId NOTIFY changed)
    Q_PROPERTY(QString contactName MEMBER m_contactName NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The rows in order: {key, label, subtitle, glyph, selected, action}; the action row has
    // action set and picks a device file.
    Q_PROPERTY(QVariantList options READ options NOTIFY changed)

public:
    using QObject::QObject;

    [[nodiscard]] QString title() const;
    [[nodiscard]] QVariantList options() const;

    // An empty key makes the conversation follow the default again.
    Q_INVOKABLE void choose(const QString &key);
    // Opens the system's picker for one audio file and, when one is chosen, makes it the
    // ringtone.
    Q_INVOKABLE void pickFile();

Q_SIGNALS:
    void changed();
    void toast(const QString &text);

private:
    QCoro::Task<> pickFileTask();
    [[nodiscard]] bool perConversation() const { return !m_conversationId.isEmpty(); }

    QString m_conversationId;
    QString m_contactName;
};

} // namespace velto::chat
