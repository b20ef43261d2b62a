import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Velto.Center
import Velto.Core
import Velto.Widgets

// The proof of a tax record: its thumbnail and name with "Lihat / bagikan", replaced or deleted
// by those who may edit; an upload tile when there is none.
CardSection {
    id: root

    // {exists, name, image, path}
    property var proof: ({})
    property bool canEdit: false
    property bool busy: false

    signal openProof
    signal upload
    signal removeProof

    title: "Bukti"
    trailing: root.canEdit && root.proof.exists ? replaceButton : null

    Component {
        id: replaceButton

        TextLinkButton {
            objectName: "taxProofReplace"
            text: "Ganti"
            enabled: !root.busy // qmllint disable
            onClicked: root.upload() // qmllint disable
        }
    }
    RowLayout {
        visible: root.proof.exists === true
        width: parent.width
        spacing: Theme.spaceM

        Item {
            Layout.preferredWidth: 72
            Layout.preferredHeight: 72
            Accessible.role: Accessible.Button
            Accessible.name: "Lihat bukti"

            ProtectedImage {
                visible: root.proof.image === true
                anchors.fill: parent
                path: root.proof.image ? root.proof.path : ""
                radius: Theme.radiusControl
            }
            Rectangle {
                visible: root.proof.image !== true
                anchors.fill: parent
                radius: Theme.radiusControl
                color: VeltoColors.badSoft

                KitIcon {
                    anchors.centerIn: parent
                    glyph: "picture_as_pdf"
                    tone: VeltoColors.bad
                }
            }
            TapHandler {
                onTapped: root.openProof()
            }
        }
        ColumnLayout {
            Layout.fillWidth: true

            Label {
                Layout.fillWidth: true
                text: root.proof.name ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.listTitle
                color: VeltoColors.text
            }
            KitButton {
                text: "Lihat / bagikan"
                glyph: "visibility"
                onClicked: root.openProof()
            }
        }
        KitToolButton {
            visible: root.canEdit
            enabled: !root.busy
            ToolTip.text: "Hapus bukti"
            ToolTip.visible: hovered
            Accessible.name: "Hapus bukti"
            onClicked: root.removeProof()

            contentItem: KitIcon {
                glyph: "delete"
                tone: VeltoColors.bad
            }
        }
    }
    // A button, so that Tab reaches it and Space or Enter picks the file as a click does.
    T.AbstractButton {
        id: uploadTile

        objectName: "proofUpload"
        // The template takes no size of its own from what it holds.
        implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
        implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
        visible: root.proof.exists !== true && root.canEdit
        enabled: !root.busy
        width: parent.width
        padding: Theme.spaceL
        Accessible.role: Accessible.Button
        Accessible.name: "Unggah bukti potong / setor / lapor"
        Keys.onReturnPressed: uploadTile.clicked()
        Keys.onEnterPressed: uploadTile.clicked()
        onClicked: root.upload()

        background: Rectangle {
            radius: Theme.radiusControl
            color: VeltoColors.tabSoft
            border.width: 1
            border.color: VeltoColors.tint(CenterUi.tone("accent"), 0.35)
        }
        contentItem: RowLayout {
            spacing: Theme.spaceM

            KitIcon {
                glyph: "upload"
                tone: CenterUi.tone("accent")
            }
            Column {
                Layout.fillWidth: true

                Label {
                    text: "Unggah bukti potong / setor / lapor"
                    textFormat: Text.PlainText
                    font: Theme.listTitle
                    color: VeltoColors.text
                }
                Label {
                    text: "Foto atau PDF, maks. 10 MB"
                    textFormat: Text.PlainText
                    font: Theme.captionRegular
                    color: VeltoColors.muted
                }
            }
        }
    }
    Label {
        visible: root.proof.exists !== true && !root.canEdit
        text: "Belum ada bukti."
        textFormat: Text.PlainText
        font: Theme.bodyCompact
        color: VeltoColors.muted
    }
}
