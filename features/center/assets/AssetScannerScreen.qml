import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Velto.Center
import Velto.Center.Assets
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// Finds an asset from its label: the camera's scan window, a picture file or a typed code. In pick
// mode the first asset found goes back to the opener.
Item {
    id: root

    required property var route
    readonly property bool pickMode: root.route.args ? root.route.args.single === true : false

    // Pick mode: the asset found, handed to the opener as the page closes.
    signal picked(var record)

    function leave() {
        if (root.StackView.view)
            root.StackView.view.pop();
        else
            CenterUi.back();
    }

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Pindai aset"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            color: Theme.callGround

            AssetScannerState {
                id: scanner

                objectName: "assetScannerState"
                pickMode: root.pickMode
                onToast: (message, bad) => toasts.show(message, bad, "", null)
                onCameraWanted: on => on ? camera.start() : camera.stop()
                onAssetPicked: record => {
                    root.picked(record);
                    root.leave();
                }
                onDetailRequested: (id, record) => pages.push(CenterUi.viewFor("AssetDetailScreen"), {
                        "route": {
                            "gate": "Aset",
                            "args": {
                                "id": id
                            },
                            "record": record
                        }
                    })
                onLabelsRequested: request => offer.start(request)
                onFormRequested: form => pages.push(newAssetForm.createObject(null, {
                        "form": form
                    }))
            }
            CodeScanCamera {
                id: camera

                objectName: "assetScanCamera"
                viewWidth: main.width
                viewHeight: main.height
                onDetected: codes => scanner.detected(codes)
            }
            StackView {
                id: pages

                anchors.fill: parent
                initialItem: main
                // Back on the scanner: whatever the last code opened is over.
                onDepthChanged: {
                    if (pages.depth === 1)
                        scanner.resume();
                }
            }
            Item {
                id: main

                VideoOutput {
                    id: video

                    visible: camera.errorCode.length === 0
                    anchors.fill: parent
                    fillMode: VideoOutput.PreserveAspectCrop
                    Component.onCompleted: camera.attach(video)
                }
                ScanOverlay {
                    visible: camera.errorCode.length === 0
                    anchors.fill: parent
                    windowX: camera.windowX
                    windowY: camera.windowY
                    windowSide: camera.windowSide
                    busy: scanner.busy
                }
                Column {
                    objectName: "cameraError"
                    visible: camera.errorCode.length > 0
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: -panel.height / 2
                    width: Math.min(parent.width - 2 * Theme.spaceXxl, Theme.sizeSheetWidth)
                    spacing: Theme.spaceM

                    KitIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        glyph: "no_photography"
                        size: Theme.sizeIconLarge
                        tone: Theme.textOnDark
                    }
                    Label {
                        objectName: "cameraErrorText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: camera.errorText
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font: Theme.bodyMedium
                        color: Theme.textOnDark
                    }
                    KitButton {
                        objectName: "cameraManual"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Masukkan kode manual"
                        fill: Theme.accent
                        ink: Theme.textOnAccent
                        onClicked: sheets.askCode()
                    }
                }
                RowLayout {
                    id: bar

                    width: parent.width
                    height: Theme.sizeFilledButton + Theme.spaceS
                    spacing: Theme.spaceXs

                    KitToolButton {
                        objectName: "scannerBack"
                        Layout.leftMargin: Theme.spaceS
                        contentItem: KitIcon {
                            glyph: "arrow_back"
                            tone: Theme.textOnDark
                        }
                        ToolTip.text: "Kembali"
                        ToolTip.visible: hovered
                        Accessible.name: "Kembali"
                        onClicked: root.leave()
                    }
                    Label {
                        Layout.fillWidth: true
                        text: root.pickMode ? "Pindai untuk menambah" : "Pindai aset"
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.titleMediumBold
                        color: Theme.textOnDark
                        Accessible.role: Accessible.Heading
                    }
                    KitToolButton {
                        objectName: "scannerTorch"
                        enabled: camera.torchAvailable
                        contentItem: KitIcon {
                            glyph: camera.torchOn ? "flash_on" : "flash_off"
                            tone: Theme.textOnDark
                            opacity: parent.enabled ? 1 : 0.4
                        }
                        ToolTip.text: camera.torchOn ? "Matikan senter" : "Nyalakan senter"
                        ToolTip.visible: hovered
                        Accessible.name: camera.torchOn ? "Matikan senter" : "Nyalakan senter"
                        onClicked: camera.toggleTorch()
                    }
                    KitToolButton {
                        objectName: "scannerSwitch"
                        Layout.rightMargin: Theme.spaceS
                        enabled: camera.canSwitch
                        contentItem: KitIcon {
                            glyph: "cameraswitch"
                            tone: Theme.textOnDark
                            opacity: parent.enabled ? 1 : 0.4
                        }
                        ToolTip.text: "Ganti kamera"
                        ToolTip.visible: hovered
                        Accessible.name: "Ganti kamera"
                        onClicked: camera.switchCamera()
                    }
                }
                Column {
                    y: camera.errorCode.length > 0 ? bar.height + Theme.spaceS : camera.windowY + camera.windowSide + Theme.spaceL
                    width: parent.width
                    spacing: Theme.spaceS

                    Label {
                        objectName: "scanHint"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: scanner.hint
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font: Theme.bodyMedium
                        color: Theme.textOnDark
                        Accessible.role: Accessible.StaticText
                        Accessible.name: scanner.hint
                    }
                    Label {
                        objectName: "scanLast"
                        visible: scanner.lastCode.length > 0 && !scanner.busy
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "Terakhir: " + scanner.lastCode
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font: Theme.bodySmall
                        color: Theme.textOnDarkMuted
                    }
                    Row {
                        visible: !root.pickMode
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: Theme.spaceS

                        Repeater {
                            model: [
                                {
                                    "label": "Aksi cepat",
                                    "quick": true
                                },
                                {
                                    "label": "Buka detail",
                                    "quick": false
                                }
                            ]

                            AbstractButton {
                                id: chip

                                required property var modelData
                                readonly property bool selected: scanner.quickMode === chip.modelData.quick

                                objectName: "mode_" + chip.modelData.label
                                checkable: true
                                checked: chip.selected
                                padding: Theme.spaceS
                                leftPadding: Theme.spaceL
                                rightPadding: Theme.spaceL
                                Accessible.role: Accessible.Button
                                Accessible.name: chip.modelData.label
                                onClicked: scanner.quickMode = chip.modelData.quick

                                background: Rectangle {
                                    radius: height / 2
                                    color: chip.selected ? Theme.textOnDark : Theme.transparent
                                    border.width: 1
                                    border.color: chip.visualFocus ? Theme.focusRing : Theme.darkHairline

                                    Behavior on color {
                                        ColorAnimation {
                                            duration: Theme.motionFast
                                        }
                                    }
                                }
                                contentItem: Label {
                                    text: chip.modelData.label
                                    textFormat: Text.PlainText
                                    font: Theme.labelLarge
                                    color: chip.selected ? Theme.nearBlack : Theme.textOnDark
                                }
                            }
                        }
                    }
                }
                Rectangle {
                    id: panel

                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: panelColumn.implicitHeight + 2 * Theme.spaceL
                    color: Theme.fade(Theme.nearBlack, 0.85)

                    Column {
                        id: panelColumn

                        x: Theme.spaceL
                        y: Theme.spaceL
                        width: parent.width - 2 * Theme.spaceL
                        spacing: Theme.spaceM

                        Row {
                            spacing: Theme.spaceS

                            KitButton {
                                objectName: "scanManual"
                                width: (panelColumn.width - Theme.spaceS) / 2
                                text: "Ketik kode"
                                glyph: "keyboard"
                                fill: Theme.darkFillStrong
                                ink: Theme.textOnDark
                                onClicked: sheets.askCode()
                            }
                            KitButton {
                                objectName: "scanGallery"
                                width: (panelColumn.width - Theme.spaceS) / 2
                                text: "Dari galeri"
                                glyph: "photo_library"
                                fill: Theme.darkFillStrong
                                ink: Theme.textOnDark
                                onClicked: scanner.fromGallery()
                            }
                        }
                        Label {
                            visible: scanner.recent.length > 0
                            text: "BARU DIPINDAI"
                            textFormat: Text.PlainText
                            font: Theme.labelSmall
                            color: Theme.textOnDarkMuted
                            Accessible.role: Accessible.Heading
                        }
                        ListView {
                            id: scanRecent

                            // The side of each recent asset's picture.
                            readonly property real recentLeading: Theme.sizeRowIcon + Theme.spaceXxs

                            objectName: "scanRecent"
                            visible: scanner.recent.length > 0
                            width: parent.width
                            height: visible ? scanRecent.recentLeading + 2 * Theme.spaceS : 0
                            orientation: ListView.Horizontal
                            spacing: Theme.spaceS
                            clip: true
                            model: scanner.recent.length

                            delegate: AbstractButton {
                                id: recentChip

                                required property int index
                                readonly property var card: scanner.recent[recentChip.index]

                                objectName: "recent_" + recentChip.card.code
                                height: scanRecent.recentLeading + 2 * Theme.spaceS
                                padding: Theme.spaceS
                                rightPadding: Theme.spaceL
                                Accessible.role: Accessible.Button
                                Accessible.name: recentChip.card.name
                                onClicked: scanner.openRecent(recentChip.index)

                                background: Rectangle {
                                    radius: Theme.radiusControl
                                    color: recentChip.hovered ? Theme.darkFillPressed : Theme.darkFillStrong
                                    border.width: recentChip.visualFocus ? Theme.sizeFocusRing : 0
                                    border.color: Theme.focusRing
                                }
                                contentItem: Row {
                                    spacing: Theme.spaceS

                                    Rectangle {
                                        width: scanRecent.recentLeading
                                        height: scanRecent.recentLeading
                                        radius: Theme.radiusNote + 1
                                        color: Theme.darkFill

                                        ProtectedImage {
                                            visible: (recentChip.card.photo ?? "").length > 0
                                            anchors.fill: parent
                                            path: recentChip.card.photo ?? ""
                                            radius: Theme.radiusNote + 1
                                            semanticLabel: "Foto aset"
                                        }
                                        CenterIcon {
                                            visible: (recentChip.card.photo ?? "").length === 0
                                            anchors.centerIn: parent
                                            name: recentChip.card.icon ?? ""
                                            tone: Theme.textOnDark
                                        }
                                    }
                                    Column {
                                        anchors.verticalCenter: parent.verticalCenter

                                        Label {
                                            text: recentChip.card.name ?? ""
                                            textFormat: Text.PlainText
                                            font: Theme.listTitle
                                            color: Theme.textOnDark
                                        }
                                        Label {
                                            text: recentChip.card.line ?? ""
                                            textFormat: Text.PlainText
                                            font: Theme.bodySmall
                                            color: Theme.textOnDarkMuted
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
            AssetScannerSheets {
                id: sheets

                scanner: scanner
            }
            AssetActionHost {
                actions: scanner.actions
                pages: pages
                onToast: (message, bad) => toasts.show(message, bad, "", null)
                onSheetClosed: scanner.resume()
            }
            ReminderFormHost {
                forms: scanner.reminders
                pages: pages
                onToast: (message, bad) => toasts.show(message, bad, "", null)
            }
            DeliveryOrderFlowHost {
                forms: scanner.orders
                pages: pages
                onToast: (message, bad) => toasts.show(message, bad, "", null)
            }
            FileOffer {
                id: offer

                onToast: (message, bad) => toasts.show(message, bad, "", null)
            }
            Component {
                id: newAssetForm

                FormPage {
                    id: shownForm

                    // A created asset opens on the form's place; leaving the form just closes it.
                    onClosed: {
                        pages.pop();
                        shownForm.destroy();
                    }
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
