#pragma once

#include "features/center/assets/loaded_list_state.h"
#include "features/center/form/form_page_state.h"

#include <QPointer>
#include <QVariantList>

namespace velto::center::assets {

// The location form: create without a record, else edit; the shared cache is refreshed after a
// save.
[[nodiscard]] FormPageState::Spec locationSpec(CenterApi &api, const core::Json &location);
[[nodiscard]] core::Json locationBody(const core::Json &values);

// The places where assets are kept or used, searched on the device; the list also refreshes the
// location cache of the pickers.
// Not final: QML derives from the types it creates.
class AssetLocationsState : public velto::center::assets::LoadedListState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // [{id, title, subtitle, meta, icon, active}] of the locations that pass.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY changed)

public:
    explicit AssetLocationsState(QObject *parent = nullptr);
    AssetLocationsState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool canCreate() const;
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] bool canDelete() const;

    // The form for the location with id (empty: a new one); the row's id, never its place, so a
    // reload since the tap cannot open another location.
    Q_INVOKABLE void openForm(const QString &id);
    // Deletes the location with id after the view's confirmation.
    Q_INVOKABLE void remove(const QString &id);
    Q_INVOKABLE QString nameAt(const QString &id) const;

    // The icon of a location type.
    [[nodiscard]] static QString typeIcon(const QString &type);

Q_SIGNALS:
    void formRequested(velto::center::FormPageState *form);

protected:
    QCoro::Task<std::vector<core::Json>> fetch() override;

private:
    QString m_query;
    QPointer<FormPageState> m_form;
};

} // namespace velto::center::assets
