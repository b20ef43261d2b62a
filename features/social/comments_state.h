#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace velto::social {

class Post;
class SocialApi;

// The comment thread of one post in its sheet: reading, writing a comment or an answer with
// "@" suggestions, liking (kept as tapped when the server refuses, until the next load) and
// deleting.
// The post's comment count follows what the thread holds.
class CommentsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::social::Post *post READ post WRITE setPost NOTIFY changed)
    // The thread, answers right after their comment: [{id, reply, userId, userName, username,
    // hasAvatar, body, createdAt, likeCount, liked, deleted, canDelete, mine, mentions}].
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The composer shows (comments on, or the user's own post).
    Q_PROPERTY(bool canWrite READ canWrite NOTIFY changed)
    // "Membalas <name>" while an answer is written; empty otherwise.
    Q_PROPERTY(QString replyName READ replyName NOTIFY changed)
    // Mention suggestions: [{id, name, username, hasAvatar}].
    Q_PROPERTY(QVariantList suggestions READ suggestions NOTIFY suggestionsChanged)

public:
    explicit CommentsState(QObject *parent = nullptr);
    CommentsState(SocialApi &api, QObject *parent = nullptr);

    [[nodiscard]] Post *post() const { return m_post; }
    void setPost(Post *post);
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool enabled() const { return m_enabled; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool sending() const { return m_sending; }
    [[nodiscard]] const QString &errorText() const { return m_errorText; }
    [[nodiscard]] bool canWrite() const;
    [[nodiscard]] QString replyName() const;
    [[nodiscard]] const QVariantList &suggestions() const { return m_suggestions; }
    // Comments not deleted, answers included.
    [[nodiscard]] int liveCount() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void retry();
    // The composer's text or cursor changed: looks up the "@name" before the cursor.
    Q_INVOKABLE void typed(const QString &text, int cursor);
    // The text with the "@…" before the cursor replaced: {text, cursor}.
    Q_INVOKABLE [[nodiscard]] QVariantMap pickMention(const QString &text, int cursor,
                                                      const QString &username);
    // Starts an answer to a comment; returns the composer's new text (the mention in front).
    Q_INVOKABLE QString replyTo(const QString &commentId, const QString &text);
    Q_INVOKABLE void cancelReply();
    Q_INVOKABLE void send(const QString &text);
    Q_INVOKABLE void like(const QString &commentId);
    // Deletes at once, then reloads the thread.
    Q_INVOKABLE void remove(const QString &commentId);

Q_SIGNALS:
    void changed();
    void suggestionsChanged();
    // The comment went out: the composer empties.
    void sent();
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> fetch();
    QCoro::Task<> lookUp(QString word, quint64 generation);
    QCoro::Task<> post(QString body, std::optional<QString> parentId);
    QCoro::Task<> sendLike(QString commentId);
    QCoro::Task<> sendDelete(QString commentId);
    [[nodiscard]] core::Json *find(const QString &id);
    void updateCount();

    SocialApi &m_api;
    QPointer<Post> m_post;
    std::vector<core::Json> m_comments;
    bool m_enabled = true;
    bool m_loading = true;
    bool m_sending = false;
    QString m_errorText;
    std::optional<core::Json> m_replyTo;
    QVariantList m_suggestions;
    QString m_lastText;
    int m_lastCursor = 0;
    quint64 m_lookups = 0;
    // The word the newest lookup asked for.
    QString m_askedWord;
};

// The "@name" right before cursor (1 to 40 of letters, digits, ".", "_", "-"), or empty.
[[nodiscard]] QString mentionBefore(const QString &text, int cursor);

} // namespace velto::social
