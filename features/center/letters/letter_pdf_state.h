#pragma once

#include "features/center/letters/letter_pdf.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <optional>

namespace velto::center {
class CenterApi;
}

namespace velto::center::letters {

// The letter PDF viewer: downloads the requested rendering, compares its SHA-256 with the hash
// the opener expects and shares the file. The file is removed when the viewer closes.
class LetterPdfState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString letterId READ letterId WRITE setLetterId NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(bool preview READ preview WRITE setPreview NOTIFY changed)
    // A stored version; 0 or less: the current one.
    Q_PROPERTY(int version READ version WRITE setVersion NOTIFY changed)
    Q_PROPERTY(QString expectedSha256 READ expectedSha256 WRITE setExpectedSha256 NOTIFY changed)
    Q_PROPERTY(QString base READ base WRITE setBase NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // "loading", "error" or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(QString path READ path NOTIFY changed)
    // The hash strip: {show, outcome: "match" | "mismatch" | "unchecked", text, size, sha256}.
    Q_PROPERTY(QVariantMap strip READ strip NOTIFY changed)

public:
    explicit LetterPdfState(QObject *parent = nullptr);
    explicit LetterPdfState(CenterApi &api, QObject *parent = nullptr);
    ~LetterPdfState() override;

    [[nodiscard]] QString letterId() const { return m_id; }
    void setLetterId(const QString &id);
    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString &title);
    [[nodiscard]] bool preview() const { return m_preview; }
    void setPreview(bool preview);
    [[nodiscard]] int version() const { return m_version; }
    void setVersion(int version);
    [[nodiscard]] QString expectedSha256() const { return m_expected; }
    void setExpectedSha256(const QString &sha);
    [[nodiscard]] QString base() const { return m_base; }
    void setBase(const QString &base);
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QString path() const { return m_pdf ? m_pdf->path : QString(); }
    [[nodiscard]] QVariantMap strip() const;

    // Starts (again) the download; the view calls it once its inputs are set.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void share();

    QCoro::Task<> load();

Q_SIGNALS:
    void changed();

private:
    CenterApi &m_api;
    QString m_id;
    QString m_title;
    bool m_preview = false;
    int m_version = 0;
    QString m_expected;
    QString m_base = QStringLiteral("/letters");
    std::optional<LetterPdf> m_pdf;
    QVariantMap m_failure;
    quint64 m_sequence = 0;
};

} // namespace velto::center::letters
