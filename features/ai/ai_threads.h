#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>

#include <memory>
#include <optional>

namespace velto::core {
class VovOda;
}

namespace velto::ai {

// The user's stored AI threads (GET "/ai/threads"), loaded when first asked for and kept until
// a finished turn or a started job makes them stale.
class AiThreads final : public QObject
{
    Q_OBJECT
public:
    explicit AiThreads(core::VovOda &api, QObject *parent = nullptr);
    ~AiThreads() override;

    static AiThreads &instance();

    // The last answer, or nothing while none is held.
    [[nodiscard]] const std::optional<core::Json> &value() const { return m_value; }
    // Loads when nothing is held (or always with force); throws the API client's failures.
    QCoro::Task<core::Json> load(bool force = false);
    // Drops what is held; watchers reload.
    void invalidate();

Q_SIGNALS:
    void invalidated();
    void loaded();

private:
    core::VovOda &m_api;
    std::optional<core::Json> m_value;
    quint64 m_generation = 0;
};

} // namespace velto::ai
