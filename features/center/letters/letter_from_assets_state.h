#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <optional>
#include <vector>

namespace velto::center {
class CenterApi;
class SearchPickerState;
} // namespace velto::center

namespace velto::center::letters {

class SignersList;

// A delivery letter drafted from the asset register: the assets found by scan or search with
// their quantities and notes, the shipment, the subject and addressee, links and signers.
class LetterFromAssetsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The chosen type's name, else "Surat jalan dari aset".
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The type chips {value, label}: shown only with two types or more.
    Q_PROPERTY(QVariantList typeChips READ typeChips NOTIFY changed)
    Q_PROPERTY(QString typeId READ typeId NOTIFY changed)
    // The lines in order: {id, name, meta, quantity, note}.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY changed)
    // "Barang · <n>" and "Buat draf · <n> barang".
    Q_PROPERTY(QString linesHeading READ linesHeading NOTIFY changed)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY changed)
    // The tap fields: {date, crm, project, crmShown}.
    Q_PROPERTY(QVariantMap fieldsShown READ fieldsShown NOTIFY changed)
    Q_PROPERTY(velto::center::letters::SignersList *signers READ signers CONSTANT)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)
    Q_PROPERTY(QString errorNote READ errorNote NOTIFY changed)

public:
    explicit LetterFromAssetsState(QObject *parent = nullptr);
    explicit LetterFromAssetsState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QVariantList typeChips() const;
    [[nodiscard]] QString typeId() const { return m_typeId.value_or(QString()); }
    [[nodiscard]] QVariantList lines() const;
    [[nodiscard]] QString linesHeading() const;
    [[nodiscard]] QString saveLabel() const;
    [[nodiscard]] QVariantMap fieldsShown() const;
    [[nodiscard]] SignersList *signers() const { return m_signers; }
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] QString errorNote() const { return m_errorNote; }

    // Loads the asset-document types.
    Q_INVOKABLE void open();
    Q_INVOKABLE void chooseType(const QString &id);
    // A text input by its key ("subject", "to", "from_name", ... "ship_date").
    Q_INVOKABLE void setText(const QString &key, const QString &value);
    // "Cari aset" over the asset register (a new picker each time).
    Q_INVOKABLE velto::center::SearchPickerState *assetPicker();
    // An asset from the search or the scanner: a new line, or a toast when it is listed.
    Q_INVOKABLE void addAsset(const QVariantMap &asset);
    // The line dialog's "Simpan".
    Q_INVOKABLE void editLine(int index, const QString &quantity, const QString &note);
    // The swipe: the line goes at once.
    Q_INVOKABLE void removeLine(int index);
    Q_INVOKABLE [[nodiscard]] QString date() const { return m_date; }
    Q_INVOKABLE void setDate(const QString &day);
    Q_INVOKABLE velto::center::SearchPickerState *projectPicker();
    Q_INVOKABLE void chooseProject(const QVariantMap &item);
    Q_INVOKABLE velto::center::SearchPickerState *crmPicker();
    Q_INVOKABLE void chooseCrm(const QVariantMap &item);
    Q_INVOKABLE void clearCrm();
    Q_INVOKABLE void save();

    // The "Jumlah" text as a quantity: empty or not a 64-bit integer gives 1.
    [[nodiscard]] static qint64 parseQuantity(const QString &text);
    // --- for the tests
    QCoro::Task<> loadTypes();
    QCoro::Task<> runSave();
    [[nodiscard]] core::Json saveBody() const;

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    void haptic(const QString &kind);
    // The draft was made: the page closes with it.
    void saved(const QVariantMap &letter);

private:
    struct Line
    {
        core::Json asset;
        qint64 quantity = 1;
        QString note;
    };

    CenterApi &m_api;
    SignersList *m_signers;
    std::vector<core::Json> m_types;
    std::optional<QString> m_typeId;
    std::vector<Line> m_lines;
    QHash<QString, QString> m_texts;
    QString m_date;
    std::optional<QString> m_crmId;
    std::optional<QString> m_crmName;
    std::optional<QString> m_projectId;
    std::optional<QString> m_projectName;
    bool m_saving = false;
    QString m_errorNote;
};

} // namespace velto::center::letters
