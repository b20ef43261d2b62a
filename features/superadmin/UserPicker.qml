import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Superadmin

// qmllint disable

// The user picker: a search over the system's users in a bottom sheet; closes with the chosen
// user's record (undefined when dismissed).
VeltoSheet {
    id: root

    objectName: "userPicker"
    onAboutToShow: {
        field.text = "";
        users.search("");
        field.forceActiveFocus();
    }
    onClosed: users.cancel()

    SuperadminLoad {
        id: users

        kind: "users"
    }
    ColumnLayout {
        width: parent ? parent.width : 0
        spacing: Theme.spaceS

        KitTextField {
            id: field

            objectName: "userPickerSearch"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            hint: "Nama atau email"
            glyph: "search"
            onTextEdited: users.search(field.text)
        }
        ProgressBar {
            Layout.fillWidth: true
            Layout.preferredHeight: 2
            indeterminate: true
            visible: users.loading
        }
        Repeater {
            model: Array.isArray(users.data) ? users.data : []

            delegate: KitItemDelegate {
                id: userRow

                required property var modelData

                objectName: "userRow_" + String(userRow.modelData.sub ?? "")
                Layout.fillWidth: true
                Accessible.name: String(userRow.modelData.name ?? "")
                onClicked: root.closeWith(userRow.modelData)
                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    AvatarCircle {
                        size: 36
                        initials: SuperadminUi.initials(userRow.modelData.name)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: String(userRow.modelData.name ?? "")
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.text
                            font: Theme.listTitle
                        }
                        Label {
                            Layout.fillWidth: true
                            text: SuperadminUi.userLine(userRow.modelData)
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: VeltoColors.muted
                            font: Theme.bodySmall
                        }
                    }
                }
            }
        }
        Label {
            objectName: "userPickerEmpty"
            Layout.fillWidth: true
            Layout.margins: Theme.spaceL
            visible: !users.loading && (!Array.isArray(users.data) || users.data.length === 0)
            horizontalAlignment: Text.AlignHCenter
            text: "Tidak ada pengguna yang cocok."
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.bodyMedium
        }
        Item {
            Layout.preferredHeight: Theme.spaceL
        }
    }
}
