#pragma once

#include "core/json.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace velto::calendar {

// The calendar screen's views, in the order of its switch.
enum class CalendarView { Month, Agenda, Day };

// The local date a text begins with ("2025-05-31", "2025-05-31T10:00:00Z"): three numbers
// split at "-" in the first 10 characters, rolled over as calendar arithmetic does; nothing for
// any other text.
[[nodiscard]] std::optional<QDate> parseDayKey(const QString &text);

// How one calendar category is shown: its label, icon and colour (read from the palette in force
// when asked, so light and dark both hold).
struct CategoryStyle
{
    QString label;
    QString glyph;
    std::function<QColor()> color;

    // The style of a key; a key outside the table shows itself with the generic event icon.
    [[nodiscard]] static CategoryStyle of(const QString &key);
    // The table's keys in order.
    [[nodiscard]] static const QStringList &keys();
};

// One entry of the calendar.
struct CalendarEvent
{
    QString category;
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> route;
    QDate date;
    QDate endDate;
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
    bool allDay = true;
    bool tentative = false;

    // Nothing for an entry without a readable "date".
    [[nodiscard]] static std::optional<CalendarEvent> fromJson(const core::Json &json);
    // A national holiday, collective leave or a company holiday.
    [[nodiscard]] bool isHoliday() const;
    [[nodiscard]] CategoryStyle style() const { return CategoryStyle::of(category); }
    // "09.00–10.30", "24 Des – 26 Des" or "Sepanjang hari".
    [[nodiscard]] QString timeLabel() const;
};

// A category the server offers: key and label.
struct CalendarCategory
{
    QString key;
    QString label;
    bool isDefault = false;
};

// The answer for a date range.
struct CalendarRange
{
    std::vector<CalendarEvent> events;
    std::vector<CalendarCategory> categories;
    QStringList unavailable;

    [[nodiscard]] static CalendarRange fromJson(const core::Json &json);
};

// The user's link to Google Calendar.
struct GoogleStatus
{
    bool connected = false;
    bool readGoogle = false;
    std::optional<QString> email;
    std::optional<QString> lastError;

    [[nodiscard]] static GoogleStatus fromJson(const core::Json &json);
};

// One personal subscription link.
struct CalendarFeed
{
    QString id;
    QStringList categories;
    std::optional<QString> url;
    std::optional<QString> webcal;
    std::optional<QString> google;
    std::optional<QString> lastUsedAt;
    std::optional<QString> createdAt;

    [[nodiscard]] static CalendarFeed fromJson(const core::Json &json);
};

// The user's feed links and the categories a link can hold.
struct FeedList
{
    std::vector<CalendarFeed> feeds;
    std::vector<CalendarCategory> categories;

    [[nodiscard]] static FeedList fromJson(const core::Json &json);
};

// A change to the holiday list proposed by the automatic source check.
struct HolidayReview
{
    QString id;
    QString kind;
    QString name;
    QString type;
    QString reason;
    std::optional<QDate> date;
    std::optional<QDate> fromDate;
    QStringList sources;

    [[nodiscard]] static std::optional<HolidayReview> fromJson(const core::Json &json);
};

// One holiday as the administrator sees it.
struct AdminHoliday
{
    QString id;
    QString name;
    QString type;
    QString status;
    QString source;
    QDate date;
    bool tentative = false;
    bool hidden = false;
    bool override = false;

    [[nodiscard]] static std::optional<AdminHoliday> fromJson(const core::Json &json);
};

// The holiday administration of one year.
struct HolidayAdminData
{
    std::vector<AdminHoliday> holidays;
    std::vector<HolidayReview> reviews;
    std::optional<QString> lastSyncAt;

    [[nodiscard]] static HolidayAdminData fromJson(const core::Json &json);
};

// The next holiday as the calendar's summary tells it.
struct HolidayLite
{
    QString name;
    QString type;
    QDate date;
    std::optional<int> inDays;

    // None unless json is an object whose "date" reads as a day.
    [[nodiscard]] static std::optional<HolidayLite> fromJson(const core::Json &json);
    // "Libur berikutnya: Nyepi · 19 Mar (besok)".
    [[nodiscard]] QString line() const;
};

// The shown name of a holiday type ("Libur nasional"); any other type unchanged.
[[nodiscard]] QString holidayTypeLabel(const QString &type);

} // namespace velto::calendar
