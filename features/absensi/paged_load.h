#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrlQuery>

#include <optional>

namespace velto::absensi {

// A list the server hands out page by page: which page comes next, whether more follow, whether
// one is on its way and why the last one failed. A page asked for before the selection changed is
// dropped when it arrives, so the list always ends with the pages of the current selection.
class PagedLoad final
{
public:
    explicit PagedLoad(int perPage) : m_perPage(perPage) {}

    // Forgets the pages: the next one asked for is page 1, and a page still on its way is dropped.
    void restart();
    // Whether a next page may be asked for now; when it may, the load counts as on its way.
    [[nodiscard]] bool begin();
    // Asks for the next page of path (page and per_page added to query). Gives the answer only
    // while owner lives and the selection is the one it was asked for; a failure is kept in
    // error(). The load must be a member of owner.
    [[nodiscard]] QCoro::Task<std::optional<core::Json>> fetch(QPointer<QObject> owner,
                                                               QString path, QUrlQuery query);
    // Counts an answer's page as loaded; its "has_more" says whether another follows.
    void advance(const core::Json &answer);

    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool hasMore() const { return m_hasMore; }
    [[nodiscard]] QString error() const { return m_error; }

private:
    int m_perPage;
    int m_nextPage = 1;
    bool m_hasMore = true;
    bool m_loading = false;
    QString m_error;
    int m_generation = 0;
};

} // namespace velto::absensi
