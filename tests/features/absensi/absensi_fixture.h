#pragma once

#include "core/json.h"
#include "features/absensi/attendance_queue.h"
#include "features/absensi/offline_clock_entry.h"
#include "tests/core/api/api_fixture.h"

#include <QDateTime>
#include <QFile>

#include <nlohmann/json.hpp>

namespace velto::test {

// A queue over a fresh "attq" folder and a fresh fake back-end, installed as the process queue.
class QueueTest : public ApiTest
{
protected:
    QueueTest()
    {
        queue = std::make_unique<absensi::AttendanceQueue>(env.path(QStringLiteral("attq")),
                                                           client.get());
        absensi::AttendanceQueue::setInstance(queue.get());
    }
    ~QueueTest() override { absensi::AttendanceQueue::setInstance(nullptr); }

    [[nodiscard]] qint64 nowMs() const { return env.clock.now().toMSecsSinceEpoch(); }

    // A pending clock-in of sub captured minutesAgo before now.
    [[nodiscard]] absensi::OfflineClockEntry entry(const QString &id,
                                                   const QString &sub = QStringLiteral("u1"),
                                                   qint64 minutesAgo = 10) const
    {
        absensi::OfflineClockEntry e;
        e.id = id;
        e.sub = sub;
        e.capturedMs = nowMs() - minutesAgo * 60'000;
        e.lat = -6.2;
        e.lng = 106.8;
        e.photo = QStringLiteral("data:image/jpeg;base64,AAAA");
        e.createdAt = QStringLiteral("2026-03-02T15:00:00.000");
        return e;
    }

    // A new queue over the same folder, as after a restart.
    void restart()
    {
        queue = std::make_unique<absensi::AttendanceQueue>(env.path(QStringLiteral("attq")),
                                                           client.get());
        absensi::AttendanceQueue::setInstance(queue.get());
    }

    void setAge(const QString &id, qint64 ms)
    {
        QFile file(queue->filePath(id));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(nowMs() - ms),
                                     QFileDevice::FileModificationTime));
    }

    std::unique_ptr<absensi::AttendanceQueue> queue;
};

} // namespace velto::test
