#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace velto::core {
class VovOda;
}

namespace velto::ai {

// The client of the daily briefing: its settings and today's briefing.
class BriefingApi final
{
public:
    explicit BriefingApi(core::VovOda &api) : m_api(api) {}

    QCoro::Task<core::Json> settings();
    QCoro::Task<core::Json> today();
    // Saves what is given: the switch, the delivery time ("07:00", meant as WIB), or both.
    QCoro::Task<core::Json> save(std::optional<bool> enabled, std::optional<QString> time);

private:
    core::VovOda &m_api;
};

// The AI workspace that opened the briefing hands over its thread opener, so that discussing
// the briefing returns to that workspace instead of stacking another one.
class BriefingThreadOpener final
{
public:
    using Opener = std::function<void(const QString &threadId)>;
    // Arms the opener for the next briefing page; owner ends it when it is destroyed.
    static void arm(QObject *owner, Opener opener);
    // The armed opener, once; none when the briefing was opened another way.
    [[nodiscard]] static std::optional<std::pair<QPointer<QObject>, Opener>> take();
};

} // namespace velto::ai
