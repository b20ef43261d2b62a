#include "features/center/notifications/center_notifications_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/router/route_table.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_nav.h"
#include "features/center/core/center_session.h"
#include "features/center/core/paged_list_model.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

Q_DECLARE_LOGGING_CATEGORY(lcCenter)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center {
namespace {

QString iconFor(const QString &type)
{
    if (type == u"reimbursement"_s)
        return u"request_quote"_s;
    if (type == u"task"_s || type == u"project"_s)
        return u"view_kanban"_s;
    if (type == u"subscription"_s)
        return u"event_repeat"_s;
    if (type == u"asset"_s)
        return u"inventory_2"_s;
    if (type == u"campaign"_s)
        return u"campaign"_s;
    if (type == u"lead"_s)
        return u"filter_alt"_s;
    return u"notifications_none"_s;
}

} // namespace

CenterNotificationsState::CenterNotificationsState(QObject *parent)
    : CenterNotificationsState(CenterApi::instance(), parent)
{}

CenterNotificationsState::CenterNotificationsState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api),
      m_list(new PagedListModel(
          [this](int page) -> QCoro::Task<CenterPage> {
              return m_api.page(u"/notifications"_s, {{u"page"_s, page},
                                                      {u"per_page"_s, kPerPage},
                                                      {u"read"_s, m_filter.toStdString()}});
          },
          this))
{
    core::detach(m_list->refresh(), lcCenter(), "notifications");
}

CenterNotificationsState::~CenterNotificationsState() = default;

void CenterNotificationsState::setFilter(const QString &filter)
{
    m_filter = filter;
    Q_EMIT filterChanged();
    core::detach(m_list->refresh(), lcCenter(), "notifications");
}

QVariantList CenterNotificationsState::filters()
{
    return {QVariantMap{{u"value"_s, QString()}, {u"label"_s, u"Semua"_s}},
            QVariantMap{{u"value"_s, u"false"_s}, {u"label"_s, u"Belum dibaca"_s}},
            QVariantMap{{u"value"_s, u"true"_s}, {u"label"_s, u"Sudah dibaca"_s}}};
}

QVariantMap CenterNotificationsState::card(const QVariantMap &row)
{
    const QVariant read = row.value(u"is_read"_s);
    const bool unread = read.typeId() != QMetaType::Bool || !read.toBool();
    const auto text = [&](const QString &key) {
        const QVariant value = row.value(key);
        return value.isNull() ? QString() : value.toString();
    };
    return {{u"title"_s, text(u"title"_s)},
            {u"subtitle"_s, text(u"message"_s)},
            {u"meta"_s, fmt::fmtDateTime(text(u"created_at"_s))},
            {u"icon"_s, iconFor(text(u"reference_type"_s))},
            {u"unread"_s, unread}};
}

void CenterNotificationsState::open(int index)
{
    core::detach(openAt(index), lcCenter(), "open notification");
}

QCoro::Task<> CenterNotificationsState::openAt(int index)
{
    if (index < 0 || index >= m_list->rowCount())
        co_return;
    QPointer<CenterNotificationsState> self(this);
    const Json row = m_list->rows()[static_cast<std::size_t>(index)];
    if (fmt::isUnread(row)) {
        try {
            // Built before the wait: g++ 12 cannot keep a braced list alive across co_await.
            const QStringList segments{u"notifications"_s, fmt::s(row.value("id", Json())),
                                       u"read"_s};
            const QString path = core::apiPath(segments);
            co_await m_api.patch(path);
            // Rows may have been replaced by a refresh meanwhile: mark only the same row.
            if (self && index < m_list->rowCount() &&
                m_list->rows()[static_cast<std::size_t>(index)].value("id", Json()) ==
                    row.value("id", Json()))
                m_list->setRowMember(index, "is_read", true);
        } catch (const std::exception &e) {
            qCDebug(lcCenter) << "mark read:" << e.what();
        }
    }
    if (!self)
        co_return;
    const QString id = fmt::s(row.value("reference_id", Json()));
    if (id.isEmpty())
        co_return;
    const QString type = fmt::s(row.value("reference_type", Json()));
    const QString segment = core::pathSegment(id);
    if (type == u"reimbursement"_s)
        navigate(u"/center/reimbursements/"_s + segment);
    else if (type == u"project"_s)
        navigate(
            core::RouteTable::location(u"/center/projects/"_s + segment, {{u"tab"_s, u"0"_s}}));
    else if (type == u"asset"_s)
        navigate(u"/center/assets/"_s + segment);
    else if (type == u"subscription"_s)
        navigate(u"/center/subscriptions"_s);
    else if (type == u"campaign"_s)
        Q_EMIT pageRequested(u"CampaignDetailScreen"_s, id);
    else if (type == u"lead"_s)
        Q_EMIT pageRequested(u"LeadDetailScreen"_s, id);
}

void CenterNotificationsState::readAll()
{
    core::detach(markAllRead(), lcCenter(), "read all");
}

QCoro::Task<bool> CenterNotificationsState::markAllRead()
{
    if (m_readingAll)
        co_return false;
    m_readingAll = true;
    QPointer<CenterNotificationsState> self(this);
    std::exception_ptr failure;
    try {
        co_await m_api.patch(u"/notifications/read-all"_s);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    m_readingAll = false;
    if (failure) {
        Q_EMIT toast(errorText(failure), true);
        co_return false;
    }
    Q_EMIT toast(u"Semua ditandai dibaca"_s, false);
    co_await m_list->refresh();
    co_return true;
}

} // namespace velto::center

#include "moc_center_notifications_state.cpp"
