import QtQuick
import Velto.Widgets

// qmllint disable

// The fill screen's view while the form loads.
SkeletonList {
    rowCount: 4
}
