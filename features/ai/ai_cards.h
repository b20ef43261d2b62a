#pragma once

#include "core/json.h"
#include "features/ai/ai_models.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <vector>

namespace velto::ai {

// The header of a step timeline: what is running now, or how many steps finished and failed.
struct StepSummary
{
    QString text; // "Mencari di web", or "3 langkah · 1 gagal"
    bool spinning = false;
    bool anyFailed = false;
    int total = 0;
};
[[nodiscard]] StepSummary stepSummary(const std::vector<AiStep> &steps, bool live);

// "Dokumen VelDrive", "Halaman web", "Data Velto Center", "Pengetahuan VELTO".
[[nodiscard]] QString sourceKindLabel(const QString &kind);

// Where tapping a source leads.
enum class SourceRoute {
    OfficeViewer, // a drive document the office viewer shows
    DrivePreview, // any other drive file
    Browser,      // a web page (http or https only)
    Sheet,        // the excerpt sheet
};
[[nodiscard]] SourceRoute sourceRoute(const AiSource &source);

// Whether a link from the server may be handed to the system browser: http and https only, and
// only https where editOnly (an editor page that carries the user's document).
[[nodiscard]] bool isOpenableLink(const QString &address, bool httpsOnly = false);

// How a produced file is shown: an icon name (Material), a colour role and the kind label.
struct FileVisual
{
    QString icon;
    QString colour; // "word", "excel", "slides", "bad", "purple", "kraftDark"
    QString label;
};
[[nodiscard]] FileVisual fileVisual(const QString &format, const QString &name);
// "Dokumen Word · 12 KB · VelDrive".
[[nodiscard]] QString fileMetaLine(const AiFile &file);

// The state an approval card shows.
[[nodiscard]] QString approvalEffectiveStatus(const AiApproval &approval);
[[nodiscard]] QString approvalStatusText(const QString &effectiveStatus);
// The shown parameters: non-empty entries in map order, at most eight, keys with spaces.
[[nodiscard]] std::vector<std::pair<QString, QString>> approvalParams(const core::Json &params);
// The display text of one parameter value.
[[nodiscard]] QString approvalValueText(const core::Json &value);
// One approval as its card reads it (id, title, summary, status and its text, note, parameters as
// key/value rows, whether it can be decided, expiry).
[[nodiscard]] QVariantMap approvalCard(const AiApproval &approval);

} // namespace velto::ai
