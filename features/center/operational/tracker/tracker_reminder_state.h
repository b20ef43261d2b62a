#pragma once

#include "features/center/operational/tracker/tracker_tab_state.h"

#include <QVariantList>

namespace velto::center {

// The reminder tab: the configuration of the reminders to employees whose extension went quiet,
// its form and a test send to the user.
// Not final: QML derives from the types it creates.
class TrackerReminderState : public velto::center::TrackerTabState
{
    Q_OBJECT
    QML_ELEMENT
    // The hero card: "Aktif" or "Nonaktif", and its sentence.
    Q_PROPERTY(QString stateText READ stateText NOTIFY changed)
    Q_PROPERTY(QString heroText READ heroText NOTIFY changed)
    // The "Konfigurasi" rows [{label, value}].
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // A test send runs.
    Q_PROPERTY(bool testing READ isTesting NOTIFY changed)

public:
    explicit TrackerReminderState(QObject *parent = nullptr);
    explicit TrackerReminderState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QString stateText() const;
    [[nodiscard]] QString heroText() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool isTesting() const { return m_testing; }

    // "Ubah konfigurasi": the form over the loaded configuration.
    Q_INVOKABLE void edit();
    // "Kirim pengingat uji ke saya": the toast says what was delivered.
    Q_INVOKABLE void sendTest();

protected:
    QCoro::Task<core::Json> fetch() override;

private:
    QCoro::Task<> runTest();
    [[nodiscard]] core::Json config() const;

    bool m_testing = false;
};

} // namespace velto::center
