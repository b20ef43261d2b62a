/*
 * Turns the recorder's state and live figures into the texts, lists and flags a view can show, and
 * passes the user's actions on to the recorder. Figures are read from the shared ActivityRecorder
 * at each call, and its changed signal is forwarded so that bindings read them again. Kept here
 * are the chosen sport, the preferences, the last message and a busy flag. start() and save()
 * share that flag, so neither begins while the other runs; pausing, resuming and discarding do not
 * look at it.
 */
#include "features/activity/activity_record_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "features/activity/activity_display.h"
#include "features/activity/activity_recorder.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::activity {
namespace {

Q_LOGGING_CATEGORY(lcRecordState, "velto.activity")

} // namespace

ActivityRecordState::ActivityRecordState(QObject *parent)
    : QObject(parent), m_recorder(ActivityRecorder::instance()), m_prefs(RecorderPrefs::load())
{
    connect(&m_recorder, &ActivityRecorder::changed, this, &ActivityRecordState::changed);
}

QString ActivityRecordState::state() const
{
    return recStateName(m_recorder.state());
}

QString ActivityRecordState::sportLabel() const
{
    // While idle this names the chosen sport, or Run when none is chosen; afterwards the
    // recorder's own sport counts, whatever choose() was given since. The namespace is spelled out
    // because the member of the same name hides the free function.
    return activity::sportLabel(m_recorder.state() == RecState::Idle
                                    ? (m_sportKey.isEmpty() ? Sport::Run : sportOf(m_sportKey))
                                    : m_recorder.sport());
}

QString ActivityRecordState::startLabel() const
{
    return u"Mulai "_s + sportLabel().toLower();
}

QString ActivityRecordState::distance() const
{
    return fmtKm(m_recorder.stats().distanceM());
}

QString ActivityRecordState::moving() const
{
    return fmtClock(static_cast<double>(m_recorder.stats().movingMs() / 1000));
}

QString ActivityRecordState::total() const
{
    return u"Total "_s + fmtClock(static_cast<double>(m_recorder.elapsedS()));
}

QString ActivityRecordState::statusText() const
{
    // A pause made by the user is tested first, so it wins over an automatic one.
    if (m_recorder.state() == RecState::Paused)
        return u"Dijeda"_s;
    return m_recorder.stats().autoPaused() ? u"Jeda otomatis"_s : u"Merekam"_s;
}

QString ActivityRecordState::gpsText() const
{
    const auto accuracy = m_recorder.lastAccuracy();
    if (!accuracy)
        return u"Mencari GPS…"_s;
    // Rounded to whole metres: an accuracy of 7.6 shows as "GPS ±8 m".
    return u"GPS ±"_s + QString::number(std::llround(*accuracy)) + u" m"_s;
}

QString ActivityRecordState::banner() const
{
    // An error hides a notice; with neither the banner is empty.
    return m_recorder.error().value_or(m_recorder.notice().value_or(QString()));
}

bool ActivityRecordState::bannerIsError() const
{
    return m_recorder.error().has_value();
}

void ActivityRecordState::choose(const QString &sportKey)
{
    // The key is kept unchecked: sportOf() later turns an unknown one into Other, while an empty
    // one stands for Run.
    m_sportKey = sportKey;
    Q_EMIT changed();
}

void ActivityRecordState::start()
{
    // The state alone would let a second call through until the recorder has left Idle; m_busy
    // covers that gap.
    if (m_busy || m_recorder.state() != RecState::Idle)
        return;
    m_busy = true;
    m_message.clear();
    Q_EMIT changed();
    auto run = [](QPointer<ActivityRecordState> self, Sport sport) -> QCoro::Task<> {
        auto starting = ActivityRecorder::instance().start(sport);
        const std::optional<QString> refusal = co_await std::move(starting);
        if (!self)
            co_return;
        self->m_busy = false;
        // The recorder returns a refusal as text and none when it has started, so a start leaves
        // the message empty.
        self->m_message = refusal.value_or(QString());
        Q_EMIT self->changed();
    };
    core::detach(run(this, m_sportKey.isEmpty() ? Sport::Run : sportOf(m_sportKey)),
                 lcRecordState(), "start a recording");
}

void ActivityRecordState::pause()
{
    core::detach(m_recorder.pause(), lcRecordState(), "pause the recording");
}

void ActivityRecordState::resume()
{
    core::detach(m_recorder.resume(), lcRecordState(), "resume the recording");
}

void ActivityRecordState::finish()
{
    // Saves with no title and no note, visible to colleagues.
    save(QString(), QString(), u"colleagues"_s);
}

void ActivityRecordState::save(const QString &title, const QString &note, const QString &visibility)
{
    if (m_busy || m_recorder.state() == RecState::Idle)
        return;
    m_busy = true;
    Q_EMIT changed();
    auto run = [](QPointer<ActivityRecordState> self, QString title, QString note,
                  QString visibility) -> QCoro::Task<> {
        QString location;
        QString failure;
        try {
            auto finishing = ActivityRecorder::instance().finish(note, title, visibility);
            const FinishedActivity done = co_await std::move(finishing);
            // Without an activity the recording is stored but not uploaded yet: location stays
            // empty, and finished() below carries the text about the later upload instead.
            if (done.activity) {
                const auto id = done.activity->find("id");
                if (id != done.activity->end() && (id->is_string() || id->is_number_integer())) {
                    // dump() would put quotes round a string id, so it serves integers only: 42
                    // becomes "42".
                    const QString text = id->is_string()
                                             ? QString::fromStdString(id->get<std::string>())
                                             : QString::fromStdString(id->dump());
                    location = u"/activity/"_s + core::pathSegment(text) + u"?share=1"_s;
                }
            }
        } catch (const std::exception &e) {
            qCWarning(lcRecordState) << "record: the recording could not be stored:" << e.what();
            failure = u"Rekaman gagal disimpan di perangkat. Coba lagi."_s;
        }
        if (!self)
            co_return;
        self->m_busy = false;
        self->m_message = failure;
        Q_EMIT self->changed();
        // After a failure only the message changes. finished() is not emitted, and with m_busy
        // cleared the user can try again.
        if (failure.isEmpty())
            Q_EMIT self->finished(location, location.isEmpty()
                                                ? u"Tersimpan di perangkat — diunggah otomatis "
                                                  u"saat online."_s
                                                : QString());
    };
    core::detach(run(this, title.trimmed(), note.trimmed(), visibility), lcRecordState(),
                 "finish the recording");
}

void ActivityRecordState::discard()
{
    core::detach(m_recorder.discard(), lcRecordState(), "discard the recording");
}

void ActivityRecordState::recover()
{
    m_recorder.recover();
}

QVariantList ActivityRecordState::sports() const
{
    // The same default as in start(), so the marked sport is the one a start would record.
    const Sport chosen = m_sportKey.isEmpty() ? Sport::Run : sportOf(m_sportKey);
    QVariantList out;
    for (const Sport sport : recordableSports())
        out.append(QVariantMap{{u"key"_s, sportKey(sport)},
                               {u"label"_s, activity::sportLabel(sport)},
                               {u"icon"_s, sportGlyph(sport)},
                               {u"chosen"_s, sport == chosen}});
    return out;
}

QVariantList ActivityRecordState::gpsModes() const
{
    QVariantList out;
    // The marked mode comes from the preferences; modeLabel() shows the recorder's own mode
    // instead.
    for (const GpsMode mode : {GpsMode::Precise, GpsMode::Balanced, GpsMode::Eco})
        out.append(QVariantMap{{u"name"_s, gpsModeName(mode)},
                               {u"label"_s, gpsModeLabel(mode)},
                               {u"hint"_s, gpsModeHint(mode)},
                               {u"chosen"_s, mode == m_prefs.gps}});
    return out;
}

QString ActivityRecordState::gpsModeLine() const
{
    return gpsModeLabel(m_prefs.gps) + u" — "_s + gpsModeHint(m_prefs.gps);
}

QString ActivityRecordState::average() const
{
    const LiveStats &stats = m_recorder.stats();
    const PrimaryPace pace = primaryPace(
        m_recorder.sport(), static_cast<double>(stats.movingMs() / 1000), stats.distanceM());
    return pace.value;
}

QString ActivityRecordState::averageLabel() const
{
    const LiveStats &stats = m_recorder.stats();
    // Takes the same inputs as average(), so the unit in the label fits the figure shown.
    const PrimaryPace pace = primaryPace(
        m_recorder.sport(), static_cast<double>(stats.movingMs() / 1000), stats.distanceM());
    return pace.label + u" rata-rata ("_s + pace.unit + u")"_s;
}

QString ActivityRecordState::current() const
{
    const std::optional<double> speed = m_recorder.stats().currentSpeed();
    QString value;
    if (m_recorder.sport() == Sport::Ride)
        value = fmtSpeed(speed);
    else
        value = speed && *speed > 0.3 ? fmtPace(1000 / *speed) : u"—"_s;
    // The dash is how the formatters say "none", so a missing current figure is replaced by the
    // average.
    return value == u"—"_s ? average() : value;
}

QString ActivityRecordState::currentLabel() const
{
    return m_recorder.sport() == Sport::Ride ? u"km/j saat ini"_s : u"pace saat ini"_s;
}

QString ActivityRecordState::elevation() const
{
    return QString::number(std::llround(m_recorder.stats().elevGainM()));
}

int ActivityRecordState::gpsTone() const
{
    const auto accuracy = m_recorder.lastAccuracy();
    // The unrounded test decides near the limit: 15.2 rounds to 15 but still gives 2, as does a
    // missing accuracy.
    return accuracy && std::llround(*accuracy) <= 15 && *accuracy <= 15.0 ? 1 : 2;
}

QString ActivityRecordState::modeLabel() const
{
    return gpsModeLabel(m_recorder.mode());
}

QVariantList ActivityRecordState::splits() const
{
    const QList<LiveSplit> &all = m_recorder.stats().splits();
    const bool ride = m_recorder.sport() == Sport::Ride;
    QVariantList out;
    // Newest first and five at most: with 8 splits, indexes 7 down to 3 are listed.
    for (qsizetype i = all.size() - 1; i >= 0 && out.size() < 5; --i) {
        const LiveSplit &s = all[i];
        QString rate;
        if (ride)
            rate = (s.secs < 1 ? u"—"_s
                               : QLocale(u"id_ID"_s)
                                     .toString(roundDecimals(1000.0 / s.secs * 3.6, 1), 'f', 1)) +
                   u" km/j"_s;
        else
            rate = fmtPace(static_cast<double>(s.secs)) + u" /km"_s;
        QStringList trailing;
        if (s.elevDeltaM)
            trailing << (*s.elevDeltaM >= 0 ? u"+"_s : QString()) +
                            QString::number(std::llround(*s.elevDeltaM)) + u" m"_s;
        if (s.avgHr)
            trailing << u"♥ "_s + QString::number(*s.avgHr);
        out.append(QVariantMap{{u"km"_s, u"Km "_s + QString::number(s.km)},
                               {u"rate"_s, rate},
                               {u"trailing"_s, trailing.join(u" · "_s)}});
    }
    return out;
}

QVariantList ActivityRecordState::track() const
{
    return m_recorder.liveTrack();
}

QVariant ActivityRecordState::position() const
{
    const auto &last = m_recorder.stats().last();
    if (!last)
        return {};
    // Longitude comes first, the reverse of the field order in ActPt. Before the first position
    // the result is an invalid QVariant, not an empty list.
    return QVariantList{last->lng, last->lat};
}

bool ActivityRecordState::isEnough() const
{
    // Either condition is enough, so a recording with fewer than two points still counts after a
    // minute of moving time.
    return m_recorder.points().size() >= 2 || m_recorder.stats().movingMs() / 1000 >= 60;
}

QString ActivityRecordState::summary() const
{
    const LiveStats &stats = m_recorder.stats();
    return fmtKmUnit(stats.distanceM()) + u" · "_s +
           fmtClock(static_cast<double>(stats.movingMs() / 1000)) + u" bergerak"_s;
}

QString ActivityRecordState::titleHint() const
{
    return activity::sportLabel(m_recorder.sport()) + u" pagi"_s;
}

void ActivityRecordState::setPref(const QString &choice, const QVariant &value)
{
    // apply() tells whether the choice took effect; without that, no changed signal goes out.
    if (m_prefs.apply(choice, value))
        Q_EMIT changed();
}

void ActivityRecordState::pauseForFinish()
{
    // A recording that is already paused, or none at all, is left alone. The pause is only started
    // here and not waited for.
    if (m_recorder.state() == RecState::Recording)
        pause();
}

} // namespace velto::activity

#include "moc_activity_record_state.cpp"
