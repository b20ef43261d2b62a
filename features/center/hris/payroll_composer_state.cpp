/*
 * Holds a payslip form as the user types it and turns it into a live estimate, a checked preview
 * and finally one POST to the back-end. Money stays as grouped display text and is parsed to whole
 * rupiah whenever a total, check or request needs it, so there is no second copy to keep in step.
 * Edits signal a change, on which the views read the derived values again. The first accepted
 * press of the bottom button opens the preview and the next one sends; a busy flag blocks further
 * presses until the answer arrives. Coroutines hold guarded pointers because the page may close
 * while they wait.
 */
#include "features/center/hris/payroll_composer_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/hris/hris_records.h"
#include "features/center/search/search_picker_state.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcHris)

namespace velto::center::hris {

namespace {

const QStringList kTaxStatuses = {u"TK/0"_s, u"TK/1"_s, u"TK/2"_s, u"TK/3"_s,
                                  u"K/0"_s,  u"K/1"_s,  u"K/2"_s,  u"K/3"_s};

} // namespace

PayrollComposerState::PayrollComposerState(QObject *parent)
    : PayrollComposerState(CenterApi::instance(), QDateTime::currentDateTime(), parent)
{}

// One moment supplies the period, the issue date and m_today. m_today stays fixed afterwards, so
// the year choices do not move when the user picks another issue date.
PayrollComposerState::PayrollComposerState(CenterApi &api, QDateTime opened, QObject *parent)
    : QObject(parent), m_api(api), m_today(opened.date()), m_year(opened.date().year()),
      m_month(opened.date().month()), m_issued(opened.date())
{}

// Drops everything but 0-9, so "9.000.000" gives 9000000 and a minus sign is lost. An empty text,
// or digits too many for 64 bits, fails the conversion and gives 0.
qint64 PayrollComposerState::num(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? value : 0;
}

qint64 PayrollComposerState::pct(qint64 amount, int basisPoints)
{
    // The product is formed in integers before the division: 12345 at 200 basis points is 2469000
    // / 10000 = 246.9, which rounds to 247. With amounts of at most 13 digits and the rates used
    // here it also stays exact as a double.
    return static_cast<qint64>(std::round(static_cast<double>(amount * basisPoints) / 10000.0));
}

QString PayrollComposerState::thousand(const QString &typed)
{
    QString digits;
    for (const QChar c : typed)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    // A cleared field stays empty instead of turning into "0"; num still reads it as 0.
    if (digits.isEmpty())
        return {};
    // The cut keeps the first 13 digits, which fit both qint64 and a double exactly. Leading zeros
    // vanish in the conversion: "0012" becomes 12.
    return fmt::numFmt(static_cast<double>(digits.left(13).toLongLong()));
}

QString PayrollComposerState::employeeName() const
{
    return m_employee ? m_employee->name : QString();
}

QString PayrollComposerState::monthText() const
{
    return monthName(m_month);
}

QString PayrollComposerState::issuedText() const
{
    return fmt::fmtDay(issued());
}

void PayrollComposerState::setEmployeeNumber(const QString &number)
{
    // Unchanged text sends no signal, unlike the switch setters below, which signal on every call.
    if (number == m_employeeNumber)
        return;
    m_employeeNumber = number;
    Q_EMIT changed();
}

void PayrollComposerState::setJht(bool on)
{
    m_jht = on;
    Q_EMIT changed();
}

void PayrollComposerState::setJp(bool on)
{
    m_jp = on;
    Q_EMIT changed();
}

void PayrollComposerState::setBpjs(bool on)
{
    m_bpjs = on;
    Q_EMIT changed();
}

void PayrollComposerState::setManualPph(bool on)
{
    m_manualPph = on;
    Q_EMIT changed();
}

std::vector<PayrollComposerState::Line> PayrollComposerState::earnings() const
{
    // The base salary is the first row even when it is 0; allowances follow in the order they were
    // added.
    std::vector<Line> out{{u"Gaji pokok"_s, num(m_base)}};
    for (const EditLine &line : m_allowances)
        out.emplace_back(line.name.trimmed(), num(line.amount));
    return out;
}

std::vector<PayrollComposerState::Line> PayrollComposerState::deductions() const
{
    // The contributions come from the base salary alone; allowances never enter them.
    const qint64 base = num(m_base);
    std::vector<Line> out;
    if (m_jht)
        out.emplace_back(u"JHT 2%"_s, pct(base, 200));
    // The cap limits the salary that counts, not the contribution: a base of 15,000,000 pays 1% of
    // 10,547,400 = 105,474 here and 1% of 12,000,000 = 120,000 for BPJS, while JHT has no cap and
    // takes 300,000.
    if (m_jp)
        out.emplace_back(u"Jaminan Pensiun 1%"_s, pct(std::min<qint64>(base, 10547400), 100));
    if (m_bpjs)
        out.emplace_back(u"BPJS Kesehatan 1%"_s, pct(std::min<qint64>(base, 12000000), 100));
    if (m_manualPph)
        out.emplace_back(u"PPh 21"_s, num(m_pph));
    for (const EditLine &line : m_others)
        out.emplace_back(line.name.trimmed(), num(line.amount));
    return out;
}

QVariantMap PayrollComposerState::estimate() const
{
    auto rows = [](const std::vector<Line> &lines, qint64 &total) {
        QVariantList out;
        // Sums the raw integers, not the formatted texts, and resets the total so that the
        // caller's value does not matter.
        total = 0;
        for (const auto &[label, amount] : lines) {
            total += amount;
            out.append(QVariantMap{{u"label"_s, label},
                                   {u"value"_s, fmt::idr(static_cast<double>(amount))}});
        }
        return out;
    };
    qint64 earned = 0;
    qint64 cut = 0;
    // Both calls must run before the return, since they fill earned and cut as a side effect. With
    // the initial form the deductions are 180,000 + 90,000 + 90,000 + 0, so 9,000,000 leaves a net
    // of 8,640,000.
    const QVariantList earningRows = rows(earnings(), earned);
    const QVariantList deductionRows = rows(deductions(), cut);
    return {{u"earnings"_s, earningRows},
            {u"deductions"_s, deductionRows},
            {u"earningsTotal"_s, fmt::idr(static_cast<double>(earned))},
            {u"deductionsTotal"_s, fmt::idr(static_cast<double>(cut))},
            {u"net"_s, fmt::idr(static_cast<double>(earned - cut))},
            {u"negative"_s, earned - cut < 0}};
}

QString PayrollComposerState::previewHeading() const
{
    return (employeeName() + u" · "_s + monthText() + u' ' + QString::number(m_year)).toUpper();
}

QString PayrollComposerState::editMoney(const QString &field, const QString &text)
{
    // Any field name other than "pph21" edits the base salary.
    QString &target = field == u"pph21"_s ? m_pph : m_base;
    target = thousand(text);
    Q_EMIT changed();
    return target;
}

QVariantList PayrollComposerState::linesOf(const std::vector<EditLine> &lines)
{
    QVariantList out;
    for (const EditLine &line : lines)
        out.append(QVariantMap{{u"name"_s, line.name}, {u"amount"_s, line.amount}});
    return out;
}

std::vector<PayrollComposerState::EditLine> &PayrollComposerState::listOf(const QString &list)
{
    // Any name other than "others" means the allowances. canAdd repeats this choice because it is
    // const and this method hands out a mutable reference.
    return list == u"others"_s ? m_others : m_allowances;
}

void PayrollComposerState::setLineName(const QString &list, int index, const QString &name)
{
    auto &lines = listOf(list);
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size())
        return;
    // Blanks at the ends are kept here and trimmed on use, so a space typed between two words is
    // not lost midway.
    lines[static_cast<std::size_t>(index)].name = name.left(80);
    Q_EMIT changed();
}

QString PayrollComposerState::setLineAmount(const QString &list, int index, const QString &text)
{
    auto &lines = listOf(list);
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size())
        return {};
    auto &amount = lines[static_cast<std::size_t>(index)].amount;
    amount = thousand(text);
    Q_EMIT changed();
    return amount;
}

bool PayrollComposerState::canAdd(const QString &list) const
{
    return (list == u"others"_s ? m_others : m_allowances).size() <
           static_cast<std::size_t>(kMaxLines);
}

void PayrollComposerState::addLine(const QString &list)
{
    if (!canAdd(list))
        return;
    listOf(list).push_back({});
    Q_EMIT changed();
}

void PayrollComposerState::removeLine(const QString &list, int index)
{
    auto &lines = listOf(list);
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size())
        return;
    // Later lines move down by one, so an index the view held for them is stale after this.
    lines.erase(lines.begin() + index);
    Q_EMIT changed();
}

QVariantList PayrollComposerState::choices(const QString &key) const
{
    QVariantList out;
    if (key == u"month"_s) {
        for (const auto &[value, label] : form::monthOptions())
            out.append(choiceRow(value, label, value.toInt() == m_month));
    } else if (key == u"year"_s) {
        for (const auto &[value, label] : form::yearOptions(m_today))
            out.append(choiceRow(value, label, value.toInt() == m_year));
    } else {
        // Every key other than "month" and "year" lists the tax statuses.
        for (const QString &status : kTaxStatuses)
            out.append(choiceRow(status, status, status == m_taxStatus));
    }
    return out;
}

void PayrollComposerState::choose(const QString &key, const QString &value)
{
    // Text that is no number reads as 0 and is clamped to 1; 13 becomes 12. A tax status is taken
    // only if it is in the fixed list.
    if (key == u"month"_s)
        m_month = std::clamp(value.toInt(), 1, 12);
    else if (key == u"year"_s)
        m_year = value.toInt();
    else if (kTaxStatuses.contains(value))
        m_taxStatus = value;
    Q_EMIT changed();
}

void PayrollComposerState::setIssued(const QString &day)
{
    // An impossible day such as "2025-02-30" parses as invalid and leaves the old date in place.
    const QDate date = QDate::fromString(day, u"yyyy-MM-dd");
    if (!date.isValid())
        return;
    m_issued = date;
    Q_EMIT changed();
}

SearchPickerState *PayrollComposerState::employeePicker()
{
    QPointer<PayrollComposerState> self(this);
    // The spec is kept as a member because pickEmployee needs its resolve step later. It is shared
    // and can outlive this object, so its message callback goes through the guarded pointer.
    m_pickerSpec = pickers::employee(m_api, u"Pilih karyawan"_s, false, true, u"active"_s,
                                     [self](const QString &message) {
                                         if (self)
                                             Q_EMIT self->toast(message, false);
                                     });
    // Each call replaces the previous picker, so a pointer from an earlier call must no longer be
    // used. The new one has this object as parent, which also keeps the QML engine from collecting
    // it.
    delete m_picker;
    m_picker = new SearchPickerState(m_pickerSpec, this);
    return m_picker;
}

void PayrollComposerState::pickEmployee(const QVariantMap &item)
{
    // The lambda captures nothing on purpose: its closure is gone once this method returns, while
    // the coroutine may still be waiting. Parameters are copied into the coroutine frame, and the
    // shared spec keeps resolve alive during the wait.
    auto apply = [](QPointer<PayrollComposerState> self, std::shared_ptr<const PickerSpec> spec,
                    PickItem picked) -> QCoro::Task<> {
        std::optional<PickItem> chosen = picked;
        if (spec && spec->resolve)
            chosen = co_await spec->resolve(picked);
        // If the pick resolves to nothing or to an empty id, the employee chosen before stays.
        if (!self || !chosen || chosen->id.isEmpty())
            co_return;
        self->m_employee = *chosen;
        Q_EMIT self->changed();
    };
    core::detach(
        apply(QPointer<PayrollComposerState>(this), m_pickerSpec, SearchPickerState::fromMap(item)),
        lcHris(), "payslip employee");
}

QString PayrollComposerState::check() const
{
    if (!m_employee)
        return u"Pilih karyawan."_s;
    if (m_employeeNumber.trimmed().isEmpty())
        return u"Nomor karyawan wajib diisi."_s;
    if (num(m_base) < 1)
        return u"Gaji pokok wajib diisi."_s;
    // Allowances are checked before the other deductions. Only the name is required; a line with
    // amount 0 passes.
    for (const auto *lines : {&m_allowances, &m_others})
        for (const EditLine &line : *lines)
            if (line.name.trimmed().isEmpty())
                return u"Setiap baris tunjangan/potongan wajib bernama."_s;
    return {};
}

Json PayrollComposerState::body() const
{
    auto lines = [](const std::vector<EditLine> &list) {
        Json out = Json::array();
        for (const EditLine &line : list)
            out.push_back(
                {{"label", core::utf8(line.name.trimmed())}, {"amount", num(line.amount)}});
        return out;
    };
    // Sends the inputs and switches, not the computed contributions or totals. The PPh 21 amount
    // goes along even when its switch is off. An employee is present once check() has passed;
    // otherwise the id would be empty.
    return {{"employee_id", core::utf8(m_employee ? m_employee->id : QString())},
            {"period_month", m_month},
            {"period_year", m_year},
            {"issued_on", core::utf8(issued())},
            {"employee_number", core::utf8(m_employeeNumber.trimmed())},
            {"tax_status", core::utf8(m_taxStatus)},
            {"base_salary", num(m_base)},
            {"allowances", lines(m_allowances)},
            {"other_deductions", lines(m_others)},
            {"apply_jht", m_jht},
            {"apply_jp", m_jp},
            {"apply_bpjs_health", m_bpjs},
            {"apply_pph21", m_manualPph},
            {"pph21_amount", num(m_pph)}};
}

void PayrollComposerState::edit()
{
    if (m_busy)
        return;
    m_preview = false;
    Q_EMIT changed();
}

void PayrollComposerState::submit()
{
    if (m_busy)
        return;
    // The check runs on both presses, and a passing one clears the previous note. changed comes
    // before refused so that the note is already readable when refused arrives.
    m_error = check();
    Q_EMIT changed();
    if (!m_error.isEmpty()) {
        Q_EMIT refused();
        return;
    }
    if (!m_preview) {
        m_preview = true;
        Q_EMIT changed();
        return;
    }
    // A QCoro task starts running at once, so m_busy is set before this call returns and a quick
    // second press is ignored.
    core::detach(issue(), lcHris(), "payslip issue");
}

QCoro::Task<> PayrollComposerState::issue()
{
    QPointer<PayrollComposerState> self(this);
    m_busy = true;
    Q_EMIT changed();
    try {
        const Json answer = CenterApi::map(co_await m_api.post(u"/hris/payroll"_s, body()));
        if (!self)
            co_return;
        // Both signals go out while m_busy is still set, so a press made during their handling is
        // not sent.
        Q_EMIT self->toast(u"Slip "_s + text(answer, "document_number") + u" diterbitkan"_s, false);
        Q_EMIT self->issuedRecord(toMap(answer));
    } catch (...) {
        if (!self)
            co_return;
        // m_preview is left alone, so after a failure the user is still in the preview and another
        // press sends again.
        self->m_error = center::errorText(std::current_exception());
        self->m_busy = false;
        Q_EMIT self->changed();
        Q_EMIT self->refused();
        co_return;
    }
    // A handler of issuedRecord may have closed the page and destroyed this object, so the pointer
    // is tested once more.
    if (!self)
        co_return;
    self->m_busy = false;
    Q_EMIT self->changed();
}

} // namespace velto::center::hris

#include "moc_payroll_composer_state.cpp"
