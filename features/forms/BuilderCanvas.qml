import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// The builder's canvas: the form's header, the sections with their questions, where each
// section leads, and the buttons that add questions and sections.
Flickable {
    id: root

    required property FormBuilderState builder
    // How many question cards are made so far: a long form is made a few cards a frame, so
    // that its first frame comes at once and the window stays responsive.
    property int shownCount: 12

    signal addQuestion(int section)

    contentWidth: width
    contentHeight: holder.implicitHeight + Theme.spaceXxxl
    clip: true
    ScrollBar.vertical: ScrollBar {
    }

    // The card of the question, once it is laid out; null when it is not made.
    function cardOf(item: Item, name: string): Item {
        if (item.objectName === name)
            return item;
        // Another question's card holds no card.
        if (item.objectName.startsWith("qc-"))
            return null;
        for (let i = 0; i < item.children.length; ++i) {
            const found = root.cardOf(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    Connections {
        // Aimed once the layouts have placed the opened card, just before the next frame.
        function onFocusQuestion(id: string) {
            const win = root.Window.window;
            if (!win)
                return;
            // The card may stand in a section not made yet.
            root.shownCount = Math.max(root.shownCount, root.builder.questionCount);
            const aim = () => {
                win.afterAnimating.disconnect(aim);
                const card = root.cardOf(column, "qc-" + id);
                if (!card)
                    return;
                const y = card.mapToItem(root.contentItem, 0, 0).y;
                root.contentY = Math.max(0, Math.min(y - root.height * 0.15, root.contentHeight - root.height));
            };
            win.afterAnimating.connect(aim);
            win.update();
        }

        target: root.builder
    }
    // Each frame gets a few milliseconds of the cards still to make.
    Timer {
        interval: 16
        repeat: true
        running: root.shownCount < root.builder.questionCount
        onTriggered: {
            const until = Date.now() + 6;
            do
                root.shownCount += 1;
            while (root.shownCount < root.builder.questionCount && Date.now() < until)
        }
    }
    ContentWidth {
        id: holder

        y: Theme.spaceL
        width: root.width
        maximumWidth: Theme.sizeListWidth

        ColumnLayout {
            id: column

            x: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: headerColumn.implicitHeight + Theme.spaceL + Theme.spaceS + Theme.spaceM
                radius: Theme.radiusCard
                color: VeltoColors.surface
                border.width: 1
                border.color: VeltoColors.line
                clip: true

                Rectangle {
                    width: parent.width
                    height: Theme.spaceS
                    color: root.builder.header.accent ?? VeltoColors.line
                }
                ColumnLayout {
                    id: headerColumn

                    x: Theme.spaceL
                    y: Theme.spaceS + Theme.spaceM
                    width: parent.width - 2 * Theme.spaceL
                    spacing: Theme.spaceS

                    KitTextField {
                        objectName: "form-title"
                        Layout.fillWidth: true
                        text: root.builder.header.title ?? ""
                        label: "Judul formulir"
                        boxed: false
                        maximumLength: 200
                        font: Theme.headlineSmall
                        onTextEdited: root.builder.setTitle(text)
                    }
                    KitTextField {
                        objectName: "form-desc"
                        Layout.fillWidth: true
                        text: root.builder.header.description ?? ""
                        label: "Deskripsi formulir (opsional)"
                        maximumLength: 4000
                        onTextEdited: root.builder.setDescription(text)
                    }
                    RowLayout {
                        visible: root.builder.header.pdp ?? false
                        spacing: Theme.spaceXs

                        KitIcon {
                            glyph: "shield"
                            size: Theme.sizeIconSmall
                            tone: VeltoColors.ok
                        }
                        Label {
                            text: "Pemberitahuan UU PDP aktif"
                            font: Theme.bodySmall
                            color: VeltoColors.text
                        }
                    }
                }
            }
            // The rows keep each card while the form changes around it: an edit remakes only
            // the cards it changed.
            Repeater {
                model: root.builder.sectionRows

                // A section is made once the cards before it are: the later sections of a long
                // form follow its first cards.
                Loader {
                    id: sectionSlot

                    required property var modelData

                    Layout.fillWidth: true
                    active: sectionSlot.modelData.offset < root.shownCount || root.shownCount >= root.builder.questionCount

                    sourceComponent: ColumnLayout {
                        id: sectionBlock

                        readonly property var modelData: sectionSlot.modelData
                        readonly property bool several: root.builder.sectionRows.total > 1

                        spacing: Theme.spaceM

                        Rectangle {
                            objectName: "sectionCard_" + sectionBlock.modelData.index
                            Layout.fillWidth: true
                            visible: sectionBlock.several
                            implicitHeight: sectionColumn.implicitHeight + 2 * Theme.spaceL
                            radius: Theme.radiusCard
                            color: VeltoColors.surface
                            border.width: 1
                            border.color: VeltoColors.line

                            Rectangle {
                                width: Theme.spaceXs + 1
                                height: parent.height
                                radius: Theme.radiusTiny
                                color: root.builder.header.accent ?? VeltoColors.line
                            }
                            ColumnLayout {
                                id: sectionColumn

                                x: Theme.spaceL + Theme.spaceXs
                                y: Theme.spaceL
                                width: parent.width - 2 * Theme.spaceL - Theme.spaceXs
                                spacing: Theme.spaceXs

                                RowLayout {
                                    Layout.fillWidth: true

                                    Label {
                                        objectName: "sectionHeading"
                                        Layout.fillWidth: true
                                        text: sectionBlock.modelData.heading
                                        textFormat: Text.PlainText
                                        font: Theme.eyebrow
                                        color: root.builder.header.accent ?? VeltoColors.text
                                    }
                                    IconToolButton {
                                        glyph: sectionBlock.modelData.image !== "" ? "hide_image" : "image"
                                        tooltip: sectionBlock.modelData.image !== "" ? "Hapus gambar bagian" : "Tambah gambar bagian"
                                        onClicked: root.builder.sectionImage(sectionBlock.modelData.index)
                                    }
                                    IconToolButton {
                                        objectName: "deleteSection_" + sectionBlock.modelData.index
                                        glyph: "delete"
                                        tooltip: "Hapus bagian (pertanyaan dipindah ke bagian sebelumnya)"
                                        onClicked: root.builder.deleteSection(sectionBlock.modelData.index)
                                    }
                                }
                                Image {
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: visible ? Theme.sizeTap * 2 : 0
                                    visible: sectionBlock.modelData.image !== ""
                                    source: sectionBlock.modelData.image
                                    fillMode: Image.PreserveAspectCrop
                                    clip: true
                                }
                                KitTextField {
                                    objectName: "st-" + sectionBlock.modelData.id
                                    Layout.fillWidth: true
                                    text: sectionBlock.modelData.title
                                    label: "Judul bagian"
                                    onTextEdited: root.builder.setSectionTitle(sectionBlock.modelData.index, text)
                                }
                                KitTextField {
                                    objectName: "sd-" + sectionBlock.modelData.id
                                    Layout.fillWidth: true
                                    text: sectionBlock.modelData.description
                                    label: "Keterangan bagian (opsional)"
                                    onTextEdited: root.builder.setSectionDescription(sectionBlock.modelData.index, text)
                                }
                            }
                        }
                        Repeater {
                            model: sectionBlock.modelData.questionRows

                            Loader {
                                id: slot

                                required property var modelData
                                required property int index

                                Layout.fillWidth: true
                                active: sectionBlock.modelData.offset + slot.index < root.shownCount || slot.modelData.selected
                                sourceComponent: BuilderQuestionCard {
                                    builder: root.builder
                                    summary: slot.modelData
                                    section: sectionBlock.modelData.index
                                    index: slot.index
                                    accent: root.builder.header.accent ?? VeltoColors.line
                                }
                            }
                        }
                        KitButton {
                            objectName: "addQuestion_" + sectionBlock.modelData.index
                            Layout.fillWidth: true
                            text: sectionBlock.modelData.addLabel
                            glyph: Theme.iconAdd
                            onClicked: root.addQuestion(sectionBlock.modelData.index)
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            visible: sectionBlock.several
                            spacing: Theme.spaceS

                            KitIcon {
                                glyph: "subdirectory_arrow_right"
                                tone: VeltoColors.muted
                            }
                            Label {
                                text: sectionBlock.modelData.afterLabel
                                textFormat: Text.PlainText
                                font: Theme.bodyMedium
                                color: VeltoColors.muted
                            }
                            KitComboBox {
                                objectName: "after_" + sectionBlock.modelData.index
                                Layout.fillWidth: true
                                model: sectionBlock.modelData.targets.map(t => t.label)
                                currentIndex: sectionBlock.modelData.nextIndex
                                Accessible.name: sectionBlock.modelData.afterLabel
                                onActivated: i => root.builder.setSectionNext(sectionBlock.modelData.index, sectionBlock.modelData.targets[i].key)
                            }
                        }
                    }
                }
            }
            TextLinkButton {
                objectName: "addSection"
                text: "Tambah bagian"
                glyph: "view_agenda"
                onClicked: root.builder.addSection()
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "Bagian memecah formulir menjadi beberapa halaman. Atur lompatan per jawaban di pertanyaan pilihan ganda/dropdown."
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
    }
}
