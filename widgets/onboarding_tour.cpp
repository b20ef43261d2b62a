/*
 * Builds the introduction tour's pages for one user and steps through them. show() records the
 * tour as done, then replaces the pages and resets the index before it emits, so handlers read the
 * new state. next() and previous() both move through setIndex(), which checks the bounds, and
 * next() hands over to close() on the last page. The page list and labels for the view are
 * computed from the stored pages and index at each read.
 */
#include "widgets/onboarding_tour.h"

#include "core/qml_singleton.h"
#include "core/settings/app_settings.h"
#include "core/ui/shortcut_text.h"

#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

// Welcome, search and work appear for everyone; the other pages depend on keys and internal, and
// the order of the pushes is the order shown. An internal user with meet, assessment and assistant
// gets six pages, while an empty key set still gives three.
std::vector<TourPage> buildTourPages(const QSet<QString> &keys, bool internal)
{
    std::vector<TourPage> pages;
    pages.push_back(
        {u"waving_hand"_s, u"brand"_s, u"Selamat datang di Velto Duz"_s,
         internal ? u"Satu aplikasi untuk seluruh ekosistem VELTO — pesan, meeting, file, projek, "
                    u"surat, dan AI. Menu yang tampil menyesuaikan peran Anda."_s
                  : u"Semua kebutuhan kerja Anda di projek dalam satu aplikasi. Menu yang tampil "
                    u"menyesuaikan peran Anda."_s});
    if (!internal && keys.contains(u"absensi"_s)) {
        pages.push_back({u"fingerprint"_s, u"accentAbsensi"_s, u"Absen langsung dari Beranda"_s,
                         u"Ketuk \"Absen masuk\" di kartu Hari ini. Sinyal hilang? Tetap bisa "
                         u"absen — data tersimpan aman dan terkirim otomatis saat online."_s});
    }
    pages.push_back({u"manage_search"_s, u"info"_s, u"Beranda & Cari Semua"_s,
                     u"Menu dikelompokkan: Komunikasi, Kerja Harian, Kantor & Projek, Belajar & "
                     u"Asesmen, dan Vivu Vuzida. Ketuk kolom cari (atau "_s +
                         searchShortcutText() +
                         u") untuk menemukan orang, file, surat, atau menu."_s});
    pages.push_back(
        {u"task_alt"_s, u"ok"_s, u"Tab Kerja: semua yang perlu tindakan"_s,
         internal ? u"Persetujuan, tanda tangan, tugas, dan pengingat yang menunggu Anda — "
                    u"terkumpul di satu kotak masuk."_s
                  : u"Tugas, pengingat, dan hal yang perlu Anda selesaikan hari ini — terkumpul "
                    u"di satu tempat."_s});
    // Either key is enough, and holding both still adds one page.
    if (internal && (keys.contains(u"meet_now"_s) || keys.contains(u"meet"_s))) {
        pages.push_back({u"video_call"_s, u"accentMeet"_s, u"Meeting sekarang"_s,
                         u"Satu ketukan untuk rapat video instan, lalu bagikan undangan ke VeChat "
                         u"atau WhatsApp."_s});
    }
    if (keys.contains(u"assessment"_s)) {
        pages.push_back({u"school"_s, u"accentCenter"_s, u"Belajar & Asesmen Kearsipan"_s,
                         u"Baca materi, coba latihan, ikuti asesmen, lalu raih sertifikat dan "
                         u"lencana kompetensi."_s});
    }
    if (keys.contains(u"assistant"_s)) {
        pages.push_back({u"support_agent"_s, u"kraftDark"_s, u"Resepsionis siap membantu"_s,
                         u"Tanya dengan suara atau teks — Tirsa dan rekan menjawab, lalu "
                         u"membukakan menu yang tepat untuk Anda."_s});
    }
    return pages;
}

OnboardingTour &OnboardingTour::instance()
{
    static OnboardingTour tour;
    return tour;
}

OnboardingTour *OnboardingTour::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingleton<OnboardingTour>();
}

void OnboardingTour::show(const QSet<QString> &keys, bool internal, const QString &sub)
{
    // Done before it shows: a tour closed in any way, or one that never appeared, stays done.
    AppSettings::instance().markTourDone(sub);
    m_pages = buildTourPages(keys, internal);
    m_index = 0;
    m_open = true;
    // Emitted even when the index was already 0: last, counter and indicatorLabel notify through
    // this signal and also depend on the number of pages, which may just have changed.
    Q_EMIT indexChanged();
    Q_EMIT openChanged();
}

QVariantList OnboardingTour::pages() const
{
    QVariantList list;
    for (const TourPage &page : m_pages) {
        list.append(QVariantMap{{u"icon"_s, page.icon},
                                {u"colorRole"_s, page.colorRole},
                                {u"title"_s, page.title},
                                {u"body"_s, page.body}});
    }
    return list;
}

QString OnboardingTour::counter() const
{
    return u"%1 / %2"_s.arg(m_index + 1).arg(m_pages.size());
}

QString OnboardingTour::indicatorLabel() const
{
    return u"Halaman %1 dari %2"_s.arg(m_index + 1).arg(m_pages.size());
}

void OnboardingTour::next()
{
    if (!m_open)
        return;
    // Tested before moving: with 5 pages, index 4 gives 4 + 1 >= 5, so the tour closes and the
    // index stays at 4.
    if (isLast()) {
        close();
        return;
    }
    setIndex(m_index + 1);
}

bool OnboardingTour::previous()
{
    if (!m_open || m_index == 0)
        return false;
    setIndex(m_index - 1);
    return true;
}

void OnboardingTour::setIndex(int page)
{
    // Ignoring the current page keeps a view that reports back the page next() has just set from
    // causing a second signal.
    if (page < 0 || page >= int(m_pages.size()) || page == m_index)
        return;
    m_index = page;
    Q_EMIT indexChanged();
}

void OnboardingTour::close()
{
    if (!m_open)
        return;
    // The pages and the index are kept, so the view still has its content while it closes; the
    // next show() replaces them.
    m_open = false;
    Q_EMIT openChanged();
}

} // namespace velto::core

#include "moc_onboarding_tour.cpp"
