#pragma once

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::chat {

class ChatApi;

// The card of the user's own posts on the chat profile: a strip of the latest few posts, loaded
// each time the card is made.
class MySocialSectionState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The posts are being fetched (placeholder tiles show).
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    // The posts could not be fetched.
    Q_PROPERTY(bool failed READ hasFailed NOTIFY changed)
    // The latest posts: [{id, caption, reel}].
    Q_PROPERTY(QVariantList posts READ posts NOTIFY changed)

public:
    static constexpr int kLimit = 6;

    explicit MySocialSectionState(QObject *parent = nullptr);
    MySocialSectionState(ChatApi &api, QObject *parent = nullptr);
    // The facade cards made by QML use (tests); null: the process one.
    static void setApi(ChatApi *api);

    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool hasFailed() const { return m_failed; }
    [[nodiscard]] const QVariantList &posts() const { return m_posts; }

    // Makes sure the own id is known, then fetches the posts.
    Q_INVOKABLE void load();
    // Opens a location of the social feed ("/social/u/me", "/social/new", a post).
    Q_INVOKABLE void open(const QString &location) const;
    // Opens one post of the strip.
    Q_INVOKABLE void openPost(const QString &postId) const;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> fetch();

    ChatApi &m_api;
    QVariantList m_posts;
    bool m_loading = true;
    bool m_failed = false;
};

} // namespace velto::chat
