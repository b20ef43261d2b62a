#pragma once

#include "core/json.h"
#include "features/social/social_post.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace velto::core {
class ClockTimer;
}

namespace velto::social {

class Post;
class SocialApi;

// Where a location under "/social" leads: the screen and its parameter.
struct SocialTarget
{
    QString screen; // "feed", "reels", "new", "post", "user", "tag", "saved", "moderation", ""
    QString param;  // the post id, user id or tag (decoded); the feed's tab as a number
    bool reel = false;
};

// Reads a location of the social route family; an unknown child gives an empty screen.
[[nodiscard]] SocialTarget socialTarget(const QString &location);
// The composer's paths from the navigation's extra value: a list, or a map's "paths".
[[nodiscard]] QStringList composerPaths(const QVariant &extra);

// The community screen's own state: the configuration (read afresh each time the screen opens,
// so a right taken away is not kept) and the location of a route.
class SocialHomeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The moderation entry shows (the configuration said "isAdmin").
    Q_PROPERTY(bool admin READ admin NOTIFY changed)

public:
    explicit SocialHomeState(QObject *parent = nullptr);
    SocialHomeState(SocialApi &api, QObject *parent = nullptr);

    [[nodiscard]] bool admin() const;

    Q_INVOKABLE void open();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> load();

    SocialApi &m_api;
};

// The page of one post: the configuration first (its failure ignored), then the post; a reel
// is handed on to the reels pager.
class PostDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString postId READ postId WRITE setPostId NOTIFY changed)
    Q_PROPERTY(velto::social::Post *post READ post NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    explicit PostDetailState(QObject *parent = nullptr);
    PostDetailState(SocialApi &api, QObject *parent = nullptr);

    [[nodiscard]] const QString &postId() const { return m_postId; }
    void setPostId(const QString &postId);
    [[nodiscard]] Post *post() const { return m_post; }
    [[nodiscard]] const QString &errorText() const { return m_errorText; }

    Q_INVOKABLE void load();

Q_SIGNALS:
    void changed();
    // The post is a reel: the page gives way to the pager on it.
    void reel(velto::social::Post *post);

private:
    QCoro::Task<> fetch();

    SocialApi &m_api;
    QString m_postId;
    QPointer<Post> m_post;
    QString m_errorText;
};

// One user's social profile: who they are, their counts, and a direct chat with them.
class SocialProfileState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The user to show, or "me".
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The signed-in user's own profile.
    Q_PROPERTY(bool me READ me NOTIFY changed)
    // The user's id from the answer (what the grids list).
    Q_PROPERTY(QString id READ id NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString bio READ bio NOTIFY changed)
    Q_PROPERTY(bool hasAvatar READ hasAvatar NOTIFY changed)
    Q_PROPERTY(QString posts READ posts NOTIFY changed)
    Q_PROPERTY(QString reels READ reels NOTIFY changed)
    Q_PROPERTY(QString likes READ likes NOTIFY changed)

public:
    explicit SocialProfileState(QObject *parent = nullptr);
    SocialProfileState(SocialApi &api, QObject *parent = nullptr);

    [[nodiscard]] const QString &userId() const { return m_userId; }
    void setUserId(const QString &userId);
    [[nodiscard]] bool loading() const { return !m_profile && m_errorText.isEmpty(); }
    [[nodiscard]] const QString &errorText() const { return m_errorText; }
    [[nodiscard]] bool me() const;
    [[nodiscard]] QString id() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString bio() const;
    [[nodiscard]] bool hasAvatar() const;
    [[nodiscard]] QString posts() const;
    [[nodiscard]] QString reels() const;
    [[nodiscard]] QString likes() const;

    Q_INVOKABLE void load();
    // Opens (or makes) the direct chat with the user.
    Q_INVOKABLE void message();

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    // The chat to open ("/chat/<id>").
    void openChat(const QString &location);

private:
    // quiet: a recount of a profile already shown, whose failure changes nothing.
    QCoro::Task<> fetch(bool quiet);
    QCoro::Task<> direct(QString userId);
    [[nodiscard]] core::Json user() const;
    [[nodiscard]] core::Json counts() const;

    SocialApi &m_api;
    QString m_userId;
    std::optional<core::Json> m_profile;
    QString m_errorText;
};

// The explore tab: trending hashtags once per opening, and the search that reaches the grid
// 400 ms after the last keystroke ("#tag" searches a hashtag).
class ExploreState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // [{tag, label, tooltip}].
    Q_PROPERTY(QVariantList hashtags READ hashtags NOTIFY hashtagsChanged)
    // What the grid filters by, after the pause.
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    Q_PROPERTY(QString gridQuery READ gridQuery NOTIFY queryChanged)
    Q_PROPERTY(QString gridHashtag READ gridHashtag NOTIFY queryChanged)

public:
    static constexpr int kDebounceMs = 400;

    explicit ExploreState(QObject *parent = nullptr);
    ExploreState(SocialApi &api, QObject *parent = nullptr);
    ~ExploreState() override;

    [[nodiscard]] const QVariantList &hashtags() const { return m_hashtags; }
    [[nodiscard]] const QString &query() const { return m_query; }
    [[nodiscard]] QString gridQuery() const;
    [[nodiscard]] QString gridHashtag() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void textEdited(const QString &text);
    // The search key: a "#tag" opens its route (returned), anything else nothing.
    Q_INVOKABLE [[nodiscard]] QString submitted(const QString &text) const;

Q_SIGNALS:
    void hashtagsChanged();
    void queryChanged();

private:
    QCoro::Task<> fetch();

    SocialApi &m_api;
    QVariantList m_hashtags;
    QString m_query;
    QString m_pending;
    std::unique_ptr<core::ClockTimer> m_timer;
};

// A post shared into a chat message: looked up once per id for the signed-in user, a success
// kept (a second card of the same post asks nothing), a failure not (the next card asks again).
class SharedPostState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString postId READ postId WRITE setPostId NOTIFY changed)
    // "waiting", "available" or "unavailable".
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString thumbUrl READ thumbUrl NOTIFY changed)
    Q_PROPERTY(bool hasMedia READ hasMedia NOTIFY changed)
    Q_PROPERTY(bool video READ video NOTIFY changed)

public:
    explicit SharedPostState(QObject *parent = nullptr);
    SharedPostState(SocialApi &api, QObject *parent = nullptr);

    [[nodiscard]] const QString &postId() const { return m_postId; }
    void setPostId(const QString &postId);
    [[nodiscard]] QString status() const;
    [[nodiscard]] QString thumbUrl() const;
    [[nodiscard]] bool hasMedia() const;
    [[nodiscard]] bool video() const;
    // The post's route, empty without an id.
    Q_INVOKABLE [[nodiscard]] QString route() const;
    // Forgets what was looked up (tests; sign-out does it too).
    static void forget();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> lookUp(QString postId);

    SocialApi &m_api;
    QString m_postId;
    bool m_failed = false;
    bool m_waiting = false;
};

} // namespace velto::social
