#pragma once

#include "core/json.h"

#include "features/ai/ai_events.h"
#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace velto::core {
class CancelToken;
class VovOda;
} // namespace velto::core

namespace velto::ai {

// One question to the AI service.
struct AiChatRequest
{
    QString message;
    std::optional<QString> threadId;
    QStringList fileIds;
    QString depth = QStringLiteral("auto"); // "auto", "light", "standard" or "deep"
    QString mode = QStringLiteral("auto");
    bool web = false;
};

// The client of the AI service ("/ai/…"). Reads that the back-end may not offer ("optional")
// give nothing on 404, 405 and 501 instead of failing; every other failure is the API client's
// ApiException. The conversational operations hand their answer to a sink as typed events.
class AiApi final
{
public:
    explicit AiApi(core::VovOda &api);

    // The process client, on the shared API client.
    static AiApi &instance();
    [[nodiscard]] core::VovOda &client() const { return m_api; }

    // Sends a question and delivers its answer's events. After the streamed endpoint answered
    // 404 or 405 once, this client asks the plain JSON endpoint for good.
    QCoro::Task<> chat(AiChatRequest request, AiEventSink sink,
                       std::shared_ptr<core::CancelToken> cancel = {});
    // Decides an approval ("approve" or "reject"); its continuation arrives as events.
    QCoro::Task<> decide(QString id, QString decision, AiEventSink sink,
                         std::shared_ptr<core::CancelToken> cancel = {}, bool json = false);
    [[nodiscard]] bool streaming() const { return m_streaming; }

    QCoro::Task<std::optional<core::Json>> pendingApprovals();
    // The connector list; a bare list answer is wrapped as {"connectors": list}.
    QCoro::Task<std::optional<core::Json>> connectors();
    QCoro::Task<std::optional<core::Json>> usage();
    QCoro::Task<std::optional<core::Json>> profile();
    QCoro::Task<std::optional<core::Json>> jobs();
    QCoro::Task<std::optional<core::Json>> job(QString id);
    QCoro::Task<std::optional<core::Json>> createJob(core::Json body);
    QCoro::Task<core::Json> cancelJob(QString id);
    QCoro::Task<std::optional<core::Json>> memory();
    QCoro::Task<core::Json> saveMemory(core::Json map);
    QCoro::Task<std::optional<core::Json>> templates();
    QCoro::Task<std::optional<core::Json>> createDocument(core::Json body);

private:
    // Runs a read that the back-end may not offer.
    QCoro::Task<std::optional<core::Json>> optional(QCoro::Task<core::Json> call);
    // The request travels to the coroutines behind one shared pointer instead of a copy each.
    QCoro::Task<> streamChat(std::shared_ptr<const AiChatRequest> request, AiEventSink sink,
                             std::shared_ptr<core::CancelToken> cancel);
    QCoro::Task<> plainChat(std::shared_ptr<const AiChatRequest> request, AiEventSink sink);

    core::VovOda &m_api;
    bool m_streaming = true;
};

// The id of a connector map ("id", "key", "kind" or "type").
[[nodiscard]] QString connectorId(const core::Json &connector);
// Whether a connector can be used now.
[[nodiscard]] bool connectorAvailable(const core::Json &connector);

} // namespace velto::ai
