/*
 * Holds the form state behind the sheet that creates or edits one reminder or bill. open() fills
 * the fields from the store or with defaults, the setters change them and emit changed(), and
 * save(), markDone() or remove() write to the store and emit closed() with a message. Edited
 * values stay apart from the stored kind, title and done state, because completing and deleting
 * act on the stored record and ignore unsaved edits. When the device refuses a write, the form
 * keeps its content, sets an error text and does not emit closed().
 */
#include "features/reminders/reminder_editor_state.h"

#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/prefs.h"
#include "core/theme/velto_palette.h"
#include "features/reminders/reminder.h"
#include "features/reminders/reminders_store.h"

#include <QLocale>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcReminders)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::core::VeltoColors;

namespace velto::reminders {

namespace {

// Upper limit on the completed occurrences listed; longer histories show just the newest ones.
constexpr int kHistoryShown = 6;
// Thirteen digits stay well inside the range where a double holds every whole number exactly, so
// amountValue() gives back the number shown.
constexpr qsizetype kAmountDigits = 13;
// Days before and after today that the date picker covers. firstDay(), lastDay() and pickerDay()
// must use the same pair, or the picker could open on a day outside its own limits.
constexpr int kPastDays = 365;
constexpr int kFutureDays = 1825;

QDate today()
{
    return core::Clock::instance().now().toLocalTime().date();
}

} // namespace

ReminderEditorState::ReminderEditorState(QObject *parent) : QObject(parent)
{
    m_due = defaultDue(core::Clock::instance().now());
}

ReminderEditorState::~ReminderEditorState() = default;

// The next full hour in local time, strictly after now: 14:25 and 14:00 both give 15:00, and 23:40
// gives 00:00 of the following day, since addSecs() carries into the date.
QDateTime ReminderEditorState::defaultDue(const QDateTime &now)
{
    const QDateTime local = now.toLocalTime();
    const QDateTime hour(local.date(), QTime(local.time().hour(), 0));
    return hour.addSecs(3600);
}

// Keeps the digits of whatever was typed and groups them by thousands, so text that already has
// dots can be passed in again: "1.2345" becomes "12.345". Text without digits gives an empty
// string, while "000" gives "0".
QString ReminderEditorState::thousands(const QString &typed)
{
    QString digits;
    for (const QChar c : typed)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    // Leading zeros are not part of a number.
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    // Must come before the grouping, so that the limit counts digits and not dots; digits beyond
    // it are dropped from the end.
    digits.truncate(kAmountDigits);
    if (digits.isEmpty())
        return {};
    // Works from the right so that an inserted dot does not shift the positions still to come. For
    // "1234567" the dots go in at 4 and then 1, giving "1.234.567"; with three digits or fewer the
    // loop does not run.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u'.');
    return digits;
}

// The reverse of thousands(): skipping everything but digits turns "1.234.567" into 1234567. No
// digits means no amount, which is different from "0", an amount of zero.
std::optional<double> ReminderEditorState::amountValue(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    if (digits.isEmpty())
        return std::nullopt;
    return digits.toDouble();
}

void ReminderEditorState::open(const QString &id, const QString &kind)
{
    // A draft left from an earlier refused save must not lend its id to the reminder opened now.
    m_refused.reset();
    const auto stored = id.isEmpty() ? std::nullopt : RemindersStore::instance().byId(id);
    // An id that is not in the store, or a record that cannot be read, falls through to the blank
    // form below.
    if (stored) {
        try {
            const Reminder r = Reminder::fromJson(*stored);
            m_id = r.id;
            m_kind = r.kind;
            m_title = r.title;
            m_note = r.note;
            // The field takes whole numbers, so a fraction is rounded first: 1500.75 shows as
            // "1.501". The fixed format with no decimals keeps an exponent or a decimal point from
            // adding stray digits.
            m_amount =
                r.amount ? thousands(QString::number(std::round(*r.amount), 'f', 0)) : QString();
            m_due = r.due();
            m_repeat = r.repeat;
            m_before = r.remindBefore;
            m_category = r.category;
            // Copies of the stored values that the setters leave alone; the completion button, the
            // history title and the delete question read these.
            m_storedTitle = r.title;
            m_storedKind = r.kind;
            m_storedDone = r.done;
            m_history.clear();
            const auto &entries = r.history;
            // The stored history runs oldest first, so walking it backwards lists the newest
            // first: of eight entries, the eighth down to the third are shown. The texts are made
            // here once, so the relative times stay as they were at opening.
            for (auto it = entries.rbegin();
                 it != entries.rend() && m_history.size() < kHistoryShown; ++it) {
                const auto amount = it->find("amount");
                const QString amountText = amount != it->end() && amount->is_number()
                                               ? rupiah(amount->get<double>())
                                               : QString();
                m_history.append(QVariantMap{
                    {u"period"_s,
                     u"Periode "_s + core::formatDate(core::stringMember(*it, "due_at"))},
                    {u"amount"_s, amountText},
                    {u"when"_s, core::relativeTime(core::stringMember(*it, "done_at"))}});
            }
            Q_EMIT changed();
            return;
        } catch (const std::exception &e) {
            qCWarning(lcReminders) << "open reminder:" << e.what();
        }
    }
    m_id.clear();
    m_kind = kind == u"bill"_s ? u"bill"_s : u"reminder"_s;
    m_title.clear();
    m_note.clear();
    m_amount.clear();
    m_due = defaultDue(core::Clock::instance().now());
    // A new bill starts as monthly with a notice 1440 minutes (one day) ahead; a new reminder
    // happens once, with its notice at the due time.
    m_repeat = isBill() ? u"monthly"_s : u"none"_s;
    m_before = isBill() ? 1440 : 0;
    m_category.clear();
    m_history.clear();
    Q_EMIT changed();
}

void ReminderEditorState::setKind(const QString &kind)
{
    const QString next = kind == u"bill"_s ? u"bill"_s : u"reminder"_s;
    if (next == m_kind)
        return;
    m_kind = next;
    // Bills and reminders have separate category tables, so a label chosen for one kind need not
    // exist in the other.
    m_category.clear();
    // Only a new form gets the monthly default, and only when no repeat was chosen; an existing
    // reminder keeps its repeat. Switching back to a reminder does not undo it.
    if (!isEditing() && isBill() && m_repeat == u"none"_s)
        m_repeat = u"monthly"_s;
    Q_EMIT changed();
}

void ReminderEditorState::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    m_error.clear();
    Q_EMIT changed();
}

void ReminderEditorState::setNote(const QString &note)
{
    if (note == m_note)
        return;
    m_note = note;
    Q_EMIT changed();
}

void ReminderEditorState::setAmountText(const QString &text)
{
    m_amount = thousands(text);
    // Always notified: the field must show the formatted text even when the value is the same.
    Q_EMIT changed();
}

void ReminderEditorState::setRepeat(const QString &repeat)
{
    if (repeat == m_repeat)
        return;
    m_repeat = repeat;
    Q_EMIT changed();
}

void ReminderEditorState::setBefore(const QString &minutes)
{
    bool ok = false;
    const int value = minutes.toInt(&ok);
    // toInt() also returns 0 for unreadable text, so the flag is needed to tell that from a real
    // "0", which means at the due time.
    if (!ok || value == m_before)
        return;
    m_before = value;
    Q_EMIT changed();
}

void ReminderEditorState::pickCategory(const QString &label)
{
    // Picking the selected category again clears it.
    m_category = m_category == label ? QString() : label;
    Q_EMIT changed();
}

void ReminderEditorState::setDueDay(const QString &day)
{
    const QDate date = QDate::fromString(day, u"yyyy-MM-dd"_s);
    if (!date.isValid())
        return;
    // Keeps the hour and minute and drops any seconds. An unreadable day has already returned,
    // leaving the due time as it was.
    m_due = QDateTime(date, QTime(m_due.time().hour(), m_due.time().minute()));
    Q_EMIT changed();
}

void ReminderEditorState::setDueTime(int hour, int minute)
{
    const QTime time(hour, minute);
    if (!time.isValid())
        return;
    m_due = QDateTime(m_due.date(), time);
    Q_EMIT changed();
}

QString ReminderEditorState::header() const
{
    if (isEditing())
        return isBill() ? u"Ubah tagihan"_s : u"Ubah pengingat"_s;
    return isBill() ? u"Tagihan baru"_s : u"Pengingat baru"_s;
}

QString ReminderEditorState::titleLabel() const
{
    return isBill() ? u"Nama tagihan"_s : u"Ingatkan saya untuk…"_s;
}

QString ReminderEditorState::titleHint() const
{
    return isBill() ? u"mis. Listrik PLN, IndiHome"_s : u"mis. Kirim laporan mingguan"_s;
}

QString ReminderEditorState::saveLabel() const
{
    if (isEditing())
        return u"Simpan"_s;
    return isBill() ? u"Simpan tagihan"_s : u"Buat pengingat"_s;
}

QString ReminderEditorState::deleteTooltip() const
{
    return isBill() ? u"Hapus tagihan"_s : u"Hapus pengingat"_s;
}

// Judges by the stored kind, so switching the kind in the form without saving does not change the
// texts for completing or deleting.
bool ReminderEditorState::storedIsBill() const
{
    return m_storedKind == u"bill"_s;
}

// Empty for a new reminder or one already done, where there is nothing to complete.
QString ReminderEditorState::doneLabel() const
{
    if (!isEditing() || m_storedDone)
        return {};
    return storedIsBill() ? u"Lunas"_s : u"Selesai"_s;
}

QString ReminderEditorState::dueDateText() const
{
    return QLocale(u"id_ID"_s).toString(m_due.date(), u"ddd, d MMM yyyy"_s);
}

QString ReminderEditorState::dueTimeText() const
{
    // A dot for display ("09.30"), whereas pickerTime() gives the same time with a colon
    // ("09:30").
    return m_due.time().toString(u"HH.mm"_s);
}

QString ReminderEditorState::firstDay() const
{
    return today().addDays(-kPastDays).toString(u"yyyy-MM-dd"_s);
}

QString ReminderEditorState::lastDay() const
{
    return today().addDays(kFutureDays).toString(u"yyyy-MM-dd"_s);
}

QString ReminderEditorState::pickerDay() const
{
    // A due day outside the picker's range (an old bill) opens the picker at the nearest limit.
    const QDate first = today().addDays(-kPastDays);
    const QDate last = today().addDays(kFutureDays);
    return std::clamp(m_due.date(), first, last).toString(u"yyyy-MM-dd"_s);
}

QString ReminderEditorState::pickerTime() const
{
    return m_due.time().toString(u"HH:mm"_s);
}

QVariantList ReminderEditorState::repeatOptions()
{
    QVariantList options;
    for (const QString &key : repeatKeys())
        options.append(QVariantMap{{u"key"_s, key}, {u"label"_s, repeatName(key)}});
    return options;
}

QVariantList ReminderEditorState::beforeOptions()
{
    static const std::pair<int, const char16_t *> table[] = {{0, u"Tepat waktu"},
                                                             {10, u"10 menit"},
                                                             {60, u"1 jam"},
                                                             {1440, u"1 hari"},
                                                             {4320, u"3 hari"}};
    QVariantList options;
    for (const auto &[minutes, label] : table) {
        // Every choice but the zero one gets the suffix: 60 reads "1 jam sebelum", 0 stays "Tepat
        // waktu". The key is the minutes as text, the form setBefore() parses.
        const QString text = QString::fromUtf16(label) + (minutes == 0 ? u""_s : u" sebelum"_s);
        options.append(QVariantMap{{u"key"_s, QString::number(minutes)}, {u"label"_s, text}});
    }
    return options;
}

QVariantList ReminderEditorState::categories() const
{
    QVariantList list;
    const bool dark = VeltoColors::isDark();
    // The label doubles as the key because a reminder stores its category by label. The tone is
    // chosen at the time of the call, so the list must be read again after a switch between light
    // and dark.
    for (const ReminderCategory &c : isBill() ? billCategories() : reminderCategories())
        list.append(QVariantMap{{u"key"_s, c.label},
                                {u"label"_s, c.label},
                                {u"glyph"_s, c.glyph},
                                {u"tone"_s, dark ? c.dark : c.light}});
    return list;
}

QString ReminderEditorState::historyTitle() const
{
    return storedIsBill() ? u"Riwayat pembayaran"_s : u"Riwayat selesai"_s;
}

QVariantList ReminderEditorState::history() const
{
    return m_history;
}

QString ReminderEditorState::deleteTitle() const
{
    return storedIsBill() ? u"Hapus tagihan?"_s : u"Hapus pengingat?"_s;
}

QString ReminderEditorState::deleteMessage() const
{
    return u"\""_s + m_storedTitle +
           u"\" beserta riwayatnya akan dihapus dan notifikasinya dibatalkan."_s;
}

bool ReminderEditorState::save()
{
    const QString title = m_title.trimmed();
    if (title.isEmpty()) {
        m_error = isBill() ? u"Nama tagihan wajib diisi."_s : u"Judul pengingat wajib diisi."_s;
        Q_EMIT changed();
        return false;
    }
    // Editing starts from the record as it is in the store now, so members the form does not show,
    // such as the history, are carried over. If it is gone or unreadable, the form is saved as a
    // new reminder.
    std::optional<Reminder> base;
    if (isEditing()) {
        if (const auto stored = RemindersStore::instance().byId(m_id)) {
            try {
                base = Reminder::fromJson(*stored);
            } catch (const std::exception &e) {
                qCWarning(lcReminders) << "save reminder:" << e.what();
            }
        }
    }
    // Must be taken before base is filled in below, as it decides the closing message and whether
    // a refused draft is kept.
    const bool created = !base;
    if (!base)
        base = m_refused ? *m_refused : Reminder::create(m_due, m_kind, title);
    ReminderChanges changes;
    changes.kind = m_kind;
    changes.title = title;
    changes.note = m_note.trimmed();
    changes.category = m_category;
    changes.due = m_due;
    changes.remindBefore = m_before;
    changes.repeat = m_repeat;
    const auto amount = amountValue(m_amount);
    // A field left empty in the changes means "keep the old value", so dropping an amount needs
    // the explicit flag. This covers both an emptied field and a bill turned into a reminder.
    if (isBill() && amount)
        changes.amount = amount;
    else
        changes.clearAmount = true;
    try {
        RemindersStore::instance().put(base->copyWith(changes).toJson(), true);
    } catch (const core::PrefsError &e) {
        // The sheet stays open with what was entered, so that "Simpan" can try again.
        qCWarning(lcReminders) << "save reminder:" << e.what();
        // Keeping the draft lets the next attempt reuse its id and creation time instead of making
        // another reminder; the form's current values are applied over it again.
        if (created)
            m_refused = base;
        m_error = u"Gagal menyimpan di perangkat. Coba lagi."_s;
        Q_EMIT changed();
        return false;
    }
    m_refused.reset();
    Q_EMIT closed(!created ? u"Perubahan disimpan"_s
                           : (isBill() ? u"Tagihan dicatat"_s : u"Pengingat dibuat"_s));
    return true;
}

void ReminderEditorState::markDone()
{
    const auto stored = RemindersStore::instance().byId(m_id);
    if (!stored)
        return;
    try {
        // The qualifier is required: inside this class the plain name finds the member function,
        // which takes no argument.
        reminders::markDone(*stored);
    } catch (const std::exception &e) {
        // The reminder is as it was: the sheet stays open, and the press can be tried again.
        qCWarning(lcReminders) << "mark done:" << e.what();
        m_error = QString::fromUtf16(kChangeNotStored);
        Q_EMIT changed();
        return;
    }
    Q_EMIT closed(storedIsBill() ? u"Ditandai lunas"_s : u"Ditandai selesai"_s);
}

void ReminderEditorState::remove()
{
    if (!isEditing())
        return;
    try {
        RemindersStore::instance().remove(m_id);
    } catch (const core::PrefsError &e) {
        // The reminder is still there: the sheet stays open, and "Hapus" can be tried again.
        qCWarning(lcReminders) << "delete reminder:" << e.what();
        m_error = u"Gagal menyimpan di perangkat. Coba lagi."_s;
        Q_EMIT changed();
        return;
    }
    Q_EMIT closed(u"Dihapus"_s);
}

} // namespace velto::reminders

#include "moc_reminder_editor_state.cpp"
