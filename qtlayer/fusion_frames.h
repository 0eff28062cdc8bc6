// Fusion, as Qt draws it, but for one picture read differently: the frame of
// a group box. Fusion draws that frame from a PNG of Qt's resources, read
// with QPixmap, whose reader first asks every image format plugin whether it
// reads PNG: the gif, ico and jpeg plugins and libjpeg are loaded before the
// first window is painted. Here the same PNG is read with Qt's own PNG
// reader alone, once, and drawn as Fusion draws it: the same pixels.
//
//   windows::UseFusionFrames(app);   // before the first window; nothing if the style is not Fusion
#pragma once

#include <QPixmap>
#include <QProxyStyle>

class QApplication;

namespace windows {

class FusionFrames final : public QProxyStyle {
public:
    FusionFrames();  // over a Fusion style of its own

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    mutable QPixmap frame_;  // read at the first frame drawn
};

// Makes FusionFrames the application's style when its style is Fusion (as
// Qt chooses it where the desktop names no style of its own, or -style
// Fusion); another style is left as it is.
void UseFusionFrames(QApplication& app);

}  // namespace windows
