// The chemical notation label: a label whose caption is a small mark-up for
// chemical and physical notations such as mol.L⁻¹ ("$mol.L$>-$>1").
//
// The caption is split into segments at every "$" (never drawn; empty segments
// are skipped). The first character of a segment chooses how it is drawn and
// is removed:
//   "!"  strong font (red by default)                      "!ok"   -> ok in red
//   "<"  small font, lowered against the bottom of the box  "<2"    -> index 2
//   ">"  small font, from the top of the box (an exponent)  ">-"    -> exponent -
//   "~"  symbol font                                        "~a"    -> alpha
// Any other first character keeps the label's own font and is shown. Each
// segment chooses afresh; nothing carries over to the next one.
//
// The caption box is as wide as the segments side by side and 4/3 as high as
// the tallest of them; it is placed in the control by Alignment() and Layout().
// A single "&" takes no room when the box is measured but every "&" is drawn.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QSize>
#include <QString>
#include <QStringView>

#include <array>
#include <vector>

class QFontMetrics;
class QPainter;

namespace labels {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

// Where a segment is drawn in the caption box.
enum class Placement { Normal, Lowered };

// The font that a segment's first character selects.
enum class SegmentFont { Label, Small, Strong, Symbol };

struct SegmentStyle {
    SegmentFont font = SegmentFont::Label;
    Placement placement = Placement::Normal;

    friend bool operator==(const SegmentStyle&, const SegmentStyle&) = default;
};

// A rectangle in pixels; right and bottom are exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// A font together with the colour it draws in.
struct CanvasFont {
    QFont font;
    QColor color;
};

// One segment as DrawSegments draws it: `text` in `face`, from the top-left of
// `rect` and clipped to it; `advance` is how far the pen moves after it.
struct PlacedSegment {
    QString text;
    CanvasFont face;
    Placement placement = Placement::Normal;
    Rect rect;
    int advance = 0;
};

// Splits the next segment off `rest`: `segment` becomes the text before the
// first `marker` and `rest` the text after it; without a marker, `segment`
// takes the whole rest and `rest` becomes empty.
//   rest "$mol.L$>-$>1" -> segment "",      rest "mol.L$>-$>1"
//   rest ">1"           -> segment ">1",    rest ""
void SplitSegment(QStringView marker, QString& rest, QString& segment);

// Reads the style of a non-empty segment from its first character and removes
// that character when it is one of the markers "!", "<", ">" and "~".
//   "<2" -> {Small, Lowered}, "2";   "mol.L" -> {Label, Normal}, "mol.L"
SegmentStyle TakeSegmentStyle(QString& segment);

// The text as shown with accelerator prefixes processed: a single "&" is
// removed and "&&" becomes "&". "A&B" -> "AB", "A&&B" -> "A&B", "A&" -> "A".
QString RemoveAccelPrefixes(QStringView text);

// The extent of `text` laid out as lines (broken at CR, LF or CR LF) of
// fm.height() pixels each, as wide as the widest line; tabs advance to the next
// multiple of eight average character widths. The empty text measures 0 x 0.
QSize TextExtent(const QFontMetrics& fm, QStringView text);

// Places a box of `extent` in `r`: horizontally by `alignment`, vertically by
// `layout`. Centred edges are (r.left + r.right -/+ width) / 2, each truncated
// toward zero, so a box that fits in `r` is exactly as wide and high as
// `extent`. The box may stick out of `r`; nothing is clamped.
//   extent 30 x 12 in (10, 20, 110, 60), centred -> (45, 34, 75, 46)
Rect PlaceBox(QSize extent, const Rect& r, TAlignment alignment, TTextLayout layout);

// Parses, measures and paints the mark-up. Its properties are protected; the
// published class below makes them public.
class TZt_SymbLabel : public QLabel {
    Q_OBJECT

public:
    explicit TZt_SymbLabel(QWidget* parent = nullptr);
    ~TZt_SymbLabel() override;

protected:
    // The caption. Shown as plain text; with AutoSize() the control takes the
    // extent of the raw caption (markers included) in the label's own font.
    void setText(const QString& caption);

    const QFont& SmallFont() const { return Segment(SegmentFont::Small).font; }
    const QFont& StrongFont() const { return Segment(SegmentFont::Strong).font; }
    const QFont& SymbolFont() const { return Segment(SegmentFont::Symbol).font; }
    QColor SmallFontColor() const { return Segment(SegmentFont::Small).color; }
    QColor StrongFontColor() const { return Segment(SegmentFont::Strong).color; }
    QColor SymbolFontColor() const { return Segment(SegmentFont::Symbol).color; }
    // The label keeps a copy of each font; changing one repaints the label
    // without resizing it.
    void SetSmallFont(const QFont& font) { SetSegmentFont(SegmentFont::Small, font); }
    void SetStrongFont(const QFont& font) { SetSegmentFont(SegmentFont::Strong, font); }
    void SetSymbolFont(const QFont& font) { SetSegmentFont(SegmentFont::Symbol, font); }
    void SetSmallFontColor(const QColor& color) { SetSegmentColor(SegmentFont::Small, color); }
    void SetStrongFontColor(const QColor& color) { SetSegmentColor(SegmentFont::Strong, color); }
    void SetSymbolFontColor(const QColor& color) { SetSegmentColor(SegmentFont::Symbol, color); }

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout layout);
    // When false (the default), the control is filled with its palette's
    // Window colour, which it takes from its parent unless given its own.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

    // Sets `canvas` to a copy of the font that the segment's first character
    // selects, colour included, removes a marker character and gives the
    // segment's placement.
    Placement SelectSegmentFont(QString& segment, CanvasFont& canvas) const;
    // The size of the caption box for `text`: the widths of its segments added
    // up, and 4/3 of the tallest segment's height (truncated).
    QSize MeasureText(const QString& text) const;
    // The caption box for `text` in `r`, placed by `alignment` and Layout().
    Rect PlaceText(const QString& text, const Rect& r, TAlignment alignment) const;
    // The segments of `text` as they are drawn in `box`, left to right.
    std::vector<PlacedSegment> PlaceSegments(const QString& text, const Rect& box) const;

    // Draws every segment in `box`, each in its own colour or, when given, in
    // `color`.
    void DrawSegments(QPainter& painter, const QString& text, const Rect& box,
                      const QColor* color = nullptr) const;
    // Draws `text` in `r`; `r` becomes the caption box. A disabled label is
    // drawn etched: in the palette's Light colour one pixel right and down,
    // then in its Dark colour in place.
    void DrawCaption(QPainter& painter, Rect& r, TAlignment alignment, const QString& text) const;

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static constexpr int kSegmentFontCount = 3;

    const CanvasFont& Segment(SegmentFont which) const;
    CanvasFont& Segment(SegmentFont which);
    void SetSegmentFont(SegmentFont which, const QFont& font);
    void SetSegmentColor(SegmentFont which, const QColor& color);
    void SubFontChanged();
    // Resizes the control to the raw caption when AutoSize() is on; a
    // right-aligned label keeps its right edge.
    void AdjustBounds();

    std::array<CanvasFont, kSegmentFontCount> segmentFonts_;
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool transparent_ = false;
    bool autoSize_ = true;
};

// The chemical notation label as windows use it.
//   auto* unit = new labels::TZtSymbLabel(window);
//   unit->setFont(bold19px);
//   unit->setText("$mol.L$>-$>1");   // drawn as mol.L⁻¹, sized to the caption
class TZtSymbLabel : public TZt_SymbLabel {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    using TZt_SymbLabel::TZt_SymbLabel;

    using TZt_SymbLabel::setText;

    using TZt_SymbLabel::SetSmallFont;
    using TZt_SymbLabel::SetStrongFont;
    using TZt_SymbLabel::SetSymbolFont;
    using TZt_SymbLabel::SmallFont;
    using TZt_SymbLabel::StrongFont;
    using TZt_SymbLabel::SymbolFont;

    using TZt_SymbLabel::SetSmallFontColor;
    using TZt_SymbLabel::SetStrongFontColor;
    using TZt_SymbLabel::SetSymbolFontColor;
    using TZt_SymbLabel::SmallFontColor;
    using TZt_SymbLabel::StrongFontColor;
    using TZt_SymbLabel::SymbolFontColor;

    using TZt_SymbLabel::Alignment;
    using TZt_SymbLabel::AutoSize;
    using TZt_SymbLabel::Layout;
    using TZt_SymbLabel::SetAlignment;
    using TZt_SymbLabel::SetAutoSize;
    using TZt_SymbLabel::SetLayout;
    using TZt_SymbLabel::SetTransparent;
    using TZt_SymbLabel::Transparent;
};

}  // namespace labels
