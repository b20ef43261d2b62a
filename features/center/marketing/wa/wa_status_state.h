#pragma once

#include "features/center/marketing/wa/wa_tab_state.h"

#include <QVariantMap>

#include <nlohmann/json.hpp>

namespace velto::center::wa {

// The status tab: today's counter, the gateway session with start, stop and pairing by QR code
// (managers), and the user's own WhatsApp number.
// Not final: QML derives from the types it creates.
class WaStatusTabState : public velto::center::wa::WaTabState
{
    Q_OBJECT
    QML_ELEMENT
    // The counter card: {enabled, heading, counter, counterName, progress, account}.
    Q_PROPERTY(QVariantMap stats READ stats NOTIFY changed)
    // The gateway session's name and status text as the gateway reports it.
    Q_PROPERTY(QString sessionName READ sessionName NOTIFY changed)
    Q_PROPERTY(QString sessionStatus READ sessionStatus NOTIFY changed)
    Q_PROPERTY(bool working READ isWorking NOTIFY changed)
    // A QR code has been fetched (its box may still be empty), and what it shows: the picture's
    // address or else the pairing text.
    Q_PROPERTY(bool qrShown READ qrShown NOTIFY qrChanged)
    Q_PROPERTY(QString qrImage READ qrImage NOTIFY qrChanged)
    Q_PROPERTY(QString qrText READ qrText NOTIFY qrChanged)
    // The user's own WhatsApp number ("" when none is set).
    Q_PROPERTY(QString phone READ phone NOTIFY changed)

public:
    explicit WaStatusTabState(QObject *parent = nullptr);
    WaStatusTabState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QVariantMap stats() const;
    [[nodiscard]] QString sessionName() const;
    [[nodiscard]] QString sessionStatus() const;
    [[nodiscard]] bool isWorking() const;
    [[nodiscard]] bool qrShown() const { return m_qr.has_value(); }
    [[nodiscard]] QString qrImage() const { return m_qrImage; }
    [[nodiscard]] QString qrText() const;
    [[nodiscard]] QString phone() const;

    // "Mulai sesi" / "Mulai ulang": starts the session, then shows its pairing code.
    Q_INVOKABLE void start();
    // "Hentikan": stops the session and drops the code shown.
    Q_INVOKABLE void stop();
    // "Tampilkan QR untuk ditautkan": fetches a fresh pairing code.
    Q_INVOKABLE void loadQr();
    // Saves the user's number; a blank text removes it.
    Q_INVOKABLE void savePhone(const QString &text);

Q_SIGNALS:
    void qrChanged();

protected:
    QCoro::Task<core::Json> fetch() override;
    void apply(core::Json answer) override;

private:
    QCoro::Task<> fetchQr();
    void setQr(std::optional<QString> qr);

    core::Json m_answer;
    std::optional<QString> m_qr;
    QString m_qrImage;
};

} // namespace velto::center::wa
