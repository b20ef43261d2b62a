#include "core/logging.h"
#include "core/platform/file_picker.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QGuiApplication>
#include <QJSValue>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>

#include <QCoroSignal>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

Q_LOGGING_CATEGORY(lcPicker, "velto.picker")

// One pattern of a portal filter: kind 0 is a glob, kind 1 a MIME type.
struct PortalPattern
{
    uint kind = 0;
    QString pattern;
};

struct PortalFilter
{
    QString label;
    QList<PortalPattern> patterns;
};

} // namespace
} // namespace velto::core

Q_DECLARE_METATYPE(velto::core::PortalPattern)
Q_DECLARE_METATYPE(velto::core::PortalFilter)

namespace velto::core {
namespace {

QDBusArgument &operator<<(QDBusArgument &arg, const PortalPattern &pattern)
{
    arg.beginStructure();
    arg << pattern.kind << pattern.pattern;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, PortalPattern &pattern)
{
    arg.beginStructure();
    arg >> pattern.kind >> pattern.pattern;
    arg.endStructure();
    return arg;
}

QDBusArgument &operator<<(QDBusArgument &arg, const PortalFilter &filter)
{
    arg.beginStructure();
    arg << filter.label << filter.patterns;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, PortalFilter &filter)
{
    arg.beginStructure();
    arg >> filter.label >> filter.patterns;
    arg.endStructure();
    return arg;
}

constexpr auto kPortalService = u"org.freedesktop.portal.Desktop";
constexpr auto kPortalPath = u"/org/freedesktop/portal/desktop";
constexpr auto kChooserInterface = u"org.freedesktop.portal.FileChooser";
constexpr auto kRequestInterface = u"org.freedesktop.portal.Request";

QString titleOf(const FilePickRequest &request)
{
    return request.title.isEmpty() ? u"Pilih berkas"_s : request.title;
}

// "*.[pP][dD][fF]": globs match case-sensitively, and files named "SCAN.PDF" count too.
QString caseFreeGlob(const QString &extension)
{
    QString glob = u"*."_s;
    for (const QChar c : extension) {
        if (c.toLower() != c.toUpper())
            glob += u'[' + c.toLower() + c.toUpper() + u']';
        else
            glob += c;
    }
    return glob;
}

// The program's main window: the focused one, else the first visible window made by QML.
QQuickWindow *mainWindow()
{
    QList<QWindow *> windows{QGuiApplication::focusWindow()};
    windows += QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        auto *quick = qobject_cast<QQuickWindow *>(window);
        if (quick && quick->isVisible() && qmlEngine(quick))
            return quick;
    }
    return nullptr;
}

// Collects the answer of a portal request (the Response signal on its handle).
class PortalRequest final : public QObject
{
    Q_OBJECT
public:
    bool done = false;
    uint code = 2;
    QVariantMap results;

public Q_SLOTS:
    void onResponse(uint response, const QVariantMap &answer)
    {
        if (done)
            return;
        done = true;
        code = response;
        results = answer;
        Q_EMIT finished();
    }

Q_SIGNALS:
    void finished();
};

// Waits for a file dialog's accepted or rejected signal, or its end.
class DialogWaiter final : public QObject
{
    Q_OBJECT
public:
    bool done = false;
    bool accepted = false;

public Q_SLOTS:
    void onAccepted() { finish(true); }
    void onRejected() { finish(false); }

Q_SIGNALS:
    void finished();

private:
    void finish(bool ok)
    {
        if (done)
            return;
        done = true;
        accepted = ok;
        Q_EMIT finished();
    }
};

class LinuxFilePicker final : public FilePicker
{
    Q_OBJECT
public:
    LinuxFilePicker()
    {
        qDBusRegisterMetaType<PortalPattern>();
        qDBusRegisterMetaType<QList<PortalPattern>>();
        qDBusRegisterMetaType<PortalFilter>();
        qDBusRegisterMetaType<QList<PortalFilter>>();
    }

    QCoro::Task<QStringList> pickFiles(FilePickRequest request) override
    {
        QPointer<LinuxFilePicker> self(this);
        std::optional<QStringList> fromPortal = co_await portalPick(request);
        if (!self)
            co_return QStringList();
        if (fromPortal)
            co_return *fromPortal;
        co_return co_await dialogPick(std::move(request));
    }

    QCoro::Task<std::optional<QString>> pickFolder(QString title) override
    {
        if (title.isEmpty())
            title = u"Pilih folder"_s;
        QPointer<LinuxFilePicker> self(this);
        FilePickRequest request;
        request.title = title;
        std::optional<QStringList> fromPortal = co_await portalPick(request, true);
        if (!self)
            co_return std::nullopt;
        if (!fromPortal)
            fromPortal = co_await dialogPickFolder(title);
        if (fromPortal->isEmpty())
            co_return std::nullopt;
        co_return fromPortal->front();
    }

private:
    // How long the portal may take to say whether it has a chooser (it may be started for it).
    static constexpr int kProbeTimeoutMs = 5000;
    // The bus name of a portal process that answered without a file chooser.
    QString m_ownerWithoutChooser;

    static bool portalAvailable(QDBusConnection &bus)
    {
        if (!bus.isConnected() || !bus.interface())
            return false;
        const QString service = QString::fromUtf16(kPortalService);
        if (bus.interface()->isServiceRegistered(service))
            return true;
        const QDBusReply<QStringList> names = bus.interface()->activatableServiceNames();
        return names.isValid() && names.value().contains(service);
    }

    // Whether the portal on the bus offers a file chooser: a desktop portal without a chooser
    // for this session (common on lighter desktops) still answers on the bus, and asking it each
    // time would only delay the program's own dialog. Asked once per portal process.
    QCoro::Task<bool> chooserOffered(QDBusConnection bus)
    {
        const QString service = QString::fromUtf16(kPortalService);
        const QString owner = bus.interface()->serviceOwner(service).value();
        if (!owner.isEmpty() && owner == m_ownerWithoutChooser)
            co_return false;
        auto call = QDBusMessage::createMethodCall(service, QString::fromUtf16(kPortalPath),
                                                   u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
        call.setArguments({QString::fromUtf16(kChooserInterface), u"version"_s});
        // Not a child of this picker and deleted later: the coroutine resumes inside the
        // watcher's own signal, and may open a dialog from there.
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kProbeTimeoutMs));
        QPointer<LinuxFilePicker> self(this);
        co_await qCoro(watcher, &QDBusPendingCallWatcher::finished);
        watcher->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        if (reply.isValid())
            co_return true;
        qCInfo(lcPicker) << "no file chooser on the desktop portal:" << reply.error().message();
        if (self)
            m_ownerWithoutChooser = bus.interface()->serviceOwner(service).value();
        co_return false;
    }

    // The portal's answer, or nothing when no portal answers and the program's own dialog must
    // stand in.
    QCoro::Task<std::optional<QStringList>> portalPick(FilePickRequest request,
                                                       bool directory = false)
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!portalAvailable(bus))
            co_return std::nullopt;
        QPointer<LinuxFilePicker> self(this);
        if (!co_await chooserOffered(bus) || !self)
            co_return std::nullopt;

        const QString service = QString::fromUtf16(kPortalService);
        const QString token = u"velto_"_s + QUuid::createUuid().toString(QUuid::Id128);
        QString sender = bus.baseService().mid(1);
        sender.replace(u'.', u'_');
        QString handle = u"/org/freedesktop/portal/desktop/request/"_s + sender + u'/' + token;

        auto request_ = std::make_unique<PortalRequest>();
        // Subscribed before the call, so that a quick answer is not missed; Qt delivers the
        // signal only from the portal's current owner.
        bus.connect(service, handle, QString::fromUtf16(kRequestInterface), u"Response"_s,
                    request_.get(), SLOT(onResponse(uint, QVariantMap)));

        QVariantMap options;
        options.insert(u"handle_token"_s, token);
        options.insert(u"multiple"_s, request.multiple);
        options.insert(u"modal"_s, true);
        if (directory)
            options.insert(u"directory"_s, true);
        if (!request.filters.empty()) {
            QList<PortalFilter> filters;
            for (const FileFilter &filter : request.filters) {
                PortalFilter portal{filter.label, {}};
                for (const QString &extension : filter.extensions)
                    portal.patterns.append({0, caseFreeGlob(extension)});
                filters.append(portal);
            }
            options.insert(u"filters"_s, QVariant::fromValue(filters));
        }
        QString parent;
        if (QQuickWindow *window = mainWindow();
            window && QGuiApplication::platformName() == u"xcb"_s)
            parent = u"x11:"_s + QString::number(window->winId(), 16);

        auto call =
            QDBusMessage::createMethodCall(service, QString::fromUtf16(kPortalPath),
                                           QString::fromUtf16(kChooserInterface), u"OpenFile"_s);
        call.setArguments({parent, titleOf(request), options});
        // Deleted later, not with request_: the coroutine resumes inside the watcher's signal.
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, -1));
        co_await qCoro(watcher, &QDBusPendingCallWatcher::finished);
        watcher->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (!reply.isValid()) {
            qCInfo(lcPicker) << "file chooser portal failed:" << reply.error().message();
            co_return std::nullopt;
        }
        const QString answered = reply.value().path();
        if (answered != handle) {
            // An older portal picks the handle itself.
            bus.disconnect(service, handle, QString::fromUtf16(kRequestInterface), u"Response"_s,
                           request_.get(), SLOT(onResponse(uint, QVariantMap)));
            handle = answered;
            bus.connect(service, handle, QString::fromUtf16(kRequestInterface), u"Response"_s,
                        request_.get(), SLOT(onResponse(uint, QVariantMap)));
        }
        if (!request_->done)
            co_await qCoro(request_.get(), &PortalRequest::finished);
        bus.disconnect(service, handle, QString::fromUtf16(kRequestInterface), u"Response"_s,
                       request_.get(), SLOT(onResponse(uint, QVariantMap)));
        // The portal's chooser was shown and ended: cancelled (1), or closed another way (2,
        // which some choosers answer for Escape). Either way the person is done choosing; only
        // a portal that never showed a chooser leaves the pick to the program's own dialog.
        if (request_->code != 0) {
            if (request_->code != 1)
                qCInfo(lcPicker) << "file chooser portal ended with" << request_->code;
            co_return QStringList();
        }
        QStringList paths;
        for (const QString &uri : request_->results.value(u"uris"_s).toStringList()) {
            const QUrl url(uri);
            if (url.isLocalFile())
                paths.append(url.toLocalFile());
        }
        if (!request.multiple && paths.size() > 1)
            paths = paths.mid(0, 1);
        co_return paths;
    }

    // The program's own chooser (FileChooserDialog of the UI kit) in the main window, set up by
    // setup; its answer once it closes, or nothing when it was cancelled or is gone.
    struct DialogAnswer
    {
        QVariant files;
        QUrl folder;
    };
    template <typename Setup>
    static QCoro::Task<std::optional<DialogAnswer>> runDialog(QString unavailable, Setup setup)
    {
        QPointer<QQuickWindow> window = mainWindow();
        if (!window)
            throw PickerUnavailableError(unavailable);
        QQmlComponent component(qmlEngine(window));
        component.setData("import Velto.Widgets\nFileChooserDialog {}\n", QUrl());
        QPointer<QObject> dialog = component.create(qmlEngine(window)->rootContext());
        if (!dialog) {
            qCWarning(lcPicker) << "file dialog unavailable:" << component.errorString();
            throw PickerUnavailableError(unavailable);
        }
        dialog->setParent(window->contentItem());
        dialog->setProperty("parent", QVariant::fromValue(window->contentItem()));
        setup(*dialog);
        DialogWaiter waiter;
        QObject::connect(dialog, SIGNAL(accepted()), &waiter, SLOT(onAccepted()));
        QObject::connect(dialog, SIGNAL(rejected()), &waiter, SLOT(onRejected()));
        QObject::connect(dialog, SIGNAL(destroyed()), &waiter, SLOT(onRejected()));
        QMetaObject::invokeMethod(dialog, "open");
        if (!waiter.done)
            co_await qCoro(&waiter, &DialogWaiter::finished);
        if (!dialog)
            co_return std::nullopt;
        DialogAnswer answer{dialog->property("selectedFiles"),
                            dialog->property("selectedFolder").toUrl()};
        // Kept until it has faded out: it gives the keyboard back to the page once closed.
        if (dialog->property("showing").toBool())
            QObject::connect(dialog, SIGNAL(closed()), dialog, SLOT(deleteLater()));
        else
            dialog->deleteLater();
        if (!waiter.accepted)
            co_return std::nullopt;
        if (answer.files.metaType() == QMetaType::fromType<QJSValue>())
            answer.files = answer.files.value<QJSValue>().toVariant();
        co_return answer;
    }

    // The program's own folder dialog, shown in its main window; the chosen folder alone, or
    // nothing when cancelled.
    static QCoro::Task<QStringList> dialogPickFolder(QString title)
    {
        const auto dialog =
            co_await runDialog(u"Pemilih folder tidak dapat dibuka."_s, [&](QObject &d) {
                d.setProperty("selectFolder", true);
                d.setProperty("title", title);
                d.setProperty("currentFolder", QUrl::fromLocalFile(QDir::homePath()));
            });
        if (!dialog || !dialog->folder.isLocalFile())
            co_return QStringList();
        co_return QStringList{dialog->folder.toLocalFile()};
    }

    // The program's own file dialog, shown in its main window.
    static QCoro::Task<QStringList> dialogPick(FilePickRequest request)
    {
        QStringList nameFilters;
        for (const FileFilter &filter : request.filters) {
            QStringList globs;
            for (const QString &extension : filter.extensions)
                globs << u"*."_s + extension.toLower() << u"*."_s + extension.toUpper();
            globs.removeDuplicates();
            nameFilters << filter.label + u" ("_s + globs.join(u' ') + u')';
        }
        QString folder = QStandardPaths::writableLocation(
            request.filters.size() == 1 && request.filters.front().label == u"Gambar"_s
                ? QStandardPaths::PicturesLocation
                : QStandardPaths::HomeLocation);
        if (!QDir(folder).exists())
            folder = QDir::homePath();
        const auto dialog =
            co_await runDialog(u"Pemilih berkas tidak dapat dibuka."_s, [&](QObject &d) {
                d.setProperty("title", titleOf(request));
                d.setProperty("fileMode", request.multiple ? 1 : 0);
                d.setProperty("nameFilters", nameFilters);
                d.setProperty("currentFolder", QUrl::fromLocalFile(folder));
            });
        if (!dialog)
            co_return QStringList();
        QStringList paths;
        for (const QVariant &entry : dialog->files.toList()) {
            const QUrl url = entry.toUrl();
            if (url.isLocalFile())
                paths.append(url.toLocalFile());
        }
        if (!request.multiple && paths.size() > 1)
            paths = paths.mid(0, 1);
        co_return paths;
    }
};

} // namespace

std::unique_ptr<FilePicker> FilePicker::createSystem()
{
    return std::make_unique<LinuxFilePicker>();
}

} // namespace velto::core

#include "file_picker_linux.moc"
