#pragma once

#include "features/editor/pdf_engine.h"

#include <QMetaType>

#include <vector>

// Open documents and mark lists travel through QML as opaque values.
Q_DECLARE_METATYPE(velto::editor::PdfDocPtr)
Q_DECLARE_METATYPE(std::vector<velto::editor::PdfMarkPtr>)
