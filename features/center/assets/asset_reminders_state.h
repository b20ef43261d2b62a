#pragma once

#include "features/center/assets/loaded_list_state.h"
#include "features/center/form/form_page_state.h"

#include <QDateTime>
#include <QPointer>
#include <QVariantList>

namespace velto::center::assets {

// The form that schedules one reminder to a borrower, with or without an asset in hand.
[[nodiscard]] FormPageState::Spec reminderSpec(CenterApi &api, const core::Json &asset);
[[nodiscard]] core::Json reminderInitial(const core::Json &asset, const QDateTime &now);
[[nodiscard]] core::Json reminderBody(const core::Json &asset, const core::Json &values);

// Opens the reminder form for the pages that offer it and reports its outcome.
class ReminderForms final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A screen state owns its reminder form")

public:
    explicit ReminderForms(CenterApi &api, QObject *parent = nullptr);

    // The form for an asset ({} or a record without id: the asset is picked in the form).
    Q_INVOKABLE void open(const QVariantMap &asset);

Q_SIGNALS:
    void formRequested(velto::center::FormPageState *form);
    void toast(const QString &message, bool bad);
    // A reminder was scheduled.
    void scheduled();

private:
    CenterApi &m_api;
    QPointer<FormPageState> m_form;
};

// The scheduled reminders, filtered on the device by delivery status.
// Not final: QML derives from the types it creates.
class AssetRemindersState : public velto::center::assets::LoadedListState
{
    Q_OBJECT
    QML_ELEMENT
    // The status chips: [{value, label}].
    Q_PROPERTY(QVariantList filters READ filters CONSTANT)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY changed)
    // [{title, subtitle, meta, status}] of the reminders that pass.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(velto::center::assets::ReminderForms *forms READ forms CONSTANT)

public:
    explicit AssetRemindersState(QObject *parent = nullptr);
    AssetRemindersState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QVariantList filters() const;
    [[nodiscard]] QString filter() const { return m_filter; }
    void setFilter(const QString &filter);
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] ReminderForms *forms() const { return m_forms; }

    // The meta line of one reminder.
    [[nodiscard]] static QString metaOf(const core::Json &reminder);

protected:
    QCoro::Task<std::vector<core::Json>> fetch() override;

private:
    QString m_filter;
    ReminderForms *m_forms;
};

} // namespace velto::center::assets
