#pragma once

#include "features/center/assets/loaded_list_state.h"
#include "features/center/core/center_labels.h"
#include "features/center/form/form_page_state.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

namespace velto::center::assets {

class DeliveryItemsState;

// The five directions of a delivery order, in the order of the form's options.
[[nodiscard]] const Options &directions();
// The title a letter gets when none is typed; any unknown direction reads as outgoing.
[[nodiscard]] QString defaultTitle(const QString &direction);
// "/assets/delivery-orders/<id>" with the id as one encoded segment, and a further suffix.
[[nodiscard]] QString orderPath(const QString &id, const QString &suffix = {});

// The letterhead templates a new letter may use: those not switched off, in server order.
[[nodiscard]] std::vector<core::Json> activeTemplates(const std::vector<core::Json> &templates);
// The header form of a new letter over the collected items.
[[nodiscard]] FormPageState::Spec deliveryOrderSpec(CenterApi &api, std::vector<core::Json> items,
                                                    const std::vector<core::Json> &templates);
[[nodiscard]] core::Json deliveryOrderInitial(const std::vector<core::Json> &templates,
                                              const QDate &today);
// The create body: the header's values, then the items in their order.
[[nodiscard]] core::Json deliveryOrderBody(const core::Json &values,
                                           const std::vector<core::Json> &items);

// Creating a delivery order: the items page first, then the letterhead templates, then the header
// form; a created order is announced and opened.
class DeliveryOrderForms final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A screen state owns its delivery-order flow")

public:
    explicit DeliveryOrderForms(CenterApi &api, QObject *parent = nullptr);

    // Starts with these asset records as the first items ([] for none).
    Q_INVOKABLE void open(const QVariantList &preset);
    void open(const std::vector<core::Json> &preset);

Q_SIGNALS:
    void itemsRequested(velto::center::assets::DeliveryItemsState *items);
    void formRequested(velto::center::FormPageState *form);
    void toast(const QString &message, bool bad);
    // The order was saved: the view opens its detail page.
    void created(const QString &id);

private:
    QCoro::Task<> header(std::vector<core::Json> items);

    CenterApi &m_api;
    QPointer<DeliveryItemsState> m_items;
    QPointer<FormPageState> m_form;
};

// The delivery orders: every order at once, filtered by status on the device; a long press starts
// a selection that is printed as one letter sheet.
// Not final: QML derives from the types it creates.
class DeliveryOrdersState : public velto::center::assets::LoadedListState
{
    Q_OBJECT
    QML_ELEMENT
    // The status chips: [{value, label}] (the view leads with "Semua").
    Q_PROPERTY(QVariantList filters READ filters CONSTANT)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY changed)
    // [{id, title, subtitle, meta, status, selected}] of the orders that pass.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // The selected ids in the order they were chosen.
    Q_PROPERTY(QStringList selection READ selection NOTIFY changed)
    // "Surat jalan", or "2 dipilih" while choosing.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The "Surat jalan" button: the right to create, and nothing chosen.
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    Q_PROPERTY(velto::center::assets::DeliveryOrderForms *forms READ forms CONSTANT)

public:
    explicit DeliveryOrdersState(QObject *parent = nullptr);
    DeliveryOrdersState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QVariantList filters() const;
    [[nodiscard]] QString filter() const { return m_filter; }
    void setFilter(const QString &filter);
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QStringList selection() const { return m_selection; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool canCreate() const;
    [[nodiscard]] DeliveryOrderForms *forms() const { return m_forms; }

    // The meta line of one order.
    [[nodiscard]] static QString metaOf(const core::Json &order);

    // A tap: while choosing it toggles the row; otherwise true (the view opens the order).
    Q_INVOKABLE bool tap(const QString &id);
    // A long press toggles the row in either mode.
    Q_INVOKABLE void toggle(const QString &id);
    Q_INVOKABLE void clearSelection();
    // The letter sheet of the selection, for the download offer: {path, fileName, mime, query}.
    Q_INVOKABLE QVariantMap printRequest() const;

protected:
    QCoro::Task<std::vector<core::Json>> fetch() override;

private:
    QString m_filter;
    QStringList m_selection;
    DeliveryOrderForms *m_forms;
};

} // namespace velto::center::assets
