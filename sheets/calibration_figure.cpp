#include "sheets/calibration_figure.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <algorithm>

namespace sheets {
namespace {

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

const QColor kInk{0x00, 0x00, 0x00};
const QColor kGrid{0xC8, 0xC8, 0xC8};
const QColor kPoints{0x00, 0x60, 0x60};
const QColor kUnknown{0xC0, 0x00, 0x00};

QFont FigureFont(double points, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The figure as an object of a text document.
class PlotObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    PlotObject(tools::CalibrationPlot plot, QObject* parent) : QObject(parent), plot_(std::move(plot)) {}

    QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat&) override {
        const double page = document->pageSize().width();
        const double width = page > 0 ? page * kPlotWidthShare : 400;
        return {width, width * kPlotHeightShare};
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat&) override {
        PaintCalibrationPlot(*painter, plot_, rect);
    }

private:
    tools::CalibrationPlot plot_;
};

constexpr int kPlotObjectType = QTextFormat::UserObject + 1;

}  // namespace

void PaintCalibrationPlot(QPainter& painter, const tools::CalibrationPlot& plot, const QRectF& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont small = FigureFont(8);
    const QFontMetricsF metrics(small, painter.device());
    const double line = metrics.height();
    const double unit = std::max(area.width() / 500, 0.5);  // a line's width

    // The frame: room for the labels and a title on the left, below and above.
    double labelWidth = 0;
    for (const tools::PlotTick& tick : plot.y.ticks)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(FromStd(tick.label)));
    const QRectF frame(area.left() + labelWidth + 2.2 * line, area.top() + 2.4 * line,
                       area.width() - labelWidth - 3.0 * line, area.height() - 5.0 * line);
    const auto X = [&](double x) {
        return frame.left() + (x - plot.x.minimum) / (plot.x.maximum - plot.x.minimum) * frame.width();
    };
    const auto Y = [&](double y) {
        return frame.bottom() - (y - plot.y.minimum) / (plot.y.maximum - plot.y.minimum) * frame.height();
    };
    const auto At = [&](const tools::PlotPosition& at) { return QPointF(X(at.x), Y(at.y)); };

    painter.setFont(small);
    // The grid, the ticks and their labels.
    for (const tools::PlotTick& tick : plot.x.ticks) {
        const double x = X(tick.value);
        painter.setPen(QPen(kGrid, unit * 0.5));
        painter.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
        painter.setPen(QPen(kInk, unit));
        painter.drawLine(QPointF(x, frame.bottom()), QPointF(x, frame.bottom() + 0.3 * line));
        painter.drawText(QRectF(x - 3 * line, frame.bottom() + 0.35 * line, 6 * line, line), Qt::AlignHCenter,
                         FromStd(tick.label));
    }
    for (const tools::PlotTick& tick : plot.y.ticks) {
        const double y = Y(tick.value);
        painter.setPen(QPen(kGrid, unit * 0.5));
        painter.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
        painter.setPen(QPen(kInk, unit));
        painter.drawLine(QPointF(frame.left() - 0.3 * line, y), QPointF(frame.left(), y));
        painter.drawText(QRectF(frame.left() - labelWidth - 0.5 * line, y - line / 2, labelWidth, line),
                         Qt::AlignRight | Qt::AlignVCenter, FromStd(tick.label));
    }
    // The axes at the frame's left and bottom.
    painter.setPen(QPen(kInk, unit * 1.5));
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.bottomLeft(), frame.topLeft());
    painter.setFont(FigureFont(9, true));
    painter.drawText(QRectF(frame.left(), frame.bottom() + 1.4 * line, frame.width(), 1.4 * line),
                     Qt::AlignHCenter, FromStd(plot.x.title));
    painter.save();
    painter.translate(area.left() + 0.2 * line, frame.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-frame.height() / 2, 0, frame.height(), 1.4 * line), Qt::AlignHCenter,
                     FromStd(plot.y.title));
    painter.restore();

    // The line, then the readings, then the marks above them.
    painter.setPen(QPen(kPoints, unit * 2));
    painter.drawLine(At(plot.line.from), At(plot.line.to));
    QPen dashed(kUnknown, unit * 1.2, Qt::DashLine);
    painter.setPen(dashed);
    painter.drawLine(At(plot.readingToX.from), At(plot.readingToX.to));
    painter.drawLine(At(plot.readingToY.from), At(plot.readingToY.to));
    const double r = 0.28 * line;
    painter.setPen(QPen(kPoints, unit));
    painter.setBrush(kPoints);
    for (const tools::PlotPosition& point : plot.points)
        painter.drawEllipse(At(point), r, r);
    painter.setPen(QPen(kUnknown, unit));
    painter.setBrush(kUnknown);
    const QPointF unknown = At(plot.unknown);
    painter.drawRect(QRectF(unknown.x() - r, unknown.y() - r, 2 * r, 2 * r));

    // The equation and R² above the frame.
    painter.setPen(kInk);
    painter.setFont(FigureFont(9, true));
    painter.drawText(QRectF(frame.left(), area.top(), frame.width(), 2.2 * line),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     FromStd(plot.equation) + QStringLiteral("      ") + FromStd(plot.r2));
    painter.restore();
}

bool PlacePlot(QTextDocument* document, const tools::CalibrationPlot& plot) {
    QTextCursor marker = document->find(kPlotMarker);
    if (marker.isNull())
        return false;
    auto* object = new PlotObject(plot, document);
    document->documentLayout()->registerHandler(kPlotObjectType, object);
    QTextCharFormat format;
    format.setObjectType(kPlotObjectType);
    marker.insertText(QString(QChar::ObjectReplacementCharacter), format);
    return true;
}

}  // namespace sheets

#include "calibration_figure.moc"
