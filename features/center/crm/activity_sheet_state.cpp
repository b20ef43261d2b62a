/*
 * Holds what the user enters in the sheet that logs a client activity and posts it to the client's
 * activities endpoint. The setters store a value and emit changed, which the QML properties listen
 * to, while the getters build labels, chips and picker values afresh from those fields. save()
 * checks the input, raises the saving flag and detaches send(), which awaits the request and ends
 * in either saved or an error text. An unset time stands for now and an empty contact id for no
 * contact.
 */
#include "features/center/crm/activity_sheet_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/crm/crm_records.h"

#include <QLocale>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcCrm)

namespace velto::center::crm {

// The contacts are a snapshot in the order the caller gives them; a later reload of the client
// does not reach an open sheet.
ActivitySheetState::ActivitySheetState(CenterApi &api, QString clientId, QString kind,
                                       std::vector<Json> contacts, QObject *parent)
    : QObject(parent), m_api(&api), m_clientId(std::move(clientId)), m_kind(std::move(kind)),
      m_contacts(std::move(contacts))
{}

void ActivitySheetState::setKind(const QString &kind)
{
    // An empty kind is ignored, so a chosen kind can be replaced but not cleared.
    if (kind == m_kind || kind.isEmpty())
        return;
    m_kind = kind;
    Q_EMIT changed();
}

QString ActivitySheetState::title() const
{
    return u"Catat "_s + activityLabel(m_kind).toLower();
}

QString ActivitySheetState::icon() const
{
    return activityIcon(m_kind);
}

QColor ActivitySheetState::color() const
{
    return activityColor(m_kind);
}

QVariantList ActivitySheetState::kinds() const
{
    QVariantList out;
    for (const auto &[value, label] : activityChips())
        out.append(QVariantMap{{u"value"_s, value}, {u"label"_s, label}});
    return out;
}

QVariantList ActivitySheetState::contacts() const
{
    QVariantList out;
    for (const Json &contact : m_contacts) {
        // The id is turned into text first because the choice is kept as a QString and compared as
        // one.
        const QString id = fmt::s(core::memberOf(contact, "id"));
        const Json &primary = core::memberOf(contact, "is_primary");
        // The is_boolean() test must come before get<bool>(), which throws on another JSON type; a
        // missing or null flag reads as not primary. The isEmpty() test keeps a contact with an
        // empty id from looking selected while nothing is chosen.
        out.append(QVariantMap{{u"id"_s, id},
                               {u"name"_s, fmt::s(core::memberOf(contact, "name"))},
                               {u"primary"_s, primary.is_boolean() && primary.get<bool>()},
                               {u"selected"_s, !m_contactId.isEmpty() && id == m_contactId}});
    }
    return out;
}

void ActivitySheetState::setNote(const QString &note)
{
    if (note == m_note)
        return;
    m_note = note;
    Q_EMIT changed();
}

QString ActivitySheetState::timeText() const
{
    if (!m_time)
        return u"Sekarang"_s;
    // The locale is fixed, so day and month names are Indonesian whatever the system language: 5
    // March 2024 at 14:07 reads "Sel, 5 Mar 2024 · 14:07".
    return QLocale(QLocale::Indonesian, QLocale::Indonesia)
        .toString(*m_time, u"ddd, d MMM yyyy · HH:mm"_s);
}

QString ActivitySheetState::firstDay() const
{
    return u"2015-01-01"_s;
}

QString ActivitySheetState::lastDay() const
{
    // Converts to local time before adding the days, so the limit counts from the user's own date.
    // It is 365 days, not a calendar year: 2023-03-10 gives 2024-03-09, as a leap day lies
    // between.
    return core::Clock::instance().now().toLocalTime().addDays(365).date().toString(Qt::ISODate);
}

void ActivitySheetState::toggleContact(const QString &id)
{
    // At most one contact is held: "7" chooses it, "7" again clears it, and "9" after "7" replaces
    // it.
    m_contactId = m_contactId == id ? QString() : id;
    Q_EMIT changed();
}

QString ActivitySheetState::startDay() const
{
    const QDateTime base = m_time ? *m_time : core::Clock::instance().now().toLocalTime();
    return base.date().toString(Qt::ISODate);
}

int ActivitySheetState::startHour() const
{
    return (m_time ? *m_time : core::Clock::instance().now().toLocalTime()).time().hour();
}

int ActivitySheetState::startMinute() const
{
    return (m_time ? *m_time : core::Clock::instance().now().toLocalTime()).time().minute();
}

void ActivitySheetState::setTime(const QString &day, int hour, int minute)
{
    // Text that is no real date, such as "2024-02-30", leaves the earlier time as it was and emits
    // nothing.
    const QDate date = QDate::fromString(day, Qt::ISODate);
    if (!date.isValid())
        return;
    m_time = QDateTime(date, QTime(hour, minute, 0), Qt::LocalTime);
    Q_EMIT changed();
}

void ActivitySheetState::clearTime()
{
    m_time.reset();
    Q_EMIT changed();
}

void ActivitySheetState::save()
{
    // A second tap while a request is on its way must not log the activity twice.
    if (m_saving)
        return;
    // A note of spaces alone counts as empty; trimming serves this test, and m_note itself is
    // passed on as typed.
    if (m_note.trimmed().isEmpty()) {
        m_error = u"Tulis catatan singkat aktivitas ini."_s;
        Q_EMIT changed();
        return;
    }
    m_saving = true;
    m_error.clear();
    Q_EMIT changed();
    // The body is built before the request starts, so edits made while it is on its way do not
    // change what is sent.
    core::detach(send(activityBody(m_kind, m_note, m_time, m_contactId)), lcCrm(), "crm activity");
}

QCoro::Task<> ActivitySheetState::send(Json body)
{
    // The sheet may be deleted while the request is awaited, so members are touched after the
    // co_await only once self has been checked.
    QPointer<ActivitySheetState> self(this);
    CenterApi &api = m_api ? *m_api : CenterApi::instance();
    const QString path = u"/crm/clients/"_s + core::pathSegment(m_clientId) + u"/activities"_s;
    try {
        auto request = api.post(path, std::move(body));
        auto guarded = guard(std::move(request));
        co_await std::move(guarded);
        if (!self)
            co_return;
        m_saving = false;
        Q_EMIT changed();
        Q_EMIT saved();
    } catch (...) {
        if (!self)
            co_return;
        // The note, contact and time stay as entered, and dropping the flag lets the user press
        // save again.
        m_saving = false;
        m_error = errorText(std::current_exception());
        Q_EMIT changed();
    }
}

} // namespace velto::center::crm

#include "moc_activity_sheet_state.cpp"
