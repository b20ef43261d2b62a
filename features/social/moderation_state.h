#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::social {

class SocialApi;

// The administrators' queue of reported posts and comments, one report state at a time, and the
// actions on a reported item (take down, delete the comment, dismiss, restore); every action
// that succeeds reloads the queue.
class ModerationState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "open", "resolved" or "dismissed".
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY changed)
    // One card per reported item: [{postId, commentId, comment, title, text, reasonsLine,
    // notes, removed, count, canTakeDown, canDeleteComment, canDismiss, canRestore}].
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The empty state's title and message for the filter.
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)

public:
    explicit ModerationState(QObject *parent = nullptr);
    ModerationState(SocialApi &api, QObject *parent = nullptr);

    [[nodiscard]] const QString &filter() const { return m_filter; }
    void setFilter(const QString &filter);
    [[nodiscard]] const QVariantList &rows() const { return m_rows; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const QString &errorText() const { return m_errorText; }
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptyMessage() const;

    Q_INVOKABLE void load();
    // After "Turunkan postingan?" was confirmed.
    Q_INVOKABLE void takeDown(const QString &postId, const QString &reason);
    Q_INVOKABLE void deleteComment(const QString &commentId);
    Q_INVOKABLE void dismiss(const QString &postId, const QString &commentId);
    Q_INVOKABLE void restore(const QString &postId);

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> fetch();
    QCoro::Task<> act(QString kind, QString id, QString other);

    SocialApi &m_api;
    QString m_filter = QStringLiteral("open");
    QVariantList m_rows;
    bool m_loading = true;
    QString m_errorText;
    quint64 m_generation = 0;
};

} // namespace velto::social
