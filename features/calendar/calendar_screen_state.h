#pragma once

#include "features/calendar/calendar_days.h"
#include "features/calendar/calendar_models.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::calendar {

// The calendar screen: the shown month, the selected day, the loaded events of the month's grid
// and what the month, day and agenda views draw of them.
class CalendarScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The view: 0 month, 1 agenda, 2 day.
    Q_PROPERTY(int view READ view WRITE setView NOTIFY changed)
    // The month bar's title ("Maret 2026").
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY changed)
    // A load is under way while an answer is already shown.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    // Some answer has arrived.
    Q_PROPERTY(bool hasRange READ hasRange NOTIFY changed)
    // The failure of a load while nothing is shown, or empty.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // "Belum termuat: …" for categories the server could not load, or empty.
    Q_PROPERTY(QString unavailableText READ unavailableText NOTIFY changed)
    // The 42 cells of the month grid.
    Q_PROPERTY(QVariantList cells READ cells NOTIFY changed)
    // The selected day's header ("Senin, 2 Maret"), its weekday and its date for the navigator.
    Q_PROPERTY(QString dayHeader READ dayHeader NOTIFY changed)
    Q_PROPERTY(QString dayWeekday READ dayWeekday NOTIFY changed)
    Q_PROPERTY(QString dayDate READ dayDate NOTIFY changed)
    // The day view's note: {kind: "holiday" | "weekend" | "", text}.
    Q_PROPERTY(QVariantMap dayNote READ dayNoteMap NOTIFY changed)
    // The selected day's event tiles in the day list's order.
    Q_PROPERTY(QVariantList dayTiles READ dayTiles NOTIFY changed)
    // The agenda's days of the shown month.
    Q_PROPERTY(QVariantList agenda READ agenda NOTIFY changed)
    // The agenda's empty text for the shown month.
    Q_PROPERTY(QString agendaEmptyText READ agendaEmptyText NOTIFY changed)
    // The categories the filter offers: [{key, label, glyph, tone}] in the server's order.
    Q_PROPERTY(QVariantList filterCategories READ filterCategories NOTIFY changed)
    // The hidden category keys (stored); some are hidden (the filter's dot).
    Q_PROPERTY(QStringList hidden READ hiddenList NOTIFY changed)
    Q_PROPERTY(bool hasHidden READ hasHidden NOTIFY changed)
    // Today is the selected day: "Hari ini" would change nothing, so it is off.
    Q_PROPERTY(bool showsToday READ showsToday NOTIFY changed)
    // The menu offers "Kelola hari libur".
    Q_PROPERTY(bool canManageHolidays READ canManageHolidays NOTIFY changed)

public:
    explicit CalendarScreenState(QObject *parent = nullptr);
    ~CalendarScreenState() override;

    [[nodiscard]] int view() const { return static_cast<int>(m_view); }
    void setView(int view);
    [[nodiscard]] QString monthTitle() const;
    [[nodiscard]] bool isBusy() const { return m_loading && m_range.has_value(); }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool hasRange() const { return m_range.has_value(); }
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] QString unavailableText() const;
    [[nodiscard]] QVariantList cells() const;
    [[nodiscard]] QString dayHeader() const;
    [[nodiscard]] QString dayWeekday() const;
    [[nodiscard]] QString dayDate() const;
    [[nodiscard]] QVariantMap dayNoteMap() const;
    [[nodiscard]] QVariantList dayTiles() const;
    [[nodiscard]] QVariantList agenda() const;
    [[nodiscard]] QString agendaEmptyText() const;
    [[nodiscard]] QVariantList filterCategories() const;
    [[nodiscard]] QStringList hiddenList() const;
    [[nodiscard]] bool hasHidden() const { return !m_hidden.isEmpty(); }
    [[nodiscard]] bool canManageHolidays() const;
    [[nodiscard]] bool showsToday() const;

    [[nodiscard]] QDate month() const { return m_month; }
    [[nodiscard]] QDate selected() const { return m_selected; }
    [[nodiscard]] int loadCount() const { return m_loadCount; }
    [[nodiscard]] const std::optional<CalendarRange> &range() const { return m_range; }
    [[nodiscard]] const DayMap &days() const { return m_days; }

    // Starts on a day ("yyyy-MM-dd" of the route, or today when empty or unreadable) and view
    // ("agenda", "day", anything else the month), then loads.
    Q_INVOKABLE void start(const QString &date = {}, const QString &view = {});
    // Loads the events of the shown month's grid.
    Q_INVOKABLE void load();
    // Selects a day, moving to (and loading) its month when it lies in another.
    void select(const QDate &day);
    // select() of a cell's "yyyy-MM-dd" key.
    Q_INVOKABLE void selectKey(const QString &key);
    // The day before (-1) or after (1) the selected one.
    Q_INVOKABLE void stepDay(int delta);
    // The filter's result: these categories are hidden, in every view and from now on.
    Q_INVOKABLE void applyHidden(const QStringList &keys);
    // The message for the route's Google outcome ("ok" or anything else).
    Q_INVOKABLE static QString googleMessage(const QString &outcome);
    // Moves the shown month by delta months.
    Q_INVOKABLE void goMonth(int delta);
    // Selects today.
    Q_INVOKABLE void today();
    // Opens an event by its index: its own screen when it leads to one the program knows,
    // otherwise its detail (detailRequested).
    Q_INVOKABLE void open(int index);

Q_SIGNALS:
    void changed();
    // The route to push on top of the calendar.
    void routeRequested(const QString &route);
    // The detail sheet's content.
    void detailRequested(const QVariantMap &detail);

private:
    QCoro::Task<> runLoad();
    void rebuild();
    void loadHidden();

    CalendarView m_view = CalendarView::Month;
    QDate m_month;
    QDate m_selected;
    std::optional<CalendarRange> m_range;
    QDate m_rangeFirst;
    QDate m_rangeLast;
    DayMap m_days;
    std::vector<CalendarEvent> m_visible;
    QSet<QString> m_hidden;
    std::optional<QString> m_error;
    bool m_loading = false;
    int m_loadCount = 0;
};

} // namespace velto::calendar
