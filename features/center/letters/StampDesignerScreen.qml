import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The role rows are delegates of a repeater, which reach the page's objects by id.
// qmllint disable unqualified

// The stamp designer: a new company stamp from the template, or the design, name, unit and
// holder roles of an existing one, over the server's preview of the design.
Rectangle {
    id: root

    property var route: ({})
    // The stamp record to change; empty for a new stamp.
    property var stamp: ({})
    // The state's maps, read through untyped properties: the linter cannot see their keys.
    readonly property var spec: designer.spec
    readonly property bool scanned: root.spec.shape === "upload"

    // The stamp was saved: the page has closed.
    signal saved

    color: VeltoColors.paper
    Component.onCompleted: designer.stamp = root.stamp
    Component.onDestruction: designer.close()

    StampDesignerState {
        id: designer

        objectName: "stampDesignerState"
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
        onSaved: {
            designer.close();
            root.saved();
            if (root.StackView.view)
                root.StackView.view.pop();
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: designer.isNew ? "Cap baru" : "Ubah cap"
        canGoBack: true
        onBack: {
            designer.close();
            if (root.StackView.view)
                root.StackView.view.pop();
        }
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: saveBar.top
        contentHeight: column.implicitHeight + 2 * Theme.spaceL
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        ColumnLayout {
            id: column

            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceM

            Rectangle {
                objectName: "previewBox"
                Layout.fillWidth: true
                Layout.preferredHeight: Theme.sizeDecorSmall * 11 / 12
                radius: Theme.radiusCard
                color: Theme.qrGround
                border.width: Theme.sizeHairline
                border.color: VeltoColors.line

                Label {
                    objectName: "scannedNote"
                    visible: root.scanned
                    anchors.fill: parent
                    anchors.margins: Theme.spaceL
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: "Cap pindaian diunggah & diolah lewat Velto Center web (hapus latar otomatis)."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: LettersUi.tone("frameNote")
                }
                Label {
                    objectName: "previewError"
                    visible: !root.scanned && designer.previewSource.length === 0 && designer.previewError.length > 0
                    anchors.fill: parent
                    anchors.margins: Theme.spaceL
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: designer.previewError
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: LettersUi.tone("frameError")
                }
                BusyIndicator {
                    anchors.centerIn: parent
                    visible: !root.scanned && designer.previewSource.length === 0 && designer.previewError.length === 0
                    running: visible
                }
                Image {
                    objectName: "stampPreview"
                    visible: !root.scanned && designer.previewSource.length > 0
                    anchors.centerIn: parent
                    width: parent.width - 2 * Theme.spaceL
                    height: Theme.sizeDecorSmall * 19 / 24
                    source: designer.previewSource
                    fillMode: Image.PreserveAspectFit
                    // The last picture stays while the next one is decoded.
                    cache: false
                    rotation: designer.previewRotation
                    Accessible.role: Accessible.Graphic
                    Accessible.name: "Pratinjau cap"
                }
            }
            KitTextField {
                objectName: "stampName"
                Layout.fillWidth: true
                label: "Nama cap"
                color: VeltoColors.text
                selectByMouse: true
                Component.onCompleted: text = designer.name
                onTextEdited: designer.name = text
            }
            KitTextField {
                objectName: "stampUnit"
                Layout.fillWidth: true
                label: "Unit pemilik"
                color: VeltoColors.text
                selectByMouse: true
                Component.onCompleted: text = designer.unit
                onTextEdited: designer.unit = text
            }
            StampDesignFields {
                visible: !root.scanned
                Layout.fillWidth: true
                designer: designer
            }
            CardSection {
                objectName: "roleCard"
                visible: designer.roleOptions.length > 0
                Layout.fillWidth: true
                title: "Peran pemegang cap"

                Label {
                    Layout.fillWidth: true
                    text: "Staf proyek dan viewer tidak pernah bisa memakai cap. Pengguna pemegang diatur di Velto Center web."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.captionRegular
                    color: VeltoColors.muted
                }
                Repeater {
                    model: designer.roleOptions

                    KitCheckRow {
                        id: roleRow

                        required property var modelData

                        objectName: "role_" + roleRow.modelData.slug
                        Layout.fillWidth: true
                        checked: roleRow.modelData.ticked
                        text: roleRow.modelData.name
                        subtitle: roleRow.modelData.subtitle ?? ""
                        onToggled: designer.setRole(roleRow.modelData.slug, roleRow.checked)
                    }
                }
            }
            StampLegalNote {
                Layout.fillWidth: true
            }
        }
    }
    BottomActionBar {
        id: saveBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        AccentButton {
            objectName: "saveStamp"
            width: parent.width
            height: Theme.sizeFilledButton
            glyph: "save"
            text: designer.isNew ? "Buat cap" : "Simpan (versi baru bila desain berubah)"
            enabled: !designer.saving
            busy: designer.saving
            onClicked: designer.save()
        }
    }
}
