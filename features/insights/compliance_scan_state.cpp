/*
 * Starts scans of the document library on the server, follows them by polling, and shapes the last
 * status answer for QML. The whole answer is kept in m_status, and the progress, the report and
 * the import prompt are all read from it. refreshTask() replaces it and stops the timer once no
 * scan runs. startTask() sends a dry run or an import, refreshes at once and makes sure the timer
 * is on.
 */
#include "features/insights/compliance_scan_state.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/insights/compliance_vocab.h"
#include "features/insights/insights_api.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcInsights)

namespace velto::insights {

namespace {

// A missing or non-numeric count reads as 0, so callers need no check of their own; a fraction is
// cut off.
qint64 countIn(const Json &map, const char *key)
{
    return static_cast<qint64>(numOf(core::memberOf(map, key)).value_or(0));
}

QVariantMap statRow(const QString &label, qint64 value, const QString &tone = {})
{
    return {{u"label"_s, label},
            {u"value"_s, center::fmt::numFmt(static_cast<double>(value))},
            {u"tone"_s, tone}};
}

// A count map as bars, largest first, equal counts in the answer's order.
QVariantList barRows(const Json &value, QString (*label)(const QString &))
{
    // The label function may be null, in which case the raw key is the label, as for the document
    // types.
    std::vector<std::pair<QString, double>> rows;
    const Json map = center::CenterApi::map(value);
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        rows.emplace_back(label ? label(key) : key, numOf(*it).value_or(0));
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto &a, const auto &b) { return a.second > b.second; });
    QVariantList out;
    for (const auto &[name, count] : rows)
        out.append(QVariantMap{
            {u"label"_s, name}, {u"value"_s, count}, {u"text"_s, center::fmt::numFmt(count)}});
    return out;
}

// barRows() takes a plain function pointer of exactly this signature, and this wrapper provides it
// for the kinds.
QString kindLabelOf(const QString &key)
{
    return complianceKindLabel(key);
}

} // namespace

ComplianceScanState::ComplianceScanState(QObject *parent)
    : ComplianceScanState(InsightsApi::instance(), parent)
{}

ComplianceScanState::ComplianceScanState(InsightsApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{
    // The first status is requested on creation, so a scan that was already running is picked up
    // and polled without the user doing anything.
    refresh();
}

ComplianceScanState::~ComplianceScanState() = default;

// Once a status has arrived, a failed poll no longer shows as a failure; the last known report
// stays on screen.
QVariantMap ComplianceScanState::failure() const
{
    return !m_status && m_error ? center::failureMap(m_error) : QVariantMap();
}

bool ComplianceScanState::isRunning() const
{
    return m_status && flag(*m_status, "running");
}

void ComplianceScanState::setUseAi(bool on)
{
    m_useAi = on;
    Q_EMIT changed();
}

// Keeps the digits 0 to 9 and drops everything else: "1.500 dok" becomes "1500". An empty result
// means no limit. changed() is sent even if the text ends up the same, so an input field can take
// back the filtered text.
void ComplianceScanState::setLimit(const QString &limit)
{
    QString digits;
    for (const QChar c : limit)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    m_limit = digits;
    Q_EMIT changed();
}

Json ComplianceScanState::last() const
{
    return m_status ? center::CenterApi::map(core::memberOf(*m_status, "last")) : Json::object();
}

QString ComplianceScanState::progressText() const
{
    const Json progress =
        m_status ? center::CenterApi::map(core::memberOf(*m_status, "progress")) : Json::object();
    const qint64 total = countIn(progress, "total");
    // Until the server has counted the documents the total is missing or 0. progress() and
    // isPreparing() use the same threshold, so text and bar switch over together.
    if (total < 1)
        return u"Menyiapkan daftar dokumen…"_s;
    return u"Memindai %1 dari %2 dokumen…"_s.arg(countIn(progress, "scanned")).arg(total);
}

bool ComplianceScanState::isPreparing() const
{
    const Json progress =
        m_status ? center::CenterApi::map(core::memberOf(*m_status, "progress")) : Json::object();
    return countIn(progress, "total") < 1;
}

double ComplianceScanState::progress() const
{
    const Json progress =
        m_status ? center::CenterApi::map(core::memberOf(*m_status, "progress")) : Json::object();
    const qint64 total = countIn(progress, "total");
    // The check on the total also prevents a division by zero. With 30 of 120 scanned this gives
    // 0.25.
    return total < 1 ? 0.0 : static_cast<double>(countIn(progress, "scanned")) / total;
}

QVariantMap ComplianceScanState::report() const
{
    const Json run = last();
    if (run.empty())
        return {};
    // Only an explicit false makes the run an import. A missing or non-boolean value counts as a
    // dry run, so the report does not claim that items were stored without the server saying so.
    const bool dry = !(core::memberOf(run, "dry_run").is_boolean() &&
                       !core::memberOf(run, "dry_run").get<bool>());
    const bool llm = flag(run, "llm");
    const bool finished = !trimmedAt(run, "finished_at").isEmpty();
    const QString error = trimmedAt(run, "error");
    QStringList line{u"Mulai "_s + center::fmt::fmtDateTime(trimmedAt(run, "started_at"))};
    if (finished)
        line.append(u"selesai "_s + center::fmt::fmtDateTime(trimmedAt(run, "finished_at")));
    else if (isRunning())
        line.append(u"sedang berjalan"_s);
    const Json stats = center::CenterApi::map(core::memberOf(run, "stats"));
    const Json effect = center::CenterApi::map(core::memberOf(run, "center"));
    const qint64 candidates = countIn(stats, "candidates");
    QVariantList centerRows{statRow(u"Diterima"_s, countIn(effect, "received"))};
    // These two rows depend on the key being present, so a count of 0 is still shown when the
    // server sends it. The rows further down appear regardless, with 0 for a missing key.
    if (effect.contains("would_create"))
        centerRows.append(statRow(u"Akan dibuat"_s, countIn(effect, "would_create"), u"ok"_s));
    if (effect.contains("created"))
        centerRows.append(statRow(u"Dibuat"_s, countIn(effect, "created"), u"ok"_s));
    for (const auto &[key, label] : std::vector<std::pair<const char *, QString>>{
             {"updated", u"Diperbarui"_s},
             {"unchanged", u"Tidak berubah"_s},
             {"kept_reviewed", u"Sudah ditinjau (dipertahankan)"_s},
             {"linked_client", u"Tertaut ke klien"_s},
             {"linked_project", u"Tertaut ke projek"_s}})
        centerRows.append(statRow(label, countIn(effect, key)));
    QVariantList bars;
    const auto addBars = [&bars](const QString &title, const QString &tone, QVariantList rows) {
        // A group without entries is left out, so no title stands over an empty chart.
        if (!rows.isEmpty())
            bars.append(QVariantMap{{u"title"_s, title}, {u"tone"_s, tone}, {u"rows"_s, rows}});
    };
    addBars(u"Per jenis"_s, u"brown"_s, barRows(core::memberOf(stats, "by_kind"), &kindLabelOf));
    addBars(u"Per kategori"_s, u"info"_s,
            barRows(core::memberOf(stats, "by_category"), &complianceCategoryLabel));
    addBars(u"Per jenis dokumen"_s, u"ink3"_s,
            barRows(core::memberOf(stats, "by_doc_type"), nullptr));
    QVariantList samples;
    for (const Json &sample : center::CenterApi::rows(core::memberOf(effect, "samples"))) {
        const Json &kindValue = core::memberOf(sample, "kind");
        const QString kindLabel =
            kindValue.is_null() ? QString() : complianceKindLabel(core::textOf(kindValue));
        QStringList sub{kindLabel, center::fmt::fmtDay(trimmedAt(sample, "due_date"))};
        if (!trimmedAt(sample, "client_name").isEmpty())
            sub.append(trimmedAt(sample, "client_name"));
        samples.append(QVariantMap{
            {u"icon"_s,
             complianceKindIcon(kindValue.is_null() ? std::nullopt
                                                    : std::optional(core::textOf(kindValue)))},
            {u"title"_s,
             trimmedAt(sample, "title").isEmpty() ? kindLabel : textAt(sample, "title")},
            {u"subtitle"_s, sub.join(u" · "_s)}});
    }
    // The next step is offered only after a finished run without an error. A dry run with 3
    // candidates leads to "import", one with none leads nowhere, and an import leads to "review".
    QString action;
    if (!isRunning() && finished && error.isEmpty())
        action = dry ? (candidates >= 1 ? u"import"_s : QString()) : u"review"_s;
    return {
        {u"title"_s, dry ? u"Laporan uji coba"_s : u"Laporan impor"_s},
        {u"badge"_s, llm ? u"Dengan AI"_s : u"Aturan"_s},
        {u"badgeTone"_s, llm ? u"rose"_s : u"ink3"_s},
        {u"line"_s, line.join(u" · "_s)},
        {u"error"_s, error},
        {u"stats"_s, QVariantList{statRow(u"Dokumen terdaftar"_s, countIn(stats, "docs_listed")),
                                  statRow(u"Dokumen dibaca"_s, countIn(stats, "docs_read")),
                                  statRow(u"Kandidat tenggat"_s, candidates,
                                          candidates >= 1 ? u"ok"_s : QString())}},
        {u"hasCenter"_s, !effect.empty()},
        {u"centerTitle"_s, dry ? u"Perkiraan di Center"_s : u"Hasil di Center"_s},
        {u"center"_s, centerRows},
        {u"bars"_s, bars},
        {u"samples"_s, samples},
        {u"action"_s, action}};
}

// The number is an estimate from the last run: what would be created if the server said so,
// otherwise the candidates, otherwise 0. With would_create 12 and 20 candidates the prompt says
// ±12; a would_create of 0 is also taken as it is.
QVariantMap ComplianceScanState::importPrompt() const
{
    const Json run = last();
    const Json effect = center::CenterApi::map(core::memberOf(run, "center"));
    const Json stats = center::CenterApi::map(core::memberOf(run, "stats"));
    std::optional<qint64> n = intOf(core::memberOf(effect, "would_create"));
    if (!n)
        n = intOf(core::memberOf(stats, "candidates"));
    return {{u"title"_s, u"Impor ke daftar tinjauan?"_s},
            {u"message"_s,
             u"Pustaka akan dipindai ulang dan ±%1 kandidat disimpan dengan status \"Perlu "
             u"ditinjau\". Item yang sudah ditinjau tidak diubah. Tidak ada pengingat yang "
             u"dikirim sebelum dikonfirmasi."_s.arg(n.value_or(0))}};
}

void ComplianceScanState::refresh()
{
    core::detach(refreshTask(), lcInsights(), "scan status");
}

// Runs on creation, on each timer tick and after a start. The object may be gone after the wait,
// so self is checked on both paths before a member is touched.
QCoro::Task<> ComplianceScanState::refreshTask()
{
    QPointer<ComplianceScanState> self(this);
    InsightsApi &api = m_api;
    try {
        Json status = co_await api.complianceScanStatus();
        if (!self)
            co_return;
        self->m_status = std::move(status);
        self->m_error = nullptr;
        // The timer lives only as long as the server reports a running scan. One started elsewhere
        // switches it on as well.
        if (!self->isRunning())
            self->m_timer.reset();
        else
            self->ensureTimer();
    } catch (...) {
        if (!self)
            co_return;
        // The old status and the timer are left alone, so a running poll tries again on the next
        // tick; the next success clears the error.
        self->m_error = std::current_exception();
    }
    Q_EMIT self->changed();
}

void ComplianceScanState::ensureTimer()
{
    // An existing timer is kept, since replacing it would begin the interval anew on every
    // refresh.
    if (m_timer)
        return;
    m_timer = std::make_unique<QTimer>();
    m_timer->setInterval(m_interval);
    connect(m_timer.get(), &QTimer::timeout, this, &ComplianceScanState::refresh);
    m_timer->start();
}

void ComplianceScanState::startDryRun()
{
    if (!m_busy)
        core::detach(startTask(true, m_useAi), lcInsights(), "scan start");
}

void ComplianceScanState::startImport()
{
    // The import takes the AI choice of the last run and not the current switch, so it reads the
    // documents the way the previewed run did even if the switch was moved since.
    if (!m_busy)
        core::detach(startTask(false, flag(last(), "llm")), lcInsights(), "scan import");
}

QCoro::Task<> ComplianceScanState::startTask(bool dryRun, bool llm)
{
    QPointer<ComplianceScanState> self(this);
    // Set before the first wait, so a second tap on either start finds it already set.
    m_busy = true;
    Q_EMIT changed();
    bool ok = false;
    // An empty limit leaves ok false, and so does a number too large for an int, such as
    // 3000000000. In both cases no limit is sent. The conversion has to come before the next line,
    // which reads ok.
    const std::optional<int> limit =
        m_limit.isEmpty() ? std::nullopt : std::optional<int>(m_limit.toInt(&ok));
    const std::optional<int> sent = ok ? limit : std::nullopt;
    InsightsApi &api = m_api;
    try {
        co_await api.startComplianceScan(dryRun, sent, llm);
        if (!self)
            co_return;
        Q_EMIT self->toast(dryRun ? u"Pemindaian uji coba dimulai"_s
                                  : u"Impor ke daftar tinjauan dimulai"_s,
                           false);
    } catch (const core::ApiException &e) {
        if (!self)
            co_return;
        // Status 409 means a conflict, here a scan that is already running, and gets its own
        // message. The code then goes on to the refresh below, so that other scan's progress
        // appears.
        Q_EMIT self->toast(e.status() == 409
                               ? u"Pemindaian lain sedang berjalan. Tunggu hingga selesai."_s
                               : center::errorText(std::current_exception()),
                           true);
    } catch (...) {
        if (!self)
            co_return;
        Q_EMIT self->toast(center::errorText(std::current_exception()), true);
    }
    if (!self)
        co_return;
    // The starts are released before the refresh, so a slow status answer does not hold them back.
    self->m_busy = false;
    Q_EMIT self->changed();
    co_await self->refreshTask();
    // The refresh may have stopped the timer if the server did not report the new scan as running
    // yet. Starting it here guarantees at least one more poll; if nothing runs by then,
    // refreshTask() stops it again.
    if (self)
        self->ensureTimer();
    if (self)
        Q_EMIT self->changed();
}

} // namespace velto::insights

#include "moc_compliance_scan_state.cpp"
