/*
 * Collects the input for a new poll, checks it and sends it. start sets a chat as the audience if
 * one is given, then load fetches the context that says which audiences are offered and whether
 * company-wide publishing is allowed. Edits go straight into members, with m_audience holding the
 * current audience as a map and m_people the individually picked recipients. save runs check, and
 * only when that finds nothing does send build the JSON with body and create the poll. A
 * successful send ends in created, which carries the new poll's path or an empty string.
 */
#include "features/engagement/poll_form_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_models.h"
#include "features/engagement/engage_activities.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_load.h"
#include "features/engagement/engage_log.h"
#include "features/engagement/engage_people.h"

#include <QPointer>
#include <QSet>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::engage {

namespace {

// The form reads the time through this one place, so the suggested deadline and the check for a
// past one follow the same clock.
QDateTime pollFormNow()
{
    return core::Clock::instance().now();
}

} // namespace

PollFormState::PollFormState(QObject *parent) : QObject(parent) {}

PollFormState::~PollFormState() = default;

QString PollFormState::view() const
{
    return loadView(bool(m_context), m_error);
}

// The chat audience is set before load runs, because load picks a default only when m_audience is
// still empty. Without a name, a placeholder label is shown while lookUpName searches for the real
// one.
void PollFormState::start(const QString &conversation, const QString &name)
{
    if (!conversation.isEmpty()) {
        m_conversation = conversation;
        m_audience =
            Audience{u"conversation"_s, conversation, name.isEmpty() ? u"Chat VeChat"_s : name}
                .toVariant();
        if (name.isEmpty())
            core::detach(lookUpName(conversation), lcEngage(), "poll chat name");
    }
    Q_EMIT changed();
    load();
}

QCoro::Task<> PollFormState::lookUpName(QString id)
{
    QPointer<PollFormState> self(this);
    try {
        const std::vector<chat::Conversation> all =
            co_await chat::ChatApi::instance().conversations();
        // The user may have chosen another audience during the wait. Comparing the ref keeps the
        // chat's name from being written over that audience's label.
        if (!self || self->m_audience.value(u"ref"_s).toString() != id)
            co_return;
        for (const chat::Conversation &c : all)
            if (c.id() == id && !c.name().isEmpty()) {
                self->m_audience[u"label"_s] = c.name();
                Q_EMIT self->changed();
                co_return;
            }
    } catch (const std::exception &e) {
        // The chat's name is only a label: the form works without it.
        qCDebug(lcEngage) << "chat name look-up failed:" << e.what();
    }
}

void PollFormState::retry()
{
    m_error.clear();
    Q_EMIT changed();
    load();
}

void PollFormState::load()
{
    loadFormContext(
        this, m_context, m_error,
        [this] {
            if (m_audience.isEmpty())
                fallBackAudience();
        },
        [this] { Q_EMIT changed(); }, "poll form context");
}

// Offers the context's audiences in their order. If company publishing is allowed and no
// "project_staff" entry came with them, one is appended; the flag prevents listing it twice.
QVariantList PollFormState::audiences() const
{
    QVariantList offered;
    if (!m_context)
        return offered;
    bool projectStaff = false;
    for (const Audience &a : m_context->audiences) {
        offered.append(a.toVariant());
        projectStaff = projectStaff || a.type == u"project_staff";
    }
    if (m_context->canPublishCompany && !projectStaff)
        offered.append(
            Audience{u"project_staff"_s, std::nullopt, u"Semua pegawai projek"_s}.toVariant());
    return offered;
}

// Takes the first offered audience that is not a chat. Clearing first means that m_audience ends
// up empty when nothing fits, and check then asks for an audience.
void PollFormState::fallBackAudience()
{
    m_audience.clear();
    for (const QVariant &a : audiences())
        if (a.toMap().value(u"type"_s) != u"conversation"_s) {
            m_audience = a.toMap();
            return;
        }
}

bool PollFormState::canPublishCompany() const
{
    return m_context && m_context->canPublishCompany;
}

QVariantMap PollFormState::audience() const
{
    return m_audience;
}

QVariantMap PollFormState::rules() const
{
    return {{u"multi"_s, m_multi},
            {u"anonymous"_s, m_anonymous},
            {u"allowOther"_s, m_allowOther},
            {u"allowChange"_s, m_allowChange},
            {u"campaign"_s, m_campaign},
            {u"resultsVisibility"_s, m_resultsVisibility},
            {u"remindHours"_s, m_remindHours}};
}

// Values are filtered here, so a visibility or reminder outside the listed ones keeps the previous
// setting: 24 is stored, 5 is ignored. changed goes out in either case.
void PollFormState::setRule(const QString &key, const QVariant &value)
{
    if (key == u"multi")
        m_multi = value.toBool();
    else if (key == u"anonymous")
        m_anonymous = value.toBool();
    else if (key == u"allowOther")
        m_allowOther = value.toBool();
    else if (key == u"allowChange")
        m_allowChange = value.toBool();
    else if (key == u"campaign")
        m_campaign = value.toBool();
    else if (key == u"resultsVisibility") {
        const QString v = value.toString();
        if (v == u"live" || v == u"after_vote" || v == u"after_close")
            m_resultsVisibility = v;
    } else if (key == u"remindHours") {
        const int h = value.toInt();
        if (h == 0 || h == 1 || h == 3 || h == 24 || h == 48)
            m_remindHours = h;
    }
    Q_EMIT changed();
}

// Stores the text without a signal; optionsChanged is emitted only when a row is added or removed.
// Positions outside the list are ignored.
void PollFormState::setOption(int position, const QString &text)
{
    if (position < 0 || position >= m_options.size() || m_options.at(position) == text)
        return;
    m_options[position] = text;
}

void PollFormState::addOption()
{
    if (m_options.size() >= kMaxOptions)
        return;
    m_options.append(QString());
    Q_EMIT optionsChanged();
}

// The list never shrinks below kMinOptions rows, though rows may be blank; check counts the filled
// ones.
void PollFormState::removeOption(int position)
{
    if (m_options.size() <= kMinOptions || position < 0 || position >= m_options.size())
        return;
    m_options.removeAt(position);
    Q_EMIT optionsChanged();
}

QVariantMap PollFormState::deadlineRow() const
{
    if (!m_deadline.isValid())
        return {{u"set"_s, false},
                {u"title"_s, u"Tanpa batas waktu"_s},
                {u"subtitle"_s, u"Ketuk untuk mengatur — setelah ditutup suara terkunci"_s}};
    return {{u"set"_s, true},
            {u"title"_s, u"Ditutup "_s + core::formatDate(m_deadline.toString(Qt::ISODate), true)},
            {u"subtitle"_s, u"Setelah ditutup suara terkunci"_s}};
}

void PollFormState::setDeadline(const QDateTime &deadline)
{
    // An invalid time does not erase the deadline; that is clearDeadline's job.
    if (!deadline.isValid())
        return;
    m_deadline = deadline;
    Q_EMIT changed();
}

void PollFormState::clearDeadline()
{
    m_deadline = QDateTime();
    Q_EMIT changed();
}

// Suggests the deadline already set, or else local time 48 hours from now. Nothing is stored until
// setDeadline is called.
QDateTime PollFormState::deadlineStart() const
{
    return m_deadline.isValid() ? m_deadline : pollFormNow().toLocalTime().addSecs(48 * 3600);
}

void PollFormState::chooseAudience(const QVariantMap &audience)
{
    // The type decides how check and body treat the audience, so a map without one is refused and
    // the current audience stays.
    if (audience.value(u"type"_s).toString().isEmpty())
        return;
    m_audience = audience;
    Q_EMIT changed();
}

QString PollFormState::peopleChip() const
{
    return m_people.isEmpty() ? u"Orang tertentu…"_s
                              : u"Orang tertentu ("_s + QString::number(m_people.size()) + u')';
}

// With nobody picked yet it opens the picker and leaves the audience alone; the switch to "people"
// then happens in addPerson. With people already picked it returns to them without asking again.
void PollFormState::choosePeople()
{
    if (m_people.isEmpty()) {
        askPerson();
        return;
    }
    m_audience = {{u"type"_s, u"people"_s},
                  {u"label"_s, QString::number(m_people.size()) + u" orang terpilih"_s},
                  {u"icon"_s, audienceIcon(u"people"_s)}};
    Q_EMIT changed();
}

// Passes the ids already picked, so that the picker can leave them out.
void PollFormState::askPerson()
{
    QStringList excluded;
    for (const QVariant &p : m_people)
        excluded.append(p.toMap().value(u"sub"_s).toString());
    Q_EMIT pickPerson(excluded, u"Tambah penerima"_s);
}

void PollFormState::setPeopleAudience()
{
    const QString label = m_people.size() == 1
                              ? m_people.first().toMap().value(u"name"_s).toString()
                              : QString::number(m_people.size()) + u" orang terpilih"_s;
    m_audience = {
        {u"type"_s, u"people"_s}, {u"label"_s, label}, {u"icon"_s, audienceIcon(u"people"_s)}};
}

// Ignores a person without an id or one already listed, which keeps ids unique in m_people. Adding
// someone also makes the picked people the audience, whatever was chosen before.
void PollFormState::addPerson(const QVariantMap &person)
{
    const QString sub = person.value(u"sub"_s).toString();
    if (sub.isEmpty())
        return;
    for (const QVariant &p : m_people)
        if (p.toMap().value(u"sub"_s).toString() == sub)
            return;
    m_people.append(person);
    setPeopleAudience();
    Q_EMIT changed();
}

// Stopping at the first match is enough because addPerson admits no duplicates.
void PollFormState::removePerson(const QString &sub)
{
    for (qsizetype i = 0; i < m_people.size(); ++i)
        if (m_people.at(i).toMap().value(u"sub"_s).toString() == sub) {
            m_people.removeAt(i);
            break;
        }
    // The label carries the name or count, so it is rebuilt after a removal, and losing the last
    // person falls back to an offered audience. If another audience is selected, only the list
    // changes.
    if (m_audience.value(u"type"_s) == u"people"_s) {
        if (m_people.isEmpty())
            fallBackAudience();
        else
            setPeopleAudience();
    }
    Q_EMIT changed();
}

// Both check and body use this list, so the options that were checked are the ones sent. The rows
// "Ya", "  " and " Tidak " become "Ya" and "Tidak".
QStringList PollFormState::cleanOptions() const
{
    QStringList clean;
    for (const QString &o : m_options)
        if (!o.trimmed().isEmpty())
            clean.append(o.trimmed());
    return clean;
}

// Returns the message for the first problem found, in the order tested, or an empty string when
// the form can be sent.
QString PollFormState::check() const
{
    if (m_question.trimmed().isEmpty())
        return u"Tulis pertanyaannya"_s;
    const QStringList options = cleanOptions();
    if (options.size() < kMinOptions)
        return u"Minimal 2 pilihan jawaban"_s;
    // Options are compared in lower case: "Ya" and "ya" leave one entry in the set against two in
    // the list, so they count as equal.
    QSet<QString> seen;
    for (const QString &o : options)
        seen.insert(o.toLower());
    if (seen.size() != options.size())
        return u"Pilihan jawaban tidak boleh sama"_s;
    // seen is in lower case, so this catches "Lainnya" in any capitalisation, but only while the
    // free answer is switched on.
    if (m_allowOther && seen.contains(u"lainnya"_s))
        return u"Hapus pilihan \"Lainnya\" — sudah ditambahkan otomatis"_s;
    if (m_audience.isEmpty())
        return u"Pilih audiens"_s;
    if (m_audience.value(u"type"_s) == u"people"_s && m_people.isEmpty())
        return u"Pilih minimal satu orang"_s;
    if (m_deadline.isValid() && m_deadline < pollFormNow())
        return u"Batas waktu harus di masa depan"_s;
    return {};
}

// Expects a form that has passed check. A blank description and an unset deadline are left out
// rather than sent empty.
Json PollFormState::body() const
{
    Json body = Json::object();
    body["question"] = core::utf8(m_question.trimmed());
    if (!m_description.trimmed().isEmpty())
        body["description"] = core::utf8(m_description.trimmed());
    Json options = Json::array();
    for (const QString &o : cleanOptions())
        options.push_back(core::utf8(o));
    body["options"] = std::move(options);
    body["multi"] = m_multi;
    body["anonymous"] = m_anonymous;
    body["allowOther"] = m_allowOther;
    body["allowChange"] = m_allowChange;
    body["resultsVisibility"] = core::utf8(m_resultsVisibility);
    // setRule stores the campaign flag without looking at permissions, so it is combined with the
    // permission here; send does the same for its message.
    body["campaign"] = canPublishCompany() && m_campaign;
    if (m_deadline.isValid()) {
        body["deadline"] = core::utf8(utcInstant(m_deadline));
        // A reminder is sent only along with a deadline, and 0 hours means that the field is
        // omitted.
        if (m_remindHours > 0)
            body["remindHours"] = m_remindHours;
    }
    // For picked people m_audience holds just type, label and icon, so the ids come from m_people.
    if (m_audience.value(u"type"_s) == u"people"_s) {
        Json subs = Json::array();
        for (const QVariant &p : m_people)
            subs.push_back(core::utf8(p.toMap().value(u"sub"_s).toString()));
        Json audience = Json::object();
        audience["type"] = "people";
        audience["subs"] = std::move(subs);
        body["audience"] = std::move(audience);
    } else {
        body["audience"] = Audience::fromVariant(m_audience).toJson();
    }
    return body;
}

void PollFormState::save()
{
    if (m_saving)
        return;
    const QString failure = check();
    if (!failure.isEmpty()) {
        Q_EMIT toast(failure, true);
        return;
    }
    // The task starts running within this call and sets m_saving before its first wait, so a
    // second save returns at the guard above.
    core::detach(send(), lcEngage(), "poll create");
}

QCoro::Task<> PollFormState::send()
{
    QPointer<PollFormState> self(this);
    m_saving = true;
    Q_EMIT changed();
    Json request = body();
    // Both facts are taken before the wait, so the success message describes the poll as it was
    // sent even if the form is edited meanwhile.
    const bool toChat = m_audience.value(u"type"_s) == u"conversation"_s;
    const bool important = canPublishCompany() && m_campaign;
    try {
        const Poll poll = co_await EngageApi::instance().createPoll(std::move(request));
        if (!self)
            co_return;
        Q_EMIT toast(toChat      ? u"Polling dikirim ke chat"_s
                     : important ? u"Polling penting diterbitkan & disematkan"_s
                                 : u"Polling dibuat"_s,
                     false);
        // Saving is ended and announced before created, so whoever handles that signal finds the
        // form idle. The return then skips the ending below, which serves the failure path.
        m_saving = false;
        Q_EMIT changed();
        // From a chat the form returns to it; else the new poll opens in its place.
        Q_EMIT created(chatMode() || poll.id.isEmpty()
                           ? QString()
                           : u"/engage/polls/"_s + core::pathSegment(poll.id));
        co_return;
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        Q_EMIT toast(errText(e), true);
    }
    m_saving = false;
    Q_EMIT changed();
}

} // namespace velto::engage

#include "moc_poll_form_state.cpp"
