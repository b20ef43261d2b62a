#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::social {

class Post;
class SocialApi;

// The share-to-chat sheet: the user's conversations (never the chat with the AI user), filtered
// by name, chosen in order, and the one request that has the server post into each of them.
class ShareSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::social::Post *post READ post WRITE setPost NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // The conversations the search lets through: [{id, name, group, memberCount, otherUserId,
    // chosen}].
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(int chosenCount READ chosenCount NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    // The audience note for a post not meant for everybody; empty for "internal".
    Q_PROPERTY(QString audienceNote READ audienceNote NOTIFY changed)
    // "Belum ada percakapan" or "Tidak ditemukan" when the list is empty.
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)

public:
    explicit ShareSheetState(QObject *parent = nullptr);
    ShareSheetState(SocialApi &api, QObject *parent = nullptr);

    [[nodiscard]] Post *post() const { return m_post; }
    void setPost(Post *post);
    [[nodiscard]] const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] int chosenCount() const { return static_cast<int>(m_chosen.size()); }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool sending() const { return m_sending; }
    [[nodiscard]] QString audienceNote() const;
    [[nodiscard]] QString emptyTitle() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void toggle(const QString &conversationId);
    Q_INVOKABLE void send(const QString &note);

Q_SIGNALS:
    void changed();
    // The server posted into n conversations ("Dikirim ke <n> percakapan").
    void done(int n);
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> fetch();
    QCoro::Task<> share(QString note);

    SocialApi &m_api;
    QPointer<Post> m_post;
    QString m_query;
    QVariantList m_conversations;
    QStringList m_chosen;
    bool m_loading = true;
    bool m_sending = false;
};

// The likers or the viewers of a post, each one request when the sheet opens.
class PeopleSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::social::Post *post READ post WRITE setPost NOTIFY changed)
    // true: the viewers (the owner's video posts); false: the likers.
    Q_PROPERTY(bool viewers READ viewers WRITE setViewers NOTIFY changed)
    // [{id, name, hasAvatar, subtitle}].
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // "Disukai <n> orang" or "<n> penonton · <p> putar".
    Q_PROPERTY(QString heading READ heading NOTIFY changed)

public:
    explicit PeopleSheetState(QObject *parent = nullptr);
    PeopleSheetState(SocialApi &api, QObject *parent = nullptr);

    [[nodiscard]] Post *post() const { return m_post; }
    void setPost(Post *post);
    [[nodiscard]] bool viewers() const { return m_viewers; }
    void setViewers(bool viewers);
    [[nodiscard]] const QVariantList &rows() const { return m_rows; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const QString &errorText() const { return m_errorText; }
    [[nodiscard]] QString heading() const;

    Q_INVOKABLE void load();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> fetch();

    SocialApi &m_api;
    QPointer<Post> m_post;
    bool m_viewers = false;
    QVariantList m_rows;
    bool m_loading = true;
    QString m_errorText;
};

// The report of a post or one of its comments: a reason out of six and an optional note.
class ReportSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // [{value, label}] in the order offered.
    Q_PROPERTY(QVariantList reasons READ reasons CONSTANT)

public:
    explicit ReportSheetState(QObject *parent = nullptr);
    ReportSheetState(SocialApi &api, QObject *parent = nullptr);

    [[nodiscard]] static QVariantList reasons();
    // The label of a reason code, the code itself when unknown.
    [[nodiscard]] static QString reasonLabel(const QString &code);

    // Sends the report; commentId empty: the post itself.
    Q_INVOKABLE void send(const QString &postId, const QString &commentId, const QString &reason,
                          const QString &note);

Q_SIGNALS:
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> report(QString postId, QString commentId, QString reason, QString note);

    SocialApi &m_api;
};

} // namespace velto::social
