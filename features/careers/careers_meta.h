#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

class QQmlEngine;
class QJSEngine;

namespace velto::careers {

// The recruitment meta of the signed-in account (role, connected services, templates, option
// lists), loaded once per account. A failed load is not kept: the next screen that asks loads
// again, and signing out forgets the meta.
class CareersMeta final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Whether the user may manage recruitment (role "hrd" or "superadmin").
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    // Whether the user may delete jobs (role "superadmin").
    Q_PROPERTY(bool isSuperadmin READ isSuperadmin NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)

public:
    static CareersMeta &instance();
    static CareersMeta *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool canManage() const;
    [[nodiscard]] bool isSuperadmin() const;
    [[nodiscard]] bool isLoaded() const { return m_meta != nullptr; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    // The meta record, or null while it is loading or after a failure.
    [[nodiscard]] const core::Json *meta() const { return m_meta.get(); }

    // Starts the load when nothing is held and nothing is loading.
    Q_INVOKABLE void watch();
    // Forgets the meta (sign-out, another account).
    void reset();
    // Sets the meta directly (tests of the screens).
    void set(core::Json meta);

Q_SIGNALS:
    void changed();

private:
    CareersMeta() = default;
    QCoro::Task<> load(int generation);

    std::shared_ptr<core::Json> m_meta;
    bool m_loading = false;
    int m_generation = 0;
};

} // namespace velto::careers
