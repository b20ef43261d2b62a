import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Assets
import Velto.Core
import Velto.Widgets

// A card section creates its trailing control from a component outside this file's context, so
// the delegates below reach the page by id.
// qmllint disable unqualified

// The scrolling body of an asset's page: photo, header, chips, action strip, custody, data,
// barcode and history; pulled down it loads again.
Flickable {
    id: root

    required property AssetDetailState detail
    readonly property var card: root.detail.card
    readonly property var custody: root.detail.custody
    readonly property var barcode: root.detail.barcode

    signal photoTapped

    contentHeight: body.implicitHeight + Theme.spaceXxxl
    boundsBehavior: Flickable.DragOverBounds
    onDragEnded: {
        // Pulled down past the top: load again.
        if (root.contentY < -root.height / 8)
            root.detail.reload();
    }

    Column {
        id: body

        x: Theme.spaceL
        y: Theme.spaceS
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceL

        ProtectedImage {
            objectName: "assetPhoto"
            visible: (root.card.photo ?? "").length > 0
            width: parent.width
            height: Theme.sizeHero * 1.4
            path: root.card.photo ?? ""
            radius: Theme.radiusSheet - Theme.spaceXxs
            semanticLabel: "Foto aset, ketuk untuk memperbesar"

            TapHandler {
                onTapped: root.photoTapped()
            }
        }
        RowLayout {
            width: parent.width
            spacing: Theme.spaceM

            Rectangle {
                visible: (root.card.photo ?? "").length === 0
                Layout.preferredWidth: Theme.sizeRowIcon * 4 / 3
                Layout.preferredHeight: Theme.sizeRowIcon * 4 / 3
                radius: Theme.radiusNote + 1
                color: VeltoColors.tint(VeltoColors.kraftDark)
                Accessible.ignored: true

                CenterIcon {
                    anchors.centerIn: parent
                    name: root.card.icon ?? ""
                    tone: VeltoColors.kraftDark
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    objectName: "assetName"
                    width: parent.width
                    text: root.card.name ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: Theme.headlineSmall
                    color: VeltoColors.text
                }
                Label {
                    width: parent.width
                    visible: text.length > 0
                    text: root.card.subtitle ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
        }
        Flow {
            width: parent.width
            spacing: Theme.spaceS

            StatusPill {
                objectName: "assetStatus"
                status: root.card.status ?? ""
            }
            StatusPill {
                status: root.card.condition ?? ""
                label: root.card.conditionLabel ?? ""
            }
            Badge2 {
                text: root.card.tracking ?? ""
                tone: VeltoColors.ink3
            }
        }
        Flickable {
            objectName: "assetActionStrip"
            width: parent.width
            height: strip.implicitHeight
            contentWidth: strip.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Row {
                id: strip

                spacing: Theme.spaceXs

                Repeater {
                    model: root.detail.actionTiles

                    QuickAction {
                        id: action

                        required property var modelData

                        objectName: "assetAction_" + action.modelData.label
                        width: Theme.sizeRowIcon * 2 - Theme.spaceXxs
                        glyph: CenterUi.glyph(action.modelData.icon)
                        label: action.modelData.label
                        tone: CenterUi.tone(action.modelData.tone)
                        onClicked: root.detail.act(action.modelData.key)
                    }
                }
            }
        }
        CardSection {
            objectName: "assetCustody"
            visible: root.custody.held
            width: parent.width
            title: "Sedang dipegang"

            RowLayout {
                width: parent.width
                spacing: Theme.spaceM

                AvatarCircle {
                    size: Theme.sizeRowIcon
                    initials: root.custody.initials ?? ""
                }
                Column {
                    Layout.fillWidth: true

                    Label {
                        objectName: "assetHolder"
                        width: parent.width
                        text: root.custody.name ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.listTitle
                        color: VeltoColors.text
                    }
                    Label {
                        width: parent.width
                        visible: text.length > 0
                        text: root.custody.contact ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                }
            }
            InfoRow {
                visible: (root.custody.since ?? "").length > 0
                width: parent.width
                label: "Sejak"
                value: root.custody.since ?? ""
            }
            InfoRow {
                visible: (root.custody.project ?? "").length > 0
                width: parent.width
                label: "Proyek"
                value: root.custody.project ?? ""
            }
        }
        CardSection {
            objectName: "assetData"
            width: parent.width
            title: "Data aset"

            Repeater {
                model: root.detail.dataRows

                InfoRow {
                    id: dataRow

                    required property var modelData

                    width: parent.width
                    label: dataRow.modelData.label
                    value: dataRow.modelData.value
                    copyable: dataRow.modelData.copyable
                }
            }
        }
        CardSection {
            objectName: "assetBarcode"
            visible: (root.barcode.svg ?? "").length > 0
            width: parent.width
            title: "Barcode"
            trailing: KitToolButton {
                contentItem: CenterIcon {
                    name: "content_copy"
                }
                ToolTip.text: "Salin kode barcode"
                ToolTip.visible: hovered
                Accessible.name: "Salin kode barcode"
                onClicked: root.detail.copyBarcode()
            }

            Rectangle {
                width: parent.width
                height: barcodePicture.height + 2 * Theme.spaceS
                radius: Theme.radiusControl
                color: Theme.qrGround

                Image {
                    id: barcodePicture

                    x: Theme.spaceS
                    y: Theme.spaceS
                    width: parent.width - 2 * Theme.spaceS
                    height: Theme.sizeMark * 2
                    source: root.barcode.svg ?? ""
                    fillMode: Image.PreserveAspectFit
                    Accessible.role: Accessible.Graphic
                    Accessible.name: root.barcode.label ?? ""
                }
            }
            Label {
                width: parent.width
                text: root.barcode.qrLine ?? ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAnywhere
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
        }
        SectionHeader {
            visible: root.detail.events.length > 0
            width: parent.width
            title: "Riwayat"
        }
        Repeater {
            model: root.detail.events

            AssetTimelineEntry {
                id: entry

                required property var modelData

                width: body.width
                entry: entry.modelData
            }
        }
    }
}
