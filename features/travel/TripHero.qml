pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Travel
import Velto.Widgets

// The Qt 6.4 linter does not resolve the feature types' map members.
// qmllint disable

// The trip's header: its dates and status, title, destination, and how, who and for which
// project, light on the hero gradient.
HeroCard {
    id: root

    required property var hero

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Label {
                Layout.fillWidth: true
                text: root.hero.dates ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.eyebrow
                color: VeltoColors.kraft
            }
            TripStatusPill {
                status: root.hero.status ?? ""
                onDark: true
            }
        }
        Label {
            objectName: "tripHeroTitle"
            Layout.fillWidth: true
            text: root.hero.title ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.heading
            color: Theme.textOnDark
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            KitIcon {
                Layout.alignment: Qt.AlignTop
                glyph: "place"
                size: Theme.sizeIconSmall
                tone: Theme.textOnDark
            }
            Label {
                Layout.fillWidth: true
                text: root.hero.destination ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.bodyCompact
                color: Theme.textOnDark
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            Repeater {
                model: root.hero.meta ?? []

                delegate: Row {
                    id: meta

                    required property var modelData

                    spacing: Theme.spaceXs

                    KitIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: meta.modelData.icon
                        size: Theme.sizeIconTiny
                        tone: Theme.textOnDarkMuted
                    }
                    Label {
                        width: Math.min(implicitWidth, root.availableWidth - Theme.sizeIconTiny - Theme.spaceXs)
                        text: meta.modelData.text
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Theme.captionRegular
                        color: Theme.textOnDarkMuted
                    }
                }
            }
        }
    }
}
