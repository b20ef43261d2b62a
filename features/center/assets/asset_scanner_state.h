#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>
#include <optional>
#include <vector>

namespace velto::center {
class CenterApi;
class FormPageState;
} // namespace velto::center

namespace velto::center::assets {

class AssetActions;
class DeliveryOrderForms;
class ReminderForms;

// What a label holds: the code to look up and, for a web address that names an asset, its id.
struct ScanPayload
{
    QString code;
    std::optional<QString> id;
};
[[nodiscard]] ScanPayload parseAssetPayload(const QString &text);

// The recent assets after one was found: in front, no id twice, at most six.
void pushRecent(std::vector<core::Json> &recent, const core::Json &record);
// The quick-action tiles the user's rights and the asset's custody allow: [{key, label, icon,
// tone}].
[[nodiscard]] QVariantList quickTiles(const CenterApi &api, const core::Json &record);
// The failure sheet of a look-up: {notFound, icon, title, text, canCreate}.
[[nodiscard]] QVariantMap failureSheet(const CenterApi &api, const std::exception_ptr &error,
                                       const QString &code);

// Finds an asset from its label (camera, picture file or typed code) and routes it: back to the
// opener in pick mode, else to the quick-action sheet or the detail page, keeping the recent ones.
// Not final: QML derives from the types it creates.
class AssetScannerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Pick mode: the first asset found closes the screen with it.
    Q_PROPERTY(bool pickMode READ pickMode WRITE setPickMode NOTIFY changed)
    // A look-up and what follows it runs: further codes are dropped.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    // On: a found asset opens the quick sheet; off: its detail page.
    Q_PROPERTY(bool quickMode READ quickMode WRITE setQuickMode NOTIFY changed)
    Q_PROPERTY(QString lastCode READ lastCode NOTIFY changed)
    // The line under the scan window.
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    // The chips of "BARU DIPINDAI": [{id, name, icon, photo, line}] newest first.
    Q_PROPERTY(QVariantList recent READ recent NOTIFY changed)
    Q_PROPERTY(velto::center::assets::AssetActions *actions READ actions CONSTANT)
    Q_PROPERTY(velto::center::assets::ReminderForms *reminders READ reminders CONSTANT)
    Q_PROPERTY(velto::center::assets::DeliveryOrderForms *orders READ orders CONSTANT)

public:
    explicit AssetScannerState(QObject *parent = nullptr);
    AssetScannerState(CenterApi &api, QObject *parent = nullptr);
    ~AssetScannerState() override;

    [[nodiscard]] bool pickMode() const { return m_pickMode; }
    void setPickMode(bool on);
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool quickMode() const { return m_quickMode; }
    void setQuickMode(bool on);
    [[nodiscard]] QString lastCode() const { return m_lastCode; }
    [[nodiscard]] QString hint() const;
    [[nodiscard]] QVariantList recent() const;
    [[nodiscard]] AssetActions *actions() const { return m_actions; }
    [[nodiscard]] ReminderForms *reminders() const { return m_reminders; }
    [[nodiscard]] DeliveryOrderForms *orders() const { return m_orders; }

    // One code from any source; dropped while busy.
    Q_INVOKABLE void handle(const QString &code);
    // A camera detection: the first code with a text.
    Q_INVOKABLE void detected(const QStringList &codes);
    // "Dari galeri": a picture file is picked and read.
    Q_INVOKABLE void fromGallery();
    // A recent chip: its quick sheet at once, without a new look-up.
    Q_INVOKABLE void openRecent(int index);
    // The quick sheet closed with a tile's key ("" for none).
    Q_INVOKABLE void quickChosen(const QString &key);
    // The failure sheet closed: "Daftarkan sebagai aset baru" (create) or "Pindai lagi".
    Q_INVOKABLE void failureClosed(bool create);
    // What the view showed for the current code (a page, a form, a sheet) is gone again.
    Q_INVOKABLE void resume();

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    // The camera stops while a page or a chosen action runs, and starts again after.
    void cameraWanted(bool on);
    // {card, tiles}: the quick-action sheet of one asset.
    void quickSheetRequested(const QVariantMap &sheet);
    void failureSheetRequested(const QVariantMap &sheet);
    // Opens the asset's detail page with the record in hand.
    void detailRequested(const QString &id, const QVariantMap &record);
    // Pick mode: the screen closes with this record.
    void assetPicked(const QVariantMap &record);
    void formRequested(velto::center::FormPageState *form);
    void labelsRequested(const QVariantMap &request);
    // Internal hand-overs of the view's answers to the running look-up.
    void quickDone(const QString &key);
    void failureDone(bool create);
    void resumed();

private:
    QCoro::Task<> run(QString code);
    QCoro::Task<> quickSheet(core::Json record);
    QCoro::Task<> pickFile();
    void carryOut(const QString &key, const core::Json &record);
    void updated(const core::Json &record, const QString &action);
    void openCreate(const QString &code);
    void setBusy(bool on);

    CenterApi &m_api;
    bool m_pickMode = false;
    bool m_busy = false;
    bool m_quickMode = true;
    bool m_sheetOpen = false;
    QString m_lastCode;
    std::vector<core::Json> m_recent;
    std::unique_ptr<core::Json> m_acting; // the record a quick action was started for
    AssetActions *m_actions;
    ReminderForms *m_reminders;
    DeliveryOrderForms *m_orders;
    QPointer<FormPageState> m_form;
};

} // namespace velto::center::assets
