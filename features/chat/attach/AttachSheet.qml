pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// The paper-clip sheet: round coloured items, each sharing one kind of thing. A tap closes the
// sheet first and then runs the item; the place and drive document sheets open from here.
Popup {
    id: root

    required property ConversationScreenState conv

    signal stickerRequested

    // Runs one item's action without the sheet (the composer's camera button).
    function run(action: string) {
        attach.run(action);
    }

    objectName: "attachSheet"
    parent: Overlay.overlay
    modal: true
    x: (parent ? parent.width - root.width : 0) / 2
    y: parent ? parent.height - root.height : 0
    width: parent ? Math.min(parent.width, Theme.sizeSheetWidth) : Theme.sizeSheetWidth
    height: parent ? Math.min(parent.height, column.implicitHeight + topPadding + bottomPadding) : implicitHeight
    leftPadding: Theme.spaceL
    rightPadding: Theme.spaceL
    topPadding: Theme.spaceM
    bottomPadding: Theme.spaceXl
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    Overlay.modal: Rectangle {
        color: VeltoColors.scrim
    }
    background: Rectangle {
        color: VeltoColors.surface2
        radius: Theme.radiusSheet
    }

    AttachSheetState {
        id: attach

        conv: root.conv
        onLocationRequested: place.start()
        onDocumentRequested: documents.open()
        onContactRequested: contacts.open()
        onStickerRequested: root.stickerRequested()
    }
    LocationSheetState {
        id: place

        onChosen: (body, metadata) => root.conv.sendShared("location", body, metadata)
    }

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        spacing: Theme.spaceM

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
        }
        // Items 6 apart in a row, rows 16 apart.
        Grid {
            Layout.fillWidth: true
            columns: Math.max(1, Math.floor((width + columnSpacing) / (80 + columnSpacing)))
            columnSpacing: 6
            rowSpacing: 16

            Repeater {
                model: attach.items

                ItemDelegate {
                    id: entry

                    required property var modelData

                    objectName: "attach_" + modelData.action
                    width: 80
                    padding: 0
                    topPadding: Theme.spaceXs
                    bottomPadding: Theme.spaceS
                    Accessible.name: modelData.label
                    onClicked: {
                        root.close();
                        attach.run(modelData.action);
                    }
                    background: null
                    contentItem: ColumnLayout {
                        spacing: 6

                        Item {
                            Layout.alignment: Qt.AlignHCenter
                            implicitWidth: 56
                            implicitHeight: 56

                            SoftShadow {
                                anchors.fill: parent
                                radius: 28
                                blur: 8
                                offsetY: 3
                                color: entry.modelData.colour
                                strength: VeltoColors.isDark ? 0.18 : 0.3
                            }
                            // From the colour lifted towards white at the top left to the colour
                            // itself at the bottom right.
                            Shape {
                                anchors.fill: parent

                                ShapePath {
                                    strokeWidth: -1
                                    fillGradient: LinearGradient {
                                        x1: 0
                                        y1: 0
                                        x2: 56
                                        y2: 56
                                        GradientStop {
                                            position: 0
                                            color: Qt.tint(entry.modelData.colour, Theme.fade(Theme.white, 0.18))
                                        }
                                        GradientStop {
                                            position: 1
                                            color: entry.modelData.colour
                                        }
                                    }
                                    PathAngleArc {
                                        centerX: 28
                                        centerY: 28
                                        radiusX: 28
                                        radiusY: 28
                                        startAngle: 0
                                        sweepAngle: 360
                                    }
                                }
                            }
                            KitIcon {
                                anchors.centerIn: parent
                                glyph: entry.modelData.glyph
                                size: 26
                                tone: Theme.lightInk
                            }
                        }
                        Label {
                            Layout.fillWidth: true
                            text: entry.modelData.label
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font: Theme.bodySmall
                            color: VeltoColors.text
                        }
                    }
                }
            }
        }
    }

    LocationSheet {
        sheet: place
    }
    DocumentPickerState {
        id: documentSearch

        onChosen: (body, metadata) => {
            documents.close();
            root.conv.sendShared("document", body, metadata);
        }
    }
    SearchPickerSheet {
        id: documents

        objectName: "documentPicker"
        picker: documentSearch
        glyph: "folder"
        rowGlyph: "description"
        heading: "Dokumen VelDrive"
        line: "Cari dan bagikan tanpa meninggalkan chat"
        hint: "Cari nama, tag, atau isi dokumen…"
        emptyTitle: "Tidak ada dokumen yang cocok"
        emptyLine: "Coba kata kunci lain."
        fillHeight: true
    }
    // "Bagikan kontak": the new-chat screen in its pick mode, as a page over the window. The page
    // comes by its address: this file's components are bound to it, and a loader cannot create a
    // bound component.
    Popup {
        id: contacts

        // A page over the window, on an opaque ground of its own: the style draws one through a
        // shadow effect that the software renderer leaves out.
        background: Rectangle {
            color: VeltoColors.paper
        }

        objectName: "contactPicker"
        parent: Overlay.overlay
        modal: true
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        padding: 0
        closePolicy: Popup.CloseOnEscape
        onAboutToShow: contactPage.setSource(Qt.resolvedUrl("../NewChatScreen.qml"), {
            "pick": true
        })
        onClosed: contactPage.source = ""

        Loader {
            id: contactPage

            anchors.fill: parent
        }
        Connections {
            target: contactPage.item

            function onPicked(body, metadata) {
                contacts.close();
                root.conv.sendShared("employee", body, metadata);
            }
            function onCancelled() {
                contacts.close();
            }
        }
    }
}
