#include "features/activity/activity_record_state.h"

#include "core/api_path.h"
#include "core/async.h"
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
    : QObject(parent), m_recorder(ActivityRecorder::instance())
{
    connect(&m_recorder, &ActivityRecorder::changed, this, &ActivityRecordState::changed);
}

QString ActivityRecordState::state() const
{
    return recStateName(m_recorder.state());
}

QString ActivityRecordState::sportLabel() const
{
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
    if (m_recorder.state() == RecState::Paused)
        return u"Dijeda"_s;
    return m_recorder.stats().autoPaused() ? u"Jeda otomatis"_s : u"Merekam"_s;
}

QString ActivityRecordState::gpsText() const
{
    const auto accuracy = m_recorder.lastAccuracy();
    if (!accuracy)
        return u"Mencari GPS…"_s;
    return u"GPS ±"_s + QString::number(std::llround(*accuracy)) + u" m"_s;
}

QString ActivityRecordState::banner() const
{
    return m_recorder.error().value_or(m_recorder.notice().value_or(QString()));
}

void ActivityRecordState::choose(const QString &sportKey)
{
    m_sportKey = sportKey;
    Q_EMIT changed();
}

void ActivityRecordState::start()
{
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
    if (m_busy || m_recorder.state() == RecState::Idle)
        return;
    m_busy = true;
    Q_EMIT changed();
    auto run = [](QPointer<ActivityRecordState> self) -> QCoro::Task<> {
        QString location;
        QString failure;
        try {
            auto finishing =
                ActivityRecorder::instance().finish(QString(), QString(), u"colleagues"_s);
            const FinishedActivity done = co_await std::move(finishing);
            if (done.activity) {
                const auto id = done.activity->find("id");
                if (id != done.activity->end() && (id->is_string() || id->is_number_integer())) {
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
        if (failure.isEmpty())
            Q_EMIT self->finished(location, location.isEmpty()
                                                ? u"Tersimpan di perangkat — diunggah otomatis "
                                                  u"saat online."_s
                                                : QString());
    };
    core::detach(run(this), lcRecordState(), "finish the recording");
}

void ActivityRecordState::discard()
{
    core::detach(m_recorder.discard(), lcRecordState(), "discard the recording");
}

void ActivityRecordState::recover()
{
    m_recorder.recover();
}

} // namespace velto::activity

#include "moc_activity_record_state.cpp"
