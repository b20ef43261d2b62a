import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Home

// The quick actions: an instant meeting with the schedule beside it, then leave and
// reimbursement as small cards.
ColumnLayout {
    id: root

    property bool meetRow: false
    property bool leave: false
    property bool reimburse: false

    spacing: Theme.spaceSM

    RowLayout {
        visible: root.meetRow
        Layout.fillWidth: true
        spacing: Theme.spaceSM

        SoftCard {
            objectName: "meetNowCard"
            Layout.fillWidth: true
            Layout.fillHeight: true
            innerPadding: Theme.spaceL
            tappable: true
            accessibleLabel: "Meeting sekarang, langsung masuk dan undang"
            onTapped: FeatureKit.push("/meet/now")

            RowLayout {
                width: parent.width
                spacing: Theme.spaceM

                KitIcon {
                    glyph: "video_call"
                    tone: VeltoColors.accentMeet
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        Layout.fillWidth: true
                        text: "Meeting sekarang"
                        textFormat: Text.PlainText
                        font: Theme.titleSmall
                        color: VeltoColors.text
                        elide: Text.ElideRight
                    }
                    Label {
                        Layout.fillWidth: true
                        text: "Langsung masuk & undang"
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                        elide: Text.ElideRight
                    }
                }
            }
        }
        SoftCard {
            objectName: "meetScheduleCard"
            Layout.fillHeight: true
            innerPadding: Theme.spaceL
            tappable: true
            accessibleLabel: "Jadwal meeting"
            onTapped: FeatureKit.push("/meet")

            ColumnLayout {
                spacing: Theme.spaceXxs

                KitIcon {
                    Layout.alignment: Qt.AlignHCenter // qmllint disable
                    glyph: "calendar_month"
                    tone: VeltoColors.accentMeet
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter // qmllint disable
                    text: "Jadwal"
                    textFormat: Text.PlainText
                    font: Theme.labelLarge
                    color: VeltoColors.text
                }
            }
        }
    }
    RowLayout {
        visible: root.leave || root.reimburse
        Layout.fillWidth: true
        spacing: Theme.spaceSM

        MiniAction {
            objectName: "leaveAction"
            visible: root.leave
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            glyph: "event_busy"
            tone: VeltoColors.accentAbsensi
            title: "Ajukan cuti"
            accessibleLabel: "Ajukan cuti, izin, atau sakit"
            onTapped: {
                FeatureKit.recordUse("leave");
                FeatureKit.push("/office/leave?new=1");
            }
        }
        MiniAction {
            objectName: "reimburseAction"
            visible: root.reimburse
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            glyph: "receipt_long"
            tone: VeltoColors.accentCenter
            title: "Reimburse"
            accessibleLabel: "Ajukan reimburse dengan foto struk"
            onTapped: {
                FeatureKit.recordUse("reimburse");
                FeatureKit.push("/center/reimbursements");
            }
        }
    }
}
