/*
 * Turns share targets into what the share screen shows and decides which target or PDF tool a
 * payload goes to. The texts, icons and colours sit in one constant table that metaOf indexes and
 * targetMap copies into a map for the view. The other functions are plain rules over their
 * arguments and keep no state, so they can be called in any order.
 */
#include "features/share/share_targets.h"

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace velto::share {

namespace {

const std::array<ShareMeta, kShareActionCount> &shareMetaTable()
{
    // Rows are found by position, so they must stand in the numeric order of ShareAction; a
    // swapped pair would show one target under another's name. A missing row still compiles and
    // leaves an empty entry at the end.
    static const std::array<ShareMeta, kShareActionCount> table = {{
        {u"Kirim ke chat"_s, u"Satu atau beberapa percakapan"_s, u"chat_bubble"_s, u"accentChat"_s},
        {u"Buat status"_s, u"Tampil 24 jam di VeChat"_s, u"donut_large"_s, u"orange"_s},
        {u"Posting ke Feed"_s, u"Kabar untuk tim"_s, u"dynamic_feed"_s, u"accentCenter"_s},
        {u"Reels"_s, u"Video pendek vertikal"_s, u"slow_motion_video"_s, u"orange"_s},
        {u"VelDrive"_s, u"Simpan ke folder"_s, u"cloud_upload"_s, u"accentDrive"_s},
        {u"Data Pribadi"_s, u"KTP, NPWP, ijazah, …"_s, u"contact_page"_s, u"kraftDark"_s},
        {u"Studio foto"_s, u"Potong, filter, teks"_s, u"photo_filter"_s, u"accentCenter"_s},
        {u"Edit video"_s, u"Potong, bisu, sampul"_s, u"video_settings"_s, u"accentMeet"_s},
        {u"Scan → PDF"_s, u"Rapikan & OCR"_s, u"document_scanner"_s, u"info"_s},
        {u"Alat PDF"_s, u"Gabung, kompres, konversi"_s, u"picture_as_pdf"_s, u"bad"_s},
        {u"Tanda tangan"_s, u"TTE & stempel"_s, u"draw"_s, u"accentCenter"_s},
        {u"Buka PDF"_s, u"Baca & anotasi"_s, u"chrome_reader_mode"_s, u"bad"_s},
        {u"Tanya Velto AI"_s, u"Ringkas, terjemahkan"_s, u"auto_awesome"_s, u"accentAi"_s},
        {u"Tanya Velto AI"_s, u"Tentang isi berkas"_s, u"auto_awesome"_s, u"accentAi"_s},
        {u"Email"_s, u"Lampirkan lewat Velto AI"_s, u"mail_outline"_s, u"info"_s},
        {u"Reimburse"_s, u"Struk/bukti biaya"_s, u"request_quote"_s, u"ok"_s},
        {u"Struk perjalanan"_s, u"Tol, parkir (Mobilisasi)"_s, u"route"_s, u"attendance"_s},
        {u"Jadikan tugas"_s, u"Tugas baru dari teks"_s, u"task_alt"_s, u"accentCareers"_s},
        {u"Catatan"_s, u"Simpan sebagai catatan"_s, u"sticky_note_2"_s, u"kraftDark"_s},
        {u"Stiker VeChat"_s, u"Impor ke paket stiker"_s, u"emoji_emotions"_s, u"orange"_s},
        {u"Impor aktivitas"_s, u"GPX · TCX · FIT"_s, u"directions_run"_s, u"ok"_s},
        {u"Salin teks"_s, u"Ke papan klip"_s, u"content_copy"_s, u"muted"_s},
    }};
    return table;
}

} // namespace

const ShareMeta &metaOf(ShareAction action)
{
    // There is no range check: the action must be a real enumerator, from 0 up to
    // kShareActionCount - 1. The reference stays valid because the table is static.
    return shareMetaTable()[std::size_t(action)];
}

QVariantMap targetMap(ShareAction action)
{
    const ShareMeta &meta = metaOf(action);
    // The enum travels as an int, the form in which ShareTargetScreenState::run takes it back.
    return {{u"action"_s, int(action)},
            {u"label"_s, meta.label},
            {u"subtitle"_s, meta.subtitle},
            {u"icon"_s, meta.icon},
            {u"color"_s, meta.color}};
}

std::vector<ShareAction> suggestionsFor(const std::vector<ShareAction> &actions)
{
    using A = ShareAction;
    std::vector<ShareAction> out;
    // Priority comes from this list, not from the order of actions: offered chat, note and viewPdf
    // give viewPdf, then chat. With none of these offered the result is empty.
    for (const A a :
         {A::activityImport, A::sticker, A::viewPdf, A::chat, A::drive, A::ai, A::note}) {
        if (out.size() < 2 && std::find(actions.begin(), actions.end(), a) != actions.end())
            out.push_back(a);
    }
    return out;
}

QString groupTitle(ShareGroup group)
{
    switch (group) {
    case ShareGroup::send:
        return u"Kirim & bagikan"_s;
    case ShareGroup::save:
        return u"Simpan"_s;
    case ShareGroup::edit:
        return u"Edit, olah & tanya"_s;
    case ShareGroup::attach:
        return u"Lampirkan ke"_s;
    }
    // Reached only by a value that matches no case above.
    return {};
}

std::optional<ShareAction> presetTarget(const SharePayload &payload, const QString &preset,
                                        const std::vector<ShareAction> &actions)
{
    using A = ShareAction;
    const auto offered = [&](A a) {
        return std::find(actions.begin(), actions.end(), a) != actions.end();
    };
    // These presets return their target without looking at actions; only the single PDF below
    // depends on what is offered.
    if (preset == u"chat")
        return A::chat;
    if (preset == u"drive")
        return A::drive;
    if (preset == u"pdf") {
        // One PDF goes to pdfTools if that is offered, otherwise to viewPdf; two PDFs, or one
        // image, go to pdfTools either way.
        if (payload.files.size() == 1 && payload.files.front().kind() == SharedKind::pdf)
            return offered(A::pdfTools) ? A::pdfTools : A::viewPdf;
        return A::pdfTools;
    }
    if (preset == u"ocr")
        return A::scanToPdf;
    if (preset == u"ai")
        return A::aiFile;
    if (preset == u"photo")
        return A::photoEditor;
    return std::nullopt;
}

QString pdfToolIdFor(const SharePayload &payload)
{
    // A single PDF has nothing to merge with and ends at the empty result; three PDFs give
    // "merge". A mix such as an image and a PDF also ends up empty.
    if (payload.all(SharedKind::pdf) && payload.files.size() > 1)
        return u"merge"_s;
    if (payload.all(SharedKind::image))
        return u"images_to_pdf"_s;
    if (payload.all(SharedKind::office))
        return u"from_office"_s;
    return {};
}

int shareGridColumns(double width)
{
    // The limit itself counts as wide: 519.9 gives 4 columns, 520 gives 6.
    return width >= 520 ? 6 : 4;
}

} // namespace velto::share
