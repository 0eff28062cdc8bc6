// The calibration figure on paper: the description of tools/calibration_plot.h
// painted with a QPainter (lines, marks and text, so that a PDF holds it as a
// vector drawing, not an image), and placed in a sheet's document as an
// object of its own.
//
//   QPainter painter(&pdfWriter);
//   sheets::PaintCalibrationPlot(painter, plot, QRectF(0, 0, 4000, 2600));
//
//   document->setHtml(html);                          // html holds kPlotMarker once
//   sheets::PlacePlot(document.get(), plot);          // the marker becomes the figure
//
// The figure: a frame with the axes at its left and bottom, a tick and its
// label at each of the description's ticks with a light grid, the axes'
// titles, the standards' points (discs), the line, the unknown's point (a
// red square) with its two dashed reading lines, and the equation and R² in
// the top left corner. Text sizes are in points, for the painter's device;
// line widths follow the area's size.
#pragma once

#include <QRectF>
#include <QString>

#include "tools/calibration_plot.h"
#include "tools/sheet_html.h"

class QPainter;
class QTextDocument;

namespace sheets {

void PaintCalibrationPlot(QPainter& painter, const tools::CalibrationPlot& plot, const QRectF& area);

// The text a sheet's HTML holds where the figure goes.
inline constexpr double kPlotWidthShare = 0.56;
inline constexpr double kPlotHeightShare = 0.62;
inline const QString kPlotMarker = QString::fromUtf8(tools::kPlotMarker);

// Replaces the first kPlotMarker of `document` with the figure: an object
// kPlotWidthShare of the page's width wide and kPlotHeightShare of that
// high, painted by PaintCalibrationPlot wherever the document is drawn (a
// document without a page size: 400 x 248 of its units). The figure is the
// document's child. False when the document holds no marker.
bool PlacePlot(QTextDocument* document, const tools::CalibrationPlot& plot);

}  // namespace sheets
