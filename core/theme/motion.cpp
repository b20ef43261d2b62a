/*
 * Turns the reduce-motion setting into animation lengths: QML and C++ ask for a duration and get
 * it back unchanged or as zero, and reducedChanged is passed on from the settings so that bindings
 * ask again.
 */
#include "core/theme/motion.h"

#include "core/qml_singleton.h"
#include "core/settings/app_settings.h"

namespace velto::core {

Motion::Motion()
{
    follow(AppSettings::instance());
}

Motion &Motion::instance()
{
    static Motion motion;
    return motion;
}

Motion *Motion::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingleton<Motion>();
}

bool Motion::reduced()
{
    // Qt 6.4 reports no platform wish for reduced animations, so the setting alone decides.
    return AppSettings::instance().reduceMotion();
}

std::chrono::milliseconds Motion::of(std::chrono::milliseconds duration)
{
    return reduced() ? std::chrono::milliseconds(0) : duration;
}

int Motion::duration(int ms) const
{
    return static_cast<int>(of(std::chrono::milliseconds(ms)).count());
}

void Motion::follow(AppSettings &settings)
{
    // Drops the link to the settings followed before, so only one object drives the signal; on the
    // first call there is nothing to drop.
    disconnect(m_connection);
    m_connection =
        connect(&settings, &AppSettings::reduceMotionChanged, this, &Motion::reducedChanged);
    Q_EMIT reducedChanged();
}

} // namespace velto::core

#include "moc_motion.cpp"
