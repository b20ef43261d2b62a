#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::mobility {

// What a typed fill-up becomes on the wire: odometer and quantity as positive numbers, the
// amount in whole rupiah when one was typed; or the reason it is refused.
struct FillupInput
{
    double odometerKm = 0;
    double quantity = 0;
    std::optional<qint64> amount;
    QString refusal; // empty when the input may be sent
};
[[nodiscard]] FillupInput readFillup(const QString &odometer, const QString &quantity,
                                     const QString &amount, bool electric);

// The save body of the vehicle form, with the keys in the order the server reads them.
struct VehicleFields
{
    QString plate; // normalised
    QString brand, model, type, cc, year, fuel, efficiencyOverride, ownership, color;
};
[[nodiscard]] core::Json vehicleBody(const VehicleFields &fields);

// The form that registers a vehicle or edits one, with its registration photo and fill-up log.
class VehicleFormState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The vehicle's id; empty for a new vehicle.
    Q_PROPERTY(QString vehicleId READ vehicleId WRITE setVehicleId NOTIFY changed)
    // The seven text fields as typed.
    Q_PROPERTY(QVariantMap fields READ fields NOTIFY changed)
    // "motor" or "mobil"; "pertalite" etc.; "pribadi" or "kantor".
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY changed)
    Q_PROPERTY(QString fuel READ fuel WRITE setFuel NOTIFY changed)
    Q_PROPERTY(QString ownership READ ownership WRITE setOwnership NOTIFY changed)
    // The fuels the drop-down offers for the type: [{value, label}].
    Q_PROPERTY(QVariantList fuels READ fuels NOTIFY changed)
    // The lines under the fields: plateNote, plateError, efficiencyLabel, efficiencyHint,
    // ownershipNote, quantityLabel, unitShort; and the screen's title, saveLabel, canDelete.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY changed)
    // The registration card: {shown, has, status, number, expiry, uploadLabel, photoShown, photo}.
    Q_PROPERTY(QVariantMap stnk READ stnk NOTIFY changed)
    // The first ten fill-ups: [{id, full, title, subtitle, mine}].
    Q_PROPERTY(QVariantList fillups READ fillups NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)

public:
    explicit VehicleFormState(QObject *parent = nullptr);

    [[nodiscard]] QString vehicleId() const { return m_id; }
    void setVehicleId(const QString &id);
    [[nodiscard]] QVariantMap fields() const;
    [[nodiscard]] QString type() const { return m_type; }
    void setType(const QString &type);
    [[nodiscard]] QString fuel() const { return m_fuel; }
    void setFuel(const QString &fuel);
    [[nodiscard]] QString ownership() const { return m_ownership; }
    void setOwnership(const QString &ownership);
    [[nodiscard]] QVariantList fuels() const;
    [[nodiscard]] QVariantMap texts() const;
    [[nodiscard]] QVariantMap stnk() const;
    [[nodiscard]] QVariantList fillups() const;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool saving() const { return m_saving; }

    // Opens the form: a preset ownership "kantor" chooses it; an existing vehicle is loaded.
    Q_INVOKABLE void open(const QString &presetOwnership);
    // One text field changed: "plate", "brand", "model", "cc", "year", "efficiency", "color".
    Q_INVOKABLE void setField(const QString &name, const QString &text);
    // "Simpan kendaraan" / "Simpan perubahan".
    Q_INVOKABLE void save();
    // "Hapus kendaraan", after the user confirmed.
    Q_INVOKABLE void remove();
    // A tap on the photo area: hides the shown photo, else fetches (once) and shows it.
    Q_INVOKABLE void revealStnk();
    // Takes a photo (camera) or picks one; pickedStnk() when one was chosen.
    Q_INVOKABLE void pickStnk(bool camera);
    // "Unggah" in the STNK data dialog: uploads the picked photo with number and expiry.
    Q_INVOKABLE void uploadStnk(const QString &number, const QString &expiry);
    // "Hapus" in the STNK card.
    Q_INVOKABLE void deleteStnk();
    // "Simpan" in the fill-up dialog: the refusal text, or empty when the fill-up was sent.
    Q_INVOKABLE QString addFillup(const QString &odometer, const QString &quantity,
                                  const QString &amount, bool full);
    // A fill-up's delete button.
    Q_INVOKABLE void deleteFillup(const QString &fillupId);

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    // A new vehicle was saved: the form becomes that vehicle's edit form.
    void created(const QString &id);
    // The vehicle was deleted: the screen closes.
    void removed();
    // A photo was chosen for the STNK: the data dialog asks for number and expiry.
    void pickedStnk();

private:
    QCoro::Task<> load();
    QCoro::Task<> runSave(core::Json body);
    QCoro::Task<> runRemove();
    QCoro::Task<> fetchPhoto();
    QCoro::Task<> runPick(bool camera);
    QCoro::Task<> runUpload(QString number, QString expiry);
    QCoro::Task<> runDeleteStnk();
    QCoro::Task<> runAddFillup(FillupInput input, bool full);
    QCoro::Task<> runDeleteFillup(QString fillupId);
    void fillFrom(const core::Json &vehicle);

    QString m_id;
    QString m_plate, m_brand, m_model, m_cc, m_year, m_efficiency, m_color;
    QString m_type = QStringLiteral("motor");
    QString m_fuel = QStringLiteral("pertalite");
    QString m_ownership = QStringLiteral("pribadi");
    core::Json m_vehicle; // null until the server gave the record
    core::Json m_fillups = core::Json::array();
    std::optional<QByteArray> m_photo;
    QString m_pickedPath;
    bool m_photoShown = false;
    bool m_loading = false;
    bool m_saving = false;
};

} // namespace velto::mobility
