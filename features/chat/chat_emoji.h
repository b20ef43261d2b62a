#pragma once

#include <QObject>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

class QJSEngine;
class QQmlEngine;

namespace velto::chat {

// The emoji the composer offers, from the packaged table, and the colour font they are drawn in.
class ChatEmoji final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList common READ common CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)

public:
    static ChatEmoji &instance();
    static ChatEmoji *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] const QStringList &common() const { return m_common; }
    [[nodiscard]] QString fontFamily() const { return QStringLiteral("Noto Color Emoji"); }

private:
    ChatEmoji();

    QStringList m_common;
};

} // namespace velto::chat
