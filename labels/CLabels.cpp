/*
 * Cuts a marked-up caption into segments, gives each a font and colour, and paints them side by
 * side in one box. paintEvent hands the client rectangle to DrawCaption, which sizes the box with
 * MeasureText, positions it with PlaceBox and lays the segments out with PlaceSegments for
 * DrawText. Measuring and placing run the same SplitSegment and SelectSegmentFont loop, so a
 * change to one usually belongs in the other. The control's own size is a separate matter:
 * AdjustBounds takes it from QLabel's sizeHint, not from MeasureText.
 */
#include "labels/CLabels.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace labels {
namespace {

constexpr QStringView kMarker = u"$";
constexpr int kTabStopInAverageChars = 8;

// Families that windows ask for by name, and installed faces to draw them
// with when they are missing (fonts-liberation2, fonts-urw-base35,
// fonts-dejavu-core).
void InstallFontSubstitutes() {
    // The initialiser of a local static runs once per process, on the first call; the bool exists
    // only to carry it.
    static const bool installed = [] {
        const std::pair<const char*, QStringList> substitutes[] = {
            {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
            {"Small Fonts", {"Liberation Sans", "DejaVu Sans"}},
            {"Symbol", {"Standard Symbols PS"}},
        };
        for (const auto& [family, faces] : substitutes) {
            QFont::insertSubstitutions(QString::fromLatin1(family), faces);
        }
        return true;
    }();
    (void)installed;
}

// A font whose every attribute counts as set, so that a painter never fills
// one in from the widget's own font (a bold label must not make its small
// segments bold).
QFont Settled(QFont font) {
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

// A new font as windows get it: "MS Sans Serif", 11 pixels, no style.
QFont NewFont(const char* family, int pixelSize) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return Settled(font);
}

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Never less than 8, because WalkLine divides by it. An average character width of 6 gives a stop
// every 48 pixels.
int TabStop(const QFontMetrics& fm) { return kTabStopInAverageChars * std::max(1, fm.averageCharWidth()); }

// The lines of `text`, broken at CR LF, CR or LF.
std::vector<QStringView> Lines(QStringView text) {
    // The views point into the caller's text, which must outlive them. There is always at least
    // one line, and a break at the end adds an empty one: "a\n" gives "a" and "".
    std::vector<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            continue;
        }
        lines.push_back(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    lines.push_back(text.mid(start));
    return lines;
}

// Walks one line piece by piece between tabs, calling draw(x, piece) for each
// non-empty piece; gives the line's width.
template <typename Draw>
int WalkLine(const QFontMetrics& fm, QStringView line, Draw draw) {
    const int tabStop = TabStop(fm);
    int x = 0;
    qsizetype start = 0;
    // The extra step at i == line.size() flushes the piece after the last tab.
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != u'\t') {
            continue;
        }
        const QStringView piece = line.mid(start, i - start);
        if (!piece.isEmpty()) {
            draw(x, piece);
            x += fm.horizontalAdvance(piece.toString());
        }
        if (i < line.size()) {
            // Moves to the next stop strictly to the right: with stops every 48 pixels, 0 goes to
            // 48, 50 to 96, and 48 itself to 96. A tab at the end of the line therefore counts in
            // the width.
            x = (x / tabStop + 1) * tabStop;
        }
        start = i + 1;
    }
    return x;
}

void DrawText(QPainter& painter, const QPaintDevice& metricsDevice, const CanvasFont& face, const QColor& color,
              const Rect& rect, const QString& text) {
    // A segment can arrive with no room: "&" is left out when the box is measured but advances the
    // pen, so the pen may reach the right edge before the last segment.
    if (rect.right <= rect.left || rect.bottom <= rect.top || text.isEmpty()) {
        return;
    }
    // Each segment narrows the clip further, so the painter's state must be restored afterwards or
    // the next segment would be clipped to this one's rectangle too.
    painter.save();
    painter.setClipRect(ToQRect(rect), Qt::IntersectClip);
    painter.setFont(face.font);
    painter.setPen(color);
    const QFontMetrics fm(face.font, &metricsDevice);
    // drawText takes the baseline, so the first line sits one ascent below the top of the
    // rectangle.
    int y = rect.top + fm.ascent();
    for (QStringView line : Lines(text)) {
        WalkLine(fm, line, [&](int x, QStringView piece) {
            painter.drawText(QPoint(rect.left + x, y), piece.toString());
        });
        y += fm.height();
    }
    painter.restore();
}

}  // namespace

void SplitSegment(QStringView marker, QString& rest, QString& segment) {
    const qsizetype at = rest.indexOf(marker);
    if (at < 0) {
        // Emptying the rest is what ends the callers' loops. A marker at the very end does so too:
        // "a$" gives the single segment "a".
        segment = std::exchange(rest, QString());
        return;
    }
    segment = rest.left(at);
    rest = rest.mid(at + marker.size());
}

SegmentStyle TakeSegmentStyle(QString& segment) {
    SegmentStyle style;
    // front() needs a non-empty string; the zero character stands in for an empty one and falls
    // through to the default case.
    const char16_t first = segment.isEmpty() ? u'\0' : segment.front().unicode();
    switch (first) {
        case u'!':
            style.font = SegmentFont::Strong;
            break;
        case u'<':
            style.font = SegmentFont::Small;
            style.placement = Placement::Lowered;
            break;
        case u'>':
            style.font = SegmentFont::Small;
            break;
        case u'~':
            style.font = SegmentFont::Symbol;
            break;
        default:
            // Returns before the removal below, so an ordinary first character stays in the text.
            return style;
    }
    segment.remove(0, 1);
    return style;
}

QString RemoveAccelPrefixes(QStringView text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            ++i;  // the prefix itself; "&&" keeps the second one
            if (i == text.size()) {
                break;
            }
        }
        shown += text[i];
    }
    return shown;
}

QSize TextExtent(const QFontMetrics& fm, QStringView text) {
    // Lines gives one line even for an empty text, which would count a full line height; a segment
    // that is only a marker, such as ">", must add none.
    if (text.isEmpty()) {
        return QSize(0, 0);
    }
    const std::vector<QStringView> lines = Lines(text);
    int width = 0;
    for (QStringView line : lines) {
        // The same walk as in DrawText with a callback that draws nothing, so tabs measure exactly
        // as they are drawn.
        width = std::max(width, WalkLine(fm, line, [](int, QStringView) {}));
    }
    return QSize(width, static_cast<int>(lines.size()) * fm.height());
}

Rect PlaceBox(QSize extent, const Rect& r, TAlignment alignment, TTextLayout layout) {
    Rect box = r;
    const int w = extent.width();
    const int h = extent.height();
    switch (alignment) {
        case taLeftJustify:
            box.right = r.left + w;
            break;
        case taRightJustify:
            box.left = r.right - w;
            break;
        case taCenter:
            // The two sums differ by 2w, so while they have the same sign both halves truncate
            // alike and the width is kept: edges 10 and 21 with w = 4 give 13 and 17.
            box.left = (r.left + r.right - w) / 2;
            box.right = (r.left + r.right + w) / 2;
            break;
    }
    switch (layout) {
        case tlTop:
            box.bottom = r.top + h;
            break;
        case tlBottom:
            box.top = r.bottom - h;
            break;
        case tlCenter:
            box.top = (r.top + r.bottom - h) / 2;
            box.bottom = (r.top + r.bottom + h) / 2;
            break;
    }
    return box;
}

TZt_SymbLabel::TZt_SymbLabel(QWidget* parent) : QLabel(parent) {
    InstallFontSubstitutes();
    // Keeps QLabel from taking a caption with "<" in it for rich text, which would change the
    // sizeHint that AdjustBounds relies on.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    resize(65, 17);

    // Copied once: a later palette change does not reach the segment colours, while unmarked
    // segments look their colour up at each use.
    const QColor windowText = QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
    Segment(SegmentFont::Small) = {NewFont("Small Fonts", 8), windowText};
    Segment(SegmentFont::Strong) = {NewFont("MS Sans Serif", 11), QColor(255, 0, 0)};
    Segment(SegmentFont::Symbol) = {NewFont("Symbol", 11), windowText};
}

TZt_SymbLabel::~TZt_SymbLabel() = default;

// Hides QLabel's setText, which is not virtual: a call through a QLabel pointer skips the
// resizing. The base comes first so that sizeHint sees the new caption.
void TZt_SymbLabel::setText(const QString& caption) {
    QLabel::setText(caption);
    AdjustBounds();
}

// Small, Strong and Symbol map to indexes 0, 1 and 2. Label has no entry: its index wraps round
// and at() throws std::out_of_range, so callers must deal with Label first.
const CanvasFont& TZt_SymbLabel::Segment(SegmentFont which) const {
    return segmentFonts_.at(static_cast<std::size_t>(which) - 1);
}

CanvasFont& TZt_SymbLabel::Segment(SegmentFont which) {
    return segmentFonts_.at(static_cast<std::size_t>(which) - 1);
}

void TZt_SymbLabel::SetSegmentFont(SegmentFont which, const QFont& font) {
    Segment(which).font = Settled(font);
    SubFontChanged();
}

void TZt_SymbLabel::SetSegmentColor(SegmentFont which, const QColor& color) {
    Segment(which).color = color;
    SubFontChanged();
}

// A repaint is enough, since the control's size depends on the raw caption in the label's own font
// and not on the segment fonts.
void TZt_SymbLabel::SubFontChanged() { update(); }

void TZt_SymbLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    update();
}

void TZt_SymbLabel::SetLayout(TTextLayout layout) {
    layout_ = layout;
    update();
}

void TZt_SymbLabel::SetTransparent(bool transparent) {
    transparent_ = transparent;
    update();
}

// Switching it on resizes at once; switching it off leaves the control at its present size.
void TZt_SymbLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustBounds();
}

void TZt_SymbLabel::AdjustBounds() {
    if (!autoSize_) {
        return;
    }
    const QSize size = sizeHint();
    int left = x();
    if (alignment_ == taRightJustify) {
        // Uses the old width, so it must come before setGeometry. At x = 100 and width 65, a new
        // width of 40 gives left = 125, and the right edge stays at 165.
        left += width() - size.width();
    }
    setGeometry(left, y(), size.width(), size.height());
}

void TZt_SymbLabel::changeEvent(QEvent* event) {
    // The base handles the event first, so that QLabel has taken in the new font when AdjustBounds
    // asks for its sizeHint.
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        AdjustBounds();
    }
}

Placement TZt_SymbLabel::SelectSegmentFont(QString& segment, CanvasFont& canvas) const {
    const SegmentStyle style = TakeSegmentStyle(segment);
    if (style.font == SegmentFont::Label) {
        canvas = {Settled(font()), palette().color(foregroundRole())};
    } else {
        canvas = Segment(style.font);
    }
    return style.placement;
}

QSize TZt_SymbLabel::MeasureText(const QString& text) const {
    int width = 0;
    int height = 0;
    QString rest = text;
    QString segment;
    do {
        SplitSegment(kMarker, rest, segment);
        if (segment.isEmpty()) {
            // In a do-while loop, continue goes to the condition, so an empty last segment ends
            // the loop. An empty caption makes one pass and measures 0 x 0.
            continue;
        }
        CanvasFont canvas;
        SelectSegmentFont(segment, canvas);
        const QSize extent = TextExtent(QFontMetrics(canvas.font, this), RemoveAccelPrefixes(segment));
        width += extent.width();
        // The extra third leaves lowered segments room to drop: a tallest height of 13 gives a box
        // of 17, where a small segment of 10 starts 7 pixels down.
        height = std::max(height, extent.height() * 4 / 3);
    } while (!rest.isEmpty());
    return QSize(width, height);
}

Rect TZt_SymbLabel::PlaceText(const QString& text, const Rect& r, TAlignment alignment) const {
    return PlaceBox(MeasureText(text), r, alignment, layout_);
}

std::vector<PlacedSegment> TZt_SymbLabel::PlaceSegments(const QString& text, const Rect& box) const {
    std::vector<PlacedSegment> placed;
    int pen = box.left;
    QString rest = text;
    QString segment;
    do {
        SplitSegment(kMarker, rest, segment);
        if (segment.isEmpty()) {
            continue;
        }
        PlacedSegment next;
        next.placement = SelectSegmentFont(segment, next.face);
        const QSize extent = TextExtent(QFontMetrics(next.face.font, this), segment);
        const int top = next.placement == Placement::Lowered ? box.bottom - extent.height() : box.top;
        // Runs to the edge of the box, not to the segment's own advance, so a glyph that leans
        // past its advance is not cut there.
        next.rect = Rect{pen, top, box.right, box.bottom};
        next.advance = extent.width();
        next.text = segment;
        pen += extent.width();
        placed.push_back(std::move(next));
    } while (!rest.isEmpty());
    return placed;
}

void TZt_SymbLabel::DrawSegments(QPainter& painter, const QString& text, const Rect& box,
                                 const QColor* color) const {
    for (const PlacedSegment& segment : PlaceSegments(text, box)) {
        DrawText(painter, *this, segment.face, color ? *color : segment.face.color, segment.rect, segment.text);
    }
}

void TZt_SymbLabel::DrawCaption(QPainter& painter, Rect& r, TAlignment alignment, const QString& text) const {
    r = PlaceText(text, r, alignment);
    if (isEnabled()) {
        DrawSegments(painter, text, r);
        return;
    }
    // Both colours come from the Active group, although the label is disabled at this point.
    const QColor highlight = palette().color(QPalette::Active, QPalette::Light);
    const QColor shadow = palette().color(QPalette::Active, QPalette::Dark);
    const Rect etched{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    // The light copy goes first so that the dark one covers it where they overlap. Its whole
    // rectangle is shifted, and the clip moves with it.
    DrawSegments(painter, text, etched, &highlight);
    DrawSegments(painter, text, r, &shadow);
}

// QLabel's own paintEvent is not called, as it would draw the raw caption with its markers.
void TZt_SymbLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (!transparent_) {
        painter.fillRect(rect(), palette().color(backgroundRole()));
    }
    // A local copy, because DrawCaption overwrites it with the caption box.
    Rect client{0, 0, width(), height()};
    DrawCaption(painter, client, alignment_, text());
}

}  // namespace labels
