pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// "Pilih grup VeChat": the user's group chats; choosing one gives it as an audience.
VeltoSheet {
    id: root

    // A group was chosen, as an audience {type: "conversation", ref, label}.
    signal picked(var audience)

    function pick() {
        groups.reload();
        root.open();
    }

    objectName: "groupPicker"
    title: "Pilih grup VeChat"
    onFinished: value => {
        if (value !== undefined && value !== null)
            root.picked(value);
    }

    GroupPickerState {
        id: groups
    }
    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceM

        ErrorNote {
            Layout.fillWidth: true
            visible: groups.view === "error"
            error: groups.error
            canRetry: true
            onRetry: groups.retry()
        }
        SkeletonList {
            Layout.fillWidth: true
            visible: groups.view === "loading"
            rowCount: 4
        }
        EmptyNote {
            Layout.fillWidth: true
            visible: groups.view === "data" && (groups.data ?? []).length === 0
            glyph: "forum"
            title: "Belum ada grup"
        }
        ListView {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, root.parent ? root.parent.height * 0.6 : contentHeight)
            visible: groups.view === "data"
            clip: true
            model: groups.data ?? []

            delegate: ItemDelegate {
                id: row

                required property var modelData

                width: ListView.view.width
                Accessible.name: row.modelData.label
                onClicked: root.closeWith(row.modelData)

                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    KitIcon {
                        glyph: "forum"
                        tone: VeltoColors.ink3
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.modelData.label
                        textFormat: Text.PlainText
                        font: Theme.titleSmall
                        color: VeltoColors.text
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
