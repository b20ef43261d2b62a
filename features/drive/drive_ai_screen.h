#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QAbstractListModel>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::drive {

// Questions to the storage's AI about the content of files: the conversation shown, the files
// the next question is limited to, and the stored conversations to reopen or delete. Each
// question belongs to the conversation it was asked in: an answer that comes after another
// conversation was opened changes only its own.
// The bubbles as rows that change one at a time: a question or an answer is inserted as a row
// of its own, so the list keeps its place and its other rows while one comes.
class DriveAiMessages final : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Each row's one value, named as the bubble reads it: {mine, text, sources, error}.
    enum Role { MessageRole = Qt::UserRole + 1 };

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QVariantList rows() const { return m_rows; }
    void append(const QVariantMap &row);
    void reset(QVariantList rows);

private:
    QVariantList m_rows;
};

class DriveAiState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The app bar's second line: "Percakapan baru" or the conversation's title.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The bubbles: [{mine, text, sources: [{file, name, line, glyph, tone}], error}].
    Q_PROPERTY(QVariantList messages READ messages NOTIFY changed)
    // The same bubbles for the list: rows inserted one by one, so the list is not made anew.
    Q_PROPERTY(QAbstractItemModel *messageRows READ messageRows CONSTANT)
    Q_PROPERTY(int messageCount READ messageCount NOTIFY changed)
    // A stored conversation is loading: the skeleton shows.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // A question is waiting for its answer (one at a time).
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    // The typing row shows: the question waiting belongs to the conversation shown.
    Q_PROPERTY(bool typing READ typing NOTIFY changed)
    // The files the next question is limited to: [{id, name, glyph, tone}]; empty: all.
    Q_PROPERTY(QVariantList scope READ scope NOTIFY scopeChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY scopeChanged)
    // The stored conversations: [{id, title, subtitle, open}].
    Q_PROPERTY(QVariantList sessions READ sessions NOTIFY sessionsChanged)
    Q_PROPERTY(QString sessionsCount READ sessionsCount NOTIFY sessionsChanged)
    // Document generation is offered (storage role "admin" or "editor").
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)

public:
    explicit DriveAiState(QObject *parent = nullptr);

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QVariantList messages() const { return m_rows.rows(); }
    [[nodiscard]] QAbstractItemModel *messageRows() { return &m_rows; }
    [[nodiscard]] int messageCount() const { return int(m_messages.size()); }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool sending() const { return m_sendingIn.has_value(); }
    [[nodiscard]] bool typing() const { return m_sendingIn == m_conversation; }
    [[nodiscard]] QVariantList scope() const;
    [[nodiscard]] QString hint() const;
    [[nodiscard]] QVariantList sessions() const;
    [[nodiscard]] QString sessionsCount() const;
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] std::optional<QString> sessionId() const { return m_sessionId; }

    // Opens the page limited to files (storage file maps); without files the newest stored
    // conversation opens.
    Q_INVOKABLE void start(const QVariantList &files);
    // Sends question, or the composer's text when question is empty.
    Q_INVOKABLE void send(const QString &question);
    Q_INVOKABLE void newChat();
    Q_INVOKABLE void open(const QString &sessionId);
    // The sessions again, then sessionsReady (the history sheet).
    Q_INVOKABLE void showSessions();
    Q_INVOKABLE void deleteSession(const QString &sessionId);
    // The picker's answer: the new limit (an empty list lifts it).
    Q_INVOKABLE void setScope(const QVariantList &files);
    Q_INVOKABLE void removeScope(const QString &id);
    // The scope as the picker's first selection.
    Q_INVOKABLE [[nodiscard]] QVariantList scopeFiles() const;
    Q_INVOKABLE void copyAnswer(const QString &text);

Q_SIGNALS:
    void changed();
    void scopeChanged();
    void sessionsChanged();
    void toast(const QString &message, bool bad);
    // The list should show its end; jump: without animation.
    void toBottom(bool jump);
    void sessionsReady();
    // The composer takes the focus (a new conversation).
    void focusComposer();

private:
    struct Msg
    {
        bool mine = false;
        QString text;
        std::vector<core::Json> sources;
        bool error = false;
    };

    QCoro::Task<> loadSessionsTask(bool openNewest);
    QCoro::Task<> openTask(core::Json session);
    QCoro::Task<> sendTask(QString question);
    QCoro::Task<> deleteTask(QString id);
    // A new conversation on the page: its own number, so that answers know where they belong.
    void beginConversation();
    void appendMessage(Msg message);
    void setMessages(std::vector<Msg> messages);
    [[nodiscard]] static QVariantMap rowOf(const Msg &message);

    std::vector<core::Json> m_sessions;
    std::optional<QString> m_sessionId;
    QString m_title;
    std::vector<Msg> m_messages;
    DriveAiMessages m_rows;
    std::vector<core::Json> m_scope;
    bool m_loading = false;
    int m_conversation = 0;
    std::optional<int> m_sendingIn;
};

} // namespace velto::drive
