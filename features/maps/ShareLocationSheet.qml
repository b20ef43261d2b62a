pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Maps

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// A place sent to a chat conversation, handed to another program or its coordinates copied.
Popup {
    id: root

    required property ShareLocationSheetState sheet

    objectName: "shareLocationSheet"
    parent: Overlay.overlay
    modal: true
    x: (parent ? parent.width - root.width : 0) / 2
    y: parent ? parent.height - root.height : 0
    width: parent ? Math.min(parent.width, Theme.sizeSheetWidth) : Theme.sizeSheetWidth
    height: parent ? parent.height * 0.78 : implicitHeight
    leftPadding: Theme.spaceL
    rightPadding: Theme.spaceL
    topPadding: Theme.spaceM
    bottomPadding: Theme.spaceL
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: root.sheet.load()
    onClosed: root.destroy()

    Overlay.modal: Rectangle {
        color: VeltoColors.scrim
    }
    background: Rectangle {
        color: VeltoColors.surface2
        radius: Theme.radiusSheet
    }

    Connections {
        target: root.sheet

        function onDone() {
            root.close();
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spaceM

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            Rectangle {
                implicitWidth: Theme.sizeIconLarge
                implicitHeight: Theme.sizeIconLarge
                radius: Theme.radiusSmall
                color: VeltoColors.tabSoft

                KitIcon {
                    anchors.centerIn: parent
                    glyph: "location_on"
                    tone: VeltoColors.tabDark
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: root.sheet.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.titleMediumBold
                    color: VeltoColors.text
                    Accessible.role: Accessible.Heading
                    Accessible.name: root.sheet.title
                }
                Label {
                    Layout.fillWidth: true
                    text: root.sheet.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            KitButton {
                Layout.fillWidth: true
                text: "Aplikasi lain"
                glyph: Theme.iconShare
                onClicked: root.sheet.shareOther()
            }
            KitButton {
                Layout.fillWidth: true
                text: "Salin koordinat"
                glyph: "content_copy"
                onClicked: root.sheet.copy()
            }
        }
        TextField {
            objectName: "shareLocationSearch"
            Layout.fillWidth: true
            placeholderText: "Kirim ke percakapan VeChat"
            Accessible.name: "Kirim ke percakapan VeChat"
            leftPadding: Theme.spaceXxl + Theme.spaceS
            inputMethodHints: Qt.ImhNoPredictiveText
            onTextChanged: root.sheet.setSearch(text)

            KitIcon {
                anchors.left: parent.left
                anchors.leftMargin: Theme.spaceS
                anchors.verticalCenter: parent.verticalCenter
                glyph: "search"
                tone: VeltoColors.muted
            }
        }
        SkeletonList {
            Layout.fillWidth: true
            visible: root.sheet.loading
            rowCount: 4
        }
        ErrorNote {
            Layout.fillWidth: true
            visible: !root.sheet.loading && root.sheet.errorText.length > 0
            error: root.sheet.errorText
        }
        EmptyNote {
            Layout.fillWidth: true
            visible: !root.sheet.loading && root.sheet.errorText.length === 0 && root.sheet.rows.length === 0
            glyph: "forum"
            title: root.sheet.emptyTitle
            message: root.sheet.emptyMessage
        }
        ListView {
            objectName: "shareLocationList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !root.sheet.loading && root.sheet.rows.length > 0
            clip: true
            model: root.sheet.rows

            delegate: ItemDelegate {
                id: row

                required property var modelData

                width: ListView.view.width
                enabled: !root.sheet.sending
                Accessible.name: row.modelData.name
                onClicked: root.sheet.send(row.modelData.id)

                background: Rectangle {
                    radius: Theme.radiusSmall
                    color: row.hovered || row.visualFocus ? VeltoColors.paper2 : Theme.transparent
                }

                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    AvatarCircle {
                        size: 40
                        initials: row.modelData.initial
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.titleSmall
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.subtitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                    }
                    KitIcon {
                        visible: !row.modelData.sending
                        glyph: "send"
                        tone: VeltoColors.tabDark
                        Accessible.name: "Kirim"
                    }
                    ArcSpinner {
                        visible: row.modelData.sending
                        implicitWidth: Theme.sizeIcon
                        implicitHeight: Theme.sizeIcon
                        Accessible.name: "Mengirim"
                    }
                }
            }
        }
    }
}
