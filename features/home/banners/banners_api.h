#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

namespace velto::core {
class VovOda;
}

namespace velto::home::banners {

// The requests of the home banners and of their administration.
class BannersApi final
{
public:
    explicit BannersApi(core::VovOda &api) : m_api(api) {}

    // The process facade; setInstance replaces it (tests), nullptr restores the default.
    static BannersApi &instance();
    static void setInstance(BannersApi *api);

    // GET "/banners": {"banners", "canManage"}; a 404 gives no banners that cannot be managed.
    QCoro::Task<core::Json> home();
    // GET "/banners/admin": {"banners", "roleTags"}.
    QCoro::Task<core::Json> adminList();
    // POST "/banners/admin/reorder" {"ids"}.
    QCoro::Task<> reorder(QStringList ids);
    // PATCH "/banners/admin/<id>" {"active"}.
    QCoro::Task<> setActive(QString id, bool active);
    QCoro::Task<> create(core::Json body);
    QCoro::Task<> update(QString id, core::Json body);
    QCoro::Task<> remove(QString id);

private:
    core::VovOda &m_api;
};

// Tells the home carousel that the banners changed (after every administrative change).
class BannersEvents final : public QObject
{
    Q_OBJECT
public:
    static BannersEvents &instance();

Q_SIGNALS:
    void changed();

private:
    BannersEvents() = default;
};

} // namespace velto::home::banners
