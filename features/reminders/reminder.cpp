/*
 * Converts reminders and bills between JSON records and the typed Reminder, and works out their
 * due dates, labels, categories and completion. markDone() and undoDone() parse a record with
 * fromJson(), derive a new state through markedDone() or undone(), which describe it as
 * ReminderChanges for copyWith(), and put the result's toJson() into the store. The history links
 * the two directions: completing appends the due time that was finished, and undoing takes the
 * last entry off again. Helpers that work on a raw record, such as dueOf() and categoryOf(),
 * tolerate missing or mistyped members, while fromJson() throws on most mistyped ones.
 */
#include "features/reminders/reminder.h"

#include "core/clock.h"
#include "core/format/dates.h"
#include "core/json_text.h"
#include "core/offline_collection.h"
#include "features/reminders/reminders_store.h"

#include <nlohmann/json.hpp>

#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace velto::reminders {

namespace {

constexpr qsizetype kReminderHistoryKept = 60;

// The lenient reader for display and sorting: a record that is no object, or a member that is
// missing or not text, gives an empty string. strictText() is the one that throws.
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

// Keeps a day that the target month lacks inside that month: day 31 in April becomes 30. The month
// must be 1 to 12, since an invalid date has no days to clamp to.
QDate reminderClampedDay(int year, int month, int day)
{
    const QDate first(year, month, 1);
    return QDate(year, month, std::min(day, first.daysInMonth()));
}

ReminderCategory reminderCategory(const QString &label, const QString &glyph, QRgb light, QRgb dark)
{
    return {label, glyph, QColor::fromRgba(light), QColor::fromRgba(dark)};
}

// The labels are compared with the category text of stored records, so changing one detaches the
// records that use it. "Lainnya" has to stay last, because categoryOf() takes the last row as its
// fallback.
std::vector<ReminderCategory> reminderTableRows()
{
    return {
        reminderCategory(u"Pribadi"_s, u"person"_s, 0xFF2F5A9E, 0xFF7FA6E6),
        reminderCategory(u"Kerja"_s, u"work"_s, 0xFF4A4744, 0xFFA39E97),
        reminderCategory(u"Kesehatan"_s, u"favorite"_s, 0xFFC0341F, 0xFFF5826F),
        reminderCategory(u"Keluarga"_s, u"family_restroom"_s, 0xFF85602F, 0xFFE6C597),
        reminderCategory(u"Lainnya"_s, u"alarm"_s, 0xFF8F5C0E, 0xFFE2A746),
    };
}

// The same two rules hold here: labels are matching keys, and the last row is the fallback for
// bills.
std::vector<ReminderCategory> billTableRows()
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

// Missing and null both mean the fallback. Any other type throws and names the member, so that a
// malformed record is not quietly read as an empty one.
QString strictText(const core::Json &json, const char *key, const QString &fallback = {})
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return fallback;
    if (!it->is_string())
        throw std::runtime_error(std::string("reminder member is not text: ") + key);
    return QString::fromStdString(it->get<std::string>());
}

std::optional<double> strictNumber(const core::Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return std::nullopt;
    if (!it->is_number())
        throw std::runtime_error(std::string("reminder member is not a number: ") + key);
    return it->get<double>();
}

// Minutes east of UTC at the present moment, not at the due time: a device at UTC+7 gives 25200 /
// 60 = 420.
int deviceOffsetMinutes()
{
    return core::Clock::instance().now().toLocalTime().offsetFromUtc() / 60;
}

} // namespace

ReminderChanges::ReminderChanges() = default;
ReminderChanges::ReminderChanges(const ReminderChanges &) = default;
ReminderChanges &ReminderChanges::operator=(const ReminderChanges &) = default;
ReminderChanges::~ReminderChanges() = default;

Reminder::Reminder() = default;
Reminder::Reminder(const Reminder &) = default;
Reminder::Reminder(Reminder &&) noexcept = default;
Reminder &Reminder::operator=(const Reminder &) = default;
Reminder &Reminder::operator=(Reminder &&) noexcept = default;
Reminder::~Reminder() = default;

Reminder Reminder::create(const QDateTime &due, const QString &kind, const QString &title)
{
    Reminder r;
    r.id = core::clientId(u"rem_"_s);
    r.kind = kind;
    r.title = title;
    r.dueAt = core::isoMs(due);
    r.tzOffset = deviceOffsetMinutes();
    r.createdAt = core::nowIso();
    // Copied rather than read from the clock again, so a new reminder has exactly equal creation
    // and update times.
    r.updatedAt = r.createdAt;
    return r;
}

namespace {

// The members of the full form, in the order toJson() writes them.
constexpr const char *kMembers[] = {"id",       "kind",       "title",      "note",
                                    "category", "amount",     "due_at",     "remind_before",
                                    "repeat",   "tz_offset",  "done",       "done_at",
                                    "history",  "created_at", "updated_at", "deleted"};
// The case numbers in completeMembers() and the indexes in fromJson() are positions in the list
// above. Adding or moving a member means changing those two and toJson() together.
constexpr std::size_t kMemberCount = std::size(kMembers);

// Whether json is the full form; its members' values go into members in that order.
bool completeMembers(const core::Json &json, const core::Json *(&members)[kMemberCount])
{
    // The size check comes first, so the index below cannot run past either array. When the result
    // is false, members may be filled only in part and must not be used.
    if (!json.is_object() || json.size() != kMemberCount)
        return false;
    std::size_t i = 0;
    for (auto it = json.begin(); it != json.end(); ++it, ++i) {
        if (it.key() != kMembers[i])
            return false;
        const core::Json &value = it.value();
        members[i] = &value;
        switch (i) {
        case 5: // amount: a real number or none (a whole number is written again as a real one)
            if (!value.is_null() && !value.is_number_float())
                return false;
            break;
        case 7:
        case 9: // remind_before, tz_offset: whole numbers
            // Signed and unsigned integers both pass; a real number such as 420.0 does not, and
            // sends the record to the slower lookups, which truncate it.
            if (!value.is_number_integer())
                return false;
            break;
        case 10:
        case 15: // done, deleted
            if (!value.is_boolean())
                return false;
            break;
        case 11: // done_at
            if (!value.is_null() && !value.is_string())
                return false;
            break;
        case 12: // history: objects only
            if (!value.is_array())
                return false;
            for (const core::Json &entry : value)
                if (!entry.is_object())
                    return false;
            break;
        default: // the texts
            if (!value.is_string())
                return false;
        }
    }
    return true;
}

// Reads the text by reference, without an extra string copy. The value must be text, which
// completeMembers() has checked for the callers here.
QString textAt(const core::Json *value)
{
    return QString::fromStdString(value->get_ref<const std::string &>());
}

} // namespace

// Throws for a non-object, for a text or number member of the wrong type and for a malformed
// history. done and deleted are exempt: anything but the JSON value true reads as false.
Reminder Reminder::fromJson(const core::Json &json)
{
    if (!json.is_object())
        throw std::runtime_error("reminder is not an object");
    Reminder r;
    // The full form (every stored record) is read member by member in its order, its types
    // known; any other through the lookups below.
    if (const core::Json * m[kMemberCount]; completeMembers(json, m)) {
        // The pointers refer into json itself, so they hold as long as the caller's record does;
        // each value is copied into the reminder.
        r.id = textAt(m[0]);
        r.kind = textAt(m[1]);
        r.title = textAt(m[2]);
        r.note = textAt(m[3]);
        r.category = textAt(m[4]);
        if (!m[5]->is_null())
            r.amount = m[5]->get<double>();
        r.dueAt = textAt(m[6]);
        r.remindBefore = m[7]->get<int>();
        r.repeat = textAt(m[8]);
        r.tzOffset = m[9]->get<int>();
        r.done = m[10]->get<bool>();
        if (!m[11]->is_null())
            r.doneAt = textAt(m[11]);
        r.history = m[12]->get_ref<const core::Json::array_t &>();
        r.createdAt = textAt(m[13]);
        r.updatedAt = textAt(m[14]);
        r.deleted = m[15]->get<bool>();
        return r;
    }
    // The current time is written only for a missing time (formatting it for every record
    // would cost more than reading the record).
    const auto isText = [&json](const char *key) {
        const auto it = json.find(key);
        return it != json.end() && it->is_string();
    };
    // If any of the three times is absent, the clock is read once and shared, so all the missing
    // ones get the same instant.
    const bool complete = isText("due_at") && isText("created_at") && isText("updated_at");
    const QString now = complete ? QString() : core::nowIso();
    r.id = strictText(json, "id");
    r.kind = strictText(json, "kind", u"reminder"_s);
    r.title = strictText(json, "title");
    r.note = strictText(json, "note");
    r.category = strictText(json, "category");
    r.amount = strictNumber(json, "amount");
    r.dueAt = strictText(json, "due_at", now);
    // Numbers stored as reals are cut towards zero, so 15.9 becomes 15; a missing value means 0.
    r.remindBefore = static_cast<int>(std::trunc(strictNumber(json, "remind_before").value_or(0)));
    r.repeat = strictText(json, "repeat", u"none"_s);
    // Without a stored offset the record counts as 420 minutes, seven hours ahead of UTC.
    r.tzOffset = static_cast<int>(std::trunc(strictNumber(json, "tz_offset").value_or(420)));
    r.done = reminderDone(json);
    // The text is read first so that a mistyped value throws. Since missing and null both come
    // back empty, the check below decides whether doneAt is set at all.
    const QString doneAt = strictText(json, "done_at");
    if (json.contains("done_at") && !json["done_at"].is_null())
        r.doneAt = doneAt;
    if (const auto it = json.find("history"); it != json.end() && !it->is_null()) {
        if (!it->is_array())
            throw std::runtime_error("reminder history is not a list");
        for (const core::Json &entry : *it) {
            if (!entry.is_object())
                throw std::runtime_error("reminder history entry is not an object");
            r.history.push_back(entry);
        }
    }
    r.createdAt = strictText(json, "created_at", now);
    r.updatedAt = strictText(json, "updated_at", now);
    const auto deleted = json.find("deleted");
    r.deleted = deleted != json.end() && deleted->is_boolean() && deleted->get<bool>();
    return r;
}

// Applies the very test that selects the fast path of fromJson(), so the two cannot disagree about
// a record.
bool Reminder::isComplete(const core::Json &json)
{
    const core::Json *members[kMemberCount];
    return completeMembers(json, members);
}

// The order and the types must satisfy completeMembers(): the amount is written as a real number
// or null, and an empty history as a list. A record written here is then read back by the fast
// path.
core::Json Reminder::toJson() const
{
    return {{"id", id.toStdString()},
            {"kind", kind.toStdString()},
            {"title", title.toStdString()},
            {"note", note.toStdString()},
            {"category", category.toStdString()},
            {"amount", amount ? core::Json(*amount) : core::Json(nullptr)},
            {"due_at", dueAt.toStdString()},
            {"remind_before", remindBefore},
            {"repeat", repeat.toStdString()},
            {"tz_offset", tzOffset},
            {"done", done},
            {"done_at", doneAt ? core::Json(doneAt->toStdString()) : core::Json(nullptr)},
            {"history", history.empty() ? core::Json::array() : core::Json(history)},
            {"created_at", createdAt.toStdString()},
            {"updated_at", updatedAt.toStdString()},
            {"deleted", deleted}};
}

// Members left unset in the changes keep their values, and id and createdAt cannot be changed at
// all.
Reminder Reminder::copyWith(const ReminderChanges &c) const
{
    Reminder r = *this;
    r.kind = c.kind.value_or(kind);
    r.title = c.title.value_or(title);
    r.note = c.note.value_or(note);
    r.category = c.category.value_or(category);
    // An empty optional already means "unchanged", so removing the amount needs its own flag,
    // which wins over a value given with it. doneAt works the same way.
    if (c.clearAmount)
        r.amount.reset();
    else if (c.amount)
        r.amount = c.amount;
    if (c.due)
        r.dueAt = core::isoMs(*c.due);
    r.remindBefore = c.remindBefore.value_or(remindBefore);
    r.repeat = c.repeat.value_or(repeat);
    r.done = c.done.value_or(done);
    if (c.clearDoneAt)
        r.doneAt.reset();
    else if (c.doneAt)
        r.doneAt = c.doneAt;
    if (c.history)
        r.history = *c.history;
    // Every copy counts as a fresh edit, even with no changes given: it takes the device's present
    // offset and a new update time, and a deleted reminder becomes live again.
    r.tzOffset = deviceOffsetMinutes();
    r.updatedAt = core::nowIso();
    r.deleted = false;
    return r;
}

// A due time that cannot be parsed is replaced by the current time, here and in due(), so callers
// get a usable date but a moving one.
QDateTime Reminder::dueUtc() const
{
    const auto parsed = core::Dates::parseIso(dueAt);
    return parsed ? parsed->toUTC() : core::Clock::instance().now().toUTC();
}

QDateTime Reminder::due() const
{
    const auto parsed = core::Dates::parseIso(dueAt);
    return core::Dates::inDeviceZone(parsed ? *parsed : core::Clock::instance().now());
}

bool Reminder::overdue() const
{
    return !done && due() < core::Clock::instance().now();
}

// An unknown key gives an empty name.
QString repeatName(const QString &repeat)
{
    static const QHash<QString, QString> names{{u"none"_s, u"Sekali"_s},
                                               {u"daily"_s, u"Harian"_s},
                                               {u"weekly"_s, u"Mingguan"_s},
                                               {u"monthly"_s, u"Bulanan"_s},
                                               {u"yearly"_s, u"Tahunan"_s}};
    return names.value(repeat);
}

const QStringList &repeatKeys()
{
    static const QStringList keys{u"none"_s, u"daily"_s, u"weekly"_s, u"monthly"_s, u"yearly"_s};
    return keys;
}

std::vector<ReminderCategory> reminderCategories()
{
    return reminderTableRows();
}

std::vector<ReminderCategory> billCategories()
{
    return billTableRows();
}

// The kind must match exactly; a record without one counts as a plain reminder, which agrees with
// the default in fromJson().
bool isBill(const core::Json &reminder)
{
    return reminderText(reminder, "kind") == u"bill"_s;
}

QDateTime dueOf(const core::Json &reminder)
{
    const auto due = core::Dates::parseIso(reminderText(reminder, "due_at"));
    return due ? due->toLocalTime() : core::Clock::instance().now().toLocalTime();
}

// Whole and real numbers are both accepted; anything else counts as no amount instead of throwing.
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
    // A time already in a zone stays in it (the scheduler steps many times without the C
    // library's local-time lookups); any other is stepped in local time.
    const bool zoned = time.timeSpec() == Qt::TimeZone;
    const QDateTime local = zoned ? time : time.toLocalTime();
    // Seconds are dropped, so 08:30:45 steps to 08:30:00 of the target day.
    const QTime at(local.time().hour(), local.time().minute());
    const QDate day = local.date();
    const auto make = [&](const QDate &d) {
        // The date is rebuilt from day and wall-clock time instead of adding hours, so the
        // reminder keeps its hour when the zone's offset changes.
        return zoned ? QDateTime(d, at, local.timeZone()) : QDateTime(d, at);
    };
    if (repeat == u"daily"_s)
        return make(day.addDays(1));
    if (repeat == u"weekly"_s)
        return make(day.addDays(7));
    // December rolls over to January of the next year. 31 January 2025 gives 28 February, and
    // stepping on from there gives 28 March, since only the clamped day is known by then.
    if (repeat == u"monthly"_s) {
        const bool december = day.month() == 12;
        return make(reminderClampedDay(day.year() + (december ? 1 : 0),
                                       december ? 1 : day.month() + 1, day.day()));
    }
    // The clamp matters for leap days: 29 February 2024 becomes 28 February 2025.
    if (repeat == u"yearly"_s)
        return make(reminderClampedDay(day.year() + 1, day.month(), day.day()));
    // "none" and unknown keys return the time unchanged, seconds included. A caller that steps
    // until a later date has to rule these out, or it would never advance.
    return time;
}

QString dueLabel(const core::Json &reminder)
{
    const QDateTime due = dueOf(reminder);
    const QDateTime now = core::Clock::instance().now().toLocalTime();
    const QString time = due.toString(u"HH.mm"_s);
    // Counts calendar days, not spans of 24 hours: from 23.50 to 00.10 the next morning is one
    // day, hence "Besok".
    const qint64 days = now.date().daysTo(due.date());
    const bool done = reminderDone(reminder);
    // For a due date three days back, days is -3 and the label reads "Terlambat 3 hari". A time
    // already past today is told apart by its hour, and finished reminders are never called late.
    if (!done && due < now)
        return days == 0 ? u"Lewat · hari ini "_s + time : u"Terlambat %1 hari"_s.arg(-days);
    if (days == 0)
        return u"Hari ini "_s + time;
    if (days == 1)
        return u"Besok "_s + time;
    // Within six days a weekday name is unambiguous; from the seventh on it would repeat today's,
    // so a date is shown.
    if (days < 7)
        return core::Dates::indonesian().toString(due, u"dddd"_s) + u" "_s + time;
    return core::Dates::indonesian().toString(
        due, due.date().year() == now.date().year() ? u"ddd, d MMM"_s : u"d MMM yyyy"_s);
}

QString rupiah(std::optional<double> amount)
{
    if (!amount)
        return {};
    // Rounding comes before the sign is tested, so -0.4 becomes "Rp 0" and not a negative zero.
    const double rounded = std::round(*amount);
    QString digits = QString::number(std::abs(rounded), 'f', 0);
    // The dots go in from the right, so an insertion does not shift the positions still to come:
    // 1234567 becomes 1234.567, then 1.234.567. Stopping above 0 keeps 150000 from starting with a
    // dot.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u'.');
    return (rounded < 0 ? u"-Rp "_s : u"Rp "_s) + digits;
}

ReminderCategory categoryOf(const core::Json &reminder)
{
    const bool bill = isBill(reminder);
    const QString label = reminderText(reminder, "category");
    const std::vector<ReminderCategory> table = bill ? billTableRows() : reminderTableRows();
    for (const ReminderCategory &category : table) {
        if (category.label == label)
            return category;
    }
    // A bill with an unknown category shows as "Lainnya". A plain reminder borrows only that row's
    // glyph and colours and has its label emptied, so no category is claimed for it.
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
    // Compares the stored text, which follows time order as long as the values share one ISO
    // format and offset. Records without a due time come first, and equal ones keep the store's
    // order.
    std::stable_sort(open.begin(), open.end(), [](const core::Json &a, const core::Json &b) {
        return reminderText(a, "due_at") < reminderText(b, "due_at");
    });
    return open;
}

// A one-off reminder is closed. A repeating one stays open and moves to its next due time, so only
// its history shows that this round was done.
Reminder markedDone(const Reminder &reminder)
{
    const QString now = core::nowIso();
    std::vector<core::Json> history = reminder.history;
    // Records the due time before it moves, because undone() restores a repeating reminder from
    // this entry.
    history.push_back({{"due_at", reminder.dueAt.toStdString()},
                       {"done_at", now.toStdString()},
                       {"amount", reminder.amount ? core::Json(*reminder.amount) : core::Json()}});
    ReminderChanges changes;
    changes.history = history;
    if (reminder.repeat == u"none"_s) {
        changes.done = true;
        changes.doneAt = now;
        return reminder.copyWith(changes);
    }
    // The oldest entries go first, so the one just added survives for undone(): a list of 61 loses
    // its first entry.
    while (static_cast<qsizetype>(history.size()) > kReminderHistoryKept)
        history.erase(history.begin());
    // Assigned again because the earlier assignment copied the list before it was trimmed.
    changes.history = history;
    // Moves one step from the stored due time, not from today: a monthly reminder due 5 March and
    // completed on 20 March is next due 5 April. If completed in May it also goes to 5 April, and
    // so is still overdue.
    changes.due = advanceDue(reminder.due(), reminder.repeat);
    changes.done = false;
    changes.clearDoneAt = true;
    return reminder.copyWith(changes);
}

// Takes back the latest completion only, so repeated calls walk a repeating reminder back one
// round at a time.
Reminder undone(const Reminder &reminder)
{
    ReminderChanges changes;
    // With nothing recorded there is no earlier due time to return to, so the reminder is just
    // reopened.
    if (reminder.history.empty()) {
        changes.done = false;
        changes.clearDoneAt = true;
        return reminder.copyWith(changes);
    }
    std::vector<core::Json> history = reminder.history;
    const core::Json last = history.back();
    history.erase(history.end() - 1);
    changes.history = history;
    const auto previous = core::Dates::parseIso(core::stringMember(last, "due_at"));
    // A one-off reminder's due time never moved, and an unreadable one cannot be restored. Both
    // are reopened with their present due time, and the history entry is still removed.
    if (reminder.repeat == u"none"_s || !previous) {
        changes.done = false;
        changes.clearDoneAt = true;
        return reminder.copyWith(changes);
    }
    // done needs no change here, because markedDone() had left the repeating reminder open.
    changes.due = previous->toLocalTime();
    return reminder.copyWith(changes);
}

// A malformed record throws in fromJson() before put() is reached, so the store is left as it was;
// undoDone() behaves the same way.
void markDone(const core::Json &reminder)
{
    RemindersStore::instance().put(markedDone(Reminder::fromJson(reminder)).toJson(), true);
}

void undoDone(const core::Json &reminder)
{
    RemindersStore::instance().put(undone(Reminder::fromJson(reminder)).toJson(), true);
}

} // namespace velto::reminders
