/*
 * Keeps the fields of a form that creates or edits an event, and sends them. start() loads the
 * context with its audiences and, given an event id, that event, which fill() copies into the
 * fields. The setters change fields and emit changed(). save() runs check() and, only when that
 * finds nothing wrong, detaches send(), which builds its request with body(); body() does not
 * validate and relies on that order. The outcome goes out through toast() and, on success,
 * saved().
 */
#include "features/engagement/event_form_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "features/engagement/engage_activities.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_load.h"
#include "features/engagement/engage_log.h"
#include "features/engagement/engage_people.h"

#include <QPointer>
#include <QUrl>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::engage {

namespace {

struct EventReminderOffer
{
    int minutes;
    const char16_t *label;
};

// The reminders offered, largest first.
constexpr EventReminderOffer kEventReminderOffers[] = {
    {10080, u"1 minggu"}, {1440, u"1 hari"}, {180, u"3 jam"}, {60, u"1 jam"}, {15, u"15 menit"}};

// The map link is outside text opened in a browser: only a web address with a host passes.
bool eventFormWebLink(const QString &text)
{
    // Strict parsing rejects malformed text instead of repairing it. QUrl lowercases the scheme,
    // so "HTTPS" passes too, while a bare host name has no scheme and fails.
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") &&
           !url.host().isEmpty();
}

// An unset time becomes JSON null, which body() keeps when editing and removes when creating.
Json eventFormInstant(const QDateTime &when)
{
    return when.isValid() ? Json(core::utf8(utcInstant(when))) : Json();
}

} // namespace

EventFormState::EventFormState(QObject *parent) : QObject(parent) {}

EventFormState::~EventFormState() = default;

QString EventFormState::view() const
{
    return loadView(bool(m_context), m_error);
}

void EventFormState::start(const QString &eventId)
{
    m_eventId = eventId;
    Q_EMIT changed();
    load();
}

void EventFormState::retry()
{
    // The old failure is cleared and announced before the new attempt, so view() no longer reports
    // it while the load runs.
    m_error.clear();
    Q_EMIT changed();
    load();
}

void EventFormState::load()
{
    // The lambda captures nothing on purpose: it is destroyed when load() returns, while its
    // coroutine may still be suspended. Everything needed is a parameter, which the coroutine
    // frame keeps. The QPointer tells afterwards whether the form still exists.
    auto run = [](QPointer<EventFormState> self, QString id) -> QCoro::Task<> {
        try {
            EngageContext context = co_await EngageApi::instance().context();
            std::optional<EngageEvent> event;
            if (!id.isEmpty())
                event = co_await EngageApi::instance().event(id);
            // One check after both requests is enough, since nothing before this point touches the
            // form.
            if (!self)
                co_return;
            self->m_context = std::make_unique<EngageContext>(std::move(context));
            self->m_error.clear();
            // The event is copied in only once, so a later load cannot overwrite what the user has
            // typed since.
            if (event && !self->m_filled)
                self->fill(*event);
            // Preselects the first audience that is not a conversation when neither the user nor
            // the event has set one. If there is none, the choice stays empty and check() asks for
            // it.
            if (self->m_audience.isEmpty())
                for (const Audience &a : self->m_context->audiences)
                    if (a.type != u"conversation") {
                        self->m_audience = a.toVariant();
                        break;
                    }
        } catch (const std::exception &e) {
            if (!self)
                co_return;
            self->m_error = errText(e);
        }
        Q_EMIT self->changed();
    };
    core::detach(run(this, m_eventId), lcEngage(), "event form load");
}

void EventFormState::fill(const EngageEvent &event)
{
    m_filled = true;
    m_title = event.title;
    m_description = event.description;
    m_place = event.location;
    m_mapUrl = event.mapUrl.value_or(QString());
    m_capacity = event.capacity ? QString::number(*event.capacity) : QString();
    m_kind = event.kind;
    m_start = event.start().value_or(QDateTime());
    m_end = event.end().value_or(QDateTime());
    m_deadline = parseTime(event.signupDeadline).value_or(QDateTime());
    if (event.audience)
        m_audience = event.audience->toVariant();
    if (!event.reminders.isEmpty()) {
        m_reminders.clear();
        // Minutes outside the offered list are kept as well: 30 would have no chip in reminders(),
        // yet body() sends it back.
        for (const qint64 minutes : event.reminders)
            m_reminders.insert(static_cast<int>(minutes));
    }
    Q_EMIT fieldsChanged();
    Q_EMIT filled();
}

void EventFormState::setKind(const QString &kind)
{
    if (kind == m_kind || (kind != u"event" && kind != u"teambuilding"))
        return;
    m_kind = kind;
    Q_EMIT changed();
}

// Maps a key to the member it edits, so setTime() and clearTime() share one lookup. The pointer
// refers into this object; an unknown key gives null, which both callers ignore.
QDateTime *EventFormState::timeFor(const QString &key)
{
    if (key == u"start")
        return &m_start;
    if (key == u"end")
        return &m_end;
    if (key == u"deadline")
        return &m_deadline;
    return nullptr;
}

void EventFormState::setTime(const QString &key, const QDateTime &when)
{
    QDateTime *slot = timeFor(key);
    if (!slot || !when.isValid())
        return;
    *slot = when;
    Q_EMIT changed();
}

void EventFormState::clearTime(const QString &key)
{
    QDateTime *slot = timeFor(key);
    // The start is required: it has no clear button and is never emptied.
    if (!slot || slot == &m_start)
        return;
    *slot = QDateTime();
    Q_EMIT changed();
}

// Proposes where the picker opens; nothing is stored until setTime(). With a start of 10 May
// 09:00, an unset end suggests 11:00 that day (7200 s later) and an unset deadline 9 May 09:00
// (86400 s earlier). Without a start either one yields an invalid time.
QDateTime EventFormState::pickerStart(const QString &key) const
{
    if (key == u"start")
        return m_start;
    if (key == u"end")
        return m_end.isValid() ? m_end : m_start.isValid() ? m_start.addSecs(7200) : QDateTime();
    if (key == u"deadline")
        return m_deadline.isValid() ? m_deadline
               : m_start.isValid()  ? m_start.addSecs(-86400)
                                    : QDateTime();
    return {};
}

QVariantList EventFormState::timeRows() const
{
    // Once a time is set it becomes the title and the label moves to the subtitle; until then the
    // label is the title and the subtitle is empty.
    const auto row = [](const QString &key, const QString &glyph, const QString &label,
                        const QDateTime &value, bool optional) {
        const bool set = value.isValid();
        return QVariantMap{
            {u"key"_s, key},
            {u"glyph"_s, glyph},
            {u"label"_s, label},
            {u"set"_s, set},
            {u"optional"_s, optional},
            {u"title"_s, set ? core::formatDate(value.toString(Qt::ISODate), true) : label},
            {u"subtitle"_s, set ? label : QString()}};
    };
    return {
        row(u"start"_s, u"play_circle"_s, u"Waktu mulai"_s, m_start, false),
        row(u"end"_s, u"stop_circle"_s, u"Waktu selesai (opsional)"_s, m_end, true),
        row(u"deadline"_s, u"how_to_reg"_s, u"Batas pendaftaran (opsional)"_s, m_deadline, true)};
}

QVariantList EventFormState::audiences() const
{
    QVariantList offered;
    if (m_context)
        for (const Audience &a : m_context->audiences)
            offered.append(a.toVariant());
    return offered;
}

void EventFormState::chooseAudience(const QVariantMap &audience)
{
    // A map without a type is no usable audience, so the current choice stays.
    if (audience.value(u"type"_s).toString().isEmpty())
        return;
    m_audience = audience;
    Q_EMIT changed();
}

QVariantList EventFormState::reminders() const
{
    QVariantList chips;
    for (const EventReminderOffer &offer : kEventReminderOffers)
        chips.append(QVariantMap{{u"minutes"_s, offer.minutes},
                                 {u"label"_s, QString::fromUtf16(offer.label) + u" sebelum"_s},
                                 {u"chosen"_s, m_reminders.contains(offer.minutes)}});
    return chips;
}

void EventFormState::toggleReminder(int minutes)
{
    // remove() reports whether the value was there, so one call both tests and switches off; only
    // a missing value is inserted.
    if (!m_reminders.remove(minutes))
        m_reminders.insert(minutes);
    Q_EMIT changed();
}

// Returns the first problem found, or an empty string when the form can be sent. The start is
// tested before the end and the deadline because both are compared with it.
QString EventFormState::check() const
{
    if (m_title.trimmed().isEmpty())
        return u"Isi judul acara"_s;
    if (!m_start.isValid())
        return u"Atur waktu mulai"_s;
    if (m_end.isValid() && m_end <= m_start)
        return u"Waktu selesai harus setelah waktu mulai"_s;
    if (m_deadline.isValid() && m_deadline > m_start)
        return u"Batas pendaftaran harus sebelum acara dimulai"_s;
    const QString capacity = m_capacity.trimmed();
    bool number = false;
    // toLongLong() gives 0 for text that is no number or does not fit, so "abc", "0" and "-3" all
    // fail here while "25" passes. Empty text is allowed and means no capacity.
    if (!capacity.isEmpty() && (capacity.toLongLong(&number) <= 0 || !number))
        return u"Kuota harus angka lebih dari 0"_s;
    const QString link = m_mapUrl.trimmed();
    if (!link.isEmpty() && !eventFormWebLink(link))
        return u"Tautan peta harus diawali http(s)://"_s;
    if (m_audience.isEmpty())
        return u"Pilih siapa yang diundang"_s;
    return {};
}

Json EventFormState::body() const
{
    const QString link = m_mapUrl.trimmed();
    const QString capacity = m_capacity.trimmed();
    QList<int> reminders(m_reminders.begin(), m_reminders.end());
    // The set has no defined order, so the minutes are sorted largest first: 60 and 1440 are sent
    // as [1440, 60].
    std::sort(reminders.begin(), reminders.end(), std::greater<>());
    Json minutes = Json::array();
    for (const int m : reminders)
        minutes.push_back(m);

    Json body = Json::object();
    body["title"] = core::utf8(m_title.trimmed());
    body["description"] = core::utf8(m_description.trimmed());
    body["kind"] = core::utf8(m_kind);
    body["startsAt"] = eventFormInstant(m_start);
    body["endsAt"] = eventFormInstant(m_end);
    body["location"] = core::utf8(m_place.trimmed());
    body["mapUrl"] = link.isEmpty() ? Json() : Json(core::utf8(link));
    body["capacity"] = capacity.isEmpty() ? Json() : Json(capacity.toLongLong());
    body["signupDeadline"] = eventFormInstant(m_deadline);
    body["audience"] = Audience::fromVariant(m_audience).toJson();
    body["reminders"] = std::move(minutes);
    // A new event leaves out what is unset, while an edit sends it as null: without an end time,
    // creating has no "endsAt" and editing has "endsAt": null. erase() returns the next iterator,
    // so the loop must not advance again after it.
    if (!editing())
        for (auto it = body.begin(); it != body.end();)
            it = it->is_null() ? body.erase(it) : std::next(it);
    return body;
}

void EventFormState::save()
{
    if (m_saving)
        return;
    const QString failure = check();
    if (!failure.isEmpty()) {
        Q_EMIT toast(failure, true);
        return;
    }
    core::detach(send(), lcEngage(), "event save");
}

QCoro::Task<> EventFormState::send()
{
    QPointer<EventFormState> self(this);
    // Set before the first suspension, so save() ignores further presses until the request has
    // ended.
    m_saving = true;
    Q_EMIT changed();
    // The request, the mode and the id are taken before waiting, so edits made meanwhile do not
    // affect this save.
    Json request = body();
    const bool creating = !editing();
    const QString id = m_eventId;
    try {
        EngageEvent event;
        if (creating)
            event = co_await EngageApi::instance().createEvent(std::move(request));
        else
            event = co_await EngageApi::instance().updateEvent(id, std::move(request));
        if (!self)
            co_return;
        // The saving state ends before saved() goes out, since a handler may close the form.
        // Returning right after that signal means no member is touched once the form could be
        // gone.
        m_saving = false;
        Q_EMIT changed();
        Q_EMIT toast(creating ? u"Acara dibuat — undangan dikirim"_s : u"Acara diperbarui"_s,
                     false);
        // Only a newly created event with an id gives a location to open; after an update the text
        // is empty.
        Q_EMIT saved(creating && !event.id.isEmpty()
                         ? u"/engage/events/"_s + core::pathSegment(event.id)
                         : QString());
        co_return;
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        Q_EMIT toast(errText(e), true);
    }
    // Reached only after a failure: the fields are untouched, so the user can correct them and
    // save again.
    m_saving = false;
    Q_EMIT changed();
}

} // namespace velto::engage

#include "moc_event_form_state.cpp"
