/*
 * Keeps the notification area icon in step with the program and turns clicks on it into actions on
 * Desktop. init() puts the icon up, builds the first menu and connects the change signals; later
 * count and setting changes go through scheduleRebuild() to rebuild(), which writes tooltip and
 * menu anew. Separately, followAvailability() tells Desktop whether an icon shows and brings back
 * a hidden window when none does. Menu clicks come back through the listener calls and are told
 * apart by the keys menuFor() assigned.
 */
#include "core/desktop/desktop_tray.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/desktop/desktop.h"
#include "core/logging.h"
#include "core/notifications/notification_center.h"
#include "core/theme/velto_theme.h"

#include <QFont>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

constexpr QRgb kTrayTileInk = 0xFF242424;

} // namespace

DesktopTray::DesktopTray(Desktop &desktop, Tray *tray, QObject *parent)
    : QObject(parent), m_desktop(desktop), m_tray(tray)
{}

DesktopTray::~DesktopTray()
{
    // The process facility may be gone already at exit; a given one outlives this object.
    if (m_tray && m_initialised)
        m_tray->setListener(nullptr);
}

DesktopTray &DesktopTray::instance()
{
    static DesktopTray tray(Desktop::instance());
    return tray;
}

Tray &DesktopTray::tray() const
{
    // Looked up on each call instead of being stored, because the process facility can go away
    // before this object does.
    return m_tray ? *m_tray : Tray::instance();
}

int DesktopTray::unread() const
{
    // Zero before init() and again once the notification centre has been destroyed, since the
    // QPointer is null then.
    return m_unread ? m_unread->unread() : 0;
}

QString DesktopTray::countText(int count)
{
    // 99 stays "99" and 100 becomes "99+".
    return count >= 100 ? u"99+"_s : QString::number(count);
}

QString DesktopTray::toolTipFor(int count)
{
    if (count < 1)
        return u"Velto Duz"_s;
    return u"Velto Duz — "_s + countText(count) + u" notifikasi belum dibaca"_s;
}

std::vector<TrayMenuItem> DesktopTray::menuFor(int count, bool startWithWindows, bool closeToTray)
{
    using Kind = TrayMenuItem::Kind;
    // The keys are the contract with onTrayMenuItemClick(): a key renamed here without its branch
    // there leaves the entry without effect.
    return {
        {u"open"_s, u"Buka Velto Duz"_s, Kind::Normal, false},
        {u"notifications"_s,
         count < 1 ? u"Notifikasi"_s : u"Notifikasi ("_s + countText(count) + u")"_s, Kind::Normal,
         false},
        {QString(), QString(), Kind::Separator, false},
        {u"startup"_s, u"Mulai bersama Windows"_s, Kind::Checkbox, startWithWindows},
        {u"tray"_s, u"Tetap berjalan saat jendela ditutup"_s, Kind::Checkbox, closeToTray},
        {QString(), QString(), Kind::Separator, false},
        {u"quit"_s, u"Keluar dari Velto Duz"_s, Kind::Normal, false},
    };
}

QImage DesktopTray::iconImage()
{
    constexpr int kSize = 64;
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The radius scales with the tile: 20 × 64 / 72 is about 17.8, rounded to 18.
    QPainterPath tile;
    // The splash's tile: 72 px with a radius of 20, here at 64 px.
    tile.addRoundedRect(QRectF(0, 0, kSize, kSize), 18, 18);
    painter.fillPath(tile, QColor::fromRgba(kTrayTileInk));
    QFont font(QString::fromUtf16(kFontFamily));
    font.setPixelSize(40);
    font.setWeight(QFont::Black);
    painter.setFont(font);
    painter.setPen(VeltoTheme::brandOrange());
    painter.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, u"V"_s);
    painter.end();
    return image;
}

void DesktopTray::init(NotificationCenter &unread)
{
    // Follows the newest count whatever the first call managed.
    QObject::disconnect(m_unreadConnection);
    m_unread = &unread;
    if (m_initialised) {
        m_unreadConnection = connect(&unread, &NotificationCenter::unreadChanged, this,
                                     &DesktopTray::scheduleRebuild);
        scheduleRebuild();
        return;
    }
    // Set before the steps that may throw, so a later call takes the short branch above and never
    // adds the listener or the quit hook twice.
    m_initialised = true;
    try {
        Tray &facility = tray();
        // Connected before the icon is set, so that an availability change raised while it goes up
        // is not missed.
        connect(&facility, &Tray::availableChanged, this, &DesktopTray::followAvailability);
        facility.setIcon(iconImage());
        facility.setListener(this);
        // rebuild() reads this cached value for the check mark, so it has to be loaded first.
        m_startWithWindows = m_desktop.startWithWindows();
        rebuild();
        m_unreadConnection = connect(&unread, &NotificationCenter::unreadChanged, this,
                                     &DesktopTray::scheduleRebuild);
        connect(&m_desktop, &Desktop::closeToTrayChanged, this, &DesktopTray::scheduleRebuild);
        // Desktop keeps the quit hook, which may therefore run after this object is gone; the weak
        // pointer turns it into a no-op then.
        QPointer<DesktopTray> self(this);
        m_desktop.addQuitHook([self]() -> QCoro::Task<> {
            if (self)
                self->tray().destroy();
            co_return;
        });
    } catch (const std::exception &e) {
        qCDebug(lcDesktop) << "[tray]" << e.what();
    }
    // Outside the try block, so the window rules are applied even when putting the icon up failed.
    followAvailability();
}

void DesktopTray::scheduleRebuild()
{
    if (!m_rebuildTimer) {
        m_rebuildTimer = Clock::instance().createTimer();
        connect(m_rebuildTimer.get(), &ClockTimer::timeout, this, &DesktopTray::rebuild);
    }
    // Each call starts the wait afresh: changes at 0, 100 and 200 ms give one rebuild at 500 ms.
    m_rebuildTimer->start(kRebuildDelay);
}

void DesktopTray::rebuild()
{
    try {
        const int count = unread();
        tray().setToolTip(toolTipFor(count));
        tray().setContextMenu(menuFor(count, m_startWithWindows, m_desktop.closeToTray()));
    } catch (const std::exception &e) {
        qCDebug(lcDesktop) << "[tray]" << e.what();
    }
}

// A window hidden to a notification area that shows nothing could not be reached again: the close
// button quits while no icon shows, and a window that starts hidden (or is hidden when the icon
// goes) shows itself once the icon has not come back within the grace time. A window the person
// minimised meanwhile stays on the task bar, where it is reached.
void DesktopTray::followAvailability()
{
    const bool available = tray().isAvailable();
    m_desktop.setTrayAvailable(available);
    if (available) {
        if (m_graceTimer)
            m_graceTimer->stop();
        return;
    }
    if (!m_graceTimer) {
        m_graceTimer = Clock::instance().createTimer();
        connect(m_graceTimer.get(), &ClockTimer::timeout, this, [this] {
            if (!tray().isAvailable() && !m_desktop.isVisible() && !m_desktop.isMinimized() &&
                !m_desktop.isQuitting())
                m_desktop.showWindow();
        });
    }
    // A wait already running is not restarted, so repeated "unavailable" signals cannot keep
    // pushing back the moment a hidden window shows itself.
    if (!m_graceTimer->isActive())
        m_graceTimer->start(kNoTrayGrace);
}

void DesktopTray::onTrayIconLeftPressed()
{
    m_desktop.showWindow();
}

void DesktopTray::onTrayIconRightPressed()
{
    tray().popUpContextMenu();
}

void DesktopTray::onTrayMenuItemClick(const TrayMenuItem &item)
{
    if (item.key == u"open") {
        m_desktop.showWindow();
    } else if (item.key == u"notifications") {
        m_desktop.showWindow();
        if (m_onNavigate)
            m_onNavigate(u"/notifications"_s);
    } else if (item.key == u"startup") {
        m_desktop.setStartWithWindows(!m_startWithWindows);
        // Read back instead of assumed, so the check mark shows the setting Desktop reports even
        // if the change did not take.
        m_startWithWindows = m_desktop.startWithWindows();
        rebuild();
    } else if (item.key == u"tray") {
        // No rebuild here: closeToTrayChanged schedules it.
        m_desktop.setCloseToTray(!m_desktop.closeToTray());
    } else if (item.key == u"quit") {
        detach(m_desktop.quit(), lcDesktop(), "Desktop.quit");
    }
}

} // namespace velto::core

#include "moc_desktop_tray.cpp"
