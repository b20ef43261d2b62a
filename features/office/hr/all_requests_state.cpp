/*
 * Holds the status and kind filters of a paged request list and restarts that list when they
 * change. The page loader passed to the list model reads both filters from the object on every
 * call, so a filter has to be stored before the refresh that should use it. Opening a request
 * leaves a flag behind, and returned() turns that flag into a single refresh.
 */
#include "features/office/hr/all_requests_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json.h"
#include "core/json_variant.h"
#include "features/center/core/center_nav.h"
#include "features/center/core/paged_list_model.h"
#include "features/office/hr/hr_vocab.h"
#include "features/office/hr/office_hr_api.h"

#include <QLoggingCategory>

#include <utility>

#include <nlohmann/json.hpp>

Q_DECLARE_LOGGING_CATEGORY(lcOfficeHr)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {

AllRequestsState::AllRequestsState(QObject *parent)
    : AllRequestsState(OfficeHrApi::instance(), parent)
{}

AllRequestsState::AllRequestsState(OfficeHrApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_list(new center::PagedListModel(
                                       [this](int page) -> QCoro::Task<center::CenterPage> {
                                           // The filters are read when a page is fetched, not when
                                           // the model is built, so later pages also use the
                                           // current values.
                                           return m_api.requests(u"all"_s, m_status, m_kind, page);
                                       },
                                       this))
{}

void AllRequestsState::setStatus(const QString &status)
{
    // Unlike chooseStatus(), this stores the filter without loading anything; open() does the
    // first load.
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT changed();
}

void AllRequestsState::open()
{
    refresh();
}

void AllRequestsState::refresh()
{
    core::detach(m_list->refresh(), lcOfficeHr(), "all requests");
}

void AllRequestsState::chooseStatus(const QString &status)
{
    // There is no equality check here, so choosing the current status again still reloads.
    m_status = status;
    Q_EMIT changed();
    refresh();
}

void AllRequestsState::chooseKind(const QString &kind)
{
    m_kind = kind;
    Q_EMIT changed();
    refresh();
}

void AllRequestsState::openRequest(const QString &id)
{
    // The flag is set only if navigation was accepted; otherwise a later returned() would reload
    // for a visit that did not happen.
    if (center::navigate(core::apiPath({u"office"_s, u"requests"_s, id})))
        m_awaitingReturn = true;
}

void AllRequestsState::returned()
{
    // Reads and clears the flag in one step, so a second returned() without another openRequest()
    // does nothing.
    if (!std::exchange(m_awaitingReturn, false))
        return;
    refresh();
}

QVariantMap AllRequestsState::tile(const QVariantMap &row) const
{
    return hr::requestTile(core::fromVariant(row));
}

QVariantList AllRequestsState::statuses() const
{
    // The empty value stands for no filter and matches the initial m_status.
    QVariantList out{QVariantMap{{u"value"_s, QString()}, {u"label"_s, u"Semua"_s}}};
    const QStringList values{u"pending"_s, u"approved"_s, u"rejected"_s, u"cancelled"_s};
    const QStringList labels{u"Diproses"_s, u"Disetujui"_s, u"Ditolak"_s, u"Dibatalkan"_s};
    // Values and labels are paired by index, so both lists must keep the same length and order.
    for (qsizetype i = 0; i < values.size(); ++i)
        out.append(QVariantMap{{u"value"_s, values.at(i)}, {u"label"_s, labels.at(i)}});
    return out;
}

QVariantList AllRequestsState::kinds() const
{
    QVariantList out{QVariantMap{{u"value"_s, QString()}, {u"label"_s, u"Semua jenis"_s}}};
    for (const QString &kind : hr::kindKeys())
        out.append(QVariantMap{{u"value"_s, kind}, {u"label"_s, hr::kindStyle(kind).label}});
    return out;
}

} // namespace velto::office

#include "moc_all_requests_state.cpp"
