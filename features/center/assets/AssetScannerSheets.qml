pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Assets
import Velto.Core
import Velto.Widgets

// The scanner's sheets: the quick actions of a found asset, the failure of a look-up, and the
// typed code.
Item {
    id: root

    required property AssetScannerState scanner

    function askCode() {
        prompt.open();
    }

    // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
    // qmllint disable
    Connections {
        function onQuickSheetRequested(sheet: var) {
            quick.card = sheet.card;
            quick.tiles = sheet.tiles;
            quick.open();
        }
        function onFailureSheetRequested(sheet: var) {
            failure.sheet = sheet;
            failure.open();
        }

        target: root.scanner
    }
    // qmllint enable
    VeltoSheet {
        id: quick

        property var card: ({})
        property var tiles: []

        objectName: "quickSheet"
        parent: Overlay.overlay
        onFinished: value => root.scanner.quickChosen(value === undefined ? "" : value)

        RowLayout {
            x: Theme.spaceXl
            width: quick.width - 2 * Theme.spaceXl
            spacing: Theme.spaceM

            Rectangle {
                Layout.preferredWidth: Theme.sizeRowIcon * 4 / 3
                Layout.preferredHeight: Theme.sizeRowIcon * 4 / 3
                radius: Theme.radiusNote + 1
                color: VeltoColors.tint(VeltoColors.kraftDark)

                ProtectedImage {
                    visible: (quick.card.photo ?? "").length > 0
                    anchors.fill: parent
                    path: quick.card.photo ?? ""
                    radius: Theme.radiusNote + 1
                    semanticLabel: "Foto aset"
                }
                CenterIcon {
                    visible: (quick.card.photo ?? "").length === 0
                    anchors.centerIn: parent
                    name: quick.card.icon ?? ""
                    tone: VeltoColors.kraftDark
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    objectName: "quickName"
                    width: parent.width
                    text: quick.card.name ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.titleMediumBold
                    color: VeltoColors.text
                }
                Label {
                    width: parent.width
                    visible: text.length > 0
                    text: quick.card.subtitle ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                StatusPill {
                    status: quick.card.status ?? ""
                }
            }
        }
        Label {
            visible: text.length > 0
            x: Theme.spaceXl
            width: quick.width - 2 * Theme.spaceXl
            topPadding: Theme.spaceS
            text: quick.card.meta ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        Grid {
            x: Theme.spaceL
            width: quick.width - 2 * Theme.spaceL
            topPadding: Theme.spaceL
            bottomPadding: Theme.spaceL
            columns: 4

            Repeater {
                model: quick.tiles

                QuickAction {
                    id: tile

                    required property var modelData

                    objectName: "quick_" + tile.modelData.label
                    width: (quick.width - 2 * Theme.spaceL) / 4
                    glyph: CenterUi.glyph(tile.modelData.icon)
                    label: tile.modelData.label
                    tone: CenterUi.tone(tile.modelData.tone)
                    onClicked: quick.closeWith(tile.modelData.key)
                }
            }
        }
    }
    VeltoSheet {
        id: failure

        property var sheet: ({})

        objectName: "failureSheet"
        parent: Overlay.overlay
        onFinished: value => root.scanner.failureClosed(value === "create")

        Column {
            x: Theme.spaceXl
            width: failure.width - 2 * Theme.spaceXl
            spacing: Theme.spaceM
            bottomPadding: Theme.spaceXl

            KitIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                glyph: failure.sheet.icon ?? ""
                size: Theme.sizeIconLarge
                tone: VeltoColors.bad
            }
            Label {
                objectName: "failureTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: failure.sheet.title ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: Theme.titleMediumBold
                color: VeltoColors.text
            }
            Label {
                objectName: "failureText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: failure.sheet.text ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: Theme.bodyMedium
                color: VeltoColors.muted
            }
            KitButton {
                objectName: "failureCreate"
                visible: failure.sheet.canCreate ?? false
                width: parent.width
                text: "Daftarkan sebagai aset baru"
                glyph: "add"
                fill: Theme.accent
                ink: Theme.textOnAccent
                onClicked: failure.closeWith("create")
            }
            KitButton {
                objectName: "failureAgain"
                width: parent.width
                text: "Pindai lagi"
                onClicked: failure.closeWith("again")
            }
        }
    }
    PromptDialog {
        id: prompt

        objectName: "scanPrompt"
        parent: Overlay.overlay
        title: "Masukkan kode"
        label: "Kode aset / barcode / nomor seri"
        required: true
        okLabel: "Cari"
        onAnswered: text => {
            if (text !== undefined)
                root.scanner.handle(text);
        }
    }
}
