pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// The attendance statement: the active text and its versions; an admin whom the server allows
// saves a change as a new version.
Item {
    id: root

    property bool isAdmin: false

    signal toast(string message, bool bad)

    // Loads the statement and opens the sheet over it.
    function show() {
        tos.isAdmin = root.isAdmin;
        tos.load();
    }

    TosState {
        id: tos

        objectName: "tosState"
        onToast: (message, bad) => root.toast(message, bad)
        onOpened: {
            titleField.text = tos.title;
            bodyField.text = tos.text;
            sheet.open();
        }
    }
    VeltoSheet {
        id: sheet

        objectName: "tosSheet"
        parent: Overlay.overlay
        title: "Pernyataan presensi"
        onFinished: value => {
            if (value === true)
                tos.save(titleField.text, bodyField.text);
        }

        Flickable {
            width: sheet.width
            height: Math.min(content.implicitHeight + Theme.spaceXl, (sheet.parent ? sheet.parent.height : 800) * 0.8)
            implicitHeight: height
            contentHeight: content.implicitHeight + Theme.spaceXl
            clip: true

            ColumnLayout {
                id: content

                x: Theme.spaceXl
                width: parent.width - 2 * Theme.spaceXl
                spacing: Theme.spaceM

                Label {
                    objectName: "tosExplanation"
                    Layout.fillWidth: true
                    text: tos.explanation
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                    wrapMode: Text.Wrap
                }
                Label {
                    text: "Judul"
                    textFormat: Text.PlainText
                    font: Theme.fieldLabel
                    color: VeltoColors.muted
                }
                TextField {
                    id: titleField

                    objectName: "tosTitle"
                    Layout.fillWidth: true
                    readOnly: !tos.canEdit
                    maximumLength: 150
                    Accessible.name: "Judul"
                }
                Label {
                    Layout.alignment: Qt.AlignRight // qmllint disable
                    text: titleField.length + "/150"
                    textFormat: Text.PlainText
                    font: Theme.helper
                    color: VeltoColors.muted
                }
                Label {
                    text: "Isi pernyataan"
                    textFormat: Text.PlainText
                    font: Theme.fieldLabel
                    color: VeltoColors.muted
                }
                TextArea {
                    id: bodyField

                    objectName: "tosBody"
                    // Tab and Shift+Tab move on, as from a line field: the text holds no tab characters.
                    Keys.onTabPressed: event => {
                        event.accepted = true;
                        bodyField.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason); // qmllint disable
                    }
                    Keys.onBacktabPressed: event => {
                        event.accepted = true;
                        bodyField.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason); // qmllint disable
                    }
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(Math.max(implicitHeight, bodyField.font.pixelSize * 1.5 * 6), bodyField.font.pixelSize * 1.5 * 14)
                    readOnly: !tos.canEdit
                    wrapMode: TextEdit.Wrap
                    Accessible.name: "Isi pernyataan"
                    // At most 4000 characters.
                    onTextChanged: {
                        if (bodyField.length > 4000)
                            bodyField.remove(4000, bodyField.length);
                    }
                }
                Label {
                    Layout.alignment: Qt.AlignRight // qmllint disable
                    text: bodyField.length + "/4000"
                    textFormat: Text.PlainText
                    font: Theme.helper
                    color: VeltoColors.muted
                }
                Label {
                    visible: tos.history.length > 0
                    text: "Riwayat versi"
                    textFormat: Text.PlainText
                    font: Theme.titleSmall
                    color: VeltoColors.text
                }
                Column {
                    Layout.fillWidth: true

                    Repeater {
                        model: tos.history

                        delegate: Label {
                            required property string modelData

                            objectName: "tosVersion"
                            width: parent ? parent.width : 0
                            text: modelData
                            textFormat: Text.PlainText
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                            elide: Text.ElideRight
                        }
                    }
                }
                AccentButton {
                    objectName: "tosSave"
                    visible: tos.canEdit
                    Layout.fillWidth: true
                    glyph: "save"
                    text: "Simpan sebagai versi baru"
                    onClicked: sheet.closeWith(true)
                }
                KitButton {
                    objectName: "tosClose"
                    visible: !tos.canEdit
                    Layout.fillWidth: true
                    text: "Tutup"
                    onClicked: sheet.closeWith(false)
                }
            }
        }
    }
}
