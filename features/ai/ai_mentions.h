#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace velto::core {
class ClockTimer;
class VovOda;
} // namespace velto::core

namespace velto::ai {

class AiConversation;

// A mention being typed: where its "@" or "#" stands and the text after it up to the caret.
struct MentionTrigger
{
    int position = -1;
    QString query;
};
// The mention the caret is in, or nothing: the trigger starts the text or follows white space,
// lies at most 60 characters back on the same line, and the query neither starts with a space
// nor holds two in a row.
[[nodiscard]] std::optional<MentionTrigger> findMentionTrigger(const QString &text, int caret);
// The Material icon of a document type.
[[nodiscard]] QString mimeIcon(const QString &mime);

// The document mentions of the AI composer: the picker that searches the user's drive
// documents while a mention is typed, and the documents attached to the next question (at most
// five), which the conversation sends with it.
class AiMentions final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the AI workspace's state")
    // The user may mention documents (the mention button and "@" work).
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY chipsChanged)
    // The picker is open: a mention is being typed.
    Q_PROPERTY(bool open READ isOpen NOTIFY pickerChanged)
    // The picker's heading.
    Q_PROPERTY(QString title READ title NOTIFY pickerChanged)
    // A search for the typed text runs.
    Q_PROPERTY(bool searching READ isSearching NOTIFY pickerChanged)
    // The documents found: {id, name, mime, icon, subtitle}.
    Q_PROPERTY(QVariantList results READ results NOTIFY pickerChanged)
    // The documents attached to the next question: {id, name, mime, icon}.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY chipsChanged)

public:
    static constexpr int kMaxMentions = 5;
    static constexpr int kSearchDelayMs = 250;
    static constexpr int kSearchLimit = 8;

    AiMentions(AiConversation &conversation, core::VovOda &client, QObject *parent = nullptr);
    ~AiMentions() override;

    [[nodiscard]] bool isEnabled() const;
    [[nodiscard]] bool isOpen() const { return m_query.has_value(); }
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool isSearching() const { return m_searching; }
    [[nodiscard]] QVariantList results() const;
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] int triggerPosition() const { return m_trigger; }

    // The composer's text or caret changed (a selected range counts as no caret).
    Q_INVOKABLE void textEdited(const QString &text, int caret, int selectionStart,
                                int selectionEnd);
    // Attaches the result in row and takes the typed mention out of text: {text, cursor}.
    Q_INVOKABLE QVariantMap pick(int row, const QString &text, int caret);
    // The mention button: "@" at the caret (" @" after a word): {text, cursor}.
    Q_INVOKABLE QVariantMap insertTrigger(const QString &text, int caret) const;
    // Takes a document off the next question.
    Q_INVOKABLE void remove(const QString &id);
    Q_INVOKABLE void close();

Q_SIGNALS:
    void pickerChanged();
    void chipsChanged();
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> search(QString query);

    AiConversation &m_conversation;
    core::VovOda &m_client;
    std::optional<QString> m_query;
    int m_trigger = -1;
    QVariantList m_results;
    bool m_searching = false;
    quint64 m_sequence = 0;
    std::unique_ptr<core::ClockTimer> m_timer;
};

} // namespace velto::ai
