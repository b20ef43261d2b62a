/*
 * Shows the radar's sources, its last run and the scoring profile, and lets a source manager
 * switch or check sources and start a run. load() fetches the sources first, then the run status
 * for a manager, then the profile; each answer goes into its own member, from which the property
 * readers build their maps. While a run is going, a timer repeats loadRun, and the end of the run
 * reloads everything. The coroutines outlive the calls that start them, so they test a QPointer
 * after each wait before touching the object.
 */
#include "features/insights/tender_sources_state.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/insights/insights_api.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcInsights)

namespace velto::insights {

namespace {

std::optional<QString> present(const Json &map, const char *key)
{
    return center::fmt::nn(core::memberOf(map, key));
}

// Falls back to the key, so a source without a name can still be told apart in titles and
// messages.
QString nameOf(const Json &source)
{
    return present(source, "name").value_or(textAt(source, "key"));
}

// Returns copies of the object rows only. A missing or non-array member gives an empty array, so
// callers can loop without checking types.
Json records(const Json &answer, const char *key)
{
    Json out = Json::array();
    const Json &list = core::memberOf(answer, key);
    if (list.is_array())
        for (const Json &row : list)
            if (row.is_object())
                out.push_back(row);
    return out;
}

// A missing or unreadable count is shown as 0.
QString countText(const Json &map, const char *key)
{
    return center::fmt::numFmt(static_cast<double>(intOf(core::memberOf(map, key)).value_or(0)));
}

} // namespace

TenderSourcesState::TenderSourcesState(QObject *parent)
    : TenderSourcesState(InsightsApi::instance(), parent)
{}

TenderSourcesState::TenderSourcesState(InsightsApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{
    load();
}

// Dropping the timer stops the status reads of a run being followed.
TenderSourcesState::~TenderSourcesState() = default;

// Used for the cards and for the message after a check. An unknown or empty status counts as not
// checked yet.
std::pair<QString, QString> TenderSourcesState::statusStyle(const QString &status)
{
    if (status == u"ok"_s)
        return {u"Normal"_s, u"ok"_s};
    if (status == u"blocked"_s)
        return {u"Diblokir"_s, u"bad"_s};
    if (status == u"login_required"_s)
        return {u"Perlu login"_s, u"warn"_s};
    if (status == u"robots_disallow"_s)
        return {u"Dilarang robots.txt"_s, u"warn"_s};
    if (status == u"error"_s)
        return {u"Galat"_s, u"bad"_s};
    return {u"Belum dicek"_s, u"muted"_s};
}

QVariantMap TenderSourcesState::failure() const
{
    // Once an answer has been shown, a later failure is not reported here and the old lists stay.
    return !m_answer && m_error ? center::failureMap(m_error) : QVariantMap();
}

bool TenderSourcesState::manage() const
{
    // False until the sources have loaded, which also keeps toggle, check and start from acting
    // before then.
    return m_answer &&
           flag(center::CenterApi::map(core::memberOf(*m_answer, "can")), "manage_sources");
}

bool TenderSourcesState::isRunning() const
{
    return m_run && flag(*m_run, "running");
}

// Both lists share this shape. For an unavailable source the check line holds only the time of the
// check, and its problem goes into "reason" instead of "error".
QVariantMap TenderSourcesState::card(const Json &source, bool unavailable) const
{
    const QString key = textAt(source, "key");
    const QString status = textAt(source, "status");
    const auto [label, tone] = statusStyle(status);
    const bool healthy = status == u"ok"_s;
    QStringList detail;
    if (const auto kind = present(source, "kind"))
        detail << kind->toUpper();
    if (const auto client = present(source, "client_name"))
        detail << *client;
    if (const auto url = present(source, "base_url"))
        detail << *url;
    const std::optional<QString> checked = present(source, "last_checked_at");
    QStringList check;
    QString checkedLine;
    if (checked)
        checkedLine = u"Dicek "_s + core::relativeTime(*checked);
    if (unavailable) {
        // Empty when the source was never checked; the removeAll below then drops it, so the line
        // stays blank.
        check << checkedLine;
    } else {
        check << (checked ? checkedLine : u"Belum pernah dicek"_s);
        if (const std::optional<qint64> count = intOf(core::memberOf(source, "last_count")))
            check << QString::number(*count) + u" paket"_s;
        // The last good time is of interest only while the source is not "ok"; for a healthy one
        // it would merely repeat the check time.
        const std::optional<QString> lastOk = present(source, "last_ok_at");
        if (lastOk && !healthy)
            check << u"terakhir normal "_s + core::relativeTime(*lastOk);
    }
    check.removeAll(QString());
    const std::optional<QString> lastError = present(source, "last_error");
    const QString name = nameOf(source);
    // The busy mark follows the action each list offers: a running check for unavailable sources,
    // a pending switch for the others.
    const QSet<QString> &busyKeys = unavailable ? m_checking : m_toggling;
    // "reason" takes the stated reason first, then the last error, then a fixed text, so it is
    // filled on every card. "error" stays empty for healthy and for unavailable sources.
    return {
        {u"key"_s, key},
        {u"title"_s, name},
        {u"statusLabel"_s, label},
        {u"statusTone"_s, tone},
        {u"detail"_s, detail.join(u" · "_s)},
        {u"checkLine"_s, check.join(u" · "_s)},
        {u"error"_s, lastError && !healthy && !unavailable ? *lastError : QString()},
        {u"notes"_s, present(source, "notes").value_or(QString())},
        {u"reason"_s,
         present(source, "unavailable_reason").value_or(lastError.value_or(u"Tidak tersedia"_s))},
        {u"enabled"_s, flag(source, "enabled")},
        {u"busy"_s, busyKeys.contains(key)},
        {u"switchLabel"_s, u"Sumber "_s + name + u" aktif"_s}};
}

QVariantList TenderSourcesState::sources() const
{
    QVariantList out;
    if (m_answer)
        for (const Json &source : records(*m_answer, "sources"))
            out.append(card(source, false));
    return out;
}

QVariantList TenderSourcesState::unavailable() const
{
    QVariantList out;
    if (m_answer)
        for (const Json &source : records(*m_answer, "unavailable"))
            out.append(card(source, true));
    return out;
}

QVariantMap TenderSourcesState::profile() const
{
    if (!m_profile)
        return {};
    std::vector<std::pair<double, QString>> words;
    for (const Json &keyword : records(*m_profile, "keywords"))
        words.emplace_back(numOf(core::memberOf(keyword, "weight")).value_or(0),
                           textAt(keyword, "term"));
    // An empty map covers both a profile that has not loaded and one without keywords.
    if (words.empty())
        return {};
    // Heaviest words first, by unrounded weight. The stable sort keeps the server's order among
    // equal weights, so chips do not change places between reads.
    std::stable_sort(words.begin(), words.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    // Indonesian grouping whatever the system's locale: a weight of 1234.4 is shown as "(1.234)".
    const QLocale locale(u"id_ID"_s);
    QStringList chips;
    for (const auto &[weight, term] : words)
        chips << term + u" ("_s + locale.toString(static_cast<qint64>(std::llround(weight))) +
                     u")"_s;
    const std::optional<QString> updated = present(*m_profile, "updated_at");
    return {{u"chips"_s, chips},
            {u"updated"_s,
             updated ? u"Diperbarui "_s + center::fmt::fmtDateTime(*updated) : QString()}};
}

QVariantMap TenderSourcesState::lastRun() const
{
    if (!m_run)
        return {};
    const Json last = center::CenterApi::map(core::memberOf(*m_run, "last"));
    // The status can arrive without any earlier run; there is nothing to show then.
    if (last.empty())
        return {};
    QStringList line{u"Run terakhir "_s + center::fmt::fmtDateTime(textAt(last, "started_at"))};
    if (const auto finished = present(last, "finished_at"))
        line << u"selesai "_s + core::relativeTime(*finished);
    if (flag(last, "dry_run"))
        line << u"uji coba"_s;
    const Json summary = center::CenterApi::map(core::memberOf(last, "source_summary"));
    QString summaryText;
    if (!summary.empty()) {
        // The count of normal sources is given even at 0, the other two only from 1: ok 5, error 1
        // and unavailable 0 give "5 sumber normal · 1 galat".
        summaryText = countText(summary, "ok") + u" sumber normal"_s;
        if (intOf(core::memberOf(summary, "error")).value_or(0) >= 1)
            summaryText += u" · "_s + countText(summary, "error") + u" galat"_s;
        if (intOf(core::memberOf(summary, "unavailable")).value_or(0) >= 1)
            summaryText += u" · "_s + countText(summary, "unavailable") + u" tidak tersedia"_s;
    }
    const Json center = center::CenterApi::map(core::memberOf(last, "center"));
    QVariantList stats;
    if (!center.empty()) {
        // With "always" set, a figure is shown even at 0. The last two calls below pass false, so
        // duplicates and suggestions appear only when there are some.
        const auto stat = [&](const QString &label, const char *key, const QString &tone,
                              bool always) {
            if (always || intOf(core::memberOf(center, key)).value_or(0) >= 1)
                stats.append(QVariantMap{
                    {u"label"_s, label}, {u"value"_s, countText(center, key)}, {u"tone"_s, tone}});
        };
        stat(u"Paket baru"_s, "created", u"ok"_s, true);
        stat(u"Rencana → tender (ditautkan)"_s, "linked", u"info"_s, true);
        stat(u"Notifikasi dikirim"_s, "notified", QString(), true);
        stat(u"Diperbarui"_s, "updated", QString(), true);
        stat(u"Duplikat antar-LPSE digabung"_s, "duplicates", QString(), false);
        stat(u"Saran tautan (perlu dicek)"_s, "suggested", u"warn"_s, false);
    }
    return {{u"line"_s, line.join(u" · "_s)},
            {u"summary"_s, summaryText},
            {u"stats"_s, stats},
            {u"error"_s, present(last, "error").value_or(QString())}};
}

void TenderSourcesState::load()
{
    core::detach(loadTask(), lcInsights(), "tender sources");
}

QCoro::Task<> TenderSourcesState::loadTask()
{
    QPointer<TenderSourcesState> self(this);
    InsightsApi &api = m_api;
    try {
        Json answer = co_await api.tenderSources();
        if (!self)
            co_return;
        self->m_answer = std::move(answer);
        self->m_error = nullptr;
        // Announced before the run status and profile are asked for, so the source list need not
        // wait for them.
        Q_EMIT self->changed();
    } catch (...) {
        if (!self)
            co_return;
        // An answer already shown stays: only a screen with nothing shows the failure.
        self->m_error = std::current_exception();
        Q_EMIT self->changed();
        co_return;
    }
    // The permission comes from the answer just stored, so this has to follow it. loadRun handles
    // its own failures, and the profile is therefore fetched even when the status read fails.
    if (self->manage())
        co_await self->loadRun();
    // Tested again because the object may have gone while loadRun was waiting.
    if (self)
        core::detach(self->loadProfile(), lcInsights(), "tender profile");
}

QCoro::Task<> TenderSourcesState::loadRun()
{
    QPointer<TenderSourcesState> self(this);
    InsightsApi &api = m_api;
    try {
        Json status = co_await api.tenderRunStatus();
        if (!self)
            co_return;
        // Has to be read before m_run is replaced, or the change from running to finished could
        // not be seen.
        const bool wasRunning = self->isRunning();
        self->m_run = std::move(status);
        if (!self->isRunning()) {
            // When a run ends, polling stops and the sources are read again, as their counts and
            // states may have changed. That reload comes back here through loadTask, but
            // wasRunning is then false, so it does not repeat itself.
            self->m_timer.reset();
            if (wasRunning)
                core::detach(self->loadTask(), lcInsights(), "tender sources");
        } else {
            self->ensureTimer();
        }
    } catch (...) {
        if (!self)
            co_return;
        // A failed read ends the polling and shows no message; the last known status stays in
        // m_run.
        self->m_timer.reset();
    }
    Q_EMIT self->changed();
}

QCoro::Task<> TenderSourcesState::loadProfile()
{
    QPointer<TenderSourcesState> self(this);
    InsightsApi &api = m_api;
    try {
        Json profile = co_await api.tenderProfile();
        if (!self)
            co_return;
        self->m_profile = std::move(profile);
        Q_EMIT self->changed();
    } catch (...) {
        // The profile only explains the score: without it the screen still serves.
    }
}

void TenderSourcesState::ensureTimer()
{
    // A timer already running is kept. Replacing it on each read would restart its interval, and
    // both loadRun and startTask call this.
    if (m_timer)
        return;
    m_timer = std::make_unique<QTimer>();
    m_timer->setInterval(m_interval);
    // Passing this as context cuts the connection when the object is destroyed.
    connect(m_timer.get(), &QTimer::timeout, this,
            [this] { core::detach(loadRun(), lcInsights(), "tender run"); });
    m_timer->start();
}

// The pointer leads into m_answer and is valid only until that is replaced. Use it at once and
// look the row up again after a wait.
Json *TenderSourcesState::record(const QString &key)
{
    if (!m_answer)
        return nullptr;
    for (const char *list : {"sources", "unavailable"}) {
        // operator[] adds a null member when the list is absent; records() reads that as no rows,
        // so the view does not change.
        Json &rows = (*m_answer)[list];
        if (rows.is_array())
            for (Json &row : rows)
                if (row.is_object() && textAt(row, "key") == key)
                    return &row;
    }
    return nullptr;
}

void TenderSourcesState::toggle(const QString &key, bool on)
{
    Json *source = record(key);
    // One request per source at a time: a second tap is ignored until the first has been answered,
    // so two opposite changes cannot overtake each other.
    if (!source || m_toggling.contains(key) || !manage())
        return;
    // The switch shows its new position before the server has agreed, and toggleTask puts it back
    // on failure. The key is marked first, so that the changed() below shows the card as busy too.
    m_toggling.insert(key);
    (*source)["enabled"] = on;
    Q_EMIT changed();
    core::detach(toggleTask(key, on), lcInsights(), "tender source switch");
}

// The key is a copy, as the caller's string may be gone once the coroutine resumes.
QCoro::Task<> TenderSourcesState::toggleTask(QString key, bool on)
{
    QPointer<TenderSourcesState> self(this);
    InsightsApi &api = m_api;
    Json body{{"enabled", on}};
    try {
        co_await api.updateTenderSource(key, std::move(body));
        if (!self)
            co_return;
    } catch (...) {
        if (!self)
            co_return;
        // Looked up anew, since a reload may have replaced the rows during the wait or dropped
        // this source. A failed attempt to switch on sets "enabled" back to false.
        if (Json *source = self->record(key))
            (*source)["enabled"] = !on;
        Q_EMIT self->toast(center::errorText(std::current_exception()), true);
    }
    self->m_toggling.remove(key);
    Q_EMIT self->changed();
}

void TenderSourcesState::check(const QString &key)
{
    // record searches both lists, so any known source can be checked, but only cards of
    // unavailable sources show the busy mark.
    if (!record(key) || m_checking.contains(key) || !manage())
        return;
    m_checking.insert(key);
    Q_EMIT changed();
    core::detach(checkTask(key), lcInsights(), "tender source check");
}

QCoro::Task<> TenderSourcesState::checkTask(QString key)
{
    QPointer<TenderSourcesState> self(this);
    InsightsApi &api = m_api;
    const Json *source = record(key);
    // The name is copied before the wait because the row pointer may be stale afterwards, while
    // the messages below still need it.
    const QString name = source ? nameOf(*source) : key;
    try {
        const Json answer = co_await api.checkTenderSource(key);
        if (!self)
            co_return;
        // "available" in the answer picks the message. Otherwise the status label is added, as in
        // "X masih tidak tersedia: Diblokir", and the toast is marked bad.
        if (flag(answer, "available"))
            Q_EMIT self->toast(name + u" kini tersedia"_s, false);
        else
            Q_EMIT self->toast(name + u" masih tidak tersedia: "_s +
                                   statusStyle(textAt(answer, "status")).first,
                               true);
        // Waited for while the key is still marked, so the card stays busy until the new lists are
        // in. A source that has become available can then move to the other list.
        co_await self->loadTask();
        if (!self)
            co_return;
    } catch (...) {
        if (!self)
            co_return;
        Q_EMIT self->toast(center::errorText(std::current_exception()), true);
    }
    self->m_checking.remove(key);
    Q_EMIT self->changed();
}

void TenderSourcesState::start()
{
    // m_starting covers the time until the server has answered the start request; after that
    // isRunning takes over once a status read reports the run.
    if (m_starting || isRunning() || !manage())
        return;
    core::detach(startTask(), lcInsights(), "tender run start");
}

QCoro::Task<> TenderSourcesState::startTask()
{
    QPointer<TenderSourcesState> self(this);
    // Set before the first wait. The task runs that far within start(), so a second tap already
    // finds the flag.
    m_starting = true;
    Q_EMIT changed();
    InsightsApi &api = m_api;
    try {
        co_await api.startTenderRun();
        if (!self)
            co_return;
        Q_EMIT self->toast(u"Radar dijalankan"_s, false);
    } catch (const core::ApiException &e) {
        if (!self)
            co_return;
        // HTTP 409 (Conflict) is taken to mean that a run is already going, so it gets its own
        // text. The code below then follows that run as it would a new one.
        Q_EMIT self->toast(e.status() == 409 ? u"Radar sedang berjalan."_s
                                             : center::errorText(std::current_exception()),
                           true);
    } catch (...) {
        if (!self)
            co_return;
        Q_EMIT self->toast(center::errorText(std::current_exception()), true);
    }
    // Cleared on success and failure alike; otherwise start() would refuse every later attempt.
    self->m_starting = false;
    Q_EMIT self->changed();
    // A run that was already going is followed too, and at least one more read comes after the
    // interval even when the first does not report the new run yet.
    co_await self->loadRun();
    // Does nothing if loadRun has just set the timer. If that read found no run, loadRun removed
    // the timer, and this sets it again for one more read.
    if (self)
        self->ensureTimer();
    if (self)
        Q_EMIT self->changed();
}

} // namespace velto::insights

#include "moc_tender_sources_state.cpp"
