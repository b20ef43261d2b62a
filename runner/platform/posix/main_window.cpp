#include "runner/platform/posix/main_window.h"

namespace velto::runner {
namespace {

constexpr Rect kCreated{80, 60, 80 + 1280, 60 + 800};

} // namespace

MainWindow::MainWindow(PlacementStore &store, bool startHidden)
    : m_store(store), m_firstShow(startHidden, false)
{}

void MainWindow::attach(const VeltoWindowOps &ops)
{
    if (!ops.show)
        return;
    m_ops = ops;
    // Qt scales logical pixels itself, so the rules work at scale 1 here.
    const Size minimum = minimumTrackSize(1.0);
    if (ops.setMinimumSize)
        ops.setMinimumSize(ops.context, minimum.width, minimum.height);
    Rect rect = kCreated;
    const auto onAnyMonitor = [&ops](const Rect &r) {
        return ops.onAnyScreen &&
               ops.onAnyScreen(ops.context, r.left, r.top, r.width(), r.height()) != 0;
    };
    if (const auto restored = restorePlacement(m_store, onAnyMonitor)) {
        rect = restored->normal;
        m_firstShow.setStartMaximized(restored->maximized);
    }
    // A screen smaller than the default window (or a placement saved on a larger screen) would
    // cut the window off: keep it inside the work area of the screen it opens on.
    int ax = 0, ay = 0, aw = 0, ah = 0;
    if (ops.workArea && ops.workArea(ops.context, rect.left + rect.width() / 2,
                                     rect.top + rect.height() / 2, &ax, &ay, &aw, &ah) != 0)
        rect = fitToWorkArea(rect, Rect{ax, ay, ax + aw, ay + ah});
    if (ops.setNormalGeometry)
        ops.setNormalGeometry(ops.context, rect.left, rect.top, rect.width(), rect.height());
}

void MainWindow::onEvent(int event)
{
    if (!m_ops)
        return;
    switch (event) {
    case VELTO_WINDOW_READY:
        if (!m_firstShow.done())
            show();
        break;
    case VELTO_WINDOW_PLACEMENT_CHANGED:
        savePlacement(snapshot(), m_store);
        break;
    case VELTO_WINDOW_CLOSING:
        savePlacement(snapshot(), m_store);
        m_ops.reset();
        break;
    default:
        break;
    }
}

void MainWindow::show()
{
    switch (m_firstShow.next()) {
    case FirstShow::Command::None:
        break;
    case FirstShow::Command::Normal:
        m_ops->show(m_ops->context, 0);
        break;
    case FirstShow::Command::Maximized:
        m_ops->show(m_ops->context, 1);
        break;
    }
}

void MainWindow::bringToFront()
{
    if (!m_ops)
        return;
    const int state = m_ops->state ? m_ops->state(m_ops->context) : 0;
    if (state & VELTO_WINDOW_MINIMIZED) {
        if (m_ops->restore)
            m_ops->restore(m_ops->context);
    } else if (!(state & VELTO_WINDOW_VISIBLE)) {
        // A window still waiting for its first show (or hidden by "--tray") shows normal.
        if (!m_firstShow.done())
            (void)m_firstShow.next();
        m_ops->show(m_ops->context, 0);
    }
    if (m_ops->activate)
        m_ops->activate(m_ops->context);
}

WindowSnapshot MainWindow::snapshot() const
{
    WindowSnapshot s;
    if (!m_ops)
        return s;
    const int state = m_ops->state ? m_ops->state(m_ops->context) : 0;
    s.exists = true;
    s.visible = state & VELTO_WINDOW_VISIBLE;
    s.minimized = state & VELTO_WINDOW_MINIMIZED;
    s.maximized = state & VELTO_WINDOW_MAXIMIZED;
    s.hasCaption = state & VELTO_WINDOW_DECORATED;
    int x = 0, y = 0, w = 0, h = 0;
    if (m_ops->normalGeometry && m_ops->normalGeometry(m_ops->context, &x, &y, &w, &h))
        s.normal = Rect{x, y, x + w, y + h};
    return s;
}

} // namespace velto::runner
