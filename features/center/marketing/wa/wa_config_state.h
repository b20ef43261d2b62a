#pragma once

#include "features/center/marketing/wa/wa_tab_state.h"

#include <QVariantList>

#include "features/center/marketing/wa/wa_records.h"

#include <nlohmann/json.hpp>

namespace velto::center::wa {

// The configuration tab (managers): the gateway's settings as a card, and their form. The
// gateway key is write-only: the card and the form only say whether one is stored.
// Not final: QML derives from the types it creates.
class WaConfigTabState : public velto::center::wa::WaTabState
{
    Q_OBJECT
    QML_ELEMENT
    // The card's rows: [{label, value}].
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit WaConfigTabState(QObject *parent = nullptr);
    WaConfigTabState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QVariantList rows() const { return configRows(m_config); }

    // "Ubah konfigurasi": the configuration form with the loaded values.
    Q_INVOKABLE void edit();

    // The body of a save: the nine keys in order; "api_key" only when one was typed.
    [[nodiscard]] static core::Json body(const core::Json &values);

protected:
    QCoro::Task<core::Json> fetch() override;
    void apply(core::Json answer) override { m_config = std::move(answer); }

private:
    core::Json m_config;
};

} // namespace velto::center::wa
