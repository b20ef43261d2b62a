/*
 * Keeps the engagement privacy settings, showing each change before the server has answered. A
 * setter goes through change(), which queues the change and starts drain() if none is running;
 * drain() sends the queue in order. What the view sees comes from shownMap(), which lays the
 * queued changes over m_confirmed, the last preferences the server returned. Taking a change off
 * the queue is therefore what settles or reverts it on screen.
 */
#include "features/engagement/engage_settings_state.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_log.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::engage {

namespace {

const QStringList kMonths = {u"Januari"_s,   u"Februari"_s, u"Maret"_s,    u"April"_s,
                             u"Mei"_s,       u"Juni"_s,     u"Juli"_s,     u"Agustus"_s,
                             u"September"_s, u"Oktober"_s,  u"November"_s, u"Desember"_s};

// An unknown or empty code gives an empty string, so the subtitle is then blank.
QString sourceLabel(const QString &code)
{
    static const QHash<QString, QString> labels = {{u"self"_s, u"diatur sendiri"_s},
                                                   {u"sso"_s, u"dari VELTO ID"_s},
                                                   {u"absensi"_s, u"dari Diradiv"_s},
                                                   {u"center"_s, u"dari Velto Center"_s}};
    return labels.value(code);
}

// Unset texts become empty strings, which shownMap() tests for. The opt-out and birthday keys must
// match those passed to change(), since shownMap() overlays by key and drain() sends the key as
// the patch member.
QVariantMap prefsMap(const Prefs &p)
{
    return {{u"leaderboardOptOut"_s, p.leaderboardOptOut},
            {u"celebrationsOptOut"_s, p.celebrationsOptOut},
            {u"birthday"_s, p.birthday.value_or(QString())},
            {u"source"_s, p.birthdaySource.value_or(QString())},
            {u"joinDate"_s, p.joinDate.value_or(QString())},
            {u"joinSource"_s, p.joinSource.value_or(QString())}};
}

} // namespace

QString monthDayLabel(const QString &text)
{
    if (text.size() < 5)
        return u"—"_s;
    bool monthOk = false;
    bool dayOk = false;
    const int month = text.left(2).toInt(&monthOk);
    const int day = text.mid(3, 2).toInt(&dayOk);
    // The month is checked before it indexes the list, which starts at 0: month 5 reads entry 4,
    // "Mei". A text such as "13-05" is returned unchanged.
    if (monthOk && dayOk && month >= 1 && month <= 12)
        return QString::number(day) + u' ' + kMonths[month - 1];
    return text;
}

EngageSettingsState::EngageSettingsState(QObject *parent) : EngageLoader(parent) {}

EngageSettingsState::~EngageSettingsState() = default;

QCoro::Task<QVariant> EngageSettingsState::fetch()
{
    const Prefs prefs = co_await EngageApi::instance().prefs();
    m_confirmed = prefsMap(prefs);
    // Returns the shown map, not the bare reply, so a reload while saves are waiting does not flip
    // their switches back.
    co_return shownMap();
}

void EngageSettingsState::show()
{
    setData(shownMap());
}

QVariantMap EngageSettingsState::shownMap() const
{
    QVariantMap p = m_confirmed;
    // Goes through the queue oldest first, so of two changes to one key the later one shows.
    for (const Change &c : m_pending) {
        if (c.key == u"birthday") {
            const QString value = c.value.toString();
            p.insert(u"birthday"_s, value);
            // The source follows the birthday at once, so the subtitle and selfSet are right
            // before the save is answered.
            p.insert(u"source"_s, value.isEmpty() ? QString() : u"self"_s);
        } else {
            p.insert(c.key, c.value);
        }
    }
    const QString birthday = p.value(u"birthday"_s).toString();
    const QString joinDate = p.value(u"joinDate"_s).toString();
    // The server stores opt-outs while the switches show opt-ins, so both are inverted here and
    // again in the setters.
    p.insert(u"leaderboardShown"_s, !p.value(u"leaderboardOptOut"_s).toBool());
    p.insert(u"celebrated"_s, !p.value(u"celebrationsOptOut"_s).toBool());
    p.insert(u"birthdayTitle"_s, birthday.isEmpty() ? u"Atur tanggal ulang tahun"_s
                                                    : u"Ulang tahun: "_s + monthDayLabel(birthday));
    p.insert(u"birthdaySubtitle"_s, birthday.isEmpty()
                                        ? u"Belum diketahui — atur agar rekan bisa memberi ucapan"_s
                                        : sourceLabel(p.value(u"source"_s).toString()));
    p.insert(u"selfSet"_s, p.value(u"source"_s).toString() == u"self");
    p.insert(u"joinTitle"_s, joinDate.isEmpty() ? u"Tanggal bergabung belum tersedia"_s
                                                : u"Bergabung "_s + core::formatDate(joinDate));
    p.insert(u"joinSubtitle"_s, joinDate.isEmpty()
                                    ? u"Diambil otomatis dari data kepegawaian"_s
                                    : sourceLabel(p.value(u"joinSource"_s).toString()));
    return p;
}

void EngageSettingsState::setLeaderboardShown(bool shown)
{
    change(u"leaderboardOptOut"_s, !shown);
}

void EngageSettingsState::setCelebrated(bool celebrated)
{
    change(u"celebrationsOptOut"_s, !celebrated);
}

void EngageSettingsState::setBirthday(const QString &monthDay)
{
    change(u"birthday"_s, monthDay);
}

void EngageSettingsState::clearBirthday()
{
    change(u"birthday"_s, QString());
}

void EngageSettingsState::change(const QString &key, const QVariant &value)
{
    // Before the first load there are no confirmed preferences to lay a change over, so it is
    // ignored.
    if (!hasData())
        return;
    m_pending.append({key, value});
    show();
    Q_EMIT savingChanged();
    // A running drain() picks up the new entry in its loop; a second one would send the same first
    // entry twice.
    if (!m_draining)
        core::detach(drain(), lcEngage(), "engage prefs save");
}

QCoro::Task<> EngageSettingsState::drain()
{
    QPointer<EngageSettingsState> self(this);
    m_draining = true;
    while (self && !self->m_pending.isEmpty()) {
        // A copy, because change() may append to the list during the wait and move its entries.
        const Change next = self->m_pending.first();
        Json patch = Json::object();
        // The birthday goes out as text, empty when cleared; the other keys are booleans.
        if (next.key == u"birthday")
            patch["birthday"] = core::utf8(next.value.toString());
        else
            patch[core::utf8(next.key)] = next.value.toBool();
        try {
            const Prefs saved = co_await EngageApi::instance().updatePrefs(std::move(patch));
            if (!self)
                co_return;
            self->m_confirmed = prefsMap(saved);
        } catch (const std::exception &e) {
            if (!self)
                co_return;
            // Only this change is taken back; later changes still go out.
            Q_EMIT self->toast(errText(e), true);
        }
        // Removed only after the answer, so the change stays visible and saving() stays true
        // meanwhile. After a failure m_confirmed is untouched, so the old value shows again unless
        // a later queued change covers that key.
        if (!self->m_pending.isEmpty())
            self->m_pending.removeFirst();
        self->show();
        Q_EMIT self->savingChanged();
    }
    // Nothing is awaited between finding the queue empty and this reset, so no change can be
    // queued in between and left unsent.
    if (self)
        self->m_draining = false;
}

// Reads the shown birthday, including one still being saved. Month and day fall back to 1
// separately, and the day is held within the month: "02-31" gives 2 and 29, "13-05" gives 1 and 5.
QVariantMap EngageSettingsState::birthdayStart() const
{
    const QString birthday = data().toMap().value(u"birthday"_s).toString();
    bool ok = false;
    int month = birthday.left(2).toInt(&ok);
    if (!ok || month < 1 || month > 12)
        month = 1;
    int day = birthday.size() >= 5 ? birthday.mid(3, 2).toInt(&ok) : 0;
    if (birthday.size() < 5 || !ok || day < 1)
        day = 1;
    return {{u"month"_s, month}, {u"day"_s, std::clamp(day, 1, daysIn(month))}};
}

int EngageSettingsState::daysIn(int month)
{
    // February has 29 days because a birthday carries no year. A month outside 1 to 12 gives 31.
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month >= 1 && month <= 12 ? days[month - 1] : 31;
}

QString EngageSettingsState::monthDay(int month, int day)
{
    // Both numbers are padded to two digits, the form that monthDayLabel() and birthdayStart() cut
    // at fixed positions: month 2 with day 31 gives "02-29".
    return u"%1-%2"_s.arg(month, 2, 10, QChar(u'0'))
        .arg(std::clamp(day, 1, daysIn(month)), 2, 10, QChar(u'0'));
}

} // namespace velto::engage

#include "moc_engage_settings_state.cpp"
