import QtQuick
import Velto.Core
import Velto.Widgets

// The drop-down of how many people will speak: the kit's drop-down at the height of a tap target.
KitComboBox {
    implicitHeight: Theme.sizeTap
}
