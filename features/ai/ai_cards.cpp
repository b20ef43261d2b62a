/*
 * Turns AI steps, sources, files and approvals into the texts, icon names and routes that cards
 * display. The functions keep no state between calls and take what they need from their arguments.
 * approvalCard() is the fullest path: it settles the effective status first, derives the status
 * text from that, and gets its rows from approvalParams(), which formats values through the
 * recursive approvalValueText(). sourceRoute() relies on isOpenableLink() before it picks the
 * browser.
 */
#include "features/ai/ai_cards.h"

#include "core/format/dates.h"
#include "core/format/formatters.h"
#include "features/ai/ai_json.h"

#include <nlohmann/json.hpp>

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {

using core::Json;

namespace {

bool isOfficeName(const QString &name)
{
    // The last dot decides and case is ignored: "laporan.v2.DOCX" gives "docx" and matches. A name
    // without a dot is not an office name.
    const auto dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    static const QStringList office{u"doc"_s, u"docx"_s, u"docm"_s, u"odt"_s,  u"rtf"_s,
                                    u"txt"_s, u"xls"_s,  u"xlsx"_s, u"xlsm"_s, u"ods"_s,
                                    u"csv"_s, u"ppt"_s,  u"pptx"_s, u"pptm"_s, u"odp"_s};
    return office.contains(name.mid(dot + 1).toLower());
}

} // namespace

StepSummary stepSummary(const std::vector<AiStep> &steps, bool live)
{
    StepSummary out;
    out.total = static_cast<int>(steps.size());
    const AiStep *running = nullptr;
    int finished = 0;
    int failed = 0;
    // Whatever is not "running" counts as finished, failures included, so done, error, done reads
    // "3 langkah · 1 gagal". With several running steps the last one supplies the label.
    for (const AiStep &step : steps) {
        if (step.status == u"running"_s)
            running = &step;
        else
            ++finished;
        if (step.status == u"error"_s)
            ++failed;
    }
    out.anyFailed = failed > 0;
    // A step still marked running in an answer that is no longer live does not spin. It is missing
    // from the finished count but still included in total.
    if (live && running) {
        out.spinning = true;
        out.text = running->label;
        return out;
    }
    out.text = u"%1 langkah"_s.arg(finished);
    if (failed > 0)
        out.text += u" · %1 gagal"_s.arg(failed);
    return out;
}

QString sourceKindLabel(const QString &kind)
{
    if (kind == u"drive"_s)
        return u"Dokumen VelDrive"_s;
    if (kind == u"web"_s)
        return u"Halaman web"_s;
    if (kind == u"center"_s)
        return u"Data Velto Center"_s;
    return u"Pengetahuan VELTO"_s;
}

SourceRoute sourceRoute(const AiSource &source)
{
    // A drive source without a file id cannot be opened as a file, so it falls through to the
    // sheet.
    if (source.kind == u"drive"_s && source.driveFileId)
        return isOfficeName(source.name) ? SourceRoute::OfficeViewer : SourceRoute::DrivePreview;
    // A web source goes to the browser only with an address the browser may be given; anything
    // else shows its excerpt sheet, which offers no button for an unsafe address.
    if (source.kind == u"web"_s && source.url && !source.snippet && isOpenableLink(*source.url))
        return SourceRoute::Browser;
    return SourceRoute::Sheet;
}

bool isOpenableLink(const QString &address, bool httpsOnly)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"https"_s || (!httpsOnly && scheme == u"http"_s);
}

FileVisual fileVisual(const QString &format, const QString &name)
{
    QString f = format;
    // The given format wins over the name. Without one the extension is used, and a name with no
    // dot stands in whole, so "README" ends up with the label "README" and the generic icon.
    if (f.isEmpty()) {
        const auto dot = name.lastIndexOf(u'.');
        f = dot < 0 ? name : name.mid(dot + 1);
    }
    f = f.toLower();
    auto among = [&](std::initializer_list<const char *> words) {
        for (const char *w : words) {
            if (f == QLatin1String(w))
                return true;
        }
        return false;
    };
    if (among({"docx", "doc", "odt"}))
        return {u"description"_s, u"word"_s, u"Dokumen Word"_s};
    if (among({"xlsx", "xls", "csv", "ods"}))
        return {u"table_chart"_s, u"excel"_s, u"Lembar Excel"_s};
    if (among({"pptx", "ppt", "odp"}))
        return {u"slideshow"_s, u"slides"_s, u"Presentasi"_s};
    if (f == u"pdf"_s)
        return {u"picture_as_pdf"_s, u"bad"_s, u"PDF"_s};
    if (among({"png", "jpg", "jpeg", "webp"}))
        return {u"image"_s, u"purple"_s, u"Gambar"_s};
    return {u"insert_drive_file"_s, u"kraftDark"_s, f.toUpper()};
}

QString fileMetaLine(const AiFile &file)
{
    QStringList parts{fileVisual(file.format, file.name).label};
    // A size below one is left out of the line instead of being shown as zero bytes.
    if (file.size >= 1)
        parts.append(core::formatBytes(static_cast<double>(file.size)));
    if (file.driveFileId)
        parts.append(u"VelDrive"_s);
    return parts.join(u" · "_s);
}

QString approvalEffectiveStatus(const AiApproval &approval)
{
    // Only a pending approval can turn into an expired one; a decided approval keeps its status
    // however late it is viewed.
    if (approval.status == u"pending"_s && approval.expired())
        return u"expired"_s;
    return approval.status;
}

QString approvalStatusText(const QString &status)
{
    if (status == u"approved"_s)
        return u"Disetujui"_s;
    if (status == u"rejected"_s)
        return u"Ditolak"_s;
    if (status == u"expired"_s)
        return u"Kedaluwarsa"_s;
    if (status == u"failed"_s)
        return u"Gagal"_s;
    if (status == u"working"_s)
        return u"Memproses…"_s;
    // Unknown statuses also land here and read as waiting for approval.
    return u"Menunggu persetujuan Anda"_s;
}

std::vector<std::pair<QString, QString>> approvalParams(const Json &params)
{
    std::vector<std::pair<QString, QString>> out;
    if (!params.is_object())
        return out;
    for (const auto &[key, value] : params.items()) {
        // The limit counts kept rows. Nulls and empty texts are skipped without using a place, so
        // ten entries with three nulls still show seven rows.
        if (out.size() == 8)
            break;
        if (value.is_null())
            continue;
        const QString text = approvalValueText(value);
        if (text.isEmpty())
            continue;
        out.emplace_back(QString::fromStdString(key).replace(u'_', u' '), text);
    }
    return out;
}

QString approvalValueText(const Json &value)
{
    // The dash appears for nulls inside arrays and objects: ["x", null] becomes "x, —". A null at
    // the top level never gets here from approvalParams(), which skips it first.
    if (value.is_null())
        return u"—"_s;
    QStringList parts;
    if (value.is_array()) {
        for (const Json &item : value)
            parts.append(approvalValueText(item));
        return parts.join(u", "_s);
    }
    if (value.is_object()) {
        for (const auto &[key, item] : value.items())
            parts.append(QString::fromStdString(key) + u": "_s + approvalValueText(item));
        return parts.join(u"; "_s);
    }
    return json::text(value).value_or(QString());
}

QVariantMap approvalCard(const AiApproval &a)
{
    QVariantList params;
    for (const auto &[key, value] : approvalParams(a.params))
        params.append(QVariantMap{{u"key"_s, key}, {u"value"_s, value}});
    // The status and its text both come from this value, so an expired approval cannot show
    // "expired" beside the text for pending.
    const QString status = approvalEffectiveStatus(a);
    return QVariantMap{{u"id"_s, a.id},
                       {u"title"_s, a.title},
                       {u"summary"_s, a.summary},
                       {u"status"_s, status},
                       {u"statusText"_s, approvalStatusText(status)},
                       {u"note"_s, a.note.value_or(QString())},
                       {u"params"_s, params},
                       {u"actionable"_s, a.actionable()},
                       {u"expiresAt"_s, a.expiresAt ? QVariant(*a.expiresAt) : QVariant()},
                       // Formatted here: QML's own date formatting speaks English.
                       {u"expiresText"_s,
                        a.expiresAt
                            ? core::Dates::formatLocal(*a.expiresAt, u"ddd, d MMM yyyy · HH:mm"_s)
                            : QString()}};
}

} // namespace velto::ai
