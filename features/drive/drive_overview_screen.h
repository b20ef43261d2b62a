#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::drive {

// The storage's read-only dashboard: total size and files, the share whose content can be
// searched, index, OCR and traffic figures, the split by kind, the storage locations, the newest
// files and the latest activity, all from one answer of the service.
class DriveOverviewScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // {total, line, share (0..1), percent}.
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY changed)
    // The four figure tiles: [{label, value, glyph}].
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    // [{label, detail, color, weight}] (weight 0: no bar segment).
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
    // [{height, label, tip}] of the last days' traffic.
    Q_PROPERTY(QVariantList traffic READ traffic NOTIFY changed)
    // [{title, subtitle, size, color}].
    Q_PROPERTY(QVariantList providers READ providers NOTIFY changed)
    // [{file, id, name, subtitle, thumb, glyph, tone}]; file is the whole map for opening.
    Q_PROPERTY(QVariantList recent READ recent NOTIFY changed)
    // [{title, subtitle}].
    Q_PROPERTY(QVariantList activity READ activity NOTIFY changed)

public:
    explicit DriveOverviewScreenState(QObject *parent = nullptr);

    [[nodiscard]] bool loaded() const { return m_data.has_value(); }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QVariantMap summary() const;
    [[nodiscard]] QVariantList tiles() const;
    [[nodiscard]] QVariantList categories() const;
    [[nodiscard]] QVariantList traffic() const;
    [[nodiscard]] QVariantList providers() const;
    [[nodiscard]] QVariantList recent() const;
    [[nodiscard]] QVariantList activity() const;

    Q_INVOKABLE void load();
    // Shows an answer of the service (the load's, or a test's).
    void show(core::Json data);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> loadTask();
    [[nodiscard]] const core::Json &part(const char *key) const;

    std::optional<core::Json> m_data;
    QString m_error;
};

} // namespace velto::drive
