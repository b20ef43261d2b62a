/*
 * Puts the program's icon into the desktop panel by exporting two objects on the session bus, one
 * for the item and one for its menu. The first setIcon() claims a bus name, registers both objects
 * and announces the name to the panel's watcher; the other setters store state and signal the
 * change. Panels then call back for properties, pixmaps and the menu layout. Those calls reach a
 * Node on the bus thread, are queued to the tray's own thread and are answered there from the
 * stored state. Clicks end in the TrayListener, and destroy() takes everything off the bus until
 * the next setIcon().
 */
#include "core/logging.h"
#include "core/platform/tray.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QtEndian>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

// The StatusNotifierItem protocol and its menu (com.canonical.dbusmenu), as desktop panels read
// them from the session bus.
namespace velto::core::sni {

// Travels as (iiay). The pixel array carries no row padding, so its length has to be width *
// height * 4.
struct Pixmap
{
    int width = 0;
    int height = 0;
    QByteArray argb; // 32-bit ARGB pixels in network byte order
};
using Pixmaps = QList<Pixmap>;

// Travels as (sa(iiay)ss), the type that the introspection text gives for the ToolTip property.
// The order of writing in operator<< makes the signature, not the order of these fields.
struct ToolTip
{
    QString iconName;
    Pixmaps icon;
    QString title;
    QString text;
};

// One node of the menu layout: its id, its properties and its children (each in a variant).
struct MenuNode
{
    int id = 0;
    QVariantMap properties;
    QList<MenuNode> children;
};

// One element of the GetGroupProperties answer, (ia{sv}): a menu node without its children.
struct MenuProperties
{
    int id = 0;
    QVariantMap properties;
};
using MenuPropertiesList = QList<MenuProperties>;

} // namespace velto::core::sni

// These stand outside the namespace because Q_DECLARE_METATYPE specialises a template in the
// global one. QVariant and QtDBus need them to carry the types.
Q_DECLARE_METATYPE(velto::core::sni::Pixmap)
Q_DECLARE_METATYPE(velto::core::sni::ToolTip)
Q_DECLARE_METATYPE(velto::core::sni::MenuNode)
Q_DECLARE_METATYPE(velto::core::sni::MenuProperties)

namespace velto::core::sni {

// The stream operators sit in the same namespace as their types so that QtDBus's templates find
// them by argument-dependent lookup. Each pair must write and read the same fields in the same
// order.
QDBusArgument &operator<<(QDBusArgument &arg, const Pixmap &p)
{
    arg.beginStructure();
    arg << p.width << p.height << p.argb;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, Pixmap &p)
{
    arg.beginStructure();
    arg >> p.width >> p.height >> p.argb;
    arg.endStructure();
    return arg;
}

QDBusArgument &operator<<(QDBusArgument &arg, const ToolTip &t)
{
    arg.beginStructure();
    arg << t.iconName << t.icon << t.title << t.text;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, ToolTip &t)
{
    arg.beginStructure();
    arg >> t.iconName >> t.icon >> t.title >> t.text;
    arg.endStructure();
    return arg;
}

// Writes (ia{sv}av). D-Bus has no recursive types, so a child can't be a plain nested structure:
// each one is boxed in a variant, whose inside is again written by this operator.
QDBusArgument &operator<<(QDBusArgument &arg, const MenuNode &node)
{
    arg.beginStructure();
    arg << node.id << node.properties;
    // The element type is named explicitly, so a node without children still writes an empty array
    // of variants and keeps the signature.
    arg.beginArray(qMetaTypeId<QDBusVariant>());
    for (const MenuNode &child : node.children)
        arg << QDBusVariant(QVariant::fromValue(child));
    arg.endArray();
    arg.endStructure();
    return arg;
}

// Mirrors the writer: unboxes each variant and reads the node in it by recursion. The old children
// are cleared first, so a reused node doesn't keep them.
const QDBusArgument &operator>>(const QDBusArgument &arg, MenuNode &node)
{
    arg.beginStructure();
    arg >> node.id >> node.properties;
    arg.beginArray();
    node.children.clear();
    while (!arg.atEnd()) {
        QDBusVariant child;
        arg >> child;
        node.children.append(qdbus_cast<MenuNode>(child.variant()));
    }
    arg.endArray();
    arg.endStructure();
    return arg;
}

QDBusArgument &operator<<(QDBusArgument &arg, const MenuProperties &p)
{
    arg.beginStructure();
    arg << p.id << p.properties;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, MenuProperties &p)
{
    arg.beginStructure();
    arg >> p.id >> p.properties;
    arg.endStructure();
    return arg;
}

} // namespace velto::core::sni

namespace velto::core {
namespace {

using namespace sni;

// The two paths tell the objects apart: handle() looks at the message's path to choose between
// item and menu. All these names are bare UTF-16 literals, turned into a QString where QtDBus
// needs one.
constexpr auto kItemPath = u"/StatusNotifierItem";
constexpr auto kMenuPath = u"/MenuBar";
constexpr auto kItemInterface = u"org.kde.StatusNotifierItem";
constexpr auto kMenuInterface = u"com.canonical.dbusmenu";
constexpr auto kPropertiesInterface = u"org.freedesktop.DBus.Properties";
constexpr auto kIntrospectable = u"org.freedesktop.DBus.Introspectable";
constexpr auto kWatcherService = u"org.kde.StatusNotifierWatcher";
constexpr auto kWatcherPath = u"/StatusNotifierWatcher";

// Handed out as text on introspection. Nothing ties it to the handlers, so a property or method
// added here also needs its branch in itemProperty() or handleItem(), and a property needs its
// name in the list in handleProperties().
constexpr auto kItemXml = uR"xml(<interface name="org.kde.StatusNotifierItem">
<property name="Category" type="s" access="read"/>
<property name="Id" type="s" access="read"/>
<property name="Title" type="s" access="read"/>
<property name="Status" type="s" access="read"/>
<property name="WindowId" type="i" access="read"/>
<property name="IconName" type="s" access="read"/>
<property name="IconPixmap" type="a(iiay)" access="read"/>
<property name="OverlayIconName" type="s" access="read"/>
<property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
<property name="AttentionIconName" type="s" access="read"/>
<property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
<property name="AttentionMovieName" type="s" access="read"/>
<property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
<property name="ItemIsMenu" type="b" access="read"/>
<property name="Menu" type="o" access="read"/>
<method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
<method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
<method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
<method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
<signal name="NewTitle"/>
<signal name="NewIcon"/>
<signal name="NewAttentionIcon"/>
<signal name="NewOverlayIcon"/>
<signal name="NewToolTip"/>
<signal name="NewStatus"><arg name="status" type="s"/></signal>
</interface>
)xml";

// The menu's counterpart, to be kept in step with menuProperty() and handleMenu() in the same way.
// The layout type (ia{sv}av) is what the MenuNode operator writes.
constexpr auto kMenuXml = uR"xml(<interface name="com.canonical.dbusmenu">
<property name="Version" type="u" access="read"/>
<property name="TextDirection" type="s" access="read"/>
<property name="Status" type="s" access="read"/>
<property name="IconThemePath" type="as" access="read"/>
<method name="GetLayout"><arg type="i" name="parentId" direction="in"/><arg type="i" name="recursionDepth" direction="in"/><arg type="as" name="propertyNames" direction="in"/><arg type="u" name="revision" direction="out"/><arg type="(ia{sv}av)" name="layout" direction="out"/></method>
<method name="GetGroupProperties"><arg type="ai" name="ids" direction="in"/><arg type="as" name="propertyNames" direction="in"/><arg type="a(ia{sv})" name="properties" direction="out"/></method>
<method name="GetProperty"><arg type="i" name="id" direction="in"/><arg type="s" name="name" direction="in"/><arg type="v" name="value" direction="out"/></method>
<method name="Event"><arg type="i" name="id" direction="in"/><arg type="s" name="eventId" direction="in"/><arg type="v" name="data" direction="in"/><arg type="u" name="timestamp" direction="in"/></method>
<method name="EventGroup"><arg type="a(isvu)" name="events" direction="in"/><arg type="ai" name="idErrors" direction="out"/></method>
<method name="AboutToShow"><arg type="i" name="id" direction="in"/><arg type="b" name="needUpdate" direction="out"/></method>
<method name="AboutToShowGroup"><arg type="ai" name="ids" direction="in"/><arg type="ai" name="updatesNeeded" direction="out"/><arg type="ai" name="idErrors" direction="out"/></method>
<signal name="ItemsPropertiesUpdated"><arg type="a(ia{sv})" name="updatedProps"/><arg type="a(ias)" name="removedProps"/></signal>
<signal name="LayoutUpdated"><arg type="u" name="revision"/><arg type="i" name="parent"/></signal>
<signal name="ItemActivationRequested"><arg type="i" name="id"/><arg type="u" name="timestamp"/></signal>
</interface>
)xml";

// Renders the icon at several sizes so that a panel can choose one near its own height. A null
// image gives an empty list, which leaves the item without a pixmap.
Pixmaps pixmapsOf(const QImage &image)
{
    Pixmaps out;
    if (image.isNull())
        return out;
    for (const int size : {16, 22, 32, 48, 64}) {
        // The aspect ratio is kept, so a size is a bounding box: an image of 100x50 becomes 16x8
        // in the first round. That is why the width and height are taken from the scaled image and
        // not from the loop's size.
        const QImage scaled =
            image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32);
        Pixmap p{scaled.width(), scaled.height(), {}};
        // For 16x8 this is 16 * 8 * 4 = 512 bytes. The array gets its full size before the pointer
        // into it is taken, as a later resize could move the data.
        p.argb.resize(qsizetype(scaled.width()) * scaled.height() * 4);
        auto *dst = reinterpret_cast<quint32 *>(p.argb.data());
        for (int y = 0; y < scaled.height(); ++y) {
            const auto *row = reinterpret_cast<const quint32 *>(scaled.constScanLine(y));
            // Format_ARGB32 holds each pixel as a number in the host's byte order. On a
            // little-endian machine 0xAARRGGBB lies in memory as BB GG RR AA, and the swap turns
            // it into AA RR GG BB.
            for (int x = 0; x < scaled.width(); ++x)
                *dst++ = qToBigEndian(row[x]);
        }
        out.append(p);
    }
    return out;
}

// Menu texts mark mnemonics with "_": a literal one is doubled.
QString menuLabel(const QString &label)
{
    QString out = label;
    return out.replace(u'_', u"__"_s);
}

// The item and its menu as one object on the session bus. Calls arrive on the bus's own thread
// and are handled on the object's thread, where the tray's state lives.
class StatusNotifierTray final : public Tray
{
public:
    explicit StatusNotifierTray(QDBusConnection bus) : m_bus(std::move(bus))
    {
        // Registration teaches QtDBus the signature and the stream operators of each type. Element
        // types come before the types that contain them, since the signature of a list or
        // structure is built from that of its elements.
        qDBusRegisterMetaType<Pixmap>();
        qDBusRegisterMetaType<Pixmaps>();
        qDBusRegisterMetaType<ToolTip>();
        qDBusRegisterMetaType<MenuNode>();
        qDBusRegisterMetaType<MenuProperties>();
        qDBusRegisterMetaType<MenuPropertiesList>();
    }

    // Runs before the members go: the bus holds plain pointers to the nodes, so they must be
    // unregistered before the unique_ptrs free them.
    ~StatusNotifierTray() override { destroy(); }

    // The one call that brings the item onto the bus, and so the one that can throw when there is
    // no session bus or the export fails. Later calls find the item registered and just replace
    // the pixmaps.
    void setIcon(const QImage &icon) override
    {
        // The icon may be stored after the announcement: a panel's calls are queued to this thread
        // and so run after this function has returned. The signal carries no data; the panel reads
        // IconPixmap again.
        ensureRegistered();
        m_icon = pixmapsOf(icon);
        emitSignal(QString::fromUtf16(kItemPath), QString::fromUtf16(kItemInterface), u"NewIcon"_s,
                   {});
    }

    // Before registration the text is just kept; the panel gets it when it reads the ToolTip
    // property.
    void setToolTip(const QString &text) override
    {
        m_toolTip = text;
        if (m_registered)
            emitSignal(QString::fromUtf16(kItemPath), QString::fromUtf16(kItemInterface),
                       u"NewToolTip"_s, {});
    }

    // The revision grows with each new menu, even while unregistered, so GetLayout reports a
    // number that belongs to the current entries. The signal's second argument, 0, is the root:
    // the whole layout has to be read again.
    void setContextMenu(const std::vector<TrayMenuItem> &items) override
    {
        m_menu = items;
        ++m_revision;
        if (m_registered)
            emitSignal(QString::fromUtf16(kMenuPath), QString::fromUtf16(kMenuInterface),
                       u"LayoutUpdated"_s, {QVariant::fromValue(m_revision), QVariant(0)});
    }

    // The panel draws the item's menu itself, from the exported layout.
    void popUpContextMenu() override {}

    // The listener is borrowed, not owned. It must outlive the tray or be replaced before it goes;
    // with null, clicks are answered on the bus but lead to nothing.
    void setListener(TrayListener *listener) override { m_listener = listener; }

    void destroy() override
    {
        if (!m_registered)
            return;
        // Cleared first, so that calls still queued from the bus thread and a late answer from the
        // watcher see the item as gone. Stored icon, text and menu stay, and a later setIcon()
        // registers again under a new name.
        m_registered = false;
        m_bus.unregisterObject(QString::fromUtf16(kItemPath));
        m_bus.unregisterObject(QString::fromUtf16(kMenuPath));
        m_bus.unregisterService(m_service);
        delete m_watcher;
        setAvailable(false);
    }

    [[nodiscard]] bool isAvailable() const override { return m_available; }

    // Called by the bus objects on the bus thread: the message is handled on this object's.
    void post(const QDBusMessage &message)
    {
        QMetaObject::invokeMethod(
            this, [this, message] { handle(message); }, Qt::QueuedConnection);
    }

private:
    // Stands at one path and passes each call on to the tray. It keeps a reference to the tray,
    // which owns it, and touches no tray state itself because it runs on the bus thread.
    class Node final : public QDBusVirtualObject
    {
    public:
        Node(StatusNotifierTray &tray, QString xml) : m_tray(tray), m_xml(std::move(xml)) {}
        bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override
        {
            m_tray.post(message);
            // True tells QtDBus that the call is taken, so it sends no answer of its own, not even
            // for introspection or properties. The answer comes later from handle().
            return true;
        }
        QString introspect(const QString &) const override { return m_xml; }

    private:
        StatusNotifierTray &m_tray;
        QString m_xml;
    };

    // Does nothing when already registered. On failure it throws with m_registered still false, so
    // the next setIcon() tries again from the start.
    void ensureRegistered()
    {
        if (m_registered)
            return;
        if (!m_bus.isConnected())
            throw std::runtime_error("no session bus");
        // Shared by all trays of the process and raised on each attempt, so no name is used twice:
        // with process id 4321 the names end in -4321-1, then -4321-2.
        static int counter = 0;
        m_service = u"org.kde.StatusNotifierItem-%1-%2"_s.arg(QCoreApplication::applicationPid())
                        .arg(++counter);
        if (!m_bus.registerService(m_service))
            throw std::runtime_error("cannot own " + m_service.toStdString());
        m_itemNode = std::make_unique<Node>(*this, QString::fromUtf16(kItemXml));
        m_menuNode = std::make_unique<Node>(*this, QString::fromUtf16(kMenuXml));
        if (!m_bus.registerVirtualObject(QString::fromUtf16(kItemPath), m_itemNode.get()) ||
            !m_bus.registerVirtualObject(QString::fromUtf16(kMenuPath), m_menuNode.get())) {
            // Either of the two registrations may have failed. Unregistering a path that has no
            // object does nothing, so the item's path is cleared in both cases, and the name is
            // given back.
            m_bus.unregisterObject(QString::fromUtf16(kItemPath));
            m_bus.unregisterService(m_service);
            throw std::runtime_error("cannot export the tray item");
        }
        // Has to be set before announce(), which returns at once for an unregistered item.
        m_registered = true;
        // A panel that starts (or restarts) later picks the item up when its watcher appears.
        m_watcher = new QDBusServiceWatcher(QString::fromUtf16(kWatcherService), m_bus,
                                            QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] { announce(); });
        connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
                [this] { setAvailable(false); });
        announce();
    }

    // Tells the watcher about the item; the item counts as shown once the watcher took it.
    void announce()
    {
        // Also reached from the service watcher each time a panel's watcher appears, so the same
        // item may be announced many times in its life.
        if (!m_registered)
            return;
        QDBusMessage call = QDBusMessage::createMethodCall(
            QString::fromUtf16(kWatcherService), QString::fromUtf16(kWatcherPath),
            QString::fromUtf16(kWatcherService), u"RegisterStatusNotifierItem"_s);
        call << m_service;
        auto *pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
        connect(pending, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher *watcher) {
                    watcher->deleteLater();
                    if (watcher->isError()) {
                        qCDebug(lcDesktop)
                            << "[tray] no status notifier watcher:" << watcher->error().message();
                        setAvailable(false);
                        return;
                    }
                    // The answer is asynchronous and destroy() may have run meanwhile; taking
                    // m_registered instead of true keeps a removed item from being reported as
                    // available.
                    setAvailable(m_registered);
                });
    }

    // Emits only on a real change: std::exchange stores the new value and returns the old one to
    // compare with. A repeated announcement thus stays silent.
    void setAvailable(bool on)
    {
        if (std::exchange(m_available, on) != on)
            Q_EMIT availableChanged();
    }

    void emitSignal(const QString &path, const QString &iface, const QString &name,
                    const QVariantList &arguments)
    {
        QDBusMessage signal = QDBusMessage::createSignal(path, iface, name);
        signal.setArguments(arguments);
        m_bus.send(signal);
    }

    // The stored message knows its caller and serial number, so the answer finds its way back
    // although the bus callback returned long ago.
    void reply(const QDBusMessage &message, const QVariantList &arguments)
    {
        m_bus.send(message.createReply(arguments));
    }

    void fail(const QDBusMessage &message, const QString &text)
    {
        m_bus.send(message.createErrorReply(QDBusError::InvalidArgs, text));
    }

    // Sorts a call by interface first and then by path. Property access and introspection are
    // common to both objects; the rest goes to the item's or the menu's methods without a further
    // look at the interface.
    void handle(const QDBusMessage &message)
    {
        // A call queued before destroy() can still arrive here afterwards; it is dropped.
        if (!m_registered)
            return;
        const QString iface = message.interface();
        const QString member = message.member();
        const bool isMenu = message.path() == QString::fromUtf16(kMenuPath);
        if (iface == QString::fromUtf16(kPropertiesInterface)) {
            handleProperties(message, isMenu);
            return;
        }
        if (iface == QString::fromUtf16(kIntrospectable)) {
            reply(message, {u"<node>"_s +
                            (isMenu ? QString::fromUtf16(kMenuXml) : QString::fromUtf16(kItemXml)) +
                            u"</node>"_s});
            return;
        }
        if (isMenu)
            handleMenu(message, member);
        else
            handleItem(message, member);
    }

    void handleItem(const QDBusMessage &message, const QString &member)
    {
        if (member == u"Activate" || member == u"SecondaryActivate") {
            // Answered before the listener runs, here and in the branches below, so the panel
            // doesn't wait for whatever the listener does. Both kinds of activation count as a
            // left press.
            reply(message, {});
            if (m_listener)
                m_listener->onTrayIconLeftPressed();
        } else if (member == u"ContextMenu") {
            reply(message, {});
            if (m_listener)
                m_listener->onTrayIconRightPressed();
        } else if (member == u"Scroll") {
            reply(message, {});
        } else {
            m_bus.send(message.createErrorReply(QDBusError::UnknownMethod, member));
        }
    }

    // The variant's type decides the type on the wire, so each value must match the signature in
    // kItemXml: an int for "i", a QDBusObjectPath and not a string for "o". An invalid variant
    // means an unknown name, which Get turns into an error.
    QVariant itemProperty(const QString &name) const
    {
        if (name == u"Category")
            return u"ApplicationStatus"_s;
        if (name == u"Id")
            return u"velto-duz"_s;
        if (name == u"Title")
            return QCoreApplication::applicationName();
        if (name == u"Status")
            return u"Active"_s;
        if (name == u"WindowId")
            return 0;
        if (name == u"IconName" || name == u"OverlayIconName" || name == u"AttentionIconName" ||
            name == u"AttentionMovieName")
            return QString();
        if (name == u"IconPixmap")
            return QVariant::fromValue(m_icon);
        if (name == u"OverlayIconPixmap" || name == u"AttentionIconPixmap")
            return QVariant::fromValue(Pixmaps());
        if (name == u"ToolTip")
            return QVariant::fromValue(ToolTip{QString(), {}, m_toolTip, QString()});
        if (name == u"ItemIsMenu")
            return false;
        if (name == u"Menu")
            return QVariant::fromValue(QDBusObjectPath(QString::fromUtf16(kMenuPath)));
        return {};
    }

    QVariant menuProperty(const QString &name) const
    {
        // Unsigned because the introspection text declares "u"; a plain 3 would go out as "i".
        if (name == u"Version")
            return QVariant::fromValue(3U);
        if (name == u"TextDirection")
            return u"ltr"_s;
        if (name == u"Status")
            return u"normal"_s;
        if (name == u"IconThemePath")
            return QStringList();
        return {};
    }

    void handleProperties(const QDBusMessage &message, bool isMenu)
    {
        // Get carries an interface name and a property name. The first isn't looked at, since the
        // path has already settled which set of properties is meant.
        const QVariantList args = message.arguments();
        // GetAll walks these lists, so a property that is missing here can be read by Get but
        // doesn't show up in GetAll.
        const QStringList itemNames = {u"Category"_s,
                                       u"Id"_s,
                                       u"Title"_s,
                                       u"Status"_s,
                                       u"WindowId"_s,
                                       u"IconName"_s,
                                       u"IconPixmap"_s,
                                       u"OverlayIconName"_s,
                                       u"OverlayIconPixmap"_s,
                                       u"ToolTip"_s,
                                       u"AttentionIconName"_s,
                                       u"AttentionIconPixmap"_s,
                                       u"AttentionMovieName"_s,
                                       u"ItemIsMenu"_s,
                                       u"Menu"_s};
        const QStringList menuNames = {u"Version"_s, u"TextDirection"_s, u"Status"_s,
                                       u"IconThemePath"_s};
        const auto value = [&](const QString &name) {
            return isMenu ? menuProperty(name) : itemProperty(name);
        };
        if (message.member() == u"Get" && args.size() == 2) {
            const QVariant v = value(args.at(1).toString());
            if (!v.isValid()) {
                fail(message, u"no such property"_s);
                return;
            }
            // The extra QDBusVariant makes the answer a "v", as Get requires; without it the bare
            // type would be sent. In GetAll the map's values are boxed by QtDBus itself.
            reply(message, {QVariant::fromValue(QDBusVariant(v))});
        } else if (message.member() == u"GetAll") {
            QVariantMap all;
            for (const QString &name : isMenu ? menuNames : itemNames)
                all.insert(name, value(name));
            reply(message, {all});
        } else {
            m_bus.send(message.createErrorReply(QDBusError::PropertyReadOnly, u"read-only"_s));
        }
    }

    // Entry i of the menu has id i + 1; the root is 0.
    QVariantMap entryProperties(int id) const
    {
        QVariantMap props;
        if (id == 0) {
            props.insert(u"children-display"_s, u"submenu"_s);
            return props;
        }
        // The caller must have checked the id with validId(). Id 3 is m_menu[2]; an id past the
        // end would make at() throw.
        const TrayMenuItem &item = m_menu.at(std::size_t(id - 1));
        if (item.kind == TrayMenuItem::Kind::Separator) {
            props.insert(u"type"_s, u"separator"_s);
            return props;
        }
        props.insert(u"label"_s, menuLabel(item.label));
        props.insert(u"enabled"_s, true);
        props.insert(u"visible"_s, true);
        if (item.kind == TrayMenuItem::Kind::Checkbox) {
            props.insert(u"toggle-type"_s, u"checkmark"_s);
            props.insert(u"toggle-state"_s, item.checked ? 1 : 0);
        }
        return props;
    }

    // Includes the root: with four entries the ids 0 to 4 are valid. clicked() has its own check
    // because the root can't be clicked.
    [[nodiscard]] bool validId(int id) const { return id >= 0 && id <= int(m_menu.size()); }

    // An empty list of names asks for all properties. Names that the entry doesn't have are left
    // out without an error.
    static QVariantMap only(const QVariantMap &props, const QStringList &names)
    {
        if (names.isEmpty())
            return props;
        QVariantMap out;
        for (const QString &name : names) {
            if (props.contains(name))
                out.insert(name, props.value(name));
        }
        return out;
    }

    // QtDBus delivers an array of integers as a still packed QDBusArgument, which has to be
    // unpacked by qdbus_cast; the second way serves a variant that already holds the list.
    static QList<int> intList(const QVariant &value)
    {
        if (value.canConvert<QDBusArgument>())
            return qdbus_cast<QList<int>>(value.value<QDBusArgument>());
        return value.value<QList<int>>();
    }

    void handleMenu(const QDBusMessage &message, const QString &member)
    {
        const QVariantList args = message.arguments();
        if (member == u"GetLayout" && args.size() == 3) {
            const int parent = args.at(0).toInt();
            const int depth = args.at(1).toInt();
            const QStringList names = args.at(2).toStringList();
            if (!validId(parent)) {
                fail(message, u"no such menu entry"_s);
                return;
            }
            MenuNode node{parent, only(entryProperties(parent), names), {}};
            // The menu is flat, so any depth other than 0 gives the same result: with three
            // entries the root gets children 1, 2 and 3. An entry asked for as parent comes back
            // without children.
            if (parent == 0 && depth != 0) {
                for (int id = 1; id <= int(m_menu.size()); ++id)
                    node.children.append({id, only(entryProperties(id), names), {}});
            }
            reply(message, {QVariant::fromValue(m_revision), QVariant::fromValue(node)});
        } else if (member == u"GetGroupProperties" && args.size() == 2) {
            const QStringList names = args.at(1).toStringList();
            QList<int> ids = intList(args.at(0));
            // No ids means the whole menu, root included. Ids that don't exist are skipped, so the
            // answer can be shorter than the request.
            if (ids.isEmpty()) {
                for (int id = 0; id <= int(m_menu.size()); ++id)
                    ids.append(id);
            }
            MenuPropertiesList out;
            for (const int id : ids) {
                if (validId(id))
                    out.append({id, only(entryProperties(id), names)});
            }
            reply(message, {QVariant::fromValue(out)});
        } else if (member == u"GetProperty" && args.size() == 2) {
            const int id = args.at(0).toInt();
            // An invalid id gives an empty map, so an unknown entry and an unknown property end in
            // the same error.
            const QVariantMap props = validId(id) ? entryProperties(id) : QVariantMap();
            const QString name = args.at(1).toString();
            if (!props.contains(name)) {
                fail(message, u"no such property"_s);
                return;
            }
            reply(message, {QVariant::fromValue(QDBusVariant(props.value(name)))});
        } else if (member == u"Event" && args.size() == 4) {
            reply(message, {});
            // Other kinds of event are answered and otherwise ignored. The id is checked in
            // clicked().
            if (args.at(1).toString() == u"clicked")
                clicked(args.at(0).toInt());
        } else if (member == u"EventGroup" && args.size() == 1) {
            // a(isvu): each event's id and kind are read; the rest is not needed.
            QList<int> errors;
            // Clicks are collected and run only after the whole array is read and the answer sent,
            // as the listener may replace the menu and with it the set of valid ids.
            QList<int> clicks;
            const QDBusArgument events = args.at(0).value<QDBusArgument>();
            events.beginArray();
            while (!events.atEnd()) {
                int id = 0;
                QString kind;
                QDBusVariant data;
                uint timestamp = 0;
                events.beginStructure();
                // All four fields are read although two are unused: the reader moves through the
                // structure in order.
                events >> id >> kind >> data >> timestamp;
                events.endStructure();
                if (!validId(id))
                    errors.append(id);
                else if (kind == u"clicked")
                    clicks.append(id);
            }
            events.endArray();
            reply(message, {QVariant::fromValue(errors)});
            for (const int id : clicks)
                clicked(id);
        } else if (member == u"AboutToShow" && args.size() == 1) {
            // No update is needed before showing, since each change of the menu has already been
            // signalled with LayoutUpdated.
            reply(message, {false});
        } else if (member == u"AboutToShowGroup" && args.size() == 1) {
            reply(message, {QVariant::fromValue(QList<int>()), QVariant::fromValue(QList<int>())});
        } else {
            m_bus.send(message.createErrorReply(QDBusError::UnknownMethod, member));
        }
    }

    void clicked(int id)
    {
        if (id < 1 || id > int(m_menu.size()))
            return;
        // A copy: the listener may replace the menu.
        const TrayMenuItem item = m_menu.at(std::size_t(id - 1));
        if (item.kind != TrayMenuItem::Kind::Separator && m_listener)
            m_listener->onTrayMenuItemClick(item);
    }

    QDBusConnection m_bus;
    QString m_service;
    std::unique_ptr<Node> m_itemNode;
    std::unique_ptr<Node> m_menuNode;
    QPointer<QDBusServiceWatcher> m_watcher;
    // True between a successful ensureRegistered() and destroy(). m_available is narrower: it also
    // needs a watcher that accepted the item and is still running.
    bool m_registered = false;
    bool m_available = false;
    Pixmaps m_icon;
    QString m_toolTip;
    std::vector<TrayMenuItem> m_menu;
    // Must stay a uint, because it is sent as "u" both in GetLayout and in LayoutUpdated.
    uint m_revision = 1;
    TrayListener *m_listener = nullptr;
};

} // namespace

// Creating the tray puts nothing on the bus, so a missing session bus shows up only at the first
// setIcon().
std::unique_ptr<Tray> Tray::createSystem()
{
    return std::make_unique<StatusNotifierTray>(QDBusConnection::sessionBus());
}

} // namespace velto::core
