#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::chat {

// The user's chat conversations (never the chat with the AI) for choosing one to send something
// into: a search over the names and, for pickers of a group, only group chats.
class ConversationListState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The rows that pass the search: {id, name, subtitle, group, avatarUrl, initials}.
    Q_PROPERTY(QVariantList conversations READ conversations NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(bool groupsOnly READ groupsOnly WRITE setGroupsOnly NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)

public:
    struct Row
    {
        QString id;
        QString name;
        bool group = false;
        qint64 members = 0;
        QString avatarUrl;

        [[nodiscard]] QVariantMap toVariant() const;
    };

    using QObject::QObject;

    [[nodiscard]] QVariantList conversations() const;
    // The rows that pass the search and the group filter, in the server's order.
    [[nodiscard]] std::vector<const Row *> shown() const;
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] bool groupsOnly() const { return m_groupsOnly; }
    void setGroupsOnly(bool on);
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptyText() const;

    // Loads the list the first time it is asked for.
    Q_INVOKABLE void load();
    // Loads it again (a sheet opened anew); an answer to an earlier load is dropped.
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void changed();

private:
    std::vector<Row> m_rows;
    bool m_loading = false;
    bool m_loaded = false;
    int m_generation = 0;
    QString m_error;
    QString m_query;
    bool m_groupsOnly = false;
};

} // namespace velto::chat
