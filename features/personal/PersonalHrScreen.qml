pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Personal

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums, nor members of maps and
// lists handed over from C++.
// qmllint disable

// "Verifikasi Data Pribadi": HR's queue of change requests, the people with their data's
// completeness, the audit trail, and the payroll export. The server decides who may see it.
Rectangle {
    id: root

    property var route
    property int tab: 0

    color: VeltoColors.paper
    onTabChanged: hr.show(root.tab)

    PersonalHrState {
        id: hr

        objectName: "personalHrState"
    }
    PersonalFiles {
        id: files

        onOfferReady: title => {
            offerSheet.title = title;
            offerSheet.open();
        }
    }
    StackView {
        id: pages

        anchors.fill: parent
        initialItem: consolePage
    }
    Component {
        id: reviewPage

        PersonalReviewScreen {
            onClosed: decided => {
                pages.pop();
                if (decided)
                    hr.decided();
            }
        }
    }
    Component {
        id: personPage

        PersonalHrPersonScreen {
            id: personScreen

            objectName: "personalHrPersonScreen"
            onClosed: {
                // Changed there, the person's row here shows what it was before.
                const edited = personScreen.edited;
                pages.pop();
                if (edited)
                    hr.reloadPeople();
            }
        }
    }
    Item {
        id: consolePage

        BigAppBar {
            id: bar

            width: parent.width
            title: "Verifikasi Data Pribadi"
            canGoBack: true
            onBack: VeltoOneAppState.router.pop()

            RoundIconButton {
                objectName: "payrollExport"
                glyph: Theme.iconDownload
                tooltip: "Ekspor payroll (keuangan)"
                Accessible.name: "Ekspor payroll (keuangan)"
                onClicked: reasonDialog.ask("Ekspor data payroll", "Keperluan ekspor (mis. payroll Oktober 2026)", "Lanjut")
            }
        }
        // The three pages as tabs across the full width.
        KitTabBar {
            id: tabs

            objectName: "hrTabs"
            anchors.top: bar.bottom
            width: parent.width
            currentIndex: root.tab
            onCurrentIndexChanged: root.tab = tabs.currentIndex

            // Buttons of their own, not a repeater: the queue's label changes with the summary,
            // and made anew the buttons would put the console back on its first tab.
            KitTabButton {
                objectName: "hrTabs_0"
                width: tabs.width / 3
                text: hr.queueTabLabel
                Accessible.name: text
            }
            KitTabButton {
                objectName: "hrTabs_1"
                width: tabs.width / 3
                text: "Karyawan"
                Accessible.name: text
            }
            KitTabButton {
                objectName: "hrTabs_2"
                width: tabs.width / 3
                text: "Audit"
                Accessible.name: text
            }
        }
        // A swipe turns the page as a tab does.
        SwipeView {
            id: tabPages

            anchors.top: tabs.bottom
            anchors.topMargin: Theme.spaceS
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true
            currentIndex: root.tab
            onCurrentIndexChanged: root.tab = tabPages.currentIndex

            HrQueueTab {
                objectName: "hrQueueTab"
                state: hr
                onRequestOpened: id => {
                    const page = pages.push(reviewPage);
                    page.requestId = id;
                }
            }
            HrPeopleTab {
                objectName: "hrPeopleTab"
                state: hr
                onPersonOpened: (sub, name) => {
                    const page = pages.push(personPage);
                    page.personName = name;
                    page.sub = sub;
                }
            }
            HrAuditTab {
                objectName: "hrAuditTab"
                state: hr
            }
        }
    }
    ReasonDialog {
        id: reasonDialog

        onAnswered: reason => {
            if (reason.length > 0)
                files.exportPayroll(reason);
        }
    }
    FileOfferSheet {
        id: offerSheet

        files: files
    }
}
