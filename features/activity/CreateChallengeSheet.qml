import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Activity

// qmllint disable

// "Buat tantangan": the fields of a new challenge; its values live only while it is open.
VeltoSheet {
    id: root

    property var state: null
    property var chosen: []
    readonly property var metrics: [["distance", "Jarak (km)"], ["moving_time", "Waktu bergerak (jam)"], ["elevation", "Tanjakan (m)"], ["count", "Jumlah aktivitas"]]

    objectName: "activityCreateChallengeSheet"
    parent: Overlay.overlay
    title: "Buat tantangan"
    onAboutToShow: {
        title_.text = "";
        description.text = "";
        target.text = "50";
        metric.currentIndex = 0;
        days.currentIndex = 2;
        scope.currentIndex = 0;
        root.chosen = [];
    }
    onFinished: value => {
        if (value === true && root.state)
            root.state.create(title_.text, description.text, root.metrics[metric.currentIndex][0], target.text, root.chosen, [7, 14, 30, 60][days.currentIndex], scope.currentIndex === 0 ? "company" : "project");
    }

    ColumnLayout {
        width: root.width
        spacing: Theme.spaceS

        KitTextField {
            id: title_

            objectName: "challengeTitle"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            label: "Judul"
            hint: "Lari 50 km Oktober"
        }
        KitTextField {
            id: description

            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            label: "Deskripsi (opsional)"
        }
        FieldCaption {
            Layout.leftMargin: Theme.spaceXl
            text: "Ukuran"
        }
        KitComboBox {
            id: metric

            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            model: root.metrics.map(m => m[1])
        }
        FieldCaption {
            Layout.leftMargin: Theme.spaceXl
            text: "Target (" + ActivityDisplay.challengeUnit(root.metrics[metric.currentIndex][0]) + ")"
        }
        TextField {
            id: target

            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            inputMethodHints: Qt.ImhFormattedNumbersOnly
        }
        Flow {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            spacing: Theme.spaceS

            Repeater {
                model: root.state ? root.state.sports : []

                KitChip {
                    required property var modelData

                    objectName: "challengeSport_" + modelData.key
                    text: modelData.label
                    chosen: root.chosen.indexOf(modelData.key) >= 0
                    onClicked: {
                        const list = root.chosen.slice();
                        const at = list.indexOf(modelData.key);
                        if (at >= 0)
                            list.splice(at, 1);
                        else
                            list.push(modelData.key);
                        root.chosen = list;
                    }
                }
            }
        }
        Label {
            textFormat: Text.PlainText
            Layout.leftMargin: Theme.spaceXl
            font: Theme.bodySmall
            color: VeltoColors.muted
            text: root.chosen.length === 0 ? "Semua olahraga dihitung" : ""
        }
        FieldCaption {
            Layout.leftMargin: Theme.spaceXl
            text: "Lama"
        }
        KitComboBox {
            id: days

            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            model: ["7 hari", "14 hari", "30 hari", "60 hari"]
        }
        FieldCaption {
            visible: root.state && root.state.canCreateCompany
            Layout.leftMargin: Theme.spaceXl
            text: "Peserta"
        }
        KitComboBox {
            id: scope

            visible: root.state && root.state.canCreateCompany
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            model: ["Seluruh internal VELTO", "Projek saya"]
        }
        AccentButton {
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            Layout.bottomMargin: Theme.spaceXl
            objectName: "challengeCreate"
            text: "Buat & ikut"
            onClicked: root.closeWith(true)
        }
    }
}
