import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// One question of the runner: its unit and kind, the case text, the stem, what to do, its
// answer editor and "Kosongkan jawaban".
Flickable {
    id: root

    required property var runner
    required property var item
    readonly property color selectedFill: Qt.tint(VeltoColors.surface, VeltoColors.tint(VeltoColors.text, VeltoColors.isDark ? 0.08 : 0.04))
    property int shownPos: -1

    contentWidth: width
    contentHeight: holder.implicitHeight + Theme.spaceXxxl
    clip: true
    ScrollBar.vertical: ScrollBar {
    }
    // Each question starts at the top of its list.
    onItemChanged: {
        if (root.item.pos !== root.shownPos) {
            root.shownPos = root.item.pos ?? -1;
            root.contentY = 0;
        }
    }

    ContentWidth {
        id: holder

        y: Theme.spaceL
        width: root.width
        maximumWidth: Theme.sizeFormWidth

        ColumnLayout {
            x: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            RowLayout {
                Layout.fillWidth: true

                Label {
                    Layout.fillWidth: true
                    text: root.item.unitTitle ?? ""
                    textFormat: Text.PlainText
                    font: Theme.badgeLabel
                    color: VeltoColors.muted
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Label {
                    text: root.item.typeLabel ?? ""
                    textFormat: Text.PlainText
                    font: Theme.labelMedium
                    color: VeltoColors.kraftDark
                }
            }
            Rectangle {
                Layout.fillWidth: true
                visible: (root.item.context ?? "") !== ""
                implicitHeight: caseColumn.implicitHeight + 2 * Theme.spaceM
                radius: Theme.radiusNote
                color: VeltoColors.tint(VeltoColors.kraftLight, 0.55)
                border.width: 1
                border.color: VeltoColors.tint(VeltoColors.kraft, 0.35)

                ColumnLayout {
                    id: caseColumn

                    anchors.fill: parent
                    anchors.margins: Theme.spaceM
                    spacing: Theme.spaceS

                    Row {
                        spacing: Theme.spaceXs

                        KitIcon {
                            glyph: "work"
                            size: Theme.sizeIconTiny
                            tone: VeltoColors.kraftDark
                        }
                        Label {
                            text: "KASUS"
                            font: Theme.badgeLabel
                            color: VeltoColors.kraftDark
                        }
                    }
                    AsmMarkdown {
                        Layout.fillWidth: true
                        markdown: root.item.context ?? ""
                        fontSize: 14.5
                        selectable: false
                    }
                }
            }
            AsmMarkdown {
                objectName: "runnerStem"
                Layout.fillWidth: true
                markdown: root.item.stem ?? ""
                fontSize: 16.5
                selectable: false
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXs

                KitIcon {
                    glyph: root.item.instructionGlyph ?? ""
                    size: Theme.sizeIconTiny
                    tone: VeltoColors.info
                }
                Label {
                    Layout.fillWidth: true
                    text: root.item.instruction ?? ""
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.info
                    wrapMode: Text.Wrap
                }
            }
            // Single and multiple choice: the tiles stand 10 apart, closer than the question's parts.
            ColumnLayout {
                objectName: "choiceList"
                Layout.fillWidth: true
                visible: root.item.editor === "single" || root.item.editor === "multi"
                spacing: Theme.spaceSM

                Repeater {
                    model: (root.item.editor === "single" || root.item.editor === "multi") ? root.item.options : []

                    OptionTile {
                        required property var modelData

                        Layout.fillWidth: true
                        option: modelData
                        multiple: root.item.editor === "multi"
                        selectedFill: root.selectedFill
                        onTapped: root.runner.pickOption(modelData.id)
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                visible: root.item.editor === "truefalse"
                spacing: Theme.spaceM

                Repeater {
                    model: root.item.editor === "truefalse" ? root.item.options : []

                    TrueFalseButton {
                        required property var modelData
                        required property int index

                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        option: modelData
                        affirmative: index === 0
                        onTapped: root.runner.pickOption(modelData.id)
                    }
                }
            }
            // The ordering and matching editors are made from their files only for their own
            // items, so that a choice item neither loads nor makes them.
            Loader {
                id: orderSlot

                Layout.fillWidth: true
                active: root.item.editor === "order"
                visible: active
                source: "OrderEditor.qml"
                onLoaded: {
                    const editor = orderSlot.item;
                    editor.cards = Qt.binding(() => root.item.editor === "order" ? root.item.order : []);
                    editor.answered = Qt.binding(() => root.item.answered ?? false);
                    editor.moved.connect((from, to) => root.runner.moveOrder(from, to));
                    editor.saveAsked.connect(() => root.runner.saveOrder());
                }
            }
            Loader {
                id: matchSlot

                Layout.fillWidth: true
                active: root.item.editor === "match"
                visible: active
                source: "MatchEditor.qml"
                onLoaded: {
                    const editor = matchSlot.item;
                    editor.runner = root.runner;
                    editor.rows = Qt.binding(() => root.item.editor === "match" ? root.item.pairs : []);
                    editor.line = Qt.binding(() => root.item.pairLine ?? "");
                    editor.selectedFill = Qt.binding(() => root.selectedFill);
                }
            }
            TextLinkButton {
                objectName: "runnerClear"
                visible: root.item.clearable ?? false
                glyph: "backspace"
                ink: VeltoColors.muted
                text: "Kosongkan jawaban"
                onClicked: root.runner.clearAnswer()
            }
        }
    }
}
