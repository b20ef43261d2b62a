import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Wa
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The WhatsApp console: status, quick send, templates, schedules, log and configuration, the
// tabs the user's permissions allow, opening on "Status".
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "WA broadcast"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            id: screen

            function showForm(form: FormPageState) {
                pages.push(formPage.createObject(null, {
                    "form": form
                }));
            }

            color: VeltoColors.paper

            WaBroadcastState {
                id: frame
            }
            StackView {
                id: pages

                anchors.fill: parent
                initialItem: main
            }
            Component {
                id: formPage

                FormPage {
                    id: shownForm

                    onClosed: {
                        pages.pop();
                        shownForm.destroy();
                    }
                }
            }
            Item {
                id: main

                BigAppBar {
                    id: bar

                    objectName: "waBar"
                    width: parent.width
                    title: "WA broadcast"
                    canGoBack: true
                    onBack: root.StackView.view ? root.StackView.view.pop() : CenterUi.back()
                }
                KitTabBar {
                    id: tabs

                    objectName: "waTabs"
                    anchors.top: bar.bottom
                    x: Theme.spaceL
                    width: Math.min(parent.width - 2 * Theme.spaceL, tabs.contentWidth)
                    clip: true

                    // The style's list keeps the current tab inside a margin of a width it takes
                    // before the bar has one, and snaps to it: on a window narrower than the tabs
                    // it stayed scrolled and cut the first tab. This list scrolls only to show the
                    // chosen tab whole.
                    contentItem: ListView {
                        model: tabs.contentModel
                        currentIndex: tabs.currentIndex
                        spacing: tabs.spacing
                        orientation: ListView.Horizontal
                        boundsBehavior: Flickable.StopAtBounds
                        flickableDirection: Flickable.AutoFlickIfNeeded
                        highlightMoveDuration: 0
                        highlightResizeDuration: 0
                        highlightFollowsCurrentItem: true
                        highlightRangeMode: ListView.NoHighlightRange
                        onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)

                        highlight: Item {
                            z: 2

                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: Theme.sizeOutlineStrong
                                color: Theme.accent
                            }
                        }
                    }

                    // The tabs sit on the page's own paper in either palette.
                    background: Item {}

                    Repeater {
                        model: frame.tabs

                        delegate: KitTabButton {
                            id: tabButton

                            required property var modelData

                            width: implicitWidth
                            text: tabButton.modelData.label
                            Accessible.name: tabButton.text
                        }
                    }
                }
                StackLayout {
                    anchors.top: tabs.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    currentIndex: tabs.currentIndex

                    Repeater {
                        model: frame.tabs

                        delegate: Loader {
                            id: tabPage

                            required property var modelData
                            required property int index
                            readonly property string key: tabPage.modelData.key

                            // A tab is made when it is first shown and stays while the screen lives.
                            active: tabPage.index === tabs.currentIndex || tabPage.item !== null
                            sourceComponent: ({
                                    "status": statusTab,
                                    "send": sendTab,
                                    "templates": templatesTab,
                                    "schedules": schedulesTab,
                                    "logs": logsTab,
                                    "config": configTab
                                })[tabPage.key]
                        }
                    }
                }
            }
            Component {
                id: statusTab

                WaStatusTab {
                    onToast: (message, bad) => toasts.show(message, bad, "", null)
                }
            }
            Component {
                id: sendTab

                WaSendTab {
                    onToast: (message, bad) => toasts.show(message, bad, "", null)
                }
            }
            Component {
                id: templatesTab

                WaTemplatesTab {
                    onToast: (message, bad) => toasts.show(message, bad, "", null)
                    onFormRequested: form => screen.showForm(form)
                }
            }
            Component {
                id: schedulesTab

                WaSchedulesTab {
                    onToast: (message, bad) => toasts.show(message, bad, "", null)
                    onFormRequested: form => screen.showForm(form)
                }
            }
            Component {
                id: logsTab

                WaLogsTab {}
            }
            Component {
                id: configTab

                WaConfigTab {
                    onToast: (message, bad) => toasts.show(message, bad, "", null)
                    onFormRequested: form => screen.showForm(form)
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
