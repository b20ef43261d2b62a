/*
 * Holds the editable state of a tax record and turns it into the JSON that is posted for a new
 * record or put for an edited one. Base, rate and amount are kept as the text shown in their
 * fields; the numeric getters parse that text again on demand, so the computed tax, formula,
 * warning and button label follow from the same strings. Edits end in changed, which makes QML
 * reread the properties. Submitting runs check first, then save builds the body and awaits the
 * API, ending in either saved or refused. Loading an existing record replaces the defaults set by
 * the constructor.
 */
#include "features/center/hris/tax_form_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/hris/hris_records.h"
#include "features/center/hris/tax_records.h"
#include "features/center/search/search_picker_state.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcHris)

namespace velto::center::hris {

namespace {

// Text of only whitespace becomes JSON null, so cleared optional fields reach the server as null
// and not as an empty string; other text is sent trimmed.
Json nullIfBlank(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? Json() : Json(core::utf8(trimmed));
}

// Asks for the first page alone, so a project beyond the first 30 matches is reached by typing a
// narrower search.
CenterQuery projectQuery(const QString &text)
{
    return {{u"search"_s, core::utf8(text)}, {u"page"_s, 1}, {u"per_page"_s, 30}};
}

} // namespace

TaxFormState::TaxFormState(QObject *parent)
    : TaxFormState(CenterApi::instance(), QDate::currentDate(), parent)
{}

// A new form starts on the month before today. Month and year both come from the shifted date, so
// 10 January 2025 gives 12 and 2024.
TaxFormState::TaxFormState(CenterApi &api, QDate today, QObject *parent)
    : QObject(parent), m_api(api), m_today(today), m_month(today.addMonths(-1).month()),
      m_year(today.addMonths(-1).year())
{
    // Calling front() is valid because the initial type "pph23" has presets; the due date comes
    // second since it needs the period set above.
    m_rate = plain(ratePresets(m_type).front());
    suggestDue();
}

// Types without presets give an empty list, so callers must test for that before taking the first
// entry as default.
std::vector<double> TaxFormState::ratePresets(const QString &type)
{
    if (type == u"pph21"_s)
        return {5, 15, 25};
    if (type == u"pph23"_s)
        return {2, 15};
    if (type == u"pph4_2"_s)
        return {10, 0.5, 2.65};
    if (type == u"ppn"_s)
        return {11, 12};
    return {};
}

QString TaxFormState::plain(double rate)
{
    if (rate == std::floor(rate))
        return QString::number(static_cast<qint64>(rate));
    // Fifteen significant digits keep a rate such as 2.65 free of binary noise, and the comma is
    // turned back into a dot by rateValue.
    return QString::number(rate, 'g', 15).replace(u'.', u',');
}

QString TaxFormState::thousands(const QString &typed)
{
    // Fifteen digits stay below 2^53, so the number fits qint64 and converts to double without
    // losing a digit.
    const QString digits = digitsOf(typed).left(15);
    if (digits.isEmpty())
        return {};
    return fmt::numFmt(static_cast<double>(digits.toLongLong()));
}

QVariantMap TaxFormState::existing() const
{
    return m_existing ? toMap(*m_existing) : QVariantMap();
}

// An empty map leaves the form as a new record, which lets QML assign the property
// unconditionally.
void TaxFormState::setExisting(const QVariantMap &record)
{
    if (record.isEmpty())
        return;
    const Json r = fromVariant(record);
    // The whole record is kept, not just the edited fields, because body() copies the payment and
    // report marks from it and save() takes its id.
    m_existing = r;
    const QString type = text(r, "tax_type");
    m_type = type.isEmpty() ? u"pph23"_s : type;
    // A missing or non-numeric period falls back to the current month, unlike the previous month a
    // new form starts with.
    m_month = r.contains("period_month") && r["period_month"].is_number()
                  ? static_cast<int>(r["period_month"].get<double>())
                  : m_today.month();
    m_year = r.contains("period_year") && r["period_year"].is_number()
                 ? static_cast<int>(r["period_year"].get<double>())
                 : m_today.year();
    m_counterparty = text(r, "counterparty_name");
    m_npwp = text(r, "counterparty_npwp");
    m_document = text(r, "document_number");
    const double base = num(r, "tax_base");
    const double rate = num(r, "rate_percent");
    const double amount = num(r, "amount");
    m_base = base > 0 ? fmt::numFmt(base) : QString();
    m_rate = rate > 0 ? plain(rate) : QString();
    m_amount = amount > 0 ? fmt::numFmt(amount) : QString();
    m_description = text(r, "description");
    const QString due = text(r, "due_date").left(10);
    m_due = due.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(due);
    // Marks even an empty stored due date as chosen, so changing the period later does not
    // overwrite it with a suggestion.
    m_dueTouched = true;
    // Automatic mode is restored only when the stored amount equals the rounded product. With base
    // 1,000,000 and rate 2, an amount of 20,000 opens as automatic and 25,000 as manual.
    m_auto = base > 0 && rate > 0 && std::round(base * rate / 100.0) == amount;
    const QString project = text(r, "project_id");
    if (!project.isEmpty())
        m_project =
            PickItem{project,
                     text(r, "project_name").isEmpty() ? u"Proyek"_s : text(r, "project_name"),
                     std::nullopt,
                     {}};
    else
        m_project.reset();
    Q_EMIT changed();
}

QVariantList TaxFormState::typeOptions()
{
    return tax::types();
}

QString TaxFormState::monthText() const
{
    return monthName(m_month);
}

void TaxFormState::setCounterparty(const QString &text)
{
    m_counterparty = text;
    Q_EMIT changed();
}

void TaxFormState::setDocumentNumber(const QString &text)
{
    m_document = text;
    Q_EMIT changed();
}

void TaxFormState::setDescription(const QString &text)
{
    m_description = text;
    Q_EMIT changed();
}

QString TaxFormState::dueText() const
{
    return m_due ? fmt::fmtDay(*m_due) : QString();
}

QString TaxFormState::projectName() const
{
    return m_project ? m_project->name : QString();
}

qint64 TaxFormState::baseValue() const
{
    const QString digits = digitsOf(m_base);
    return digits.isEmpty() ? 0 : digits.toLongLong();
}

// Accepts comma or dot as decimal separator, so "2,65" reads as 2.65. Empty text, or text with two
// separators such as "1,2,3", fails to parse and counts as 0.
double TaxFormState::rateValue() const
{
    bool ok = false;
    const double value = m_rate.trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? value : 0;
}

// Rounds to whole units with halves away from zero: 150 at 5% is 7.5 and gives 8.
qint64 TaxFormState::computed() const
{
    return static_cast<qint64>(std::round(static_cast<double>(baseValue()) * rateValue() / 100.0));
}

qint64 TaxFormState::manualAmount() const
{
    const QString digits = digitsOf(m_amount);
    return digits.isEmpty() ? 0 : digits.toLongLong();
}

qint64 TaxFormState::finalAmount() const
{
    return m_auto ? computed() : manualAmount();
}

QString TaxFormState::computedText() const
{
    return fmt::idr(static_cast<double>(computed()));
}

// Shows the computed product even in manual mode, where the suffix tells the user that the typed
// amount differs from it.
QString TaxFormState::formula() const
{
    if (baseValue() <= 0 || rateValue() <= 0)
        return {};
    QString line = fmt::idr(static_cast<double>(baseValue())) + u" × "_s + plain(rateValue()) +
                   u"% = "_s + computedText();
    if (formulaWarns())
        line += u" · nominal manual berbeda"_s;
    return line;
}

bool TaxFormState::formulaWarns() const
{
    return !m_auto && manualAmount() != computed();
}

QString TaxFormState::submitLabel() const
{
    return m_existing ? u"Simpan perubahan"_s
                      : u"Simpan · "_s + fmt::idr(static_cast<double>(finalAmount()));
}

// Selection compares numbers, not text, so a typed "2,0" also highlights the preset 2.
QVariantList TaxFormState::presets() const
{
    QVariantList out;
    for (const double rate : ratePresets(m_type))
        out.append(QVariantMap{{u"label"_s, plain(rate) + u'%'},
                               {u"value"_s, rate},
                               {u"selected"_s, rateValue() == rate}});
    return out;
}

void TaxFormState::setType(const QString &code)
{
    // The old type's presets must be read before m_type changes, since they decide whether the
    // rate was a default or a custom one. From "pph23", a rate of 15 becomes 11 on switching to
    // "ppn", while a typed 3 is kept.
    const auto current = ratePresets(m_type);
    const bool preset = m_rate.trimmed().isEmpty() ||
                        std::find(current.begin(), current.end(), rateValue()) != current.end();
    m_type = code;
    if (preset) {
        const auto next = ratePresets(code);
        // A type without presets clears a preset rate, leaving the user to type one.
        m_rate = next.empty() ? QString() : plain(next.front());
    }
    Q_EMIT changed();
}

QVariantList TaxFormState::choices(const QString &key) const
{
    QVariantList out;
    const bool month = key == u"month"_s;
    const auto options = month ? form::monthOptions() : form::yearOptions(m_today);
    for (const auto &[value, label] : options)
        out.append(QVariantMap{{u"id"_s, value},
                               {u"label"_s, label},
                               {u"selected"_s, value.toInt() == (month ? m_month : m_year)}});
    return out;
}

// Any key other than "month" is taken as the year, as in choices().
void TaxFormState::choose(const QString &key, const QString &value)
{
    if (key == u"month"_s)
        m_month = value.toInt();
    else
        m_year = value.toInt();
    suggestDue();
    Q_EMIT changed();
}

void TaxFormState::suggestDue()
{
    if (m_dueTouched)
        return;
    // Suggests the 15th of the month after the period; going through the first of the month
    // handles the year change. Period 12/2024 becomes 2025-01-01, then 2025-01-15.
    m_due = QDate(m_year, m_month, 1).addMonths(1).addDays(14).toString(u"yyyy-MM-dd");
}

// The grouped text is returned as well as stored, so the field can replace what was typed with it.
QString TaxFormState::editBase(const QString &text)
{
    m_base = thousands(text);
    Q_EMIT changed();
    return m_base;
}

QString TaxFormState::editAmount(const QString &text)
{
    m_amount = thousands(text);
    Q_EMIT changed();
    return m_amount;
}

// Drops everything but digits and separators, then keeps seven characters: "2,65%" becomes "2,65".
QString TaxFormState::editRate(const QString &text)
{
    QString kept;
    for (const QChar c : text)
        if ((c >= u'0' && c <= u'9') || c == u'.' || c == u',')
            kept.append(c);
    m_rate = kept.left(7);
    Q_EMIT changed();
    return m_rate;
}

QString TaxFormState::editNpwp(const QString &text)
{
    QString kept;
    for (const QChar c : text)
        if ((c >= u'0' && c <= u'9') || c == u'.' || c == u'-')
            kept.append(c);
    m_npwp = kept.left(32);
    Q_EMIT changed();
    return m_npwp;
}

void TaxFormState::pickPreset(double rate)
{
    m_rate = plain(rate);
    Q_EMIT changed();
}

// Going manual copies the computed amount only when none was typed, so an earlier manual amount
// survives switching to automatic and back.
void TaxFormState::setAutoAmount(bool on)
{
    m_auto = on;
    // The hand-typed amount starts from the computed one.
    if (!on && manualAmount() == 0 && computed() >= 1)
        m_amount = fmt::numFmt(static_cast<double>(computed()));
    Q_EMIT changed();
}

// An invalid or empty day is ignored; removing the date goes through clearDue().
void TaxFormState::setDue(const QString &day)
{
    if (!QDate::fromString(day, u"yyyy-MM-dd").isValid())
        return;
    m_due = day;
    m_dueTouched = true;
    Q_EMIT changed();
}

void TaxFormState::clearDue()
{
    m_due.reset();
    // An intentionally empty date counts as a choice too, otherwise the next period change would
    // fill it again.
    m_dueTouched = true;
    Q_EMIT changed();
}

SearchPickerState *TaxFormState::projectPicker()
{
    auto spec = std::make_shared<PickerSpec>();
    spec->title = u"Proyek"_s;
    spec->allowClear = true;
    // The search function may run after the API object is gone; the guarded pointer then reads
    // null and the shared instance is used.
    QPointer<CenterApi> client(&m_api);
    spec->search = [client](QString text) -> QCoro::Task<std::vector<PickItem>> {
        CenterApi &center = client ? *client : CenterApi::instance();
        const CenterPage page =
            co_await center.page(u"/operational/projects"_s, projectQuery(text));
        std::vector<PickItem> items;
        for (const Json &row : page.rows) {
            PickItem item;
            item.id = hris::text(row, "id");
            item.name = hris::text(row, "name");
            const QString client = hris::text(row, "client_name").trimmed();
            const QString status = hris::text(row, "status").trimmed();
            // The second line of a row prefers the client name and falls back to the status label.
            if (!client.isEmpty())
                item.subtitle = client;
            else if (!status.isEmpty())
                item.subtitle = fmt::statusLabel(status);
            items.push_back(std::move(item));
        }
        co_return items;
    };
    // Each call destroys the previous picker, so a pointer from an earlier call must not be used
    // afterwards. The first call deletes null, which does nothing.
    delete m_picker;
    m_picker = new SearchPickerState(spec, this);
    return m_picker;
}

void TaxFormState::pickProject(const QVariantMap &item)
{
    const PickItem picked = SearchPickerState::fromMap(item);
    if (picked.id.isEmpty())
        m_project.reset();
    else
        m_project = picked;
    Q_EMIT changed();
}

void TaxFormState::clearProject()
{
    m_project.reset();
    Q_EMIT changed();
}

// Returns the message to show, or an empty string when the form may be sent. The rate limit holds
// in both modes and lets exactly 100 through; manual mode needs an amount of at least 1 but
// neither base nor rate.
QString TaxFormState::check() const
{
    if (rateValue() > 100)
        return u"Tarif maksimal 100%."_s;
    if (m_auto && computed() < 1)
        return u"Isi DPP dan tarif agar nominal pajak terhitung."_s;
    if (!m_auto && manualAmount() < 1)
        return u"Nominal pajak wajib diisi."_s;
    return {};
}

Json TaxFormState::body() const
{
    const Json e = m_existing.value_or(Json::object());
    // Reads a status from the edited record and uses the fallback when it is empty, so the request
    // carries a value for it.
    auto mark = [&e](const char *key, const char *fallback) {
        const QString value = text(e, key);
        return core::utf8(value.isEmpty() ? QString::fromUtf8(fallback) : value);
    };
    Json body = {{"tax_type", core::utf8(m_type)},
                 {"period_month", m_month},
                 {"period_year", m_year},
                 {"description", nullIfBlank(m_description)},
                 {"counterparty_name", nullIfBlank(m_counterparty)},
                 {"counterparty_npwp", nullIfBlank(m_npwp)},
                 {"document_number", nullIfBlank(m_document)},
                 {"tax_base", baseValue()},
                 {"rate_percent", rateValue()},
                 {"amount", finalAmount()},
                 {"due_date", m_due ? Json(core::utf8(*m_due)) : Json()},
                 {"project_id", m_project ? Json(core::utf8(m_project->id)) : Json()}};
    // An edit repeats the stored marks, with dates cut to their first ten characters, so that
    // saving other fields does not reset payment or reporting. A new record starts unpaid and
    // unreported.
    if (m_existing) {
        body["payment_status"] = mark("payment_status", "unpaid");
        body["paid_at"] = nullIfBlank(text(e, "paid_at").left(10));
        body["ntpn"] = nullIfBlank(text(e, "ntpn"));
        body["report_status"] = mark("report_status", "unreported");
        body["reported_at"] = nullIfBlank(text(e, "reported_at").left(10));
    } else {
        body["payment_status"] = "unpaid";
        body["paid_at"] = nullptr;
        body["ntpn"] = nullptr;
        body["report_status"] = "unreported";
        body["reported_at"] = nullptr;
    }
    return body;
}

void TaxFormState::submit()
{
    // A second tap during a save is dropped. QCoro tasks start at once, so save() has set m_saving
    // before submit() returns.
    if (m_saving)
        return;
    m_error = check();
    if (!m_error.isEmpty()) {
        // changed goes out before refused, so bindings already hold the error text when the view
        // reacts to the refusal.
        Q_EMIT changed();
        Q_EMIT refused();
        return;
    }
    core::detach(save(), lcHris(), "tax save");
}

QCoro::Task<> TaxFormState::save()
{
    // The form can be destroyed while the request is pending, so this pointer is tested after the
    // await, on both the success and the failure path, before members are touched.
    QPointer<TaxFormState> self(this);
    m_saving = true;
    Q_EMIT changed();
    const QString id = m_existing ? text(*m_existing, "id") : QString();
    try {
        Json answer;
        if (m_existing)
            answer = co_await m_api.put(u"/hris/finance/taxes/"_s + core::pathSegment(id), body());
        else
            answer = co_await m_api.post(u"/hris/finance/taxes"_s, body());
        if (!self)
            co_return;
        Json saved = CenterApi::map(answer);
        // When the answer holds no record, the listener still receives the id of the edited one;
        // for a new record that id is empty.
        if (saved.empty())
            saved["id"] = core::utf8(id);
        // Success returns without clearing m_saving, so further submits on this object are
        // ignored; a failure clears it below and allows another try.
        Q_EMIT self->saved(toMap(saved));
        co_return;
    } catch (...) {
        if (!self)
            co_return;
        self->m_error = center::errorText(std::current_exception());
    }
    self->m_saving = false;
    Q_EMIT self->changed();
    Q_EMIT self->refused();
}

} // namespace velto::center::hris

#include "moc_tax_form_state.cpp"
