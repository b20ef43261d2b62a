// The user's app mode from the registry: "AppsUseLightTheme" 0 is dark, 1 is light. Windows
// announces a change with a settings broadcast that Qt turns into a palette or theme change of
// the application, so the value is read again then and whenever the program comes forward.
#include "core/theme/system_appearance.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QSettings>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// Reads the value again on the events that follow a change of the setting.
class ThemeEvents final : public QObject
{
public:
    explicit ThemeEvents(SystemAppearance &appearance)
        : QObject(&appearance), m_appearance(appearance)
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange ||
            event->type() == QEvent::ThemeChange)
            m_appearance.refresh();
        return QObject::eventFilter(watched, event);
    }

private:
    SystemAppearance &m_appearance;
};

} // namespace

void SystemAppearance::watch()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    app->installEventFilter(new ThemeEvents(*this));
    if (auto *gui = qobject_cast<QGuiApplication *>(app)) {
        connect(gui, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive)
                        refresh();
                });
    }
}

void SystemAppearance::refresh()
{
    const QSettings personalize(
        u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"_s,
        QSettings::NativeFormat);
    const QVariant value = personalize.value(u"AppsUseLightTheme"_s);
    bool ok = false;
    const int light = value.toInt(&ok);
    setPrefersDark(ok ? std::optional<bool>(light == 0) : std::nullopt);
}

} // namespace velto::core
