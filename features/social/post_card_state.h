#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::social {

class Post;
class SocialApi;

// What one post card does: like (also by double tap) and save at once with a rollback when the
// server refuses, one view per card for a video of somebody else, and the options sheet's
// actions for the owner, an administrator and everybody else.
class PostCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The post shown; shared with the list and the sheets.
    Q_PROPERTY(velto::social::Post *post READ post WRITE setPost NOTIFY postChanged)
    // "Disukai … dan <n> lainnya", "<n> suka"; empty without likes.
    Q_PROPERTY(QString likesLine READ likesLine NOTIFY changed)
    // A new number each double tap: the media block plays a fresh heart.
    Q_PROPERTY(int burst READ burst NOTIFY burstChanged)

public:
    explicit PostCardState(QObject *parent = nullptr);
    PostCardState(SocialApi &api, QObject *parent = nullptr);

    [[nodiscard]] Post *post() const { return m_post; }
    void setPost(Post *post);
    [[nodiscard]] QString likesLine() const;
    [[nodiscard]] int burst() const { return m_burst; }
    [[nodiscard]] bool viewSent() const { return m_viewed; }

    // Likes or unlikes; with force, only towards that state.
    Q_INVOKABLE void like();
    Q_INVOKABLE void likeTo(bool target);
    // Plays the heart and likes (never unlikes).
    Q_INVOKABLE void doubleTap();
    Q_INVOKABLE void save();
    // Counts a view of a video post once per card, never of one's own.
    Q_INVOKABLE void markViewed();
    // The options sheet's items for this user: [{key, label, glyph, bad}].
    Q_INVOKABLE [[nodiscard]] QVariantList menuItems() const;
    // The edit dialog's text came back (sent as typed).
    Q_INVOKABLE void editCaption(const QString &caption);
    // Switches comments off or on.
    Q_INVOKABLE void toggleComments();
    // After "Hapus postingan?" was confirmed.
    Q_INVOKABLE void deletePost();
    // After "Turunkan postingan?" was confirmed, with the reason as typed.
    Q_INVOKABLE void takeDown(const QString &reason);
    Q_INVOKABLE void restore();

Q_SIGNALS:
    void postChanged();
    void changed();
    void burstChanged();
    // A message for the user; bad: an error worded by friendlyError.
    void toast(const QString &text, bool bad);
    // The post was deleted or taken down: its list drops it.
    void removed();

private:
    QCoro::Task<> sendLike(bool target);
    QCoro::Task<> sendSave(bool target);
    QCoro::Task<> sendView();
    QCoro::Task<> run(QString key, QString text);

    SocialApi &m_api;
    QPointer<Post> m_post;
    int m_burst = 0;
    bool m_viewed = false;
};

} // namespace velto::social
