/*
 * Holds the state behind the calendar screen: chosen day, shown month, view, hidden categories and
 * the last loaded range. Choosing a day in another month or moving by month starts a load of that
 * month's six-week grid. rebuild() then filters the answer into m_visible and groups it by day in
 * m_days, whose numbers are positions in m_visible. The getters compute what QML draws from these
 * on each call, and changed() tells QML to read them again. start() sets the first day and view
 * from the page's location.
 */
#include "features/calendar/calendar_screen_state.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/features/feature_registry.h"
#include "core/features/features_controller.h"
#include "core/format/dates.h"
#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/prefs.h"
#include "core/theme/velto_palette.h"
#include "features/calendar/calendar_api.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

#include <nlohmann/json.hpp>

Q_LOGGING_CATEGORY(lcCalendar, "velto.calendar")

using namespace Qt::Literals::StringLiterals;

namespace velto::calendar {
namespace {

// Stored choices are found under this name, so changing it makes users lose them.
const QString kHiddenKey = QStringLiteral("calendar_hidden_categories_v1");

QDate todayLocal()
{
    return core::Clock::instance().now().toLocalTime().date();
}

QDate firstOf(const QDate &day)
{
    return {day.year(), day.month(), 1};
}

} // namespace

CalendarScreenState::CalendarScreenState(QObject *parent) : QObject(parent)
{
    // The menu follows the user's features.
    connect(&core::FeaturesController::instance(), &core::FeaturesController::featureSetChanged,
            this, &CalendarScreenState::changed);
    // The grid's and the tiles' colours are made in the palette of the moment they are read.
    connect(&core::VeltoColors::instance(), &core::VeltoColors::paletteChanged, this,
            &CalendarScreenState::changed);
    m_selected = todayLocal();
    m_month = firstOf(m_selected);
}

CalendarScreenState::~CalendarScreenState() = default;

void CalendarScreenState::setView(int view)
{
    // Out-of-range numbers from QML are pulled to the nearest view: -1 becomes Month and 7 becomes
    // Day.
    const auto next = static_cast<CalendarView>(std::clamp(view, 0, 2));
    if (next == m_view)
        return;
    m_view = next;
    Q_EMIT changed();
}

QString CalendarScreenState::monthTitle() const
{
    return core::Dates::indonesian().toString(m_month, u"MMMM yyyy"_s);
}

QString CalendarScreenState::errorText() const
{
    // An error shows just while nothing has loaded yet; after a first success a failed reload
    // leaves the old range on screen.
    return !m_range && m_error ? *m_error : QString();
}

QString CalendarScreenState::unavailableText() const
{
    if (!m_range || m_range->unavailable.isEmpty())
        return {};
    QStringList labels;
    for (const QString &key : m_range->unavailable)
        labels.append(CategoryStyle::of(key).label);
    return u"Belum termuat: "_s + labels.join(u", "_s) + u". Tarik untuk mencoba lagi."_s;
}

// The grid is drawn before the first answer too, just without events.
QVariantList CalendarScreenState::cells() const
{
    static const std::vector<CalendarEvent> none;
    return monthCells(m_month, m_selected, todayLocal(), m_range ? m_visible : none, m_days);
}

QString CalendarScreenState::dayHeader() const
{
    return core::Dates::indonesian().toString(m_selected, u"dddd, d MMMM"_s);
}

QString CalendarScreenState::dayWeekday() const
{
    return core::Dates::indonesian().toString(m_selected, u"dddd"_s);
}

QString CalendarScreenState::dayDate() const
{
    return core::Dates::indonesian().toString(m_selected, u"d MMMM yyyy"_s);
}

QVariantMap CalendarScreenState::dayNoteMap() const
{
    static const std::vector<CalendarEvent> none;
    return dayNote(m_selected, m_range ? m_visible : none,
                   m_days.value(m_selected, std::vector<int>()));
}

QVariantList CalendarScreenState::dayTiles() const
{
    QVariantList tiles;
    if (!m_range)
        return tiles;
    // i is the event's position in m_visible and is the number open() expects back, so it must not
    // be replaced by the place in the sorted list.
    for (const int i : sortedForDay(m_visible, m_days.value(m_selected, {})))
        tiles.append(eventTile(m_visible[static_cast<std::size_t>(i)], i));
    return tiles;
}

QVariantList CalendarScreenState::agenda() const
{
    if (!m_range)
        return {};
    return agendaDays(m_month, todayLocal(), m_visible, m_days);
}

QString CalendarScreenState::agendaEmptyText() const
{
    const QDate now = todayLocal();
    // For the current month the text says "no more" agenda, for other months simply none.
    return now.year() == m_month.year() && now.month() == m_month.month()
               ? u"Tidak ada agenda lagi bulan ini."_s
               : u"Tidak ada agenda di bulan ini."_s;
}

bool CalendarScreenState::canManageHolidays() const
{
    const auto &features = core::FeaturesController::instance();
    return features.has(u"personal_data_hr"_s) || features.has(u"people_manage"_s);
}

QVariantList CalendarScreenState::filterCategories() const
{
    QVariantList list;
    if (!m_range)
        return list;
    for (const CalendarCategory &c : m_range->categories)
        list.append(QVariantMap{{u"key"_s, c.key},
                                {u"label"_s, c.label},
                                {u"glyph"_s, CategoryStyle::of(c.key).glyph},
                                {u"tone"_s, CategoryStyle::of(c.key).color()}});
    return list;
}

QStringList CalendarScreenState::hiddenList() const
{
    QStringList keys(m_hidden.begin(), m_hidden.end());
    // A QSet has no stable order; sorting gives QML the same list each time.
    keys.sort();
    return keys;
}

void CalendarScreenState::loadHidden()
{
    try {
        const auto stored = core::Prefs::instance().text(kHiddenKey);
        if (!stored)
            return;
        const core::Json json = core::parseJsonText(*stored);
        if (!json.is_array())
            return;
        // Filled apart from m_hidden, so an exception halfway leaves the current choice whole. A
        // missing or non-array setting also leaves it as it was.
        QSet<QString> hidden;
        for (const core::Json &key : json)
            hidden.insert(core::textOf(key));
        m_hidden = hidden;
    } catch (const std::exception &e) {
        qCDebug(lcCalendar) << "hidden categories not read:" << e.what();
    }
}

void CalendarScreenState::applyHidden(const QStringList &keys)
{
    m_hidden = QSet<QString>(keys.begin(), keys.end());
    // The filter works on the range already held, so no new request is needed. It comes before
    // storing, so the choice takes effect on screen even if writing the setting fails.
    rebuild();
    core::Json json = core::Json::array();
    for (const QString &key : keys)
        json.push_back(key.toStdString());
    try {
        core::Prefs::instance().setText(kHiddenKey, QString::fromStdString(json.dump()));
    } catch (const std::exception &e) {
        qCWarning(lcCalendar) << "hidden categories not stored:" << e.what();
    }
}

QString CalendarScreenState::googleMessage(const QString &outcome)
{
    return outcome == u"ok"_s ? u"Google Calendar tersambung"_s
                              : u"Gagal menyambungkan Google Calendar"_s;
}

void CalendarScreenState::start(const QString &date, const QString &view)
{
    // Must come before load(), so that the first answer is already filtered by the stored choice.
    loadHidden();
    // A missing or unreadable date opens today, and the month follows the chosen day.
    m_selected = parseDayKey(date).value_or(todayLocal());
    m_month = firstOf(m_selected);
    m_view = view == u"agenda"_s ? CalendarView::Agenda
             : view == u"day"_s  ? CalendarView::Day
                                 : CalendarView::Month;
    Q_EMIT changed();
    load();
}

void CalendarScreenState::load()
{
    core::detach(runLoad(), lcCalendar(), "calendar load");
}

QCoro::Task<> CalendarScreenState::runLoad()
{
    // The screen can be destroyed while the request is pending; the QPointer then turns null,
    // which is checked before any member is touched again.
    QPointer<CalendarScreenState> self(this);
    const auto [first, last] = gridRange(m_month);
    // Numbers each load so that just the newest may write its result. If load 4 is still waiting
    // when the user moves on and load 5 starts, the answer to 4 finds m_loadCount at 5 and is
    // dropped, leaving m_loading to load 5.
    const int number = ++m_loadCount;
    m_loading = true;
    m_error.reset();
    Q_EMIT changed();
    std::optional<CalendarRange> answer;
    std::optional<QString> error;
    try {
        answer = co_await CalendarApi::events(first, last);
    } catch (const core::ApiException &e) {
        error = e.message();
    } catch (const std::exception &e) {
        qCWarning(lcCalendar) << "calendar load:" << e.what();
        error = u"Terjadi kesalahan. Coba lagi."_s;
    }
    if (!self || m_loadCount != number)
        co_return;
    if (answer) {
        m_range = std::move(answer);
        // Stored with the answer because m_month may move on before the next one arrives, and
        // applyHidden() can call rebuild() in between.
        m_rangeFirst = first;
        m_rangeLast = last;
    } else {
        m_error = error;
    }
    // Cleared before rebuild(), whose changed() makes QML read it.
    m_loading = false;
    rebuild();
}

// Renews m_visible and m_days together. Any change to the range or the hidden set must end here,
// or the indexes in m_days would point at the wrong events.
void CalendarScreenState::rebuild()
{
    m_visible.clear();
    if (m_range)
        for (const CalendarEvent &event : m_range->events)
            if (!m_hidden.contains(event.category))
                m_visible.push_back(event);
    m_days = m_range ? eventsByDay(m_visible, m_rangeFirst, m_rangeLast) : DayMap();
    Q_EMIT changed();
}

void CalendarScreenState::select(const QDate &day)
{
    if (!day.isValid())
        return;
    // The grid also shows days of the neighbouring months; picking one switches the month and
    // loads it, while a day of the shown month needs no request.
    const bool monthChanged = day.year() != m_month.year() || day.month() != m_month.month();
    m_selected = day;
    if (monthChanged)
        m_month = firstOf(day);
    Q_EMIT changed();
    if (monthChanged)
        load();
}

void CalendarScreenState::selectKey(const QString &key)
{
    if (const auto day = parseDayKey(key))
        select(*day);
}

void CalendarScreenState::stepDay(int delta)
{
    // Stepping past a month's end goes through select(), so 31 May plus 1 shows and loads June.
    select(m_selected.addDays(delta));
}

void CalendarScreenState::goMonth(int delta)
{
    m_month = firstOf(m_month.addMonths(delta));
    // Keeps the chosen day inside the shown month: going from 20 May to June selects 1 June.
    if (m_selected.year() != m_month.year() || m_selected.month() != m_month.month())
        m_selected = m_month;
    Q_EMIT changed();
    load();
}

bool CalendarScreenState::showsToday() const
{
    return m_selected == todayLocal();
}

void CalendarScreenState::today()
{
    select(todayLocal());
}

void CalendarScreenState::open(int index)
{
    // An index can be out of date if the list was rebuilt after the tile was drawn, so it is
    // checked against the current size.
    if (!m_range || index < 0 || index >= static_cast<int>(m_visible.size()))
        return;
    const CalendarEvent &event = m_visible[static_cast<std::size_t>(index)];
    // Holidays and events whose route leads back to the calendar open the detail sheet, as does a
    // route whose path the feature registry does not know. The check takes the path alone, but the
    // full route with its query is sent on.
    if (!event.isHoliday() && event.route && !event.route->startsWith(u"/calendar"_s)) {
        const QString path = QUrl(*event.route).path();
        if (core::FeatureRegistry::isKnownPath(path)) {
            Q_EMIT routeRequested(*event.route);
            return;
        }
    }
    Q_EMIT detailRequested(eventDetail(event));
}

} // namespace velto::calendar

#include "moc_calendar_screen_state.cpp"
