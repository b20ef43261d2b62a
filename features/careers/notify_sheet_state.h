#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::careers {

// Telling the candidate: a template, its rendered preview, and sending it by e-mail or handing it
// to WhatsApp. Nothing is sent while a preview loads: what goes out is the template whose text
// stands on screen.
class NotifySheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString applicantId READ applicantId WRITE setApplicantId NOTIFY changed)
    Q_PROPERTY(QString stage READ stage WRITE setStage NOTIFY changed)
    // [{key, label}] from the recruitment meta, or the built-in list.
    Q_PROPERTY(QVariantList templates READ templates NOTIFY changed)
    Q_PROPERTY(QString chosen READ chosen NOTIFY changed)
    Q_PROPERTY(bool previewing READ isPreviewing NOTIFY changed)
    Q_PROPERTY(bool sending READ isSending NOTIFY changed)
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY changed)
    Q_PROPERTY(QString subject READ subject NOTIFY changed)
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool canWhatsApp READ canWhatsApp NOTIFY changed)
    Q_PROPERTY(bool canEmail READ canEmail NOTIFY changed)
    Q_PROPERTY(bool emailEnabled READ emailEnabled NOTIFY changed)

public:
    explicit NotifySheetState(QObject *parent = nullptr);

    [[nodiscard]] QString applicantId() const { return m_id; }
    void setApplicantId(const QString &id);
    [[nodiscard]] QString stage() const { return m_stage; }
    void setStage(const QString &stage);
    [[nodiscard]] QVariantList templates() const;
    [[nodiscard]] QString chosen() const { return m_tpl; }
    [[nodiscard]] bool isPreviewing() const { return m_previewing; }
    [[nodiscard]] bool isSending() const { return m_sending; }
    [[nodiscard]] bool hasPreview() const { return m_hasPreview; }
    [[nodiscard]] QString subject() const { return m_subject; }
    [[nodiscard]] QString body() const { return m_body; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool canWhatsApp() const
    {
        return !m_sending && !m_previewing && !m_waNumber.isEmpty();
    }
    [[nodiscard]] bool canEmail() const { return !m_sending && !m_previewing && emailEnabled(); }
    [[nodiscard]] bool emailEnabled() const;

    // The template suggested for a stage.
    [[nodiscard]] static QString suggest(const QString &stage);

    // Takes the suggestion and loads its preview.
    Q_INVOKABLE void start();
    Q_INVOKABLE void choose(const QString &key);
    Q_INVOKABLE void loadPreview();
    // "email" or "whatsapp".
    Q_INVOKABLE void send(const QString &channel);

Q_SIGNALS:
    void changed();
    // The message went out (the sheet closes).
    void sent();

private:
    QCoro::Task<> fetchPreview(QString key, int generation);
    QCoro::Task<> runSend(QString channel);

    QString m_id;
    QString m_stage;
    QString m_tpl;
    bool m_previewing = false;
    bool m_sending = false;
    bool m_hasPreview = false;
    QString m_subject;
    QString m_body;
    QString m_waNumber;
    QString m_error;
    int m_generation = 0;
};

} // namespace velto::careers
