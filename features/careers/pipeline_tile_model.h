#pragma once

#include "core/json.h"

#include <QAbstractListModel>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::careers {

// The texts of one applicant's tile, as every list of applicants shows it (without its selection
// mark); the job's title stands in the line when showJob.
[[nodiscard]] QVariantMap applicantTileOf(const core::Json &applicant, bool showJob);

// The pipeline's applicants as the rows of its list, one tile each: {id, name, initials, alumni,
// line, stageLabel, stageColor, round, score, scoreTone, rating, hasCv, next, selected}. A tile's
// texts are made the first time the list shows its row and kept until the next reset, so a list
// of thousands makes only the tiles in view; the selection mark is read at each look.
class PipelineTileModel final : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the pipeline's state owns its tiles")

public:
    enum Role { TileRole = Qt::UserRole + 1 };

    // The selection's marks are read from selection, which must outlive the model.
    explicit PipelineTileModel(const QSet<QString> &selection, QObject *parent = nullptr);

    // Shows applicants (a JSON array of maps that must outlive the next reset); the job's title
    // stands in each line when showJob.
    void reset(const core::Json &applicants, bool showJob);
    // One applicant was selected or let go: its row looks again.
    void markChanged(const QString &id);
    // Many were: every row looks again.
    void marksChanged();
    // The applicants' ids, in list order.
    [[nodiscard]] const QStringList &ids() const { return m_ids; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The tile of one row, as the list gets it.
    [[nodiscard]] QVariantMap tile(int row) const;

private:
    const QSet<QString> &m_selection;
    const core::Json *m_applicants = nullptr;
    QStringList m_ids;
    bool m_showJob = false;
    mutable std::vector<std::optional<QVariantMap>> m_tiles;
};

} // namespace velto::careers
