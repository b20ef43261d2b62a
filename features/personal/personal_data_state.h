#pragma once

#include "features/personal/personal_load.h"
#include "features/personal/personal_models.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

Q_MOC_INCLUDE("features/personal/personal_update_state.h")

namespace velto::personal {

class PersonalUpdateState;

// The texts and icons the personal-data views share.
class PersonalLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // {text, tone} of a field status name ("empty", "saved", …); tone "empty" is the raised one.
    Q_INVOKABLE static QVariantMap fieldChip(const QString &status);
    // {text, tone} of a request or history status text, compared exactly.
    Q_INVOKABLE static QVariantMap requestChip(const QString &status);
    // The icon of a document type key.
    Q_INVOKABLE static QString docIcon(const QString &docType);
    // "ok", "bad" or "kraft": the completeness ring's colour of a percent.
    Q_INVOKABLE static QString ringTone(int percent);
    // The history dot's tone of a status: "ok", "warn", "bad", "faint" or "info".
    Q_INVOKABLE static QString historyTone(const QString &status);
    // The detail line of a history entry (a map of HistoryEntry::toMap()).
    Q_INVOKABLE static QString historyDetail(const QVariantMap &entry, bool showField);
    // A version's time: "EEE, d MMM yyyy · HH:mm" in Indonesian local time; "—" for none.
    Q_INVOKABLE static QString versionTime(const QString &iso);
    Q_INVOKABLE static QString formatDate(const QString &iso, bool withTime);
};

// The field rows of a section for the views.
[[nodiscard]] QVariantList fieldRows(const PersonalSection &section);
[[nodiscard]] QVariantMap fieldRow(const PersonalField &field, bool last);

// "Data Pribadi Saya": the consent gate, then the data, documents and history tabs over the
// employee's own data, loaded again on every opening.
class PersonalDataState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(bool consentBusy READ isConsentBusy NOTIFY changed)
    Q_PROPERTY(QStringList consentText READ consentText NOTIFY changed)
    Q_PROPERTY(QString consentVersion READ consentVersion NOTIFY changed)
    // {percent, title, line, pendingBadge, missingText}
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY changed)
    // [{index, label, description, fields: [row]}]
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // [{index, title, subtitle, icon}]
    Q_PROPERTY(QVariantList documents READ documents NOTIFY changed)
    // [{key, label, icon}]
    Q_PROPERTY(QVariantList missingDocuments READ missingDocuments NOTIFY changed)
    // [{id, label, icon}] for the "Jenis dokumen" sheet.
    Q_PROPERTY(QVariantList documentTypes READ documentTypes NOTIFY changed)

public:
    enum class Phase { Loading, Failed, Consent, Ready };
    Q_ENUM(Phase)

    explicit PersonalDataState(QObject *parent = nullptr);

    [[nodiscard]] Phase phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_load.failure; }
    [[nodiscard]] bool isConsentBusy() const { return m_consentBusy; }
    [[nodiscard]] QStringList consentText() const;
    [[nodiscard]] QString consentVersion() const;
    [[nodiscard]] QVariantMap summary() const;
    [[nodiscard]] QVariantList sections() const;
    [[nodiscard]] QVariantList documents() const;
    [[nodiscard]] QVariantList missingDocuments() const;
    [[nodiscard]] QVariantList documentTypes() const;
    [[nodiscard]] const std::optional<PersonalMe> &me() const { return m_me; }

    // Loads the data again; what is shown stays while it loads.
    Q_INVOKABLE void load();
    // "Setuju & lanjutkan" with the version shown.
    Q_INVOKABLE void accept();
    // Whether a type key may hold several documents (its upload asks for a name).
    Q_INVOKABLE bool typeIsMulti(const QString &key) const;
    Q_INVOKABLE QString typeLabel(const QString &key) const;
    // A document's title and its versions: [{id, name, mime, badge, subtitle}].
    Q_INVOKABLE QString documentTitle(int index) const;
    Q_INVOKABLE QString documentType(int index) const;
    Q_INVOKABLE QVariantList versions(int index) const;
    // Picks a file from source ("camera", "gallery", "file") and uploads it as type.
    Q_INVOKABLE void upload(const QString &type, const QString &label, const QString &source);
    // Fills the change form with a section.
    Q_INVOKABLE void beginUpdate(int sectionIndex,
                                 velto::personal::PersonalUpdateState *form) const;

    // The summary's texts of a loaded answer (tests).
    [[nodiscard]] static QVariantMap summaryOf(const PersonalMe &me);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> sendConsent(QString version);
    QCoro::Task<> sendUpload(QString type, QString label, QString source);

    std::optional<PersonalMe> m_me;
    LoadState m_load;
    bool m_consentBusy = false;
};

// The history of all fields (the "Riwayat" tab) or of one field (its sheet).
class PersonalHistoryState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString field READ field WRITE setField NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)

public:
    explicit PersonalHistoryState(QObject *parent = nullptr);

    [[nodiscard]] QString field() const { return m_field; }
    void setField(const QString &field);
    [[nodiscard]] bool isLoading() const { return m_load.loading; }
    [[nodiscard]] QVariantMap failure() const { return m_load.failure; }
    [[nodiscard]] QVariantList entries() const { return m_entries; }

    // Replaces the request with a new one.
    Q_INVOKABLE void load();

Q_SIGNALS:
    void changed();

private:
    QString m_field;
    LoadState m_load{false};
    QVariantList m_entries;
};

} // namespace velto::personal
