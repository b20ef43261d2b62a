#pragma once

#include "core/json.h"
#include "features/ai/ai_models.h"
#include "features/mail/mail_models.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace velto::core {
class VovOda;
class ApiException;
} // namespace velto::core

namespace velto::mail {

// Whether the user has the mail assistant at all: unset until an inbox or accounts answer came,
// unavailable after a 403 that says the user has no mail.
enum class MailAvailability { Unset, Available, Unavailable };

// The one way to the back-end's mail assistant: mailboxes, inbox pages, messages with their
// threads, AI summaries and drafts, spam marks, cleanup, triage rules, sending as a pending
// approval and the decision on it. Every id goes into its path as one encoded segment.
class MailApi final
{
public:
    MailApi() = delete;

    // The client every call uses (tests); nullptr restores the process client.
    static void setClient(core::VovOda *client);
    [[nodiscard]] static core::VovOda &client();

    [[nodiscard]] static MailAvailability available();
    static void setAvailable(MailAvailability availability);

    // The mailboxes and the server's "defaults" map.
    static QCoro::Task<std::pair<std::vector<MailAccount>, core::Json>> accounts();
    static QCoro::Task<MailAccount> connect(QString email, QString password, QString label,
                                            std::optional<QString> imapHost = std::nullopt,
                                            std::optional<QString> smtpHost = std::nullopt);
    static QCoro::Task<core::Json> sync(QString accountId);
    static QCoro::Task<core::Json> disconnect(QString accountId);
    static QCoro::Task<MailInboxPage> inbox(QString filter, int limit,
                                            std::optional<QString> account = std::nullopt,
                                            int offset = 0,
                                            std::optional<QString> q = std::nullopt);
    // The message and the other mails of its thread, in the server's order.
    static QCoro::Task<std::pair<MailMessage, std::vector<MailMessage>>> message(QString id);
    static QCoro::Task<QString> threadSummary(QString threadKey, QString account);
    static QCoro::Task<core::Json> markSpam(QStringList ids, bool spam);
    static QCoro::Task<core::Json> cleanup(std::optional<QString> accountId, QStringList kinds,
                                           int olderThanDays, bool dryRun = false);
    static QCoro::Task<std::vector<MailTriageRule>> rules();
    static QCoro::Task<std::vector<MailTriageRule>> saveRules(std::vector<MailTriageRule> rules);
    static QCoro::Task<MailDraft> draft(QString messageId, QString instructions, bool replyAll,
                                        bool useKnowledge);
    // Submits the draft; the answer is an approval waiting for the user's decision.
    static QCoro::Task<ai::AiApproval> send(MailDraft draft);
    // Posts the decision; the answer's JSON object, or an empty object. A body that is not JSON
    // fails with status 0.
    static QCoro::Task<core::Json> decide(QString approvalId, QString decision);

    // The approval a send answer describes (pure, for tests).
    [[nodiscard]] static ai::AiApproval approvalFrom(const core::Json &answer,
                                                     const MailDraft &draft);

private:
    // Records loss of access for a 403 "no_mail" (or one that names the assistant).
    static void guard(const core::ApiException &error);
};

} // namespace velto::mail
