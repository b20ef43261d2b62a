import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// The consent card of the last section of a form with a personal-data notice.
Rectangle {
    id: root

    required property FormFillState fill

    objectName: "consentCard"
    implicitHeight: consentColumn.implicitHeight + 2 * Theme.spaceL
    radius: Theme.radiusCard
    color: VeltoColors.tint(root.fill.accent, 0.08)

    ColumnLayout {
        id: consentColumn

        x: Theme.spaceL
        y: Theme.spaceL
        width: parent.width - 2 * Theme.spaceL
        spacing: Theme.spaceS

        RowLayout {
            spacing: Theme.spaceS

            KitIcon {
                glyph: "shield"
                tone: root.fill.accent
            }
            Label {
                text: "Pelindungan data pribadi"
                font: Theme.titleSmall
                color: VeltoColors.text
            }
        }
        Label {
            Layout.fillWidth: true
            text: root.fill.pdpNotice
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.text
        }
        KitCheckRow {
            id: consentBox

            objectName: "consentBox"
            Layout.fillWidth: true
            // The box is ticked in the form's own colour, as its choices are.
            accent: root.fill.accent
            checked: root.fill.consent
            text: "Saya menyetujui pemrosesan data pribadi saya untuk keperluan formulir ini."
            onToggled: root.fill.setConsent(consentBox.checked)
        }
        Label {
            Layout.fillWidth: true
            visible: text !== ""
            text: root.fill.errors["__consent"] ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.bad
        }
    }
}
