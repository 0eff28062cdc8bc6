// FusionFrames draws every kind of group box as Fusion does, pixel for
// pixel, and without loading an image format plugin.
#include "qtlayer/fusion_frames.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <vector>

namespace {

struct Box {
    const char* name;
    QString title;
    bool checkable;
    bool flat;
    QSize size;
};

const Box kBoxes[] = {
    {"titled", QStringLiteral("données"), false, false, {220, 120}},
    {"untitled", QString(), false, false, {180, 90}},
    {"checkable", QStringLiteral("avec une case"), true, false, {240, 100}},
    {"checkable, untitled", QString(), true, false, {160, 80}},
    {"flat", QStringLiteral("plat"), false, true, {200, 70}},
    {"small", QStringLiteral("petit"), false, false, {24, 24}},
};

// The box, with a label inside, drawn with `style` into an image.
QImage Drawn(const Box& box, QStyle* style) {
    QGroupBox group(box.title);
    group.setStyle(style);
    group.setCheckable(box.checkable);
    group.setFlat(box.flat);
    auto* layout = new QVBoxLayout(&group);
    auto* label = new QLabel(QStringLiteral("masse molaire"));
    label->setStyle(style);
    layout->addWidget(label);
    group.resize(box.size);
    return group.grab().toImage();
}

// The image format plugins this process has loaded, from its memory map.
QStringList LoadedImagePlugins() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(/proc/self/maps unreadable)")};
    QStringList loaded;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/")) {
            const QString path = QString::fromUtf8(line.mid(line.indexOf('/')));
            if (!loaded.contains(path))
                loaded.append(path);
        }
    }
    return loaded;
}

class FusionFramesTest : public QObject {
    Q_OBJECT

private slots:
    void every_group_box_as_fusion_draws_it_without_image_plugins() {
        const QStringList before = LoadedImagePlugins();
        QVERIFY2(before.isEmpty(), qPrintable(before.join(QStringLiteral(", "))));
        windows::FusionFrames frames;
        std::vector<QImage> ours;
        for (const Box& box : kBoxes)
            ours.push_back(Drawn(box, &frames));
        const QStringList loaded = LoadedImagePlugins();
        QVERIFY2(loaded.isEmpty(), qPrintable(loaded.join(QStringLiteral(", "))));

        // Fusion's own drawing, which loads them.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        for (std::size_t i = 0; i < std::size(kBoxes); ++i) {
            const QImage theirs = Drawn(kBoxes[i], fusion.get());
            QVERIFY2(!theirs.isNull() && theirs.size() == ours[i].size(), kBoxes[i].name);
            QVERIFY2(theirs == ours[i], kBoxes[i].name);
        }
    }

    void only_fusion_is_replaced() {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
        windows::UseFusionFrames(*qApp);
        QVERIFY(dynamic_cast<windows::FusionFrames*>(QApplication::style()) == nullptr);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        windows::UseFusionFrames(*qApp);
        QVERIFY(dynamic_cast<windows::FusionFrames*>(QApplication::style()) != nullptr);
    }
};

}  // namespace

QTEST_MAIN(FusionFramesTest)
#include "fusion_frames_test.moc"
