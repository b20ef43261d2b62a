import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// A delegate or component created by a Loader or a view reaches the objects of this file by
// id, which the linter cannot follow without bound components.
// qmllint disable unqualified

// The letters screen's own page: the app bar with its tabs, the tab contents side by side and
// the "Surat" button.
Rectangle {
    id: root

    required property LettersScreenState state
    // The index of the route's tab: it moves only when the tabs themselves change (the
    // permissions that give them), and then the tab bar is placed on it again.
    required property int initialTab

    signal opened(string id, string from)
    signal createRequested
    signal signRequested(var letter)
    signal rejectRequested(var letter)
    signal settingsRequested
    signal verifyRequested
    signal backRequested

    color: VeltoColors.paper

    // The list tab whose type sheet or date picker is open.
    property LetterListState filtering: null

    BigAppBar {
        id: bar

        objectName: "lettersBar"
        width: parent.width
        title: "Persuratan & TTE"
        canGoBack: true
        onBack: root.backRequested()

        RoundIconButton {
            glyph: CenterUi.glyph("qr_code_scanner")
            fill: Theme.transparent
            tooltip: "Verifikasi dokumen"
            Accessible.name: "Verifikasi dokumen"
            onClicked: root.verifyRequested()
        }
        RoundIconButton {
            glyph: Theme.iconSettings
            fill: Theme.transparent
            tooltip: "Pengaturan TTE"
            Accessible.name: "Pengaturan TTE"
            onClicked: root.settingsRequested()
        }
    }
    onInitialTabChanged: tabs.place()

    KitTabBar {
        id: tabs

        objectName: "letterTabs"
        anchors.top: bar.bottom
        width: parent.width
        // Placed, not bound: the tab list is read again at every recount, and a binding would
        // take the user back to the route's tab each time a letter is closed.
        function place() {
            tabs.currentIndex = Math.min(root.initialTab, Math.max(0, root.state.tabs.length - 1));
        }

        onCurrentIndexChanged: {
            const tab = root.state.tabs[tabs.currentIndex];
            if (tab)
                root.state.showTab(tab.key);
        }
        Component.onCompleted: {
            tabs.place();
            const tab = root.state.tabs[tabs.currentIndex];
            if (tab)
                root.state.showTab(tab.key);
        }
        background: Rectangle {
            color: VeltoColors.paper

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: Theme.sizeHairline
                color: VeltoColors.line
            }
        }

        Repeater {
            model: root.state.tabKeys

            delegate: KitTabButton {
                id: tabButton

                required property int index
                // {key, label, badge, tone} of this tab.
                readonly property var tabInfo: root.state.tabs[tabButton.index] ?? ({})

                width: implicitWidth
                text: tabButton.tabInfo.label ?? ""
                Accessible.name: tabButton.tabInfo.label ?? ""
                contentItem: Row {
                    spacing: Theme.spaceXs

                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: tabButton.tabInfo.label
                        textFormat: Text.PlainText
                        font: Theme.labelLarge
                        color: tabButton.checked ? VeltoColors.text : VeltoColors.muted
                    }
                    Badge2 {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: tabButton.tabInfo.badge > 0
                        text: String(tabButton.tabInfo.badge)
                        tone: LettersUi.tone(tabButton.tabInfo.tone)
                    }
                }
            }
        }
    }
    StackLayout {
        anchors.top: tabs.bottom
        anchors.topMargin: Theme.spaceS
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        currentIndex: tabs.currentIndex

        Repeater {
            model: root.state.tabKeys

            delegate: Loader {
                id: tabPage

                // The tab's key.
                required property string modelData
                required property int index
                readonly property bool shown: tabs.currentIndex === tabPage.index

                // Built when first shown, then kept with its scroll position and filters: set once,
                // not bound, so that loading the page does not feed back into its own condition.
                active: false
                onShownChanged: {
                    if (tabPage.shown)
                        tabPage.active = true;
                }
                Component.onCompleted: tabPage.active = tabPage.shown
                sourceComponent: tabPage.modelData === "sign" ? signing : tabPage.modelData === "dispositions" ? dispositions : list

                Component {
                    id: signing

                    SigningInboxTab {
                        inbox: root.state.signing
                        onOpened: id => root.opened(id, "sign")
                        onSignRequested: letter => root.signRequested(letter)
                        onRejectRequested: letter => root.rejectRequested(letter)
                    }
                }
                Component {
                    id: dispositions

                    DispositionsInboxTab {
                        inbox: root.state.dispositions
                        onOpened: id => root.opened(id, "dispositions")
                        onFollowedUp: root.state.recount()
                    }
                }
                Component {
                    id: list

                    LetterListTab {
                        id: listTab

                        readonly property string key: tabPage.modelData

                        tab: listTab.key === "out" ? root.state.outgoing : listTab.key === "in" ? root.state.incoming : root.state.all
                        incoming: listTab.key === "in"
                        footerRoom: Theme.sizeHero
                        onOpened: id => root.opened(id, listTab.key)
                        onRangeRequested: {
                            root.filtering = listTab.tab;
                            range.openOn(listTab.tab.rangeFrom, listTab.tab.rangeTo);
                        }

                        Connections { // qmllint disable
                            target: listTab.tab // qmllint disable
                            function onTypeSheet(rows) {
                                root.filtering = listTab.tab; // qmllint disable unqualified
                                typeSheet.rows = rows;
                                typeSheet.open();
                            }
                            function onToast(message, bad) {
                                toasts.show(message, bad, "", null); // qmllint disable unqualified
                            }
                        }
                    }
                }
            }
        }
    }
    Button {
        id: create

        objectName: "lettersCreate"
        visible: root.state.canCreate
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        text: "Surat"
        font: Theme.filledButton
        Accessible.name: "Surat"
        onClicked: root.createRequested()

        background: Rectangle {
            radius: Theme.radiusFab
            color: Theme.accent
            border.width: create.visualFocus ? Theme.sizeFocusRing : 0
            border.color: Theme.focusRing
        }
        contentItem: Row {
            spacing: Theme.spaceS

            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                glyph: "edit_note"
                tone: Theme.textOnAccent
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: "Surat"
                textFormat: Text.PlainText
                color: Theme.textOnAccent
                font: Theme.filledButton
            }
        }
    }
    ActionSheet {
        id: typeSheet

        parent: Overlay.overlay
        title: "Jenis surat"
        onFinished: value => {
            if (value !== undefined && root.filtering)
                root.filtering.chooseType(value);
        }
    }
    DateRangePickerDialog {
        id: range

        parent: Overlay.overlay
        firstDay: "2015-01-01"
        lastDay: (new Date().getFullYear() + 1) + "-12-31"
        onPicked: (start, end) => {
            if (root.filtering)
                root.filtering.setRange(start, end);
        }
    }
    ToastHost {
        id: toasts

        anchors.fill: parent
    }
}
