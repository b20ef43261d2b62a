#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace velto::core {
class SealedStore;
}

namespace velto::center::hris {

// The device's copy of the signed-in user's last payslips answer, shown when the server gives
// no answer: sealed under a key of its own in the secure store, written after every good load,
// and removed with the payslip PDFs when the session ends.
class PayslipsCopy final
{
public:
    static constexpr char kKeyName[] = "payslips_key_v1";
    static constexpr char kFileName[] = "payslips.sealed";

    static PayslipsCopy &instance();
    ~PayslipsCopy();

    // The ticket of the current session: a save started under an earlier one writes nothing.
    [[nodiscard]] quint64 session() const { return m_session; }
    // Seals the answer with the local time it was taken; a failure is logged, never thrown.
    QCoro::Task<> save(core::Json answer, quint64 session);
    // The kept answer marked {_offline: true, _cachedAt}, or nothing: no copy, or one that does
    // not open (changed, foreign, torn), which is removed. Never throws.
    QCoro::Task<std::optional<core::Json>> load();
    // Removes the copy and every payslip PDF written to the private temporary folder.
    void clear();

    [[nodiscard]] static QString filePath();

private:
    PayslipsCopy();

    std::unique_ptr<core::SealedStore> m_store;
    quint64 m_session = 0;
};

} // namespace velto::center::hris
