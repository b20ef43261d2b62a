#pragma once

#include "core/json.h"
#include "features/idcard/idcard_models.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>
#include <vector>

namespace velto::core {
class VovOda;
}

namespace velto::idcard {

// The sealed-print request: which print, where the stamp and signature go, the PDF and the
// chosen stamp and signature.
struct IdSealedRequest
{
    std::optional<QString> sub;
    QString jti;
    core::Json overlays = core::Json::array();
    QByteArray pdf;
    QString stampId;
    std::optional<QString> signatureId;
};

// The ID card's client: the card with its QR, print tokens, printed cards and revoking, the stamp
// library and sealed prints, and scan verdicts. Without sub a call concerns the signed-in user's
// own card; with it that person's (the server decides who may). Failures of the API client reach
// the caller unchanged; an answer without its required parts fails as malformed.
class IdCardApi final
{
public:
    explicit IdCardApi(core::VovOda &api) : m_api(api) {}

    static IdCardApi &instance();
    // Replaces what instance() returns (tests); nullptr restores the process facade.
    static void setInstance(IdCardApi *api);

    QCoro::Task<IdCardBundle> load(std::optional<QString> sub);
    QCoro::Task<std::vector<IdPrinted>> printed(std::optional<QString> sub);
    QCoro::Task<IdCardBundle> printToken(std::optional<QString> sub, bool fresh);
    QCoro::Task<QByteArray> sealedPdf(IdSealedRequest request);
    QCoro::Task<IdSealOptions> seals();
    QCoro::Task<IdScanResult> scan(QString value);
    QCoro::Task<std::vector<IdPrinted>> revokePrinted(std::optional<QString> sub, QString jti);

    // "/idcard/me", or "/idcard/people/<sub>" with sub as one encoded segment.
    [[nodiscard]] static QString basePath(const std::optional<QString> &sub);
    // The "meta" part of a sealed print, its keys in the order the server reads them.
    [[nodiscard]] static core::Json sealedMeta(const IdSealedRequest &request);

private:
    core::VovOda &m_api;
};

} // namespace velto::idcard
