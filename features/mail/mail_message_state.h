#pragma once

#include "features/mail/mail_models.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::mail {

// What the triage banner of a message shows: {shown, title, icon, color, phishing, reasons,
// warning, auth}; shown false when the mail is not junk and has no reasons.
[[nodiscard]] QVariantMap triageBanner(const MailMessage &message);

// The text of a mail as the message screen's list shows it, one row a piece, so that a long
// mail costs only the pieces in view: the new text (or the note that stands for it), the button
// that folds the quoted history, and the history while it is unfolded. Roles "kind" ("text",
// "empty", "toggle" or "quote") and "text".
// Not final: the QML type registration derives from it.
class MailTextRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by MailMessageState")
public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // fresh: the new text's pieces (none: only the history, or nothing at all).
    void show(QStringList fresh, QStringList quoted, bool quoteShown);
    void setQuoteShown(bool shown);

private:
    [[nodiscard]] int headRows() const;

    QStringList m_fresh;
    QStringList m_quoted;
    bool m_quoteShown = false;
};

// One mail as the back-end stored and analysed it: pills, triage banner, sender card, the AI's
// gist, the new text with the quoted history folded, attachments, the thread and its summary.
// From here the mail is marked as spam or not, its text copied and an AI reply started.
class MailMessageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The message id the screen shows.
    Q_PROPERTY(QString messageId READ messageId WRITE setMessageId NOTIFY changed)
    // "skeleton", "error" or "message".
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The loaded mail as the view reads it (subject, pills, sender card, gist, text, quote,
    // attachments, summary section, spam button, reply label).
    Q_PROPERTY(QVariantMap mail READ mail NOTIFY changed)
    // The thread's other mails as inbox tiles.
    Q_PROPERTY(QVariantList thread READ thread NOTIFY changed)
    Q_PROPERTY(bool quoteShown READ quoteShown NOTIFY changed)
    Q_PROPERTY(bool detailsShown READ detailsShown NOTIFY changed)
    // The thread summary's state: {text, blocks, error, busy}.
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY changed)
    Q_PROPERTY(bool spamBusy READ spamBusy NOTIFY changed)
    // The text in pieces, for the list of the page.
    Q_PROPERTY(velto::mail::MailTextRows *textRows READ textRows CONSTANT)
    // Something the inbox shows changed; handed back when the page closes.
    Q_PROPERTY(bool changedFlag READ changedFlag NOTIFY changed)

public:
    explicit MailMessageState(QObject *parent = nullptr);
    ~MailMessageState() override;

    [[nodiscard]] QString messageId() const { return m_id; }
    void setMessageId(const QString &id);
    [[nodiscard]] QString view() const;
    [[nodiscard]] QString errorText() const { return m_error.value_or(QString()); }
    [[nodiscard]] QVariantMap mail() const;
    [[nodiscard]] QVariantList thread() const;
    [[nodiscard]] bool quoteShown() const { return m_quoteShown; }
    [[nodiscard]] bool detailsShown() const { return m_detailsShown; }
    [[nodiscard]] QVariantMap summary() const;
    [[nodiscard]] bool spamBusy() const { return m_spamBusy; }
    [[nodiscard]] bool changedFlag() const { return m_changed; }
    [[nodiscard]] MailTextRows *textRows() { return &m_rows; }
    [[nodiscard]] const std::optional<MailMessage> &message() const { return m_message; }

    // The page makes way for the bare inbox: the list beside it carries on there.
    Q_INVOKABLE void handOverList() const;
    Q_INVOKABLE void load();
    Q_INVOKABLE void toggleSpam();
    Q_INVOKABLE void summarize();
    Q_INVOKABLE void toggleQuote();
    Q_INVOKABLE void toggleDetails();
    // Copies the new text (never the quoted history).
    Q_INVOKABLE void copyText();
    // A thread mail tapped.
    Q_INVOKABLE void openThreadMail(const QString &id);
    // The reply sheet closed; sent: the reply went out.
    Q_INVOKABLE void replyClosed(bool sent);
    // The changed flag is set (a thread mail's page answered that it changed).
    Q_INVOKABLE void markChanged();

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    // The page is to close (a mail marked as spam leaves the inbox).
    void closeRequested();
    void openLocation(const QString &location);

private:
    static QCoro::Task<> runLoad(QPointer<MailMessageState> self);
    static QCoro::Task<> runSpam(QPointer<MailMessageState> self, bool wanted);
    static QCoro::Task<> runSummary(QPointer<MailMessageState> self);

    QString m_id;
    std::optional<MailMessage> m_message;
    std::vector<MailMessage> m_thread;
    QString m_fresh;
    QString m_quoted;
    std::optional<QString> m_error;
    bool m_quoteShown = false;
    bool m_detailsShown = false;
    bool m_changed = false;
    std::optional<QString> m_summary;
    std::optional<QString> m_summaryError;
    bool m_summarising = false;
    bool m_spamBusy = false;
    MailTextRows m_rows;
};

} // namespace velto::mail
