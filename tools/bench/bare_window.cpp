// velto-bare-window: the baseline of the start-up benchmark, a bare Qt Quick Controls window in
// the Material style with a few text fields and a button and nothing of the program. Like the
// program for its login screen, it logs "first frame" (category "velto.startup", debug) when its
// first frame is on screen. When the button is pressed it logs the fields' texts and quits, so that
// a test can check what was typed into it.
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

using namespace Qt::Literals::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcStartup, "velto.startup", QtInfoMsg)

constexpr char kQml[] = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

ApplicationWindow {
    width: 1280
    height: 800
    visible: true
    title: "velto-bare-window"

    ColumnLayout {
        anchors.centerIn: parent
        width: 420
        spacing: 12

        Label {
            text: "Masuk"
            font.pixelSize: 28
            font.bold: true
        }
        TextField {
            id: first
            Layout.fillWidth: true
            placeholderText: "Email atau nomor WhatsApp"
        }
        TextField {
            id: second
            Layout.fillWidth: true
            placeholderText: "Kata sandi"
        }
        TextField {
            id: third
            Layout.fillWidth: true
            placeholderText: "Kode verifikasi 6 digit"
        }
        Button {
            Layout.fillWidth: true
            highlighted: true
            text: "Masuk"
            onClicked: {
                console.log("submitted: " + first.text + "|" + second.text + "|" + third.text);
                Qt.quit();
            }
        }
    }
}
)";

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(u"Material"_s);
    QQmlApplicationEngine engine;
    engine.loadData(QByteArray(kQml));
    auto *window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [] { qCDebug(lcStartup) << "first frame"; },
        Qt::SingleShotConnection);
    return QGuiApplication::exec();
}
