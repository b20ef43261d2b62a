pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Mobility

// The Qt 6.4 linter resolves neither the layouts' attached alignment nor Connections here.
// qmllint disable

// The location-privacy notice. ask(readOnly) reads it fresh and opens the sheet; done(accepted)
// follows with true only when the acceptance was stored. Read-only for a user who accepted, its
// button withdraws the consent instead.
VeltoSheet {
    id: root

    signal done(bool accepted)

    function ask(readOnly: bool) {
        notice.open(readOnly);
    }

    objectName: "privacySheet"
    title: notice.title
    onFinished: value => notice.answer(value === true ? 1 : (value === false ? 0 : -1))

    PrivacySheetState {
        id: notice

        onReady: root.open()
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onFinished: accepted => root.done(accepted)
    }
    ColumnLayout {
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        spacing: Theme.spaceM

        Repeater {
            model: notice.points

            RowLayout {
                id: point

                required property string modelData

                Layout.fillWidth: true
                spacing: Theme.spaceS

                KitIcon {
                    Layout.alignment: Qt.AlignTop
                    glyph: "shield"
                    size: Theme.sizeIconSmall
                    tone: VeltoColors.info
                }
                Label {
                    Layout.fillWidth: true
                    text: point.modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodyMedium
                    color: VeltoColors.text
                }
            }
        }
        Label {
            Layout.fillWidth: true
            text: notice.versionLine
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        KitButton {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceL
            visible: notice.offersWithdraw
            text: "Tarik persetujuan"
            onClicked: root.closeWith(false)
        }
        KitButton {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceL
            visible: !notice.offersWithdraw
            fill: Theme.accent
            ink: Theme.textOnAccent
            text: "Saya mengerti & setuju"
            onClicked: root.closeWith(true)
        }
    }
}
