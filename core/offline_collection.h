#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace velto::core {

// A locally stored copy of one server-side collection of records (notes, reminders), kept under
// the preference "cache:store:" + name. Its records belong to the signed-in user: the owner
// registers reset() with the session scope. Pushing and pulling changes builds on this store.
class OfflineCollection final : public QObject
{
    Q_OBJECT
public:
    struct Config
    {
        QString name;    // "notes"
        QString path;    // the collection on the main API, "/notes"
        QString listKey; // the list in the server's list answer, "notes"
        QString itemKey; // the record in the server's answers to a write, "note"
    };

    explicit OfflineCollection(Config config, QObject *parent = nullptr);
    ~OfflineCollection() override;

    [[nodiscard]] const Config &config() const { return m_config; }
    // The preference key of the stored copy.
    [[nodiscard]] QString storeKey() const;

    // Reads the stored copy the first time it is called after creation or a reset.
    QCoro::Task<> ensureLoaded();
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    // The records held, in stored order.
    [[nodiscard]] std::vector<Json> items() const;

    // Forgets every record held in memory and the loaded mark (the end of a session).
    void reset();

Q_SIGNALS:
    void changed();

private:
    struct State;
    Config m_config;
    std::unique_ptr<State> m_state;
    bool m_loaded = false;
};

} // namespace velto::core
