/*
 * Feeds the reminders list view from the shared RemindersStore and passes the user's actions back
 * to it. The only state of its own used here is the chosen segment; sections, summary and sync
 * text are worked out from the store on each read, and changed tells the view to read again. start
 * waits for the store to load before it looks at the location, then asks for the editor through
 * editRequested. done and undo report a failed change through failed instead of letting the
 * exception out.
 */
#include "features/reminders/reminders_list_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "core/theme/velto_palette.h"
#include "features/reminders/reminder.h"
#include "features/reminders/reminder_list.h"
#include "features/reminders/reminders_store.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <algorithm>

// The category is defined at global scope in the scheduler's source, so this declaration has to
// stay outside the namespace to name the same one.
Q_DECLARE_LOGGING_CATEGORY(lcReminders)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::reminders {
RemindersListState::RemindersListState(QObject *parent) : QObject(parent)
{
    // The store's signal is forwarded as this object's own, so any change to the collection makes
    // the view read all the properties again.
    connect(&RemindersStore::instance(), &core::OfflineCollection::changed, this,
            &RemindersListState::changed);
    // The tiles' category colours are made in the palette of the moment they are read.
    connect(&core::VeltoColors::instance(), &core::VeltoColors::paletteChanged, this,
            &RemindersListState::changed);
}

bool RemindersListState::isLoaded() const
{
    return RemindersStore::instance().isLoaded();
}

void RemindersListState::setSegment(int segment)
{
    // Clamping comes before the comparison, so 7 while segment 3 is shown counts as no change and
    // emits nothing.
    segment = std::clamp(segment, 0, 3);
    if (segment == m_segment)
        return;
    m_segment = segment;
    Q_EMIT changed();
}

QVariantList RemindersListState::sections() const
{
    // One clock reading serves the whole list, so no record is judged against a later moment than
    // its neighbours.
    const QDateTime now = core::Clock::instance().now();
    if (m_segment == 3) {
        std::vector<Json> done;
        for (const Json &record : RemindersStore::instance().items())
            if (record.value("done", false) == true)
                done.push_back(record);
        // The stamps are compared as text, newest first, which follows time only while they share
        // one sortable format. Records with equal stamps keep the store's order.
        std::ranges::stable_sort(done, [](const Json &a, const Json &b) {
            return core::stringMember(a, "done_at") > core::stringMember(b, "done_at");
        });
        return section(u"Selesai"_s, done, false, now);
    }
    std::vector<Json> shown;
    for (const Json &record : RemindersStore::open()) {
        const bool bill = isBill(record);
        // Segment 0 shows all open records, 1 only bills and 2 only those that are not bills;
        // segment 3 was handled above.
        if (m_segment == 0 || (m_segment == 1 && bill) || (m_segment == 2 && !bill))
            shown.push_back(record);
    }
    return groupedSections(shown, now);
}

QVariantMap RemindersListState::summary() const
{
    // The figures cover all open records, whichever segment is chosen.
    return billsSummary(RemindersStore::open(), core::Clock::instance().now());
}

int RemindersListState::pendingCount() const
{
    return RemindersStore::instance().pendingCount();
}

bool RemindersListState::isSyncing() const
{
    return RemindersStore::instance().isSyncing();
}

bool RemindersListState::isOffline() const
{
    return RemindersStore::instance().isOffline();
}

QString RemindersListState::syncText() const
{
    // Being offline wins over the pending count: with 3 changes waiting, the offline text shows,
    // and only once online does it become "Menyinkronkan 3 perubahan…".
    if (isOffline())
        return u"Offline · perubahan disimpan & dikirim saat online"_s;
    const int pending = pendingCount();
    if (pending > 0)
        return u"Menyinkronkan "_s + QString::number(pending) + u" perubahan…"_s;
    return {};
}

QVariantMap RemindersListState::empty() const
{
    // The done segment offers no action: its action text is empty, and the actionGlyph and kind
    // keys are absent.
    if (m_segment == 3)
        return {{u"glyph"_s, u"task_alt"_s},
                {u"title"_s, u"Belum ada yang selesai"_s},
                {u"message"_s, u"Pengingat & tagihan yang Anda centang akan muncul di sini."_s},
                {u"action"_s, QString()}};
    if (m_segment == 1)
        return {
            {u"glyph"_s, u"receipt_long"_s},
            {u"title"_s, u"Tidak ada tagihan"_s},
            {u"message"_s,
             u"Catat tagihan listrik, internet, cicilan — kami ingatkan sebelum jatuh tempo."_s},
            {u"action"_s, u"Catat tagihan"_s},
            {u"actionGlyph"_s, u"add_card"_s},
            {u"kind"_s, u"bill"_s}};
    // Segments 0 and 2 share this text.
    return {
        {u"glyph"_s, u"alarm_off"_s},
        {u"title"_s, u"Tidak ada pengingat"_s},
        {u"message"_s, u"Tambahkan pengingat; notifikasi tetap berbunyi walau aplikasi ditutup."_s},
        {u"action"_s, u"Tambah pengingat"_s},
        {u"actionGlyph"_s, u"alarm_add"_s},
        {u"kind"_s, QString()}};
}

void RemindersListState::start(const QString &location)
{
    core::detach(runStart(location), lcReminders(), "load reminders");
}

// The location is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle after the wait.
QCoro::Task<> RemindersListState::runStart(QString location)
{
    QPointer<RemindersListState> self(this);
    co_await RemindersStore::ensureLoaded();
    // The object may be destroyed during the wait, so no member may be touched or signal emitted
    // before this check.
    if (!self)
        co_return;
    // The query stays encoded until it is split, so an escaped separator remains part of its
    // value: "id=a%26b" yields the id "a&b".
    const QUrlQuery query(QUrl(location).query(QUrl::FullyEncoded));
    // A new record takes precedence when the location carries both new=1 and an id.
    if (query.queryItemValue(u"new"_s, QUrl::FullyDecoded) == u"1"_s) {
        Q_EMIT editRequested(QString(), query.queryItemValue(u"kind"_s, QUrl::FullyDecoded));
        co_return;
    }
    const QString id = query.queryItemValue(u"id"_s, QUrl::FullyDecoded);
    // An id the store does not hold is ignored, so an old link just shows the list. The lookup
    // relies on the load awaited above.
    if (!id.isEmpty() && RemindersStore::instance().byId(id))
        Q_EMIT editRequested(id, QString());
}

void RemindersListState::refresh()
{
    core::detach(RemindersStore::instance().refresh(), lcReminders(), "refresh reminders");
}

void RemindersListState::done(const QString &id)
{
    const auto record = RemindersStore::instance().byId(id);
    if (!record)
        return;
    try {
        // The toast signal comes only after this returns without throwing, so a change that failed
        // is not announced as done.
        markDone(*record);
    } catch (const std::exception &e) {
        qCWarning(lcReminders) << "mark done:" << e.what();
        Q_EMIT failed(QString::fromUtf16(kChangeNotStored));
        return;
    }
    // The id goes along with the toast because undo needs it to find the record again.
    Q_EMIT doneShown(doneToast(*record), id);
}

// Mirrors done, but success emits no signal from here; an unknown id is ignored in the same way.
void RemindersListState::undo(const QString &id)
{
    const auto record = RemindersStore::instance().byId(id);
    if (!record)
        return;
    try {
        undoDone(*record);
    } catch (const std::exception &e) {
        qCWarning(lcReminders) << "undo done:" << e.what();
        Q_EMIT failed(QString::fromUtf16(kChangeNotStored));
    }
}

} // namespace velto::reminders

#include "moc_reminders_list_state.cpp"
