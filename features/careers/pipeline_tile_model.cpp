/*
 * Turns applicant records into display maps for a list view, one row per applicant. A reset takes
 * a pointer to the caller's records, notes their ids and empties the tile cache; a tile is then
 * built when its row is first asked for. Selection is not cached but looked up in the caller's set
 * at each read, so the caller changes the set first and then reports the changed marks. Both the
 * records and the set must outlive their use here.
 */
#include "features/careers/pipeline_tile_model.h"

#include "core/format/formatters.h"
#include "core/json_text.h"
#include "features/careers/careers_ui.h"
#include "features/careers/careers_vocabulary.h"

#include <QColor>
#include <QDateTime>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::careers {

using core::Json;

QVariantMap applicantTileOf(const Json &a, bool showJob)
{
    QStringList line;
    if (showJob && !textAt(a, "job_title").isEmpty())
        line << textAt(a, "job_title");
    if (!textAt(a, "domisili").isEmpty())
        line << textAt(a, "domisili");
    if (const std::optional<QDateTime> at = parseServerDate(textAt(a, "created_at"))) {
        const QString age = core::relativeTime(at->toUTC().toString(Qt::ISODateWithMs));
        if (!age.isEmpty())
            line << age;
    }
    const QString stage = textAt(a, "stage");
    const std::optional<double> score = numberAt(a, "ai_score");
    // From 75 the tone is ok, from 50 warn, below that bad: 74.9 still gives warn. A missing score
    // also keeps bad, but its score text is empty.
    QColor scoreTone = roleColor(u"bad"_s);
    if (score && *score >= 75)
        scoreTone = roleColor(u"ok"_s);
    else if (score && *score >= 50)
        scoreTone = roleColor(u"warn"_s);
    const QString round = textAt(a, "last_round");
    const Json &cv = core::memberOf(a, "has_cv");
    QString next;
    if (!textAt(a, "next_interview_at").isEmpty()) {
        const std::optional<QDateTime> at = parseServerDate(textAt(a, "next_interview_at"));
        // A date that is present but unreadable shows a dash, while a missing one leaves the text
        // empty.
        next = at ? core::formatDate(at->toString(Qt::ISODate), true) : u"—"_s;
    }
    return {{u"id"_s, textAt(a, "id")},
            {u"name"_s, textAt(a, "nama")},
            {u"initials"_s, initialsOf(textAt(a, "nama"))},
            {u"alumni"_s, numberAt(a, "pernah_di_velto").value_or(0) == 1},
            {u"line"_s, line.join(u" · "_s)},
            {u"stageLabel"_s, stageLabel(stage)},
            {u"stageColor"_s, stageColor(stage)},
            {u"round"_s, stage == u"interview"_s && !round.isEmpty()
                             ? interviewKindShortLabel(round)
                             : QString()},
            {u"score"_s, score ? u"AI "_s + textAt(a, "ai_score") : QString()},
            {u"scoreTone"_s, scoreTone},
            {u"rating"_s,
             numberAt(a, "rating") ? QString::number(qRound(*numberAt(a, "rating"))) : QString()},
            {u"hasCv"_s, cv == Json(1) || cv == Json(true)},
            {u"next"_s, next}};
}

PipelineTileModel::PipelineTileModel(const QSet<QString> &selection, QObject *parent)
    : QAbstractListModel(parent), m_selection(selection)
{}

void PipelineTileModel::reset(const core::Json &applicants, bool showJob)
{
    beginResetModel();
    // Not a copy: after replacing or changing the records the caller must reset again, or rows and
    // ids no longer match.
    m_applicants = &applicants;
    m_showJob = showJob;
    m_ids.clear();
    m_ids.reserve(qsizetype(applicants.size()));
    for (const Json &a : applicants)
        m_ids << textAt(a, "id");
    // Empty slots, one per row, keep a reset cheap for long lists because no tile is formatted
    // yet.
    m_tiles.assign(applicants.size(), std::nullopt);
    endResetModel();
}

void PipelineTileModel::markChanged(const QString &id)
{
    const qsizetype row = m_ids.indexOf(id);
    // An id that is not listed is ignored.
    if (row < 0)
        return;
    const QModelIndex at = index(int(row));
    Q_EMIT dataChanged(at, at, {TileRole});
}

void PipelineTileModel::marksChanged()
{
    // An empty list has no first or last index to report.
    if (!m_ids.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_ids.size()) - 1), {TileRole});
}

int PipelineTileModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows themselves have no children.
    return parent.isValid() ? 0 : int(m_ids.size());
}

QVariant PipelineTileModel::data(const QModelIndex &index, int role) const
{
    if (role != TileRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return tile(index.row());
}

QHash<int, QByteArray> PipelineTileModel::roleNames() const
{
    return {{TileRole, "tile"}};
}

QVariantMap PipelineTileModel::tile(int row) const
{
    std::optional<QVariantMap> &made = m_tiles[size_t(row)];
    if (!made)
        made = applicantTileOf((*m_applicants)[size_t(row)], m_showJob);
    QVariantMap tile = *made;
    // Inserted into the copy, so the cached tile never holds a stale selection mark and a toggle
    // costs no reformatting.
    tile.insert(u"selected"_s, m_selection.contains(m_ids[row]));
    return tile;
}

} // namespace velto::careers
