/*
 * Turns the AI service's JSON into the steps, sources, files, approvals, messages and jobs the
 * workspace shows, and answers questions about their state. The parsers look for several values
 * under more than one key and fall back to a default, so a sparse entry still gives an object.
 * Messages and jobs build their lists with the parsers of their parts, while a job keeps its
 * result as JSON and reads text, sources and files from it on request. Steps and sources that
 * arrive later are merged into a message by id or by key.
 */
#include "features/ai/ai_models.h"

#include "core/api/vov_oda.h"
#include "core/clock.h"
#include "features/ai/ai_events.h"
#include "features/ai/ai_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {

using core::Json;
using json::at;
using json::str;

namespace {

bool isOneOf(const QString &value, std::initializer_list<QLatin1String> words)
{
    return std::any_of(words.begin(), words.end(), [&](QLatin1String w) { return value == w; });
}

// A server path of the main API ("/v1/…" or "/…") as an absolute address; anything else as it
// came.
QString absoluteAddress(QString value, const core::VovOda &api)
{
    // Three characters go and the slash after them stays: "/v1/ai/files/7" becomes "/ai/files/7",
    // which the next test then hands to the API client.
    if (value.startsWith("/v1/"_L1))
        value = value.mid(3);
    if (value.startsWith(u'/'))
        return api.url(value);
    return value;
}

std::vector<AiStep> stepsOf(const Json &list)
{
    std::vector<AiStep> steps;
    // Counts the entries that json::maps yields, so a step without an id is named after its place
    // among them.
    int index = 0;
    for (const Json &entry : json::maps(list))
        steps.push_back(AiStep::fromJson(entry, index++));
    return steps;
}

} // namespace

AiStep AiStep::fromJson(const Json &map, int index)
{
    AiStep step;
    step.tool = json::text(at(map, "tool")).value_or(QString());
    const Json &ok = at(map, "ok");
    // A status word of the server wins. Without one, only a boolean false in "ok" means an error;
    // a step with neither counts as done.
    step.status = str(at(map, "status"))
                      .value_or(ok.is_boolean() && !ok.get<bool>() ? u"error"_s : u"done"_s);
    // The second step of a list with tool "search" and no id gets "search#1". The position keeps
    // two runs of the same tool apart, since upsertStep matches steps by id.
    step.id = str(at(map, "id")).value_or(step.tool + u'#' + QString::number(index));
    step.label = str(at(map, "label")).value_or(toolLabel(step.tool));
    step.detail = json::firstStr(map, {"detail", "note"});
    return step;
}

AiSource AiSource::fromJson(const Json &map)
{
    AiSource source;
    source.id = json::firstStr(map, {"id", "driveFileId", "url"}).value_or(QString());
    // Without a kind the keys decide, in this order: a driveFileId means "drive"; a plain id means
    // "drive" too, unless "source" says "knowledge"; an entry with neither, such as a bare url, is
    // "knowledge".
    if (auto kind = str(at(map, "kind"))) {
        source.kind = *kind;
    } else if (!at(map, "driveFileId").is_null()) {
        source.kind = u"drive"_s;
    } else if (!at(map, "id").is_null()) {
        source.kind = json::text(at(map, "source")) == u"knowledge"_s ? u"knowledge"_s : u"drive"_s;
    } else {
        source.kind = u"knowledge"_s;
    }
    source.name = json::firstStr(map, {"title", "name"}).value_or(u"Sumber"_s);
    source.url = str(at(map, "url"));
    source.driveFileId = str(at(map, "driveFileId"));
    // Must follow the choice of the kind: {"id": "x"} first becomes a "drive" source and only then
    // takes "x" as its file id. For other kinds the id is not a Drive file.
    if (!source.driveFileId && source.kind == u"drive"_s)
        source.driveFileId = str(at(map, "id"));
    source.snippet = json::firstStr(map, {"snippet", "summary"});
    source.mime = str(at(map, "mime"));
    const Json &mentioned = at(map, "mentioned");
    source.mentioned = mentioned.is_boolean() && mentioned.get<bool>();
    return source;
}

QString AiSource::key() const
{
    QString identity;
    if (driveFileId)
        identity = *driveFileId;
    else if (url)
        identity = *url;
    else if (!id.isEmpty())
        identity = id;
    else
        identity = name;
    // The kind is part of the key, so "drive:7" and "web:7" are two sources. The identity is the
    // first one present of file id, url, id and name.
    return kind + u':' + identity;
}

AiFile AiFile::fromJson(const Json &map, const core::VovOda &api)
{
    AiFile file;
    const QString fileId = json::firstStr(map, {"fileId", "id"}).value_or(QString());
    file.name = str(at(map, "name")).value_or(u"dokumen"_s);
    if (auto format = str(at(map, "format"))) {
        file.format = *format;
    } else {
        // "Laporan.PDF" gives "pdf". A name without a dot, like the fallback name, leaves the
        // format empty.
        const auto dot = file.name.lastIndexOf(u'.');
        if (dot >= 0)
            file.format = file.name.mid(dot + 1).toLower();
    }
    // With only the file id "42" the address becomes "/ai/files/42", which absoluteAddress then
    // completes. Without address and id it stays empty.
    QString address = json::firstStr(map, {"downloadUrl", "url"})
                          .value_or(fileId.isEmpty() ? QString() : u"/ai/files/"_s + fileId);
    file.url = absoluteAddress(std::move(address), api);
    file.officeOpenUrl = str(at(map, "officeOpenUrl"));
    file.driveFileId = json::firstStr(map, {"driveFileId", "driveId"});
    file.mime = str(at(map, "mime"));
    const Json &size = at(map, "size");
    if (size.is_number()) {
        const double value = size.get<double>();
        // The test comes before the cast because converting an infinite or NaN double to an
        // integer is undefined. A fraction is cut off: 1536.7 becomes 1536.
        file.size = std::isfinite(value) ? static_cast<qint64>(std::trunc(value)) : 0;
    }
    return file;
}

AiApproval AiApproval::fromJson(const Json &map)
{
    AiApproval approval;
    approval.id = json::firstStr(map, {"approvalId", "id"}).value_or(QString());
    approval.title = str(at(map, "title")).value_or(u"Persetujuan diperlukan"_s);
    approval.summary = json::text(at(map, "summary")).value_or(QString());
    approval.params = json::map(at(map, "params"));
    if (auto expires = json::text(at(map, "expiresAt"))) {
        const QDateTime parsed = QDateTime::fromString(*expires, Qt::ISODateWithMs);
        // A text that is no ISO date leaves expiresAt unset, and an approval without it never
        // counts as expired.
        if (parsed.isValid())
            approval.expiresAt = parsed.toLocalTime();
    }
    approval.threadId = str(at(map, "threadId"));
    approval.status = str(at(map, "status")).value_or(u"pending"_s);
    return approval;
}

bool AiApproval::expired() const
{
    // At the very moment of expiry the approval still holds; only a later time ends it. The time
    // comes from core::Clock, as do the timers of the screen state.
    return expiresAt && core::Clock::instance().now() > *expiresAt;
}

bool AiApproval::actionable() const
{
    // The status can still say "pending" after the time has run out, since expired() changes
    // nothing, so both are tested.
    return status == u"pending"_s && !expired();
}

AiMessage AiMessage::fromJson(const Json &map, const core::VovOda &api)
{
    AiMessage message;
    const Json meta = json::map(at(map, "meta"));
    const Json usage = json::map(at(meta, "usage"));
    // The steps under "meta" replace those at the top level; the two lists are not joined. Only
    // null falls back, so an empty list in "meta" wins as well. Approvals follow the same rule.
    const Json &metaSteps = at(meta, "steps");
    message.steps = stepsOf(metaSteps.is_null() ? at(map, "steps") : metaSteps);
    // A stored message no longer streams, so no event would ever end a step saved as "running".
    // Errors keep their status.
    for (AiStep &step : message.steps) {
        if (step.status == u"running"_s)
            step.status = u"done"_s;
    }
    message.role = json::text(at(map, "role")).value_or(u"assistant"_s);
    message.text =
        json::text(at(map, "content")).value_or(json::text(at(map, "text")).value_or(QString()));
    for (const Json &entry : json::maps(at(map, "sources")))
        message.sources.push_back(AiSource::fromJson(entry));
    for (const Json &entry : json::maps(at(map, "files")))
        message.files.push_back(AiFile::fromJson(entry, api));
    const Json &metaApprovals = at(meta, "approvals");
    for (const Json &entry :
         json::maps(metaApprovals.is_null() ? at(map, "approvals") : metaApprovals))
        message.approvals.push_back(AiApproval::fromJson(entry));
    const Json &jobIds = at(meta, "jobIds");
    if (jobIds.is_array()) {
        for (const Json &id : jobIds) {
            if (auto text = json::text(id))
                message.jobIds.append(*text);
        }
    }
    if (auto jobId = json::text(at(meta, "jobId")))
        message.jobIds.append(*jobId);
    message.depth = str(at(meta, "depth"));
    message.model = str(at(meta, "model"));
    // Stays unset unless the server sent a number, so an unknown cost differs from a cost of zero.
    const Json &credits = at(usage, "credits");
    if (credits.is_number())
        message.credits = credits.get<double>();
    return message;
}

void AiMessage::upsertStep(const AiStep &step)
{
    const auto found =
        std::find_if(steps.begin(), steps.end(), [&](const AiStep &s) { return s.id == step.id; });
    if (found == steps.end()) {
        steps.push_back(step);
        return;
    }
    // The step is changed where it stands, so the list keeps the order in which the steps first
    // came.
    found->status = step.status;
    found->label = step.label;
    // An update may come without tool or detail; what is already known then stays. Status and
    // label are always taken over.
    if (!step.tool.isEmpty())
        found->tool = step.tool;
    if (step.detail)
        found->detail = step.detail;
}

void AiMessage::addSource(const AiSource &source)
{
    // The first source with a key stays as it is: a later one is dropped even if it carries a
    // longer snippet.
    const QString key = source.key();
    if (std::none_of(sources.begin(), sources.end(),
                     [&](const AiSource &s) { return s.key() == key; }))
        sources.push_back(source);
}

AiJob AiJob::fromJson(const Json &map)
{
    AiJob job;
    // Read before the progress, which may be worked out from the steps.
    job.steps = stepsOf(at(map, "steps"));
    job.id = json::firstStr(map, {"jobId", "id"}).value_or(QString());
    job.status = str(at(map, "status")).value_or(u"queued"_s);
    job.title =
        json::firstStr(map, {"title", "message", "label"}).value_or(u"Pekerjaan Velto AI"_s);
    job.mode = str(at(map, "mode"));
    job.threadId = str(at(map, "threadId"));
    if (!job.threadId)
        job.threadId = str(at(at(map, "result"), "threadId"));
    job.createdAt = str(at(map, "createdAt"));
    const Json &error = at(map, "error");
    job.error = error.is_object() ? str(at(error, "message")) : str(error);
    const Json &progress = at(map, "progress");
    if (progress.is_number()) {
        const double value = progress.get<double>();
        // Takes both scales: 45 becomes 0.45, while 0.45 stays. Exactly 1 is read as complete, not
        // as one percent.
        job.progress = value > 1 ? value / 100 : value;
    } else if (!job.steps.empty()) {
        // Without a number, progress is the share of steps no longer running: two of three gives
        // 0.67. Failed steps count as finished, and the test for an empty list prevents a division
        // by zero.
        const auto finished =
            std::count_if(job.steps.begin(), job.steps.end(),
                          [](const AiStep &s) { return s.status != u"running"_s; });
        job.progress = static_cast<double>(finished) / static_cast<double>(job.steps.size());
    }
    job.result = json::map(at(map, "result"));
    return job;
}

// A cancelled job is neither active, succeeded nor failed; a caller that branches on these three
// needs a case for it.
bool AiJob::active() const
{
    return isOneOf(status, {"queued"_L1, "running"_L1, "pending"_L1, "waiting_approval"_L1});
}

bool AiJob::succeeded() const
{
    return isOneOf(status, {"done"_L1, "completed"_L1, "succeeded"_L1, "success"_L1});
}

bool AiJob::failed() const
{
    return isOneOf(status, {"failed"_L1, "error"_L1});
}

QString AiJob::statusLabel() const
{
    if (isOneOf(status, {"queued"_L1, "pending"_L1}))
        return u"Antre"_s;
    if (status == u"running"_s)
        return u"Berjalan"_s;
    if (status == u"waiting_approval"_s)
        return u"Menunggu persetujuan"_s;
    if (isOneOf(status, {"cancelled"_L1, "canceled"_L1}))
        return u"Dibatalkan"_s;
    if (succeeded())
        return u"Selesai"_s;
    if (failed())
        return u"Gagal"_s;
    // A status word not known here is shown as the server sent it.
    return status;
}

std::vector<AiSource> AiJob::sources() const
{
    // Parsed anew from the result on each call, so a caller that reads the list repeatedly should
    // keep it.
    std::vector<AiSource> out;
    for (const Json &entry : json::maps(at(result, "sources")))
        out.push_back(AiSource::fromJson(entry));
    return out;
}

std::vector<AiFile> AiJob::files(const core::VovOda &api) const
{
    std::vector<AiFile> out;
    for (const Json &entry : json::maps(at(result, "files")))
        out.push_back(AiFile::fromJson(entry, api));
    return out;
}

QString AiJob::text() const
{
    return str(at(result, "text")).value_or(QString());
}

} // namespace velto::ai
