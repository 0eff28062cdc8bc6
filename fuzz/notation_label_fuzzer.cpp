// The chemical notation label's text handling on any caption (the input read
// as UTF-8). Checks that:
// - SplitSegment cuts the caption at every "$" and nowhere else: the
//   segments joined with "$" (and a trailing "$") give the caption back, no
//   segment holds a "$",
//   and the splitting ends after at most one more step than there are "$";
// - the first character of a segment chooses its style ("!", "<", ">", "~")
//   and is removed only then;
// - RemoveAccelPrefixes gives back any text whose every "&" was doubled;
// - TextExtent of a text, a line break and the text again is as wide and
//   twice as high;
// - empty segments take no room: a "$" added before, after or beside every
//   "$" changes neither the measure nor the drawn segments;
// - the drawn segments are the non-empty segments without their style
//   character, side by side from the box's left edge, lowered ones against
//   the box's bottom; without "&" the box is as wide as they are together;
// - painting the label, enabled and disabled, ends (under the sanitizers).
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "labels/CLabels.h"

namespace {

using labels::Placement;
using labels::Rect;
using labels::SegmentFont;
using labels::SegmentStyle;

// The label with its measuring and placing operations opened up.
class Probe : public labels::TZtSymbLabel {
public:
    using TZt_SymbLabel::MeasureText;
    using TZt_SymbLabel::PlaceSegments;
    using TZt_SymbLabel::PlaceText;
    using TZtSymbLabel::TZtSymbLabel;
};

Probe* label = nullptr;

std::string Shown(const QString& text) {
    return fuzz::Shown(text.toStdString());
}

std::vector<QString> Segments(const QString& caption) {
    std::vector<QString> segments;
    QString rest = caption;
    QString segment;
    const qsizetype steps = caption.count(u'$') + 1;
    do {
        FUZZ_EXPECT(static_cast<qsizetype>(segments.size()) < steps,
                    Shown(caption) + ": SplitSegment does not end");
        labels::SplitSegment(u"$", rest, segment);
        FUZZ_EXPECT(!segment.contains(u'$'), Shown(caption) + ": segment " + Shown(segment));
        segments.push_back(segment);
    } while (!rest.isEmpty());
    return segments;
}

SegmentStyle ExpectedStyle(QChar first) {
    switch (first.unicode()) {
        case u'!':
            return {SegmentFont::Strong, Placement::Normal};
        case u'<':
            return {SegmentFont::Small, Placement::Lowered};
        case u'>':
            return {SegmentFont::Small, Placement::Normal};
        case u'~':
            return {SegmentFont::Symbol, Placement::Normal};
        default:
            return {SegmentFont::Label, Placement::Normal};
    }
}

bool SameSegments(const std::vector<labels::PlacedSegment>& a, const std::vector<labels::PlacedSegment>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].text != b[i].text || a[i].placement != b[i].placement || !(a[i].rect == b[i].rect) ||
            a[i].advance != b[i].advance || a[i].face.font != b[i].face.font ||
            a[i].face.color != b[i].face.color)
            return false;
    }
    return true;
}

void Paint() {
    QImage image(label->size().boundedTo(QSize(4096, 4096)).expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    label->setEnabled(true);
    label->render(&image);
    label->setEnabled(false);
    label->render(&image);
    label->setEnabled(true);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* application = new QApplication(*argc, *argv);
    (void)application;
    label = new Probe;
    QFont unitFont("MS Sans Serif");
    unitFont.setPixelSize(19);
    unitFont.setBold(true);
    label->setFont(unitFont);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString caption =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::string context = Shown(caption);
    label->setText(caption);

    const std::vector<QString> segments = Segments(caption);
    QStringList joined;
    for (const QString& segment : segments)
        joined << segment;
    // The splitting stops when the rest is empty, so a trailing "$" ends the last segment.
    const QString rebuilt = joined.join(u'$') + (caption.endsWith(u'$') ? QStringLiteral("$") : QString());
    FUZZ_EXPECT(rebuilt == caption, context + ": the segments give back " + Shown(rebuilt));

    std::vector<QString> drawn;
    std::vector<Placement> placements;
    for (const QString& segment : segments) {
        if (segment.isEmpty())
            continue;
        QString text = segment;
        const SegmentStyle style = labels::TakeSegmentStyle(text);
        const SegmentStyle expected = ExpectedStyle(segment.front());
        FUZZ_EXPECT(style == expected, context + ": style of segment " + Shown(segment));
        FUZZ_EXPECT(text == (expected.font == SegmentFont::Label ? segment : segment.mid(1)),
                    context + ": segment " + Shown(segment) + " gives " + Shown(text));
        drawn.push_back(text);
        placements.push_back(style.placement);
    }

    QString doubled = caption;
    doubled.replace(QStringLiteral("&"), QStringLiteral("&&"));
    FUZZ_EXPECT(labels::RemoveAccelPrefixes(doubled) == caption, context + ": prefixes of " + Shown(doubled));

    const QFontMetrics metrics(label->font(), label);
    const QSize extent = labels::TextExtent(metrics, caption);
    const QSize twice = labels::TextExtent(metrics, caption + QStringLiteral("\r\n") + caption);
    FUZZ_EXPECT(
        caption.isEmpty() || (twice.width() == extent.width() && twice.height() == 2 * extent.height()),
        context + ": one line below another does not double the height");

    const QSize measured = label->MeasureText(caption);
    QString spread = caption;
    spread.replace(QStringLiteral("$"), QStringLiteral("$$"));
    const QString framed = u'$' + caption + u'$';
    FUZZ_EXPECT(label->MeasureText(spread) == measured && label->MeasureText(framed) == measured,
                context + ": empty segments take room");

    const Rect client{0, 0, label->width(), label->height()};
    const Rect box = label->PlaceText(caption, client, labels::taLeftJustify);
    const std::vector<labels::PlacedSegment> placed = label->PlaceSegments(caption, box);
    FUZZ_EXPECT(SameSegments(label->PlaceSegments(spread, box), placed) &&
                    SameSegments(label->PlaceSegments(framed, box), placed),
                context + ": empty segments are drawn");
    FUZZ_EXPECT(placed.size() == drawn.size(),
                context + ": " + std::to_string(placed.size()) + " segments drawn");
    int pen = box.left;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const labels::PlacedSegment& segment = placed[i];
        FUZZ_EXPECT(segment.text == drawn[i] && segment.placement == placements[i],
                    context + ": segment " + std::to_string(i + 1) + " drawn as " + Shown(segment.text));
        FUZZ_EXPECT(
            segment.rect.left == pen && segment.rect.right == box.right && segment.rect.bottom == box.bottom,
            context + ": segment " + std::to_string(i + 1) + " out of place");
        if (segment.placement == Placement::Normal) {
            FUZZ_EXPECT(segment.rect.top == box.top,
                        context + ": segment " + std::to_string(i + 1) + " not on top");
        }
        FUZZ_EXPECT(segment.advance >= 0, context);
        pen += segment.advance;
    }
    if (!caption.contains(u'&')) {
        FUZZ_EXPECT(pen - box.left == measured.width() && box.right - box.left == measured.width(),
                    context + ": box " + std::to_string(measured.width()) + " wide, segments " +
                        std::to_string(pen - box.left));
    }

    Paint();
    return 0;
}
