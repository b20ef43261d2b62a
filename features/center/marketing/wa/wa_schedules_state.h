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
    // One row per schedule, in the order received: {title, subtitle, meta, tone, active}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit WaSchedulesTabState(QObject *parent = nullptr);
    WaSchedulesTabState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QVariantList rows() const;

    // The switch of a row; the list shows the stored value until it reloads.
    Q_INVOKABLE void setActive(int index, bool active);
    // The row's name, for the sheet and the confirmations.
    Q_INVOKABLE QString nameAt(int index) const;
    // "Jalankan sekarang" after the confirmation; the list is not reloaded.
    Q_INVOKABLE void trigger(int index);
    Q_INVOKABLE void remove(int index);
    // "Jadwal baru" / "Ubah": the schedule form, once the templates are there.
    Q_INVOKABLE void create();
    Q_INVOKABLE void edit(int index);

    // The form's body: optional texts as null when blank, the switch as true or false.
    [[nodiscard]] static core::Json body(const core::Json &values);

protected:
    QCoro::Task<core::Json> fetch() override;
    void apply(core::Json answer) override;
    [[nodiscard]] bool isEmpty() const override { return m_records.empty(); }

private:
    QCoro::Task<> openScheduleForm(core::Json record);
    [[nodiscard]] QString idAt(int index) const;

    std::vector<core::Json> m_records;
};

} // namespace velto::center::wa
