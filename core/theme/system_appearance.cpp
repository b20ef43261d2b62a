/*
 * Decides whether the interface should be dark. An explicit Light or Dark theme mode wins;
 * otherwise the answer comes from an installed source, then the desktop's stated preference, then
 * the palette. The singleton caches the desktop's preference and asks for it again on palette,
 * theme and activation events, emitting changed() only when the answer differs.
 */
#include "core/theme/system_appearance.h"

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

#include <utility>

namespace velto::core {
namespace {

std::function<bool()> &systemDarkSource()
{
    static std::function<bool()> source;
    return source;
}

bool paletteIsDark()
{
    const QPalette palette = QGuiApplication::palette();
    // Compares lightness rather than fixed colours: text at 230 on a window at 30 is dark, and
    // equal values count as light.
    return palette.color(QPalette::WindowText).lightness() >
           palette.color(QPalette::Window).lightness();
}

// Asks the desktop again on the events that follow a change of its settings (a palette or theme
// change of the application) and whenever the program comes forward.
class ApplicationEvents final : public QObject
{
public:
    // Parented to the appearance object, which thus owns the filter and outlives the reference it
    // holds.
    explicit ApplicationEvents(SystemAppearance &appearance)
        : QObject(&appearance), m_appearance(appearance)
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter on the application object sees the events of every object in the main thread,
        // so the type is tested first; the event itself is always passed on.
        if (event->type() == QEvent::ApplicationPaletteChange ||
            event->type() == QEvent::ThemeChange)
            m_appearance.refresh();
        return QObject::eventFilter(watched, event);
    }

private:
    SystemAppearance &m_appearance;
};

} // namespace

SystemAppearance::SystemAppearance()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(new ApplicationEvents(*this));
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive)
                        refresh();
                });
    }
    // Following starts before the first query, so that a change made between the two is not
    // missed.
    watch();
    refresh();
}

SystemAppearance &SystemAppearance::instance()
{
    static SystemAppearance appearance;
    return appearance;
}

void SystemAppearance::setPrefersDark(std::optional<bool> dark)
{
    // An empty optional differs from false, so going from no answer to light also emits changed().
    if (dark == m_prefersDark)
        return;
    m_prefersDark = dark;
    Q_EMIT changed();
}

std::optional<bool> darkFromColorScheme(uint value)
{
    switch (value) {
    case 1:
        return true;
    case 2:
        return false;
    default:
        return std::nullopt;
    }
}

bool systemIsDark()
{
    const auto &source = systemDarkSource();
    // Checked before the GUI test, so an installed source also works without a QGuiApplication.
    if (source)
        return source();
    // Without a GUI application there is no desktop or platform palette to ask.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    // Tests whether there is an answer, not what it is: a stated light preference returns false
    // here and never reaches the palette.
    if (const auto dark = SystemAppearance::instance().prefersDark())
        return *dark;
    return paletteIsDark();
}

void setSystemIsDark(std::function<bool()> source)
{
    systemDarkSource() = std::move(source);
}

bool wantsDark(AppSettings::ThemeMode mode, bool systemDark)
{
    switch (mode) {
    case AppSettings::ThemeMode::Dark:
        return true;
    case AppSettings::ThemeMode::Light:
        return false;
    case AppSettings::ThemeMode::System:
        break;
    }
    return systemDark;
}

bool wantsDark()
{
    // systemIsDark() is evaluated as an argument, so the system is asked even when the mode is
    // Light or Dark.
    return wantsDark(AppSettings::instance().themeMode(), systemIsDark());
}

} // namespace velto::core

#include "moc_system_appearance.cpp"
