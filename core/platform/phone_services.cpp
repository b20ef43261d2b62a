#include "core/platform/phone_services.h"

namespace velto::core {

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
