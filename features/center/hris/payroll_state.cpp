/*
 * Backs the payroll screens: a searchable, paged list of slips, and the detail of one slip with
 * its share and void actions. The list gets its pages through a closure that reads the current
 * search text, and the banner count is taken from first pages. The detail is driven by an id; it
 * may show a record handed over beforehand, which the fetched one then replaces. Its getters
 * derive their texts from that single record, so one changed() refreshes them together. Requests
 * run in detached coroutines that hold a QPointer to the state and test it after waiting, as the
 * object may be gone by then.
 */
#include "features/center/hris/payroll_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/ui/external_links.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_nav.h"
#include "features/center/core/center_session.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/hris/hris_records.h"

#include <QLoggingCategory>
#include <QStringList>
#include <QUrl>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

// Defined in payslips_state.cpp, at global scope as here; declared inside the namespace it would
// name another function and fail to link.
Q_DECLARE_LOGGING_CATEGORY(lcHris)

namespace velto::center::hris {

namespace {

// One right decides both canIssue() and canVoid().
const QString kManage = u"hris:payroll:manage"_s;

QVariantMap row(const QString &label, const QString &value)
{
    return {{u"label"_s, label}, {u"value"_s, value}};
}

// The query of one page (built outside the coroutine: GCC 12 cannot build a braced list in one).
CenterQuery payrollQuery(int page, const QString &search)
{
    // Pages count from 1, as the first-page test in the list's closure expects. With 20 rows asked
    // per page, page 3 asks for records 41 to 60.
    return {{u"page"_s, page}, {u"per_page"_s, 20}, {u"search"_s, core::utf8(search)}};
}

Json hoursBody(int hours)
{
    // The doubled braces make an object: 72 gives {"expires_in_hours": 72}, where a single pair
    // would give a two-element array.
    return {{"expires_in_hours", hours}};
}

Json reasonBody(const QString &reason)
{
    return {{"reason", core::utf8(reason)}};
}

} // namespace

PayrollListState::PayrollListState(QObject *parent)
    : PayrollListState(CenterApi::instance(), parent)
{}

PayrollListState::PayrollListState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    QPointer<PayrollListState> self(this);
    m_list = std::make_unique<PagedListModel>([self](int page) -> QCoro::Task<CenterPage> {
        // The closure goes with the list; the coroutine keeps its own guard past its waits.
        const QPointer<PayrollListState> owner = self;
        // There is no page to hand back without the state, so the load ends as an error instead.
        if (!owner)
            throw CenterError(0, u"closed"_s);
        CenterApi &center = owner->m_api;
        // A first page asked before the latest one (a search typed on) answers too late to count.
        const quint64 first = page == 1 ? ++owner->m_firstPages : 0;
        // Example: the load on creation takes number 1 and a search typed right after takes 2. If
        // answer 1 arrives last, 1 no longer equals m_firstPages and the banner keeps the search's
        // total. The page itself is returned either way.
        CenterPage answer =
            co_await center.page(u"/hris/payroll"_s, payrollQuery(page, owner->m_search));
        // The banner counts what the first page of the latest load reports.
        if (owner && page == 1 && first == owner->m_firstPages) {
            owner->m_count = answer.total;
            Q_EMIT owner->changed();
        }
        co_return answer;
    });
    core::detach(m_list->refresh(), lcHris(), "payroll page");
}

// Defined here, where PagedListModel is complete: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
PayrollListState::~PayrollListState() = default;

QString PayrollListState::banner() const
{
    // Reads 0 until a first page has answered, and keeps the previous count while a new search is
    // under way.
    return QString::number(m_count) +
           u" slip · rahasia. Slip final tidak dapat diubah; bila salah, batalkan lalu terbitkan "
           "ulang."_s;
}

bool PayrollListState::canIssue() const
{
    return m_api.can(kManage);
}

QVariantMap PayrollListState::cardOf(const Json &record)
{
    const QString status = text(record, "status");
    QStringList meta{text(record, "position"), text(record, "department")};
    // Empty parts go before the join, so a record without a position reads "Finance" and not " ·
    // Finance".
    meta.removeAll(QString());
    return {{u"id"_s, text(record, "id")},
            {u"title"_s, text(record, "employee_name")},
            {u"subtitle"_s, periodOf(record) + u" · "_s + text(record, "document_number")},
            {u"meta"_s, meta.join(u" · "_s)},
            {u"trailing"_s, fmt::compactIdr(num(record, "net_pay"))},
            {u"voided"_s, status == u"void"_s},
            {u"status"_s, status},
            {u"badge"_s, fmt::statusLabel(status)}};
}

QVariantMap PayrollListState::card(int index) const
{
    const auto &rows = m_list->rows();
    // An index outside the loaded rows, such as -1 or the row count itself, gives an empty map.
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size())
        return {};
    return cardOf(rows[static_cast<std::size_t>(index)]);
}

// Hands out the whole record rather than the card's texts, as the same kind of map that
// PayrollDetailState takes as its initial record.
QVariantMap PayrollListState::rowAt(int index) const
{
    const auto &rows = m_list->rows();
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size())
        return {};
    return toMap(rows[static_cast<std::size_t>(index)]);
}

void PayrollListState::setSearch(const QString &text)
{
    // Stored before the refresh, because the page closure reads m_search at the moment it asks for
    // a page.
    m_search = text.trimmed();
    refresh();
}

void PayrollListState::refresh()
{
    core::detach(m_list->refresh(), lcHris(), "payroll page");
}

void PayrollListState::openPayslips()
{
    (void)navigate(u"/center"_s);
}

PayrollDetailState::PayrollDetailState(QObject *parent)
    : PayrollDetailState(CenterApi::instance(), parent)
{}

PayrollDetailState::PayrollDetailState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

void PayrollDetailState::setRecordId(const QString &id)
{
    // Writing the same id again does not fetch again; reload() is there for that.
    if (id == m_id)
        return;
    m_id = id;
    Q_EMIT changed();
    reload();
}

QVariantMap PayrollDetailState::initial() const
{
    return m_record ? toMap(*m_record) : QVariantMap();
}

void PayrollDetailState::setInitial(const QVariantMap &record)
{
    // A record already held wins, so a late or repeated write from QML cannot put an older list
    // row over the fetched slip. load() has no such test and replaces the initial record.
    if (record.isEmpty() || m_record)
        return;
    m_record = fromVariant(record);
    Q_EMIT changed();
}

QString PayrollDetailState::phase() const
{
    // A held record outranks a failure, so the page keeps its content when a later reload fails.
    if (m_record)
        return u"ready"_s;
    return m_failure.isEmpty() ? u"loading"_s : u"failed"_s;
}

QString PayrollDetailState::money(const Json &value) const
{
    // Hiding happens where amounts become text, so hero() and sections() need no checks of their
    // own. The bullet count is fixed and tells nothing about the size of the amount.
    if (m_masked)
        return masked(5);
    // A value that yields no number, such as the null passed for a missing key, is shown as zero
    // rupiah.
    return fmt::idr(fmt::number(value).value_or(0));
}

QString PayrollDetailState::title() const
{
    return m_record ? text(*m_record, "document_number") : u"Slip gaji"_s;
}

bool PayrollDetailState::isVoided() const
{
    return m_record && text(*m_record, "status") == u"void"_s;
}

bool PayrollDetailState::canVoid() const
{
    // Tests the right alone; whether the slip is already void is told by isVoided().
    return m_api.can(kManage);
}

QVariantMap PayrollDetailState::hero() const
{
    if (!m_record)
        return {};
    const Json &r = *m_record;
    // The key is tested first because operator[] on a const Json is undefined for a missing one.
    auto member = [&r](const char *key) { return r.contains(key) ? r[key] : Json(); };
    QStringList sub{text(r, "employee_number"), text(r, "position")};
    // An empty department is left out to avoid a doubled separator: "17 · Staf · A" rather than
    // "17 · Staf ·  · A".
    if (!text(r, "department").isEmpty())
        sub.append(text(r, "department"));
    sub.append(text(r, "tax_status"));
    return {{u"period"_s, periodOf(r).toUpper()},
            {u"status"_s, text(r, "status")},
            {u"net"_s, money(member("net_pay"))},
            {u"line"_s, u"diterima · bruto "_s + money(member("gross_pay")) + u" · potongan "_s +
                            money(member("total_deductions"))},
            {u"name"_s, text(r, "employee_name")},
            {u"sub"_s, sub.join(u" · "_s)}};
}

QVariantList PayrollDetailState::sections() const
{
    if (!m_record)
        return {};
    const Json &r = *m_record;
    auto section = [this, &r](const QString &title, const char *listKey, const QString &totalLabel,
                              const char *totalKey) {
        QVariantList rows;
        for (const Json &line : CenterApi::rows(r.contains(listKey) ? r[listKey] : Json()))
            rows.append(
                row(text(line, "label"), money(line.contains("amount") ? line["amount"] : Json())));
        QVariantMap total;
        // A null totalKey must be caught before contains() sees it; the total then stays an empty
        // map, as for the employer's contributions.
        if (totalKey && r.contains(totalKey))
            total = row(totalLabel, money(r[totalKey]));
        return QVariantMap{{u"title"_s, title}, {u"rows"_s, rows}, {u"total"_s, total}};
    };
    QVariantList out{section(u"Pendapatan"_s, "earnings", u"Total bruto"_s, "gross_pay"),
                     section(u"Potongan"_s, "deductions", u"Total potongan"_s, "total_deductions")};
    // Earnings and deductions are listed even without lines, while this section appears only when
    // it has some.
    if (!CenterApi::rows(r.contains("employer_contributions") ? r["employer_contributions"]
                                                              : Json())
             .empty())
        out.append(
            section(u"Kontribusi perusahaan"_s, "employer_contributions", QString(), nullptr));
    return out;
}

QVariantList PayrollDetailState::document() const
{
    if (!m_record)
        return {};
    const Json &r = *m_record;
    auto entry = [](const QString &label, const QString &value, bool copyable, bool link) {
        return QVariantMap{
            {u"label"_s, label}, {u"value"_s, value}, {u"copyable"_s, copyable}, {u"link"_s, link}};
    };
    QVariantList out{entry(u"Nomor"_s, text(r, "document_number"), true, false),
                     entry(u"Terbit"_s, fmt::fmtDateTime(text(r, "issued_at")), false, false),
                     entry(u"Bergabung"_s, fmt::fmtDay(text(r, "joined_on")), false, false)};
    if (!text(r, "calculation_note").isEmpty())
        out.append(entry(u"Catatan"_s, text(r, "calculation_note"), false, false));
    // The entry carries a fixed caption, not the address: openVerification() reads that from the
    // record.
    if (!text(r, "verification_url").isEmpty())
        out.append(entry(u"Verifikasi"_s, u"Buka halaman verifikasi QR"_s, false, true));
    return out;
}

void PayrollDetailState::reload()
{
    // A QCoro task runs at once up to its first wait, so load() has set m_loading before this
    // method returns, and a second call stops here.
    if (m_loading || m_id.isEmpty())
        return;
    core::detach(load(), lcHris(), "payroll detail");
}

QCoro::Task<> PayrollDetailState::load()
{
    QPointer<PayrollDetailState> self(this);
    m_loading = true;
    try {
        Json record = co_await m_api.obj(u"/hris/payroll/"_s + core::pathSegment(m_id));
        if (!self)
            co_return;
        m_record = std::move(record);
        m_failure.clear();
    } catch (...) {
        // The error path can also be reached after the object is gone, so the guard comes before
        // any member.
        if (!self)
            co_return;
        // With a slip on screen the error is dropped and the old record stays.
        if (!m_record)
            m_failure = failureMap(std::current_exception());
    }
    // Reached after success and failure alike; left set, the flag would block every later
    // reload().
    m_loading = false;
    Q_EMIT changed();
}

void PayrollDetailState::toggleMask()
{
    m_masked = !m_masked;
    Q_EMIT changed();
}

QVariantMap PayrollDetailState::pdfRequest() const
{
    // The path needs the id alone, so the request can be built before the record is here; the file
    // name then falls back to the id.
    return {{u"path"_s, u"/hris/payroll/"_s + core::pathSegment(m_id) + u"/pdf"_s},
            {u"fileName"_s, payslipPdfName(m_record ? text(*m_record, "document_number") : m_id)},
            {u"mime"_s, u"application/pdf"_s},
            {u"query"_s, QVariantMap()}};
}

QVariantList PayrollDetailState::shareChoices()
{
    // The ids are hours as text, which share() turns back into a number: "168" is 7 × 24 and "720"
    // is 30 × 24.
    QVariantList out;
    for (const auto &[value, label] :
         {std::pair{u"24"_s, u"24 jam"_s}, std::pair{u"72"_s, u"3 hari"_s},
          std::pair{u"168"_s, u"7 hari"_s}, std::pair{u"720"_s, u"30 hari"_s}})
        out.append(
            QVariantMap{{u"id"_s, value}, {u"label"_s, label}, {u"selected"_s, value == u"72"_s}});
    return out;
}

QString PayrollDetailState::shareText(const Json &record, const Json &answer)
{
    // The first line has to make sense alone, as emailShare() uses it as the subject.
    return u"Slip gaji "_s + text(record, "employee_name") + u' ' + periodOf(record) + u'\n' +
           text(answer, "url") + u"\nBerlaku hingga "_s +
           fmt::fmtDateTime(text(answer, "expires_at"));
}

void PayrollDetailState::share(const QString &hours)
{
    core::detach(runShare(hours.toInt()), lcHris(), "payslip share");
}

QCoro::Task<> PayrollDetailState::runShare(int hours)
{
    QPointer<PayrollDetailState> self(this);
    try {
        const Json answer = CenterApi::map(co_await m_api.post(
            u"/hris/payroll/"_s + core::pathSegment(m_id) + u"/share"_s, hoursBody(hours)));
        // The text takes the name and period from the record, so both the object and a record must
        // be present after the wait.
        if (!self || !m_record)
            co_return;
        Q_EMIT shareReady(shareText(*m_record, answer), text(answer, "url"));
    } catch (...) {
        if (self)
            Q_EMIT self->toast(errorText(std::current_exception()), true);
    }
}

void PayrollDetailState::voidSlip(const QString &reason)
{
    // m_busy is set by runVoid() before its first wait and cleared after the reload, so a second
    // tap cannot send a second void.
    if (m_busy)
        return;
    core::detach(runVoid(reason.trimmed()), lcHris(), "payslip void");
}

QCoro::Task<> PayrollDetailState::runVoid(QString reason)
{
    QPointer<PayrollDetailState> self(this);
    CenterApi &center = m_api;
    // Path and body are fixed before the first wait and captured by value, so the post concerns
    // this slip even if the record id changes meanwhile.
    const QString path = u"/hris/payroll/"_s + core::pathSegment(m_id) + u"/void"_s;
    const Json body = reasonBody(reason);
    // Named, not temporaries of the awaiting expression: GCC 12 destroys those twice.
    const std::function<QCoro::Task<>()> action = [&center, path, body]() -> QCoro::Task<> {
        co_await center.post(path, body);
    };
    const std::optional<QString> success = u"Slip dibatalkan"_s;
    // Holds the guard instead of this, so a message arriving after the page has closed is dropped.
    const Toast report = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    m_busy = true;
    Q_EMIT changed();
    const bool done = co_await runAction(QPointer<QObject>(this), action, success, report);
    if (!self)
        co_return;
    // The menu comes back with the reloaded slip, which no longer offers a void.
    if (done && !m_loading)
        co_await load();
    // load() returns normally even when the object died during its wait, so the guard is tested
    // once more.
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT changed();
}

// The first line becomes the subject, the whole text the body. Both are percent-encoded, since a
// raw "&" or line break would cut the mailto fields; the result is plain ASCII, so fromLatin1
// loses nothing.
void PayrollDetailState::emailShare(const QString &text)
{
    (void)core::openExternal(
        u"mailto:?subject="_s +
        QString::fromLatin1(QUrl::toPercentEncoding(text.section(u'\n', 0, 0))) + u"&body="_s +
        QString::fromLatin1(QUrl::toPercentEncoding(text)));
}

void PayrollDetailState::openVerification() const
{
    if (m_record)
        (void)core::openExternal(text(*m_record, "verification_url"));
}

} // namespace velto::center::hris

#include "moc_payroll_state.cpp"
