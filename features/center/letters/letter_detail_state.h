#pragma once

#include "core/json.h"
#include "features/center/form/form_page_state.h"
#include "features/center/search/search_picker_state.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <functional>

namespace velto::center {
class CenterApi;
}

namespace velto::center::letters {

// The letter detail screen: loads the letter by its id, says what each section shows and runs
// the letter's status actions; every action reloads the whole letter.
class LetterDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The letter's id, from the route or the opener.
    Q_PROPERTY(QString letterId READ letterId WRITE setLetterId NOTIFY letterIdChanged)
    // "loading" before the first load, "error" when it failed, "ready" with a letter.
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // An action is running: its buttons are disabled.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    // The loaded letter as QML reads it.
    Q_PROPERTY(QVariantMap letter READ letter NOTIFY changed)
    // Everything the page draws, recomputed at each load: {title, hero, waiting, rejection,
    // signers, signersTitle, signersAction, signersEmpty, details, items, body, audit, document,
    // verification, menu, bar, shareable, dispositions, attachments}.
    Q_PROPERTY(QVariantMap view READ view NOTIFY changed)

public:
    explicit LetterDetailState(QObject *parent = nullptr);
    explicit LetterDetailState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QString letterId() const { return m_id; }
    void setLetterId(const QString &id);
    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QVariantMap letter() const;
    [[nodiscard]] QVariantMap view() const;
    [[nodiscard]] const core::Json &record() const { return m_letter; }

    Q_INVOKABLE void reload();
    // The confirmation text of "Finalisasi surat?".
    Q_INVOKABLE QString finalizeText() const;
    Q_INVOKABLE void finalize();
    // The prompt title of a status change.
    Q_INVOKABLE static QString statusPromptTitle(const QString &status);
    Q_INVOKABLE void changeStatus(const QString &status, const QString &note);
    Q_INVOKABLE void remove();
    // The Center path of the letter's final PDF.
    Q_INVOKABLE QString pdfPath() const { return path(QStringLiteral("/pdf")); }
    // The file name of "Unduh".
    Q_INVOKABLE QString downloadName() const;

    // The create form for the picked users ({id, name}); its submit posts the dispositions.
    Q_INVOKABLE velto::center::FormPageState *dispositionForm(const QVariantList &users);
    // The options sheet of one attachment record.
    Q_INVOKABLE QVariantList attachmentMenu(const QVariantMap &attachment) const;
    // The Center path and the saved name of one attachment's download.
    Q_INVOKABLE QString attachmentPath(const QString &attachmentId) const;
    Q_INVOKABLE static QString attachmentFileName(const QVariantMap &attachment);
    Q_INVOKABLE void removeAttachment(const QString &attachmentId);
    // Picks from "camera", "gallery" or "file" and uploads what was picked.
    Q_INVOKABLE void addAttachments(const QString &source);
    // Uploads the files one after another in order; the first failure ends the run.
    QCoro::Task<bool> uploadAttachments(QStringList paths);

    QCoro::Task<> load();
    QCoro::Task<bool> run(std::function<QCoro::Task<>()> action, QString success);

Q_SIGNALS:
    void letterIdChanged();
    void changed();
    void toast(const QString &message, bool bad);
    // The draft was deleted: the screen closes.
    void deleted();
    // A picker could not open at all (no camera): its message.
    void pickFailed(const QString &message);

private:
    QCoro::Task<> pickAndUpload(QString source);
    [[nodiscard]] QString me() const;
    [[nodiscard]] QString path(const QString &tail = {}) const;

    CenterApi &m_api;
    QString m_id;
    core::Json m_letter;
    bool m_loaded = false;
    bool m_busy = false;
    QVariantMap m_failure;
};

} // namespace velto::center::letters
