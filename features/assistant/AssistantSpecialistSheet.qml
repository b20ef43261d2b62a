import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Assistant
import Velto.Core
import Velto.Widgets

// qmllint disable

// The characters on duty, one page each: hear a voice sample, make one the default, or call one
// to the desk.
VeltoSheet {
    id: root

    property var sheets: ({})
    readonly property var looks: root.sheets.looks || []

    // The picker's own figures, made when it opens and released when it closes.
    property SpecialistCast cast: null

    // face: the picker's figure of the character, which mouths the sample.
    signal sample(string id, AvatarController face)
    signal makeDefault(string id)

    objectName: "assistantSpecialists"
    onAboutToShow: {
        pager.currentIndex = root.sheets.activeIndex || 0;
        if (!root.cast)
            root.cast = castComponent.createObject(root);
    }
    onOpened: pager.forceActiveFocus()
    onClosed: {
        if (root.cast)
            root.cast.destroy();
        root.cast = null;
    }

    Component {
        id: castComponent

        SpecialistCast {
        }
    }
    Binding {
        target: root.cast ? root.cast.frames : null
        property: "running"
        value: root.visible
    }
    Binding {
        target: root.cast ? root.cast.frames : null
        property: "window"
        value: root.parent ? root.parent.Window.window : null
    }

    RowLayout {
        x: Theme.spaceXl
        width: parent.width - 2 * Theme.spaceXl

        Text {
            Layout.fillWidth: true
            text: "Petugas yang bertugas"
            elide: Text.ElideRight
            font: Theme.titleLarge
            color: VeltoColors.text
            Accessible.role: Accessible.Heading
        }
        Text {
            objectName: "assistantSpecialistPage"
            text: (pager.currentIndex + 1) + "/5"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            textFormat: Text.PlainText
            font: Theme.labelLarge
            color: VeltoColors.ink3
        }
    }
    SwipeView {
        id: pager

        objectName: "assistantSpecialistPager"
        width: parent.width
        // The figures take what the sheet's 74% of the window leaves beside the heading, the
        // texts and the buttons.
        height: Math.max(380, (root.parent ? root.parent.height : 0) * 0.74 - 96)
        // Each page takes 82 % of the width, so the neighbours show at the sides.
        leftPadding: width * 0.09
        rightPadding: width * 0.09
        clip: true
        focus: true
        Keys.onLeftPressed: pager.decrementCurrentIndex()
        Keys.onRightPressed: pager.incrementCurrentIndex()

        // By position: the desk's view is made anew on every change, and pages made anew with it
        // would turn the pager back to its first page.
        Repeater {
            model: root.looks.length

            delegate: Item {
                id: page

                required property int index
                readonly property var modelData: root.looks[page.index] || ({})

                Rectangle {
                    anchors.fill: parent
                    anchors.margins: Theme.spaceL
                    radius: 24
                    border.width: page.modelData.current ? 2 : 1
                    border.color: page.modelData.current ? page.modelData.accent : VeltoColors.line
                    gradient: Gradient {
                        GradientStop {
                            position: 0
                            color: Qt.alpha(page.modelData.accent, VeltoColors.isDark ? 0.32 : 0.18)
                        }
                        GradientStop {
                            position: 1
                            color: root.cast ? root.cast.cardGround(VeltoColors.isDark) : VeltoColors.paper
                        }
                    }

                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: Theme.spaceL
                        spacing: Theme.spaceS

                        AvatarView {
                            objectName: "assistantSpecialistFace-" + page.modelData.id
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            controller: root.cast ? root.cast.controller(page.modelData.id) : null
                            Accessible.role: Accessible.Graphic
                            Accessible.name: page.modelData.name + ", " + page.modelData.role
                        }
                        Text {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: page.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.headlineSmall
                            color: VeltoColors.text
                        }
                        Text {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: page.modelData.role
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.titleMediumBold
                            color: page.modelData.ink
                        }
                        Text {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: page.modelData.description
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font: Theme.bodySmall
                            color: VeltoColors.ink3
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceS

                            // Two equal halves, whatever their labels.
                            KitButton {
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                objectName: "assistantSample-" + page.modelData.id
                                text: "Suara"
                                glyph: page.modelData.playing ? "graphic_eq" : "volume_up"
                                enabled: !root.sheets.sampleBusy
                                onClicked: root.sample(page.modelData.id, root.cast ? root.cast.controller(page.modelData.id) : null)
                            }
                            KitButton {
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                objectName: "assistantCall-" + page.modelData.id
                                text: page.modelData.current ? "Di meja" : "Panggil"
                                Accessible.name: page.modelData.current ? "Di meja" : "Panggil " + page.modelData.name
                                fill: Theme.primary
                                ink: Theme.textOnPrimary
                                onClicked: root.closeWith(page.modelData.id)
                            }
                        }
                        TextLinkButton {
                            Layout.alignment: Qt.AlignHCenter
                            text: page.modelData.isDefault ? "Petugas bawaan Anda" : "Jadikan petugas bawaan"
                            glyph: page.modelData.isDefault ? "star" : "star_outline"
                            enabled: !page.modelData.isDefault && !root.sheets.savingDefault
                            onClicked: root.makeDefault(page.modelData.id)
                        }
                    }
                }
            }
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.spaceXsS
        Accessible.ignored: true

        Repeater {
            model: root.looks.length

            delegate: Rectangle {
                required property int index
                readonly property var modelData: root.looks[index] || ({})

                width: index === pager.currentIndex ? 18 : 6
                height: 6
                radius: 3
                color: index === pager.currentIndex ? modelData.accent : VeltoColors.line

                Behavior on width  {
                    NumberAnimation {
                        duration: Motion.reduced ? 0 : 140
                    }
                }
            }
        }
    }
    Item {
        width: 1
        height: Theme.spaceL
    }
}
