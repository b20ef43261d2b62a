/*
 * Works out what the editor hub and its sheets show: the cards, the answers for each editor kind,
 * what a stored file can be opened as, and the lines for a finished video. The functions keep no
 * results between calls and work from their arguments alone, so they need no order of calls. Plain
 * string keys tie them together: a kind such as "pdf" goes in, and rows come out whose "key"
 * returns later as the user's answer.
 */
#include "features/editor/editor_hub.h"

#include "core/json_text.h"
#include "features/editor/editor_common.h"

#include <QRegularExpression>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::editor {

namespace {

QVariantMap hubChoice(const QString &key, const QString &label, const QString &glyph)
{
    return {{u"key"_s, key}, {u"label"_s, label}, {u"glyph"_s, glyph}};
}

QVariantMap hubCard(const QString &key, const QString &title, const QString &subtitle,
                    const QString &glyph, const QString &tone)
{
    return {{u"key"_s, key},
            {u"title"_s, title},
            {u"subtitle"_s, subtitle},
            {u"glyph"_s, glyph},
            {u"tone"_s, tone}};
}

} // namespace

// For pdf, image and video either the name or the mime is enough; office goes by the name alone.
// "Scan.PDF" without a mime counts as a pdf, because the lower-cased name ends in ".pdf".
EditorKinds editorKinds(const core::Json &file)
{
    const QString name = core::memberText(file, "name", {}).toLower();
    const QString mime = core::memberText(file, "mime", {}).toLower();
    // The patterns hold small letters only, which is enough because name is already lower-cased.
    static const QRegularExpression imageName(u"\\.(jpe?g|png|webp)$"_s);
    static const QRegularExpression videoName(u"\\.(mp4|mov|m4v|webm)$"_s);
    static const QRegularExpression officeName(
        u"\\.(docx?|odt|rtf|xlsx?|ods|csv|pptx?|odp|html?)$"_s);
    EditorKinds kinds;
    kinds.pdf = mime == u"application/pdf"_s || name.endsWith(u".pdf"_s);
    // SVG and GIF are held back on the mime side: "image/svg+xml" gives false, while "image/heic"
    // gives true though the pattern lacks its extension.
    kinds.image =
        imageName.match(name).hasMatch() ||
        (mime.startsWith(u"image/"_s) && !mime.contains(u"svg"_s) && !mime.contains(u"gif"_s));
    kinds.video = videoName.match(name).hasMatch() || mime.startsWith(u"video/"_s);
    kinds.office = officeName.match(name).hasMatch();
    return kinds;
}

// Photo gives camera, gallery, drive; pdf and sign give device, drive. An unknown kind takes the
// gallery branch and gets no camera row.
QVariantList editorSourceChoices(const QString &kind)
{
    const bool document = kind == u"pdf"_s || kind == u"sign"_s;
    QVariantList rows;
    if (kind == u"photo"_s)
        rows << hubChoice(u"camera"_s, u"Ambil foto"_s, u"photo_camera"_s);
    if (kind == u"video"_s)
        rows << hubChoice(u"camera"_s, u"Rekam video"_s, u"videocam"_s);
    if (!document)
        rows << hubChoice(u"gallery"_s, u"Dari galeri"_s, u"photo_library"_s);
    else
        rows << hubChoice(u"device"_s, u"Dari perangkat"_s, u"smartphone"_s);
    rows << hubChoice(u"drive"_s, u"Dari VelDrive"_s, u"cloud"_s);
    return rows;
}

QStringList editorDriveExtensions(const QString &kind)
{
    if (kind == u"pdf"_s || kind == u"sign"_s)
        return {u"pdf"_s};
    if (kind == u"photo"_s)
        return {u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s};
    // An unknown kind ends here too. EditorOpenState::pick uses the same list as its filter for
    // local videos.
    return {u"mp4"_s, u"mov"_s, u"m4v"_s, u"webm"_s};
}

QString editorKindOfMenuKey(const QString &key)
{
    if (key == u"sign"_s)
        return u"sign"_s;
    if (key == u"editpdf"_s)
        return u"pdf"_s;
    if (key == u"editphoto"_s)
        return u"photo"_s;
    // A key not matched above, even an empty one, opens the video editor.
    return u"video"_s;
}

QString capturedFileName(const QString &path)
{
    // Cameras hand back paths of either family of systems; the name is what follows the last
    // separator of both.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    // A missing separator counts as -1, so a bare "clip.mp4" is taken from 0 and comes back whole.
    return path.mid(cut + 1);
}

QString videoReadyLine(const VideoEditResult &result)
{
    // A cut from 3 to 12.5, muted and with two texts, starts the line as "9.5 dtk · bisu · 2
    // teks".
    QString line = QString::number(result.trimEnd - result.trimStart, 'f', 1) + u" dtk"_s;
    if (result.muted)
        line += u" · bisu"_s;
    if (!result.overlays.empty())
        line +=
            u" · "_s + QString::number(static_cast<qsizetype>(result.overlays.size())) + u" teks"_s;
    return line + u". Potong/teks diterapkan saat diputar di VeChat (tanpa render ulang)."_s;
}

QVariantList videoReadyChoices(const VideoEditResult &result)
{
    QVariantList rows;
    // The length of the cut decides, not that of the file: 10 to 100 is 90 and gets the reel row,
    // 0 to 91 does not.
    if (result.trimEnd - result.trimStart <= 90.4)
        rows << hubChoice(u"reel"_s, u"Posting sebagai Reels"_s, u"slow_motion_video"_s);
    rows << hubChoice(u"post"_s, u"Posting ke Feed"_s, u"dynamic_feed"_s)
         << hubChoice(u"drive"_s, u"Simpan video asli ke VelDrive"_s, u"cloud_upload"_s);
    if (result.cover)
        rows << hubChoice(u"cover"_s, u"Simpan sampul ke galeri"_s, u"image"_s);
    return rows;
}

// The keys "sign", "pdf", "photo" and "video" are also the kinds that editorSourceChoices and
// EditorOpenState::open compare with, so they must change together.
QVariantList EditorHubUi::cards()
{
    return {
        hubCard(u"sign"_s, u"Tanda tangani PDF"_s,
                u"TTE VELTO dengan QR & kode verifikasi (Velto Center)"_s, u"draw"_s, u"sign"_s),
        hubCard(u"pdf"_s, u"Edit PDF"_s,
                u"Anotasi, stabilo, isi formulir, gabung, pisah, urutkan halaman"_s, u"edit"_s,
                u"bad"_s),
        hubCard(u"pdftools"_s, u"Alat PDF"_s,
                u"Kompres, konversi Word/Excel, OCR, PDF/A, kunci, redaksi"_s, u"picture_as_pdf"_s,
                u"info"_s),
        hubCard(u"scan"_s, u"Scan Dokumen"_s, u"Kamera → PDF rapi & bisa dicari (OCR)"_s,
                u"document_scanner"_s, u"ok"_s),
        hubCard(u"photo"_s, u"Edit foto"_s,
                u"Filter, atur warna, hapus latar, retus, teks, stiker, bingkai"_s,
                u"photo_filter"_s, u"ai"_s),
        hubCard(u"collage"_s, u"Kolase"_s, u"Gabungkan 2–9 foto dengan templat, lalu hiasi"_s,
                u"dashboard"_s, u"warn"_s),
        hubCard(u"video"_s, u"Edit video"_s,
                u"Potong, bisu, sampul, teks — untuk Reels & Komunitas"_s, u"movie"_s, u"meet"_s)};
}

QString EditorHubUi::kindOfLocation(const QString &location)
{
    const QString path = QUrl(location).path();
    if (!path.startsWith(u"/editor/"_s))
        return {};
    // 8 is the length of "/editor/". "/editor/pdf/x?y=1" has lost its query in path(), leaves
    // "pdf/x" here and ends as "pdf".
    return path.mid(8).section(u'/', 0, 0);
}

bool EditorHubUi::isSource(const QVariantMap &value)
{
    return EditorSource::fromVariant(value).has_value();
}

} // namespace velto::editor
