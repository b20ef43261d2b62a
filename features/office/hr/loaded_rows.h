#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <vector>

namespace velto::office {

// The rows of a list a screen loads whole: the shown rows stay while a reload runs, an answer to
// an older start never lands, and a failure stays until the next answer.
class LoadedRows
{
public:
    using Fetch = std::function<QCoro::Task<std::vector<core::Json>>()>;

    // Starts a load; changed runs as it starts and as it ends. The load ends with owner.
    void start(QObject *owner, Fetch fetch, std::function<void()> changed);
    void clear() { m_rows.clear(); }

    [[nodiscard]] const std::vector<core::Json> &rows() const { return m_rows; }
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    // "failed", "loading", or empty once rows (perhaps none) are there.
    [[nodiscard]] QString phase() const;

private:
    QCoro::Task<> run(QPointer<QObject> owner, quint64 epoch, Fetch fetch,
                      std::function<void()> changed);

    std::vector<core::Json> m_rows;
    QVariantMap m_failure;
    bool m_loading = true;
    quint64 m_epoch = 0;
};

} // namespace velto::office
