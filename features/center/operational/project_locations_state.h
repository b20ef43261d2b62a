#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace velto::center {

class CenterApi;
class PagedListModel;
class LocationFormState;

// The project locations: the paged list with its search, active, city and province filters, the
// export's filter, the map pages of a row, and the form that creates a location.
// Not final: QML derives from the types it creates.
class ProjectLocationsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::center::PagedListModel *list READ list CONSTANT)
    Q_PROPERTY(QString active READ active NOTIFY filterChanged)
    Q_PROPERTY(QString city READ city NOTIFY filterChanged)
    Q_PROPERTY(QString province READ province NOTIFY filterChanged)
    // The list's filter as the export sends it.
    Q_PROPERTY(QVariantMap query READ query NOTIFY filterChanged)
    Q_PROPERTY(bool canCreate READ canCreate CONSTANT)

public:
    static constexpr int kPerPage = 30;

    explicit ProjectLocationsState(QObject *parent = nullptr);
    ProjectLocationsState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] PagedListModel *list() const { return m_list; }
    [[nodiscard]] QString active() const { return m_active; }
    [[nodiscard]] QString city() const { return m_city; }
    [[nodiscard]] QString province() const { return m_province; }
    [[nodiscard]] QVariantMap query() const;
    [[nodiscard]] bool canCreate() const;

    // Each stores its value and starts the list over.
    Q_INVOKABLE void setSearch(const QString &text);
    Q_INVOKABLE void setActive(const QString &value);
    Q_INVOKABLE void setCity(const QString &value);
    Q_INVOKABLE void setProvince(const QString &value);
    Q_INVOKABLE void refresh();
    // [{value, label}] of the active chips.
    Q_INVOKABLE static QVariantList activeOptions();
    // What the card of a row shows.
    Q_INVOKABLE static QVariantMap card(const QVariantMap &row);
    // The city (or province) filter's sheet: {title, rows: [{id, label, selected}]}; empty, with
    // the error toast, while no loaded row had one.
    Q_INVOKABLE QVariantMap filterSheet(bool city);
    // Opens the web map's search page (or its directions page) for a row.
    Q_INVOKABLE static void openMap(const QVariantMap &row, bool navigate);
    // Opens the form "Lokasi baru".
    Q_INVOKABLE void create();

Q_SIGNALS:
    void filterChanged();
    void formRequested(velto::center::LocationFormState *form);
    void toast(const QString &message, bool bad);
    // A location was created: the page opens it.
    void openRequested(const QString &id);

private:
    CenterApi &m_api;
    PagedListModel *m_list;
    QString m_search;
    QString m_active;
    QString m_city;
    QString m_province;
    // Every city and province seen in a loaded row while the screen is open.
    QSet<QString> m_cities;
    QSet<QString> m_provinces;
    QPointer<LocationFormState> m_form;
};

} // namespace velto::center
