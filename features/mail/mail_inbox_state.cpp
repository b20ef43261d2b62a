/*
 * Holds what the inbox page shows and decides when to ask the server for it. User actions change
 * the filter, mailbox or search text and then start a load; the answer fills the list model, total
 * and accounts, and changed() tells the page to read its derived values again. Each load takes a
 * new generation number, and an answer from an older generation is dropped. The coroutines hold
 * the object through a QPointer and must check it after an await, since the page may have closed
 * meanwhile. A process-wide slot passes the whole inbox from a closing page to its successor.
 */
#include "features/mail/mail_inbox_state.h"

#include "core/api/api_exception.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/theme/velto_palette.h"
#include "features/mail/mail_api.h"
#include "features/mail/mail_events.h"
#include "features/mail/mail_list_model.h"
#include "features/mail/mail_log.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::mail {

using core::ApiException;

namespace {

// The key is compared with m_filter and sent to the server; the label is what the user reads.
struct FilterRow
{
    const char16_t *key;
    const char16_t *label;
};

// The array order is the order of the chips. A key missing here is refused by setFilter() and
// turned into "all" by inboxFilterOf().
constexpr FilterRow kFilters[] = {
    {u"needs_reply", u"Perlu dibalas"},
    {u"important", u"Penting"},
    {u"info", u"Info"},
    {u"tagihan", u"Tagihan"},
    {u"undangan", u"Undangan"},
    {u"tender", u"Tender"},
    {u"promo", u"Promo"},
    {u"newsletter", u"Buletin"},
    {u"all", u"Semua"},
    {u"spam", u"Spam"},
};

// An empty result doubles as the test for an unknown key, so every row needs a label that is not
// empty.
QString filterLabel(const QString &key)
{
    for (const FilterRow &row : kFilters) {
        if (key == QStringView(row.key))
            return QString::fromUtf16(row.label);
    }
    return {};
}

std::optional<MailCategory> filterLook(const QString &key)
{
    // The category lookup knows this filter as "perlu_dibalas", hence the translation. A key that
    // is no category is then tried as a triage value, and if both fail chips() uses an empty icon
    // and the plain text colour.
    if (auto category = mailCategory(key == u"needs_reply"_s ? u"perlu_dibalas"_s : key))
        return category;
    return mailTriage(key);
}

QVariantMap emptyPanel(const QString &glyph, const QString &title, const QString &message,
                       const QString &action, const QString &actionGlyph, const QString &kind,
                       const QColor &tone = core::VeltoColors::ink3())
{
    // The kind is what panelAction() later reads back to choose the action, so a new kind needs a
    // branch there too.
    return {{u"glyph"_s, glyph},
            {u"title"_s, title},
            {u"message"_s, message},
            {u"action"_s, action},
            {u"actionGlyph"_s, actionGlyph},
            {u"kind"_s, kind},
            {u"tone"_s, tone}};
}

QString inQuotes(const QString &text)
{
    return u"\""_s + text + u"\""_s;
}

// A sync that fails counts as no new mail.
QCoro::Task<qint64> syncedCount(QString id)
{
    try {
        const core::Json answer = co_await MailApi::sync(id);
        co_return read::number(core::memberOf(answer, "inserted"));
    } catch (const std::exception &e) {
        qCDebug(lcMail) << "sync failed:" << e.what();
    }
    co_return 0;
}

// The inbox a page of the mail area left behind, for the inbox of the page that replaced it.
struct HandOver
{
    qint64 at = 0;
    QString filter;
    std::optional<QString> account;
    bool searchOpen = false;
    QString query;
    QString typed;
    std::vector<MailMessage> messages;
    int total = 0;
    std::optional<std::vector<MailAccount>> accounts;
    double listY = 0;
    double chipX = 0;
    bool reload = false;
};

// One slot for the process: handOver() fills it and the next start() empties it.
std::optional<HandOver> &handOverSlot()
{
    static std::optional<HandOver> slot;
    return slot;
}

// The new page starts in the same turn of the event loop or the next: an older hand-over
// belongs to a page that was never replaced.
constexpr qint64 kHandOverMs = 2000;

} // namespace

QString inboxFilterOf(const QString &argument)
{
    // A route may carry the category's name instead of the filter key. So "perlu_dibalas" becomes
    // "needs_reply", "promo" stays as it is, and an empty or unknown argument becomes "all".
    if (argument == u"perlu_dibalas"_s)
        return u"needs_reply"_s;
    return filterLabel(argument).isEmpty() ? u"all"_s : argument;
}

MailInboxState::MailInboxState(QObject *parent)
    : QObject(parent), m_model(new MailListModel(this)),
      m_debounce(core::Clock::instance().createTimer())
{
    connect(m_debounce.get(), &core::ClockTimer::timeout, this, [this] {
        // Only a real change of the trimmed text loads again: adding a space after "invoice" gives
        // the same query and ends here.
        const QString q = m_typed.trimmed();
        if (q == m_query)
            return;
        m_query = q;
        load(false);
    });
    connect(&MailEvents::instance(), &MailEvents::messageClosed, this, [this](bool changed) {
        if (changed)
            load(true);
    });
    // A message shown beside the list (the split view) was answered or marked: its tile follows.
    connect(&MailEvents::instance(), &MailEvents::messageChanged, this, [this] { load(true); });
    connect(&MailEvents::instance(), &MailEvents::listHandOver, this,
            &MailInboxState::handOverWanted);
    connect(&MailEvents::instance(), &MailEvents::accountsClosed, this, [this](bool changed) {
        // The flag is set by openAccounts(), so an inbox that did not open the mailbox page
        // ignores its closing.
        if (!m_openedAccounts)
            return;
        m_openedAccounts = false;
        // Even without a change the inbox loads again when no mailbox is known yet, since it then
        // has nothing else to show.
        if (changed || !m_accounts || m_accounts->empty())
            load(false);
    });
}

MailInboxState::~MailInboxState()
{
    // Disconnected first, so that nothing emitted in response to inboxClosed can call back into an
    // object being destroyed.
    disconnect(&MailEvents::instance(), nullptr, this, nullptr);
    Q_EMIT MailEvents::instance().inboxClosed();
}

void MailInboxState::start(const QString &filter, const QString &account)
{
    // The slot is emptied even when the hand-over is then refused, so a stale one can't turn up in
    // a later page.
    std::optional<HandOver> given = std::exchange(handOverSlot(), std::nullopt);
    // A filter or mailbox named by the route wins over the hand-over. The age may be at most 2000
    // ms: 1500 is taken, 2001 is not.
    if (given && filter.isEmpty() && account.isEmpty() &&
        core::Clock::instance().monotonicMs() - given->at <= kHandOverMs) {
        m_filter = given->filter;
        m_account = given->account;
        m_searchOpen = given->searchOpen;
        m_query = given->query;
        m_typed = given->typed;
        m_total = given->total;
        m_accounts = std::move(given->accounts);
        // showMailbox() reads m_account and m_accounts, so both must be restored before this line.
        m_model->setShowAccount(showMailbox());
        // Counted before the messages are moved into the model, which leaves the vector without a
        // dependable size.
        const bool onePage = given->messages.size() <= size_t(kPageSize);
        m_model->reset(std::move(given->messages));
        m_loading = false;
        m_restore = {{u"listY"_s, given->listY}, {u"chipX"_s, given->chipX}, {u"typed"_s, m_typed}};
        Q_EMIT changed();
        // The opened mail is read now: a first page is asked again quietly, so its tile
        // follows. Further pages stay as they were, with the place the list was scrolled to.
        if (onePage || given->reload)
            load(true);
        return;
    }
    m_filter = inboxFilterOf(filter);
    m_account = account.isEmpty() ? std::nullopt : std::optional(account);
    load(false);
}

void MailInboxState::handOver(double listY, double chipX, bool reload)
{
    HandOver h;
    // Monotonic time, so a change of the wall clock can't make the hand-over look older or newer.
    h.at = core::Clock::instance().monotonicMs();
    h.filter = m_filter;
    h.account = m_account;
    h.searchOpen = m_searchOpen;
    h.query = m_query;
    h.typed = m_typed;
    // Messages and accounts are copied, so this inbox stays usable until its page is gone. The
    // selection is not handed over.
    h.messages = m_model->messages();
    h.total = m_total;
    h.accounts = m_accounts;
    h.listY = listY;
    h.chipX = chipX;
    h.reload = reload;
    handOverSlot() = std::move(h);
}

QVariantMap MailInboxState::takeRestore()
{
    // Works once: the second call gets an empty map, so a later rebuild of the view does not jump
    // back to the old scroll position.
    return std::exchange(m_restore, {});
}

QVariantList MailInboxState::chips() const
{
    QVariantList out;
    // No chips until an answer has named at least one mailbox.
    if (m_disabled || !m_accounts || m_accounts->empty())
        return out;
    for (const FilterRow &row : kFilters) {
        const QString key = QString::fromUtf16(row.key);
        const auto look = filterLook(key);
        out << QVariantMap{{u"key"_s, key},
                           {u"label"_s, QString::fromUtf16(row.label)},
                           {u"icon"_s, look ? look->icon : QString()},
                           {u"color"_s, look ? look->color : core::VeltoColors::text()},
                           {u"chosen"_s, key == m_filter}};
    }
    return out;
}

QVariantMap MailInboxState::bar() const
{
    const std::vector<MailAccount> known = m_accounts.value_or(std::vector<MailAccount>());
    QString line;
    // Finds nothing when no mailbox is chosen or the chosen one is no longer listed. The line then
    // depends on the count: one mailbox shows its address, none the assistant's name, and three
    // give "Semua kotak surat (3)".
    const auto chosen = std::find_if(known.begin(), known.end(),
                                     [&](const MailAccount &a) { return m_account == a.id; });
    if (chosen != known.end())
        line = chosen->email;
    else if (known.size() == 1)
        line = known.front().email;
    else if (known.empty())
        line = u"Vedovav Adoru Velto AI"_s;
    else
        line = u"Semua kotak surat (%1)"_s.arg(known.size());
    QVariantList mailboxes;
    // The empty id stands for all mailboxes; chooseMailbox() turns it back into nullopt.
    mailboxes << QVariantMap{{u"id"_s, QString()},
                             {u"title"_s, u"Semua kotak surat"_s},
                             {u"chosen"_s, !m_account.has_value()}};
    for (const MailAccount &a : known)
        mailboxes << QVariantMap{
            {u"id"_s, a.id}, {u"title"_s, a.title()}, {u"chosen"_s, m_account == a.id}};
    return {{u"line"_s, line},
            {u"picker"_s, known.size() >= 2},
            {u"mailboxes"_s, mailboxes},
            {u"search"_s, !m_disabled},
            {u"accounts"_s, !m_disabled},
            {u"more"_s, !m_disabled && !known.empty()},
            {u"spamFilter"_s, m_filter == u"spam"_s}};
}

QString MailInboxState::view() const
{
    const bool empty = m_model->size() == 0;
    // The order of these tests is the priority. Lost access hides even loaded mails, while loading
    // and errors only take over an empty list, so a failed quiet reload leaves the tiles in place.
    // An account list that is known and empty asks for a mailbox; one not known yet does not.
    if (m_disabled)
        return u"disabled"_s;
    if (m_loading && empty)
        return u"skeleton"_s;
    if (m_error && empty)
        return u"error"_s;
    if (m_accounts && m_accounts->empty())
        return u"connect"_s;
    return empty ? u"empty"_s : u"list"_s;
}

QVariantMap MailInboxState::panel() const
{
    const QString v = view();
    if (v == u"disabled"_s) {
        const QString message = core::friendlyError(
            m_error.value_or(u"Fitur ini khusus karyawan internal VELTO dan pejabat projek."_s));
        return emptyPanel(u"lock"_s, u"Vedovav Adoru belum tersedia"_s, message, {}, {},
                          u"disabled"_s);
    }
    if (v == u"connect"_s)
        return emptyPanel(u"mark_email_unread"_s, u"Hubungkan kotak surat Anda"_s,
                          u"Velto AI memilah email (perlu dibalas, tagihan, undangan, tender), "
                          u"meringkas utas, dan menyiapkan draf balasan yang baru terkirim "
                          u"setelah Anda setujui."_s,
                          u"Hubungkan email"_s, u"add_link"_s, u"connect"_s,
                          core::VeltoColors::info());
    // The skeleton, error and list views get an empty map, which also leaves panelAction() without
    // a kind to act on.
    if (v != u"empty"_s)
        return {};
    // The search is tested before the filter, because clearing it is the useful way out whichever
    // filter is chosen.
    if (!m_query.isEmpty())
        return emptyPanel(u"search_off"_s, u"Tidak ada hasil"_s,
                          u"Tidak ada email yang cocok dengan "_s + inQuotes(m_query) + u"."_s,
                          u"Hapus pencarian"_s, u"close"_s, u"search"_s);
    if (m_filter == u"needs_reply"_s)
        return emptyPanel(u"mark_email_read"_s, u"Semua sudah dibalas"_s,
                          u"Tidak ada email kategori "_s + inQuotes(u"Perlu dibalas"_s) + u"."_s,
                          u"Lihat semua email"_s, u"all_inbox"_s, u"all"_s,
                          core::VeltoColors::ok());
    if (m_filter == u"all"_s)
        return emptyPanel(u"inbox"_s, u"Tidak ada email"_s,
                          u"Kotak masuk kosong. Tarik ke bawah untuk sinkron."_s,
                          u"Sinkron sekarang"_s, u"sync"_s, u"sync"_s);
    return emptyPanel(u"inbox"_s, u"Tidak ada email"_s,
                      u"Tidak ada email kategori "_s + inQuotes(filterLabel(m_filter)) + u"."_s,
                      u"Lihat semua email"_s, u"all_inbox"_s, u"all"_s);
}

bool MailInboxState::hasMore() const
{
    return m_model->size() < m_total;
}

QString MailInboxState::footer() const
{
    return u"%1 email"_s.arg(m_total);
}

bool MailInboxState::showMailbox() const
{
    // The mailbox name on a tile only helps when mails of several mailboxes are mixed, so choosing
    // one mailbox switches it off.
    return !m_account && m_accounts && m_accounts->size() >= 2;
}

void MailInboxState::load(bool quiet)
{
    core::detach(runLoad(this, quiet), lcMail(), "MailInboxState.load");
}

QCoro::Task<> MailInboxState::runLoad(QPointer<MailInboxState> self, bool quiet)
{
    // Makes every request still running out of date. If a load started as 7 is overtaken by 8, the
    // answer to 7 finds 8 here and stops. It need not clear m_loading, as the newer run does so.
    // The object is used before the first await without a check, so callers must pass a live one.
    const int generation = ++self->m_generation;
    if (!quiet) {
        self->m_loading = true;
        Q_EMIT self->changed();
    }
    // Copied because the members can change while the request runs; the request must keep the
    // values it began with.
    const QString filter = self->m_filter;
    const std::optional<QString> account = self->m_account;
    const QString query = self->m_query;
    try {
        MailInboxPage page = co_await MailApi::inbox(filter, kPageSize, account, 0, query);
        if (!self || self->m_generation != generation)
            co_return;
        self->m_total = page.total;
        self->m_accounts = std::move(page.accounts);
        // Set before the reset, and after the accounts it is worked out from.
        self->m_model->setShowAccount(self->showMailbox());
        self->m_model->reset(std::move(page.messages));
        self->m_error.reset();
        self->m_disabled = false;
    } catch (const ApiException &e) {
        if (!self || self->m_generation != generation)
            co_return;
        self->m_error = e.message();
        // Any 403 switches the page to the disabled view until a later load succeeds. This is
        // wider than the test MailApi uses for its availability flag.
        if (e.status() == 403)
            self->m_disabled = true;
    } catch (const std::exception &e) {
        qCWarning(lcMail) << "inbox failed:" << e.what();
        if (!self || self->m_generation != generation)
            co_return;
    }
    self->m_loading = false;
    Q_EMIT self->changed();
}

void MailInboxState::more()
{
    // Calls may come repeatedly while the user scrolls; only one next page is fetched at a time,
    // and none once everything is shown.
    if (m_loading || m_loadingMore || m_model->size() >= m_total)
        return;
    core::detach(runMore(this), lcMail(), "MailInboxState.more");
}

QCoro::Task<> MailInboxState::runMore(QPointer<MailInboxState> self)
{
    // Read but not raised: fetching a further page must not cancel a load, while a load started
    // meanwhile makes this page out of date. Quiet loads need this, since they don't set m_loading
    // and so don't stop more().
    const int generation = self->m_generation;
    self->m_loadingMore = true;
    const QString filter = self->m_filter;
    const std::optional<QString> account = self->m_account;
    const QString query = self->m_query;
    // With 30 of 75 mails shown, the next page starts at 30.
    const int offset = self->m_model->size();
    try {
        const MailInboxPage page =
            co_await MailApi::inbox(filter, kPageSize, account, offset, query);
        if (self && self->m_generation == generation) {
            self->m_model->append(page.messages);
            self->m_total = page.total;
        }
    } catch (const std::exception &e) {
        // The next scroll near the end tries again.
        qCDebug(lcMail) << "next page failed:" << e.what();
    }
    if (!self)
        co_return;
    // Cleared even when the page was dropped as outdated; otherwise more() would refuse every
    // later call.
    self->m_loadingMore = false;
    Q_EMIT self->changed();
}

void MailInboxState::refresh()
{
    if (m_refreshing)
        return;
    core::detach(runRefresh(this), lcMail(), "MailInboxState.refresh");
}

QCoro::Task<> MailInboxState::runRefresh(QPointer<MailInboxState> self)
{
    self->m_refreshing = true;
    Q_EMIT self->changed();
    std::vector<QCoro::Task<qint64>> syncs;
    for (const MailAccount &a : self->m_accounts.value_or(std::vector<MailAccount>())) {
        // QCoro tasks start when called, so the syncs already run side by side while the inbox is
        // loaded below. With a mailbox chosen, only that one is synced.
        if (!self->m_account || *self->m_account == a.id)
            syncs.push_back(syncedCount(a.id));
    }
    co_await runLoad(self, true);
    if (!self)
        co_return;
    // Falls once the stored mails are loaded, even if syncs are still running.
    self->m_refreshing = false;
    Q_EMIT self->changed();
    qint64 inserted = 0;
    // The counts are added up in turn, so one slow mailbox delays the total. With 2, 0 and 3 new
    // mails the inbox reloads once and the toast says 5.
    for (QCoro::Task<qint64> &sync : syncs)
        inserted += co_await std::move(sync);
    // The page may have closed during these awaits, so self is tested again.
    if (inserted > 0 && self) {
        self->load(true);
        Q_EMIT self->toast(u"%1 email baru"_s.arg(inserted), false);
    }
}

void MailInboxState::setFilter(const QString &key)
{
    if (key == m_filter || filterLabel(key).isEmpty())
        return;
    m_filter = key;
    // Emptied before the load, so that view() gives the skeleton instead of mails from the
    // previous filter. The selection goes too, as its tiles are gone.
    m_model->reset({});
    m_selected.clear();
    applySelection();
    load(false);
}

void MailInboxState::chooseMailbox(const QString &id)
{
    // Unlike setFilter(), this keeps the old tiles until the answer replaces them.
    m_account = id.isEmpty() ? std::nullopt : std::optional(id);
    Q_EMIT changed();
    load(false);
}

void MailInboxState::openSearch()
{
    m_searchOpen = true;
    Q_EMIT changed();
}

void MailInboxState::typeSearch(const QString &text)
{
    m_typed = text;
    // The text is stored at once, but m_query changes only when the timer fires after 400 ms.
    m_debounce->start(std::chrono::milliseconds(400));
}

void MailInboxState::closeSearch()
{
    // Stopped first, so that a pending timeout can't start a search after the field was closed.
    m_debounce->stop();
    m_typed.clear();
    m_searchOpen = false;
    Q_EMIT searchCleared();
    Q_EMIT changed();
    // Text typed but never searched for needs no new load. The query is cleared before load(),
    // which copies it.
    if (!m_query.isEmpty()) {
        m_query.clear();
        load(false);
    }
}

void MailInboxState::tap(const QString &id)
{
    // While anything is selected, a tap adds or removes a mail instead of opening it.
    if (!m_selected.isEmpty()) {
        toggle(id);
        return;
    }
    Q_EMIT openLocation(core::apiPath({u"mail"_s, u"messages"_s, id}), true);
}

void MailInboxState::toggle(const QString &id)
{
    if (m_selected.contains(id))
        m_selected.remove(id);
    else
        m_selected.insert(id);
    applySelection();
}

void MailInboxState::clearSelection()
{
    m_selected.clear();
    applySelection();
}

void MailInboxState::applySelection()
{
    m_model->setSelected(m_selected);
    Q_EMIT changed();
}

void MailInboxState::markSelected()
{
    if (m_selected.isEmpty() || m_marking)
        return;
    // In the order shown, so the request reads like the list.
    QStringList ids;
    for (const MailMessage &m : m_model->messages()) {
        if (m_selected.contains(m.id))
            ids << m.id;
    }
    m_marking = true;
    Q_EMIT changed();
    // In the spam filter the same action takes the mark off. The choice is made now, since the
    // filter may change while the request runs.
    core::detach(runMark(this, ids, m_filter != u"spam"_s), lcMail(), "MailInboxState.mark");
}

QCoro::Task<> MailInboxState::runMark(QPointer<MailInboxState> self, QStringList ids, bool spam)
{
    try {
        const core::Json answer = co_await MailApi::markSpam(ids, spam);
        if (!self)
            co_return;
        const core::Json &errors = core::memberOf(answer, "errors");
        const qint64 updated = read::number(core::memberOf(answer, "updated"));
        // The server may report errors for some mails in an otherwise successful answer; only the
        // first is shown.
        if (errors.is_array() && !errors.empty())
            Q_EMIT self->toast(core::textOf(errors.front()), true);
        else if (spam)
            Q_EMIT self->toast(u"%1 email ditandai spam"_s.arg(updated), false);
        else
            Q_EMIT self->toast(u"%1 email dikembalikan ke Kotak Masuk"_s.arg(updated), false);
        // Reached only after an answer: a failed request keeps the selection, so the user can try
        // again.
        self->m_selected.clear();
        self->m_model->removeIds(QSet<QString>(ids.begin(), ids.end()));
        // A provisional count until the reload below brings the server's: 3 mails marked out of 12
        // leave 9. The lower bound of 0 covers a total smaller than the number of ids.
        self->m_total = std::max(0, self->m_total - int(ids.size()));
        self->applySelection();
        self->load(true);
    } catch (const ApiException &e) {
        if (self)
            Q_EMIT self->toast(e.message(), true);
    }
    if (!self)
        co_return;
    self->m_marking = false;
    Q_EMIT self->changed();
}

void MailInboxState::openAccounts(bool connect)
{
    // Set before the signal, so it already stands if the mailbox page closes straight away.
    m_openedAccounts = true;
    Q_EMIT openLocation(connect ? u"/mail/accounts?connect=1"_s : u"/mail/accounts"_s, false);
}

void MailInboxState::panelAction()
{
    // The kind is worked out afresh from the present state, not taken from the panel last drawn.
    // The disabled panel has no branch and does nothing.
    const QString kind = panel().value(u"kind"_s).toString();
    if (kind == u"connect"_s)
        openAccounts(true);
    else if (kind == u"search"_s)
        closeSearch();
    else if (kind == u"all"_s)
        setFilter(u"all"_s);
    else if (kind == u"sync"_s)
        refresh();
}

QVariantList MailInboxState::accountList() const
{
    QVariantList out;
    for (const MailAccount &a : m_accounts.value_or(std::vector<MailAccount>()))
        out << QVariantMap{
            {u"id"_s, a.id}, {u"email"_s, a.email}, {u"label"_s, a.label}, {u"kind"_s, a.kind}};
    return out;
}

} // namespace velto::mail

#include "moc_mail_inbox_state.cpp"
