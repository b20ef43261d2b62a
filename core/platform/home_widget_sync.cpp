/*
 * Holds the fixed catalogue of launcher tiles, with the rule for who may add each, and the
 * desktop's do-nothing answers to the tile operations. The catalogue is one shared constant list,
 * which byClass searches and availableFor judges entry by entry. The operations keep no state and
 * ignore their arguments, so they can be called in any order.
 */
#include "core/platform/home_widget_sync.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

// Both conditions must hold: one of the required features, if there are any, and staff status for
// a staff-only tile. The tasks tile opens with either "tasks" or "reminders", while the tender
// tile needs "tender_radar" and a staff user.
bool AndroidHomeWidget::availableFor(const QSet<QString> &features, bool isStaff) const
{
    if (!requiredFeatures.isEmpty()) {
        bool any = false;
        for (const QString &key : requiredFeatures)
            any = any || features.contains(key);
        if (!any)
            return false;
    }
    // Also the only test for a tile without required features.
    return !staffOnly || isStaff;
}

const std::vector<AndroidHomeWidget> &AndroidHomeWidget::all()
{
    // Built once on the first call and constant afterwards, so references and pointers to its
    // entries stay valid while the process runs. Entries are filled by position, in the order of
    // the struct's fields: a field added in the middle would shift the values here.
    static const std::vector<AndroidHomeWidget> tiles = {
        {u"VeltoTodayWidget"_s,
         u"Velto Hari Ini"_s,
         u"Absen, meeting berikutnya, pesan baru, tombol Absen & Catatan"_s,
         u"4×2"_s,
         {},
         false},
        {u"VeltoAbsenWidget"_s,
         u"Absen Cepat"_s,
         u"Status hari ini + tombol yang membuka layar absen"_s,
         u"2×2 · 2×1"_s,
         {u"absensi"_s},
         false},
        {u"VeltoWeekWidget"_s,
         u"Kehadiran Minggu Ini"_s,
         u"Rekap Senin–Minggu: hadir, terlambat, izin/cuti"_s,
         u"4×2 · 4×1"_s,
         {u"absensi"_s},
         false},
        {u"VeltoTasksWidget"_s,
         u"Tugas & Pengingat"_s,
         u"Tugas terbuka & pengingat terdekat, centang membuka aplikasi"_s,
         u"4×2"_s,
         {u"tasks"_s, u"reminders"_s},
         false},
        {u"VeltoAgendaWidget"_s,
         u"Jadwal Hari Ini"_s,
         u"Meeting hari ini yang belum lewat"_s,
         u"4×2"_s,
         {u"meet"_s},
         false},
        {u"VeltoUnreadWidget"_s,
         u"Pesan Belum Dibaca"_s,
         u"Jumlah & nama percakapan (tanpa isi pesan)"_s,
         u"2×2"_s,
         {u"chat"_s},
         false},
        {u"VeltoAnnounceWidget"_s,
         u"Pengumuman Terbaru"_s,
         u"Pengumuman terbaru & yang wajib dibaca"_s,
         u"4×2"_s,
         {u"announcements"_s},
         false},
        {u"VeltoLeaveWidget"_s,
         u"Saldo Cuti"_s,
         u"Sisa cuti, status pengajuan, tombol Ajukan cuti"_s,
         u"2×2"_s,
         {u"leave"_s},
         false},
        {u"VeltoAiWidget"_s,
         u"Velto AI Cepat"_s,
         u"Tanya dengan teks atau suara, Briefing hari ini"_s,
         u"4×1"_s,
         {u"ai"_s},
         false},
        {u"VeltoQuickWidget"_s,
         u"Aksi Cepat"_s,
         u"Scan, Rekam rapat, Catatan cepat, Meeting"_s,
         u"4×1"_s,
         {},
         false},
        {u"VeltoShortcutWidget"_s,
         u"Pintasan Velto"_s,
         u"4 pintasan pilihan Anda (bisa diatur)"_s,
         u"4×1"_s,
         {},
         false},
        {u"VeltoGameWidget"_s,
         u"Game Harian"_s,
         u"Misi hari ini & streak"_s,
         u"2×2"_s,
         {u"games"_s},
         false},
        {u"VeltoCalendarWidget"_s,
         u"Kalender & Libur"_s,
         u"Libur & cuti bersama berikutnya + agenda 7 hari"_s,
         u"4×2"_s,
         {u"calendar"_s},
         false},
        {u"VeltoTenderWidget"_s,
         u"Radar Tender"_s,
         u"Peluang tender LPSE/SiRUP terbaru (staf internal)"_s,
         u"4×2"_s,
         {u"tender_radar"_s},
         true},
    };
    return tiles;
}

// The co_return makes the empty body a coroutine. It has nothing to wait for, so an awaiting
// caller carries on at once.
QCoro::Task<> HomeWidgetSync::onPush(Json)
{
    co_return;
}

QCoro::Task<> HomeWidgetSync::refreshExtras(bool)
{
    co_return;
}

QCoro::Task<> HomeWidgetSync::updateFromHome(Json)
{
    co_return;
}

QCoro::Task<> HomeWidgetSync::syncAccess(QStringList)
{
    co_return;
}

QCoro::Task<QSet<QString>> HomeWidgetSync::installed()
{
    co_return QSet<QString>();
}

// The one operation here that answers yes; the others give nothing, an empty set or false.
QCoro::Task<bool> HomeWidgetSync::showChatNames()
{
    co_return true;
}

// A plain function, not a task: the caller has the answer without awaiting.
std::optional<QString> HomeWidgetSync::initialRoute()
{
    return std::nullopt;
}

// False tells the caller that no pin was requested, whatever class name it passed.
QCoro::Task<bool> HomeWidgetSync::requestPin(QString)
{
    co_return false;
}

// The name must match exactly, including case. The result points into the shared list, so the
// caller must not delete it.
const AndroidHomeWidget *HomeWidgetSync::byClass(const QString &className)
{
    // The loop variable has to be a reference: the address of a copy would dangle after the
    // return.
    for (const AndroidHomeWidget &tile : AndroidHomeWidget::all()) {
        if (tile.className == className)
            return &tile;
    }
    return nullptr;
}

} // namespace velto::core
