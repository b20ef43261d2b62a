pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The certificate drawn like printed paper, the same in both palettes; a revoked one carries
// "DICABUT" across it. Read out as one sentence.
Rectangle {
    id: root

    required property var cert

    objectName: "asmCertificateFace"
    implicitHeight: content.implicitHeight + 2 * Theme.spaceXl
    radius: Theme.radiusCard
    color: AsmStyle.certPaper
    Accessible.role: Accessible.StaticText
    Accessible.name: root.cert.label ?? ""

    Rectangle {
        anchors.fill: parent
        anchors.margins: Theme.spaceS
        radius: Theme.radiusSmall
        color: Theme.transparent
        border.color: Qt.alpha(AsmStyle.certGold, 0.7)
    }
    Label {
        anchors.centerIn: parent
        visible: root.cert.revoked === true
        text: "DICABUT"
        font: Theme.sans(44, Font.Black, 6)
        color: Qt.alpha(AsmStyle.alarm, 0.16)
        rotation: -20
        Accessible.ignored: true
    }
    ColumnLayout {
        id: content

        x: Theme.spaceXl
        y: Theme.spaceXl
        width: parent.width - 2 * Theme.spaceXl
        spacing: Theme.spaceXs
        Accessible.ignored: true

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            VeltoMark {
                size: 22
                tone: AsmStyle.certInk
            }
            Label {
                text: "VELTO"
                font: Theme.sans(13, Font.Black, 2.4)
                color: AsmStyle.certInk
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: root.cert.code ?? ""
                textFormat: Text.PlainText
                font: Theme.micro
                color: AsmStyle.certGrey
                elide: Text.ElideRight
            }
        }
        Label {
            Layout.topMargin: Theme.spaceM
            Layout.fillWidth: true
            text: "SERTIFIKAT KOMPETENSI KEARSIPAN"
            font.family: Theme.labelSmall.family
            font.pointSize: Theme.labelSmall.pointSize
            font.weight: Font.Bold
            font.letterSpacing: 1.8
            color: AsmStyle.certBrown
            wrapMode: Text.Wrap
        }
        Label {
            text: "diberikan kepada"
            font.family: Theme.serifHeading.family
            font.pointSize: Theme.sans(17, Font.Normal, 0).pointSize
            font.italic: true
            color: AsmStyle.certGrey
        }
        Label {
            Layout.fillWidth: true
            text: root.cert.name ?? "—"
            textFormat: Text.PlainText
            font: Theme.headlineMedium
            color: AsmStyle.certInk
            wrapMode: Text.Wrap
        }
        Rectangle {
            implicitWidth: 60
            implicitHeight: 2
            color: AsmStyle.certGold
        }
        Label {
            Layout.topMargin: Theme.spaceXs
            Layout.fillWidth: true
            text: root.cert.trackLine ?? ""
            textFormat: Text.PlainText
            font: Theme.titleMedium
            color: AsmStyle.certInk
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            text: root.cert.modeLabel ?? ""
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: AsmStyle.certGrey
        }
        Row {
            Layout.topMargin: Theme.spaceM
            Layout.fillWidth: true

            Repeater {
                model: 3

                delegate: Column {
                    id: stat

                    required property int index

                    width: content.width / 3
                    spacing: Theme.spaceXxs

                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: stat.index !== 1
                        text: stat.index === 0 ? (root.cert.score ?? "—") : (root.cert.until ?? "—")
                        textFormat: Text.PlainText
                        font: Theme.sans(15, Font.ExtraBold, 0)
                        color: AsmStyle.certInk
                    }
                    KitIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: stat.index === 1
                        glyph: "military_tech"
                        size: 30
                        tone: root.cert.tierColor ?? AsmStyle.certGold
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: stat.index === 0 ? "Skor" : (stat.index === 2 ? "Berlaku s.d." : (root.cert.tierFace ?? "—"))
                        textFormat: Text.PlainText
                        font: stat.index === 1 ? Theme.sans(12, Font.ExtraBold, 0) : Theme.micro
                        color: stat.index === 1 ? AsmStyle.darkened(root.cert.tierColor ?? AsmStyle.certGold, 0.3) : AsmStyle.certGrey
                    }
                }
            }
        }
    }
}
