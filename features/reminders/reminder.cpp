#include "features/reminders/reminder.h"

#include "core/clock.h"
#include "core/format/dates.h"
#include "core/offline_collection.h"
#include "features/reminders/reminders_store.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::reminders {

namespace {

constexpr qsizetype kReminderHistoryKept = 60;

QString reminderText(const core::Json &record, const char *key)
{
    if (!record.is_object())
        return {};
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                 : QString();
}

// Only the JSON value true counts as done.
bool reminderDone(const core::Json &record)
{
    if (!record.is_object())
        return false;
    const auto it = record.find("done");
    return it != record.end() && it->is_boolean() && it->get<bool>();
}

QDate reminderClampedDay(int year, int month, int day)
{
    const QDate first(year, month, 1);
    return QDate(year, month, std::min(day, first.daysInMonth()));
}

ReminderCategory reminderCategory(const QString &label, const QString &glyph, QRgb light, QRgb dark)
{
    return {label, glyph, QColor::fromRgba(light), QColor::fromRgba(dark)};
}

std::vector<ReminderCategory> reminderTable()
{
    return {
        reminderCategory(u"Pribadi"_s, u"person"_s, 0xFF2F5A9E, 0xFF7FA6E6),
        reminderCategory(u"Kerja"_s, u"work"_s, 0xFF4A4744, 0xFFA39E97),
        reminderCategory(u"Kesehatan"_s, u"favorite"_s, 0xFFC0341F, 0xFFF5826F),
        reminderCategory(u"Keluarga"_s, u"family_restroom"_s, 0xFF85602F, 0xFFE6C597),
        reminderCategory(u"Lainnya"_s, u"alarm"_s, 0xFF8F5C0E, 0xFFE2A746),
    };
}

std::vector<ReminderCategory> billTable()
{
    return {
        reminderCategory(u"Listrik"_s, u"bolt"_s, 0xFFE0A100, 0xFFE0A100),
        reminderCategory(u"Air"_s, u"water_drop"_s, 0xFF2B8FD6, 0xFF2B8FD6),
        reminderCategory(u"Internet"_s, u"wifi"_s, 0xFF2F5A9E, 0xFF7FA6E6),
        reminderCategory(u"Pulsa"_s, u"smartphone"_s, 0xFF0F7480, 0xFF4DB8C2),
        reminderCategory(u"Kartu kredit"_s, u"credit_card"_s, 0xFF6A4A9A, 0xFFB094DD),
        reminderCategory(u"Cicilan"_s, u"account_balance"_s, 0xFF4A4744, 0xFFA39E97),
        reminderCategory(u"Asuransi"_s, u"health_and_safety"_s, 0xFF1B744C, 0xFF4CB884),
        reminderCategory(u"Sewa"_s, u"maps_home_work"_s, 0xFF85602F, 0xFFE6C597),
        reminderCategory(u"Langganan"_s, u"subscriptions"_s, 0xFFB2365F, 0xFFEA82A3),
        reminderCategory(u"Lainnya"_s, u"receipt_long"_s, 0xFF5C5852, 0xFFB4AEA6),
    };
}

} // namespace

bool isBill(const core::Json &reminder)
{
    return reminderText(reminder, "kind") == u"bill"_s;
}

QDateTime dueOf(const core::Json &reminder)
{
    const auto due = core::Dates::parseIso(reminderText(reminder, "due_at"));
    return due ? due->toLocalTime() : core::Clock::instance().now().toLocalTime();
}

std::optional<double> amountOf(const core::Json &reminder)
{
    if (!reminder.is_object())
        return std::nullopt;
    const auto it = reminder.find("amount");
    if (it == reminder.end() || !it->is_number())
        return std::nullopt;
    return it->get<double>();
}

QDateTime advanceDue(const QDateTime &time, const QString &repeat)
{
    const QDateTime local = time.toLocalTime();
    const QTime at(local.time().hour(), local.time().minute());
    const QDate day = local.date();
    if (repeat == u"daily"_s)
        return QDateTime(day.addDays(1), at);
    if (repeat == u"weekly"_s)
        return QDateTime(day.addDays(7), at);
    if (repeat == u"monthly"_s) {
        const bool december = day.month() == 12;
        return QDateTime(reminderClampedDay(day.year() + (december ? 1 : 0),
                                            december ? 1 : day.month() + 1, day.day()),
                         at);
    }
    if (repeat == u"yearly"_s)
        return QDateTime(reminderClampedDay(day.year() + 1, day.month(), day.day()), at);
    return time;
}

QString dueLabel(const core::Json &reminder)
{
    const QDateTime due = dueOf(reminder);
    const QDateTime now = core::Clock::instance().now().toLocalTime();
    const QString time = due.toString(u"HH.mm"_s);
    const qint64 days = now.date().daysTo(due.date());
    const bool done = reminderDone(reminder);
    if (!done && due < now)
        return days == 0 ? u"Lewat · hari ini "_s + time : u"Terlambat %1 hari"_s.arg(-days);
    if (days == 0)
        return u"Hari ini "_s + time;
    if (days == 1)
        return u"Besok "_s + time;
    if (days < 7)
        return core::Dates::indonesian().toString(due, u"dddd"_s) + u" "_s + time;
    return core::Dates::indonesian().toString(
        due, due.date().year() == now.date().year() ? u"ddd, d MMM"_s : u"d MMM yyyy"_s);
}

QString rupiah(std::optional<double> amount)
{
    if (!amount)
        return {};
    const double rounded = std::round(*amount);
    QString digits = QString::number(std::abs(rounded), 'f', 0);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u'.');
    return (rounded < 0 ? u"-Rp "_s : u"Rp "_s) + digits;
}

ReminderCategory categoryOf(const core::Json &reminder)
{
    const bool bill = isBill(reminder);
    const QString label = reminderText(reminder, "category");
    const std::vector<ReminderCategory> table = bill ? billTable() : reminderTable();
    for (const ReminderCategory &category : table) {
        if (category.label == label)
            return category;
    }
    if (bill)
        return table.back();
    ReminderCategory plain = table.back();
    plain.label.clear();
    return plain;
}

std::vector<core::Json> openReminders()
{
    std::vector<core::Json> open;
    for (const core::Json &record : RemindersStore::instance().items()) {
        if (!reminderDone(record))
            open.push_back(record);
    }
    std::stable_sort(open.begin(), open.end(), [](const core::Json &a, const core::Json &b) {
        return reminderText(a, "due_at") < reminderText(b, "due_at");
    });
    return open;
}

void markDone(const core::Json &reminder)
{
    const QString nowText = core::nowIso();
    core::Json record = reminder;
    core::Json history = record.value("history", core::Json::array());
    if (!history.is_array())
        history = core::Json::array();
    history.push_back({{"due_at", reminderText(reminder, "due_at").toStdString()},
                       {"done_at", nowText.toStdString()},
                       {"amount", reminder.value("amount", core::Json())}});
    const QString repeat = reminderText(reminder, "repeat");
    if (repeat.isEmpty() || repeat == u"none"_s) {
        record["done"] = true;
        record["done_at"] = nowText.toStdString();
    } else {
        while (static_cast<qsizetype>(history.size()) > kReminderHistoryKept)
            history.erase(history.begin());
        record["due_at"] = core::isoMs(advanceDue(dueOf(reminder), repeat)).toStdString();
        record["done"] = false;
        record["done_at"] = nullptr;
    }
    record["history"] = history;
    const QDateTime now = core::Clock::instance().now();
    record["tz_offset"] = now.toLocalTime().offsetFromUtc() / 60;
    record["updated_at"] = nowText.toStdString();
    record["deleted"] = false;
    RemindersStore::instance().put(record, true);
}

} // namespace velto::reminders
