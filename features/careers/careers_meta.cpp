#include "features/careers/careers_meta.h"

#include "core/json_text.h"
#include "core/qml_singleton.h"
#include "features/careers/careers_api.h"
#include "features/careers/careers_log.h"
#include "features/careers/careers_vocabulary.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::careers {

CareersMeta &CareersMeta::instance()
{
    static CareersMeta *meta = new CareersMeta; // lives as long as the process, like QML's copy
    return *meta;
}

CareersMeta *CareersMeta::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<CareersMeta>();
}

bool CareersMeta::canManage() const
{
    return careers::canManage(m_meta.get());
}

bool CareersMeta::isSuperadmin() const
{
    return m_meta && core::stringMember(*m_meta, "role") == u"superadmin"_s;
}

void CareersMeta::watch()
{
    if (m_meta || m_loading)
        return;
    m_loading = true;
    load(m_generation);
}

void CareersMeta::reset()
{
    ++m_generation;
    m_loading = false;
    m_meta.reset();
    Q_EMIT changed();
}

void CareersMeta::set(core::Json meta)
{
    ++m_generation;
    m_loading = false;
    m_meta = std::make_shared<core::Json>(std::move(meta));
    Q_EMIT changed();
}

QCoro::Task<> CareersMeta::load(int generation)
{
    const QPointer<CareersMeta> self(this);
    try {
        core::Json answer = co_await CareersAdminApi::instance().meta();
        if (!self || generation != m_generation)
            co_return;
        m_meta = std::make_shared<core::Json>(std::move(answer));
    } catch (const std::exception &) {
        if (!self || generation != m_generation)
            co_return;
        qCWarning(lcCareers) << "recruitment meta failed to load";
    }
    m_loading = false;
    Q_EMIT changed();
}

} // namespace velto::careers
