#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace velto::center {

class CenterApi;
class PagedListModel;

// The Center's notifications, page by page with a read filter: opening one marks it read and
// opens the record it refers to; "Baca semua" marks every one read.
// Not final: QML derives from the types it creates.
class CenterNotificationsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "" all, "false" unread only, "true" read only; choosing one refreshes the list.
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    // The filter chips: {value, label}.
    Q_PROPERTY(QVariantList filters READ filters CONSTANT)
    // The notifications.
    Q_PROPERTY(velto::center::PagedListModel *list READ list CONSTANT)

public:
    static constexpr int kPerPage = 20;

    explicit CenterNotificationsState(QObject *parent = nullptr);
    CenterNotificationsState(CenterApi &api, QObject *parent = nullptr);
    ~CenterNotificationsState() override;

    [[nodiscard]] QString filter() const { return m_filter; }
    void setFilter(const QString &filter);
    [[nodiscard]] static QVariantList filters();
    [[nodiscard]] PagedListModel *list() const { return m_list; }

    // How a notification row shows: {title, subtitle, meta, icon, unread}.
    Q_INVOKABLE static QVariantMap card(const QVariantMap &row);
    // Opens the notification at index of the list.
    Q_INVOKABLE void open(int index);
    // Marks every notification read.
    Q_INVOKABLE void readAll();

    QCoro::Task<> openAt(int index);
    QCoro::Task<bool> markAllRead();

Q_SIGNALS:
    void filterChanged();
    // A short message for the page's toast; bad: a failure's text.
    void toast(const QString &message, bool bad);
    // A screen without a route of its own is to be shown, with its record's id.
    void pageRequested(const QString &screen, const QString &id);

private:
    CenterApi &m_api;
    QString m_filter;
    PagedListModel *m_list;
    bool m_readingAll = false;
};

} // namespace velto::center
