#pragma once

#include "core/api/api_exception.h"
#include "core/load_slot.h"

#include <QString>
#include <QVariantMap>

#include <exception>

namespace velto::assessment {

// The failure of an assessment screen's load as its error panel shows it: the server's (or the
// client's) message of an ApiException, else the one general text.
inline QVariantMap asmLoadFailure(const std::exception_ptr &failure)
{
    QString message = QStringLiteral("Terjadi kesalahan. Coba lagi.");
    try {
        std::rethrow_exception(failure);
    } catch (const core::ApiException &e) {
        message = e.message();
    } catch (...) {
    }
    return {{QStringLiteral("message"), message}};
}

// The message of a slot's failure; empty when the last load succeeded.
inline QString asmLoadError(const core::LoadSlot &slot)
{
    return slot.failure.value(QStringLiteral("message")).toString();
}

} // namespace velto::assessment
