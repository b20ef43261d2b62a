/*
 * Turns the back-end's loosely typed JSON into mail records and writes drafts and triage rules
 * back out. The fromJson functions reach their values through member() and the read helpers, which
 * answer an absent or unsuitable value with a default, so one odd field does not cost the whole
 * record. An inbox page builds its messages and accounts, and a message in turn its addresses,
 * attachments and actions. The category and triage tables stand apart from this: they are rebuilt
 * on each call and searched by key.
 */
#include "features/mail/mail_models.h"

#include "features/ai/ai_json.h"

#include "core/json_text.h"
#include "core/theme/velto_palette.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::mail {

using core::Json;

namespace read {

// Blank counts as absent, so callers can chain value_or() over several keys: " " gives nothing, "
// a " gives "a".
std::optional<QString> str(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    QString t = core::textOf(value).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

QString text(const Json &map, const char *key, const QString &fallback)
{
    return core::memberText(map, key, fallback);
}

Json map(const Json &value)
{
    return ai::json::map(value);
}

std::vector<Json> maps(const Json &value)
{
    return ai::json::maps(value);
}

qint64 number(const Json &value, qint64 fallback)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // d != d holds for NaN alone. The limits sit just inside the qint64 range (about 9.22e18),
        // because casting a double from outside it is undefined behaviour.
        if (d != d || d > 9.2e18 || d < -9.2e18)
            return fallback;
        // The cast cuts towards zero: 12.9 becomes 12 and -3.7 becomes -3.
        return static_cast<qint64>(d);
    }
    return fallback;
}

bool isTrue(const Json &value)
{
    // The type is tested first because get<bool>() throws on another kind; the number 1 and the
    // string "true" therefore give false.
    return value.is_boolean() && value.get<bool>();
}

} // namespace read

namespace {

const Json &member(const Json &map, const char *key)
{
    return core::memberOf(map, key);
}

std::vector<MailAddress> addresses(const Json &value)
{
    std::vector<MailAddress> out;
    if (!value.is_array())
        return out;
    // No item is dropped: a null one still adds an empty address, so the list is as long as the
    // array.
    for (const Json &item : value)
        out.push_back(MailAddress::fromJson(item));
    return out;
}

QStringList draftList(const Json &value)
{
    QStringList out;
    if (!value.is_array())
        return out;
    // Items may be plain values or objects with an address, and blank ones are left out: ["a",
    // {"address": "b"}, " "] gives a and b. What is kept is not trimmed.
    for (const Json &item : value) {
        const QString t = item.is_object() ? read::text(item, "address") : core::textOf(item);
        if (!t.trimmed().isEmpty())
            out << t;
    }
    return out;
}

Json modelTextList(const QStringList &list)
{
    // Starting from array() makes an empty list come out as [] and not as null.
    Json out = Json::array();
    for (const QString &t : list)
        out.push_back(core::utf8(t));
    return out;
}

// The first of two keys whose value is not null.
const Json &either(const Json &map, const char *key, const char *fallbackKey)
{
    const Json &first = member(map, key);
    // The result is itself null when neither key has a value, so callers still have to allow for
    // that.
    return first.is_null() ? member(map, fallbackKey) : first;
}

} // namespace

MailAddress MailAddress::fromJson(const Json &value)
{
    if (value.is_object())
        return {read::text(value, "address"), read::text(value, "name")};
    // Null leaves both fields empty, so a mail without a sender still gets a record; its initial()
    // is then "?".
    if (value.is_null())
        return {};
    return {core::textOf(value), {}};
}

QString MailAddress::display() const
{
    const QString n = name.trimmed();
    return n.isEmpty() ? address : n;
}

QString MailAddress::initial() const
{
    const QString d = display();
    qsizetype i = 0;
    // Names often arrive quoted: "budi" with its quotes skips one character and gives B. The bound
    // is tested before d[i], since a name made of quotes alone runs to the end.
    while (i < d.size() && (d[i] == u'"' || d[i] == u'\'' || d[i].isSpace()))
        ++i;
    if (i >= d.size())
        return u"?"_s;
    // A letter outside the basic plane stays whole.
    const qsizetype len = d[i].isHighSurrogate() && i + 1 < d.size() ? 2 : 1;
    return d.mid(i, len).toUpper();
}

QString MailAddress::full() const
{
    return name.trimmed().isEmpty() ? address : name.trimmed() + u" <"_s + address + u">"_s;
}

MailAttachment MailAttachment::fromJson(const Json &map)
{
    MailAttachment a;
    // str() treats a blank name as missing, so a "filename" of spaces also falls through to "name"
    // and then to the fixed word.
    a.name = read::str(member(map, "filename"))
                 .value_or(read::str(member(map, "name")).value_or(u"lampiran"_s));
    a.size = read::number(member(map, "size"));
    a.contentType = read::text(map, "contentType");
    return a;
}

MailMessage MailMessage::fromJson(const Json &map)
{
    MailMessage m;
    m.id = read::text(map, "id");
    m.accountId = read::text(map, "accountId");
    m.account = read::str(member(map, "account"));
    m.folder = read::text(map, "folder", u"INBOX"_s);
    m.threadKey = read::text(map, "threadKey");
    m.from = MailAddress::fromJson(member(map, "from"));
    m.to = addresses(member(map, "to"));
    m.cc = addresses(member(map, "cc"));
    m.subject = read::text(map, "subject");
    m.date = read::str(member(map, "date"));
    m.snippet = read::text(map, "snippet");
    // This flag has its own key and is not derived from the attachment list, so it can be true
    // while the list is empty.
    m.hasAttachments = read::isTrue(member(map, "hasAttachments"));
    for (const Json &a : read::maps(member(map, "attachments")))
        m.attachments.push_back(MailAttachment::fromJson(a));
    const Json &seen = member(map, "seen");
    // The reverse of isTrue(): only an explicit JSON false makes the mail unread. A missing, null
    // or mistyped flag counts as seen.
    m.seen = !(seen.is_boolean() && !seen.get<bool>());
    m.answered = read::isTrue(member(map, "answered"));
    m.category = read::str(member(map, "category"));
    m.needsReply = read::isTrue(member(map, "needsReply"));
    m.summary = read::str(member(map, "summary"));
    for (const Json &a : read::maps(member(map, "actions"))) {
        MailAction action{read::text(a, "title"), read::str(member(a, "due"))};
        if (!action.title.isEmpty())
            m.actions.push_back(std::move(action));
    }
    // Stays optional, so a mail without a text can be told from one whose text is empty.
    m.text = core::memberText(map, "text");
    m.triage = read::str(member(map, "triage"));
    if (const Json &reasons = member(map, "triageReasons"); reasons.is_array()) {
        for (const Json &r : reasons) {
            const QString t = core::textOf(r);
            if (!t.trimmed().isEmpty())
                m.triageReasons << t;
        }
    }
    m.userLabel = read::str(member(map, "userLabel"));
    m.auth = read::map(member(map, "auth"));
    return m;
}

bool MailMessage::isPhishing() const
{
    // An empty optional never equals a string, so a mail without a triage is not phishing.
    return triage == u"phishing"_s;
}

bool MailMessage::isJunk() const
{
    // One sign of the four is enough. The comparisons are case-sensitive: the folder must read
    // "Spam", the triage and category "spam". userLabel plays no part.
    return triage == u"spam"_s || isPhishing() || category == u"spam"_s || folder == u"Spam"_s;
}

QString MailMessage::subjectOrEmpty() const
{
    const QString s = subject.trimmed();
    return s.isEmpty() ? u"(tanpa subjek)"_s : s;
}

MailAccount MailAccount::fromJson(const Json &map)
{
    MailAccount a;
    a.id = read::text(map, "id");
    // The fallback repeats the member's initialiser because the assignment overwrites it: without
    // it a missing key would leave an empty kind. The same goes for status below.
    a.kind = read::text(map, "kind", u"personal"_s);
    a.email = read::text(map, "email");
    a.label = read::text(map, "label");
    a.status = read::text(map, "status", u"active"_s);
    a.lastOkAt = read::str(member(map, "lastOkAt"));
    a.lastError = read::str(member(map, "lastError"));
    a.owned = read::isTrue(member(map, "owned"));
    return a;
}

MailInboxPage MailInboxPage::fromJson(const Json &answer)
{
    MailInboxPage page;
    for (const Json &m : read::maps(member(answer, "messages")))
        page.messages.push_back(MailMessage::fromJson(m));
    // Read from its own key, not counted from the messages, so it is 0 when the answer has no
    // usable total.
    page.total = int(read::number(member(answer, "total")));
    for (const Json &a : read::maps(member(answer, "accounts")))
        page.accounts.push_back(MailAccount::fromJson(a));
    return page;
}

MailDraft MailDraft::fromJson(const Json &map)
{
    MailDraft d;
    // Both spellings of a key are accepted; the camelCase one wins when it is not null.
    const Json &account = either(map, "accountId", "account_id");
    d.accountId = account.is_null() ? QString() : core::textOf(account);
    d.replyToId = read::str(either(map, "replyToId", "reply_to_id"));
    d.to = draftList(member(map, "to"));
    d.cc = draftList(member(map, "cc"));
    d.subject = read::text(map, "subject");
    d.body = read::text(map, "body");
    d.attachmentFileIds = draftList(either(map, "attachmentFileIds", "attachment_file_ids"));
    d.notes = read::str(member(map, "notes"));
    return d;
}

// Writes the camelCase keys alone, which fromJson() reads back. The notes are left out, and
// replyToId appears only when the draft has one, never as null.
Json MailDraft::toJson() const
{
    Json out = Json::object();
    out["accountId"] = core::utf8(accountId);
    if (replyToId)
        out["replyToId"] = core::utf8(*replyToId);
    out["to"] = modelTextList(to);
    out["cc"] = modelTextList(cc);
    out["subject"] = core::utf8(subject);
    out["body"] = core::utf8(body);
    out["attachmentFileIds"] = modelTextList(attachmentFileIds);
    return out;
}

MailTriageRule MailTriageRule::fromJson(const Json &map)
{
    MailTriageRule r;
    r.accountId = read::text(map, "accountId");
    // As in the account record, the fallbacks keep the defaults of match and action from being
    // overwritten with empty text.
    r.match = read::text(map, "match", u"category"_s);
    r.value = read::text(map, "value");
    r.action = read::text(map, "action", u"move_spam"_s);
    return r;
}

Json MailTriageRule::toJson() const
{
    Json out = Json::object();
    out["accountId"] = core::utf8(accountId);
    out["match"] = core::utf8(match);
    out["value"] = core::utf8(value);
    out["action"] = core::utf8(action);
    return out;
}

QVariantMap MailCategory::toVariant() const
{
    return {{u"key"_s, key}, {u"label"_s, label}, {u"color"_s, color}, {u"icon"_s, icon}};
}

// Built anew on each call rather than kept in a static, since a stored row would hold on to the
// colour of an earlier palette.
std::vector<MailCategory> mailCategories()
{
    using C = core::VeltoColors;
    return {
        {u"perlu_dibalas"_s, u"Perlu dibalas"_s, C::tabDark(), u"reply"_s},
        {u"info"_s, u"Info"_s, C::info(), u"info"_s},
        {u"tagihan"_s, u"Tagihan"_s, C::warn(), u"receipt_long"_s},
        {u"undangan"_s, u"Undangan"_s, C::accentCenter(), u"event"_s},
        {u"tender"_s, u"Tender"_s, C::accentCareers(), u"gavel"_s},
        {u"spam"_s, u"Spam"_s, C::faint(), u"report"_s},
    };
}

std::vector<MailCategory> mailTriageFilters()
{
    using C = core::VeltoColors;
    return {
        {u"important"_s, u"Penting"_s, C::ok(), u"label_important"_s},
        {u"promo"_s, u"Promo"_s, C::accentCareers(), u"local_offer"_s},
        {u"newsletter"_s, u"Buletin"_s, C::muted(), u"article"_s},
        {u"phishing"_s, u"Phishing"_s, C::bad(), u"gpp_maybe"_s},
    };
}

namespace {
// Returns a copy because the callers pass a temporary table: a pointer or reference to the row
// would dangle as soon as they return. An unknown key gives nothing.
std::optional<MailCategory> rowOf(const std::vector<MailCategory> &table, const QString &key)
{
    for (const MailCategory &row : table) {
        if (row.key == key)
            return row;
    }
    return std::nullopt;
}
} // namespace

std::optional<MailCategory> mailCategory(const QString &key)
{
    return rowOf(mailCategories(), key);
}

std::optional<MailCategory> mailTriage(const QString &key)
{
    return rowOf(mailTriageFilters(), key);
}

std::optional<MailCategory> mailTriageTag(const MailMessage &message)
{
    if (message.isPhishing())
        return mailTriage(u"phishing"_s);
    return message.triage ? mailTriage(*message.triage) : std::nullopt;
}

} // namespace velto::mail
