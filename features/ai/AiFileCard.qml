import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// A file the AI produced: its kind icon, name and meta line; a tap opens it.
AbstractButton {
    id: root

    required property var file

    signal open
    // The file menu's entries: another program, the office editor in the browser, share.
    signal openWith
    signal edit
    signal share

    readonly property color tone: {
        switch (root.file.tone) {
        case "word":
            return Theme.aiFileWord;
        case "excel":
            return Theme.aiFileExcel;
        case "slides":
            return Theme.aiFileSlides;
        case "bad":
            return VeltoColors.bad;
        case "purple":
            return VeltoColors.accentCenter;
        default:
            return VeltoColors.kraftDark;
        }
    }

    objectName: "aiFileCard"
    implicitHeight: row.implicitHeight + Theme.spaceM * 2
    Accessible.name: "Buka " + root.file.name + ", " + root.file.meta
    onClicked: root.open()
    onPressAndHold: fileMenu.open()

    // At a desk the right button opens the file menu, as a long press does.
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: fileMenu.open()
    }
    background: Rectangle {
        radius: Theme.radiusControl
        color: VeltoColors.surface
        border.color: VeltoColors.line
        border.width: Theme.sizeHairline
    }
    contentItem: Item {
        RowLayout {
            id: row

            x: Theme.spaceM
            y: Theme.spaceM
            width: parent.width - Theme.spaceM * 2
            spacing: Theme.spaceM
            Rectangle {
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                radius: Theme.radiusNote
                color: Qt.alpha(root.tone, 0.12)
                KitIcon {
                    anchors.centerIn: parent
                    glyph: root.file.icon
                    size: 24
                    tone: root.tone
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs
                Text {
                    Layout.fillWidth: true
                    text: root.file.name
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: VeltoColors.text
                    font: Theme.titleSmall
                }
                Text {
                    Layout.fillWidth: true
                    text: root.file.meta
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: VeltoColors.muted
                    font: Theme.captionRegular
                }
            }
            IconToolButton {
                objectName: "aiFileShare"
                glyph: "share"
                tooltip: "Bagikan"
                onClicked: root.share()
            }
            IconToolButton {
                objectName: "aiFileMore"
                glyph: "more_vert"
                tooltip: "Opsi lain"
                onClicked: fileMenu.open()
            }
        }
    }
    // Each entry closes the sheet first and then acts through the card.
    VeltoSheet {
        id: fileMenu

        objectName: "aiFileMenu"
        parent: Overlay.overlay

        ColumnLayout {
            width: parent ? parent.width : 0
            spacing: 0

            Text {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                Layout.bottomMargin: Theme.spaceS
                text: root.file.name
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: VeltoColors.text
                font: Theme.titleMediumBold
                Accessible.role: Accessible.Heading
            }
            MenuRow {
                Layout.fillWidth: true
                visible: root.file.driveFileId !== ""
                glyph: "folder_open"
                tone: VeltoColors.accentAi
                title: "Buka di Velto Duz"
                subtitle: "Tersimpan di VelDrive"
                tappable: true
                onActivated: {
                    fileMenu.close();
                    root.open();
                }
            }
            MenuRow {
                Layout.fillWidth: true
                glyph: "open_in_new"
                title: "Buka dengan aplikasi lain"
                tappable: true
                onActivated: {
                    fileMenu.close();
                    root.openWith();
                }
            }
            MenuRow {
                Layout.fillWidth: true
                visible: root.file.officeOpenUrl !== ""
                glyph: "edit"
                title: "Sunting di ONLYOFFICE (browser)"
                tappable: true
                onActivated: {
                    fileMenu.close();
                    root.edit();
                }
            }
            MenuRow {
                Layout.fillWidth: true
                glyph: "share"
                title: "Bagikan / simpan"
                tappable: true
                last: true
                onActivated: {
                    fileMenu.close();
                    root.share();
                }
            }
            Item {
                Layout.preferredHeight: Theme.spaceL
            }
        }
    }
}
