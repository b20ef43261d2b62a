#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::jobs {

// The application form of one posting: the WhatsApp number with its check, the CV choice
// (the saved one or a picked PDF of at most 10 MB), the consent and the sending.
class JobApplySheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString slug READ slug WRITE setSlug NOTIFY changed)
    // The number's error text under its field, or empty.
    Q_PROPERTY(QString waError READ waErrorText NOTIFY changed)
    // Whether a saved CV can be used, and the row's title.
    Q_PROPERTY(bool savedAvailable READ savedAvailable NOTIFY changed)
    Q_PROPERTY(QString savedTitle READ savedTitle NOTIFY changed)
    // Whether the saved CV is chosen (else the uploaded PDF).
    Q_PROPERTY(bool useSaved READ useSaved NOTIFY changed)
    // The upload row's title and subtitle.
    Q_PROPERTY(QString uploadTitle READ uploadTitle NOTIFY changed)
    Q_PROPERTY(QString uploadSubtitle READ uploadSubtitle NOTIFY changed)
    Q_PROPERTY(bool hasPicked READ hasPicked NOTIFY changed)
    Q_PROPERTY(bool consent READ consent WRITE setConsent NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)

public:
    explicit JobApplySheetState(QObject *parent = nullptr);

    [[nodiscard]] QString slug() const { return m_slug; }
    void setSlug(const QString &slug);
    [[nodiscard]] QString waErrorText() const { return m_waError; }
    [[nodiscard]] bool savedAvailable() const { return m_savedAvailable; }
    [[nodiscard]] QString savedTitle() const;
    [[nodiscard]] bool useSaved() const { return m_useSaved; }
    [[nodiscard]] QString uploadTitle() const;
    [[nodiscard]] QString uploadSubtitle() const;
    [[nodiscard]] bool hasPicked() const { return !m_pickedPath.isEmpty(); }
    [[nodiscard]] bool consent() const { return m_consent; }
    void setConsent(bool consent);
    [[nodiscard]] bool isBusy() const { return m_busy; }

    // A fresh form for another opening: no file picked, no consent, no error, the saved CV chosen
    // when there is one. Nothing changes while an application is being sent.
    Q_INVOKABLE bool reset();
    // The saved CV of the user (its availability chooses it at first).
    Q_INVOKABLE void setSavedCv(bool available, const QString &name);
    // The number changed: while an error is shown it follows the new text.
    Q_INVOKABLE void numberEdited(const QString &number);
    Q_INVOKABLE void chooseSaved();
    // The upload row: chooses a picked file again, or opens the picker.
    Q_INVOKABLE void chooseUpload();
    Q_INVOKABLE void pickCv();
    Q_INVOKABLE void submit(const QString &number, const QString &domisili,
                            const QString &pengalaman, const QString &catatan);

    // Takes a picked file of size bytes (tests call it with the picker's answer).
    void takePicked(const QString &path, qint64 size);

Q_SIGNALS:
    void changed();
    // The server took the application.
    void done(bool duplicate, const QString &kode);

private:
    QCoro::Task<> runPick();
    QCoro::Task<> send(QString number, QString domisili, QString pengalaman, QString catatan);

    QString m_slug;
    QString m_waError;
    bool m_savedAvailable = false;
    QString m_savedName;
    bool m_useSaved = false;
    QString m_pickedPath;
    QString m_pickedName;
    bool m_consent = false;
    bool m_busy = false;
    bool m_picking = false;
};

} // namespace velto::jobs
