/*
 * Holds the state behind the mail cleanup, the triage rules and the mail card on Home. Each
 * request runs as a detached coroutine that holds its object through a QPointer and tests it after
 * the wait, since the object may be gone by then. Cleanup asks for a fresh count after each change
 * of choice and enables its button from that count. Rules are edited on a copy, sent as a whole
 * list and replaced by the server's answer. The Home card asks for the inbox again when the mail
 * pages it opened are closed.
 */
#include "features/mail/mail_triage_state.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/json_text.h"
#include "features/mail/mail_api.h"
#include "features/mail/mail_events.h"
#include "features/mail/mail_log.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::mail {

using core::ApiException;

namespace {

// Shared by both tables below; subtitle is null in kRuleCategories, whose reader categories() does
// not touch it.
struct Row
{
    const char16_t *key;
    const char16_t *title;
    const char16_t *subtitle;
};

// The keys are sent to the server as the chosen kinds and also look up the counts in its answer,
// so they must match its words; the order is the order on screen.
constexpr Row kCleanupKinds[] = {
    {u"phishing", u"Phishing", u"Dipindah ke folder Spam"},
    {u"spam", u"Spam", u"Dipindah ke folder Spam"},
    {u"promo", u"Promo", u"Ditandai dibaca (yang belum dibaca)"},
    {u"newsletter", u"Buletin", u"Ditandai dibaca (yang belum dibaca)"},
};

// 0 is the choice without an age limit, labelled "Semua" in ages().
constexpr int kAges[] = {0, 3, 7, 30};

constexpr Row kRuleCategories[] = {
    {u"phishing", u"Phishing", nullptr},
    {u"spam", u"Spam (yakin ≥ 90%)", nullptr},
    {u"promo", u"Promo", nullptr},
    {u"newsletter", u"Buletin", nullptr},
};

// A category rule bound to one mailbox does not match: others() lists it with its mailbox, and
// setCategory() leaves it in place.
bool globalCategory(const MailTriageRule &rule, const QString &key)
{
    return rule.match == u"category"_s && rule.value == key && rule.accountId.isEmpty();
}

bool anyGlobalCategory(const MailTriageRule &rule)
{
    return rule.match == u"category"_s && rule.accountId.isEmpty();
}

} // namespace

MailCleanupState::MailCleanupState(QObject *parent) : QObject(parent) {}

std::optional<QString> MailCleanupState::account() const
{
    return m_accountId.isEmpty() ? std::nullopt : std::optional(m_accountId);
}

// Gives 0 before the first answer; kinds() shows "…" in that case, so an unknown count does not
// look like a real zero.
int MailCleanupState::count(const QString &kind) const
{
    if (!m_preview)
        return 0;
    const core::Json &counts = core::memberOf(*m_preview, "counts");
    return int(read::number(core::memberOf(counts, core::utf8(kind).c_str())));
}

// Adds up the ticked kinds only: with 4 spam and 10 promo mails and just spam ticked, the result
// is 4, though kinds() still shows both numbers.
int MailCleanupState::total() const
{
    int sum = 0;
    for (const QString &kind : m_kinds)
        sum += count(kind);
    return sum;
}

QVariantList MailCleanupState::kinds() const
{
    QVariantList out;
    for (const Row &row : kCleanupKinds) {
        const QString key = QString::fromUtf16(row.key);
        const QString counted = m_preview ? QString::number(count(key)) : u"…"_s;
        out << QVariantMap{{u"key"_s, key},
                           {u"title"_s, QString::fromUtf16(row.title) + u" · "_s + counted},
                           {u"subtitle"_s, QString::fromUtf16(row.subtitle)},
                           {u"checked"_s, m_kinds.contains(key)}};
    }
    return out;
}

QVariantList MailCleanupState::ages() const
{
    QVariantList out;
    for (const int days : kAges)
        out << QVariantMap{{u"days"_s, days},
                           {u"label"_s, days == 0 ? u"Semua"_s : u"%1 hari"_s.arg(days)},
                           {u"chosen"_s, days == m_days}};
    return out;
}

QVariantMap MailCleanupState::button() const
{
    QString label;
    if (!m_preview)
        label = u"Menghitung…"_s;
    else if (total() > 0)
        label = u"Bersihkan %1 email"_s.arg(total());
    else
        label = u"Tidak ada yang perlu dibersihkan"_s;
    // run() reads this same flag, so the button and the action cannot disagree. Without an answer
    // there is nothing to confirm, hence the test of m_preview.
    return {{u"label"_s, label}, {u"enabled"_s, !m_running && m_preview && total() != 0}};
}

// The previous counts stay in m_preview until the new answer arrives, so the list does not flicker
// back to "…". The raised serial makes answers to earlier calls outdated.
void MailCleanupState::preview()
{
    m_error.reset();
    Q_EMIT changed();
    core::detach(runPreview(this, ++m_serial), lcMail(), "MailCleanupState.preview");
}

QCoro::Task<> MailCleanupState::runPreview(QPointer<MailCleanupState> self, int serial)
{
    // A QCoro task runs at once up to its first wait, so self is still alive here. The choices are
    // copied because the members may change during the wait.
    const auto account = self->account();
    const QStringList kinds = self->m_kinds;
    const int days = self->m_days;
    try {
        // The last argument asks for a count only; runClean() makes the same call with false to
        // carry it out.
        core::Json answer = co_await MailApi::cleanup(account, kinds, days, true);
        // Choices changed quickly: only the latest count is shown.
        if (!self || self->m_serial != serial)
            co_return;
        self->m_preview = std::move(answer);
    } catch (const ApiException &e) {
        // An outdated request's failure is dropped too, or an old error would appear beside newer
        // counts.
        if (!self || self->m_serial != serial)
            co_return;
        self->m_error = e.message();
    }
    Q_EMIT self->changed();
}

void MailCleanupState::toggleKind(const QString &key)
{
    // The choices are frozen while a cleanup runs, so the screen keeps showing the ones that were
    // sent.
    if (m_running)
        return;
    if (m_kinds.contains(key))
        m_kinds.removeAll(key);
    else
        m_kinds << key;
    preview();
}

void MailCleanupState::setDays(int days)
{
    if (m_running)
        return;
    m_days = days;
    preview();
}

void MailCleanupState::run()
{
    if (!button().value(u"enabled"_s).toBool())
        return;
    // Set before the signal, so the button is already disabled when the screen reads it again and
    // a second press ends at the check above.
    m_running = true;
    Q_EMIT changed();
    core::detach(runClean(this), lcMail(), "MailCleanupState.run");
}

QCoro::Task<> MailCleanupState::runClean(QPointer<MailCleanupState> self)
{
    const auto account = self->account();
    const QStringList kinds = self->m_kinds;
    const int days = self->m_days;
    try {
        const core::Json answer = co_await MailApi::cleanup(account, kinds, days, false);
        if (!self)
            co_return;
        const qint64 moved = read::number(core::memberOf(answer, "moved"));
        const qint64 marked = read::number(core::memberOf(answer, "marked"));
        const core::Json &errors = core::memberOf(answer, "errors");
        // An answer may list errors and still have moved or marked mails. Only the first error is
        // shown, and finished() is sent in both cases.
        if (errors.is_array() && !errors.empty())
            Q_EMIT self->toast(core::textOf(errors.front()), true);
        else
            Q_EMIT self->toast(u"%1 dipindah ke Spam · %2 ditandai dibaca"_s.arg(moved).arg(marked),
                               false);
        self->m_running = false;
        // True when at least one mail was moved or marked. This path ends here without changed().
        Q_EMIT self->finished(moved + marked > 0);
        co_return;
    } catch (const ApiException &e) {
        if (!self)
            co_return;
        self->m_error = e.message();
    }
    // Reached only after a failed request: the button becomes usable again, with the error shown
    // and the choices kept.
    self->m_running = false;
    Q_EMIT self->changed();
}

MailRulesState::MailRulesState(QObject *parent) : QObject(parent) {}

void MailRulesState::setAccounts(const QVariantList &accounts)
{
    m_accountList = accounts;
    Q_EMIT changed();
}

// The remark about shared mailboxes is added when at least one account has the kind "shared";
// before setAccounts() it is left out.
QString MailRulesState::intro() const
{
    const bool shared =
        std::any_of(m_accountList.begin(), m_accountList.end(), [](const QVariant &a) {
            return a.toMap().value(u"kind"_s).toString() == u"shared"_s;
        });
    return u"Diterapkan pada email baru setelah dipilah Velto AI. Berlaku untuk kotak surat "
           u"pribadi Anda"_s +
           (shared ? u"; kotak bersama tidak terpengaruh"_s : QString()) + u"."_s;
}

QVariantList MailRulesState::categories() const
{
    QVariantList out;
    for (const Row &row : kRuleCategories) {
        const QString key = QString::fromUtf16(row.key);
        QString action;
        // The first matching rule decides. An empty action means that no rule is set, which is
        // also what setCategory() takes to remove one.
        for (const MailTriageRule &r : m_rules.value_or(std::vector<MailTriageRule>())) {
            if (globalCategory(r, key)) {
                action = r.action;
                break;
            }
        }
        out << QVariantMap{
            {u"key"_s, key}, {u"label"_s, QString::fromUtf16(row.title)}, {u"action"_s, action}};
    }
    return out;
}

QVariantList MailRulesState::others() const
{
    QVariantList out;
    const std::vector<MailTriageRule> list = m_rules.value_or(std::vector<MailTriageRule>());
    for (size_t i = 0; i < list.size(); ++i) {
        const MailTriageRule &r = list[i];
        if (anyGlobalCategory(r))
            continue;
        QStringList subtitle{r.action == u"move_spam"_s ? u"Pindah ke Spam"_s : u"Tandai dibaca"_s};
        if (!r.accountId.isEmpty()) {
            // Kept when the rule's account is not in the list given to setAccounts(); otherwise
            // the account's label is used, or its email when the label is empty.
            QString mailbox = u"kotak surat lain"_s;
            for (const QVariant &a : m_accountList) {
                const QVariantMap m = a.toMap();
                if (m.value(u"id"_s).toString() == r.accountId) {
                    const QString label = m.value(u"label"_s).toString();
                    mailbox = label.isEmpty() ? m.value(u"email"_s).toString() : label;
                    break;
                }
            }
            subtitle << mailbox;
        }
        const QString icon = r.match == u"domain"_s   ? u"language"_s
                             : r.match == u"sender"_s ? u"person"_s
                                                      : u"filter_list"_s;
        // The index is the position in the full rule list, not in this filtered one, because
        // remove() erases by it. With a global category rule first and two sender rules after it,
        // the rows carry 1 and 2.
        out << QVariantMap{{u"index"_s, int(i)},
                           {u"icon"_s, icon},
                           {u"title"_s, r.value},
                           {u"subtitle"_s, subtitle.join(u" · "_s)}};
    }
    return out;
}

// Until this succeeds m_rules is unset, and setCategory() and remove() do nothing, so they cannot
// overwrite stored rules that were not read yet.
void MailRulesState::load()
{
    core::detach(runLoad(this), lcMail(), "MailRulesState.load");
}

QCoro::Task<> MailRulesState::runLoad(QPointer<MailRulesState> self)
{
    try {
        auto rules = co_await MailApi::rules();
        if (!self)
            co_return;
        self->m_rules = std::move(rules);
    } catch (const ApiException &e) {
        if (!self)
            co_return;
        self->m_error = e.message();
    }
    Q_EMIT self->changed();
}

// Takes the complete new set, not a change to it. m_rules is left alone until the server answers,
// so after a failure the screen still shows the last known set.
void MailRulesState::save(std::vector<MailTriageRule> list)
{
    m_saving = true;
    m_error.reset();
    Q_EMIT changed();
    core::detach(runSave(this, std::move(list)), lcMail(), "MailRulesState.save");
}

QCoro::Task<> MailRulesState::runSave(QPointer<MailRulesState> self,
                                      std::vector<MailTriageRule> list)
{
    // Runs before the first wait, so serials follow the order of the save() calls.
    const int serial = ++self->m_serial;
    try {
        auto saved = co_await MailApi::saveRules(std::move(list));
        if (!self)
            co_return;
        // Only the latest save's answer is the stored set.
        if (self->m_serial == serial)
            self->m_rules = std::move(saved);
    } catch (const ApiException &e) {
        if (!self)
            co_return;
        self->m_error = e.message();
    }
    // With saves 1 and 2 under way, the end of 1 leaves the flag set; it falls when 2 ends,
    // whether that succeeds or fails.
    if (self->m_serial == serial)
        self->m_saving = false;
    Q_EMIT self->changed();
}

// Replaces by leaving out the old global rule for this key and appending the new one, so at most
// one remains per key. An empty action appends nothing and thereby removes the rule.
void MailRulesState::setCategory(const QString &key, const QString &action)
{
    if (!m_rules || m_saving)
        return;
    std::vector<MailTriageRule> list;
    for (const MailTriageRule &r : *m_rules) {
        if (!globalCategory(r, key))
            list.push_back(r);
    }
    if (!action.isEmpty())
        list.push_back({QString(), u"category"_s, key, action});
    save(std::move(list));
}

void MailRulesState::add()
{
    // Trimmed and lower-cased before storing, so the same value typed in another case gives the
    // same rule text. Blank input sends nothing.
    const QString value = m_value.trimmed().toLower();
    if (value.isEmpty())
        return;
    m_value.clear();
    Q_EMIT changed();
    std::vector<MailTriageRule> list = m_rules.value_or(std::vector<MailTriageRule>());
    list.push_back({QString(), m_match, value, m_action});
    save(std::move(list));
}

void MailRulesState::remove(int index)
{
    // The index comes from a row drawn earlier. During a save the list may be replaced by the
    // answer, and the same index could then mean another rule.
    if (!m_rules || m_saving || index < 0 || index >= int(m_rules->size()))
        return;
    std::vector<MailTriageRule> list = *m_rules;
    list.erase(list.begin() + index);
    save(std::move(list));
}

MailHomeState::MailHomeState(QObject *parent)
    : QObject(parent), m_shown(MailApi::available() == MailAvailability::Available)
{
    // Asks again only after open() was used. The first close signal clears the flag, so one
    // opening leads to one new request even when both pages close.
    const auto back = [this] {
        if (!m_opened)
            return;
        m_opened = false;
        probe();
    };
    // Passing this as the context ends the connection with the object, so the captured pointer is
    // not used afterwards.
    connect(&MailEvents::instance(), &MailEvents::inboxClosed, this, back);
    connect(&MailEvents::instance(), &MailEvents::accountsClosed, this, back);
}

// m_shown holds this card's own last result, while the availability is shared and may turn to
// Unavailable elsewhere; either one can hide the card.
bool MailHomeState::shown() const
{
    return m_shown && MailApi::available() != MailAvailability::Unavailable;
}

QString MailHomeState::subtitle() const
{
    if (!m_waiting)
        return u"Kotak masuk dengan pemilahan Velto AI"_s;
    // Tested before the number of waiting mails, because without a mailbox a zero would read as an
    // inbox with nothing left to answer.
    if (m_mailboxes == 0)
        return u"Hubungkan email VELTO Anda"_s;
    if (*m_waiting > 0)
        return u"%1 email perlu dibalas"_s.arg(*m_waiting);
    return u"Tidak ada email yang menunggu balasan"_s;
}

void MailHomeState::probe()
{
    // No request is made, but the signal still goes out so that shown() is read again.
    if (MailApi::available() == MailAvailability::Unavailable) {
        Q_EMIT changed();
        return;
    }
    core::detach(runProbe(this), lcMail(), "MailHomeState.probe");
}

QCoro::Task<> MailHomeState::runProbe(QPointer<MailHomeState> self)
{
    try {
        // Named before the wait: GCC 12 destroys temporaries of a co_await twice.
        const QString filter = u"needs_reply"_s;
        const std::optional<QString> none;
        const MailInboxPage page = co_await MailApi::inbox(filter, 1, none, 0, none);
        if (!self)
            co_return;
        self->m_shown = true;
        self->m_mailboxes = int(page.accounts.size());
        // The total reported by the server, not the number of mails on this page.
        self->m_waiting = page.total;
    } catch (const ApiException &e) {
        if (!self)
            co_return;
        // These two statuses mean that mail is not offered to this user, so the card goes away.
        // After other errors the card and its last numbers stay as they were.
        if (e.status() == 403 || e.status() == 404)
            self->m_shown = false;
    }
    Q_EMIT self->changed();
}

void MailHomeState::open()
{
    m_opened = true;
    // The connect page is chosen only after a successful answer reported no mailbox; while
    // m_waiting is unset the card leads to the inbox.
    Q_EMIT openLocation(m_waiting && m_mailboxes == 0 ? u"/mail/accounts?connect=1"_s : u"/mail"_s);
}

} // namespace velto::mail

#include "moc_mail_triage_state.cpp"
