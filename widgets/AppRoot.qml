import QtQuick
import QtQuick.Controls

// The program's first window: shows the program's name until the full app root takes over.
ApplicationWindow {
    id: root

    objectName: "appRoot"
    title: "Velto Duz"
    width: 1280
    height: 800
    visible: true

    Label {
        objectName: "programName"
        anchors.centerIn: parent
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: 32
    }
}
