pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// The introduction tour over the whole window: a few pages with a counter, "Lewati", the page
// indicator and "Lanjut" / "Mulai pakai Velto Duz". Opens and closes with the tour's state.
Popup {
    id: root

    function toneOf(role: string): color {
        switch (role) {
        case "accentAbsensi":
            return VeltoColors.accentAbsensi;
        case "info":
            return VeltoColors.info;
        case "ok":
            return VeltoColors.ok;
        case "accentMeet":
            return VeltoColors.accentMeet;
        case "accentCenter":
            return VeltoColors.accentCenter;
        case "kraftDark":
            return VeltoColors.kraftDark;
        default:
            return Theme.accent;
        }
    }

    objectName: "onboardingTour"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    visible: OnboardingTour.open
    onClosed: OnboardingTour.close()
    onOpened: pager.forceActiveFocus()

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: Theme.motionEntrance
            easing.type: Easing.OutCubic
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: Theme.motionNormal
        }
    }
    background: Rectangle {
        color: VeltoColors.paper
    }

    contentItem: ColumnLayout {
        spacing: 0

        // Anchored rather than laid out: a row layout placed while the tour was hidden, with
        // "Lewati" out of it, was not placed again when the tour opened and left "Lewati" over
        // the counter.
        Item {
            Layout.fillWidth: true
            Layout.margins: Theme.spaceL
            Layout.preferredHeight: Theme.sizeTap

            Label {
                objectName: "tourCounter"
                anchors.left: parent.left
                anchors.right: skip.visible ? skip.left : parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: OnboardingTour.counter
                textFormat: Text.PlainText
                color: VeltoColors.muted
                font: Theme.labelLarge
                elide: Text.ElideRight
            }
            TextLinkButton {
                id: skip

                objectName: "tourSkip"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: !OnboardingTour.last
                text: "Lewati"
                onClicked: OnboardingTour.close()
            }
        }
        ListView {
            id: pager

            objectName: "tourPager"
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: Theme.motionEntrance
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            focus: true
            model: OnboardingTour.pages
            currentIndex: OnboardingTour.index
            onCurrentIndexChanged: OnboardingTour.setIndex(pager.currentIndex)
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Right || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    OnboardingTour.next();
                    event.accepted = true;
                } else if (event.key === Qt.Key_Left) {
                    event.accepted = OnboardingTour.previous();
                }
            }

            delegate: OnboardingTourSlide {
                width: pager.width
                height: pager.height
                tone: root.toneOf(modelData.colorRole)
            }
        }
        Row {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.spaceL
            spacing: Theme.spaceXsS
            Accessible.role: Accessible.StaticText
            Accessible.name: OnboardingTour.indicatorLabel

            Repeater {
                model: OnboardingTour.pages.length

                Rectangle {
                    required property int index

                    width: index === OnboardingTour.index ? Theme.sizeTourDotActive : Theme.sizeTourDot
                    height: Theme.sizeTourDot
                    radius: height / 2
                    color: index === OnboardingTour.index ? Theme.accent : VeltoColors.line
                    Accessible.ignored: true

                    Behavior on width {
                        NumberAnimation {
                            duration: Theme.motionNormal
                        }
                    }
                    Behavior on color {
                        ColorAnimation {
                            duration: Theme.motionNormal
                        }
                    }
                }
            }
        }
        KitButton {
            objectName: "tourNext"
            Layout.fillWidth: true
            Layout.margins: Theme.spaceXl
            Layout.maximumWidth: Theme.sizeColumnWidth
            Layout.alignment: Qt.AlignHCenter
            text: OnboardingTour.last ? "Mulai pakai Velto Duz" : "Lanjut"
            fill: OnboardingTour.last ? Theme.accent : Theme.primary
            ink: OnboardingTour.last ? Theme.textOnDark : Theme.textOnPrimary
            onClicked: OnboardingTour.next()
        }
    }
}
