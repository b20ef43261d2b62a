pragma ComponentBehavior: Bound
import QtQuick

// The standard loading placeholder of lists: rows of skeleton cards, read out as "Memuat".
Column {
    id: root

    property int rowCount: 5

    spacing: Theme.spaceSM
    // Every card is followed by the same gap, the last one too.
    bottomPadding: Theme.spaceSM
    Accessible.role: Accessible.StaticText
    Accessible.name: "Memuat"

    Repeater {
        model: root.rowCount

        SoftCard {
            id: card

            required property int index

            width: root.width
            // The list is read out once as a whole; its cards add nothing to say.
            Accessible.ignored: true
            innerPadding: Theme.spaceML
            cornerRadius: Theme.radiusCard

            Row {
                spacing: Theme.spaceML

                Skeleton {
                    width: 42
                    height: 42
                    cornerRadius: Theme.radiusNote
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spaceS

                    Skeleton {
                        objectName: "skeletonFirstBar"
                        width: 110 + 34 * (card.index % 3)
                        height: 13
                    }
                    Skeleton {
                        width: card.index % 2 === 0 ? 180 : 220
                        height: 11
                    }
                }
            }
        }
    }
}
