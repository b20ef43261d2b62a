#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::core {
class VovOda;
}

namespace velto::notes {

// The sheet that sends a note's text into one of the user's chat conversations: the list with
// its search, and the send.
class ShareToChatState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The text to send.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    // The failure of the list's load, or empty.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The conversations the search keeps: [{id, name, letter, subtitle}].
    Q_PROPERTY(QVariantList conversations READ conversations NOTIFY changed)
    // The conversation being sent to, or empty.
    Q_PROPERTY(QString sendingId READ sendingId NOTIFY changed)
    // The empty list's state: {glyph, title, message}.
    Q_PROPERTY(QVariantMap empty READ empty NOTIFY changed)

public:
    static constexpr qsizetype kMaxLength = 4000;

    explicit ShareToChatState(QObject *parent = nullptr);
    ~ShareToChatState() override;

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] QVariantList conversations() const;
    [[nodiscard]] QString sendingId() const { return m_sending; }
    [[nodiscard]] QVariantMap empty() const;

    // Loads the conversations (the first time the sheet shows, and on retry).
    Q_INVOKABLE void load();
    // Sends the text into the conversation; nothing while a send runs.
    Q_INVOKABLE void send(const QString &conversationId);
    // Whether the text holds anything to send.
    Q_INVOKABLE bool hasText() const { return !m_text.trimmed().isEmpty(); }
    // The text that is copied where there is no chat.
    Q_INVOKABLE void copyText();

    // The first 4000 UTF-16 units of text, one fewer when the cut would split a surrogate pair.
    [[nodiscard]] static QString cut(const QString &text);
    // The client the sheet talks through (the process client unless set; tests).
    static void setClient(core::VovOda *client);

Q_SIGNALS:
    void changed();
    // The text went into the conversation: "Terkirim ke …" and its chat route.
    void sent(const QString &message, const QString &route);
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> runLoad();
    QCoro::Task<> runSend(QString conversationId);

    QString m_text;
    QString m_query;
    bool m_loading = false;
    QString m_error;
    std::vector<core::Json> m_all;
    QString m_sending;
};

} // namespace velto::notes
