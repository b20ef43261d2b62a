/*
 * Drives two HR lists, the holidays of a year and the supervisors of employees, with the same
 * cycle. A LoadedRows member fetches the rows and reports through changed(), and the getters shape
 * those rows on each read. Writes run as detached coroutines through center::runAction, report by
 * toast and reload the list only on success, so the rows on screen come from the server and are
 * not edited locally. Filtering by name happens in memory over the loaded employees, without
 * another request.
 */
#include "features/office/hr/hr_lists_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/form/form_field.h"
#include "features/center/search/search_picker_state.h"
#include "features/office/hr/office_hr_api.h"
#include "features/office/office_common.h"
#include "features/office/timesheet/timesheet_format.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

Q_DECLARE_LOGGING_CATEGORY(lcOfficeHr)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {
namespace {

// The clock's time is turned into local time before the date is taken; near midnight the UTC date
// can be a different day, and on New Year even a different year.
QDate listsToday()
{
    return core::Clock::instance().now().toLocalTime().date();
}

// "position · department", each trimmed and left out when blank.
QString listsPlace(const Json &row)
{
    // With both values the result is like "Staf · Keuangan"; with one it is that value without a
    // separator, and with none it is empty.
    QStringList parts;
    for (const char *key : {"position", "department"})
        if (const auto part = ts::nn(row, key))
            parts.append(*part);
    return parts.join(u" · "_s);
}

} // namespace

// --- Holidays

HolidaysState::HolidaysState(QObject *parent) : HolidaysState(OfficeHrApi::instance(), parent) {}

// Starts on the current local year and loads at once.
HolidaysState::HolidaysState(OfficeHrApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_year(listsToday().year())
{
    reload();
}

void HolidaysState::reload()
{
    OfficeHrApi *api = &m_api;
    // The year is copied so that the request keeps the year it was started for, even if m_year
    // moves on.
    const int year = m_year;
    m_list.start(
        this, [api, year] { return api->holidays(year); }, [this] { Q_EMIT changed(); });
}

void HolidaysState::shiftYear(int years)
{
    m_year += years;
    // Cleared before changed() is emitted, so the rows of the previous year do not appear under
    // the new year while loading.
    m_list.clear();
    Q_EMIT changed();
    reload();
}

QString HolidaysState::phase() const
{
    // A non-empty phase from the loader wins; only when it is empty do the rows decide between
    // "empty" and "shown".
    if (const QString phase = m_list.phase(); !phase.isEmpty())
        return phase;
    return m_list.rows().empty() ? u"empty"_s : u"shown"_s;
}

QVariantList HolidaysState::rows() const
{
    QVariantList out;
    for (const Json &row : m_list.rows())
        out.append(QVariantMap{{u"id"_s, core::memberText(row, "id", QString())},
                               {u"title"_s, ts::text(row, "name")},
                               {u"subtitle"_s, longDay(ts::text(row, "date"))}});
    return out;
}

QVariantMap HolidaysState::pickerRange() const
{
    const QDate today = listsToday();
    // The shown year with today's month and day; 29 February of a common year rolls over.
    const QDate start = QDate(m_year, today.month(), 1).addDays(today.day() - 1);
    // The range covers the shown year and one year on each side: for 2025 it runs from 1 January
    // 2024 to 31 December 2026, so the start day lies inside it.
    return {{u"first"_s, dayKey(QDate(m_year - 1, 1, 1))},
            {u"last"_s, dayKey(QDate(m_year + 1, 12, 31))},
            {u"start"_s, dayKey(start)}};
}

QString HolidaysState::dayLabel(const QString &day)
{
    return shortDay(day);
}

void HolidaysState::add(const QString &day, const QString &name)
{
    const QString trimmed = name.trimmed();
    // A day that does not parse or a name shorter than two characters after trimming ends the call
    // silently: no request and no toast.
    if (!parseDay(day) || trimmed.size() < 2)
        return;
    OfficeHrApi *api = &m_api;
    // The day is parsed and written back through dayKey(), so the API gets one uniform form.
    const QString key = dayKey(*parseDay(day));
    // Captures copies and the API pointer but not this, so the action itself does not depend on
    // the state object staying alive.
    std::function<QCoro::Task<>()> action = [api, key, trimmed]() -> QCoro::Task<> {
        co_await api->saveHoliday(key, trimmed);
    };
    core::detach(act(std::move(action), u"Hari libur disimpan"_s), lcOfficeHr(), "holiday add");
}

void HolidaysState::remove(const QString &id)
{
    OfficeHrApi *api = &m_api;
    std::function<QCoro::Task<>()> action = [api, id]() -> QCoro::Task<> {
        co_await api->deleteHoliday(id);
    };
    core::detach(act(std::move(action), u"Dihapus"_s), lcOfficeHr(), "holiday delete");
}

// Shared by add() and remove(). The parameters are taken by value because the coroutine outlives
// the call that starts it.
QCoro::Task<> HolidaysState::act(std::function<QCoro::Task<>()> action, QString success)
{
    QPointer<HolidaysState> self(this);
    // The toast may be due after the state was destroyed, so the signal is sent only while self is
    // still set.
    const center::Toast toast = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const bool ok =
        co_await center::runAction(QPointer<QObject>(this), std::move(action), success, toast);
    // After a failure the rows on screen stay as they are; after a success they are fetched again.
    // self is tested first because the object may have gone during the wait.
    if (self && ok)
        reload();
}

// --- Supervisors

SupervisorsState::SupervisorsState(QObject *parent)
    : SupervisorsState(OfficeHrApi::instance(), parent)
{}

SupervisorsState::SupervisorsState(OfficeHrApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    reload();
}

void SupervisorsState::reload()
{
    OfficeHrApi *api = &m_api;
    m_list.start(
        this, [api] { return api->employees(); }, [this] { Q_EMIT changed(); });
}

void SupervisorsState::setSearch(const QString &text)
{
    // Stored trimmed and in lower case, so rows() can compare directly and input that differs only
    // in case or outer spaces triggers no update.
    const QString search = text.trimmed().toLower();
    if (search == m_search)
        return;
    m_search = search;
    Q_EMIT changed();
}

void SupervisorsState::setOnlyWithout(bool on)
{
    if (on == m_onlyWithout)
        return;
    m_onlyWithout = on;
    Q_EMIT changed();
}

QString SupervisorsState::phase() const
{
    if (const QString phase = m_list.phase(); !phase.isEmpty())
        return phase;
    // Looks at the filtered rows, so a search without a match also yields "empty" although
    // employees are loaded.
    return rows().isEmpty() ? u"empty"_s : u"shown"_s;
}

QVariantList SupervisorsState::rows() const
{
    QVariantList out;
    for (const Json &row : m_list.rows()) {
        // Both filters must let a row through: with onlyWithout set, a row that has a supervisor
        // id is skipped even if its name matches the search.
        if (m_onlyWithout && ts::nn(row, "supervisor_id"))
            continue;
        const QString name = ts::text(row, "full_name");
        if (!m_search.isEmpty() && !name.toLower().contains(m_search))
            continue;
        const auto supervisor = ts::nn(row, "supervisor_name");
        out.append(QVariantMap{
            {u"id"_s, core::memberText(row, "id", QString())},
            {u"initials"_s, center::fmt::initialsOf(name)},
            {u"title"_s, name},
            {u"subtitle"_s, listsPlace(row)},
            {u"meta"_s, supervisor ? u"Atasan: "_s + *supervisor
                                   : u"Belum ada atasan — pengajuan langsung ke HR"_s},
        });
    }
    return out;
}

QString SupervisorsState::emptyTitle() const
{
    // The good news that everyone has a supervisor is given only when that filter is the sole
    // reason for an empty list. With a search text the emptiness may come from the text, so the
    // neutral wording is used. emptyMessage() follows the same condition.
    return m_onlyWithout && m_search.isEmpty() ? u"Semua sudah punya atasan"_s
                                               : u"Tidak ditemukan"_s;
}

QString SupervisorsState::emptyMessage() const
{
    return m_onlyWithout && m_search.isEmpty()
               ? u"Setiap karyawan sudah memiliki penyetuju tingkat 1."_s
               : u"Coba kata kunci lain."_s;
}

QVariantList SupervisorsState::candidates(const QString &employeeId, const QString &query) const
{
    const QString needle = query.trimmed().toLower();
    QVariantList out;
    for (const Json &row : m_list.rows()) {
        const QString id = core::memberText(row, "id", QString());
        const QString name = ts::text(row, "full_name");
        // Employees cannot be their own supervisor, so the row is left out whatever the query. An
        // empty query lets all others through.
        if (id == employeeId || (!needle.isEmpty() && !name.toLower().contains(needle)))
            continue;
        out.append(QVariantMap{{u"id"_s, id}, {u"name"_s, name}, {u"subtitle"_s, listsPlace(row)}});
    }
    return out;
}

center::SearchPickerState *SupervisorsState::picker(const QString &employeeId)
{
    QString name;
    for (const Json &row : m_list.rows())
        if (core::memberText(row, "id", QString()) == employeeId)
            name = ts::text(row, "full_name");
    auto spec = std::make_shared<center::PickerSpec>();
    spec->title = u"Atasan "_s + name;
    spec->allowClear = true;
    // The candidates come from the whole loaded list, whatever the screen filters.
    QPointer<SupervisorsState> self(this);
    // Each search reads the rows loaded at that moment, and gives an empty result once this state
    // is gone.
    spec->search = [self, employeeId](QString query) -> QCoro::Task<std::vector<center::PickItem>> {
        std::vector<center::PickItem> items;
        if (self)
            for (const QVariant &candidate : self->candidates(employeeId, query)) {
                const QVariantMap map = candidate.toMap();
                // listsPlace() returns an empty text when position and department are both blank;
                // it becomes nullopt so that the item has no subtitle instead of a blank one.
                const QString subtitle = map.value(u"subtitle"_s).toString();
                items.push_back(
                    {map.value(u"id"_s).toString(),
                     map.value(u"name"_s).toString(),
                     subtitle.isEmpty() ? std::nullopt : std::optional<QString>(subtitle),
                     {}});
            }
        co_return items;
    };
    return new center::SearchPickerState(std::move(spec), this);
}

void SupervisorsState::assign(const QString &employeeId, const QString &supervisorId)
{
    core::detach(send(employeeId, supervisorId), lcOfficeHr(), "supervisor assign");
}

// Takes both ids by value, since references to the caller's strings could dangle after the first
// suspension.
QCoro::Task<> SupervisorsState::send(QString employeeId, QString supervisorId)
{
    QPointer<SupervisorsState> self(this);
    OfficeHrApi *api = &m_api;
    const std::function<QCoro::Task<>()> action = [api, employeeId,
                                                   supervisorId]() -> QCoro::Task<> {
        // The empty id from the caller becomes nullopt, which is how the removal is passed to the
        // API.
        co_await api->setSupervisor(employeeId, supervisorId.isEmpty()
                                                    ? std::nullopt
                                                    : std::optional<QString>(supervisorId));
    };
    const center::Toast toast = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const bool ok =
        co_await center::runAction(QPointer<QObject>(this), action, u"Atasan diperbarui"_s, toast);
    // A reload is needed for the new supervisor's name, since only the ids are known here.
    if (self && ok)
        reload();
}

} // namespace velto::office

#include "moc_hr_lists_state.cpp"
