#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace velto::test {

// Runs a test in the time zone zone (a TZ value) and restores the previous one afterwards.
class ZoneGuard
{
public:
    explicit ZoneGuard(const QByteArray &zone)
        : m_previous(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneGuard()
    {
        if (m_had)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    ZoneGuard(const ZoneGuard &) = delete;
    ZoneGuard &operator=(const ZoneGuard &) = delete;

private:
    QByteArray m_previous;
    bool m_had;
};

} // namespace velto::test
