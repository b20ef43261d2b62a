#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>
#include <vector>

namespace velto::center {
class CenterApi;
}

namespace velto::center::assets {

// A screen over one list the Center sends whole: loaded on opening, on pull to refresh and after
// a change; the screen filters it on the device.
class LoadedListState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the list screens")
    // "loading", "failed" (the failure panel) or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)

public:
    LoadedListState(CenterApi &api, QObject *parent);
    ~LoadedListState() override;

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] const std::vector<core::Json> &records() const { return m_records; }

    // Loads the list again; the rows on screen stay until the new ones arrive.
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

protected:
    // The request of the list.
    virtual QCoro::Task<std::vector<core::Json>> fetch() = 0;
    CenterApi &api() const { return m_api; }
    // The record whose "id" is id, as the list holds it now; nothing for an empty id or one the
    // list no longer holds. Screens act on a row by its record's id, never by its place, so a
    // reload between the tap and the action cannot reach another record.
    [[nodiscard]] const core::Json *recordById(const QString &id) const;
    // Deletes the record with id (after basePath, as one segment), says doneText and loads the
    // list again; an id the list does not hold does nothing.
    void removeRecord(const QString &id, const QString &basePath, const QString &doneText);

private:
    QCoro::Task<> load();
    QCoro::Task<> runDelete(QString path, QString doneText);

    CenterApi &m_api;
    std::vector<core::Json> m_records;
    QVariantMap m_failure;
    bool m_loaded = false;
    bool m_loading = false;
    // A reload asked for while one ran (after a save or a delete): the list on its way may
    // predate that change, so it is read once more when it lands.
    bool m_again = false;
};

} // namespace velto::center::assets
