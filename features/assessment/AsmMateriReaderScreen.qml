import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// One learning unit: facts, competencies, the material, references, and the bar with the
// previous unit, the read mark and the next unit.
Rectangle {
    id: root

    required property string unitId
    readonly property var page: reader.page
    readonly property color tone: AsmStyle.trackColor(root.page.track ?? "", VeltoColors.isDark)

    signal openRequested(string location)
    signal replaceRequested(string location)
    signal backRequested

    objectName: "asmMateriReader"
    color: VeltoColors.paper
    Component.onCompleted: {
        reader.unitId = root.unitId;
        reader.load();
    }

    MateriReaderState {
        id: reader

        objectName: "asmReaderState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: reader.title
        canGoBack: true
        onBack: root.backRequested()
    }
    DataBody {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomBar.top
        loading: !reader.loaded && reader.errorText === ""
        error: !reader.loaded && reader.errorText !== "" ? reader.errorText : null
        empty: !reader.loaded
        onRefresh: reader.load()
        loadingPlaceholder: SkeletonList {
            rowCount: 4
        }

        // The material's blocks are the list's rows, so a long unit makes only what is in view.
        content: ListView {
            id: list

            readonly property real columnWidth: Math.min(list.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            readonly property real columnX: (list.width - list.columnWidth) / 2

            objectName: "asmReaderList"
            clip: true
            spacing: 0
            cacheBuffer: 800
            model: root.page.hasMarkdown === true ? doc.rows : null
            ScrollBar.vertical: ScrollBar {
            }
            header: AsmReaderHeader {
                x: list.columnX
                width: list.columnWidth
                page: root.page
                tone: root.tone
            }
            delegate: AsmMarkdownBlock {
                x: list.columnX
                width: list.columnWidth
                fontSize: 15.5
                selectable: true
                onLinkTapped: target => {
                    const location = reader.linkLocation(target);
                    if (location !== "")
                        root.openRequested(location);
                    else
                        AsmMarkdownDoc.openOutside(target);
                }
            }
            footer: AsmReaderFooter {
                x: list.columnX
                width: list.columnWidth
                page: root.page
            }
        }
    }
    AsmMarkdownDoc {
        id: doc

        source: root.page.hasMarkdown === true ? root.page.markdown : ""
        fontSize: 15.5
        linkColor: VeltoColors.tabDark
        codeInk: VeltoColors.kraftDark
        codeGround: VeltoColors.kraftLight
    }
    Rectangle {
        id: bottomBar

        anchors.bottom: parent.bottom
        width: parent.width
        height: reader.loaded ? barRow.implicitHeight + 2 * Theme.spaceM : 0
        visible: reader.loaded
        color: VeltoColors.surface

        Rectangle {
            width: parent.width
            height: Theme.sizeHairline
            color: VeltoColors.line
        }
        RowLayout {
            id: barRow

            anchors.fill: parent
            anchors.margins: Theme.spaceM
            spacing: Theme.spaceS

            RoundIconButton {
                objectName: "asmUnitPrev"
                glyph: "chevron_left"
                tooltip: "Unit sebelumnya"
                enabled: (root.page.prev ?? "") !== ""
                onClicked: root.replaceRequested(root.page.prev)
            }
            // The two states of the mark cross-fade into each other.
            Item {
                Layout.fillWidth: true
                implicitHeight: Theme.sizeTap

                KitButton {
                    objectName: "asmReadButton"
                    anchors.fill: parent
                    opacity: reader.read ? 0 : 1
                    visible: opacity > 0
                    buttonHeight: Theme.sizeTap
                    glyph: "done"
                    iconSize: 19
                    text: "Tandai sudah dibaca"
                    fill: Theme.primary
                    ink: Theme.textOnPrimary
                    enabled: !reader.busy && !reader.read
                    onClicked: reader.toggle()

                    Behavior on opacity {
                        NumberAnimation {
                            duration: Theme.motionNormal
                        }
                    }
                }
                KitButton {
                    objectName: "asmReadDone"
                    anchors.fill: parent
                    opacity: reader.read ? 1 : 0
                    visible: opacity > 0
                    buttonHeight: Theme.sizeTap
                    glyph: "check_circle"
                    iconSize: 19
                    text: "Sudah dibaca"
                    ink: VeltoColors.ok
                    outline: VeltoColors.ok
                    enabled: !reader.busy && reader.read
                    onClicked: reader.toggle()

                    Behavior on opacity {
                        NumberAnimation {
                            duration: Theme.motionNormal
                        }
                    }
                }
            }
            RoundIconButton {
                objectName: "asmUnitNext"
                glyph: "chevron_right"
                tooltip: "Unit berikutnya"
                enabled: (root.page.next ?? "") !== ""
                onClicked: root.replaceRequested(root.page.next)
            }
        }
    }
}
