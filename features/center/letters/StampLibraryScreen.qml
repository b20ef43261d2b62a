import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The stamp cards are delegates of a repeater, which reach the page's objects by id.
// qmllint disable unqualified

// "Cap perusahaan": the company stamps, each opening its detail.
Rectangle {
    id: root

    property var route: ({})
    // The state's map, read through an untyped property: the linter cannot see its keys.
    readonly property var failure: library.failure

    function openDetail(id: string) {
        const detail = root.StackView.view.push(Qt.resolvedUrl("StampDetailScreen.qml"), {
            "stampId": id
        });
        detail.finished.connect(changed => {
            if (changed)
                library.reload();
        });
    }

    color: VeltoColors.paper
    Component.onCompleted: library.reload()

    StampLibraryState {
        id: library

        objectName: "stampLibraryState"
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Cap perusahaan"
        canGoBack: true
        onBack: {
            if (root.StackView.view)
                root.StackView.view.pop();
        }

        RoundIconButton {
            visible: library.manager
            glyph: library.showArchived ? "inventory_2" : "archive"
            fill: Theme.transparent
            tooltip: library.showArchived ? "Sembunyikan arsip" : "Tampilkan arsip"
            Accessible.name: library.showArchived ? "Sembunyikan arsip" : "Tampilkan arsip"
            onClicked: library.showArchived = !library.showArchived
        }
    }
    SkeletonList {
        visible: library.loading && !library.loaded
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        rowCount: 3
    }
    CenterErrorView {
        visible: !library.loading && !library.loaded && root.failure.kind !== undefined
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        failure: library.failure
        canRetry: true
        onRetry: library.reload()
    }
    Flickable {
        id: flick

        visible: library.loaded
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
            running: library.loading
            onTriggered: library.reload()
        }
        ColumnLayout {
            id: column

            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceM

            StampLegalNote {
                Layout.fillWidth: true
            }
            EmptyNote {
                visible: library.cards.length === 0
                Layout.fillWidth: true
                glyph: "approval"
                title: "Belum ada cap"
                message: library.emptyMessage
            }
            Repeater {
                model: library.cards

                SoftCard {
                    id: card

                    required property var modelData

                    objectName: "stampCard"
                    Layout.fillWidth: true
                    innerPadding: Theme.spaceM
                    tappable: true
                    accessibleLabel: card.modelData.name
                    onTapped: root.openDetail(card.modelData.id)

                    RowLayout {
                        width: parent.width
                        spacing: Theme.spaceM

                        StampThumbBox {
                            size: Theme.sizeRowIcon * 1.7
                            source: card.modelData.thumb
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceXxs

                            Label {
                                Layout.fillWidth: true
                                text: card.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.titleMediumBold
                                color: VeltoColors.text
                            }
                            Label {
                                Layout.fillWidth: true
                                text: card.modelData.line
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.captionRegular
                                color: VeltoColors.muted
                            }
                            Label {
                                Layout.fillWidth: true
                                text: card.modelData.meta
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.captionRegular
                                color: VeltoColors.muted
                            }
                            Row {
                                spacing: Theme.spaceXsS

                                Pill {
                                    visible: card.modelData.archived
                                    text: "Diarsipkan"
                                    tone: UiKit.Bad
                                }
                                Pill {
                                    visible: card.modelData.holder
                                    text: "Anda pemegang"
                                    tone: UiKit.Ok
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    AccentButton {
        visible: library.manager
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        text: "Cap baru"
        onClicked: {
            const designer = root.StackView.view.push(Qt.resolvedUrl("StampDesignerScreen.qml"), {
                "route": {}
            });
            designer.saved.connect(() => library.reload());
        }
    }
}
