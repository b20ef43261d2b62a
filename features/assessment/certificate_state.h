#pragma once

#include "features/assessment/asm_load.h"
#include "features/assessment/asm_models.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velto::assessment {

// One competency certificate of the user: its face, details and status, the verification link
// with its code, and its PDF, downloaded once per page and then viewed, shared or opened.
class CertificateState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The certificate's code, from the route; set before load().
    Q_PROPERTY(QString code MEMBER m_code NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // The failure of the last load (empty when none).
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The face, the detail rows, the status pill and the verification block (see view()).
    Q_PROPERTY(QVariantMap view READ view NOTIFY changed)
    // A download runs, and its fraction (0 until the size is known).
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    // The PDF on disk once downloaded (the preview's file).
    Q_PROPERTY(QString pdfFile READ pdfFile NOTIFY changed)
public:
    explicit CertificateState(QObject *parent = nullptr);

    [[nodiscard]] bool loaded() const { return m_cert.has_value(); }
    [[nodiscard]] QString errorText() const { return asmLoadError(m_load); }
    [[nodiscard]] QVariantMap view() const;
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] QString pdfFile() const { return m_path; }

    // The handed-over certificate, else a lookup among the user's certificates.
    Q_INVOKABLE void load();
    Q_INVOKABLE void retry();
    // "Lihat PDF": the preview opens once the file is here (previewReady).
    Q_INVOKABLE void viewPdf();
    Q_INVOKABLE void share();
    Q_INVOKABLE void openElsewhere();
    // "Salin": the verification link on the clipboard.
    Q_INVOKABLE void copyLink();
    // "Buka": the verification link through the program's link rule.
    Q_INVOKABLE void openLink();

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    void previewReady(const QString &path, const QString &title);

private:
    enum class Action { View, Share, Open };
    QCoro::Task<> run(Action action);
    // The PDF's path, downloading it when the remembered file is gone; empty on failure.
    QCoro::Task<QString> pdf();

    QString m_code;
    std::optional<CertSummary> m_cert;
    core::LoadSlot m_load{false};
    QString m_path;
    bool m_busy = false;
    double m_progress = 0;
};

} // namespace velto::assessment
