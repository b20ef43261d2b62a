/*
 * Turns typed text into a list of places for QML. Each change of the text starts one shared timer;
 * when it fires, run() sends a numbered request in a detached coroutine, and the answer becomes
 * the result list if it is newer than the one shown. Requests may overlap, so a counter, not a
 * flag, tells whether one is still running.
 */
#include "features/mobility/place_search.h"

#include "core/async.h"
#include "core/clock.h"
#include "features/maps/geo_api.h"

#include <QLoggingCategory>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::mobility {

namespace {
Q_LOGGING_CATEGORY(lcPlaceSearch, "velto.mobility.places")
}

PlaceSearchState::PlaceSearchState(QObject *parent)
    : QObject(parent), m_timer(core::Clock::instance().createTimer())
{
    connect(m_timer.get(), &core::ClockTimer::timeout, this, [this] { run(); });
}

// Defined here because the header only forward-declares ClockTimer, and unique_ptr needs the full
// type to delete it.
PlaceSearchState::~PlaceSearchState() = default;

void PlaceSearchState::setNear(double lat, double lng)
{
    m_near = std::pair{lat, lng};
}

void PlaceSearchState::clearNear()
{
    m_near.reset();
}

void PlaceSearchState::search(const QString &text)
{
    m_text = text;
    m_timer->start(std::chrono::milliseconds(kDebounceMs));
}

void PlaceSearchState::cancel()
{
    m_timer->stop();
}

void PlaceSearchState::run()
{
    const QString q = m_text.trimmed();
    if (q.size() < 3)
        return;
    const int number = ++m_sent;
    ++m_running;
    Q_EMIT changed();
    // The lambda captures nothing: the coroutine can outlive the closure, so what it needs is
    // passed by value into its own frame.
    auto ask = [](QPointer<PlaceSearchState> self, QString q, int number,
                  std::optional<std::pair<double, double>> near) -> QCoro::Task<> {
        QVariantList found;
        try {
            auto searching = near ? maps::GeoApi::instance().search(q, near->first, near->second)
                                  : maps::GeoApi::instance().search(q);
            const std::vector<maps::GeoPlace> places = co_await std::move(searching);
            for (const maps::GeoPlace &place : places)
                found.append(QVariantMap{{u"id"_s, place.id},
                                         {u"name"_s, place.name},
                                         {u"address"_s, place.address},
                                         {u"lat"_s, place.lat},
                                         {u"lng"_s, place.lng}});
        } catch (const std::exception &) {
            // A failed search shows an empty list; the next change of the text tries again.
        }
        if (!self)
            co_return;
        --self->m_running;
        // With requests 1 and 2 out, answer 2 sets m_shown to 2, and a late answer 1 then fails 1
        // > 2.
        if (number > self->m_shown) {
            self->m_shown = number;
            self->m_results = found;
        }
        Q_EMIT self->changed();
    };
    core::detach(ask(this, q, number, m_near), lcPlaceSearch(), "search places");
}

} // namespace velto::mobility
