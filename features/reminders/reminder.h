#pragma once

#include "core/json.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velto::reminders {

// A category of reminders or bills: its label, its icon and its accent (light and dark).
struct ReminderCategory
{
    QString label;
    QString glyph;
    QColor light;
    QColor dark;
};

// The changes copyWith() makes; fields left empty are taken over.
struct ReminderChanges
{
    std::optional<QString> kind;
    std::optional<QString> title;
    std::optional<QString> note;
    std::optional<QString> category;
    std::optional<double> amount;
    bool clearAmount = false; // wins over amount
    std::optional<QDateTime> due;
    std::optional<int> remindBefore;
    std::optional<QString> repeat;
    std::optional<bool> done;
    std::optional<QString> doneAt;
    bool clearDoneAt = false; // wins over doneAt
    std::optional<std::vector<core::Json>> history;

    // Out of line: the JSON type is complete only where the JSON header is included.
    ReminderChanges();
    ReminderChanges(const ReminderChanges &);
    ReminderChanges &operator=(const ReminderChanges &);
    ~ReminderChanges();
};

// One reminder or bill: an immutable value, changed by copyWith(); stored and synced as its JSON
// form.
class Reminder final
{
public:
    // Out of line: the JSON type is complete only where the JSON header is included.
    Reminder();
    Reminder(const Reminder &);
    Reminder(Reminder &&) noexcept;
    Reminder &operator=(const Reminder &);
    Reminder &operator=(Reminder &&) noexcept;
    ~Reminder();

    // A new reminder with a fresh "rem_" id due at due, created and updated now.
    [[nodiscard]] static Reminder create(const QDateTime &due, const QString &kind,
                                         const QString &title);
    // Reads a stored or received record; throws std::runtime_error when a member is there with
    // the wrong type (the record cannot be read).
    [[nodiscard]] static Reminder fromJson(const core::Json &json);
    // Whether json is already the full, typed form, member for member in order (what toJson()
    // writes), so that reading and writing it again would give it back unchanged.
    [[nodiscard]] static bool isComplete(const core::Json &json);
    // The JSON form, keys in the order the server and the stored copy use.
    [[nodiscard]] core::Json toJson() const;
    // Also refreshes "tz_offset" and "updated_at" and clears "deleted", whatever is given.
    [[nodiscard]] Reminder copyWith(const ReminderChanges &changes) const;

    [[nodiscard]] bool isBill() const { return kind == u"bill"; }
    // "due_at" in local time; the current time when it does not parse.
    [[nodiscard]] QDateTime due() const;
    // "due_at" as an instant in UTC (no local-time conversion); the current time when it does
    // not parse.
    [[nodiscard]] QDateTime dueUtc() const;
    // Not done and due before now.
    [[nodiscard]] bool overdue() const;

    QString id;
    QString kind = QStringLiteral("reminder");
    QString title;
    QString note;
    QString category;
    std::optional<double> amount;
    QString dueAt;
    int remindBefore = 0;
    QString repeat = QStringLiteral("none");
    int tzOffset = 420;
    bool done = false;
    std::optional<QString> doneAt;
    std::vector<core::Json> history; // {"due_at", "done_at", "amount"}, oldest first
    QString createdAt;
    QString updatedAt;
    bool deleted = false;
};

// The shown name of a repeat ("Bulanan"); empty for a value outside the table.
[[nodiscard]] QString repeatName(const QString &repeat);
// The repeat keys in the order the editor offers them.
[[nodiscard]] const QStringList &repeatKeys();

// Whether the record is a bill.
[[nodiscard]] bool isBill(const core::Json &reminder);
// The due time in local time; the current time when "due_at" does not parse.
[[nodiscard]] QDateTime dueOf(const core::Json &reminder);
// The record's amount, when it has a number there.
[[nodiscard]] std::optional<double> amountOf(const core::Json &reminder);
// The next occurrence of a repeating reminder after time (local calendar fields, seconds
// dropped); time itself for "none" or an unknown repeat. A monthly or yearly step keeps the day
// number, limited to the target month's length; the step after a limited one starts from the
// limited day (31 January, 29 February, 29 March).
[[nodiscard]] QDateTime advanceDue(const QDateTime &time, const QString &repeat);
// The Indonesian due text ("Hari ini 09.00", "Terlambat 2 hari", ...).
[[nodiscard]] QString dueLabel(const core::Json &reminder);
// "Rp 1.000": rounded to whole rupiah, dots between thousands; empty for none.
[[nodiscard]] QString rupiah(std::optional<double> amount);
// The reminder's category among the bill or reminder categories, matched by label.
[[nodiscard]] ReminderCategory categoryOf(const core::Json &reminder);

// The tables of categories, built anew so their colours follow the current palette.
[[nodiscard]] std::vector<ReminderCategory> reminderCategories();
[[nodiscard]] std::vector<ReminderCategory> billCategories();

// The reminders of the store that are not done, sorted by due time (text order of "due_at").
[[nodiscard]] std::vector<core::Json> openReminders();
// What the user is told when the device's storage refused a completion or its undo; the record
// then stays as it was, so pressing again does the same thing.
inline constexpr auto kChangeNotStored = u"Perubahan gagal disimpan di perangkat.";

// Records a completion: a one-off reminder becomes done, a repeating one moves to its next due
// time. Stored and synced at once; returns when the record is stored (throws PrefsError when the
// device refused it, leaving the store as it was).
void markDone(const core::Json &reminder);
// Takes back the last completion: a one-off reminder opens again, a repeating one returns to the
// occurrence it was completed at. Stored and synced at once.
void undoDone(const core::Json &reminder);
// The records markDone() and undoDone() store.
[[nodiscard]] Reminder markedDone(const Reminder &reminder);
[[nodiscard]] Reminder undone(const Reminder &reminder);

} // namespace velto::reminders
