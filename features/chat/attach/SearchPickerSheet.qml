pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// A searching sheet: its header, a search field focused at once, and the rows found; a row's tap
// hands its entry to the picker, which closes the sheet with it.
Popup {
    id: root

    required property SearchPickerState picker
    property string glyph
    property string rowGlyph
    property string heading
    property string line
    property string hint
    property string emptyTitle
    property string emptyLine
    property bool fillHeight: false
    // The picker's state, read through these so that a picker its owner has let go (the sheet
    // and its rows outlive it for a moment) reads as nothing found.
    readonly property bool loading: root.picker ? root.picker.loading : false
    readonly property var rows: root.picker ? root.picker.rows : []

    parent: Overlay.overlay
    modal: true
    x: (parent ? parent.width - root.width : 0) / 2
    y: parent ? parent.height - root.height : 0
    width: parent ? Math.min(parent.width, Theme.sizeSheetWidth) : Theme.sizeSheetWidth
    height: parent ? parent.height * 0.75 : 480
    leftPadding: Theme.spaceL
    rightPadding: Theme.spaceL
    topPadding: Theme.spaceM
    bottomPadding: Theme.spaceM
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: {
        field.text = "";
        if (root.picker)
            root.picker.start();
        field.forceActiveFocus();
    }

    Overlay.modal: Rectangle {
        color: VeltoColors.scrim
    }
    background: Rectangle {
        color: VeltoColors.surface2
        radius: Theme.radiusSheet
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spaceS

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
        }
        RowLayout {
            spacing: Theme.spaceS
            Rectangle {
                implicitWidth: 40
                implicitHeight: 40
                radius: 12
                color: VeltoColors.infoSoft
                KitIcon {
                    anchors.centerIn: parent
                    glyph: root.glyph
                    tone: VeltoColors.info
                }
            }
            ColumnLayout {
                spacing: 0
                Label {
                    text: root.heading
                    textFormat: Text.PlainText
                    font: Theme.titleMediumBold
                    color: VeltoColors.text
                    Accessible.role: Accessible.Heading
                }
                Label {
                    visible: root.line.length > 0
                    text: root.line
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
        }
        TextField {
            id: field

            objectName: "pickerSearch"
            Layout.fillWidth: true
            placeholderText: root.hint
            inputMethodHints: Qt.ImhNoPredictiveText
            leftPadding: 40
            onTextChanged: {
                if (root.picker)
                    root.picker.setText(text);
            }
            KitIcon {
                anchors.left: parent.left
                anchors.leftMargin: Theme.spaceS
                anchors.verticalCenter: parent.verticalCenter
                glyph: "search"
                tone: VeltoColors.muted
            }
        }
        ProgressBar {
            Layout.fillWidth: true
            Layout.preferredHeight: 2
            visible: root.loading && root.rows.length > 0
            indeterminate: true
            Material.accent: Theme.accent
        }
        SkeletonList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.loading && root.rows.length === 0
            rowCount: 4
        }
        EmptyNote {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !root.loading && root.rows.length === 0
            glyph: "search_off"
            title: root.emptyTitle
            message: root.emptyLine
        }
        ListView {
            objectName: "pickerRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.rows.length > 0
            clip: true
            model: root.rows
            delegate: KitItemDelegate {
                id: row

                required property var modelData
                required property int index

                objectName: "pickerRow_" + (row.modelData.title ?? "")
                width: ListView.view.width
                onClicked: {
                    if (root.picker)
                        root.picker.choose(row.index);
                }
                contentItem: RowLayout {
                    spacing: Theme.spaceS
                    Rectangle {
                        implicitWidth: 40
                        implicitHeight: 40
                        radius: 10
                        color: VeltoColors.infoSoft
                        Accessible.ignored: true
                        KitIcon {
                            anchors.centerIn: parent
                            glyph: root.rowGlyph
                            tone: VeltoColors.info
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.weight: Font.DemiBold
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: row.modelData.line
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                    }
                    KitIcon {
                        glyph: Theme.iconSend
                        size: 20
                        tone: Theme.accent
                        Accessible.ignored: false
                        Accessible.name: "Bagikan"
                    }
                }
                // Rows are parted by a line that starts under the text, clear of the icon.
                Rectangle {
                    anchors.bottom: parent.bottom
                    x: 64
                    width: row.width - 64
                    height: 1
                    visible: row.index < row.ListView.view.count - 1
                    color: VeltoColors.lineSoft
                }
            }
        }
    }
}
