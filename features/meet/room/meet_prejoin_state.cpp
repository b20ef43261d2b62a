/*
 * Keeps the choices made on the page before a meeting and hands them over when the user joins.
 * start() reads the devices, then polls the number of people inside on a timer; the toggles and
 * chooseOutput() change the fields, and joinPrefs() gathers them into one map. Changes to the
 * displayed state end in the shared changed() signal, which makes QML read the properties again.
 * Output names and icons come from static helpers that work on the device id and label alone.
 */
#include "features/meet/room/meet_prejoin_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/media/media_part.h"
#include "features/meet/meet_api.h"
#include "features/meet/meet_log.h"

#include <QPointer>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::meet {

MeetPreJoinState::MeetPreJoinState(QObject *parent)
    : QObject(parent), m_api(MeetApi::instance()),
      m_presenceTimer(core::Clock::instance().createTimer())
{
    // Passing this as the context object ends the connection with the page, so a late tick cannot
    // reach a destroyed object.
    QObject::connect(m_presenceTimer.get(), &core::ClockTimer::timeout, this,
                     [this] { core::detach(loadPresence(), lcMeet(), "meeting presence"); });
}

// Defined here because the header only forward-declares ClockTimer, and unique_ptr needs the
// complete type to delete it.
MeetPreJoinState::~MeetPreJoinState() = default;

void MeetPreJoinState::start(const QString &slug, bool audioOnly)
{
    m_slug = slug;
    m_cam = !audioOnly;
    // The screen's device lists load the media part.
    const core::media::Part *media = core::media::part();
    // Without a media part there is no camera and the output list is empty, which makes
    // outputChips() fall back to its two fixed choices.
    m_hasCamera = media && media->hasCamera();
    if (m_cam && !m_hasCamera) {
        m_cam = false;
        m_notice = u"Kamera tidak dapat diakses."_s;
    }
    m_outputs = media ? media->audioOutputs() : QList<std::pair<QString, QString>>();
    Q_EMIT changed();
    // Asks once right away, so the first count does not wait for the timer's first tick.
    core::detach(loadPresence(), lcMeet(), "meeting presence");
    m_presenceTimer->start(3s, true);
}

void MeetPreJoinState::setOutputs(QList<std::pair<QString, QString>> outputs)
{
    m_outputs = std::move(outputs);
    Q_EMIT changed();
}

QCoro::Task<> MeetPreJoinState::loadPresence()
{
    // The page may be destroyed while the request is under way, so no member may be touched after
    // the co_await until self has been checked.
    QPointer<MeetPreJoinState> self(this);
    core::Json answer;
    try {
        answer = co_await m_api.presence(m_slug);
    } catch (const std::exception &e) {
        // A failed request leaves the last known count standing; the next tick asks again.
        qCInfo(lcMeet) << "presence unavailable:" << e.what();
        co_return;
    }
    if (!self)
        co_return;
    // An answer without a numeric count gives 0, unlike a failed request: {"count":3} sets 3,
    // {"count":"3"} sets 0.
    const auto it = answer.is_object() ? answer.find("count") : answer.end();
    m_presence = it != answer.end() && it->is_number() ? it->get<int>() : 0;
    Q_EMIT changed();
}

QString MeetPreJoinState::presenceText() const
{
    if (m_presence < 1)
        return u"Belum ada peserta lain di dalam meeting"_s;
    return QString::number(m_presence) + u" orang sudah berada di dalam meeting"_s;
}

void MeetPreJoinState::toggleMic()
{
    m_mic = !m_mic;
    Q_EMIT changed();
}

void MeetPreJoinState::toggleCam()
{
    // Only switching on needs a camera; switching off is possible at any time.
    if (!m_cam && !m_hasCamera) {
        m_notice = u"Kamera tidak dapat diakses."_s;
        Q_EMIT changed();
        return;
    }
    m_cam = !m_cam;
    Q_EMIT changed();
}

void MeetPreJoinState::flip()
{
    if (!m_cam)
        return;
    m_back = !m_back;
    Q_EMIT changed();
}

void MeetPreJoinState::cameraFailed()
{
    // m_hasCamera stays as it was, so toggleCam() can try the camera again later.
    m_cam = false;
    m_notice = u"Kamera tidak dapat diakses."_s;
    Q_EMIT changed();
}

void MeetPreJoinState::chooseOutput(const QString &id)
{
    // With fewer than two devices the page shows the fixed speaker and earpiece chips. Choosing
    // one sets only m_speaker and leaves m_output alone, since neither id stands for a listed
    // device.
    if (id == u"speaker"_s || id == u"earpiece"_s) {
        if (m_outputs.size() < 2) {
            m_speaker = id == u"speaker"_s;
            Q_EMIT changed();
            return;
        }
    }
    m_output = id;
    m_speaker = id == u"speaker"_s;
    Q_EMIT changed();
}

QVariantList MeetPreJoinState::outputChips() const
{
    QVariantList chips;
    if (m_outputs.size() < 2) {
        chips.append(QVariantMap{{u"id"_s, u"speaker"_s},
                                 {u"label"_s, u"Speaker"_s},
                                 {u"icon"_s, u"volume_up"_s},
                                 {u"selected"_s, m_speaker}});
        chips.append(QVariantMap{{u"id"_s, u"earpiece"_s},
                                 {u"label"_s, u"Earpiece"_s},
                                 {u"icon"_s, u"phone_in_talk"_s},
                                 {u"selected"_s, !m_speaker}});
        return chips;
    }
    for (const auto &[id, label] : m_outputs)
        chips.append(QVariantMap{{u"id"_s, id},
                                 {u"label"_s, outputLabel(id, label)},
                                 {u"icon"_s, outputIcon(id, label)},
                                 {u"selected"_s, id == m_output}});
    return chips;
}

QString MeetPreJoinState::cleanName(const QString &name)
{
    // The copy is needed because replace() works in place. A name like "  Budi   Santoso " first
    // becomes " Budi Santoso " and then loses its outer spaces.
    static const QRegularExpression spaces(u"\\s+"_s);
    return QString(name).replace(spaces, u" "_s).trimmed();
}

QString MeetPreJoinState::outputLabel(const QString &id, const QString &label)
{
    return outputLabel(id, label, u"Earpiece"_s, u"Headset"_s);
}

QString MeetPreJoinState::outputLabel(const QString &id, const QString &label,
                                      const QString &earpiece, const QString &headset)
{
    // Exact ids are tested before parts of ids, and bluetooth before headset, so
    // "bluetooth-headset" keeps its own label instead of the general headset name.
    const QString key = id.toLower();
    if (key == u"speaker"_s)
        return u"Speaker"_s;
    if (key == u"earpiece"_s)
        return earpiece;
    if (key.contains(u"bluetooth"_s))
        return label.isEmpty() ? u"Bluetooth"_s : label;
    if (key.contains(u"headset"_s) || key.contains(u"wired"_s))
        return headset;
    return label.isEmpty() ? id : label;
}

QString MeetPreJoinState::outputIcon(const QString &id, const QString &label)
{
    // The label is searched too: id "3" with label "Bluetooth speaker" gets bluetooth_audio
    // although the id says nothing.
    const QString key = (id + u' ' + label).toLower();
    if (key.contains(u"bluetooth"_s))
        return u"bluetooth_audio"_s;
    if (key.contains(u"headset"_s) || key.contains(u"wired"_s))
        return u"headphones"_s;
    if (key.contains(u"earpiece"_s))
        return u"phone_in_talk"_s;
    return u"volume_up"_s;
}

QVariantMap MeetPreJoinState::joinPrefs(const QString &name)
{
    const QString clean = cleanName(name);
    // The length is checked after cleaning, so " A " counts as one character and is refused with
    // an empty map.
    if (clean.size() < 2) {
        Q_EMIT toast(u"Nama minimal 2 karakter."_s, true);
        return {};
    }
    QVariantMap prefs{{u"mic"_s, m_mic},
                      {u"cam"_s, m_cam},
                      {u"back"_s, m_back},
                      {u"name"_s, clean},
                      {u"speaker"_s, m_speaker}};
    // The key is present only once a listed device was chosen.
    if (!m_output.isEmpty())
        prefs[u"output"_s] = m_output;
    return prefs;
}

} // namespace velto::meet

#include "moc_meet_prejoin_state.cpp"
