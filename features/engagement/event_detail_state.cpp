/*
 * Holds one event and turns it into the maps and lists an event screen shows. Data enters through
 * fetch() and onLoaded(), or through adopt() when an action's reply brings the event's new state;
 * both ways replace m_event and emit changed(), after which the view data is built afresh from it.
 * Until m_event is set, that data is empty and the actions do nothing. Answers are guarded by
 * m_sending, while cancelling and manual check-in share m_acting, so one of those two waits for
 * the other to end.
 */
#include "features/engagement/event_detail_state.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/ui/external_links.h"
#include "features/engagement/engage_activities.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_log.h"
#include "features/engagement/event_view.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

namespace {

using EventBox = std::shared_ptr<const EngageEvent>;

// The texts are UTF-16 literals so that the table can be constexpr; buttons() converts them to
// QString. status is compared with the stored answer as well as handed to the view.
struct RsvpChoice
{
    const char16_t *status;
    const char16_t *label;
    const char16_t *glyph;
};

constexpr RsvpChoice kRsvpChoices[] = {
    {u"going", u"Hadir", u"check_circle_outline"},
    {u"maybe", u"Mungkin", u"help_outline"},
    {u"declined", u"Tidak", u"highlight_off"},
};

// Words the toast from the request and the reply together: a "going" that comes back as "waitlist"
// means the places were taken, so the user hears about the queue instead of being welcomed. A
// status other than "going" and "maybe" gets the last text.
QString rsvpToast(const QString &status, const EngageEvent &reply)
{
    if (status == u"going" && reply.myRsvp == u"waitlist"_s)
        return u"Kuota penuh — kamu masuk daftar tunggu. Kami kabari bila ada tempat."_s;
    if (status == u"going")
        return u"Sampai jumpa di acara! 🎉"_s;
    if (status == u"maybe")
        return u"Dicatat: mungkin hadir"_s;
    return u"Dicatat: tidak hadir"_s;
}

} // namespace

EventDetailState::EventDetailState(QObject *parent) : EngageLoader(parent) {}

EventDetailState::~EventDetailState() = default;

// Wraps the event in a shared pointer to const, so copies of the QVariant share one event instead
// of duplicating its lists. onLoaded() must unpack it as the same EventBox type; asking for
// another type would yield a null box.
QCoro::Task<QVariant> EventDetailState::fetch()
{
    const QString id = m_id;
    const EngageEvent event = co_await EngageApi::instance().event(id);
    co_return QVariant::fromValue(EventBox(std::make_shared<const EngageEvent>(event)));
}

void EventDetailState::onLoaded()
{
    // The copy makes m_event independent of the loader's shared data. A null box leaves the
    // previous event in place.
    if (const EventBox box = data().value<EventBox>())
        m_event = std::make_unique<EngageEvent>(*box);
    Q_EMIT changed();
}

// Takes an action's reply as the new state without another fetch. m_event and the loader's data
// are replaced together; otherwise the loader would still hold the event from before the action.
void EventDetailState::adopt(const EngageEvent &event)
{
    m_event = std::make_unique<EngageEvent>(event);
    setData(QVariant::fromValue(EventBox(std::make_shared<const EngageEvent>(event))));
    Q_EMIT changed();
}

QVariantMap EventDetailState::hero() const
{
    if (!m_event)
        return {};
    const EngageEvent &e = *m_event;
    QVariantList chips;
    chips.append(QVariantMap{{u"text"_s, e.teambuilding() ? u"Team building"_s : u"Acara"_s},
                             {u"tone"_s, u"kraft"_s}});
    // Cancelled is tested first, so a cancelled event whose time has passed gets only the
    // "Dibatalkan" chip.
    if (e.cancelled)
        chips.append(QVariantMap{{u"text"_s, u"Dibatalkan"_s}, {u"tone"_s, u"cancelled"_s}});
    else if (e.past())
        chips.append(QVariantMap{{u"text"_s, u"Selesai"_s}, {u"tone"_s, u"done"_s}});
    return {{u"chips"_s, chips},
            {u"title"_s, e.title},
            {u"timeText"_s, eventTimeText(e)},
            {u"location"_s, e.location},
            {u"organizer"_s, u"Penyelenggara: "_s + e.organizer.name},
            {u"mapLink"_s, e.mapLink().value_or(QString())}};
}

QVariantMap EventDetailState::attendance() const
{
    if (!m_event)
        return {};
    const EngageEvent &e = *m_event;
    // A missing capacity becomes 0, which below means no limit: a plain headline, no bar, and full
    // stays false.
    const qint64 capacity = e.capacity.value_or(0);
    const qint64 going = e.counts.going;
    QStringList line;
    if (e.counts.maybe > 0)
        line.append(QString::number(e.counts.maybe) + u" mungkin"_s);
    if (e.counts.waitlist > 0)
        line.append(QString::number(e.counts.waitlist) + u" di daftar tunggu"_s);
    if (e.signupDeadline)
        line.append(u"daftar s.d. "_s + core::formatDate(*e.signupDeadline, true));
    QString rsvp = u"none"_s;
    // A cancelled or past event keeps "none". When sign-up has closed, only a user without an
    // answer sees "closed"; one who has answered keeps the buttons.
    if (!e.cancelled && !e.past())
        rsvp = e.signupClosed() && !e.myRsvp ? u"closed"_s : u"buttons"_s;
    // With 12 going and a capacity of 30 the headline is "12/30 tempat terisi" and fill is 0.4.
    // The clamp holds the bar at 1.0 when more people are going than there are places, such as 33
    // of 30. The capacity test before the division also avoids dividing by zero.
    return {
        {u"headline"_s, capacity >= 1 ? QString::number(going) + u'/' + QString::number(capacity) +
                                            u" tempat terisi"_s
                                      : QString::number(going) + u" orang hadir"_s},
        {u"checkins"_s, e.counts.checkedIn},
        {u"hasBar"_s, capacity >= 1},
        {u"fill"_s, capacity >= 1 ? std::clamp(double(going) / double(capacity), 0.0, 1.0) : 0.0},
        {u"full"_s, capacity >= 1 && going >= capacity},
        {u"line"_s, line.join(u" · "_s)},
        {u"rsvp"_s, rsvp},
        {u"waitNote"_s, rsvp == u"buttons" && e.myRsvp == u"waitlist"_s}};
}

QVariantList EventDetailState::buttons() const
{
    QVariantList list;
    if (!m_event)
        return list;
    // The answer being sent takes precedence over the stored one, so a press shows at once. If the
    // request fails, m_sending is cleared and the stored answer shows again.
    const QString shown = m_sending.isEmpty() ? m_event->myRsvp.value_or(QString()) : m_sending;
    for (const RsvpChoice &c : kRsvpChoices) {
        const QString status = QString::fromUtf16(c.status);
        // The waiting list has no button of its own: a user on it asked to come, so "going" is the
        // one highlighted.
        const bool selected = status == shown || (status == u"going" && shown == u"waitlist");
        list.append(QVariantMap{{u"status"_s, status},
                                {u"label"_s, QString::fromUtf16(c.label)},
                                {u"glyph"_s, QString::fromUtf16(c.glyph)},
                                {u"selected"_s, selected},
                                {u"busy"_s, status == m_sending}});
    }
    return list;
}

QVariantMap EventDetailState::blocks() const
{
    if (!m_event)
        return {};
    const EngageEvent &e = *m_event;
    const bool open = !e.cancelled && !e.past();
    // cancelText is filled for every event and only has meaning together with cancelled. prompt
    // needs the exact answer "going", so a user on the waiting list does not get it.
    return {{u"cancelled"_s, e.cancelled},
            {u"cancelText"_s, e.cancelReason && !e.cancelReason->isEmpty()
                                  ? u"Acara ini dibatalkan: "_s + *e.cancelReason
                                  : u"Acara ini dibatalkan."_s},
            {u"prompt"_s, open && e.myRsvp == u"going"_s && !e.myCheckedIn},
            {u"checkedIn"_s, e.myCheckedIn},
            {u"organiser"_s, e.canManage && !e.cancelled},
            {u"canManage"_s, e.canManage && !e.cancelled},
            {u"description"_s, e.description},
            {u"conversationId"_s, e.conversationId.value_or(QString())}};
}

QVariantList EventDetailState::infoRows() const
{
    QVariantList rows;
    if (!m_event)
        return rows;
    const EngageEvent &e = *m_event;
    if (e.audience)
        rows.append(QVariantMap{{u"glyph"_s, e.audience->icon()},
                                {u"title"_s, e.audience->label},
                                {u"subtitle"_s, u"Diundang"_s},
                                {u"kind"_s, u"audience"_s}});
    if (!e.reminders.isEmpty()) {
        QStringList labels;
        for (const qint64 m : e.reminders)
            labels.append(reminderLabel(m));
        rows.append(QVariantMap{{u"glyph"_s, u"notifications_none"_s},
                                {u"title"_s, labels.join(u" & "_s)},
                                {u"subtitle"_s, u"Pengingat sebelum acara"_s},
                                {u"kind"_s, u"reminders"_s}});
    }
    if (e.conversationId)
        rows.append(QVariantMap{{u"glyph"_s, u"forum"_s},
                                {u"title"_s, u"Buka grup VeChat"_s},
                                {u"subtitle"_s, QString()},
                                {u"kind"_s, u"chat"_s}});
    return rows;
}

QVariantList EventDetailState::segments() const
{
    if (!m_event)
        return {};
    // These numbers are the sizes of the attendee lists, not the counts that attendance() uses.
    // The values 0 to 2 are the ones setTab() accepts and attendees() selects by.
    return {QVariantMap{{u"value"_s, 0},
                        {u"label"_s, u"Hadir "_s + QString::number(m_event->going.size())}},
            QVariantMap{{u"value"_s, 1},
                        {u"label"_s, u"Mungkin "_s + QString::number(m_event->maybe.size())}},
            QVariantMap{{u"value"_s, 2},
                        {u"label"_s, u"Tunggu "_s + QString::number(m_event->waitlist.size())}}};
}

void EventDetailState::setTab(int tab)
{
    if (tab == m_tab || tab < 0 || tab > 2)
        return;
    m_tab = tab;
    Q_EMIT changed();
}

QVariantList EventDetailState::attendees() const
{
    QVariantList rows;
    if (!m_event)
        return rows;
    const EngageEvent &e = *m_event;
    const QList<EPerson> &people = m_tab == 0 ? e.going : m_tab == 1 ? e.maybe : e.waitlist;
    for (const EPerson &p : people) {
        // The is_object() test has to come first, because nlohmann's value() throws when called on
        // anything but an object. A missing "checkedIn" counts as false.
        const bool verified = m_tab == 0 && p.raw.is_object() && p.raw.value("checkedIn", false);
        rows.append(
            QVariantMap{{u"sub"_s, p.sub},
                        {u"person"_s, p.toVariant()},
                        {u"name"_s, p.name},
                        {u"subtitle"_s, p.subtitle()},
                        {u"verified"_s, verified},
                        {u"canCheckin"_s, m_tab == 0 && !verified && e.canManage && !e.cancelled}});
    }
    return rows;
}

QString EventDetailState::firstName(const QString &sub) const
{
    if (m_event)
        for (const EPerson &p : m_event->going)
            if (p.sub == sub)
                return p.firstName();
    return {};
}

// m_sending is set before the request starts, so a second press is ignored and the pressed button
// shows as busy. A user on the waiting list can still press "going", because the stored answer is
// then "waitlist" and differs.
void EventDetailState::rsvp(const QString &status)
{
    if (!m_event || !m_sending.isEmpty() || m_event->myRsvp == status)
        return;
    m_sending = status;
    Q_EMIT changed();
    core::detach(runRsvp(status), lcEngage(), "event rsvp");
}

// status is taken by value because the coroutine goes on after rsvp() has returned, when a
// reference to the caller's string could dangle.
QCoro::Task<> EventDetailState::runRsvp(QString status)
{
    QPointer<EventDetailState> self(this);
    const QString id = m_id;
    try {
        const EngageEvent reply = co_await EngageApi::instance().rsvp(id, status);
        if (!self)
            co_return;
        // Must precede adopt(), whose changed() makes the view read buttons() again: it then shows
        // the answer from the reply, possibly "waitlist", with no busy mark.
        m_sending.clear();
        adopt(reply);
        Q_EMIT toast(rsvpToast(status, reply), false);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        Q_EMIT toast(errText(e), true);
    }
    m_sending.clear();
    Q_EMIT changed();
}

void EventDetailState::openMap()
{
    if (m_event)
        if (const auto link = m_event->mapLink())
            (void)core::openExternal(*link);
}

void EventDetailState::cancelEvent(const QString &reason)
{
    if (!m_event || m_acting)
        return;
    core::detach(runCancel(reason.trimmed()), lcEngage(), "event cancel");
}

QCoro::Task<> EventDetailState::runCancel(QString reason)
{
    QPointer<EventDetailState> self(this);
    // A QCoro task runs at once up to its first suspension, so the flag is set before
    // cancelEvent() returns and a second call finds it.
    m_acting = true;
    const QString id = m_id;
    try {
        const EngageEvent reply = co_await EngageApi::instance().cancelEvent(id, reason);
        if (!self)
            co_return;
        adopt(reply);
        Q_EMIT toast(u"Acara dibatalkan. Peserta diberi tahu."_s, false);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        Q_EMIT toast(errText(e), true);
    }
    m_acting = false;
}

void EventDetailState::checkinPerson(const QString &sub)
{
    if (!m_event || m_acting)
        return;
    // The name is looked up before the request, since the reply or a reload replaces m_event and
    // its going list.
    core::detach(runCheckin(sub, firstName(sub)), lcEngage(), "event manual check-in");
}

QCoro::Task<> EventDetailState::runCheckin(QString sub, QString name)
{
    QPointer<EventDetailState> self(this);
    m_acting = true;
    const QString id = m_id;
    try {
        const std::optional<EngageEvent> reply =
            co_await EngageApi::instance().checkinPerson(id, sub);
        if (!self)
            co_return;
        // Without an event in the reply the whole event is loaded again. m_acting stays set
        // meanwhile, so no other action starts on the old data.
        if (reply)
            adopt(*reply);
        else
            co_await load();
        // load() can suspend as well, so the object may have gone since the check above.
        if (!self)
            co_return;
        Q_EMIT toast(name + u" sudah check-in"_s, false);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        Q_EMIT toast(errText(e), true);
    }
    m_acting = false;
}

} // namespace velto::engage

#include "moc_event_detail_state.cpp"
