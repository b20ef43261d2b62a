#pragma once

#include "core/json.h"
#include "features/center/letters/letter_pdf.h"
#include "features/center/letters/stamp_placement.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <optional>
#include <vector>

namespace velto::center {
class CenterApi;
}

namespace velto::center::letters {

class ReauthSheetState;

// The signing screen: downloads the PDF and checks its SHA-256 against the record it was opened
// with, offers the saved or a drawn signature and a company stamp, and sends the signature after
// the consent, the pre-checks and the PIN or password.
class SignLetterState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The record the screen was opened with (never re-read) and the document family's base.
    Q_PROPERTY(QVariantMap letter READ letter WRITE setLetter NOTIFY changed)
    Q_PROPERTY(QString base READ base WRITE setBase NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // "loading", "error" or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(QString pdfPath READ pdfPath NOTIFY changed)
    // The hash card: {state: "ok" | "unchecked" | "mismatch", title, line, note, sha256}.
    Q_PROPERTY(QVariantMap hash READ hash NOTIFY changed)
    // The signature choices: {hasSignature, savedUrl, useSaved, hasDrawing, drawingUrl,
    // saveAsDefault, consent, footnote}.
    Q_PROPERTY(QVariantMap signature READ signature NOTIFY changed)
    // The stamp section: {show, tiles: [{id, name, line, thumb, selected}], selected, confirmed,
    // placementLabel, confirmText}.
    Q_PROPERTY(QVariantMap stamp READ stamp NOTIFY changed)
    Q_PROPERTY(bool previewShown READ previewShown WRITE setPreviewShown NOTIFY changed)

public:
    explicit SignLetterState(QObject *parent = nullptr);
    explicit SignLetterState(CenterApi &api, QObject *parent = nullptr);
    ~SignLetterState() override;

    [[nodiscard]] QVariantMap letter() const;
    void setLetter(const QVariantMap &letter);
    void setLetterRecord(core::Json letter);
    [[nodiscard]] QString base() const { return m_base; }
    void setBase(const QString &base);
    [[nodiscard]] bool isLetter() const { return m_base == u"/letters"; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QString pdfPath() const { return m_pdf ? m_pdf->path : QString(); }
    [[nodiscard]] QVariantMap hash() const;
    [[nodiscard]] bool hashOk() const;
    [[nodiscard]] QVariantMap signature() const;
    [[nodiscard]] QVariantMap stamp() const;
    [[nodiscard]] bool previewShown() const { return m_previewShown; }
    void setPreviewShown(bool shown);

    // Downloads the PDF and the signature profile again.
    Q_INVOKABLE void reload();
    // A drawing came back from the pad (PNG bytes).
    Q_INVOKABLE void setDrawing(const QByteArray &png);
    Q_INVOKABLE void chooseSaved(bool saved);
    Q_INVOKABLE void setSaveAsDefault(bool on);
    Q_INVOKABLE void setConsent(bool on);
    // A stamp tile: "" for "Tanpa cap".
    Q_INVOKABLE void chooseStamp(const QString &id);
    Q_INVOKABLE void setStampConfirmed(bool on);
    // What the placement screen opens with: {pdfPath, signerBox, stamp, initial}.
    Q_INVOKABLE QVariantMap placementArgs() const;
    Q_INVOKABLE void setPlacement(const QVariantMap &placement);
    // "Tanda tangani sekarang".
    Q_INVOKABLE void sign();
    // Removes the downloaded PDF as the screen closes.
    Q_INVOKABLE void release();

    // --- for the tests
    QCoro::Task<> load();
    QCoro::Task<> runSign();
    [[nodiscard]] const std::optional<stamps::Placement> &placement() const { return m_placement; }
    [[nodiscard]] bool drawingWritten() const { return m_lastPng.has_value(); }
    [[nodiscard]] const std::optional<QString> &lastPng() const { return m_lastPng; }

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    void haptic(const QString &kind);
    // The confirmation sheet is to open over the screen.
    void reauthRequested(velto::center::letters::ReauthSheetState *sheet);
    // "Berhasil ditandatangani" with its text; the screen closes with true after it.
    void succeeded(const QString &message);
    // "Belum berhasil": the text, whether "Muat ulang dokumen" is offered and whether the
    // screen closes with true after "Tutup".
    void failed(const QString &message, bool offerReload, bool closeAfter);

private:
    QCoro::Task<> loadStamps();
    [[nodiscard]] std::optional<core::Json> signerBox() const;
    [[nodiscard]] QString me() const;

    CenterApi &m_api;
    core::Json m_letter;
    QString m_base = QStringLiteral("/letters");
    std::optional<LetterPdf> m_pdf;
    std::optional<core::Json> m_profile;
    QVariantMap m_failure;
    bool m_loading = false;
    std::optional<QByteArray> m_drawing;
    bool m_useSaved = false;
    bool m_saveAsDefault = true;
    bool m_consent = false;
    bool m_previewShown = true;
    qint64 m_imageKey = 0;
    bool m_signing = false;
    std::optional<QString> m_lastPng;
    // The stamp selection.
    std::optional<std::vector<core::Json>> m_stamps;
    std::optional<core::Json> m_stamp;
    std::optional<stamps::Placement> m_placement;
    bool m_stampConfirmed = false;
    QSizeF m_pageMm{210, 297};
};

} // namespace velto::center::letters
