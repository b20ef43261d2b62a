import QtQuick
import QtQuick.Controls
import Velto.Core

// The one page shown for every screen whose feature is not part of this version.
Rectangle {
    id: root

    required property var route

    readonly property real textWidthRatio: 0.8

    objectName: "featureUnavailable"
    color: VeltoColors.paper

    Label {
        objectName: "featureUnavailableText"
        anchors.centerIn: parent
        width: root.width * root.textWidthRatio
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        color: VeltoColors.text
        text: "Fitur ini belum tersedia di versi ini."
    }
}
