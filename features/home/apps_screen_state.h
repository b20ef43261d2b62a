#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::core {
enum class FeatureCategory;
} // namespace velto::core

namespace velto::home {

// The catalogue of everything the user may open: the visible features by category, filtered by a
// search text and a category chip, and the account's web applications that open in the browser.
class AppsScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The search text, trimmed.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // The selected category's name ("documents"), or "" for "Semua".
    Q_PROPERTY(QString category READ category NOTIFY changed)
    // [{name, label, glyph, colorLight, colorDark}]: the chips after "Semua". Told apart from the
    // other changes: the chips stay while the user types or picks one, and a row built anew
    // would lose its scroll place and the keyboard focus.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY chipsChanged)
    // [{name, label, glyph, colorLight, colorDark, count, tiles}]: one section per category.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // The web application rows (tiles with a picture).
    Q_PROPERTY(QVariantList webRows READ webRows NOTIFY changed)
    // The account is not known yet and the first feature set is loading: a placeholder.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // Nothing matches: the "Tidak ditemukan" note.
    Q_PROPERTY(bool nothingFound READ nothingFound NOTIFY changed)
    // "Cari "<query>" di semua tempat", or "" with an empty query.
    Q_PROPERTY(QString searchEverywhereLabel READ searchEverywhereLabel NOTIFY changed)
    // A pull-to-refresh is running.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)

public:
    explicit AppsScreenState(QObject *parent = nullptr);

    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &text);
    [[nodiscard]] QString category() const;
    [[nodiscard]] QVariantList chips() const { return m_chips; }
    [[nodiscard]] QVariantList sections() const { return m_sections; }
    [[nodiscard]] QVariantList webRows() const { return m_webRows; }
    [[nodiscard]] bool loading() const;
    [[nodiscard]] bool nothingFound() const { return m_sections.isEmpty() && m_webRows.isEmpty(); }
    [[nodiscard]] QString searchEverywhereLabel() const;
    [[nodiscard]] bool refreshing() const { return m_refreshing; }

    // The location's "category" and "q" parameters.
    Q_INVOKABLE void start(const QString &category, const QString &query);
    // A chip: selects its category, or clears the selection when it is the selected one; "" is
    // "Semua".
    Q_INVOKABLE void toggleCategory(const QString &name);
    // The button of the empty note: global search for the query.
    Q_INVOKABLE void searchEverywhere();
    // Pull-to-refresh: a fresh feature set, then the account.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void changed();
    void chipsChanged();

private:
    void rebuild();
    QCoro::Task<> runRefresh();

    QString m_query;
    std::optional<core::FeatureCategory> m_category;
    QVariantList m_chips;
    QVariantList m_sections;
    QVariantList m_webRows;
    bool m_refreshing = false;
};

} // namespace velto::home
