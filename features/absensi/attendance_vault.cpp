#include "features/absensi/attendance_vault.h"

namespace velto::absensi {

AttendanceVault::AttendanceVault(std::function<bool()> hasSealedFiles)
    : m_store(QString::fromLatin1(kKeyName), std::move(hasSealedFiles))
{}

QCoro::Task<QByteArray> AttendanceVault::seal(QByteArray plain)
{
    return m_store.seal(std::move(plain));
}

QCoro::Task<QByteArray> AttendanceVault::open(QByteArray blob)
{
    return m_store.open(std::move(blob));
}

QCoro::Task<QByteArray> AttendanceVault::key()
{
    return m_store.key();
}

} // namespace velto::absensi
