#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::center {
class PagedListModel;
}

namespace velto::office {

class OfficeHrApi;

// Every employee's requests for HR, filtered by status and kind, page by page.
class AllRequestsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The status filter; empty: all. Set once from the route before open().
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY changed)
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    // {value, label} with "Semua" first.
    Q_PROPERTY(QVariantList statuses READ statuses CONSTANT)
    // {value, label} with "Semua jenis" first.
    Q_PROPERTY(QVariantList kinds READ kinds CONSTANT)
    Q_PROPERTY(velto::center::PagedListModel *list READ list CONSTANT)

public:
    explicit AllRequestsState(QObject *parent = nullptr);
    AllRequestsState(OfficeHrApi &api, QObject *parent = nullptr);

    Q_INVOKABLE void open();
    // A chip was chosen (also the chosen one): the list starts over at page 1.
    Q_INVOKABLE void chooseStatus(const QString &status);
    Q_INVOKABLE void chooseKind(const QString &kind);
    // The detail page of a request; the list starts over when the user comes back.
    Q_INVOKABLE void openRequest(const QString &id);
    Q_INVOKABLE void returned();
    // A loaded row as its card (see hr::requestTile).
    Q_INVOKABLE QVariantMap tile(const QVariantMap &row) const;

    [[nodiscard]] QString status() const { return m_status; }
    void setStatus(const QString &status);
    [[nodiscard]] QString kind() const { return m_kind; }
    [[nodiscard]] QVariantList statuses() const;
    [[nodiscard]] QVariantList kinds() const;
    [[nodiscard]] center::PagedListModel *list() const { return m_list; }

Q_SIGNALS:
    void changed();

private:
    void refresh();

    OfficeHrApi &m_api;
    QString m_status;
    QString m_kind;
    center::PagedListModel *m_list;
    bool m_awaitingReturn = false;
};

} // namespace velto::office
