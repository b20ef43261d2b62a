import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Operational
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its parts reach the page's objects by id.
// qmllint disable unqualified

// The activity tracker: the user's own activity behind their consent, the team's, the domain
// rules and the reminders, each tab only with its right.
Item {
    id: root

    required property var route

    // Pushed on a stack of pages (a list's, a location's, a project's), back is a step on that
    // stack: the screen beneath shows again and follows what changed; alone, back is the router's.
    function leave() {
        const view = root.StackView.view;
        if (view && view.depth > 1)
            view.pop();
        else
            CenterUi.back();
    }

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Activity tracker"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            id: shell

            // Asks a danger question; yes runs when it is confirmed.
            function ask(title, message, button, yes) {
                confirm.title = title;
                confirm.message = message;
                confirm.confirmLabel = button;
                confirm.yes = yes;
                confirm.open();
            }
            function pushForm(form) {
                pages.push(formPage.createObject(null, {
                            "form": form
                        }));
            }
            function showToast(message, bad) {
                toast.show(message, bad, "", null);
            }

            color: VeltoColors.paper

            TrackerScreenState {
                id: tracker

                objectName: "trackerScreenState"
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
            Component {
                id: memberPage

                TrackerMemberPage {
                    id: shownMember

                    onClosed: {
                        pages.pop();
                        shownMember.destroy();
                    }
                }
            }
            Item {
                id: main

                BigAppBar {
                    id: bar

                    objectName: "trackerBar"
                    width: parent.width
                    title: "Activity tracker"
                    canGoBack: true
                    onBack: root.leave()
                }
                CenterErrorView {
                    visible: tracker.tabs.length === 0
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: Theme.spaceL
                    failure: tracker.forbidden
                }
                KitTabBar {
                    id: tabs

                    objectName: "trackerTabs"
                    visible: tracker.tabs.length > 0
                    anchors.top: bar.bottom
                    width: parent.width

                    Repeater {
                        model: tracker.tabs.length

                        delegate: KitTabButton {
                            id: tabButton

                            required property int index

                            objectName: "trackerTab_" + tracker.tabs[tabButton.index].key
                            // Four tabs scroll from the leading edge; fewer share the width.
                            width: tracker.scrolls ? implicitWidth : tabs.width / tracker.tabs.length
                            text: tracker.tabs[tabButton.index].label
                            Accessible.name: tabButton.text
                        }
                    }
                }
                StackLayout {
                    visible: tracker.tabs.length > 0
                    anchors.top: tabs.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    currentIndex: tabs.currentIndex

                    Repeater {
                        model: tracker.tabs.length

                        delegate: Loader {
                            id: tabPage

                            required property int index
                            readonly property string key: tracker.tabs[tabPage.index].key

                            // A tab is built when first shown, then kept.
                            active: tabs.currentIndex === tabPage.index || tabPage.item !== null
                            sourceComponent: tabPage.key === "mine" ? myTab : tabPage.key === "team" ? teamTab : tabPage.key === "domains" ? domainsTab : reminderTab
                        }
                    }
                }
                Component {
                    id: myTab

                    TrackerMyTab {
                        id: mine

                        onToastShown: (message, bad) => shell.showToast(message, bad)
                        onRevokeAsked: shell.ask("Cabut persetujuan?", "Ekstensi berhenti mencatat aktivitas Anda.", "Cabut", () => mine.activity.revokeConsent())
                        onExtensionRequested: extension.start({
                                "path": "/tracker/extension/download",
                                "fileName": "velto-tracker-extension.zip",
                                "mime": "application/zip",
                                "query": {}
                            })
                    }
                }
                Component {
                    id: teamTab

                    TrackerTeamTab {
                        onMemberOpened: (userId, name, days) => pages.push(memberPage.createObject(null, {
                                        "userId": userId,
                                        "name": name,
                                        "days": days
                                    }))
                    }
                }
                Component {
                    id: domainsTab

                    TrackerDomainsTab {
                        id: domainsView

                        onToastShown: (message, bad) => shell.showToast(message, bad)
                        onFormOpened: form => shell.pushForm(form)
                        onDeleteAsked: (id, pattern) => shell.ask("Hapus aturan?", pattern, "Hapus", () => domainsView.domains.removeRule(id))
                        onBulkAsked: {
                            marks.owner = domainsView.domains;
                            marks.title = domainsView.domains.bulkTitle();
                            marks.rows = domainsView.domains.bulkMarks();
                            marks.open();
                        }
                    }
                }
                Component {
                    id: reminderTab

                    TrackerReminderTab {
                        onToastShown: (message, bad) => shell.showToast(message, bad)
                        onFormOpened: form => shell.pushForm(form)
                    }
                }
            }
            // The bulk classification: productive or not, then the category (or none).
            ActionSheet {
                id: marks

                property TrackerDomainsState owner: null

                objectName: "trackerMarksSheet"
                parent: Overlay.overlay
                onFinished: value => {
                    if (value === undefined || !marks.owner)
                        return;
                    categories.productive = value;
                    categories.owner = marks.owner;
                    categories.rows = marks.owner.bulkCategories();
                    categories.open();
                }
            }
            ActionSheet {
                id: categories

                property TrackerDomainsState owner: null
                property bool productive: false

                objectName: "trackerCategorySheet"
                parent: Overlay.overlay
                title: "Kategori (opsional)"
                onFinished: value => {
                    if (value !== undefined && categories.owner)
                        categories.owner.bulk(categories.productive, value);
                }
            }
            DocumentFileOffer {
                id: extension

                onToast: (message, bad) => shell.showToast(message, bad)
            }
            ConfirmDialog {
                id: confirm

                property var yes: null

                parent: Overlay.overlay
                destructive: true
                onAnswered: confirmed => {
                    if (confirmed && confirm.yes)
                        confirm.yes();
                }
            }
            ToastHost {
                id: toast
            }
        }
    }
}
