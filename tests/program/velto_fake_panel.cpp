// velto-fake-panel: a desktop panel's tray host for the program tests. It owns the
// org.kde.StatusNotifierWatcher name on the session bus, and for every item that registers it
// prints the item's tooltip and menu whenever they change:
//   tooltip: <title>
//   menu: <label>|<label>|...   ("-" for a separator, "[x] " or "[ ] " before a check box)
// Commands on standard input, one a line: "click <label>" clicks the menu entry with that label,
// "activate" clicks the icon with the left button. It ends when its input ends.
// It is also the desktop's notification service (org.freedesktop.Notifications) and prints every
// notification it is asked to show:
//   notify <id>: <summary> | <body> | <label>|<label>|...   (the labels of its buttons)
// "press <label>" uses that button of the newest notification showing it, as a person would, and
// the notification goes away; "press-next <label>" does so on the next notification with that
// button the moment it shows, before the program can do anything else with it. "open <summary>"
// clicks the body of the newest notification with that summary (its default action).
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QHash>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Entry
{
    int id = 0;
    QString text;
};

class Panel : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
public:
    explicit Panel(QDBusConnection bus) : m_bus(std::move(bus)) {}

    void command(const QString &line)
    {
        if (m_item.isEmpty()) {
            say(u"error: no item"_s);
            return;
        }
        if (line == u"activate") {
            call(u"/StatusNotifierItem"_s, u"org.kde.StatusNotifierItem"_s, u"Activate"_s, {0, 0});
        } else if (line.startsWith(u"click ")) {
            const QString label = line.mid(6);
            for (const Entry &e : layout()) {
                if (e.text == label || e.text.mid(4) == label) {
                    call(u"/MenuBar"_s, u"com.canonical.dbusmenu"_s, u"Event"_s,
                         {e.id, u"clicked"_s, QVariant::fromValue(QDBusVariant(0)), 0U});
                    return;
                }
            }
            say(u"error: no entry "_s + label);
        }
    }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString &service)
    {
        m_item = service;
        say(u"item "_s + service);
        m_bus.connect(service, u"/MenuBar"_s, u"com.canonical.dbusmenu"_s, u"LayoutUpdated"_s, this,
                      SLOT(show()));
        m_bus.connect(service, u"/StatusNotifierItem"_s, u"org.kde.StatusNotifierItem"_s,
                      u"NewToolTip"_s, this, SLOT(show()));
        show();
    }

    void show()
    {
        const QDBusMessage tip =
            call(u"/StatusNotifierItem"_s, u"org.freedesktop.DBus.Properties"_s, u"Get"_s,
                 {u"org.kde.StatusNotifierItem"_s, u"ToolTip"_s});
        if (tip.type() == QDBusMessage::ReplyMessage && !tip.arguments().isEmpty()) {
            const QDBusArgument arg =
                tip.arguments().at(0).value<QDBusVariant>().variant().value<QDBusArgument>();
            QString icon;
            QString title;
            arg.beginStructure();
            arg >> icon;
            arg.beginArray();
            while (!arg.atEnd()) {
                int w = 0;
                int h = 0;
                QByteArray data;
                arg.beginStructure();
                arg >> w >> h >> data;
                arg.endStructure();
            }
            arg.endArray();
            arg >> title;
            say(u"tooltip: "_s + title);
        }
        QStringList texts;
        for (const Entry &e : layout())
            texts.append(e.text);
        say(u"menu: "_s + texts.join(u'|'));
    }

private:
    QDBusMessage call(const QString &path, const QString &iface, const QString &method,
                      const QVariantList &args)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(m_item, path, iface, method);
        message.setArguments(args);
        return m_bus.call(message, QDBus::Block, 10000);
    }

    QList<Entry> layout()
    {
        QList<Entry> out;
        const QDBusMessage reply = call(u"/MenuBar"_s, u"com.canonical.dbusmenu"_s, u"GetLayout"_s,
                                        {0, -1, QStringList()});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2)
            return out;
        const QDBusArgument root = reply.arguments().at(1).value<QDBusArgument>();
        int id = 0;
        QVariantMap props;
        root.beginStructure();
        root >> id >> props;
        root.beginArray();
        while (!root.atEnd()) {
            QDBusVariant child;
            root >> child;
            const QDBusArgument node = child.variant().value<QDBusArgument>();
            Entry e;
            QVariantMap p;
            node.beginStructure();
            node >> e.id >> p;
            node.beginArray();
            while (!node.atEnd()) {
                QDBusVariant ignored;
                node >> ignored;
            }
            node.endArray();
            node.endStructure();
            if (p.value(u"type"_s).toString() == u"separator")
                e.text = u"-"_s;
            else if (p.contains(u"toggle-type"_s))
                e.text = (p.value(u"toggle-state"_s).toInt() == 1 ? u"[x] "_s : u"[ ] "_s) +
                         p.value(u"label"_s).toString();
            else
                e.text = p.value(u"label"_s).toString();
            out.append(e);
        }
        root.endArray();
        root.endStructure();
        return out;
    }

    static void say(const QString &line)
    {
        std::fputs(line.toUtf8().constData(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }

    QDBusConnection m_bus;
    QString m_item;
};

// The notification service's side of the freedesktop protocol that the program uses.
class Notifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    void pressNext(const QString &label) { m_armed = label; }

    void press(const QString &label)
    {
        for (auto it = m_shown.crbegin(); it != m_shown.crend(); ++it) {
            const QStringList &actions = it->second;
            for (qsizetype i = 0; i + 1 < actions.size(); i += 2) {
                if (actions.at(i + 1) != label)
                    continue;
                const uint id = it->first;
                const QString key = actions.at(i);
                m_shown.erase(std::next(it).base());
                Q_EMIT ActionInvoked(id, key);
                Q_EMIT NotificationClosed(id, 2); // dismissed by the user
                return;
            }
        }
        say(u"error: no notification with "_s + label);
    }

    void open(const QString &summary)
    {
        for (auto it = m_shown.crbegin(); it != m_shown.crend(); ++it) {
            const uint id = it->first;
            if (m_summaries.value(id) != summary || !it->second.contains(u"default"_s))
                continue;
            m_shown.erase(std::next(it).base());
            say(u"opened %1"_s.arg(id));
            Q_EMIT ActionInvoked(id, u"default"_s);
            Q_EMIT NotificationClosed(id, 2); // dismissed by the user
            return;
        }
        say(u"error: no notification to open with "_s + summary);
    }

public Q_SLOTS:
    QStringList GetCapabilities() { return {u"actions"_s, u"body"_s, u"persistence"_s}; }

    uint Notify(const QString &, uint replacesId, const QString &, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &, int)
    {
        const uint id = replacesId != 0 ? replacesId : ++m_last;
        std::erase_if(m_shown, [id](const auto &entry) { return entry.first == id; });
        m_shown.emplace_back(id, actions);
        m_summaries.insert(id, summary);
        QStringList labels;
        for (qsizetype i = 1; i < actions.size(); i += 2) {
            if (!actions.at(i).isEmpty())
                labels << actions.at(i);
        }
        say(u"notify %1: %2 | %3 | %4"_s.arg(id).arg(summary, body, labels.join(u'|')));
        if (!m_armed.isEmpty() && labels.contains(m_armed)) {
            // After the reply, so that the program knows the id the press names.
            QTimer::singleShot(0, this, [this, label = std::exchange(m_armed, {})] {
                say(u"pressed "_s + label);
                press(label);
            });
        }
        return id;
    }

    void CloseNotification(uint id)
    {
        if (std::erase_if(m_shown, [id](const auto &entry) { return entry.first == id; }) > 0) {
            say(u"closed %1"_s.arg(id));
            Q_EMIT NotificationClosed(id, 3); // closed by the program
        }
    }

Q_SIGNALS:
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    static void say(const QString &line)
    {
        std::fputs(line.toUtf8().constData(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }

    uint m_last = 0;
    QString m_armed;
    std::vector<std::pair<uint, QStringList>> m_shown; // oldest first
    QHash<uint, QString> m_summaries;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    Panel panel(bus);
    if (!bus.registerObject(u"/StatusNotifierWatcher"_s, &panel, QDBusConnection::ExportAllSlots) ||
        !bus.registerService(u"org.kde.StatusNotifierWatcher"_s)) {
        std::fputs("cannot own org.kde.StatusNotifierWatcher\n", stderr);
        return 1;
    }
    Notifications notifications;
    if (!bus.registerObject(u"/org/freedesktop/Notifications"_s, &notifications,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) ||
        !bus.registerService(u"org.freedesktop.Notifications"_s)) {
        std::fputs("cannot own org.freedesktop.Notifications\n", stderr);
        return 1;
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, got);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            if (line.startsWith(u"press-next "))
                notifications.pressNext(line.mid(11));
            else if (line.startsWith(u"open "))
                notifications.open(line.mid(5));
            else if (line.startsWith(u"press "))
                notifications.press(line.mid(6));
            else
                panel.command(line);
        }
    });
    return QCoreApplication::exec();
}

#include "velto_fake_panel.moc"
