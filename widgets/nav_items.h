#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <vector>

namespace velto::core {

// One item of the shell's bottom bar: its branch, icons, label, badge key and the feature that
// must be enabled for it to show (empty: always shown).
struct NavSpec
{
    int index = 0;
    QString icon;
    QString activeIcon;
    QString label;
    QString badgeKey;
    QString featureKey;

    bool operator==(const NavSpec &) const = default;
};

// The five branches in bar order.
[[nodiscard]] const std::vector<NavSpec> &navSpecs();
// The items the bar shows: an item behind a feature shows when the feature is enabled, or when
// its branch is the current one (a feature switched off under the user stays until they leave).
[[nodiscard]] std::vector<NavSpec>
shownNavSpecs(const std::function<bool(const QString &key)> &enabled, int currentBranch);
// Items get the compact size when the bar holds more than four.
[[nodiscard]] inline bool isCompactBar(std::size_t items)
{
    return items > 4;
}

// The bar's items for QML, with their badge counts; rebuilt only when the set of items changes,
// so that a new count or a new branch does not recreate the items.
class NavItemModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell's state owns the bar's items.")

public:
    enum Role {
        BranchRole = Qt::UserRole + 1,
        LabelRole,
        GlyphRole,
        ActiveGlyphRole,
        BadgeRole,
    };

    explicit NavItemModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const std::vector<NavSpec> &items() const { return m_items; }
    // Shows items; a list equal to the current one changes nothing.
    void setItems(std::vector<NavSpec> items);
    // The badge count of the item at row.
    [[nodiscard]] int badge(int row) const;
    // Counts changed somewhere: tells the rows whose count did.
    void refreshBadges();

private:
    std::vector<NavSpec> m_items;
    std::vector<int> m_badges;
};

} // namespace velto::core
