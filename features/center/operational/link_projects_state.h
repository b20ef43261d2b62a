#pragma once

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include "core/json.h"

#include <vector>

namespace velto::center {

class CenterApi;

// The sheet that links projects to a location: a search over the projects (at most 50 a query),
// the ones already linked ticked for good, and the picked ones in the order they were picked.
class LinkProjectsState final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The linking sheet is opened by the location page")
    // "skeleton", "error", "empty" or "" (the rows).
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // [{id, name, subtitle, subtitleTone, linked, checked, priority}].
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // "Pilih satu atau beberapa projek" or "<k> dipilih".
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // "Tautkan <k> projek", or "Pilih projek" while nothing is picked.
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(QStringList picked READ picked NOTIFY changed)

public:
    LinkProjectsState(CenterApi &api, QStringList linked, QString locationId,
                      QObject *parent = nullptr);

    [[nodiscard]] QString placeholder() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString buttonText() const;
    [[nodiscard]] QStringList picked() const { return m_picked; }

    Q_INVOKABLE void search(const QString &query);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void toggle(const QString &projectId);
    Q_INVOKABLE void clear();
    QCoro::Task<> run(QString query);

Q_SIGNALS:
    void changed();

private:
    CenterApi &m_api;
    QStringList m_linked;
    QString m_locationId;
    std::unique_ptr<std::vector<core::Json>> m_rows;
    QVariantMap m_failure;
    QStringList m_picked;
    QString m_query;
    quint64 m_sequence = 0;
};

} // namespace velto::center
