#pragma once

#include <QObject>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::chat {

// The emoji a user picked last, newest first, kept per chat user in the preference store so that
// every picker of the program (reactions and the composer) offers the same ones, and another user
// signing in on the same computer never sees them. Before the user is known the list is empty and
// picks are not kept.
class EmojiRecents : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(QStringList items READ items NOTIFY itemsChanged)

public:
    static constexpr int kMax = 28;

    explicit EmojiRecents(QObject *parent = nullptr);

    [[nodiscard]] QString user() const { return m_user; }
    void setUser(const QString &user);
    [[nodiscard]] QStringList items() const { return m_items; }

    // emoji becomes the newest; an older copy of it leaves the list, and the oldest fall off
    // beyond kMax.
    Q_INVOKABLE void remember(const QString &emoji);

    // The list after emoji was picked (newest first, no repeats, at most kMax).
    [[nodiscard]] static QStringList withPicked(QStringList list, const QString &emoji);
    // The preference key of one user's list.
    [[nodiscard]] static QString prefsKey(const QString &user);

Q_SIGNALS:
    void userChanged();
    void itemsChanged();

private:
    void reload();

    QString m_user;
    QStringList m_items;
};

} // namespace velto::chat
