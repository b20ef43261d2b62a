// The sources of the user's own day: attendance, announcements to acknowledge, mail that needs
// a reply, reminders and bills, and unfinished pinned checklists.
#include "features/work/work_source_kinds.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/auth/me.h"
#include "core/clock.h"
#include "core/format/clock_format.h"
#include "core/format/dates.h"
#include "core/offline_collection.h"
#include "features/home/announcements/announcements_api.h"
#include "features/home/home_screen_state.h"
#include "features/notes/note.h"
#include "features/notes/notes_store.h"
#include "features/reminders/reminder.h"
#include "features/reminders/reminders_store.h"
#include "features/work/work_mail.h"
#include "features/work/work_source.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace velto::work {

namespace {

// Gives a reference into parent, or to one shared null value when the key is missing or holds no
// object. That lets calls be nested without checks between them: with no "pegawai", asking the
// result for "jadwal" gives the null value again. The reference is valid as long as parent is, so
// a temporary must not be passed.
const core::Json &personalObject(const core::Json &parent, const char *key)
{
    static const core::Json none;
    if (!parent.is_object())
        return none;
    const auto it = parent.find(key);
    return it != parent.end() && it->is_object() ? *it : none;
}

// A clock text ("08:05", "8.05", "08:05:00") as that time of today; none for anything else.
std::optional<QDateTime> personalClockToday(const core::Json &record, const char *key)
{
    // Anchored at the start but not at the end, so the seconds of "08:05:00" are ignored. "8.05"
    // gives 8 and 05. Static, so the pattern is built once.
    static const QRegularExpression pattern(u"^(\\d{1,2})[:.](\\d{2})"_s);
    const auto text = workStr(record, {QString::fromLatin1(key)});
    if (!text)
        return std::nullopt;
    const auto match = pattern.match(*text);
    if (!match.hasMatch())
        return std::nullopt;
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt());
    // The pattern checks digits, not ranges: "25:70" matches it but makes an invalid QTime, and is
    // refused here.
    if (!time.isValid())
        return std::nullopt;
    // The day comes from core::Clock, the same clock itemsFor() reads for its present moment, so
    // the two can be compared.
    return QDateTime(core::Clock::instance().now().toLocalTime().date(), time);
}

// Yields at most one item: clock in, or clock out, or nothing. It is worked out from today's
// attendance record and the employee's schedule in one status answer.
class AbsensiWorkSource final : public WorkSource
{
public:
    explicit AbsensiWorkSource(core::VovOda &api) : m_api(api) {}
    QString key() const override { return u"absensi"_s; }
    QString title() const override { return u"Diradiv"_s; }
    QString glyph() const override { return u"fingerprint"_s; }
    QColor colorLight() const override { return QColor::fromRgba(0xFFE23C12); }
    QColor colorDark() const override { return QColor::fromRgba(0xFFFF6A3D); }
    std::optional<QString> allRoute() const override { return u"/absensi"_s; }
    bool enabled(const core::Me *me) const override
    {
        // Holding the app is not enough; the user also needs a non-empty attendance id. The tests
        // run left to right, so me and absensiId are checked before they are dereferenced.
        return me && me->has(u"velto-absensi"_s) && me->user.absensiId &&
               !me->user.absensiId->isEmpty();
    }

    QCoro::Task<WorkItems> load() override
    {
        core::Json status;
        try {
            status = co_await m_api.get(u"/absensi/status"_s);
        } catch (const core::ApiException &e) {
            // These two statuses mean the source has nothing to offer this user and end with
            // nullopt. Any other failure is thrown on to the caller, so that it is not mistaken
            // for a finished day.
            if (e.status() == 403 || e.status() == 404)
                co_return std::nullopt;
            throw;
        }
        co_return itemsFor(status);
    }

private:
    static std::vector<WorkItem> itemsFor(const core::Json &status)
    {
        // Both references point into status or to the shared null value, so status has to live
        // until the item is built.
        const core::Json &today = personalObject(status, "today");
        const core::Json &schedule = personalObject(personalObject(status, "pegawai"), "jadwal");
        const QDateTime now = core::Clock::instance().now().toLocalTime();
        WorkItem item;
        // Set before the branch because both possible items open the same clock screen with the
        // same label.
        item.route = u"/absensi/clock"_s;
        item.actionLabel = u"Absen"_s;
        // The same key names mean different things in the two objects: in today jam_masuk and
        // jam_pulang are the times actually clocked, in schedule the planned ones. A clocked-in
        // time leads to the question of clocking out.
        if (const auto in = workStr(today, {u"jam_masuk"_s})) {
            const auto out = personalClockToday(schedule, "jam_pulang");
            // Nothing is due once the user clocked out, when the schedule has no readable end, or
            // until half an hour before that end. With an end at 17:00 the item is absent up to
            // and including 16:30:00 and appears after it.
            if (workStr(today, {u"jam_pulang"_s}) || !out || now <= out->addSecs(-30 * 60))
                return {};
            item.id = u"absen-pulang"_s;
            item.title = u"Belum absen pulang"_s;
            item.subtitle =
                u"Masuk %1 · jadwal pulang %2"_s.arg(clockHm(*in), out->toString(u"HH.mm"_s));
            item.glyph = u"logout"_s;
            // Strictly later than the end: at 17:00:00 the item is still Today, a second later it
            // is Overdue.
            item.urgency = now > *out ? Urgency::Overdue : Urgency::Today;
            item.due = out;
            return {item};
        }
        // Reached while no clock-in is recorded. There is no half-hour window here: the item is
        // present from the start of the day, turns Overdue once the planned start has passed, and
        // stays Today without a due time when the schedule gives no start.
        const auto start = personalClockToday(schedule, "jam_masuk");
        item.id = u"absen-masuk"_s;
        item.title = u"Belum absen masuk"_s;
        item.subtitle = start ? u"Jadwal masuk "_s + start->toString(u"HH.mm"_s)
                              : u"Catat kehadiran hari ini"_s;
        item.glyph = u"login"_s;
        item.urgency = start && *start < now ? Urgency::Overdue : Urgency::Today;
        item.due = start;
        return {item};
    }

    // The core:: qualifier is needed: inside the class the bare name finds this function, which
    // would call itself without end.
    static QString clockHm(const QString &text) { return core::clockHm(text); }

    core::VovOda &m_api;
};

// A server time without a zone is in UTC.
QString personalUtcIso(QString text)
{
    // Accepts Z in either case and offsets written as +07, +0700 or +07:00, at the end of the
    // text.
    static const QRegularExpression zoned(u"(Z|[+-]\\d{2}(:?\\d{2})?)$"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    // Trimmed first, since trailing blanks would keep the zone from matching at the end and would
    // count toward the length below.
    text = text.trimmed();
    // The first 10 characters are the date, so its "-10" cannot be taken for an offset. A date
    // alone, or an empty text, is returned without a zone. A text ending in T08:05:00 gains a Z,
    // one ending in T08:05:00+07:00 stays as it is.
    if (text.size() > 10 && !zoned.match(text.mid(10)).hasMatch())
        text += u'Z';
    return text;
}

// Acknowledges one announcement (the action lives in a function, not in a capturing coroutine
// lambda, whose captures would die with the std::function holding it).
QCoro::Task<> personalAcknowledge(core::VovOda *api, QString path)
{
    // If the post throws, the two steps after it are skipped, so the lists reload after a
    // successful acknowledgement. path is taken by value so that the coroutine's frame owns it
    // across this wait.
    co_await api->post(path, core::Json::object());
    // Read here or on the announcements screen, it is the same record: that screen's list and
    // what Home's feed counts load again.
    Q_EMIT home::announcements::AnnouncementsEvents::instance().changed();
    home::HomeSummary::instance().invalidate();
}

// Marks the store's current copy of a reminder done: the tile may be older than the record.
QCoro::Task<> personalMarkDone(QString id)
{
    // A reminder that has left the store since the tile was drawn gives no record, and the action
    // then does nothing.
    if (const auto record = reminders::RemindersStore::instance().byId(id))
        reminders::markDone(*record);
    // There is nothing to wait for; this statement is what makes the function a coroutine, and so
    // lets it return a task without building one.
    co_return;
}

// Lists the announcements that require an acknowledgement and have none yet. Each item carries an
// action that sends it.
class AnnouncementsWorkSource final : public WorkSource
{
public:
    explicit AnnouncementsWorkSource(core::VovOda &api) : m_api(api) {}
    QString key() const override { return u"announcements"_s; }
    QString title() const override { return u"Wajib dibaca"_s; }
    QString glyph() const override { return u"campaign"_s; }
    QColor colorLight() const override { return QColor::fromRgba(0xFFFF451A); }
    QColor colorDark() const override { return QColor::fromRgba(0xFFFF451A); }
    std::optional<QString> allRoute() const override { return u"/announcements"_s; }

    QCoro::Task<WorkItems> load() override
    {
        // The lambdas below capture this pointer instead of the source itself, so an item's action
        // still works after the source is gone. The client has to outlive the items.
        core::VovOda *api = &m_api;
        std::optional<core::Json> answer = co_await m_api.get(u"/announcements"_s);
        co_return workItemsOf(
            std::move(answer), "announcements",
            [api](const core::Json &row) -> std::optional<WorkItem> {
                // An announcement that needs no acknowledgement is left out even if unread, and an
                // acknowledged one disappears at the next load.
                if (!workFlag(row, "require_ack") || workFlag(row, "acked"))
                    return std::nullopt;
                const auto id = workStr(row, {u"id"_s});
                // Unlike in most other sources, a row without an id is dropped: the
                // acknowledgement path is built from it, so the action could not be sent.
                if (!id)
                    return std::nullopt;
                WorkItem item;
                item.id = u"ann-"_s + *id;
                item.title = workStr(row, {u"title"_s}).value_or(u"Pengumuman"_s);
                // created_at is given its zone before workAgo() measures the age, so that a UTC
                // time is not taken for a local one.
                item.subtitle = workJoin(
                    {workStr(row, {u"author_name"_s}).value_or(u"Admin"_s),
                     workAgo(personalUtcIso(workStr(row, {u"created_at"_s}).value_or(QString())))});
                item.glyph = u"mark_email_unread"_s;
                item.urgency = Urgency::Today;
                // Opens the list of announcements, not the single one; the id is used for the item
                // and its action.
                item.route = u"/announcements"_s;
                item.actionLabel = u"Sudah baca"_s;
                const QString path = core::apiPath({u"announcements"_s, *id, u"ack"_s});
                item.onAction = [api, path] { return personalAcknowledge(api, path); };
                return item;
            });
    }

private:
    core::VovOda &m_api;
};

// Lists mail from the needs_reply filter. The age of a message decides its urgency, as there is no
// deadline to go by.
class MailWorkSource final : public WorkSource
{
public:
    explicit MailWorkSource(core::VovOda &api) : m_api(api) {}
    QString key() const override { return u"mail"_s; }
    QString title() const override { return u"Email perlu dibalas"_s; }
    QString glyph() const override { return u"mark_email_unread"_s; }
    QColor colorLight() const override { return QColor::fromRgba(0xFF2F5A9E); }
    QColor colorDark() const override { return QColor::fromRgba(0xFF7FA6E6); }
    std::optional<QString> allRoute() const override { return u"/mail?filter=needs_reply"_s; }
    // Ignores the user and asks the inbox instead. Each state other than Unavailable lets the
    // source load, and load() then finds out whether there is anything to show.
    bool enabled(const core::Me *) const override
    {
        return MailInbox::availability() != MailAvailability::Unavailable;
    }

    QCoro::Task<WorkItems> load() override
    {
        core::Json page;
        try {
            page = co_await MailInbox::inbox(m_api, u"needs_reply"_s, 5);
        } catch (const core::ApiException &e) {
            // A status that says mail is not offered ends with nullopt; other failures go on to
            // the caller.
            if (isNotOfferedStatus(e.status()))
                co_return std::nullopt;
            throw;
        }
        // Without a connected account the result is nullopt, not an empty list, which would read
        // as "no mail to answer". This has to be tested before page is moved below.
        const auto accounts = page.find("accounts");
        if (accounts == page.end() || !accounts->is_array() || accounts->empty())
            co_return std::nullopt;
        // Three days back from now, captured by value for all rows. On a Thursday at 10:00 the
        // limit is Monday at 10:00, and mail dated before that is overdue. It is compared with the
        // parsed date as a moment in time, so the two need not share a zone.
        const QDateTime staleBefore = core::Clock::instance().now().addSecs(-72 * 3600);
        co_return workItemsOf(
            std::move(page), "messages",
            [staleBefore](const core::Json &message) -> std::optional<WorkItem> {
                const QString id = workStr(message, {u"id"_s}).value_or(QString());
                WorkItem item;
                item.id = u"mail-"_s + id;
                // Trimmed before the test, so a subject of blanks also gets the placeholder title.
                const QString subject =
                    workStr(message, {u"subject"_s}).value_or(QString()).trimmed();
                item.title = subject.isEmpty() ? u"(tanpa subjek)"_s : subject;
                item.subtitle =
                    workJoin({senderOf(message),
                              workStr(message, {u"summary"_s}).value_or(QString()).trimmed()});
                item.glyph = u"reply"_s;
                const auto date =
                    core::Dates::parseIso(workStr(message, {u"date"_s}).value_or(QString()));
                // item.due holds the date of the message here, not a deadline. That is why the
                // urgency is set from staleBefore and not by urgencyFor().
                if (date)
                    item.due = date->toLocalTime();
                // A message without a readable date ranks as Today.
                item.urgency = date && *date < staleBefore ? Urgency::Overdue : Urgency::Today;
                item.route = core::apiPath({u"mail"_s, u"messages"_s, id});
                item.actionLabel = u"Balas"_s;
                return item;
            });
    }

private:
    // The sender's trimmed name, else the address; "from" may be a bare address.
    static QString senderOf(const core::Json &message)
    {
        const auto from = message.find("from");
        if (from == message.end())
            return {};
        if (from->is_string())
            return QString::fromStdString(from->get<std::string>()).trimmed();
        // A name made of blanks counts as missing and gives way to the address.
        const QString name = workStr(*from, {u"name"_s}).value_or(QString()).trimmed();
        return name.isEmpty() ? workStr(*from, {u"address"_s}).value_or(QString()).trimmed() : name;
    }

    core::VovOda &m_api;
};

// A source read from a local store: a load syncs the store as it reads it, a read of what is
// held does not.
class LocalWorkSource : public WorkSource
{
public:
    // Marks the sources that can be counted again from their store when it changes, without asking
    // the server.
    bool isLocal() const override { return true; }

    QCoro::Task<WorkItems> load() override
    {
        // The wait comes before items(), which reads the store's content directly and cannot wait
        // for it itself.
        co_await store().ensureLoaded();
        co_return items();
    }

    QCoro::Task<WorkItems> loadHeld() override
    {
        // The argument false is the one difference from load(): it keeps a recount after a store
        // change from starting another sync.
        co_await store().ensureLoaded(false);
        co_return items();
    }

protected:
    // A subclass supplies the store to wait for and the mapping of its content. items() does not
    // go through store(), so both have to refer to the same data, or the wait would be for the
    // wrong store.
    virtual core::OfflineCollection &store() const = 0;
    virtual WorkItems items() const = 0;
};

// Lists open reminders that are overdue or fall due within the next 72 hours, bills among them.
class RemindersWorkSource final : public LocalWorkSource
{
public:
    QString key() const override { return u"reminders"_s; }
    QString title() const override { return u"Pengingat & tagihan"_s; }
    QString glyph() const override { return u"alarm"_s; }
    QColor colorLight() const override { return QColor::fromRgba(0xFF8F5C0E); }
    QColor colorDark() const override { return QColor::fromRgba(0xFFE2A746); }
    std::optional<QString> allRoute() const override { return u"/reminders"_s; }

private:
    core::OfflineCollection &store() const override
    {
        return reminders::RemindersStore::instance();
    }

    WorkItems items() const override
    {
        const QDateTime until = core::Clock::instance().now().addSecs(72 * 3600);
        return mapWorkItems(reminders::openReminders(),
                            [until](const core::Json &reminder) -> std::optional<WorkItem> {
                                const QDateTime due = reminders::dueOf(reminder);
                                // The limit itself is excluded: a reminder due exactly 72 hours
                                // from now is left out, one due a minute earlier is listed. There
                                // is no lower limit, so overdue reminders stay until they are
                                // done.
                                if (due >= until)
                                    return std::nullopt;
                                const QString id = workStr(reminder, {u"id"_s}).value_or(QString());
                                const bool bill = reminders::isBill(reminder);
                                WorkItem item;
                                item.id = u"rem-"_s + id;
                                item.title = workStr(reminder, {u"title"_s}).value_or(QString());
                                item.subtitle = reminders::dueLabel(reminder);
                                item.glyph = reminders::categoryOf(reminder).glyph;
                                item.urgency = urgencyFor(due);
                                item.due = due;
                                QUrlQuery query;
                                query.addQueryItem(u"id"_s, id);
                                // The id travels as an encoded query value, so special characters
                                // in it cannot break up the route.
                                item.route = u"/reminders?"_s + query.toString(QUrl::FullyEncoded);
                                // The label differs for a bill, the action does not: both mark the
                                // reminder done.
                                item.actionLabel = bill ? u"Lunas"_s : u"Selesai"_s;
                                // Captures the id alone, not the reminder, because
                                // personalMarkDone() looks up the current record when the user
                                // acts.
                                item.onAction = [id] { return personalMarkDone(id); };
                                // The amount is read for each reminder but shown for bills alone,
                                // and then only if there is one.
                                if (const auto amount = reminders::amountOf(reminder);
                                    bill && amount)
                                    item.amount = reminders::rupiah(amount);
                                return item;
                            });
    }
};

// Lists pinned notes whose checklist has been left unfinished. A note that is unpinned or
// completed drops out at the next read.
class NotesWorkSource final : public LocalWorkSource
{
public:
    QString key() const override { return u"notes"_s; }
    QString title() const override { return u"Checklist"_s; }
    QString glyph() const override { return u"checklist"_s; }
    QColor colorLight() const override { return QColor::fromRgba(0xFF1B744C); }
    QColor colorDark() const override { return QColor::fromRgba(0xFF4CB884); }
    std::optional<QString> allRoute() const override { return u"/notes"_s; }

private:
    core::OfflineCollection &store() const override { return notes::NotesStore::instance(); }

    WorkItems items() const override
    {
        return mapWorkItems(
            notes::sortedNotes(), [](const core::Json &note) -> std::optional<WorkItem> {
                if (!workFlag(note, "pinned"))
                    return std::nullopt;
                const auto [done, total] = notes::checklistOf(note);
                // Drops notes without a checklist and those with every entry ticked: 0 of 0 and 3
                // of 3 are left out, 2 of 5 stays and reads "2 dari 5 selesai".
                if (total == 0 || done == total)
                    return std::nullopt;
                const QString id = workStr(note, {u"id"_s}).value_or(QString());
                WorkItem item;
                item.id = u"note-"_s + id;
                const QString title = workStr(note, {u"title"_s}).value_or(QString());
                item.title = title.isEmpty() ? u"Checklist tanpa judul"_s : title;
                item.subtitle = u"%1 dari %2 selesai"_s.arg(done).arg(total);
                item.glyph = u"checklist"_s;
                // A checklist has no due time, so it takes a fixed rank. It also has no action of
                // its own: the user opens the note to tick entries.
                item.urgency = Urgency::Later;
                item.route = core::apiPath({u"notes"_s, id});
                return item;
            });
    }
};

} // namespace

// As with the Center sources, the classes are local to this file and the factories create them.
// The client is passed on by reference and must outlive the source.
std::unique_ptr<WorkSource> makeAbsensiWorkSource(core::VovOda &api)
{
    return std::make_unique<AbsensiWorkSource>(api);
}

std::unique_ptr<WorkSource> makeAnnouncementsWorkSource(core::VovOda &api)
{
    return std::make_unique<AnnouncementsWorkSource>(api);
}

std::unique_ptr<WorkSource> makeMailWorkSource(core::VovOda &api)
{
    return std::make_unique<MailWorkSource>(api);
}

// Takes no client, as does the notes factory below: both sources read the process-wide store of
// their kind.
std::unique_ptr<WorkSource> makeRemindersWorkSource()
{
    return std::make_unique<RemindersWorkSource>();
}

std::unique_ptr<WorkSource> makeNotesWorkSource()
{
    return std::make_unique<NotesWorkSource>();
}

} // namespace velto::work
