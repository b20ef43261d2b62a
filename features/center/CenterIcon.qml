import Velto.Center
import Velto.Widgets

// An icon of the Center by its name.
KitIcon {
    property string name

    glyph: CenterUi.glyph(name)
}
