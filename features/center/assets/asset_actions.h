#pragma once

#include "core/json.h"
#include "features/center/core/center_api.h"
#include "features/center/form/form_page_state.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <functional>
#include <memory>

namespace velto::core {
struct ImagePickRequest;
enum class ImageSource;
} // namespace velto::core

namespace velto::center {
class SearchPickerState;
}

namespace velto::center::assets {

// The asset form: create without a record or with one that has no id, else edit.
[[nodiscard]] FormPageState::Spec assetFormSpec(CenterApi &api, const core::Json &asset);
[[nodiscard]] core::Json assetFormInitial(const core::Json &asset);

// Lending (also handing over to another borrower) and taking back.
[[nodiscard]] FormPageState::Spec assignSpec(CenterApi &api, const core::Json &asset);
[[nodiscard]] core::Json assignInitial(const core::Json &asset);
[[nodiscard]] core::Json assignBody(const core::Json &values);
[[nodiscard]] FormPageState::Spec returnSpec(CenterApi &api, const core::Json &asset);
[[nodiscard]] core::Json returnInitial(const core::Json &asset);
[[nodiscard]] core::Json returnBody(const core::Json &values);

// The whole asset body of a move, built from the record as the server holds it now with only
// the location changed; a field the record does not carry is left out instead of sent as null.
[[nodiscard]] core::Json moveBody(const core::Json &current, const QString &locationId);
// Reads the record afresh, then PUTs the move; the answer is the updated record.
QCoro::Task<core::Json> moveAsset(CenterApi &api, QString id, QString locationId);

// How a new photo is picked: at most 2000 wide, JPEG quality 85.
[[nodiscard]] core::ImagePickRequest photoRequest(core::ImageSource source);
// The label sheet: its file name and the "ids" query in the order given.
[[nodiscard]] QString labelsFileName(const QDateTime &now);
[[nodiscard]] QString labelIds(const QStringList &ids);

// The five asset actions as the detail screen and the scanner offer them: each record-changing
// one ends in updated() with the server's record; forms, the location sheet and the photo source
// sheet are shown by the view on request.
class AssetActions final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A screen state owns its actions")

public:
    // A record-changing action succeeded: the record as the server answered it; action is
    // "assign", "return", "move", "photo" or "edit".
    using Updated = std::function<void(const core::Json &record, const QString &action)>;

    AssetActions(CenterApi &api, Updated onUpdated, QObject *parent = nullptr);

    void assign(const core::Json &asset);
    void giveBack(const core::Json &asset);
    void edit(const core::Json &asset);
    // Asks the view for the location sheet; moveTo() finishes the move.
    void move(const core::Json &asset);
    // Asks the view for the camera-or-gallery sheet; photoFrom() finishes it.
    void photo(const core::Json &asset);

    // A location was chosen in the move sheet ({id, name, ...}).
    Q_INVOKABLE void moveTo(const QVariantMap &item);
    // The photo source was chosen: "camera" or "gallery".
    Q_INVOKABLE void photoFrom(const QString &source);

Q_SIGNALS:
    void formRequested(velto::center::FormPageState *form);
    void locationSheetRequested(velto::center::SearchPickerState *picker);
    void photoSheetRequested();
    void toast(const QString &message, bool bad);

private:
    void openForm(FormPageState::Spec spec, const core::Json &initial, QString action);
    QCoro::Task<> runMove(QString id, QString locationId, QString locationName);
    QCoro::Task<> runPhoto(QString id, bool camera);

    CenterApi &m_api;
    Updated m_onUpdated;
    std::unique_ptr<core::Json> m_pending; // the record a sheet was opened for
    QPointer<FormPageState> m_form;
    QPointer<SearchPickerState> m_picker;
};

} // namespace velto::center::assets
