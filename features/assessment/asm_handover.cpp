/*
 * Holds three process-wide slots, each a static inside an accessor and created on first use. A
 * hand function overwrites what its slot held, and the matching take function empties the slot and
 * returns the record if the key fits. The slots have no lock, so hand and take calls belong on one
 * thread.
 */
#include "features/assessment/asm_handover.h"

#include <utility>

namespace velto::assessment {

namespace {

std::optional<AttemptView> &attemptSlot()
{
    static std::optional<AttemptView> slot;
    return slot;
}

std::optional<std::pair<QString, ResultView>> &resultSlot()
{
    static std::optional<std::pair<QString, ResultView>> slot;
    return slot;
}

std::optional<CertSummary> &certificateSlot()
{
    static std::optional<CertSummary> slot;
    return slot;
}

} // namespace

void handAttempt(AttemptView view)
{
    attemptSlot() = std::move(view);
}

std::optional<AttemptView> takeAttempt(const QString &attemptId)
{
    // The slot is emptied before the id is compared, so a record asked for under another id is
    // dropped and cannot turn up later.
    std::optional<AttemptView> view = std::exchange(attemptSlot(), std::nullopt);
    if (view && view->attempt.id == attemptId)
        return view;
    return std::nullopt;
}

void handResult(const QString &attemptId, ResultView view)
{
    resultSlot() = std::make_pair(attemptId, std::move(view));
}

std::optional<ResultView> takeResult(const QString &attemptId)
{
    auto entry = std::exchange(resultSlot(), std::nullopt);
    if (entry && entry->first == attemptId)
        return std::move(entry->second);
    return std::nullopt;
}

void handCertificate(CertSummary certificate)
{
    certificateSlot() = std::move(certificate);
}

std::optional<CertSummary> takeCertificate(const QString &code)
{
    std::optional<CertSummary> cert = std::exchange(certificateSlot(), std::nullopt);
    if (cert && cert->code == code)
        return cert;
    return std::nullopt;
}

} // namespace velto::assessment
