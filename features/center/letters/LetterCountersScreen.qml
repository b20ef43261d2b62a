import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The counter rows are delegates of a repeater, which reach the page's objects by id.
// qmllint disable unqualified

// "Counter · <code>": one letter type's counters per period, set to continue a manual numbering.
Rectangle {
    id: root

    required property var letterType
    // The state's map, read through an untyped property: the linter cannot see its keys.
    readonly property var failure: counters.failure

    color: VeltoColors.paper
    Component.onCompleted: {
        counters.letterType = root.letterType;
        counters.reload();
    }

    LetterCountersState {
        id: counters

        objectName: "countersState"
        onFormRequested: form => root.StackView.view.push(formPage.createObject(null, {
                "form": form
            }))
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: counters.title
        canGoBack: true
        onBack: {
            if (root.StackView.view)
                root.StackView.view.pop();
        }
    }
    SkeletonList {
        visible: counters.loading && !counters.loaded
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        rowCount: 3
    }
    CenterErrorView {
        visible: !counters.loading && !counters.loaded && root.failure.kind !== undefined
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        failure: counters.failure
        canRetry: true
        onRetry: counters.reload()
    }
    Flickable {
        id: flick

        visible: counters.loaded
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
            running: counters.loading
            onTriggered: counters.reload()
        }
        ColumnLayout {
            id: column

            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceM

            Label {
                Layout.fillWidth: true
                text: "Gunakan saat migrasi dari penomoran manual agar nomor berikutnya melanjutkan urutan lama."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            EmptyNote {
                objectName: "countersEmpty"
                visible: counters.rows.length === 0
                Layout.fillWidth: true
                glyph: "pin"
                title: "Belum ada counter"
                message: "Counter terbentuk saat surat pertama difinalisasi."
            }
            Repeater {
                model: counters.rows

                RowCard {
                    required property var modelData
                    required property int index

                    Layout.fillWidth: true
                    icon: "pin"
                    title: modelData.title
                    subtitle: modelData.last
                    meta: modelData.updated
                    tappable: true
                    onTapped: counters.setCounter(index)
                }
            }
        }
    }
    AccentButton {
        objectName: "counterSet"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        text: "Setel counter"
        onClicked: counters.setCounter(-1)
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
