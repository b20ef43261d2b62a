import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The letterhead cards are delegates of a repeater, which reach the page's objects by id.
// qmllint disable unqualified

// "Kop surat PDF": the identity printed on letter PDFs and the logo of each letterhead.
Rectangle {
    id: root

    property var route: ({})
    // The state's map, read through an untyped property: the linter cannot see its keys.
    readonly property var failure: heads.failure
    property string chosen

    color: VeltoColors.paper
    Component.onCompleted: heads.reload()

    LetterheadsPdfState {
        id: heads

        objectName: "letterheadsState"
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
        onFormRequested: form => root.StackView.view.push(formPage.createObject(null, {
                "form": form
            }))
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Kop surat PDF"
        canGoBack: true
        onBack: {
            if (root.StackView.view)
                root.StackView.view.pop();
        }
    }
    SkeletonList {
        visible: heads.loading && !heads.loaded
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        rowCount: 3
    }
    CenterErrorView {
        visible: !heads.loading && !heads.loaded && root.failure.kind !== undefined
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        failure: heads.failure
        canRetry: true
        onRetry: heads.reload()
    }
    Flickable {
        id: flick

        visible: heads.loaded
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + Theme.spaceS + Theme.spaceXxxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        PullToRefresh {
            parent: flick.parent
            target: flick
            running: heads.loading
            onTriggered: heads.reload()
        }
        ColumnLayout {
            id: column

            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceM

            EmptyNote {
                visible: heads.cards.length === 0
                Layout.fillWidth: true
                glyph: "web_asset"
                title: "Belum ada kop surat"
                message: "Kop dibuat dari menu Template kop surat aset di versi web."
            }
            Repeater {
                model: heads.cards

                CardSection {
                    id: card

                    required property var modelData

                    objectName: "letterheadCard"
                    Layout.fillWidth: true
                    title: card.modelData.title
                    trailing: RoundIconButton {
                        glyph: "more_vert"
                        fill: Theme.transparent
                        tooltip: "Opsi kop " + card.modelData.name
                        Accessible.name: "Opsi kop " + card.modelData.name
                        onClicked: {
                            root.chosen = card.modelData.id;
                            menu.title = card.modelData.name;
                            menu.open();
                        }
                    }

                    RowLayout {
                        width: parent.width
                        spacing: Theme.spaceM

                        Rectangle {
                            Layout.preferredWidth: Theme.sizeAvatarProfile
                            Layout.preferredHeight: Theme.sizeAvatarProfile
                            Layout.alignment: Qt.AlignTop // qmllint disable
                            radius: Theme.radiusSmall
                            color: Theme.qrGround
                            border.width: Theme.sizeHairline
                            border.color: VeltoColors.line

                            ProtectedImage {
                                visible: card.modelData.logo.length > 0
                                anchors.centerIn: parent
                                width: parent.width - Theme.spaceS
                                height: parent.height - Theme.spaceS
                                path: card.modelData.logo
                                fit: Image.PreserveAspectFit
                                semanticLabel: "Logo kop"
                            }
                            KitIcon {
                                visible: card.modelData.logo.length === 0
                                anchors.centerIn: parent
                                glyph: "add_photo_alternate"
                                tone: VeltoColors.faint
                                Accessible.name: "Belum ada logo"
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceXxs

                            Label {
                                Layout.fillWidth: true
                                text: card.modelData.company
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Theme.listTitle
                                color: VeltoColors.text
                            }
                            Label {
                                visible: card.modelData.address.length > 0
                                Layout.fillWidth: true
                                text: card.modelData.address
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Theme.bodySmall
                                color: VeltoColors.muted
                            }
                            Label {
                                visible: card.modelData.contact.length > 0
                                Layout.fillWidth: true
                                text: card.modelData.contact
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Theme.bodySmall
                                color: VeltoColors.muted
                            }
                        }
                    }
                }
            }
        }
    }
    ActionSheet {
        id: menu

        parent: Overlay.overlay
        rows: [
            {
                "id": "edit",
                "label": "Ubah identitas PDF",
                "icon": "edit"
            },
            {
                "id": "logo",
                "label": "Unggah logo",
                "icon": "add_photo_alternate"
            }
        ]
        onFinished: value => {
            if (value === "edit")
                heads.edit(root.chosen);
            else if (value === "logo")
                heads.uploadLogo(root.chosen);
        }
    }
    Component {
        id: formPage

        FormPage {
            id: shownForm

            onClosed: {
                root.StackView.view.pop(); // qmllint disable
                shownForm.destroy();
            }
        }
    }
}
