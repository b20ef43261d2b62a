import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// The header card of the payslips: the latest take-home pay with gross and deductions, its own
// eye button and the latest slip's PDF.
HeroCard {
    id: root

    // {heading, net, gross, deductions, canOpen, busy}
    property var hero: ({})
    property bool hidden: true

    signal toggle
    signal openLatest

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        Label {
            text: root.hero.heading ?? ""
            textFormat: Text.PlainText
            font: Theme.eyebrow
            color: VeltoColors.kraft
        }
        RowLayout {
            Layout.fillWidth: true

            Label {
                objectName: "heroNet"
                Layout.fillWidth: true
                text: root.hero.net ?? ""
                textFormat: Text.PlainText
                font: Theme.sans(32, Font.ExtraBold, -1)
                color: Theme.textOnDark
                elide: Text.ElideRight
            }
            KitToolButton {
                ToolTip.text: root.hidden ? "Tampilkan nominal" : "Sembunyikan nominal"
                ToolTip.visible: hovered
                Accessible.name: ToolTip.text
                onClicked: root.toggle()

                contentItem: KitIcon {
                    glyph: root.hidden ? "visibility_off" : "visibility"
                    tone: Theme.textOnDark
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXl

            Repeater {
                model: [["Bruto", root.hero.gross ?? ""], ["Potongan", root.hero.deductions ?? ""]]

                delegate: Column {
                    required property var modelData

                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        text: parent.modelData[0]
                        textFormat: Text.PlainText
                        font: Theme.captionRegular
                        color: Theme.textOnDark
                        opacity: 0.72
                    }
                    Label {
                        text: parent.modelData[1]
                        textFormat: Text.PlainText
                        font: Theme.listTitle
                        color: Theme.textOnDark
                    }
                }
            }
        }
        AccentButton {
            objectName: "openLatestPdf"
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceS
            text: "Buka PDF slip terakhir"
            glyph: "picture_as_pdf"
            enabled: root.hero.canOpen === true
            busy: root.hero.busy === true
            onClicked: root.openLatest()
        }
    }
}
