#pragma once

#include "core/json.h"
#include "features/center/letters/signers_model.h"
#include "features/center/search/search_picker_state.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velto::core {
class ClockTimer;
}

namespace velto::center {
class CenterApi;
class SearchPickerState;
} // namespace velto::center

namespace velto::center::letters {

class SignersList;

// The outgoing letter composer: type, template, letterhead, date, confidentiality, the number
// the next letter would get, addressee, links, texts, custom fields, filing data and signers;
// saved as a draft, then its signers.
class LetterComposeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The letter to edit; absent (null) for a new one. Set once, when the page opens.
    Q_PROPERTY(QVariantMap letter READ letter WRITE setLetter NOTIFY changed)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    // "loading", "error" or "form".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // The number card: {caption, text, note, busy}.
    Q_PROPERTY(QVariantMap number READ number NOTIFY changed)
    // The tap fields' values: {type, typeLocked, template, letterhead, date, crm, project,
    // crmShown}.
    Q_PROPERTY(QVariantMap fieldsShown READ fieldsShown NOTIFY changed)
    Q_PROPERTY(QString confidentiality READ confidentiality WRITE setConfidentiality NOTIFY changed)
    // The texts as they start (the view's fields then write back through setText).
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY textsReset)
    // The custom field rows: {name, value}.
    Q_PROPERTY(QVariantList customFields READ customFields NOTIFY customFieldsChanged)
    Q_PROPERTY(velto::center::letters::SignersList *signers READ signers CONSTANT)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)
    Q_PROPERTY(QString errorNote READ errorNote NOTIFY changed)
    Q_PROPERTY(QString subjectError READ subjectError NOTIFY changed)
    // The subject is required (no template chosen).
    Q_PROPERTY(bool subjectRequired READ subjectRequired NOTIFY changed)

public:
    explicit LetterComposeState(QObject *parent = nullptr);
    explicit LetterComposeState(CenterApi &api, QObject *parent = nullptr);
    ~LetterComposeState() override;

    [[nodiscard]] QVariantMap letter() const;
    void setLetter(const QVariantMap &letter);
    // Opens on a record (null: a new letter) and loads the lists.
    void open(std::optional<core::Json> letter);
    [[nodiscard]] bool editing() const { return m_init.has_value(); }
    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QVariantMap number() const;
    [[nodiscard]] QVariantMap fieldsShown() const;
    [[nodiscard]] QString confidentiality() const { return m_conf; }
    void setConfidentiality(const QString &key);
    [[nodiscard]] QVariantMap texts() const;
    [[nodiscard]] QVariantList customFields() const;
    [[nodiscard]] SignersList *signers() const { return m_signers; }
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] QString errorNote() const { return m_errorNote; }
    [[nodiscard]] QString subjectError() const { return m_subjectError; }
    [[nodiscard]] bool subjectRequired() const { return !m_templateId.has_value(); }

    Q_INVOKABLE void setText(const QString &key, const QString &value);
    Q_INVOKABLE void retryLoad();
    // The type sheet's rows; choosing one.
    Q_INVOKABLE QVariantList typeChoices() const;
    Q_INVOKABLE void chooseType(const QString &id);
    // The template sheet's rows (empty: the toast was shown); choosing one ("" none).
    Q_INVOKABLE QVariantList templateChoices();
    Q_INVOKABLE void chooseTemplate(const QString &id);
    // The confirmation applying a template asks for ({title, message}), empty when none.
    Q_INVOKABLE QVariantMap templateConfirmation(const QString &id) const;
    Q_INVOKABLE void applyTemplate(const QString &id);
    Q_INVOKABLE void clearTemplate();
    Q_INVOKABLE QVariantList letterheadChoices() const;
    Q_INVOKABLE void chooseLetterhead(const QString &id);
    Q_INVOKABLE void setDate(const QString &day);
    Q_INVOKABLE [[nodiscard]] QString date() const { return m_date; }
    Q_INVOKABLE velto::center::SearchPickerState *projectPicker();
    Q_INVOKABLE void chooseProject(const QVariantMap &item);
    Q_INVOKABLE velto::center::SearchPickerState *crmPicker();
    Q_INVOKABLE void chooseCrm(const QVariantMap &item);
    Q_INVOKABLE void clearCrm();
    Q_INVOKABLE void addField();
    Q_INVOKABLE void setField(int index, const QString &name, const QString &value);
    Q_INVOKABLE void removeField(int index);
    Q_INVOKABLE void save();

    // --- for the tests
    QCoro::Task<> loadMeta();
    QCoro::Task<bool> runSave();
    [[nodiscard]] core::Json saveBody() const;
    [[nodiscard]] core::Json fieldMap() const;
    [[nodiscard]] static QStringList placeholders(const QString &text);
    [[nodiscard]] const std::optional<QString> &typeId() const { return m_typeId; }
    [[nodiscard]] const std::optional<QString> &templateId() const { return m_templateId; }

Q_SIGNALS:
    void changed();
    void textsReset();
    void customFieldsChanged();
    void toast(const QString &message, bool bad);
    void haptic(const QString &kind);
    // Saved: the page closes with the saved letter.
    void saved(const QVariantMap &letter);

private:
    void previewNumber();
    QCoro::Task<> fetchPreview();
    QCoro::Task<> fetchCrmName();
    [[nodiscard]] std::optional<core::Json> type() const;
    [[nodiscard]] std::optional<core::Json> findTemplate(const QString &id) const;
    void applyTemplateNow(const core::Json &tpl);
    [[nodiscard]] bool reservedNumber() const;

    CenterApi &m_api;
    std::optional<core::Json> m_init;
    std::optional<QString> m_typeId;
    std::optional<QString> m_templateId;
    std::optional<QString> m_letterheadId;
    std::optional<QString> m_crmId;
    std::optional<QString> m_crmName;
    std::optional<QString> m_projectId;
    std::optional<QString> m_projectName;
    QString m_date;
    QString m_conf = QStringLiteral("biasa");
    QHash<QString, QString> m_texts;
    std::vector<std::pair<QString, QString>> m_fields;
    std::vector<core::Json> m_types;
    std::vector<core::Json> m_templates;
    std::vector<core::Json> m_letterheads;
    bool m_loading = true;
    QVariantMap m_failure;
    std::optional<QString> m_preview;
    bool m_previewBusy = false;
    std::unique_ptr<core::ClockTimer> m_previewTimer;
    bool m_saving = false;
    QString m_errorNote;
    QString m_subjectError;
    int m_initialSignerCount = 0;
    // The id of the letter a failed save already created: the next try changes it instead of
    // creating a second one.
    std::optional<QString> m_createdId;
    SignersList *m_signers;
};

} // namespace velto::center::letters
