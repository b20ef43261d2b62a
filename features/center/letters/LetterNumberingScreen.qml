import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The type rows are delegates of a repeater, which reach the page's objects by id.
// qmllint disable unqualified

// "Penomoran surat": the numbering settings and the letter types.
Rectangle {
    id: root

    property var route: ({})
    // The state's map, read through an untyped property: the linter cannot see its keys.
    readonly property var failure: numbering.failure
    property string chosenType

    color: VeltoColors.paper
    Component.onCompleted: numbering.reload()

    LetterNumberingState {
        id: numbering

        objectName: "numberingState"
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
        onFormRequested: form => root.StackView.view.push(formPage.createObject(null, {
                "form": form
            }))
        onPreviewShown: (title, number, line) => {
            preview.title = title;
            preview.number = number;
            preview.line = line;
            preview.open();
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Penomoran surat"
        canGoBack: true
        onBack: {
            if (root.StackView.view)
                root.StackView.view.pop();
        }
    }
    SkeletonList {
        visible: numbering.loading && !numbering.loaded
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        rowCount: 4
    }
    CenterErrorView {
        visible: !numbering.loading && !numbering.loaded && root.failure.kind !== undefined
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        failure: numbering.failure
        canRetry: true
        onRetry: numbering.reload()
    }
    Flickable {
        id: flick

        visible: numbering.loaded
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
            running: numbering.loading
            onTriggered: numbering.reload()
        }
        ColumnLayout {
            id: column

            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceM

            CardSection {
                objectName: "numberingGeneral"
                Layout.fillWidth: true
                title: "Umum"
                trailing: TextLinkButton {
                    text: "Ubah"
                    onClicked: numbering.editSettings()
                }

                Repeater {
                    model: numbering.general

                    InfoRow {
                        required property var modelData

                        width: parent.width
                        label: modelData.label
                        value: modelData.value
                    }
                }
            }
            SectionHeader {
                Layout.fillWidth: true
                title: numbering.typesHeading
                actionLabel: "Tambah"
                padTop: Theme.spaceS
                onAction: numbering.editType("")
            }
            Label {
                visible: numbering.types.length === 0
                Layout.fillWidth: true
                text: "Belum ada jenis surat."
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            Repeater {
                model: numbering.types

                RowCard {
                    required property var modelData

                    Layout.fillWidth: true
                    icon: modelData.icon
                    color: modelData.inactive ? VeltoColors.muted : VeltoColors.accentCenter
                    title: modelData.title
                    subtitle: modelData.format
                    meta: modelData.line
                    badge: modelData.inactive ? "Nonaktif" : ""
                    badgeColor: VeltoColors.muted
                    tappable: true
                    onTapped: {
                        root.chosenType = modelData.id;
                        typeMenu.title = numbering.typeName(modelData.id);
                        typeMenu.open();
                    }
                }
            }
        }
    }
    ActionSheet {
        id: typeMenu

        objectName: "typeMenu"
        parent: Overlay.overlay
        rows: [
            {
                "id": "preview",
                "label": "Pratinjau nomor berikutnya",
                "icon": "visibility"
            },
            {
                "id": "counters",
                "label": "Counter penomoran",
                "icon": "pin"
            },
            {
                "id": "edit",
                "label": "Ubah jenis surat",
                "icon": "edit"
            }
        ]
        onFinished: value => {
            if (value === "preview")
                numbering.preview(root.chosenType);
            else if (value === "counters")
                root.StackView.view.push(Qt.resolvedUrl("LetterCountersScreen.qml"), {
                    "letterType": numbering.typeRecord(root.chosenType)
                });
            else if (value === "edit")
                numbering.editType(root.chosenType);
        }
    }
    NumberPreviewDialog {
        id: preview

        parent: Overlay.overlay
    }
    Component {
        id: formPage

        FormPage {
            id: shownForm

            onClosed: {
                root.StackView.view.pop();
                shownForm.destroy();
            }
        }
    }
}
