#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::chat {

class ChatApi;

// A social post shared into a chat message: what the message carries shows at once, the post
// itself (for its picture, or to learn that the reader may not see it) is looked up once per id
// for the whole process, so a card built again or a second card of the same post asks nothing.
class SharedPostCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The post's id from the message ("postId"); empty: the card is unavailable and takes no tap.
    Q_PROPERTY(QString postId READ postId WRITE setPostId NOTIFY postIdChanged)
    // "waiting", "available" or "unavailable".
    Q_PROPERTY(QString status READ status NOTIFY changed)
    // The picture's address (the cover of a first video, else the first image); empty when none.
    Q_PROPERTY(QString thumbUrl READ thumbUrl NOTIFY changed)
    // The post has media (a placeholder box stands in when it has no picture).
    Q_PROPERTY(bool hasMedia READ hasMedia NOTIFY changed)
    // The first media is a video (a play mark over the picture).
    Q_PROPERTY(bool video READ isVideo NOTIFY changed)

public:
    explicit SharedPostCardState(QObject *parent = nullptr);
    SharedPostCardState(ChatApi &api, QObject *parent = nullptr);
    // The facade cards made by QML use (tests); null: the process one.
    static void setApi(ChatApi *api);
    // Forgets every lookup (tests).
    static void forgetLookups();

    [[nodiscard]] const QString &postId() const { return m_postId; }
    void setPostId(const QString &postId);
    [[nodiscard]] QString status() const;
    [[nodiscard]] QString thumbUrl() const;
    [[nodiscard]] bool hasMedia() const;
    [[nodiscard]] bool isVideo() const;

    // Opens the post's page.
    Q_INVOKABLE void open() const;

Q_SIGNALS:
    void postIdChanged();
    void changed();

private:
    ChatApi &m_api;
    QString m_postId;
};

} // namespace velto::chat
