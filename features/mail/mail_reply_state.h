#pragma once

#include "core/clock.h"
#include "features/ai/ai_models.h"
#include "features/mail/mail_models.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::mail {

// The instruction sent to the AI: the trimmed instruction, then the sentence of every chosen
// tone in table order, joined by line feeds.
[[nodiscard]] QString replyInstructions(const QString &instruction, const QSet<int> &tones);
// The message of the last failing check of an edited draft, or nothing when it may be sent.
[[nodiscard]] std::optional<QString> replyCheck(const QStringList &to, const QStringList &cc,
                                                const QString &subject, const QString &body);

// An AI reply to one mail: the user tells the AI what to say, edits the draft, submits it, and
// approves (or rejects) the approval the back-end answers with; only an executed approval means
// the mail went out.
class MailReplyState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "compose", "drafting", "edit", "sending", "approval" or "sent".
    Q_PROPERTY(QString stage READ stage NOTIFY changed)
    // The header: {title, line}.
    Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
    Q_PROPERTY(QString instruction MEMBER m_instruction NOTIFY changed)
    // The quick tones: [{label, icon, chosen}].
    Q_PROPERTY(QVariantList tones READ tones NOTIFY changed)
    Q_PROPERTY(bool replyAll MEMBER m_replyAll NOTIFY changed)
    Q_PROPERTY(bool useKnowledge MEMBER m_useKnowledge NOTIFY changed)
    // The reply-all switch is offered (the mail had a Cc or several recipients).
    Q_PROPERTY(bool hasCc READ hasCc NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The edit fields.
    Q_PROPERTY(QString to MEMBER m_to NOTIFY fieldsChanged)
    Q_PROPERTY(QString cc MEMBER m_cc NOTIFY fieldsChanged)
    Q_PROPERTY(QString subject MEMBER m_subject NOTIFY fieldsChanged)
    Q_PROPERTY(QString body MEMBER m_body NOTIFY fieldsChanged)
    // The draft's note and the line about its attachments (empty when none).
    Q_PROPERTY(QVariantMap draftInfo READ draftInfo NOTIFY changed)
    // The approval card's record (ai approval card), empty before submitting.
    Q_PROPERTY(QVariantMap approval READ approval NOTIFY changed)
    // The sent page: {to, saved}.
    Q_PROPERTY(QVariantMap sent READ sent NOTIFY changed)

public:
    explicit MailReplyState(QObject *parent = nullptr);

    // The mail being answered.
    void setMessage(const MailMessage &message);
    // The mail being answered, by its record as the message screen holds it.
    Q_INVOKABLE void answer(QObject *messageState);

    [[nodiscard]] QString stage() const;
    [[nodiscard]] QVariantMap header() const;
    [[nodiscard]] QVariantList tones() const;
    [[nodiscard]] bool hasCc() const;
    [[nodiscard]] QString errorText() const { return m_error.value_or(QString()); }
    [[nodiscard]] QVariantMap draftInfo() const;
    [[nodiscard]] QVariantMap approval() const;
    [[nodiscard]] QVariantMap sent() const;
    [[nodiscard]] const std::optional<MailDraft> &draft() const { return m_draft; }
    [[nodiscard]] const std::optional<ai::AiApproval> &approvalRecord() const { return m_approval; }

    Q_INVOKABLE void toggleTone(int row);
    Q_INVOKABLE void makeDraft();
    // "Susun ulang": back to the instruction, the draft and fields kept.
    Q_INVOKABLE void recompose();
    Q_INVOKABLE void send();
    // The answer to the placeholder question.
    Q_INVOKABLE void continueSend(bool yes);
    // The approval card's decision: "approve" (after the confirmation) or "reject".
    Q_INVOKABLE void decide(const QString &decision);
    // The answer to the send confirmation.
    Q_INVOKABLE void confirmApprove(bool yes);
    Q_INVOKABLE void backToEdit();
    // The close button: true once the mail was sent.
    Q_INVOKABLE [[nodiscard]] bool closeResult() const { return m_stage == Stage::Sent; }

    enum class Stage { Compose, Drafting, Edit, Sending, Approval, Sent };

Q_SIGNALS:
    void changed();
    void fieldsChanged();
    // The body still holds a gap; continueSend() takes the answer.
    void askPlaceholder();
    // The send confirmation with its text; confirmApprove() takes the answer.
    void askApprove(const QString &text);

private:
    static QCoro::Task<> runDraft(QPointer<MailReplyState> self);
    static QCoro::Task<> runSend(QPointer<MailReplyState> self);
    static QCoro::Task<> runDecide(QPointer<MailReplyState> self, QString decision);
    void submit();
    void startDecision(const QString &decision);

    std::optional<MailMessage> m_message;
    QString m_instruction;
    QSet<int> m_tones;
    bool m_replyAll = false;
    bool m_useKnowledge = true;
    Stage m_stage = Stage::Compose;
    std::optional<QString> m_error;
    std::optional<MailDraft> m_draft;
    QString m_to;
    QString m_cc;
    QString m_subject;
    QString m_body;
    std::optional<ai::AiApproval> m_approval;
    // Fires when the pending approval's time runs out, so its card turns to "Kedaluwarsa".
    std::unique_ptr<core::ClockTimer> m_expiry;
    QString m_sentTo;
    bool m_savedToSent = true;
};

} // namespace velto::mail
