/*
 * Tracks one paged list through the cycle begin, fetch, advance. fetch doesn't move the page
 * number itself, so after a failure the next round asks for the same page. restart may come at any
 * time, and the generation counter marks answers that belong to an earlier selection.
 */
#include "features/absensi/paged_load.h"

#include "core/api/vov_oda.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/absensi/absensi_api.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::absensi {

void PagedLoad::restart()
{
    ++m_generation;
    m_nextPage = 1;
    m_hasMore = true;
    m_loading = false;
    m_error.clear();
}

bool PagedLoad::begin()
{
    if (m_loading || !m_hasMore)
        return false;
    m_loading = true;
    m_error.clear();
    return true;
}

QCoro::Task<std::optional<core::Json>> PagedLoad::fetch(QPointer<QObject> owner, QString path,
                                                        QUrlQuery query)
{
    // Remembered before the wait: a restart meanwhile raises m_generation, and the late answer
    // then leaves the loading flag and error of the new round untouched.
    const int generation = m_generation;
    query.addQueryItem(u"page"_s, QString::number(m_nextPage));
    query.addQueryItem(u"per_page"_s, QString::number(m_perPage));
    std::optional<core::Json> answer;
    QString failure;
    try {
        answer = co_await absensiApi().get(path, query);
    } catch (const std::exception &e) {
        failure = core::friendlyError(e);
    }
    // The load lives inside its owner: once the owner is gone, so is this.
    if (!owner || generation != m_generation)
        co_return std::nullopt;
    m_loading = false;
    if (!answer)
        m_error = failure;
    co_return answer;
}

void PagedLoad::advance(const core::Json &answer)
{
    // Anything but a JSON true ends the list.
    m_hasMore = core::memberOf(answer, "has_more") == core::Json(true);
    ++m_nextPage;
}

} // namespace velto::absensi
