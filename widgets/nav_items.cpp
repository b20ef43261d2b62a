/*
 * Holds the fixed table of branches, picks the ones to show, and serves them to QML as a flat
 * list. The badge counts come from NavBadges but are cached in m_badges, which runs parallel to
 * m_items row by row. The model does not listen to NavBadges itself: its owner has to call
 * refreshBadges() when counts change.
 */
#include "widgets/nav_items.h"

#include "widgets/nav_state.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

namespace {

int countFor(const NavSpec &spec)
{
    return spec.badgeKey.isEmpty() ? 0 : NavBadges::instance().count(spec.badgeKey);
}

} // namespace

const std::vector<NavSpec> &navSpecs()
{
    // Icons are names in the icon font, like the rest of the kit: an outlined and a filled form.
    static const std::vector<NavSpec> specs{
        {0, u"home"_s, u"home"_s, u"Beranda"_s, {}, {}},
        {1, u"task_alt"_s, u"task_alt"_s, u"Kerja"_s, u"work"_s, {}},
        {2, u"chat_bubble_outline"_s, u"chat_bubble"_s, u"Pesan"_s, u"chat"_s, u"chat"_s},
        {3, u"groups"_s, u"groups"_s, u"Karyawan"_s, {}, u"people"_s},
        {4, u"person_outline"_s, u"person"_s, u"Profil"_s, {}, {}},
    };
    return specs;
}

std::vector<NavSpec> shownNavSpecs(const std::function<bool(const QString &key)> &enabled,
                                   int currentBranch)
{
    std::vector<NavSpec> shown;
    for (const NavSpec &spec : navSpecs()) {
        // enabled is asked only about items that have a feature and are not current: with branch 2
        // current, only about "people".
        if (spec.featureKey.isEmpty() || spec.index == currentBranch || enabled(spec.featureKey))
            shown.push_back(spec);
    }
    return shown;
}

NavItemModel::NavItemModel(QObject *parent) : QAbstractListModel(parent) {}

int NavItemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant NavItemModel::data(const QModelIndex &index, int role) const
{
    // Also rejects rows past the end, so row is valid for both m_items and m_badges.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const NavSpec &spec = m_items[row];
    switch (role) {
    case BranchRole:
        // The branch number, not the row: with "people" hidden, Profil sits in row 3 but still
        // reports 4.
        return spec.index;
    case LabelRole:
        return spec.label;
    case GlyphRole:
        return spec.icon;
    case ActiveGlyphRole:
        return spec.activeIcon;
    case BadgeRole:
        return m_badges[row];
    default:
        return {};
    }
}

QHash<int, QByteArray> NavItemModel::roleNames() const
{
    return {
        {BranchRole, "branch"},           {LabelRole, "label"}, {GlyphRole, "glyph"},
        {ActiveGlyphRole, "activeGlyph"}, {BadgeRole, "badge"},
    };
}

void NavItemModel::setItems(std::vector<NavSpec> items)
{
    if (items == m_items) {
        // The same items can still have new counts, and these need no model reset.
        refreshBadges();
        return;
    }
    beginResetModel();
    m_items = std::move(items);
    // Refilled before endResetModel(), since views read the rows again as soon as the reset ends.
    m_badges.clear();
    for (const NavSpec &spec : m_items)
        m_badges.push_back(countFor(spec));
    endResetModel();
}

int NavItemModel::badge(int row) const
{
    return row >= 0 && row < static_cast<int>(m_badges.size())
               ? m_badges[static_cast<std::size_t>(row)]
               : 0;
}

void NavItemModel::refreshBadges()
{
    for (std::size_t row = 0; row < m_items.size(); ++row) {
        const int count = countFor(m_items[row]);
        if (count == m_badges[row])
            continue;
        // Stored before the signal, because views answer it by calling data(), which reads
        // m_badges.
        m_badges[row] = count;
        const QModelIndex at = index(static_cast<int>(row));
        Q_EMIT dataChanged(at, at, {BadgeRole});
    }
}

} // namespace velto::core

#include "moc_nav_items.cpp"
