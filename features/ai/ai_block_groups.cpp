/*
 * Cuts an answer's blocks into groups and exposes each group as a row of a list model. New blocks
 * arrive through setValues, which applies them at once, or through setBlocks, which queues a
 * single applyPending; both end in apply. That method keeps the leading groups that cannot have
 * changed, rebuilds the rest and signals the difference as changed, inserted or removed rows. Each
 * block is measured once when its group is built, and guessLines later turns those measures into a
 * height without reading the blocks again.
 */
#include "features/ai/ai_block_groups.h"

#include <QMetaObject>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {

AiBlockGroups::Measure AiBlockGroups::measure(const QVariant &value)
{
    const QVariantMap block = value.toMap();
    const QString kind = block.value(u"kind"_s).toString();
    Measure m;
    if (kind == u"code"_s) {
        m.shape = Measure::Shape::Code;
        // For code, chars counts lines: two line breaks make 3, and an empty text still makes 1.
        m.chars = block.value(u"code"_s).toString().count(u'\n') + 1;
        return m;
    }
    if (kind == u"table"_s) {
        m.shape = Measure::Shape::Table;
        // The extra row is the header.
        m.chars = block.value(u"rows"_s).toList().size() + 1;
        return m;
    }
    if (kind == u"rule"_s) {
        m.shape = Measure::Shape::Rule;
        return m;
    }
    m.shape = kind == u"heading"_s ? Measure::Shape::Heading : Measure::Shape::Text;
    // The characters the rich text shows: markup left out, an entity one character, a line
    // break a line of its own.
    const QString html = block.value(u"html"_s).toString();
    // A small scanner, not an HTML parser. "a&amp;b<br>c" gives 4 chars and 1 break: the ampersand
    // is counted when the entity opens and the rest is skipped up to the semicolon.
    bool inTag = false;
    bool inEntity = false;
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html[i];
        if (inTag) {
            inTag = c != u'>';
        } else if (c == u'<') {
            inTag = true;
            if (QStringView(html).sliced(i).startsWith(u"<br"))
                ++m.breaks;
        } else if (inEntity) {
            inEntity = c != u';';
        } else {
            ++m.chars;
            inEntity = c == u'&';
        }
    }
    return m;
}

void AiBlockGroups::setValues(const QVariantList &values)
{
    if (values.isEmpty() && m_values.isEmpty())
        return;
    const qsizetype common = std::min(values.size(), m_values.size());
    qsizetype same = 0;
    // Stops at the first difference; blocks after it count as changed even if they are equal.
    while (same < common && values.at(same) == m_values.at(same))
        ++same;
    apply(values, same);
}

void AiBlockGroups::setBlocks(const QVariantList &blocks, qsizetype same)
{
    // Reads that come before the rows change add up: the blocks differ from the first one any of
    // them changed.
    m_pendingSame = m_scheduled ? std::min(m_pendingSame, same) : same;
    // Only the latest list is kept, so several calls within one turn cost one rebuild. Calls with
    // same 10 and then 4 apply the second list with 4.
    m_pending = blocks;
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &AiBlockGroups::applyPending, Qt::QueuedConnection);
}

void AiBlockGroups::applyPending()
{
    // Cleared before apply, so that a setBlocks call made from one of its signals queues a new run
    // instead of being lost.
    m_scheduled = false;
    apply(std::exchange(m_pending, {}), m_pendingSame);
}

void AiBlockGroups::apply(const QVariantList &values, qsizetype same)
{
    // Must come before m_values is replaced, since the limit and countChanged both need the old
    // size.
    same = std::clamp<qsizetype>(same, 0, std::min(values.size(), m_values.size()));
    const bool countChanged = values.size() != m_values.size();
    m_values = values;
    // The groups wholly before the first changed block stay; the rest are made again from the
    // first block of the group that held it.
    size_t kept = 0;
    // (A group that did not fill up takes the blocks that follow it.)
    while (kept < m_groups.size() && m_groups[kept].closed &&
           m_groups[kept].first + m_groups[kept].blocks.size() <= same)
        ++kept;
    std::vector<Group> fresh;
    // Starts at the first group not kept. When all groups are kept, it starts right after the last
    // one, and with no groups at 0.
    qsizetype at = kept < m_groups.size() ? m_groups[kept].first
                   : kept > 0 ? m_groups[kept - 1].first + m_groups[kept - 1].blocks.size()
                              : 0;
    while (at < values.size()) {
        Group group;
        group.first = at;
        qsizetype chars = 0;
        // The limit is tested before a block is added, so the last block may carry a group past
        // it, and a very long block still gets a group.
        while (at < values.size() && group.blocks.size() < kGroupBlocks &&
               (group.blocks.isEmpty() || chars < kGroupChars)) {
            const QVariant &block = values.at(at++);
            group.blocks.append(block);
            group.measures.push_back(measure(block));
            const Measure &m = group.measures.back();
            // A code line weighs 40 characters, so 75 lines fill a group; a table fills one by
            // itself and is the last block in it.
            chars += m.shape == Measure::Shape::Code    ? m.chars * 40
                     : m.shape == Measure::Shape::Table ? kGroupChars
                                                        : m.chars;
            group.gaps += block.toMap().value(u"gap"_s).toInt();
        }
        // A group at the end stays open even with 24 blocks. When a 25th arrives it is rebuilt
        // with equal content, which only sets closed, and the new block becomes an inserted row.
        group.closed = at < values.size();
        fresh.push_back(std::move(group));
    }
    // Rows kept..: the ones the new groups share change in place when they differ, the rest are
    // added or taken away.
    const size_t common = std::min(fresh.size(), m_groups.size() - kept);
    // Starting at common means no row has changed yet.
    size_t firstChanged = common;
    size_t lastChanged = 0;
    for (size_t i = 0; i < common; ++i) {
        Group &old = m_groups[kept + i];
        if (old.first == fresh[i].first && old.blocks == fresh[i].blocks) {
            old.closed = fresh[i].closed;
            continue;
        }
        old = std::move(fresh[i]);
        firstChanged = std::min(firstChanged, i);
        lastChanged = i;
    }
    // One range covers the first to the last changed row, so equal rows between them are signalled
    // too.
    if (firstChanged < common)
        Q_EMIT dataChanged(index(static_cast<int>(kept + firstChanged)),
                           index(static_cast<int>(kept + lastChanged)));
    const size_t had = m_groups.size();
    if (kept + fresh.size() > had) {
        // The model contract wants the rows added between the begin and end calls. Elements of
        // fresh below common have been dealt with above; only the later ones are moved here.
        beginInsertRows({}, static_cast<int>(had), static_cast<int>(kept + fresh.size() - 1));
        for (size_t i = common; i < fresh.size(); ++i)
            m_groups.push_back(std::move(fresh[i]));
        endInsertRows();
    } else if (kept + fresh.size() < had) {
        beginRemoveRows({}, static_cast<int>(kept + fresh.size()), static_cast<int>(had - 1));
        m_groups.resize(kept + fresh.size());
        endRemoveRows();
    }
    // Sent last, when the blocks and the rows agree again. It is sent even if the new list equals
    // the old one, unless both are empty.
    Q_EMIT valuesChanged();
    if (countChanged)
        Q_EMIT blockCountChanged();
}

qreal AiBlockGroups::guessLines(int group, qreal perLine) const
{
    if (group < 0 || static_cast<size_t>(group) >= m_groups.size())
        return 0;
    // Keeps the divisions below valid for a view that has no width yet.
    perLine = std::max<qreal>(perLine, 1);
    qreal lines = 0;
    for (const Measure &m : m_groups[static_cast<size_t>(group)].measures) {
        switch (m.shape) {
        case Measure::Shape::Text:
            // With 40 characters a line, 100 characters and one break give 3 + 1 = 4 lines; an
            // empty text still takes one.
            lines += std::max<qreal>(std::ceil(static_cast<qreal>(m.chars) / perLine), 1) +
                     static_cast<qreal>(m.breaks);
            break;
        case Measure::Shape::Heading:
            // The factor counts twice, for wider characters and for taller lines: 40 characters at
            // 40 a line wrap to 2 lines and stand 2.6 high.
            lines +=
                1.3 * (std::max<qreal>(std::ceil(static_cast<qreal>(m.chars) * 1.3 / perLine), 1) +
                       static_cast<qreal>(m.breaks));
            break;
        // Code lines are shorter than body lines; a header row stands above them.
        case Measure::Shape::Code:
            // Ten code lines give 8.5 + 2.5 = 11.
            lines += 0.85 * static_cast<qreal>(m.chars) + 2.5;
            break;
        case Measure::Shape::Table:
            lines += 1.6 * static_cast<qreal>(m.chars);
            break;
        case Measure::Shape::Rule:
            lines += 0.65;
            break;
        }
    }
    return lines;
}

int AiBlockGroups::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(m_groups.size());
}

QVariant AiBlockGroups::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Group &group = m_groups[static_cast<size_t>(index.row())];
    switch (role) {
    case BlocksRole:
        return group.blocks;
    case FirstRole:
        return static_cast<int>(group.first);
    case GapsRole:
        return group.gaps;
    default:
        return {};
    }
}

QHash<int, QByteArray> AiBlockGroups::roleNames() const
{
    return {{BlocksRole, "blocks"}, {FirstRole, "first"}, {GapsRole, "gaps"}};
}

} // namespace velto::ai

#include "moc_ai_block_groups.cpp"
