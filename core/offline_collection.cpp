#include "core/offline_collection.h"

#include "core/prefs.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

Q_LOGGING_CATEGORY(lcOffline, "velto.offline")

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

struct OfflineCollection::State
{
    std::vector<Json> items;
};

OfflineCollection::OfflineCollection(Config config, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_state(std::make_unique<State>())
{}

OfflineCollection::~OfflineCollection() = default;

QString OfflineCollection::storeKey() const
{
    return u"cache:store:"_s + m_config.name;
}

QCoro::Task<> OfflineCollection::ensureLoaded()
{
    if (m_loaded)
        co_return;
    m_state->items.clear();
    if (const auto stored = Prefs::instance().text(storeKey())) {
        const QByteArray bytes = stored->toUtf8();
        const Json record = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
        const auto items = record.is_object() ? record.find("items") : record.end();
        if (items != record.end() && items->is_array()) {
            for (const auto &item : *items) {
                if (item.is_object())
                    m_state->items.push_back(item);
            }
        } else if (record.is_discarded()) {
            qCWarning(lcOffline) << "stored collection unreadable:" << m_config.name;
        }
    }
    m_loaded = true;
    Q_EMIT changed();
}

std::vector<Json> OfflineCollection::items() const
{
    return m_state->items;
}

void OfflineCollection::reset()
{
    m_state->items.clear();
    m_loaded = false;
    Q_EMIT changed();
}

} // namespace velto::core

#include "moc_offline_collection.cpp"
