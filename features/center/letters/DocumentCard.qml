pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// "Dokumen": the draft preview or the final PDF with its hash, and its earlier versions.
CardSection {
    id: root

    required property var document

    // version: 0 for the current PDF.
    signal openRequested(bool preview, int version, string sha256)
    signal downloadRequested
    signal copyHashRequested

    objectName: "documentCard"
    title: "Dokumen"

    KitItemDelegate {
        objectName: "documentRow"
        width: parent.width
        Accessible.name: root.document.title
        onClicked: root.openRequested(!root.document.final, 0, root.document.sha256)

        contentItem: RowLayout {
            spacing: Theme.spaceM

            Rectangle {
                Layout.preferredWidth: Theme.sizeRowIcon
                Layout.preferredHeight: Theme.sizeRowIcon
                radius: Theme.radiusNote
                color: VeltoColors.badSoft

                CenterIcon {
                    anchors.centerIn: parent
                    name: "picture_as_pdf"
                    size: Theme.sizeIcon
                    tone: VeltoColors.bad
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    text: root.document.title
                    textFormat: Text.PlainText
                    font: Theme.listTitle
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: root.document.subtitle
                    textFormat: Text.PlainText
                    // The hash of a final PDF reads in figures of equal width.
                    font: root.document.final ? Theme.tabular(Theme.caption) : Theme.caption
                    color: VeltoColors.muted
                    elide: Text.ElideRight
                }
            }
            CenterIcon {
                name: "chevron_right"
                size: Theme.sizeIcon
                tone: VeltoColors.faint
            }
        }
    }
    Row {
        visible: root.document.final
        spacing: Theme.spaceS

        TextLinkButton {
            text: "Unduh"
            glyph: "download"
            onClicked: root.downloadRequested()
        }
        TextLinkButton {
            text: "Salin hash"
            glyph: "fingerprint"
            onClicked: root.copyHashRequested()
        }
    }
    Column {
        visible: root.document.versions.length >= 2
        width: parent.width
        spacing: Theme.spaceXs

        Rectangle {
            width: parent.width
            height: Theme.sizeHairline
            color: VeltoColors.line
        }
        Label {
            topPadding: Theme.spaceS
            text: "RIWAYAT VERSI"
            textFormat: Text.PlainText
            font: Theme.labelSmall
            color: VeltoColors.muted
        }
        Repeater {
            model: root.document.versions

            delegate: KitItemDelegate {
                id: version

                required property var modelData

                width: parent.width
                Accessible.name: version.modelData.label
                onClicked: root.openRequested(false, version.modelData.version ?? 0, version.modelData.sha256)

                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    Rectangle {
                        Layout.preferredWidth: Theme.sizeRowIcon * 0.8
                        Layout.preferredHeight: Theme.sizeRowIcon * 0.8
                        radius: width / 2
                        color: VeltoColors.paper2

                        Label {
                            anchors.centerIn: parent
                            text: version.modelData.badge
                            textFormat: Text.PlainText
                            font: Theme.caption
                            color: VeltoColors.text
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            text: version.modelData.label
                            textFormat: Text.PlainText
                            font: Theme.bodyMedium
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: version.modelData.line
                            textFormat: Text.PlainText
                            font: Theme.caption
                            color: VeltoColors.muted
                            elide: Text.ElideRight
                        }
                    }
                    CenterIcon {
                        name: "chevron_right"
                        size: Theme.sizeIconSmall
                        tone: VeltoColors.faint
                    }
                }
            }
        }
    }
}
