// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One proposed change to the holiday list: its day and name, what it would do and why, and the
// buttons that apply or dismiss it.
SoftCard {
    id: root

    // {id, title, text} as the holiday state gives it.
    required property var review

    signal applyRequested
    signal dismissRequested

    innerPadding: Theme.spaceL
    implicitHeight: column.implicitHeight + 2 * Theme.spaceL

    ColumnLayout {
        id: column

        width: parent.width
        spacing: Theme.spaceS

        Label {
            Layout.fillWidth: true
            text: root.review.title ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
            font: Theme.titleSmall
        }
        Label {
            objectName: "reviewText_" + (root.review.id ?? "")
            Layout.fillWidth: true
            text: root.review.text ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            KitButton {
                fill: VeltoColors.ink
                ink: Theme.lightInk
                text: "Terapkan"
                onClicked: root.applyRequested()
            }
            TextLinkButton {
                text: "Abaikan"
                onClicked: root.dismissRequested()
            }
        }
    }
}
