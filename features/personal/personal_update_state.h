#pragma once

#include "features/personal/personal_api.h"
#include "features/personal/personal_models.h"

#include <QCoroTask>
#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::personal {

// The change form of one section: the employee's change request, or with a person id HR's own
// version of that person's values. What changed and which evidence it needs are worked out
// afresh from the input on every change.
class PersonalUpdateState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hrMode READ isHrMode NOTIFY began)
    Q_PROPERTY(QString title READ title NOTIFY began)
    Q_PROPERTY(QString description READ description NOTIFY began)
    // [{key, label, kind, assist, options: [{value, label}], text, choice, keyboard, multiline,
    //   sensitive}]
    Q_PROPERTY(QVariantList fields READ fields NOTIFY began)
    Q_PROPERTY(int changeCount READ changeCount NOTIFY changed)
    Q_PROPERTY(QVariantList evidenceTypes READ evidenceTypeRows NOTIFY changed)
    Q_PROPERTY(QString evidenceTitle READ evidenceTitle NOTIFY changed)
    Q_PROPERTY(QString evidenceSubtitle READ evidenceSubtitle NOTIFY changed)
    Q_PROPERTY(bool hasEvidence READ hasEvidence NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)
    // The evidence upload's fraction while it runs, else -1.
    Q_PROPERTY(double progress READ progress NOTIFY changed)

public:
    explicit PersonalUpdateState(QObject *parent = nullptr);

    // Starts the form over a section; personId switches on HR mode.
    void begin(const PersonalSection &section, const PersonalDocuments &documents,
               const QString &personId, const QString &personName);

    [[nodiscard]] bool isHrMode() const { return !m_personId.isEmpty(); }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString description() const { return m_section.description; }
    [[nodiscard]] QVariantList fields() const;
    [[nodiscard]] int changeCount() const { return static_cast<int>(changes().size()); }
    [[nodiscard]] QVariantList evidenceTypeRows() const;
    [[nodiscard]] QString evidenceTitle() const;
    [[nodiscard]] QString evidenceSubtitle() const;
    [[nodiscard]] bool hasEvidence() const { return m_evidence.has_value(); }
    [[nodiscard]] QString buttonText() const;
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] double progress() const { return m_progress; }

    Q_INVOKABLE void setText(const QString &key, const QString &text);
    Q_INVOKABLE void choose(const QString &key, const QString &value);
    Q_INVOKABLE void setNote(const QString &note);
    // The message under a text field, or empty when its text is valid.
    Q_INVOKABLE QString validate(const QString &key, const QString &text) const;
    // The date picker's first day ("yyyy-MM-dd") for a field's text, inside 1936-01-01 .. today.
    Q_INVOKABLE QString pickerDay(const QString &text) const;
    // Today, the last day the picker offers.
    Q_INVOKABLE QString today() const;
    // Picks the evidence of a type from "camera", "gallery" or "file".
    Q_INVOKABLE void pickEvidence(const QString &type, const QString &source);
    Q_INVOKABLE QString typeLabel(const QString &key) const { return m_documents.typeLabel(key); }
    Q_INVOKABLE void submit();

    // What the form sends: field key and new value, in the section's order.
    [[nodiscard]] Changes changes() const;
    // The evidence type keys the changes call for, in order of first appearance.
    [[nodiscard]] QStringList evidenceTypes() const;
    // The message of a field's text: "" when valid.
    [[nodiscard]] static QString validateField(const PersonalField &field, const QString &text);
    // A stored phone value as the form shows it: "62…" becomes "0…".
    [[nodiscard]] static QString shownPhone(const QString &stored);

Q_SIGNALS:
    void began();
    void changed();
    // Saved: the caller reloads.
    void closed(bool saved);

private:
    QCoro::Task<> send(Changes changes, QStringList evidenceTypes);
    QCoro::Task<> pick(QString type, QString source);
    [[nodiscard]] const PersonalField *fieldOf(const QString &key) const;
    [[nodiscard]] QString storedText(const PersonalField &field) const;

    struct Evidence
    {
        QString path;
        QString name;
        QString type;
    };
    // An evidence file already on the server: a retry sends its id again.
    struct Uploaded
    {
        QString path;
        QString type;
        QString id;
    };

    PersonalSection m_section;
    PersonalDocuments m_documents;
    QString m_personId;
    QString m_personName;
    QHash<QString, QString> m_texts;
    QHash<QString, QString> m_choices;
    QString m_note;
    std::optional<Evidence> m_evidence;
    std::optional<Uploaded> m_uploaded;
    bool m_saving = false;
    double m_progress = -1;
};

} // namespace velto::personal
