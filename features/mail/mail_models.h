#pragma once

#include "core/json.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <vector>

// The records of the mail assistant as the back-end sends them, read tolerantly: a missing or
// mistyped key never fails a record, it takes the default of its field.
namespace velto::mail {

// The loose readers every mail record uses.
namespace read {
// The value's text form trimmed; nothing for null or when the trimmed text is empty.
[[nodiscard]] std::optional<QString> str(const core::Json &value);
// The value's text form untrimmed, or fallback when it is missing or null.
[[nodiscard]] QString text(const core::Json &map, const char *key, const QString &fallback = {});
// A copy of an object, else an empty object.
[[nodiscard]] core::Json map(const core::Json &value);
// The objects of an array (other items skipped); empty for anything else.
[[nodiscard]] std::vector<core::Json> maps(const core::Json &value);
// A number truncated to a whole number; fallback for any other kind.
[[nodiscard]] qint64 number(const core::Json &value, qint64 fallback = 0);
// Exactly the JSON true.
[[nodiscard]] bool isTrue(const core::Json &value);
} // namespace read

// A sender or recipient.
struct MailAddress
{
    QString address;
    QString name;

    // An object {"address", "name"} or a bare value (its text is the address).
    [[nodiscard]] static MailAddress fromJson(const core::Json &value);
    // The trimmed name, else the address.
    [[nodiscard]] QString display() const;
    // The first letter of display() upper-cased after leading quotes and blanks, or "?".
    [[nodiscard]] QString initial() const;
    // "name <address>" with a name, else the address.
    [[nodiscard]] QString full() const;
};

struct MailAttachment
{
    QString name;
    qint64 size = 0;
    QString contentType;

    [[nodiscard]] static MailAttachment fromJson(const core::Json &map);
};

// A to-do the AI found in a mail.
struct MailAction
{
    QString title;
    std::optional<QString> due;
};

// One mail, in lists and in the message view.
struct MailMessage
{
    QString id;
    QString accountId;
    std::optional<QString> account;
    QString folder = QStringLiteral("INBOX");
    QString threadKey;
    MailAddress from;
    std::vector<MailAddress> to;
    std::vector<MailAddress> cc;
    QString subject;
    std::optional<QString> date;
    QString snippet;
    bool hasAttachments = false;
    std::vector<MailAttachment> attachments;
    bool seen = true;
    bool answered = false;
    std::optional<QString> category;
    bool needsReply = false;
    std::optional<QString> summary;
    std::vector<MailAction> actions;
    std::optional<QString> text;
    std::optional<QString> triage;
    QStringList triageReasons;
    std::optional<QString> userLabel;
    core::Json auth; // an object

    [[nodiscard]] static MailMessage fromJson(const core::Json &map);
    [[nodiscard]] bool isPhishing() const;
    [[nodiscard]] bool isJunk() const;
    // The trimmed subject, or "(tanpa subjek)".
    [[nodiscard]] QString subjectOrEmpty() const;
};

// One connected mailbox.
struct MailAccount
{
    QString id;
    QString kind = QStringLiteral("personal");
    QString email;
    QString label;
    QString status = QStringLiteral("active");
    std::optional<QString> lastOkAt;
    std::optional<QString> lastError;
    bool owned = false;

    [[nodiscard]] static MailAccount fromJson(const core::Json &map);
    [[nodiscard]] bool shared() const { return kind == QLatin1String("shared"); }
    // The label, or the e-mail when the label is empty.
    [[nodiscard]] QString title() const { return label.isEmpty() ? email : label; }
};

// One page of the inbox.
struct MailInboxPage
{
    std::vector<MailMessage> messages;
    int total = 0;
    std::vector<MailAccount> accounts;

    [[nodiscard]] static MailInboxPage fromJson(const core::Json &answer);
};

// An AI-written reply that the user edits before sending.
struct MailDraft
{
    QString accountId;
    std::optional<QString> replyToId;
    QStringList to;
    QStringList cc;
    QString subject;
    QString body;
    QStringList attachmentFileIds;
    std::optional<QString> notes;

    [[nodiscard]] static MailDraft fromJson(const core::Json &map);
    [[nodiscard]] core::Json toJson() const;
};

// One automatic triage rule.
struct MailTriageRule
{
    QString accountId;
    QString match = QStringLiteral("category");
    QString value;
    QString action = QStringLiteral("move_spam");

    [[nodiscard]] static MailTriageRule fromJson(const core::Json &map);
    [[nodiscard]] core::Json toJson() const;
    friend bool operator==(const MailTriageRule &, const MailTriageRule &) = default;
};

// One row of the category and triage tables: the server's key and what the user sees.
struct MailCategory
{
    QString key;
    QString label;
    QColor color;
    QString icon; // a name of the icon font

    // {key, label, color, icon} for a view.
    [[nodiscard]] QVariantMap toVariant() const;
};

// The server's "category" values, built from the palette in force.
[[nodiscard]] std::vector<MailCategory> mailCategories();
// The server's "triage" values, built from the palette in force.
[[nodiscard]] std::vector<MailCategory> mailTriageFilters();
[[nodiscard]] std::optional<MailCategory> mailCategory(const QString &key);
[[nodiscard]] std::optional<MailCategory> mailTriage(const QString &key);
// The tag a message shows for its triage; nothing when the triage has no row ("spam" included).
[[nodiscard]] std::optional<MailCategory> mailTriageTag(const MailMessage &message);

} // namespace velto::mail
