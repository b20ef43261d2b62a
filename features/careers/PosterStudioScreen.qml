import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// The poster studio of one job: a live preview, template, format and palette, the six texts,
// the AI's texts, and the picture saved, shared or attached. It finishes with true once the
// poster is attached.
Rectangle {
    id: root

    property var job: ({})
    property bool canManage: false

    signal backRequested
    signal finished(bool attached)

    objectName: "posterStudioScreen"
    color: VeltoColors.paper

    PosterStudioState {
        id: studio

        record: root.job
        canManage: root.canManage
        onAttached: root.finished(true)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Studio poster"
        canGoBack: true
        onBack: root.backRequested()

        RoundIconButton {
            glyph: Theme.iconCopy
            tooltip: "Salin caption"
            fill: Theme.transparent
            onClicked: studio.copyCaption()
        }
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottom.top
        contentWidth: width
        contentHeight: studioColumn.implicitHeight + Theme.spaceL + Theme.sizeTap * 2.5
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }

        ContentWidth {
            y: Theme.spaceL
            width: flick.width
            maximumWidth: Theme.sizeColumnWidth

            ColumnLayout {
                id: studioColumn

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                Item {
                    id: stage

                    readonly property real boxHeight: Math.min(root.height * 0.52, studioColumn.width * studio.aspect)

                    Layout.fillWidth: true
                    implicitHeight: stage.boxHeight

                    SoftShadow {
                        anchors.fill: preview
                        radius: 6
                        shadow: VeltoTheme.soft(0.18)
                    }
                    Rectangle {
                        anchors.fill: preview
                        anchors.margins: -1
                        radius: 7
                        color: Theme.transparent
                        border.width: VeltoColors.isDark ? 1 : 0
                        border.color: VeltoColors.line
                    }
                    PosterPreview {
                        id: preview

                        objectName: "posterPreview"
                        anchors.horizontalCenter: parent.horizontalCenter
                        height: stage.boxHeight
                        width: stage.boxHeight / studio.aspect
                        studio: studio
                        Accessible.role: Accessible.Graphic
                        Accessible.name: studio.previewName
                    }
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: studio.infoLine
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                PosterStudioChoices {
                    Layout.fillWidth: true
                    studio: studio
                }
                PosterStudioTexts {
                    Layout.fillWidth: true
                    studio: studio
                }
            }
        }
    }
    BottomActionBar {
        id: bottom

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        RowLayout {
            width: parent.width
            spacing: Theme.spaceS

            KitButton {
                objectName: "posterSave"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: !studio.busy
                text: "Simpan"
                glyph: Theme.iconDownload
                onClicked: studio.save()
            }
            KitButton {
                objectName: "posterShare"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: !studio.busy
                text: "Bagikan"
                glyph: Theme.iconShare
                onClicked: studio.share()
            }
            KitButton {
                objectName: "posterAttach"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                visible: studio.canManage
                enabled: !studio.busy
                busy: studio.busy
                text: "Lampirkan"
                glyph: "attach_file"
                fill: CareersUi.tone("brand", VeltoColors.isDark)
                ink: CareersUi.tone("onBrand", VeltoColors.isDark)
                onClicked: studio.attach()
            }
        }
    }
}
