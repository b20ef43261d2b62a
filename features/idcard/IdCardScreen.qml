import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.IdCard

// qmllint disable

// One digital ID card: the own card, or a colleague's (query "sub" and "name") for HR. The card
// turns over to its QR, the page warns about missing data and exports the card; a colleague's
// card also lists its printed cards and offers the sealed print.
Rectangle {
    id: root

    required property var route
    property alias card: page

    objectName: "idCardScreen"
    color: VeltoColors.paper
    Component.onCompleted: page.load(false)
    Component.onDestruction: page.leave()

    IdCardScreenState {
        id: page

        sub: root.route && root.route.args && root.route.args.sub !== undefined ? String(root.route.args.sub) : ""
        name: root.route && root.route.args && root.route.args.name !== undefined ? String(root.route.args.name) : ""
        onSealPickerRequested: options => seals.show(options)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: page.title
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()

        RoundIconButton {
            visible: page.scanAction
            glyph: "qr_code_scanner"
            tooltip: "Pindai ID Card"
            fill: Theme.transparent
            onClicked: page.openScanner()
        }
    }
    BusyIndicator {
        anchors.centerIn: parent
        visible: page.loading && !page.hasCard
        running: visible
    }
    ErrorNote {
        objectName: "idCardError"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        visible: !page.hasCard && !page.loading && page.errorText !== ""
        error: page.errorText
        canRetry: true
        onRetry: page.load(false)
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: page.hasCard
        contentWidth: width
        contentHeight: column.implicitHeight + Theme.spaceL + Theme.spaceXxxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        interactive: !cardView.dragging
        ScrollBar.vertical: ScrollBar {
        }
        PullToRefresh {
            target: flick
            onTriggered: page.load(true)
        }

        ContentWidth {
            y: Theme.spaceL
            width: flick.width
            maximumWidth: Theme.sizeColumnWidth

            ColumnLayout {
                id: column

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                // A positioner, not the layout: these items are made anew whenever the data
                // reloads, and a Qt 6.4 layout moved while its Repeater replaces its items reads an
                // item already being destroyed (a crash).
                Column {
                    id: bannerCardsBox

                    Layout.fillWidth: true
                    visible: bannerCards.count > 0
                    spacing: Theme.spaceM

                    Repeater {
                        id: bannerCards

                        model: page.banners

                        IdCardBanner {
                            required property var modelData

                            width: bannerCardsBox.width
                            banner: modelData
                            onActivated: action => {
                                if (action === "photo")
                                    editor.open();
                                else
                                    page.openPersonalData();
                            }
                        }
                    }
                }
                IdCardFlipView {
                    id: cardView

                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: Theme.spaceS
                    card: page
                    cardWidth: IdCardUi.cardWidth(flick.width, root.height - bar.height)
                }
                SegmentedControl {
                    objectName: "idCardSide"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 240
                    Layout.topMargin: Theme.spaceS
                    options: [{
                            "value": false,
                            "label": "Depan",
                            "glyph": "badge"
                        }, {
                            "value": true,
                            "label": "QR",
                            "glyph": "qr_code_2"
                        }]
                    value: page.back
                    onSelected: value => cardView.showSide(value)
                }
                Label {
                    objectName: "idCardHint"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: page.hint
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
                AccentButton {
                    objectName: "idCardExport"
                    Layout.fillWidth: true
                    visible: page.canPrint
                    text: page.busy ? "Menyiapkan…" : "Simpan / Bagikan"
                    glyph: "share"
                    busy: page.busy
                    onClicked: exportSheet.open()
                }
                IdPrintedCards {
                    Layout.fillWidth: true
                    visible: !page.own && hasRows
                    sub: page.sub
                    version: page.printedVersion
                }
                IdCardHowTo {
                    Layout.fillWidth: true
                }
            }
        }
    }
    IdCardExportSheet {
        id: exportSheet

        parent: Overlay.overlay
        note: page.exportNote
        own: page.own
        onFinished: value => {
            if (value !== undefined)
                page.chooseExport(value);
        }
    }
    IdSealPickerSheet {
        id: seals

        parent: Overlay.overlay
        onFinished: value => {
            if (value === undefined)
                page.pickSeals(-1, -1);
            else
                page.pickSeals(value.stamp, value.signature);
        }
    }
    // The profile editor above the whole window; the card reloads when it closes.
    Popup {
        id: editor

        parent: Overlay.overlay
        x: 0
        y: 0
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        modal: true
        padding: 0
        closePolicy: Popup.CloseOnEscape
        onOpened: editorLoader.source = "qrc:/qt/qml/Velto/Profile/ProfileEditScreen.qml"
        onClosed: {
            editorLoader.source = "";
            page.load(true);
        }

        background: Rectangle {
            color: VeltoColors.paper
        }
        contentItem: Loader {
            id: editorLoader

            focus: true
        }

        Connections {
            target: editorLoader.item
            ignoreUnknownSignals: true

            function onCloseRequested() {
                editor.close();
            }
        }
    }
}
