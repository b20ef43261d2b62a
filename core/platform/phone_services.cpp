/*
 * Stands in for phone features on the desktop: picture-in-picture state changes only through calls
 * on its channel, and the remaining calls finish at once without effect.
 */
#include "core/platform/phone_services.h"

#include "core/platform/native_channel.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

Pip::Pip()
{
    // Registered when instance() is first called; the captured this stays valid because that
    // object is a function-local static.
    NativeChannels::setAppHandler(u"velto/pip"_s, [this](const QString &method, const Json &args) {
        if (method == u"onChanged"_s) {
            // Only the boolean true means picture-in-picture is on.
            const bool active = args.is_boolean() && args.get<bool>();
            // Repeated reports of the same state emit nothing; a non-boolean argument such as 1 or
            // null counts as false.
            if (active != m_active) {
                m_active = active;
                Q_EMIT activeChanged();
            }
        }
        return Json();
    });
}

Pip &Pip::instance()
{
    static Pip pip;
    return pip;
}

QCoro::Task<> Pip::setAuto(bool enabled)
{
    Q_UNUSED(enabled)
    co_return;
}

QCoro::Task<bool> Fgs::start(QString title, QString text, QStringList types)
{
    Q_UNUSED(title)
    Q_UNUSED(text)
    Q_UNUSED(types)
    co_return false;
}

QCoro::Task<> Fgs::stop()
{
    co_return;
}

} // namespace velto::core
