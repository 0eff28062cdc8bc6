/*
 * Tests of a label that splits its caption at "$" into segments and lets a segment's first
 * character choose its font and height. The first tests feed tables of inputs to the free
 * functions that split, style, measure and place. The later ones build a Fixture, ask a Probe
 * where the segments go, then grab the widget and check its pixels. The two views are tied
 * together by segment positions: a rect's left edge tells which columns of the image belong to
 * which segment. Exact pixel checks work because the fonts are drawn without antialiasing on a
 * plain teal ground.
 */
#include "labels/CLabels.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace labels;

// Test tables store their cells by metatype, so a type must be declared here before addColumn and
// QFETCH can carry it.
Q_DECLARE_METATYPE(labels::Rect)
Q_DECLARE_METATYPE(labels::SegmentFont)
Q_DECLARE_METATYPE(labels::Placement)
Q_DECLARE_METATYPE(labels::TAlignment)
Q_DECLARE_METATYPE(labels::TTextLayout)

namespace labels {
// QCOMPARE finds this through the namespace of Rect and prints the four edges when a comparison
// fails. The returned array is on the heap, and the test framework frees it.
char* toString(const Rect& r) {
    return QTest::toString(QString("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom));
}
}  // namespace labels

namespace {

const QColor kTeal(0x00, 0x80, 0x80);
const QColor kStrongRed(255, 0, 0);
const QColor kNavy(0, 0, 128);  // the label's own text colour; segment fonts keep theirs

// The label with its measuring and placing operations opened up for checking.
class Probe : public TZtSymbLabel {
public:
    using TZtSymbLabel::TZtSymbLabel;
    using TZt_SymbLabel::MeasureText;
    using TZt_SymbLabel::PlaceSegments;
    using TZt_SymbLabel::PlaceText;
    using TZt_SymbLabel::SelectSegmentFont;
};

// The font comes in by value, so the caller's own font keeps its strategy. With antialiasing,
// glyph edges would blend into the background and the tests' exact colour comparisons would fail.
QFont Aliased(QFont font) {
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The unit labels' font: "MS Sans Serif", 19 pixels, bold.
QFont UnitFont() {
    QFont font("MS Sans Serif");
    font.setPixelSize(19);
    font.setBold(true);
    return font;
}

// A teal window holding one label in the unit font. Fonts are drawn without
// antialiasing so that every inked pixel has exactly its segment's colour.
struct Fixture {
    // The window is declared before the label because the label's initialiser uses it as parent.
    // The window also owns the label, so the plain pointer is valid just as long as the fixture
    // lives.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    Probe* label = new Probe(window.get());

    explicit Fixture(const QString& caption) {
        QPalette palette = window->palette();
        // The label sets no palette of its own here, so it takes both colours from the window.
        palette.setColor(QPalette::Window, kTeal);
        palette.setColor(QPalette::WindowText, kNavy);
        window->setPalette(palette);
        window->resize(400, 200);
        label->move(20, 30);
        label->setFont(Aliased(UnitFont()));
        // Each segment font is read back, made aliased and set again, which keeps its default
        // family and size while changing how it is drawn.
        label->SetSmallFont(Aliased(label->SmallFont()));
        label->SetStrongFont(Aliased(label->StrongFont()));
        label->SetSymbolFont(Aliased(label->SymbolFont()));
        label->setText(caption);
    }

    Rect Client() const { return Rect{0, 0, label->width(), label->height()}; }
    // Worked out anew on each call from the label's present text, size and alignment. A box
    // fetched before one of these changes may be out of date, so tests fetch it again after moving
    // the text.
    Rect Box() const { return label->PlaceText(label->text(), Client(), label->Alignment()); }
    // The format is fixed to RGB32 so that a grab can be compared directly with an expected image
    // painted by hand in that format.
    QImage Render() const { return label->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// The pixels of `image` that are not `background`, within columns [from, to).
QSet<QPoint> Ink(const QImage& image, const QColor& background, int from = 0, int to = INT_MAX) {
    QSet<QPoint> ink;
    for (int y = 0; y < image.height(); ++y) {
        // The range is clamped to the image, so the default end of INT_MAX means "through the last
        // column". Column `to` itself is left out, which lets neighbouring ranges share a boundary
        // without counting a pixel twice.
        for (int x = std::max(from, 0); x < std::min(to, image.width()); ++x) {
            if (image.pixelColor(x, y) != background) {
                ink.insert(QPoint(x, y));
            }
        }
    }
    return ink;
}

QRect Bounds(const QSet<QPoint>& points) {
    // Starts as a null rectangle, which a union ignores. Without points it stays null, so callers
    // can test isEmpty() to learn that nothing was drawn. Note that QRect's right() and bottom()
    // name the last pixel inside, not the one after it.
    QRect bounds;
    for (const QPoint& p : points) {
        bounds |= QRect(p, QSize(1, 1));
    }
    return bounds;
}

// A labels::Rect excludes its right and bottom edges, so plain differences give the size: {10, 20,
// 40, 32} becomes 30 by 12 at (10, 20).
QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

// The test runner calls the private slots. A slot ending in _data fills the table for the slot
// with the same name without that ending, which then runs once per row.
class SymbLabelTest : public QObject {
    Q_OBJECT

private slots:
    void splitSegment_data();
    void splitSegment();
    void segmentStyle_data();
    void segmentStyle();
    void accelPrefixes_data();
    void accelPrefixes();
    void textExtent();
    void placeBox_data();
    void placeBox();

    void segmentFontDefaultsAndFallbackFaces();
    void unitCaptionsReadAsUnitsWithExponent_data();
    void unitCaptionsReadAsUnitsWithExponent();
    void alignmentAndLayoutPlaceTheBoxInTheControl_data();
    void alignmentAndLayoutPlaceTheBoxInTheControl();
    void strongSegmentIsRedAndNotBold();
    void loweredSegmentEndsOnTheBoxBottom();
    void emptySegmentsTakeNoRoomAndDrawNothing_data();
    void emptySegmentsTakeNoRoomAndDrawNothing();
    void ampersandTakesNoRoomButIsDrawnAndCut();
    void disabledLabelIsDrawnEtched();
    void transparentLabelShowsItsParent();
    void segmentFontsAreCopiedAndRepaintWithoutResizing();
    void captionAndFontChangesResizeTheLabel();
};

void SymbLabelTest::splitSegment_data() {
    QTest::addColumn<QString>("rest");
    QTest::addColumn<QString>("segment");
    QTest::addColumn<QString>("restAfter");

    // One call takes one segment and one marker. Thus "$$" gives an empty segment and leaves "$",
    // while "a$" gives "a" and leaves nothing, the same end state as if the last marker were
    // absent.
    QTest::newRow("leading marker") << "$mol.L$>-$>1" << "" << "mol.L$>-$>1";
    QTest::newRow("text before marker") << "mol.L$>-$>1" << "mol.L" << ">-$>1";
    QTest::newRow("last segment") << ">1" << ">1" << "";
    QTest::newRow("double marker") << "$$" << "" << "$";
    QTest::newRow("trailing marker") << "a$" << "a" << "";
    QTest::newRow("no marker") << "!x<y" << "!x<y" << "";
    QTest::newRow("empty") << "" << "" << "";
}

void SymbLabelTest::splitSegment() {
    QFETCH(QString, rest);
    QFETCH(QString, segment);
    QFETCH(QString, restAfter);

    // Starts with old text so that the rows expecting an empty segment prove the output is
    // overwritten, not merely left alone.
    QString split = "left over from before";
    // `rest` is both input and output: the call shortens it past the marker, so repeated calls
    // walk through a caption.
    SplitSegment(u"$", rest, split);
    QCOMPARE(split, segment);
    QCOMPARE(rest, restAfter);
}

void SymbLabelTest::segmentStyle_data() {
    QTest::addColumn<QString>("segment");
    QTest::addColumn<SegmentFont>("font");
    QTest::addColumn<Placement>("placement");
    QTest::addColumn<QString>("shown");

    // Only the first character is looked at, and just one is removed: "<>x" is small and lowered
    // and shows ">x". An ampersand is not a style marker and stays in the text.
    QTest::newRow("strong") << "!ok" << SegmentFont::Strong << Placement::Normal << "ok";
    QTest::newRow("lowered") << "<2" << SegmentFont::Small << Placement::Lowered << "2";
    QTest::newRow("raised") << ">-" << SegmentFont::Small << Placement::Normal << "-";
    QTest::newRow("symbol") << "~a" << SegmentFont::Symbol << Placement::Normal << "a";
    QTest::newRow("plain") << "mol.L" << SegmentFont::Label << Placement::Normal << "mol.L";
    QTest::newRow("markers after the first") << "m!<>~" << SegmentFont::Label << Placement::Normal << "m!<>~";
    QTest::newRow("only the first marker") << "<>x" << SegmentFont::Small << Placement::Lowered << ">x";
    QTest::newRow("marker alone") << "!" << SegmentFont::Strong << Placement::Normal << "";
    QTest::newRow("ampersand") << "&x" << SegmentFont::Label << Placement::Normal << "&x";
}

void SymbLabelTest::segmentStyle() {
    QFETCH(QString, segment);
    QFETCH(SegmentFont, font);
    QFETCH(Placement, placement);
    QFETCH(QString, shown);

    // The call also strips the marker from `segment`, which is why the same variable is compared
    // with the shown text below.
    const SegmentStyle style = TakeSegmentStyle(segment);
    QCOMPARE(style.font, font);
    QCOMPARE(style.placement, placement);
    QCOMPARE(segment, shown);
}

void SymbLabelTest::accelPrefixes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // A single "&" is dropped and a pair leaves one. In "&&&x" the first two make one "&" and the
    // third, standing before "x", goes, which gives "&x".
    QTest::newRow("single") << "A&B" << "AB";
    QTest::newRow("double") << "A&&B" << "A&B";
    QTest::newRow("triple") << "&&&x" << "&x";
    QTest::newRow("trailing") << "A&" << "A";
    QTest::newRow("none") << "mol.L" << "mol.L";
}

void SymbLabelTest::accelPrefixes() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(RemoveAccelPrefixes(text), shown);
}

void SymbLabelTest::textExtent() {
    // The font is named directly instead of through a substituted family; the expected sizes come
    // from its own metrics, so no pixel widths are written down.
    QFont font("Liberation Sans");
    font.setPixelSize(19);
    const QFontMetrics fm(font);
    const int line = fm.height();
    const int tab = 8 * fm.averageCharWidth();
    const int x = fm.horizontalAdvance("x");

    // Empty text has no height either, unlike a line of text, which counts a full line even when
    // short.
    QCOMPARE(TextExtent(fm, u""), QSize(0, 0));
    QCOMPARE(TextExtent(fm, u"mol.L"), QSize(fm.horizontalAdvance("mol.L"), line));
    // Lines break at LF, CR LF and CR; the widest line gives the width.
    QCOMPARE(TextExtent(fm, u"x\nmol.L"), QSize(fm.horizontalAdvance("mol.L"), 2 * line));
    // CR LF must count as one break. Taken as two, this text would measure four lines instead of
    // three.
    QCOMPARE(TextExtent(fm, u"x\r\nx\rx"), QSize(x, 3 * line));
    // Tabs go to the next multiple of eight average character widths.
    QCOMPARE(TextExtent(fm, u"\tx"), QSize(tab + x, line));
    // The first "x" is narrower than a tab stop, so the text after the tab starts at the same
    // place as in "\tx". The tab moves to a stop; it does not add a fixed width.
    QCOMPARE(TextExtent(fm, u"x\tx"), QSize(tab + x, line));
    QCOMPARE(TextExtent(fm, u"x\t\tx"), QSize(2 * tab + x, line));
}

void SymbLabelTest::placeBox_data() {
    QTest::addColumn<QSize>("extent");
    QTest::addColumn<Rect>("r");
    QTest::addColumn<TAlignment>("alignment");
    QTest::addColumn<TTextLayout>("layout");
    QTest::addColumn<Rect>("box");

    // This rectangle is 100 wide and 40 high. For a 30 by 12 extent, right alignment gives 110 -
    // 30 = 80 and bottom gives 60 - 12 = 48. Centring gives (10 + 110 - 30) / 2 = 45 and (20 + 60
    // - 12) / 2 = 34.
    const Rect r{10, 20, 110, 60};
    QTest::newRow("left top") << QSize(30, 12) << r << taLeftJustify << tlTop << Rect{10, 20, 40, 32};
    QTest::newRow("right bottom") << QSize(30, 12) << r << taRightJustify << tlBottom << Rect{80, 48, 110, 60};
    QTest::newRow("centre") << QSize(30, 12) << r << taCenter << tlCenter << Rect{45, 34, 75, 46};
    // Odd sums: both edges from r's edges, still exactly 31 x 13.
    QTest::newRow("centre odd") << QSize(31, 13) << r << taCenter << tlCenter << Rect{44, 33, 75, 46};
    // Larger than r: nothing is clamped.
    QTest::newRow("right wider") << QSize(150, 50) << r << taRightJustify << tlTop << Rect{-40, 20, 110, 70};
    // Centring lets the box stick out on both sides: the left edge is (120 - 150) / 2 = -15 and
    // the right (120 + 150) / 2 = 135. Top and bottom become 15 and 65 in the same way.
    QTest::newRow("centre wider") << QSize(150, 50) << r << taCenter << tlCenter << Rect{-15, 15, 135, 65};
    // Negative odd sums truncate toward zero, not down: -3 / 2 is -1.
    QTest::newRow("centre negative odd") << QSize(13, 15) << Rect{0, 0, 10, 10} << taCenter << tlCenter
                                         << Rect{-1, -2, 11, 12};
}

void SymbLabelTest::placeBox() {
    QFETCH(QSize, extent);
    QFETCH(Rect, r);
    QFETCH(TAlignment, alignment);
    QFETCH(TTextLayout, layout);
    QFETCH(Rect, box);
    QCOMPARE(PlaceBox(extent, r, alignment, layout), box);
}

void SymbLabelTest::segmentFontDefaultsAndFallbackFaces() {
    const TZtSymbLabel label;
    // The size before any caption or font is set, although automatic sizing is already on.
    QCOMPARE(label.size(), QSize(65, 17));
    QVERIFY(label.AutoSize() && !label.Transparent());
    QCOMPARE(label.Alignment(), taLeftJustify);
    QCOMPARE(label.Layout(), tlTop);
    const QStringList installed = QFontDatabase::families();

    // family() gives the name that was asked for, while QFontInfo gives the font the system really
    // matched. The checks below therefore also depend on the installed fonts and substitution
    // rules of the machine running them.
    QCOMPARE(label.SmallFont().family(), QString("Small Fonts"));
    QCOMPARE(label.SmallFont().pixelSize(), 8);
    QVERIFY(installed.contains(QFontInfo(label.SmallFont()).family()));
    QCOMPARE(label.SymbolFont().family(), QString("Symbol"));
    QVERIFY2(QFontInfo(label.SymbolFont()).family().startsWith("Standard Symbols PS"),
             qPrintable(QFontInfo(label.SymbolFont()).family()));
    QCOMPARE(QFontInfo(UnitFont()).family(), QString("Liberation Sans"));
    QCOMPARE(QFontInfo(label.StrongFont()).family(), QString("Liberation Sans"));
    QCOMPARE(label.StrongFont().pixelSize(), 11);
    QCOMPARE(label.SymbolFont().pixelSize(), 11);

    // Taken from the application palette at run time, because the small and symbol colours are
    // expected to follow it. Strong text has a fixed red instead.
    const QColor windowText = QGuiApplication::palette().color(QPalette::WindowText);
    QCOMPARE(label.SmallFontColor(), windowText);
    QCOMPARE(label.StrongFontColor(), kStrongRed);
    QCOMPARE(label.SymbolFontColor(), windowText);
    for (const QFont& font : {label.SmallFont(), label.StrongFont(), label.SymbolFont()}) {
        QCOMPARE(font.weight(), QFont::Normal);
        QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
    }
}

void SymbLabelTest::unitCaptionsReadAsUnitsWithExponent_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("unit");

    QTest::newRow("mol.L-1") << "$mol.L$>-$>1" << "mol.L";
    QTest::newRow("g.mol-1") << "$g.mol$>-$>1" << "g.mol";
}

void SymbLabelTest::unitCaptionsReadAsUnitsWithExponent() {
    QFETCH(QString, caption);
    QFETCH(QString, unit);
    // The caption splits into "", "mol.L", ">-" and ">1". The empty piece before the first "$" is
    // not among the placed segments, which leaves the three checked below.
    Fixture f(caption);
    Probe& label = *f.label;
    // A small font that sets only its family and size is drawn as exactly that,
    // not bold like the label's own font.
    QFont small("Small Fonts");
    small.setPixelSize(8);
    small.setStyleStrategy(QFont::NoAntialias);
    label.SetSmallFont(small);

    // Sized to the raw caption in the label's own font, markers included.
    QCOMPARE(label.size(), label.sizeHint());

    const std::vector<PlacedSegment> segments = label.PlaceSegments(label.text(), f.Box());
    QCOMPARE(segments.size(), 3u);
    QCOMPARE(segments[0].text, unit);
    QCOMPARE(segments[1].text, QString("-"));
    QCOMPARE(segments[2].text, QString("1"));
    QVERIFY(segments[0].face.font.bold());
    QCOMPARE(segments[1].face.font.family(), QString("Small Fonts"));
    QVERIFY(!segments[2].face.font.bold());

    // The pen starts at the box's left and moves on by each segment's width;
    // every segment is drawn from the top of the box.
    int pen = 0;
    // `advance` is the distance to the next segment's left edge, so after the loop `pen` holds the
    // width of the whole line. Later checks use it as the expected measured width.
    for (const PlacedSegment& s : segments) {
        QCOMPARE(s.rect.left, pen);
        QCOMPARE(s.rect.top, 0);
        pen += s.advance;
    }
    const int lineHeight = QFontMetrics(label.font()).height();
    // The measured height is a line and a third, multiplied before dividing: a line height of 22
    // would give 88 / 3 = 29.
    QCOMPARE(label.MeasureText(label.text()), QSize(pen, lineHeight * 4 / 3));
    QCOMPARE(f.Box(), (Rect{0, 0, pen, lineHeight * 4 / 3}));
    QVERIFY(f.Box().bottom > label.height());  // the extra third lies below the control
    QVERIFY(label.width() > pen);              // markers and "$" count in the automatic size

    const QImage image = f.Render();
    QCOMPARE(image.pixelColor(0, 0), kTeal);
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), kTeal);
    const QSet<QPoint> all = Ink(image, kTeal);
    // The left edge of the "-" segment splits the image in two: ink before it belongs to the unit,
    // ink from it onwards to the exponent.
    const QRect unitInk = Bounds(Ink(image, kTeal, 0, segments[1].rect.left));
    const QRect exponentInk = Bounds(Ink(image, kTeal, segments[1].rect.left));
    QVERIFY(!unitInk.isEmpty());
    QVERIFY(!exponentInk.isEmpty());
    QVERIFY(Bounds(all).right() < pen);
    // The small "-1" stands beside the upper half of the unit: an exponent.
    QVERIFY2(exponentInk.bottom() < unitInk.center().y(),
             qPrintable(QString("exponent ends at %1, unit spans %2..%3")
                            .arg(exponentInk.bottom())
                            .arg(unitInk.top())
                            .arg(unitInk.bottom())));
    QVERIFY(exponentInk.height() < unitInk.height() / 2);
    for (const QPoint& p : all) {
        // Checks colour by column, so a segment drawn in its neighbour's colour fails even when
        // its shape is right.
        QCOMPARE(image.pixelColor(p), p.x() < segments[1].rect.left ? kNavy : label.SmallFontColor());
    }

    // Pixel for pixel: the unit in the label's font and colour, then "-" and
    // "1" in a plain (not bold) 8-pixel small font, side by side from the top.
    QImage expected(label.size(), QImage::Format_RGB32);
    expected.fill(kTeal);
    QPainter painter(&expected);
    int x = 0;
    for (const auto& [font, text] : {std::pair{Aliased(UnitFont()), unit}, {small, QString("-")}, {small, "1"}}) {
        painter.setFont(font);
        // `x` is zero for the first piece alone, so the unit gets the label's colour and both
        // exponent pieces get the small font's.
        painter.setPen(x == 0 ? kNavy : label.SmallFontColor());
        // drawText takes the baseline, not the top. Adding each font's own ascent puts all the
        // pieces' tops on row 0, which is what raises the small ones.
        painter.drawText(QPoint(x, QFontMetrics(font).ascent()), text);
        x += QFontMetrics(font).horizontalAdvance(text);
    }
    painter.end();
    QCOMPARE(image, expected);
}

void SymbLabelTest::alignmentAndLayoutPlaceTheBoxInTheControl_data() {
    QTest::addColumn<TAlignment>("alignment");
    QTest::addColumn<TTextLayout>("layout");

    const std::pair<TAlignment, const char*> alignments[] = {
        {taLeftJustify, "left"}, {taRightJustify, "right"}, {taCenter, "centre"}};
    const std::pair<TTextLayout, const char*> layouts[] = {
        {tlTop, "top"}, {tlCenter, "middle"}, {tlBottom, "bottom"}};
    // Crosses the two lists into nine rows, named like "left top" or "centre middle".
    for (const auto& [alignment, across] : alignments) {
        for (const auto& [layout, down] : layouts) {
            QTest::addRow("%s %s", across, down) << alignment << layout;
        }
    }
}

void SymbLabelTest::alignmentAndLayoutPlaceTheBoxInTheControl() {
    QFETCH(TAlignment, alignment);
    QFETCH(TTextLayout, layout);
    Fixture f("$mol.L$>-$>1");
    Probe& label = *f.label;
    // Automatic size is turned off before resizing, so the odd size of 201 by 81 stays and leaves
    // room around the text in which alignment can show.
    label.SetAutoSize(false);
    label.resize(201, 81);
    label.SetAlignment(alignment);
    label.SetLayout(layout);

    const QSize extent = label.MeasureText(label.text());
    const Rect box = f.Box();
    QCOMPARE(box.right - box.left, extent.width());
    QCOMPARE(box.bottom - box.top, extent.height());
    switch (alignment) {
        case taLeftJustify:
            QCOMPARE(box.left, 0);
            break;
        case taRightJustify:
            QCOMPARE(box.right, 201);
            break;
        case taCenter:
            // The two margins may differ by one when the spare room is odd. A box 50 wide in 201
            // runs from 75 to 125 and leaves 75 on the left and 76 on the right.
            QVERIFY(qAbs(box.left - (201 - box.right)) <= 1);
            break;
    }
    switch (layout) {
        case tlTop:
            QCOMPARE(box.top, 0);
            break;
        case tlBottom:
            QCOMPARE(box.bottom, 81);
            break;
        case tlCenter:
            QVERIFY(qAbs(box.top - (81 - box.bottom)) <= 1);
            break;
    }

    // What is drawn lies in the box, in its upper three quarters.
    const QRect ink = Bounds(Ink(f.Render(), kTeal));
    QVERIFY(!ink.isEmpty());
    QVERIFY2(ToQRect(box).contains(ink), qPrintable(QString("ink %1,%2 %3x%4 outside box %5,%6")
                                                       .arg(ink.x())
                                                       .arg(ink.y())
                                                       .arg(ink.width())
                                                       .arg(ink.height())
                                                       .arg(box.left)
                                                       .arg(box.top)));
    // Three quarters of the box is about one line, since the box is a line and a third high. The
    // added 1 makes up for rounding: a 22-pixel line gives a box of 29, and 29 * 3 / 4 is 21.
    QVERIFY(ink.bottom() < box.top + extent.height() * 3 / 4 + 1);
}

void SymbLabelTest::strongSegmentIsRedAndNotBold() {
    Fixture f("mol$!x$L");
    Probe& label = *f.label;
    QCOMPARE(label.StrongFontColor(), kStrongRed);
    QCOMPARE(label.StrongFont().weight(), QFont::Normal);

    const std::vector<PlacedSegment> segments = label.PlaceSegments(label.text(), f.Box());
    QCOMPARE(segments.size(), 3u);
    QCOMPARE(segments[1].text, QString("x"));
    QVERIFY(!segments[1].face.font.bold());

    const QImage image = f.Render();
    // The strong segment covers the columns from `redFrom` up to but not including `redTo`, where
    // the "L" begins.
    const int redFrom = segments[1].rect.left;
    const int redTo = redFrom + segments[1].advance;
    int red = 0;
    for (const QPoint& p : Ink(image, kTeal)) {
        const bool inStrong = p.x() >= redFrom && p.x() < redTo;
        QCOMPARE(image.pixelColor(p), inStrong ? kStrongRed : kNavy);
        red += inStrong;
    }
    // The loop above would also pass if the "x" were not drawn at all, so the red pixels are
    // counted.
    QVERIFY(red > 0);
    // Each segment chooses afresh: the one after the red "x" is in the label's colour again.
    QVERIFY(!Ink(image, kTeal, redTo).isEmpty());
}

void SymbLabelTest::loweredSegmentEndsOnTheBoxBottom() {
    Fixture f("H$<2");
    Probe& label = *f.label;
    const int smallHeight = QFontMetrics(label.SmallFont()).height();

    Rect box = f.Box();
    std::vector<PlacedSegment> segments = label.PlaceSegments(label.text(), box);
    QCOMPARE(segments.size(), 2u);
    QCOMPARE(segments[1].placement, Placement::Lowered);
    // A lowered segment hangs from the box's bottom by its own font height, whereas the other
    // segments start at the top.
    QCOMPARE(segments[1].rect.top, box.bottom - smallHeight);
    QCOMPARE(segments[1].rect.bottom, box.bottom);

    // With automatic size the control is one line of the label's font high,
    // a quarter of the box less: the index is cut at the control's bottom.
    const int oneLine = label.height();
    QVERIFY(box.bottom > oneLine);
    const int indexFrom = segments[1].rect.left;
    const QRect cut = Bounds(Ink(f.Render(), kTeal, indexFrom));
    QVERIFY(!cut.isEmpty());
    // bottom() is the last inked row, so this says the digit reaches the control's final row and
    // is cut there.
    QCOMPARE(cut.bottom(), oneLine - 1);

    // In a taller control the whole index shows, below the "H" and inside the box.
    label.SetAutoSize(false);
    // Three lines are ample for a box of a line and a third. With left and top placement the box
    // stays at the origin whatever the control's size, so `box` and `indexFrom` still hold after
    // this.
    label.resize(label.width(), 3 * oneLine);
    const QImage tall = f.Render();
    const QRect letter = Bounds(Ink(tall, kTeal, 0, indexFrom));
    const QRect index = Bounds(Ink(tall, kTeal, indexFrom));
    QVERIFY(index.bottom() >= oneLine);
    QVERIFY(index.bottom() < box.bottom);
    QVERIFY(index.bottom() > letter.bottom());
    QVERIFY(index.top() > letter.top());

    // At the bottom of the control, the index ends on the control's bottom edge.
    label.SetLayout(tlBottom);
    // The new layout moves the box down, so box and segments must both be fetched again. Only
    // heights change, and `indexFrom` can go on being used.
    box = f.Box();
    segments = label.PlaceSegments(label.text(), box);
    QCOMPARE(box.bottom, label.height());
    QCOMPARE(segments[1].rect.bottom, label.height());
    // The segment's rectangle touches the control's edge, but the digit's ink ends above it, so
    // here nothing is cut off.
    QVERIFY(Bounds(Ink(f.Render(), kTeal, indexFrom)).bottom() < label.height() - 1);
}

void SymbLabelTest::emptySegmentsTakeNoRoomAndDrawNothing_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("same");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("one marker") << "$" << "";
    QTest::newRow("two markers") << "$$" << "";
    QTest::newRow("font markers alone") << "$>$<$!$~$" << "";
    // The caption splits into "", "", "mol", "", "", ".L". Dropping the four empty pieces leaves
    // the same as "mol$.L".
    QTest::newRow("around segments") << "$$mol$$$.L$" << "mol$.L";
    QTest::newRow("around small segments") << "$>-$$$>1$$" << ">-$>1";
}

void SymbLabelTest::emptySegmentsTakeNoRoomAndDrawNothing() {
    QFETCH(QString, caption);
    QFETCH(QString, same);
    Fixture f(caption);
    Probe& label = *f.label;
    label.SetAutoSize(false);
    // A fixed size keeps the two pictures comparable. Automatic size counts the markers, so the
    // two captions would otherwise give images of different widths.
    label.resize(120, 30);

    QCOMPARE(label.MeasureText(caption), label.MeasureText(same));
    // Segments left with no text once their marker is removed draw nothing.
    const auto drawn = [&](const QString& text) {
        std::vector<PlacedSegment> segments = label.PlaceSegments(text, f.Box());
        // A piece such as ">" can be placed with its marker removed and no text left. These are
        // filtered out so that the lists can be compared one by one.
        std::erase_if(segments, [](const PlacedSegment& s) { return s.text.isEmpty(); });
        return segments;
    };
    const std::vector<PlacedSegment> segments = drawn(caption);
    const std::vector<PlacedSegment> expected = drawn(same);
    QCOMPARE(segments.size(), expected.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        QCOMPARE(segments[i].text, expected[i].text);
        QCOMPARE(segments[i].rect, expected[i].rect);
    }
    const QImage image = f.Render();
    // The text changes only now, so both lists above were placed in the same box.
    f.label->setText(same);
    QCOMPARE(image, f.Render());
    if (same.isEmpty()) {
        QVERIFY(Ink(image, kTeal).isEmpty());
    }
}

void SymbLabelTest::ampersandTakesNoRoomButIsDrawnAndCut() {
    Fixture f("A&B");
    Probe& label = *f.label;
    label.SetAutoSize(false);
    label.resize(120, 30);
    const QFont font = Aliased(UnitFont());
    const QFontMetrics fm(font);

    // Measuring leaves out a single "&", and counts a double one as one "&" wide.
    QCOMPARE(label.MeasureText("A&B").width(), fm.horizontalAdvance("AB"));
    QCOMPARE(label.MeasureText("A&&B").width(), fm.horizontalAdvance("A&B"));
    const Rect box = f.Box();
    QCOMPARE(box.right, fm.horizontalAdvance("AB"));
    const std::vector<PlacedSegment> segments = label.PlaceSegments(label.text(), box);
    QCOMPARE(segments.size(), 1u);
    // Placing keeps the "&" in the text. The text drawn is thus wider than its box, which ends at
    // the width of "AB".
    QCOMPARE(segments[0].text, QString("A&B"));

    // Drawn as the literal "A&B", cut at the box's right edge.
    QImage expected(label.size(), QImage::Format_RGB32);
    expected.fill(kTeal);
    QPainter painter(&expected);
    painter.setFont(font);
    painter.setPen(kNavy);
    // Without this clip the end of the "B" would appear in the expected image beyond the box.
    painter.setClipRect(ToQRect(box));
    painter.drawText(QPoint(0, fm.ascent()), "A&B");
    painter.end();
    const QImage image = f.Render();
    QCOMPARE(image, expected);
}

void SymbLabelTest::disabledLabelIsDrawnEtched() {
    Fixture f("$mol.L$>-$>1$!x$<2");
    Probe& label = *f.label;
    label.SetAutoSize(false);
    label.resize(160, 40);
    // Taken while the label is still enabled: it records which pixels the glyphs cover, whatever
    // their colour, and serves as the mask for the etched picture.
    const QSet<QPoint> glyphs = Ink(f.Render(), kTeal);
    QVERIFY(!glyphs.isEmpty());

    const QColor highlight(255, 255, 0);
    const QColor shadow(0, 0, 255);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Light, highlight);
    palette.setColor(QPalette::Dark, shadow);
    label.setPalette(palette);
    label.setEnabled(false);

    // Each segment in its own font, twice: one pixel right and down in the
    // highlight colour, then in place in the shadow colour over it.
    const QImage image = f.Render();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPoint p(x, y);
            const bool inPlace = glyphs.contains(p);
            // A pixel belongs to the offset copy if the one up and to its left is a glyph pixel:
            // ink at (5, 5) is expected again at (6, 6).
            const bool offset = glyphs.contains(p - QPoint(1, 1));
            // The order of the choices follows the order of drawing: where both copies meet, the
            // shadow drawn last wins.
            const QColor want = inPlace ? shadow : offset ? highlight : kTeal;
            QVERIFY2(image.pixelColor(p) == want, qPrintable(QString("at %1,%2").arg(x).arg(y)));
        }
    }
}

void SymbLabelTest::transparentLabelShowsItsParent() {
    const QColor parentColour(200, 200, 0);
    QWidget parent;
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, parentColour);
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    parent.resize(300, 100);
    auto* label = new TZtSymbLabel(&parent);
    label->move(10, 10);
    label->setFont(Aliased(UnitFont()));
    label->setText("$mol.L$>-$>1");
    // The label gets a different background from its parent, so the colour of a corner pixel tells
    // which of the two painted it.
    palette.setColor(QPalette::Window, kTeal);
    label->setPalette(palette);

    const QPoint corner = label->geometry().topLeft();
    // Grabbing the parent also draws its children. While the label is opaque, its own teal covers
    // the parent here.
    QCOMPARE(parent.grab().toImage().pixelColor(corner), kTeal);

    label->SetTransparent(true);
    const QImage image = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.pixelColor(corner), parentColour);
    // Shows that the text is still drawn; a label that painted nothing would pass the corner check
    // alone.
    QVERIFY(!Ink(image.copy(label->geometry()), parentColour).isEmpty());
}

void SymbLabelTest::segmentFontsAreCopiedAndRepaintWithoutResizing() {
    Fixture f("$mol.L$>-$>1");
    Probe& label = *f.label;
    f.window->show();
    // Paint events reach a widget only once it is on screen, so the count would stay at zero
    // without waiting here.
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    const QSize size = label.size();
    const QSize before = label.MeasureText(label.text());

    int paints = 0;
    struct PaintCounter : QObject {
        int* count;
        explicit PaintCounter(int* c) : count(c) {}
        // Returning false lets each event go on to the label, so it is counted without being held
        // back. The filter is declared after the fixture and so is destroyed first, which also
        // detaches it.
        bool eventFilter(QObject*, QEvent* event) override {
            *count += event->type() == QEvent::Paint;
            return false;
        }
    } counter(&paints);
    label.installEventFilter(&counter);
    // Uses up the paints left over from showing the window, so that those counted from here come
    // from the setters.
    QCoreApplication::processEvents();
    paints = 0;

    QFont big = label.SmallFont();
    big.setPixelSize(30);
    label.SetSmallFont(big);
    big.setPixelSize(5);  // the label keeps its own copy
    QCOMPARE(label.SmallFont().pixelSize(), 30);
    // A repaint request is answered later from the event loop. QTRY_VERIFY keeps that loop running
    // until the count rises or time runs out.
    QTRY_VERIFY(paints > 0);
    QCOMPARE(label.size(), size);
    const QSize after = label.MeasureText(label.text());
    QVERIFY(after.width() > before.width());
    // The tallest segment font sets the height, and at 30 pixels that is now the small font, not
    // the label's own.
    QCOMPARE(after.height(), QFontMetrics(label.SmallFont()).height() * 4 / 3);

    paints = 0;
    QColor green(0, 200, 0);
    label.SetSmallFontColor(green);
    // Changing the caller's variable afterwards must not reach the colour held by the label.
    green = Qt::white;
    QCOMPARE(label.SmallFontColor(), QColor(0, 200, 0));
    QTRY_VERIFY(paints > 0);
    QCOMPARE(label.size(), size);
}

void SymbLabelTest::captionAndFontChangesResizeTheLabel() {
    Fixture f("$mol.L$>-$>1");
    Probe& label = *f.label;
    const QRect first = label.geometry();

    label.setText("$mol.L$>-$>1$ ou $g.mol$>-$>1");
    // The new text has taken effect at once, without a trip through the event loop.
    QCOMPARE(label.size(), label.sizeHint());
    QVERIFY(label.width() > first.width());

    QFont larger = label.font();
    larger.setPixelSize(30);
    label.setFont(larger);
    QCOMPARE(label.size(), label.sizeHint());
    QVERIFY(label.height() > first.height());

    // A right-aligned label keeps its right edge.
    label.SetAlignment(taRightJustify);
    const int right = label.geometry().right();
    label.setText("$g$>-$>1");
    // The shorter caption narrows the label, so its left edge has to move right for this one to
    // stay put.
    QCOMPARE(label.geometry().right(), right);
    QCOMPARE(label.size(), label.sizeHint());

    // Without automatic size, the size stays until automatic size is back on.
    label.SetAutoSize(false);
    label.setText("$mol.L$>-$>1");
    // The label still has the size of the short caption "$g$>-$>1", while sizeHint() already
    // follows the longer one.
    QVERIFY(label.size() != label.sizeHint());
    label.SetAutoSize(true);
    QCOMPARE(label.size(), label.sizeHint());
    // Turning automatic size on resizes at once, and the label grows to the left because it is
    // still right-aligned.
    QCOMPARE(label.geometry().right(), right);
}

QTEST_MAIN(SymbLabelTest)
#include "symb_label_test.moc"
