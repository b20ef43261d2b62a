#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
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

// Registering a letter received from outside (or editing one): its sender, subject, dates, type,
// summary, filing code, confidentiality, links, and its scanned pages uploaded after the save.
class IncomingLetterState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The incoming letter to edit; absent (empty) for a new registration. Set once.
    Q_PROPERTY(QVariantMap letter READ letter WRITE setLetter NOTIFY changed)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    // The tap fields: {type, typeTappable, date, received, crm, project, crmShown}.
    Q_PROPERTY(QVariantMap fieldsShown READ fieldsShown NOTIFY changed)
    Q_PROPERTY(QString confidentiality READ confidentiality WRITE setConfidentiality NOTIFY changed)
    // The texts as they start (the fields write back through setText): sender, senderAddr, ref,
    // subject, summary, classification.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY textsReset)
    // The pages in order: {path, name, image, icon, position}.
    Q_PROPERTY(QVariantList pages READ pages NOTIFY pagesChanged)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)
    // While saving with pages: the upload line's share (0..1) and caption.
    Q_PROPERTY(bool showProgress READ showProgress NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString progressCaption READ progressCaption NOTIFY changed)
    Q_PROPERTY(QString errorNote READ errorNote NOTIFY changed)
    Q_PROPERTY(QString subjectError READ subjectError NOTIFY changed)
    Q_PROPERTY(QString senderError READ senderError NOTIFY changed)

public:
    explicit IncomingLetterState(QObject *parent = nullptr);
    explicit IncomingLetterState(CenterApi &api, QObject *parent = nullptr);
    ~IncomingLetterState() override;

    [[nodiscard]] QVariantMap letter() const;
    void setLetter(const QVariantMap &letter);
    // Opens on a record (none: a new registration) and loads the types and the client's name.
    void open(std::optional<core::Json> letter);
    [[nodiscard]] bool editing() const { return m_init.has_value(); }
    [[nodiscard]] QVariantMap fieldsShown() const;
    [[nodiscard]] QString confidentiality() const { return m_conf; }
    void setConfidentiality(const QString &key);
    [[nodiscard]] QVariantMap texts() const;
    [[nodiscard]] QVariantList pages() const;
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] bool showProgress() const { return m_saving && !m_saveSnapshot.empty(); }
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] QString progressCaption() const;
    [[nodiscard]] QString errorNote() const { return m_errorNote; }
    [[nodiscard]] QString subjectError() const { return m_subjectError; }
    [[nodiscard]] QString senderError() const { return m_senderError; }

    Q_INVOKABLE void setText(const QString &key, const QString &value);
    // The type sheet's rows; choosing one ("" clears it).
    Q_INVOKABLE QVariantList typeChoices() const;
    Q_INVOKABLE void chooseType(const QString &id);
    Q_INVOKABLE [[nodiscard]] QString date() const { return m_date; }
    Q_INVOKABLE [[nodiscard]] QString received() const;
    Q_INVOKABLE void setDate(const QString &day);
    Q_INVOKABLE void setReceived(const QString &day);
    Q_INVOKABLE velto::center::SearchPickerState *projectPicker();
    Q_INVOKABLE void chooseProject(const QVariantMap &item);
    Q_INVOKABLE velto::center::SearchPickerState *crmPicker();
    Q_INVOKABLE void chooseCrm(const QVariantMap &item);
    Q_INVOKABLE void clearCrm();
    // Adds pages from "camera" (one photo; morePages() then asks for the next), "gallery" or
    // "file". Pages are not changed while a save runs.
    Q_INVOKABLE void addPages(const QString &source);
    Q_INVOKABLE void removePage(int index);
    Q_INVOKABLE void save();

    // --- for the tests
    QCoro::Task<> loadTypes();
    QCoro::Task<> pick(QString source);
    QCoro::Task<bool> runSave();
    [[nodiscard]] core::Json saveBody() const;
    // Pages taken from the device, in order.
    void appendPages(const QStringList &paths);

Q_SIGNALS:
    void changed();
    void textsReset();
    void pagesChanged();
    void toast(const QString &message, bool bad);
    void haptic(const QString &kind);
    // A camera page was added: ask whether to take the next (title names the page).
    void morePages(const QString &title);
    // Saved: the page closes with the saved letter.
    void saved(const QVariantMap &letter);

private:
    struct Page
    {
        int serial = 0;
        QString path;
    };

    QCoro::Task<> fetchCrmName();

    CenterApi &m_api;
    std::optional<core::Json> m_init;
    std::vector<core::Json> m_types;
    std::optional<QString> m_typeId;
    std::optional<QString> m_crmId;
    std::optional<QString> m_crmName;
    std::optional<QString> m_projectId;
    std::optional<QString> m_projectName;
    QString m_date;
    std::optional<QString> m_received;
    QString m_conf = QStringLiteral("biasa");
    QHash<QString, QString> m_texts;
    std::vector<Page> m_pages;
    int m_nextSerial = 0;
    // The pages of the save in progress, as they stood when it began.
    std::vector<Page> m_saveSnapshot;
    // The letter a failed save already created, and the pages already uploaded to it: a retry
    // changes that letter and sends only what is missing.
    std::optional<QString> m_createdId;
    QSet<int> m_uploaded;
    bool m_saving = false;
    double m_progress = 0;
    QString m_errorNote;
    QString m_subjectError;
    QString m_senderError;
};

} // namespace velto::center::letters
