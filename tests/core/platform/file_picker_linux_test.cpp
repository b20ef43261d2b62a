// Runs on a private session bus (dbus-run-session): with a fake desktop portal the portal's file
// chooser answers; without one the program's own file dialog opens in its window.
#include "core/platform/file_picker.h"
#include "core/ui/qt_texts.h"

#include "tests/support/await.h"
#include "tests/support/qml_smoke.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::FilePicker;
using velto::core::FilePickRequest;

Q_IMPORT_QML_PLUGIN(Velto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Velto_WidgetsPlugin)

namespace {

const QString kPortal = u"org.freedesktop.portal.Desktop"_s;
const QString kPortalPath = u"/org/freedesktop/portal/desktop"_s;

using Filters = std::vector<std::pair<QString, std::vector<std::pair<uint, QString>>>>;

Filters readFilters(const QVariant &value)
{
    Filters filters;
    if (!value.isValid())
        return filters;
    const auto arg = value.value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        arg.beginStructure();
        QString label;
        arg >> label;
        std::vector<std::pair<uint, QString>> patterns;
        arg.beginArray();
        while (!arg.atEnd()) {
            uint kind = 0;
            QString pattern;
            arg.beginStructure();
            arg >> kind >> pattern;
            arg.endStructure();
            patterns.emplace_back(kind, pattern);
        }
        arg.endArray();
        arg.endStructure();
        filters.emplace_back(label, patterns);
    }
    arg.endArray();
    return filters;
}

// The file chooser of a desktop portal: records each call and answers on the request's handle
// with the response the test set.
class FakePortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
    // A portal tells by its interface's version that it has a chooser.
    Q_PROPERTY(uint version READ version CONSTANT)
public:
    explicit FakePortal(QDBusConnection bus) : m_bus(std::move(bus)) {}

    struct Call
    {
        QString parent;
        QString title;
        QVariantMap options;
        Filters filters;
    };
    std::vector<Call> calls;
    uint response = 0;
    QStringList uris;
    QString lastHandle;
    [[nodiscard]] uint version() const { return 3; }

public Q_SLOTS:
    QDBusObjectPath OpenFile(const QString &parent, const QString &title,
                             const QVariantMap &options)
    {
        calls.push_back({parent, title, options, readFilters(options.value(u"filters"_s))});
        QString sender = message().service().mid(1);
        sender.replace(u'.', u'_');
        lastHandle = u"/org/freedesktop/portal/desktop/request/"_s + sender + u'/' +
                     options.value(u"handle_token"_s).toString();
        QTimer::singleShot(20, this, [this, handle = lastHandle] {
            auto signal = QDBusMessage::createSignal(handle, u"org.freedesktop.portal.Request"_s,
                                                     u"Response"_s);
            signal.setArguments({response, QVariantMap{{u"uris"_s, uris}}});
            m_bus.send(signal);
        });
        return QDBusObjectPath(lastHandle);
    }

private:
    QDBusConnection m_bus;
};

class PortalPickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no session bus (run under dbus-run-session)";
        service = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"fake-portal"_s));
        portal = std::make_unique<FakePortal>(*service);
        ASSERT_TRUE(service->registerObject(kPortalPath, portal.get(),
                                            QDBusConnection::ExportAllSlots |
                                                QDBusConnection::ExportAllProperties));
        if (!service->registerService(kPortal))
            GTEST_SKIP() << "the portal name is taken on this bus";
        picker = FilePicker::createSystem();
    }

    void TearDown() override
    {
        picker.reset();
        if (service) {
            service->unregisterService(kPortal);
            service->unregisterObject(kPortalPath);
        }
        QDBusConnection::disconnectFromBus(u"fake-portal"_s);
        QDBusConnection::disconnectFromBus(u"intruder"_s);
    }

    std::unique_ptr<QDBusConnection> service;
    std::unique_ptr<FakePortal> portal;
    std::unique_ptr<FilePicker> picker;
};

TEST_F(PortalPickerTest, SendsTitleFiltersAndModeAndReturnsLocalPaths)
{
    portal->uris = {u"file:///home/ani/Laporan%20Akhir.pdf"_s, u"file:///home/ani/b.pdf"_s,
                    u"https://x.test/c.pdf"_s};
    FilePickRequest request;
    request.title = u"Pilih dokumen"_s;
    request.filters = {{u"PDF"_s, {u"pdf"_s}}, {u"Teks"_s, {u"txt"_s, u"md"_s}}};
    request.multiple = true;
    const QStringList paths = velto::test::await(picker->pickFiles(request));
    // Only local files come back; the web address is not a file.
    EXPECT_EQ(paths, (QStringList{u"/home/ani/Laporan Akhir.pdf"_s, u"/home/ani/b.pdf"_s}));

    ASSERT_EQ(portal->calls.size(), 1u);
    const auto &call = portal->calls[0];
    EXPECT_EQ(call.title, u"Pilih dokumen"_s);
    EXPECT_EQ(call.options.value(u"multiple"_s), QVariant(true));
    const Filters expected = {{u"PDF"_s, {{0u, u"*.[pP][dD][fF]"_s}}},
                              {u"Teks"_s, {{0u, u"*.[tT][xX][tT]"_s}, {0u, u"*.[mM][dD]"_s}}}};
    EXPECT_EQ(call.filters, expected);
}

TEST_F(PortalPickerTest, CancelledIsEmptyAndOneFileModeKeepsOne)
{
    portal->response = 1;
    portal->uris = {u"file:///tmp/a.txt"_s};
    EXPECT_TRUE(velto::test::await(picker->pickFiles({})).isEmpty());
    EXPECT_EQ(portal->calls.back().title, u"Pilih berkas"_s);
    EXPECT_EQ(portal->calls.back().options.value(u"multiple"_s), QVariant(false));
    EXPECT_FALSE(portal->calls.back().options.contains(u"filters"_s));
    // A chooser closed another way (Escape, in some desktops) is done too: the program's own
    // dialog does not open after it (here it could not: there is no window, and it would throw).
    portal->response = 2;
    EXPECT_TRUE(velto::test::await(picker->pickFiles({})).isEmpty());
    EXPECT_EQ(velto::test::await(picker->pickFolder({})), std::nullopt);

    // Escape or closing the chooser's window (response 2) is a cancel too: the program's own
    // dialog does not open after it (with no window here it would fail instead).
    portal->response = 2;
    EXPECT_TRUE(velto::test::await(picker->pickFiles({})).isEmpty());
    EXPECT_EQ(velto::test::await(picker->pickFolder({})), std::nullopt);

    portal->response = 0;
    portal->uris = {u"file:///tmp/a.txt"_s, u"file:///tmp/b.txt"_s};
    EXPECT_EQ(velto::test::await(picker->pickFiles({})), QStringList{u"/tmp/a.txt"_s});
}

TEST_F(PortalPickerTest, AFolderIsAskedAsADirectoryAndCancelGivesNothing)
{
    portal->uris = {u"file:///home/ani/Proyek%20Gudang"_s};
    EXPECT_EQ(velto::test::await(picker->pickFolder({})), u"/home/ani/Proyek Gudang"_s);
    ASSERT_EQ(portal->calls.size(), 1u);
    EXPECT_EQ(portal->calls[0].title, u"Pilih folder"_s);
    EXPECT_EQ(portal->calls[0].options.value(u"directory"_s), QVariant(true));
    EXPECT_EQ(portal->calls[0].options.value(u"multiple"_s), QVariant(false));

    portal->response = 1;
    EXPECT_EQ(velto::test::await(picker->pickFolder(u"Unggah folder"_s)), std::nullopt);
    EXPECT_EQ(portal->calls.back().title, u"Unggah folder"_s);
}

TEST_F(PortalPickerTest, AnswerFromAnotherBusClientIsIgnored)
{
    portal->uris = {u"file:///home/ani/pilihan.png"_s};
    auto intruder = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"intruder"_s);
    // Whoever else is on the bus answers first on the request's handle.
    bool forged = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (forged || portal->lastHandle.isEmpty())
            return;
        forged = true;
        auto signal = QDBusMessage::createSignal(
            portal->lastHandle, u"org.freedesktop.portal.Request"_s, u"Response"_s);
        signal.setArguments({0u, QVariantMap{{u"uris"_s, QStringList{u"file:///etc/passwd"_s}}}});
        intruder.send(signal);
    });
    poll.start(1);
    const QStringList paths = velto::test::await(picker->pickFiles({}));
    EXPECT_TRUE(forged);
    EXPECT_EQ(paths, QStringList{u"/home/ani/pilihan.png"_s});
}

// No portal on the bus: the program's own dialog opens in its window.
class DialogPickerTest : public velto::test::QmlSmokeTest
{
protected:
    void SetUp() override
    {
        // As the program does at start, before any dialog exists.
        velto::core::installQtTexts();
        ASSERT_TRUE(files.isValid());
        QFile view(files.filePath(u"Jendela.qml"_s));
        ASSERT_TRUE(view.open(QIODevice::WriteOnly));
        // A page in a stack with a field that has the keyboard, and keys of its own.
        view.write(R"(
import QtQuick
import QtQuick.Controls
ApplicationWindow {
    width: 900; height: 700; visible: true
    StackView {
        anchors.fill: parent
        focus: true
        initialItem: FocusScope {
            objectName: "page"
            property int escapes: 0
            Keys.onEscapePressed: escapes++
            TextField { objectName: "field"; focus: true }
        }
    }
}
)");
        view.close();
        for (const char *name : {"catatan.txt", "laporan.pdf"}) {
            QFile file(files.filePath(QString::fromUtf8(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(qml.load(QUrl::fromLocalFile(view.fileName())));
        picker = FilePicker::createSystem();
    }

    // The dialog the picker opened, once it is shown (not the one before it, which may still be
    // fading out).
    QObject *openDialog(const QObject *previous = nullptr)
    {
        QObject *found = nullptr;
        qml.waitFor([&] {
            for (QObject *child : qml.window()->findChildren<QObject *>()) {
                if (child != previous && child->property("fileMode").isValid() &&
                    child->property("visible").toBool())
                    found = child;
            }
            return found != nullptr;
        });
        return found;
    }

    // Chooses laporan.pdf in the open dialog; then a second pick is cancelled.
    void chooseThenCancel();

    QTemporaryDir files;
    std::unique_ptr<FilePicker> picker;
};

void DialogPickerTest::chooseThenCancel()
{
    FilePickRequest request;
    request.title = u"Pilih dokumen"_s;
    request.filters = {{u"PDF"_s, {u"pdf"_s}}};
    std::optional<QStringList> result;
    auto run = [&]() -> QCoro::Task<> { result = co_await picker->pickFiles(request); };
    auto task = run();
    QObject *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("title").toString(), u"Pilih dokumen"_s);
    EXPECT_EQ(dialog->property("nameFilters").toStringList(), QStringList{u"PDF (*.pdf *.PDF)"_s});
    const QString chosen = files.filePath(u"laporan.pdf"_s);
    // The program's own chooser, in Indonesian: its buttons and its file-type box.
    EXPECT_EQ(qml.text(u"fileChooserOpen"_s), u"Buka"_s);
    EXPECT_EQ(qml.text(u"fileChooserCancel"_s), u"Batal"_s);
    // The filter still matches either case; the box names each extension once.
    EXPECT_EQ(qml.property(u"fileChooserType"_s, "currentText").toString(), u"PDF (*.pdf)"_s);
    // The person's choice, made in the dialog's list.
    dialog->setProperty("currentFolder", QUrl::fromLocalFile(files.path()));
    QQuickItem *row = nullptr;
    ASSERT_TRUE(qml.waitFor([&] { return (row = qml.item(u"fileChooser_laporan.pdf"_s)); }));
    EXPECT_EQ(qml.item(u"fileChooser_catatan.txt"_s), nullptr);
    QMetaObject::invokeMethod(row, "clicked");
    QMetaObject::invokeMethod(qml.item(u"fileChooserOpen"_s), "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return result.has_value(); }));
    EXPECT_EQ(*result, QStringList{chosen});

    result.reset();
    auto again = run();
    dialog = openDialog(dialog);
    ASSERT_NE(dialog, nullptr);
    QMetaObject::invokeMethod(dialog, "reject");
    ASSERT_TRUE(qml.waitFor([&] { return result.has_value(); }));
    EXPECT_TRUE(result->isEmpty());
}

TEST_F(DialogPickerTest, ChosenFileComesBackAndCancelGivesNothing)
{
    chooseThenCancel();
}

// A desktop portal that runs but has no file chooser for this session (its other interfaces
// only): the program's own dialog stands in, and its choice comes back.
class PortalWithoutChooser : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Trash")
public Q_SLOTS:
    uint TrashFile(const QDBusUnixFileDescriptor &) { return 0; }
};

TEST_F(DialogPickerTest, APortalWithoutAChooserLeavesThePickToTheDialog)
{
    auto bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"bare-portal"_s);
    PortalWithoutChooser portal;
    ASSERT_TRUE(bus.registerObject(kPortalPath, &portal, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService(kPortal));
    chooseThenCancel();
    bus.unregisterService(kPortal);
    QDBusConnection::disconnectFromBus(u"bare-portal"_s);
}

// Once the dialog has closed, the keyboard is back where it was: the page's own Escape works.
TEST_F(DialogPickerTest, TheKeyboardGoesBackToThePageOnceTheDialogCloses)
{
    QQuickItem *field = qml.item(u"field"_s);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return field->hasActiveFocus(); }));

    std::optional<QStringList> result;
    auto run = [&]() -> QCoro::Task<> { result = co_await picker->pickFiles({}); };
    auto task = run();
    ASSERT_NE(openDialog(), nullptr);
    EXPECT_FALSE(field->hasActiveFocus());
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return result.has_value(); }));
    ASSERT_TRUE(qml.waitFor([&] { return field->hasActiveFocus(); }));
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    EXPECT_EQ(qml.property(u"page"_s, "escapes").toInt(), 1);
}

TEST(DialogPickerNoWindow, FailsWithATextToShow)
{
    auto picker = FilePicker::createSystem();
    try {
        (void)velto::test::await(picker->pickFiles({}));
        FAIL() << "no window: the picker must fail";
    } catch (const velto::core::PickerUnavailableError &error) {
        EXPECT_EQ(error.message(), u"Pemilih berkas tidak dapat dibuka."_s);
    }
}

} // namespace

#include "file_picker_linux_test.moc"
