// A section header with the padding of a title inside a page: 22 above, 10 below.
SectionHeader {
    padLeft: 0
    padTop: Theme.spaceXlXxl
    padRight: 0
    padBottom: Theme.spaceSM
}
