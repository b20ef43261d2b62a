#pragma once

#include "features/center/marketing/wa/wa_tab_state.h"

#include <QVariantList>

#include <nlohmann/json.hpp>

#include <vector>

namespace velto::center::wa {

// The schedule tab (managers): the broadcast schedules, switched on and off, run at once,
// created, edited and deleted.
// Not final: QML derives from the types it creates.
class WaSchedulesTabState : public velto::center::wa::WaTabState
{
    Q_OBJECT
    QML_ELEMENT
    // One row per schedule, in the order received: {id, title, subtitle, meta, tone, active}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit WaSchedulesTabState(QObject *parent = nullptr);
    WaSchedulesTabState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QVariantList rows() const;

    // The actions name a schedule by its id, never by its row: the list may reload while a sheet
    // or a confirmation is open, and a row number would then point at another schedule.
    // The switch of a schedule; the list shows the stored value until it reloads.
    Q_INVOKABLE void setActive(const QString &id, bool active);
    // "Jalankan sekarang" after the confirmation; the list is not reloaded.
    Q_INVOKABLE void trigger(const QString &id);
    Q_INVOKABLE void remove(const QString &id);
    // "Jadwal baru" / "Ubah": the schedule form, once the templates are there; nothing when the
    // schedule is no longer listed.
    Q_INVOKABLE void create();
    Q_INVOKABLE void edit(const QString &id);

    // The form's body: optional texts as null when blank, the switch as true or false.
    [[nodiscard]] static core::Json body(const core::Json &values);

protected:
    QCoro::Task<core::Json> fetch() override;
    void apply(core::Json answer) override;
    [[nodiscard]] bool isEmpty() const override { return m_records.empty(); }

private:
    QCoro::Task<> openScheduleForm(core::Json record);

    std::vector<core::Json> m_records;
};

} // namespace velto::center::wa
