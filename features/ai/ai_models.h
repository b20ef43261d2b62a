#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace velto::core {
class VovOda;
}

namespace velto::ai {

// One tool step of an answer; the id is fixed, the rest changes while the answer streams.
struct AiStep
{
    QString id;
    QString tool;
    QString label;
    QString status; // "running", "done" or "error"
    std::optional<QString> detail;

    // index: the step's position in its list, for a step the server sent without an id.
    [[nodiscard]] static AiStep fromJson(const core::Json &map, int index);
};

// A source an answer cites, or a document the user mentioned in the question.
struct AiSource
{
    QString id;
    QString name;
    QString kind; // "drive", "web", "center", "knowledge" or another word of the server
    std::optional<QString> url;
    std::optional<QString> driveFileId;
    std::optional<QString> snippet;
    std::optional<QString> mime;
    bool mentioned = false;

    [[nodiscard]] static AiSource fromJson(const core::Json &map);
    // The identity that keeps a source from being listed twice in one answer.
    [[nodiscard]] QString key() const;
};

// A file the AI produced.
struct AiFile
{
    QString name;
    QString format; // lower case, may be empty
    QString url;    // absolute download address
    std::optional<QString> officeOpenUrl;
    std::optional<QString> driveFileId;
    std::optional<QString> mime;
    qint64 size = 0;

    // api makes the server's paths absolute.
    [[nodiscard]] static AiFile fromJson(const core::Json &map, const core::VovOda &api);
};

// An action the AI wants to run, waiting for the user's decision.
struct AiApproval
{
    QString id;
    QString title;
    QString summary;
    core::Json params;
    std::optional<QDateTime> expiresAt;
    std::optional<QString> threadId;
    QString status; // "pending", then "working", "approved", "rejected", "expired" or "failed"
    std::optional<QString> note;

    [[nodiscard]] static AiApproval fromJson(const core::Json &map);
    [[nodiscard]] bool expired() const;
    [[nodiscard]] bool actionable() const;
};

// One message of an AI thread: the user's question or an answer with all its parts.
struct AiMessage
{
    explicit AiMessage(QString role = QStringLiteral("assistant"), QString text = {})
        : role(std::move(role)), text(std::move(text))
    {}

    QString role; // "user" or "assistant"
    QString text;
    std::vector<AiStep> steps;
    std::vector<AiSource> sources;
    std::vector<AiFile> files;
    std::vector<AiApproval> approvals;
    QStringList jobIds;
    std::vector<core::Json> compositions;
    bool streaming = false;
    bool stopped = false;
    std::optional<QString> error;
    std::optional<QString> depth;
    std::optional<QString> model;
    std::optional<double> credits;

    // A message of a stored thread.
    [[nodiscard]] static AiMessage fromJson(const core::Json &map, const core::VovOda &api);
    [[nodiscard]] bool mine() const { return role == QLatin1String("user"); }
    // Adds the step, or updates the one with its id in place.
    void upsertStep(const AiStep &step);
    // Adds the source unless one with its key is already listed.
    void addSource(const AiSource &source);
};

// A background job of the AI service.
struct AiJob
{
    QString id;
    QString status;
    QString title;
    std::optional<QString> mode;
    std::optional<QString> threadId;
    std::optional<QString> createdAt;
    std::optional<QString> error;
    std::vector<AiStep> steps;
    std::optional<double> progress; // 0..1
    core::Json result;

    [[nodiscard]] static AiJob fromJson(const core::Json &map);
    [[nodiscard]] bool active() const;
    [[nodiscard]] bool succeeded() const;
    [[nodiscard]] bool failed() const;
    [[nodiscard]] QString statusLabel() const;
    [[nodiscard]] std::vector<AiSource> sources() const;
    [[nodiscard]] std::vector<AiFile> files(const core::VovOda &api) const;
    [[nodiscard]] QString text() const;
};

} // namespace velto::ai
