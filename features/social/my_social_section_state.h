#pragma once

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::social {

class SocialApi;

// The card of the user's own posts and reels on the chat profile: the latest few, loaded each
// time the card is made.
class MySocialSectionState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The posts are being fetched (placeholder blocks show).
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    // The own id or the posts could not be fetched ("Buka profil komunitas" shows).
    Q_PROPERTY(bool failed READ hasFailed NOTIFY changed)
    // The latest own posts, newest first (Post objects).
    Q_PROPERTY(QVariantList posts READ posts NOTIFY changed)

public:
    static constexpr int kLimit = 6;

    explicit MySocialSectionState(QObject *parent = nullptr);
    MySocialSectionState(SocialApi &api, QObject *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool hasFailed() const { return m_failed; }
    [[nodiscard]] const QVariantList &posts() const { return m_posts; }

    // Makes sure the own chat id is known, then fetches the own posts.
    Q_INVOKABLE void load();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> fetch();

    SocialApi &m_api;
    QVariantList m_posts;
    bool m_loading = true;
    bool m_failed = false;
};

} // namespace velto::social
