// The editor's due day and time, reminder, recurrence and priority, and the card of rows that
// shows them.

#include "features/office/office_common.h"
#include "features/office/tasks/task_editor_screen_state.h"
#include "features/office/tasks/task_editor_support.h"

#include <QLocale>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::office {

using namespace editor;

// The moment relative reminders count from. A due day without a time counts as 09:00, so a "30"
// reminder then falls at 08:30 and "1440" at 09:00 the day before.
std::optional<QDateTime> TaskEditorScreenState::dueBase() const
{
    if (!m_dueDate)
        return std::nullopt;
    return QDateTime(*m_dueDate, m_dueTime.value_or(QTime(9, 0)));
}

// Works the moment out afresh from the choice at each call, so a relative reminder follows later
// changes of the due day or time. menu() shows this result and body() sends it.
std::optional<QDateTime> TaskEditorScreenState::remindAt() const
{
    if (m_reminder == u"none"_s)
        return std::nullopt;
    // The custom moment stands by itself and needs no due date, so it has to be answered before
    // dueBase() is asked.
    if (m_reminder == u"custom"_s)
        return m_customReminder;
    const auto base = dueBase();
    if (!base)
        return std::nullopt;
    for (const ReminderChoice &choice : kReminderChoices)
        if (m_reminder == QStringView(choice.value))
            return base->addSecs(-60LL * choice.minutesBefore);
    return std::nullopt;
}

QVariantMap TaskEditorScreenState::menu() const
{
    static const QLocale indonesian(u"id_ID"_s);
    QVariantMap out;
    out[u"dueSet"_s] = m_dueDate.has_value();
    out[u"dueTitle"_s] = m_dueDate ? longDay(dayKey(*m_dueDate)) : u"Tanggal tenggat"_s;
    out[u"dueSubtitle"_s] =
        m_dueDate ? dueLabel(dayKey(*m_dueDate), std::nullopt) : u"Belum diatur"_s;
    out[u"timeSet"_s] = m_dueTime.has_value();
    // Hours and minutes as the office writes them; a system format may add seconds.
    out[u"timeTitle"_s] = m_dueTime ? m_dueTime->toString(u"HH:mm"_s) : u"Jam (opsional)"_s;
    // The row shows the computed moment rather than the choice's label: a task due at 14:00 with
    // "60" reads 13:00. The fixed locale keeps day and month names Indonesian whatever the system
    // language is.
    const auto at = remindAt();
    out[u"reminder"_s] =
        at ? indonesian.toString(*at, u"ddd, d MMM · HH:mm"_s) : u"Tanpa pengingat"_s;
    out[u"recurrence"_s] = recurrenceLabel(m_recurrence);
    // A linked project whose name is not known gives an empty title here, while the subtitle still
    // says that a link exists.
    out[u"projectTitle"_s] = m_projectId ? m_projectName.value_or(QString()) : u"Tautkan projek"_s;
    out[u"projectSubtitle"_s] =
        m_projectId ? u"Projek"_s : u"Opsional — untuk timesheet & konteks"_s;
    return out;
}

QVariantList TaskEditorScreenState::priorities() const
{
    QVariantList out;
    for (const QString &key : priorityKeys())
        out.append(QVariantMap{{u"key"_s, key},
                               {u"label"_s, priorityLabel(key)},
                               {u"color"_s, priorityColor(key)},
                               {u"selected"_s, key == m_priority}});
    return out;
}

// The range spans whole years around today: on any day in 2030 it runs from 2029-01-01 to
// 2033-01-01. Without a due date the picker starts at today.
QVariantMap TaskEditorScreenState::dateRange() const
{
    const QDate today = now().date();
    return {{u"initial"_s, dayKey(m_dueDate.value_or(today))},
            {u"first"_s, dayKey(QDate(today.year() - 1, 1, 1))},
            {u"last"_s, dayKey(QDate(today.year() + 3, 1, 1))}};
}

// Text that does not parse as a day leaves the old date and emits nothing. Only the day is
// replaced: a due time stays, a relative reminder moves along, and a custom one keeps its moment.
void TaskEditorScreenState::setDueDate(const QString &day)
{
    if (const auto date = parseDay(day)) {
        m_dueDate = date;
        Q_EMIT changed();
    }
}

// Time and recurrence have no meaning without a day, so they go with it and do not come back when
// a new day is picked.
void TaskEditorScreenState::clearDueDate()
{
    m_dueDate.reset();
    m_dueTime.reset();
    m_recurrence = u"none"_s;
    // A custom reminder does not hang on the due date; relative ones do.
    if (m_reminder != u"custom"_s)
        m_reminder = u"none"_s;
    Q_EMIT changed();
}

QString TaskEditorScreenState::timeStart() const
{
    const QTime time = m_dueTime.value_or(QTime(9, 0));
    return twoDigits(time.hour()) + u":"_s + twoDigits(time.minute());
}

// Accepts a time even while no due day is set; body() leaves it out until there is one. An hour of
// 24 or a minute of 60 is invalid and ignored.
void TaskEditorScreenState::setDueTime(int hour, int minute)
{
    const QTime time(hour, minute);
    if (!time.isValid())
        return;
    m_dueTime = time;
    Q_EMIT changed();
}

// Relative reminders fall back to the 09:00 base: with a due time of 15:00 and "60", the reminder
// moves from 14:00 to 08:00.
void TaskEditorScreenState::clearDueTime()
{
    m_dueTime.reset();
    Q_EMIT changed();
}

QVariantList TaskEditorScreenState::reminderRows() const
{
    QVariantList out;
    for (const ReminderChoice &choice : kReminderChoices) {
        const QString value = QString::fromUtf16(choice.value);
        out.append(QVariantMap{
            {u"id"_s, value},
            {u"label"_s, QString::fromUtf16(choice.label)},
            {u"icon"_s, value == u"none"_s ? u"notifications_off"_s : u"notifications_active"_s},
            {u"selected"_s, value == m_reminder}});
    }
    return out;
}

void TaskEditorScreenState::chooseReminder(const QString &value)
{
    if (value == u"custom"_s) {
        // Nothing is stored in this branch. The former reminder stays in force until
        // setCustomReminder() delivers the picked moment, so leaving the pickers changes nothing.
        const QDateTime current = now();
        // The pickers start from the earlier custom moment, else the due moment, else an hour from
        // now. A start already past is also replaced by an hour from now.
        QDateTime start = m_customReminder.value_or(dueBase().value_or(current.addSecs(3600)));
        if (start < current)
            start = current.addSecs(3600);
        Q_EMIT customRequested({{u"initial"_s, dayKey(start.date())},
                                {u"first"_s, dayKey(current.date().addDays(-1))},
                                {u"last"_s, dayKey(current.date().addDays(800))}},
                               twoDigits(start.time().hour()) + u":"_s +
                                   twoDigits(start.time().minute()));
        return;
    }
    if (value == u"none"_s) {
        m_reminder = value;
        Q_EMIT changed();
        return;
    }
    // Lets through only table rows that are real offsets. A negative minutesBefore marks a row
    // that is no distance before the due moment, and unknown values match no row.
    if (!std::ranges::any_of(kReminderChoices, [&](const ReminderChoice &c) {
            return c.minutesBefore >= 0 && value == QStringView(c.value);
        }))
        return;
    // An offset without a due day could never produce a moment in remindAt(), so the choice is
    // refused with a toast and the former one is kept.
    if (!m_dueDate) {
        Q_EMIT toast(u"Isi tanggal tenggat dulu untuk pengingat relatif"_s, true);
        return;
    }
    m_reminder = value;
    Q_EMIT changed();
}

// Choice and moment are set together, because remindAt() reads m_customReminder only while the
// choice is "custom". If either the day or the time is invalid, both stay as they were.
void TaskEditorScreenState::setCustomReminder(const QString &day, int hour, int minute)
{
    const auto date = parseDay(day);
    const QTime time(hour, minute);
    if (!date || !time.isValid())
        return;
    m_reminder = u"custom"_s;
    m_customReminder = QDateTime(*date, time);
    Q_EMIT changed();
}

QVariantList TaskEditorScreenState::recurrenceRows() const
{
    QVariantList out;
    for (const QString &key : recurrenceKeys())
        out.append(QVariantMap{{u"id"_s, key},
                               {u"label"_s, recurrenceLabel(key)},
                               {u"selected"_s, key == m_recurrence}});
    return out;
}

// A known key is stored even without a due day, but body() sends "none" until a day is set.
void TaskEditorScreenState::setRecurrence(const QString &key)
{
    if (!recurrenceKeys().contains(key))
        return;
    m_recurrence = key;
    Q_EMIT changed();
}

void TaskEditorScreenState::setPriority(const QString &key)
{
    if (!priorityKeys().contains(key))
        return;
    m_priority = key;
    Q_EMIT changed();
}

} // namespace velto::office
