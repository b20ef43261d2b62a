/*
 * Holds one form from its initial values to the submitted result, for a view that reads it as
 * variants and hears of updates through changed. Text kinds live in m_texts as the user sees them,
 * the other kinds in m_values as JSON, and a picked row's name in m_labels. submit turns them into
 * one body with collect, validates each field and, if all pass, starts run, which awaits the
 * spec's onSubmit and then emits finished or fills m_submitError. run and resolve are coroutines
 * that may outlive the form, so they check a QPointer after waiting.
 */
#include "features/center/form/form_page_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/search/search_picker_state.h"

#include <QDate>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcCenter)

namespace velto::center {

namespace {

QString kindName(FT type)
{
    static const char16_t *const names[] = {u"text",     u"multiline", u"email",  u"phone",
                                            u"number",   u"integer",   u"money",  u"date",
                                            u"datetime", u"select",    u"toggle", u"pick"};
    // The names follow the order of FT, since the kind is the index: Pick is 11 and gives "pick".
    // A kind added to or moved in FT needs the same change here.
    return QString::fromUtf16(names[static_cast<int>(type)]);
}

QString valueText(const Json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

} // namespace

FormPageState::FormPageState(Spec spec, const Json &initial, QObject *parent)
    : QObject(parent), m_spec(std::move(spec)), m_values(std::make_unique<Json>(Json::object()))
{
    for (const FF &f : m_spec.fields) {
        const Json &value = core::memberOf(initial, f.key.toUtf8().constData());
        // A text field gets no entry in m_values. display and collect split on the same test, so a
        // field's value is found in just one of the two stores.
        if (form::editedAsText(f.type)) {
            m_texts.insert(f.key, form::initialText(f, value));
            continue;
        }
        (*m_values)[f.key.toStdString()] = form::initialValue(f, value);
        if (f.type == FT::Pick && f.labelKey) {
            const Json &label = core::memberOf(initial, f.labelKey->toUtf8().constData());
            if (!label.is_null())
                m_labels.insert(f.key, core::textOf(label));
        }
    }
}

FormPageState::~FormPageState() = default;

// Gives the first field of that key, or nullptr for an unknown one, which callers test before use.
// The pointer leads into m_spec.fields and holds only while that vector is unchanged.
const FF *FormPageState::field(const QString &key) const
{
    for (const FF &f : m_spec.fields) {
        if (f.key == key)
            return &f;
    }
    return nullptr;
}

QVariantList FormPageState::fields() const
{
    QVariantList list;
    for (const FF &f : m_spec.fields) {
        QVariantList options;
        for (const auto &[value, label] : f.options)
            options.append(QVariantMap{{u"value"_s, value}, {u"label"_s, label}});
        list.append(QVariantMap{
            {u"key"_s, f.key},
            {u"kind"_s, kindName(f.type)},
            {u"label"_s, f.label + (f.required && f.type != FT::Toggle ? u" *"_s : QString())},
            {u"title"_s, f.label},
            {u"helper"_s, f.helper.value_or(QString())},
            {u"hint"_s, f.hint.value_or(QString())},
            {u"section"_s, f.section.value_or(QString()).toUpper()},
            {u"readOnly"_s, f.readOnly},
            {u"masked"_s, f.masked},
            {u"required"_s, f.required},
            {u"maxLength"_s, f.maxLength.value_or(0)},
            {u"chips"_s, f.type == FT::Select && form::selectAsChips(f)},
            {u"options"_s, options},
        });
    }
    return list;
}

// Covers only the kinds not edited as text. A select whose value matches no option shows nothing,
// a pick without a known name shows its id, and a toggle gets an empty text, its state being in
// values.
QVariantMap FormPageState::display() const
{
    QVariantMap shown;
    for (const FF &f : m_spec.fields) {
        if (form::editedAsText(f.type))
            continue;
        const QString value = valueText(m_values->value(f.key.toStdString(), Json()));
        QString text;
        switch (f.type) {
        case FT::Date:
            text = value.isEmpty() ? QString() : fmt::fmtDay(value);
            break;
        case FT::Datetime:
            text = value.isEmpty() ? QString() : fmt::fmtDateTime(value);
            break;
        case FT::Select:
            for (const auto &[option, label] : f.options) {
                if (option == value)
                    text = label;
            }
            break;
        case FT::Pick:
            text = value.isEmpty() ? QString() : m_labels.value(f.key, value);
            break;
        default:
            break;
        }
        shown.insert(f.key, text);
    }
    return shown;
}

QVariantMap FormPageState::values() const
{
    return core::toVariant(*m_values).toMap();
}

QString FormPageState::textOf(const QString &key) const
{
    return m_texts.value(key);
}

// Does not emit changed itself; callers do so once, after their own update.
void FormPageState::clearError(const QString &key)
{
    if (!m_errors.value(key).toString().isEmpty())
        m_errors.insert(key, QString());
}

QString FormPageState::edit(const QString &key, const QString &text)
{
    const FF *f = field(key);
    // A refused edit returns the kept text, so the caller can put it back. An accepted one returns
    // the text as stored, which may differ from what was typed: 1500 in a money field comes back
    // as 1.500.
    if (!f || f->readOnly)
        return m_texts.value(key);
    QString shown = text;
    if (f->type == FT::Money)
        shown = form::formatMoneyEdit(text);
    else if (f->type == FT::Number || f->type == FT::Integer)
        shown = form::filterNumeric(text, f->type == FT::Number);
    if (f->maxLength && shown.size() > *f->maxLength)
        shown.truncate(*f->maxLength);
    m_texts.insert(key, shown);
    clearError(key);
    Q_EMIT changed();
    return shown;
}

void FormPageState::choose(const QString &key, const QString &value)
{
    const FF *f = field(key);
    if (!f || f->readOnly || f->type != FT::Select)
        return;
    (*m_values)[key.toStdString()] = value.toStdString();
    clearError(key);
    Q_EMIT changed();
}

void FormPageState::setToggle(const QString &key, bool on)
{
    const FF *f = field(key);
    if (!f || f->readOnly || f->type != FT::Toggle)
        return;
    (*m_values)[key.toStdString()] = on;
    // No error needs clearing here, as validate finds none for a boolean.
    Q_EMIT changed();
}

void FormPageState::setDay(const QString &key, const QString &day)
{
    const FF *f = field(key);
    if (!f || f->type != FT::Date || !QDate::fromString(day, u"yyyy-MM-dd"_s).isValid())
        return;
    (*m_values)[key.toStdString()] = day.toStdString();
    clearError(key);
    Q_EMIT changed();
}

void FormPageState::setDateTime(const QString &key, const QString &day, int hour, int minute)
{
    const FF *f = field(key);
    const QDate date = QDate::fromString(day, u"yyyy-MM-dd"_s);
    // Hour 24 or minute 60 makes the time invalid and nothing is stored. Day 2024-03-05 with 9 and
    // 30 is kept as 2024-03-05T09:30:00, in local time.
    const QTime time(hour, minute);
    if (!f || f->type != FT::Datetime || !date.isValid() || !time.isValid())
        return;
    (*m_values)[key.toStdString()] =
        QDateTime(date, time).toString(u"yyyy-MM-ddTHH:mm:ss"_s).toStdString();
    clearError(key);
    Q_EMIT changed();
}

bool FormPageState::clearable(const QString &key) const
{
    const FF *f = field(key);
    if (!f || f->required)
        return false;
    // A toggle holds a boolean and a text field has no entry in m_values, so both read as empty
    // and are never clearable.
    return !valueText(m_values->value(key.toStdString(), Json())).isEmpty();
}

void FormPageState::clear(const QString &key)
{
    if (!clearable(key))
        return;
    (*m_values)[key.toStdString()] = nullptr;
    // The chosen name goes with the choice: a cleared pick sends null for the name, not a stale
    // one.
    m_labels.remove(key);
    Q_EMIT changed();
}

QString FormPageState::startDay(const QString &key) const
{
    const QString value = valueText(m_values->value(key.toStdString(), Json()));
    // The first ten characters are the day in both a date and a date-time; an empty value gives
    // today.
    const QDate day = QDate::fromString(value.left(10), u"yyyy-MM-dd"_s);
    return (day.isValid() ? day : QDate::currentDate()).toString(u"yyyy-MM-dd"_s);
}

QString FormPageState::startTime(const QString &key) const
{
    const QString value = valueText(m_values->value(key.toStdString(), Json()));
    const QDateTime at = QDateTime::fromString(value, u"yyyy-MM-ddTHH:mm:ss"_s);
    return (at.isValid() ? at.time() : QTime::currentTime()).toString(u"HH:mm"_s);
}

QVariantMap FormPageState::choices(const QString &key) const
{
    const FF *f = field(key);
    if (!f || f->readOnly)
        return {};
    const QString current = valueText(m_values->value(key.toStdString(), Json()));
    QVariantList rows;
    for (const auto &[value, label] : f->options)
        rows.append(QVariantMap{
            {u"value"_s, value}, {u"label"_s, label}, {u"selected"_s, value == current}});
    return {{u"title"_s, f->label}, {u"rows"_s, rows}};
}

SearchPickerState *FormPageState::picker(const QString &key)
{
    const FF *f = field(key);
    if (!f || f->readOnly || f->type != FT::Pick || !f->onPick)
        return nullptr;
    return new SearchPickerState(f->onPick, this);
}

void FormPageState::picked(const QString &key, const QVariantMap &item)
{
    const FF *f = field(key);
    // An empty map is no choice at all and changes nothing. An item with an empty id is different:
    // resolve skips the resolver and stores null for it.
    if (!f || f->type != FT::Pick || item.isEmpty())
        return;
    core::detach(resolve(key, SearchPickerState::fromMap(item)), lcCenter(), "form pick");
}

QCoro::Task<> FormPageState::resolve(QString key, PickItem item)
{
    QPointer<FormPageState> self(this);
    std::optional<PickItem> chosen = item;
    const FF *f = field(key);
    // "Kosongkan" needs no resolving; a real row may (an employee without an HR record).
    if (!item.id.isEmpty() && f && f->onPick && f->onPick->resolve) {
        // The resolver is copied into the coroutine's frame, because the form, and with it the
        // spec that f points into, may be gone before it finishes. For the same reason f is not
        // used after the wait.
        const auto resolver = f->onPick->resolve;
        chosen = co_await resolver(std::move(item));
    }
    // An empty answer drops the choice, leaving the earlier value and name as they were.
    if (!self || !chosen)
        co_return;
    (*m_values)[key.toStdString()] = chosen->id.isEmpty() ? Json() : Json(chosen->id.toStdString());
    m_labels.insert(key, chosen->name);
    clearError(key);
    Q_EMIT changed();
}

Json FormPageState::collect() const
{
    Json body = Json::object();
    for (const FF &f : m_spec.fields) {
        const std::string key = f.key.toStdString();
        if (form::editedAsText(f.type)) {
            body[key] = form::collectText(f.type, m_texts.value(f.key));
            continue;
        }
        const Json value = m_values->value(key, Json());
        switch (f.type) {
        case FT::Datetime: {
            // The stored local time becomes UTC only here: 2024-03-05T07:00:00 in a zone seven
            // hours ahead is sent as 2024-03-05T00:00:00.000Z. An empty value does not parse and
            // sends null.
            const QDateTime at = QDateTime::fromString(valueText(value), u"yyyy-MM-ddTHH:mm:ss"_s);
            body[key] = at.isValid() ? Json(form::utcIso(at).toStdString()) : Json();
            break;
        }
        case FT::Toggle:
            body[key] = value.is_boolean() && value.get<bool>();
            break;
        case FT::Pick:
            body[key] = value;
            // A cleared pick clears its stored name too: null goes under the name's key.
            if (f.labelKey && m_labels.contains(f.key))
                body[f.labelKey->toStdString()] = m_labels.value(f.key).toStdString();
            else if (f.labelKey)
                body[f.labelKey->toStdString()] = nullptr;
            break;
        default:
            body[key] = value;
        }
    }
    return body;
}

void FormPageState::submit()
{
    if (m_busy)
        return;
    // The same body is validated and sent, so onSubmit receives exactly what passed the rules.
    const Json body = collect();
    QVariantMap errors;
    bool failed = false;
    for (const FF &f : m_spec.fields) {
        const QString error = form::validate(f, body.value(f.key.toStdString(), Json()));
        // Each field gets an entry, empty when it passes, and the loop does not stop at the first
        // error, so all errors show together.
        errors.insert(f.key, error);
        failed = failed || !error.isEmpty();
    }
    m_errors = errors;
    m_submitError.clear();
    if (failed || !m_spec.onSubmit) {
        Q_EMIT changed();
        return;
    }
    // Set before run starts, so a second submit during the wait returns at the top.
    m_busy = true;
    Q_EMIT changed();
    core::detach(run(body), lcCenter(), "form submit");
}

QCoro::Task<> FormPageState::run(Json body)
{
    QPointer<FormPageState> self(this);
    // Copied so that the function object outlives the form while its task runs.
    const Submit submitter = m_spec.onSubmit;
    QVariant result;
    std::exception_ptr failure;
    try {
        result = core::toVariant(co_await submitter(std::move(body)));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // The form is idle again before the outcome is announced. After a failure the entries are
    // untouched, so the user can submit again; finished is emitted only on success, after changed.
    m_busy = false;
    if (failure)
        m_submitError = errorText(failure);
    Q_EMIT changed();
    if (!failure)
        Q_EMIT finished(result);
}

} // namespace velto::center

#include "moc_form_page_state.cpp"
