#pragma once

#include "features/center/core/center_api.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace velto::center {
class PagedListModel;
class SearchPickerState;
} // namespace velto::center

namespace velto::center::assets {

class AssetActions;

// The inventory list: the filters that become the list's query, the selection of assets whose
// labels are printed together, the new-asset form, the export and the CSV import.
// Not final: QML derives from the types it creates.
class AssetsScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The asset rows, 20 a page.
    Q_PROPERTY(velto::center::PagedListModel *list READ list CONSTANT)
    // The status chips: [{value, label}] without the leading "Semua status".
    Q_PROPERTY(QVariantList statusOptions READ statusOptions CONSTANT)
    Q_PROPERTY(QString status READ status NOTIFY filtersChanged)
    // The three drop-down chips: [{key, text, active}] (category, location, assignment).
    Q_PROPERTY(QVariantList dropChips READ dropChips NOTIFY filtersChanged)
    // Selected ids in the order they were picked; selection mode while not empty.
    Q_PROPERTY(QStringList selection READ selection NOTIFY selectionChanged)
    // The bar's title: "Aset" or "<n> dipilih".
    Q_PROPERTY(QString title READ title NOTIFY selectionChanged)
    // The "Aset" button shows (create right and no selection).
    Q_PROPERTY(bool showCreate READ showCreate NOTIFY selectionChanged)
    // The "Lainnya" menu's entries: [{id, label, icon}] ("export", "import").
    Q_PROPERTY(QVariantList menuRows READ menuRows CONSTANT)
    Q_PROPERTY(velto::center::assets::AssetActions *actions READ actions CONSTANT)

public:
    explicit AssetsScreenState(QObject *parent = nullptr);
    AssetsScreenState(CenterApi &api, QObject *parent = nullptr);
    ~AssetsScreenState() override;

    [[nodiscard]] PagedListModel *list() const { return m_list; }
    [[nodiscard]] QVariantList statusOptions() const;
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] QVariantList dropChips() const;
    [[nodiscard]] QStringList selection() const { return m_selection; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool showCreate() const;
    [[nodiscard]] QVariantList menuRows() const;
    [[nodiscard]] AssetActions *actions() const { return m_actions; }
    // The list's filters as the server reads them.
    [[nodiscard]] CenterQuery query() const;

    // What one row shows: the asset card plus {selected}.
    Q_INVOKABLE QVariantMap card(const QVariantMap &row) const;
    Q_INVOKABLE void setSearch(const QString &text);
    Q_INVOKABLE void setStatus(const QString &value);
    // The option sheet of a drop-down chip ("category" or "assignment"): {title, rows}.
    Q_INVOKABLE QVariantMap chipSheet(const QString &key) const;
    Q_INVOKABLE void chooseChip(const QString &key, const QString &value);
    // The location chip's picker; a chosen row arrives through chooseLocation().
    Q_INVOKABLE velto::center::SearchPickerState *locationPicker();
    Q_INVOKABLE void chooseLocation(const QVariantMap &item);
    // A tap on a row: toggles it in selection mode, else asks to open the asset.
    Q_INVOKABLE void tap(const QVariantMap &row);
    Q_INVOKABLE void toggle(const QString &id);
    Q_INVOKABLE void clearSelection();
    // The list again from page 1 with the current filters.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void create();
    // The download requests of the export and of the selection's labels: {path, fileName,
    // mime, query}.
    Q_INVOKABLE QVariantMap exportRequest() const;
    Q_INVOKABLE QVariantMap labelsRequest() const;
    // "Impor CSV": the file picker, the upload, then importFinished.
    Q_INVOKABLE void importCsv();

    // The result dialog of an import answer: {summary, errors}.
    [[nodiscard]] static QVariantMap importSummary(const core::Json &answer);

Q_SIGNALS:
    void filtersChanged();
    void selectionChanged();
    void toast(const QString &message, bool bad);
    // Opens the detail page with the id and the record in hand ({} for none).
    void detailRequested(const QString &id, const QVariantMap &record);
    void importFinished(const QString &summary, const QStringList &errors);

private:
    QCoro::Task<> runImport();

    CenterApi &m_api;
    PagedListModel *m_list;
    AssetActions *m_actions;
    QPointer<SearchPickerState> m_picker;
    QString m_search;
    QString m_status;
    QString m_category;
    QString m_locationId;
    QString m_locationName;
    QString m_assigned = QStringLiteral("all");
    QStringList m_selection;
    bool m_importing = false;
};

} // namespace velto::center::assets
