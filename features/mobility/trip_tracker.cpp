#include "features/mobility/trip_tracker.h"

#include "core/json_parse.h"
#include "core/platform/geolocation.h"
#include "core/prefs.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::mobility {

TripTracker &TripTracker::instance()
{
    static TripTracker *tracker = new TripTracker();
    return *tracker;
}

std::optional<QString> TripTracker::id() const
{
    const auto stored = core::Prefs::instance().text(QString::fromUtf16(kActiveKey));
    if (!stored)
        return std::nullopt;
    try {
        const core::Json record = core::parseJsonOrThrow(stored->toUtf8());
        if (!record.is_object())
            return std::nullopt;
        const auto found = record.find("id");
        if (found == record.end())
            return std::nullopt;
        QString id;
        if (found->is_string())
            id = QString::fromStdString(found->get<std::string>());
        else if (found->is_number_integer())
            id = QString::number(found->get<qint64>());
        if (id.isEmpty())
            return std::nullopt;
        return id;
    } catch (const std::exception &) {
        // An unreadable record records no trip.
        return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> TripTracker::ensurePermissions()
{
    core::Geolocation &geo = core::Geolocation::instance();
    if (!geo.servicesEnabled())
        co_return u"GPS belum aktif. Nyalakan lokasi lalu coba lagi."_s;
    auto permission = geo.permission();
    if (permission == core::Geolocation::Permission::Denied) {
        auto asking = geo.requestPermission();
        permission = co_await std::move(asking);
    }
    if (permission != core::Geolocation::Permission::Granted)
        co_return u"Izin lokasi ditolak. Izinkan lokasi \"saat aplikasi digunakan\" untuk Velto Duz."_s;
    co_return std::nullopt;
}

} // namespace velto::mobility
