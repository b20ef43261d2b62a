import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Profile

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// The devices signed in to the account; every device but this one can be revoked.
ColumnLayout {
    id: root

    required property ProfileScreenState state

    property string pendingId

    spacing: 0

    SkeletonList {
        Layout.fillWidth: true
        visible: root.state.devicesLoading
        rowCount: 2
    }
    ErrorNote {
        objectName: "devicesError"
        Layout.fillWidth: true
        visible: !root.state.devicesLoading && root.state.devicesError.length > 0
        error: root.state.devicesError
        canRetry: true
        onRetry: root.state.loadDevices()
    }
    SoftCard {
        objectName: "devicesCard"
        Layout.fillWidth: true
        visible: !root.state.devicesLoading && root.state.devicesError.length === 0

        Column {
            width: parent.width

            Repeater {
                model: root.state.devices

                MenuRow {
                    id: device

                    required property var modelData
                    required property int index

                    width: parent.width
                    glyph: device.modelData.glyph
                    tone: device.modelData.current ? VeltoColors.ok : VeltoColors.info
                    title: device.modelData.title
                    subtitle: device.modelData.subtitle
                    last: device.index === root.state.devices.length - 1
                    trailing: device.modelData.current ? activeChip : revokeButton

                    Component {
                        id: activeChip

                        Badge2 {
                            text: "Aktif"
                            tone: VeltoColors.ok
                        }
                    }
                    Component {
                        id: revokeButton

                        KitToolButton {
                            contentItem: KitIcon {
                                glyph: Theme.iconLogout
                                size: Theme.sizeIcon
                                tone: VeltoColors.bad
                            }
                            ToolTip.visible: hovered
                            ToolTip.text: "Cabut"
                            Accessible.name: "Cabut"
                            onClicked: {
                                root.pendingId = device.modelData.id;
                                confirm.title = root.state.revokeTitle(device.modelData.id);
                                confirm.open();
                            }
                        }
                    }
                }
            }
        }
    }

    ConfirmDialog {
        id: confirm

        parent: Overlay.overlay

        message: "Perangkat itu akan keluar dan harus masuk ulang."
        confirmLabel: "Cabut"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                root.state.revoke(root.pendingId);
        }
    }
}
