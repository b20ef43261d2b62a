import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The template rows are delegates of a repeater, which reach the page's objects by id.
// qmllint disable unqualified

// "Template surat": the reusable letter templates.
Rectangle {
    id: root

    property var route: ({})
    // The state's map, read through an untyped property: the linter cannot see its keys.
    readonly property var failure: templates.failure
    property string chosen

    color: VeltoColors.paper
    Component.onCompleted: templates.reload()

    LetterTemplatesState {
        id: templates

        objectName: "templatesState"
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
        onFormRequested: form => root.StackView.view.push(formPage.createObject(null, {
                "form": form
            }))
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Template surat"
        canGoBack: true
        onBack: {
            if (root.StackView.view)
                root.StackView.view.pop();
        }
    }
    SkeletonList {
        visible: templates.loading && !templates.loaded
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        rowCount: 4
    }
    CenterErrorView {
        visible: !templates.loading && !templates.loaded && root.failure.kind !== undefined
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        failure: templates.failure
        canRetry: true
        onRetry: templates.reload()
    }
    Flickable {
        id: flick

        visible: templates.loaded
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + Theme.spaceS + Theme.spaceXxxl * 3
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        PullToRefresh {
            parent: flick.parent
            target: flick
            running: templates.loading
            onTriggered: templates.reload()
        }
        ColumnLayout {
            id: column

            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceM

            EmptyNote {
                visible: templates.rows.length === 0
                Layout.fillWidth: true
                glyph: "description"
                title: "Belum ada template"
                message: "Template mempercepat pembuatan surat yang berulang."
            }
            Repeater {
                model: templates.rows

                RowCard {
                    required property var modelData

                    objectName: "templateRow"
                    Layout.fillWidth: true
                    icon: "description"
                    color: modelData.inactive ? VeltoColors.muted : VeltoColors.info
                    title: modelData.title
                    subtitle: modelData.subject
                    meta: modelData.type
                    badge: modelData.inactive ? "Nonaktif" : ""
                    badgeColor: VeltoColors.muted
                    tappable: true
                    onTapped: {
                        root.chosen = modelData.id;
                        menu.title = modelData.title;
                        menu.open();
                    }
                }
            }
        }
    }
    AccentButton {
        objectName: "templateAdd"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        text: "Template"
        onClicked: templates.edit("")
    }
    ActionSheet {
        id: menu

        parent: Overlay.overlay
        rows: [
            {
                "id": "edit",
                "label": "Ubah",
                "icon": "edit"
            },
            {
                "id": "delete",
                "label": "Hapus",
                "icon": "delete_outline",
                "danger": true
            }
        ]
        onFinished: value => {
            if (value === "edit")
                templates.edit(root.chosen);
            else if (value === "delete") {
                confirm.message = templates.nameOf(root.chosen);
                confirm.open();
            }
        }
    }
    ConfirmDialog {
        id: confirm

        parent: Overlay.overlay
        title: "Hapus template?"
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                templates.remove(root.chosen);
        }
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
