#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

namespace velto::core {

// Puts a secret on the system clipboard marked for clipboard managers not to keep, and takes it
// off again after a while unless something else was copied meanwhile.
class SensitiveClipboard final : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kLifetime{30000};

    static SensitiveClipboard &instance();

    void copy(const QString &secret);
    // How long a copy stays (tests shorten it).
    void setLifetime(std::chrono::milliseconds lifetime) { m_timer.setInterval(lifetime); }

private:
    SensitiveClipboard();
    void clearIfOurs();

    QTimer m_timer;
    QString m_copied;
};

} // namespace velto::core
