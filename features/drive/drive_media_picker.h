#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::drive {

// Picks media of the storage for an album: pages of all photos and videos, those already in the
// album veiled and not pickable, the rest ticked in the order picked.
class DriveMediaPickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "Pilih media", or "<n> dipilih".
    Q_PROPERTY(QString title READ title NOTIFY selectionChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY selectionChanged)
    Q_PROPERTY(QStringList selected READ selected NOTIFY selectionChanged)
    // [{id, thumb, video, inAlbum, label}].
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool moreAvailable READ moreAvailable NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    static constexpr int kPage = 90;

    explicit DriveMediaPickerState(QObject *parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] bool canAdd() const { return !m_selected.isEmpty(); }
    [[nodiscard]] QStringList selected() const { return m_selected; }
    [[nodiscard]] QVariantList items() const;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool moreAvailable() const { return m_more; }
    [[nodiscard]] QString error() const { return m_error; }

    // A new pick for an album holding existing; the first page loads.
    Q_INVOKABLE void start(const QStringList &existing);
    // The next page (one at a time).
    Q_INVOKABLE void load();
    // The retry after a failed first page.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void toggle(const QString &id);

Q_SIGNALS:
    void changed();
    void selectionChanged();

private:
    QCoro::Task<> loadTask();

    QSet<QString> m_existing;
    QStringList m_selected;
    std::vector<core::Json> m_items;
    bool m_loading = true;
    bool m_more = true;
    bool m_busy = false;
    QString m_error;
    // A new pick drops the pages of the one before.
    int m_run = 0;
};

} // namespace velto::drive
