/*
 * Turns a flat list of folder maps into the rows of an expandable tree. Setting the folders or the
 * current folder runs rebuild, which groups the folders by parent and opens the path to the
 * current one; rows then walks that grouping on request, or filters the flat list while a query is
 * typed. The grouping holds pointers into the folder list, so a change to that list must be
 * followed by rebuild before rows are read.
 */
#include "features/drive/drive_folder_tree.h"

#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/drive/drive_common.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

void FolderTreeState::setFolders(const QVariantList &folders)
{
    m_input = folders;
    m_folders.clear();
    for (const QVariant &f : folders)
        m_folders.push_back(core::fromVariant(f));
    rebuild();
}

void FolderTreeState::setCurrentId(const QString &id)
{
    m_current = id;
    rebuild();
}

void FolderTreeState::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    // No rebuild here: neither the grouping nor the open folders depend on the query, so clearing
    // a search brings back the tree as it was left.
    Q_EMIT changed();
}

void FolderTreeState::rebuild()
{
    m_children.clear();
    QSet<QString> ids;
    for (const Json &f : m_folders)
        ids.insert(core::memberText(f, "id", {}));
    for (const Json &f : m_folders) {
        const QString parent = parentKey(f);
        // An orphan shows at the top level.
        m_children[ids.contains(parent) ? parent : u"/"_s].push_back(&f);
    }
    // Folders opened by hand are forgotten here, so a new list or current folder folds the tree
    // back to the current path.
    m_open.clear();
    for (const Json &f : folderAncestors(m_folders, m_current))
        m_open.insert(core::memberText(f, "id", {}));
    Q_EMIT changed();
}

void FolderTreeState::toggle(const QString &id)
{
    if (!m_open.remove(id))
        m_open.insert(id);
    Q_EMIT changed();
}

QVariantMap FolderTreeState::row(const Json &folder, int depth, bool kids, bool open,
                                 const QString &subtitle) const
{
    const QString id = core::memberText(folder, "id", {});
    const Json &count = core::memberOf(folder, "fileCount");
    return {{u"id"_s, id},
            {u"name"_s, core::memberText(folder, "name", {})},
            {u"depth"_s, depth},
            {u"hasKids"_s, kids},
            {u"open"_s, open},
            {u"subtitle"_s, subtitle},
            {u"restricted"_s, core::memberText(folder, "visibility", {}) == u"private"_s},
            {u"count"_s, count.is_number() ? count.get<int>() : 0},
            {u"current"_s, id == m_current}};
}

void FolderTreeState::branch(const QString &parent, int depth, QVariantList &out) const
{
    for (const Json *child : m_children.value(parent)) {
        const QString id = core::memberText(*child, "id", {});
        const bool kids = !m_children.value(id).empty();
        const bool open = m_open.contains(id);
        out << row(*child, depth, kids, open, {});
        // The limit ends the descent if folders sharing an id form a loop: a row at depth 100 is
        // still listed, but its children are not.
        if (kids && open && depth < 100)
            branch(id, depth + 1, out);
    }
}

QVariantList FolderTreeState::rows() const
{
    QVariantList out;
    const QString q = normalisedQuery();
    if (q.isEmpty()) {
        branch(u"/"_s, 0, out);
        return out;
    }
    for (const Json &f : m_folders) {
        if (core::memberText(f, "name", {}).toLower().contains(q))
            out << row(f, 0, false, false, folderPathLabel(m_folders, parentKey(f)));
    }
    return out;
}

QString FolderTreeState::countLabel() const
{
    return QString::number(m_folders.size()) + u" folder"_s;
}

QString FolderTreeState::emptyText() const
{
    // The message shows the query as it was matched, trimmed and in lower case.
    const QString q = normalisedQuery();
    if (q.isEmpty() || !rows().isEmpty())
        return {};
    return u"Tidak ada folder \""_s + q + u"\""_s;
}

} // namespace velto::drive
