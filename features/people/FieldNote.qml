import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The note or the error under a field of the employment form.
Label {
    id: root

    property bool failed: false

    Layout.fillWidth: true
    wrapMode: Text.Wrap
    textFormat: Text.PlainText
    font: Theme.captionRegular
    color: root.failed ? VeltoColors.bad : VeltoColors.ink3
}
