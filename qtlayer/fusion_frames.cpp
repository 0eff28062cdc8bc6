#include "qtlayer/fusion_frames.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QGroupBox>
#include <QImageReader>
#include <QStyleFactory>
#include <QStyleOption>

namespace windows {
namespace {

// Fusion's picture of a group box's frame, and the space Fusion leaves
// above it (as qfusionstyle.cpp has them).
const QString kFramePicture =
    QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
constexpr int kGroupBoxTopMargin = 3;

}  // namespace

FusionFrames::FusionFrames() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void FusionFrames::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (frame_.isNull()) {
        // The format named, no plugin asked: Qt's built-in PNG reader. Kept
        // premultiplied, as the painter draws it, so that it is not converted
        // again (on other threads) at each frame drawn.
        QImageReader reader(kFramePicture, "png");
        reader.setAutoDetectImageFormat(false);
        frame_ = QPixmap::fromImage(reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    // Fusion's own rule: below the title (or the check box) when there is
    // one, else just below the top.
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const int topMargin = box != nullptr && !box->isCheckable() && box->title().isEmpty()
                              ? kGroupBoxTopMargin
                              : qMax(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height()) +
                                    kGroupBoxTopMargin;
    qDrawBorderPixmap(painter, option->rect.adjusted(0, topMargin, 0, 0), QMargins(6, 6, 6, 6), frame_);
}

void UseFusionFrames(QApplication& app) {
    if (app.style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) == 0)
        QApplication::setStyle(new FusionFrames);
}

}  // namespace windows
