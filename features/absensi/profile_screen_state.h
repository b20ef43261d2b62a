#pragma once

#include "core/json.h"
#include "features/absensi/optional_json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::absensi {

class ProfileEditState;

// The employee's own attendance profile ("Profil pegawai") from GET "/absensi/profile".
class ProfileScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // An answer is there: the view and "Ubah" show.
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    // The first load's failure ("" when none); a failed reload keeps the answer and says nothing.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The profile as the view shows it (see profileViewOf).
    Q_PROPERTY(QVariantMap view READ view NOTIFY changed)
    // Moves on after every save, so the photo is fetched under a new address.
    Q_PROPERTY(int photoCounter READ photoCounter NOTIFY changed)

public:
    explicit ProfileScreenState(QObject *parent = nullptr);
    ~ProfileScreenState() override;

    [[nodiscard]] bool isLoaded() const { return m_answer.has_value(); }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QVariantMap view() const { return m_view; }
    [[nodiscard]] int photoCounter() const { return m_photoCounter; }
    [[nodiscard]] QString photoPath() const;

    Q_INVOKABLE void reload();
    // "Ubah": the editor over the loaded profile; the screen reloads after it saved.
    Q_INVOKABLE velto::absensi::ProfileEditState *edit();

Q_SIGNALS:
    void changed();
    // The editor saved: the hub under this screen shows the name too and loads again.
    void saved();

private:
    QCoro::Task<> load();
    void rebuild();

    OptionalJson m_answer;
    QString m_error;
    QVariantMap m_view;
    int m_photoCounter = 0;
    bool m_loading = false;
};

} // namespace velto::absensi
