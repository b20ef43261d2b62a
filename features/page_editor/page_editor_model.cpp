#include "features/page_editor/page_editor_model.h"

#include <QHash>

#include <algorithm>
#include <atomic>

using namespace Qt::Literals::StringLiterals;

namespace velto::page_editor {

namespace {

std::atomic<qint64> pageIdCounter{1};

} // namespace

EdPage EdPage::make(editor::PdfDocPtr doc, int index, int srcIndex, int srcPage, bool blank,
                    int turns)
{
    return EdPage{u"pg"_s + QString::number(pageIdCounter++),
                  std::move(doc),
                  index,
                  srcIndex,
                  srcPage,
                  blank,
                  turns};
}

QSizeF EdPage::shownSize() const
{
    const QSizeF size = doc ? doc->pageSize(index) : QSizeF(595, 842);
    return turns % 2 != 0 ? size.transposed() : size;
}

QString originLabel(const EdPage &page, int position)
{
    if (page.blank)
        return u"kosong"_s;
    if (page.srcIndex < 0)
        return u"gambar"_s;
    if (page.srcIndex == 0 && page.srcPage == position + 1)
        return {};
    QString label = u"asal "_s;
    if (page.srcIndex >= 1)
        label += u"B"_s + QString::number(page.srcIndex + 1) + u":"_s;
    return label + QString::number(page.srcPage);
}

PageTilesModel::PageTilesModel(QObject *parent) : QAbstractListModel(parent) {}

int PageTilesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_pages.size());
}

QVariant PageTilesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(m_pages.size()))
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const EdPage &page = m_pages[row];
    const TileView &view = m_views[row];
    switch (role) {
    case PageIdRole:
        return page.id;
    case PositionRole:
        return index.row();
    case DocRole:
        return QVariant::fromValue(page.doc);
    case IndexRole:
        return page.index;
    case TurnsRole:
        return page.turns;
    case OriginRole:
        return view.originLabel;
    case GroupsRole:
        return view.groupsLabel;
    case GroupColorRole:
        return view.groupColor;
    case SelectedRole:
        return view.selected;
    case ExcludedRole:
        return view.excluded;
    case CutMarkRole:
        return view.cutMark;
    case GroupStartRole:
        return view.groupStart;
    case DescriptionRole: {
        QString text = u"Halaman "_s + QString::number(index.row() + 1);
        if (!view.originLabel.isEmpty())
            text += u", "_s + view.originLabel;
        if (page.turns % 4 != 0)
            text += u", diputar"_s;
        return text;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> PageTilesModel::roleNames() const
{
    return {{PageIdRole, "pageId"},
            {PositionRole, "position"},
            {DocRole, "doc"},
            {IndexRole, "pageIndex"},
            {TurnsRole, "turns"},
            {OriginRole, "origin"},
            {GroupsRole, "groupsLabel"},
            {GroupColorRole, "groupColor"},
            {SelectedRole, "selected"},
            {ExcludedRole, "excluded"},
            {CutMarkRole, "cutMark"},
            {GroupStartRole, "groupStart"},
            {DescriptionRole, "description"}};
}

int PageTilesModel::keptRowFrom(const QString &pageId) const
{
    return m_keptFrom.value(pageId, -1);
}

void PageTilesModel::sync(const std::vector<EdPage> &pages, std::vector<TileView> views,
                          RowPlacing placing)
{
    // Where each page stood: a row that ends elsewhere shows a new number and description.
    QHash<QString, int> before;
    before.reserve(static_cast<qsizetype>(m_pages.size()));
    for (int i = 0; i < static_cast<int>(m_pages.size()); ++i)
        before.insert(m_pages[static_cast<std::size_t>(i)].id, i);
    // The same pages in another order: ids are unique, so the same count and every page known
    // before is enough.
    m_keptFrom.clear();
    const bool reorderOnly = placing == RowPlacing::KeepRows && pages.size() == m_pages.size() &&
                             std::all_of(pages.begin(), pages.end(), [&](const EdPage &page) {
                                 return before.contains(page.id);
                             });
    if (reorderOnly) {
        m_keptFrom = before;
        Q_EMIT rowsAboutToBeTakenOver();
    }
    QSet<QString> wanted;
    if (!reorderOnly) {
        wanted.reserve(static_cast<qsizetype>(pages.size()));
        for (const EdPage &page : pages)
            wanted.insert(page.id);
    }
    for (int i = static_cast<int>(m_pages.size()) - 1; !reorderOnly && i >= 0; --i) {
        if (wanted.contains(m_pages[static_cast<std::size_t>(i)].id))
            continue;
        int first = i;
        while (first > 0 && !wanted.contains(m_pages[static_cast<std::size_t>(first - 1)].id))
            --first;
        beginRemoveRows({}, first, i);
        m_pages.erase(m_pages.begin() + first, m_pages.begin() + i + 1);
        m_views.erase(m_views.begin() + first, m_views.begin() + i + 1);
        endRemoveRows();
        i = first;
    }
    QHash<QString, int> rowOf;
    for (int i = 0; !reorderOnly && i < static_cast<int>(m_pages.size()); ++i)
        rowOf.insert(m_pages[static_cast<std::size_t>(i)].id, i);
    for (int t = 0; !reorderOnly && t < static_cast<int>(pages.size()); ++t) {
        const EdPage &page = pages[static_cast<std::size_t>(t)];
        if (t < static_cast<int>(m_pages.size()) &&
            m_pages[static_cast<std::size_t>(t)].id == page.id)
            continue;
        const int changedAt = t;
        const auto it = rowOf.constFind(page.id);
        if (it == rowOf.constEnd()) {
            // A run of new pages arrives as one insertion (a whole document on opening).
            int count = 1;
            while (t + count < static_cast<int>(pages.size()) &&
                   !rowOf.contains(pages[static_cast<std::size_t>(t + count)].id))
                ++count;
            beginInsertRows({}, t, t + count - 1);
            m_pages.insert(m_pages.begin() + t, pages.begin() + t, pages.begin() + t + count);
            m_views.insert(m_views.begin() + t, static_cast<std::size_t>(count), TileView{});
            endInsertRows();
            t += count - 1;
        } else {
            // A run of pages that stayed together moves as one block (a dragged selection).
            const int from = *it;
            int count = 1;
            while (t + count < static_cast<int>(pages.size()) &&
                   from + count < static_cast<int>(m_pages.size()) &&
                   m_pages[static_cast<std::size_t>(from + count)].id ==
                       pages[static_cast<std::size_t>(t + count)].id)
                ++count;
            beginMoveRows({}, from, from + count - 1, {}, t);
            // Rows before t already match, so the pages come from further down.
            std::rotate(m_pages.begin() + t, m_pages.begin() + from,
                        m_pages.begin() + from + count);
            std::rotate(m_views.begin() + t, m_views.begin() + from,
                        m_views.begin() + from + count);
            endMoveRows();
            t += count - 1;
        }
        // Rows from the change on shifted; their rows are counted again from there.
        for (int i = changedAt; i < static_cast<int>(m_pages.size()); ++i)
            rowOf.insert(m_pages[static_cast<std::size_t>(i)].id, i);
    }
    views.resize(pages.size());
    // Only the rows that changed are told, and of them only the roles that changed: a delegate
    // told of a role sets that property again (a var property, such as the document, wakes its
    // bindings even when it holds the same), and a dropped block changes many rows at once.
    std::vector<QList<int>> dirty(pages.size());
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
        const auto row = static_cast<std::size_t>(i);
        // A row inserted now gets its delegate made from its roles anyway.
        const int was = reorderOnly ? i : before.value(pages[row].id, -1);
        if (was >= 0)
            dirty[row] = changedRoles(m_pages[row], m_views[row], was, pages[row], views[row], i);
    }
    m_pages = pages;
    m_views = std::move(views);
    for (int i = 0; i < static_cast<int>(dirty.size());) {
        if (dirty[static_cast<std::size_t>(i)].isEmpty()) {
            ++i;
            continue;
        }
        // A run of changed rows is told at once, with every role that changed in any of them.
        QList<int> roles = dirty[static_cast<std::size_t>(i)];
        int last = i;
        while (last + 1 < static_cast<int>(dirty.size()) &&
               !dirty[static_cast<std::size_t>(last + 1)].isEmpty()) {
            ++last;
            for (const int role : dirty[static_cast<std::size_t>(last)]) {
                if (!roles.contains(role))
                    roles.push_back(role);
            }
        }
        std::sort(roles.begin(), roles.end());
        Q_EMIT dataChanged(index(i), index(last), roles);
        i = last + 1;
    }
}

QList<int> PageTilesModel::changedRoles(const EdPage &was, const TileView &wasView, int wasRow,
                                        const EdPage &page, const TileView &view, int row)
{
    QList<int> roles;
    const auto add = [&roles](bool changed, int role) {
        if (changed)
            roles.push_back(role);
    };
    add(was.id != page.id, PageIdRole);
    add(wasRow != row, PositionRole);
    add(was.doc != page.doc, DocRole);
    add(was.index != page.index, IndexRole);
    add(was.turns != page.turns, TurnsRole);
    add(wasView.originLabel != view.originLabel, OriginRole);
    add(wasView.groupsLabel != view.groupsLabel, GroupsRole);
    add(wasView.groupColor != view.groupColor, GroupColorRole);
    add(wasView.selected != view.selected, SelectedRole);
    add(wasView.excluded != view.excluded, ExcludedRole);
    add(wasView.cutMark != view.cutMark, CutMarkRole);
    add(wasView.groupStart != view.groupStart, GroupStartRole);
    // The description reads the position, the origin and whether the page is turned.
    add(wasRow != row || wasView.originLabel != view.originLabel ||
            (was.turns % 4 != 0) != (page.turns % 4 != 0),
        DescriptionRole);
    return roles;
}

} // namespace velto::page_editor
