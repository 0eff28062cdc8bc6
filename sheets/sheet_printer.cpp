#include "sheets/sheet_printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QBuffer>
#include <QChildEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTextDocument>
#include <QToolBar>
#include <cerrno>
#include <optional>

#include "sheets/preparation_sheet.h"
#include "tools/sheet_html.h"

namespace sheets {
namespace {

FileWriter& CurrentWriter() {
    static FileWriter writer;
    return writer;
}

long WriteSome(int fd, const char* data, std::size_t size) {
    if (const FileWriter& writer = CurrentWriter())
        return writer(fd, data, size);
    return static_cast<long>(::write(fd, data, size));
}

SaveResult Failed(int error) {
    SaveFailure failure = SaveFailure::Other;
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            failure = SaveFailure::DiskFull;
            break;
        case EACCES:
        case EPERM:
            failure = SaveFailure::AccessDenied;
            break;
        case EROFS:
            failure = SaveFailure::ReadOnly;
            break;
        case ENOENT:
        case ENOTDIR:
            failure = SaveFailure::FolderMissing;
            break;
        case ENAMETOOLONG:
            failure = SaveFailure::NameTooLong;
            break;
        default:
            break;
    }
    return SaveResult{failure, error};
}

// Writes all of `bytes`, a short count at a time if need be.
bool WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    std::size_t left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const long written = WriteSome(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;  // no progress: never loop for ever
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// A new file of a name nobody uses, hidden, beside `target`.
int CreateTemporaryBeside(const QString& target, QByteArray& name) {
    const QFileInfo info(target);
    const QByteArray stem = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = stem + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

}  // namespace

QString PrintButtonHint() {
    return QString::fromStdString(tools::PrintButtonHint());
}

QPageLayout SheetPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

bool PaintSheet(const tools::Sheet& sheet, QPagedPaintDevice* device) {
    QPainter painter;
    if (!painter.begin(device))
        return false;
    // Laid out for the device itself, so that point sizes are the device's
    // points; the pages are the device's paint rectangle, inside its margins.
    const std::unique_ptr<QTextDocument> document = SheetDocument(sheet);
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    layout->setPaintDevice(device);
    const QSizeF page(device->width(), device->height());
    document->setPageSize(page);

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    const int pages = document->pageCount();
    for (int index = 0; index < pages; ++index) {
        if (index > 0)
            device->newPage();
        const QRectF shown(0, index * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(0, -shown.top());
        painter.setClipRect(shown);
        context.clip = shown;
        layout->draw(&painter, context);
        painter.restore();
    }
    return painter.end();
}

QString SaveFailureCause(const SaveResult& result) {
    switch (result.failure) {
        case SaveFailure::None:
            return {};
        case SaveFailure::DiskFull:
            return QStringLiteral("plus de place sur le disque");
        case SaveFailure::AccessDenied:
            return QStringLiteral("accès refusé");
        case SaveFailure::ReadOnly:
            return QStringLiteral("accès refusé (disque en lecture seule)");
        case SaveFailure::FolderMissing:
            return QStringLiteral("dossier introuvable");
        case SaveFailure::NameTooLong:
            return QStringLiteral("nom de fichier trop long");
        case SaveFailure::NotDrawn:
            return QStringLiteral("la fiche n'a pas pu être mise en page");
        case SaveFailure::Other:
            break;
    }
    return QStringLiteral("erreur d'écriture sur le disque (code %1)").arg(result.systemError);
}

QString SaveFailureText(const QString& path, const SaveResult& result) {
    return QStringLiteral(
               "la fiche n'a pas pu être enregistrée dans «\u00A0%1\u00A0»\u00A0: %2. "
               "Aucun fichier n'a été écrit.")
        .arg(QDir::toNativeSeparators(path), SaveFailureCause(result));
}

QString SavePdfActionText() {
    return QStringLiteral("enregistrer en PDF");
}

FileWriter SetFileWriter(FileWriter writer) {
    FileWriter previous = std::move(CurrentWriter());
    CurrentWriter() = std::move(writer);
    return previous;
}

SaveResult WriteFileWhole(const QString& path, const QByteArray& bytes) {
    QString target = path;
    if (const QFileInfo link(path); link.isSymLink())
        target = link.symLinkTarget();
    if (QFileInfo(target).isDir())
        return Failed(EISDIR);

    QByteArray temporary;
    const int fd = CreateTemporaryBeside(target, temporary);
    if (fd < 0)
        return Failed(errno);
    // An existing file keeps its permissions; a new one gets the umask's.
    struct stat existing {};
    if (::stat(QFile::encodeName(target).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(fd, existing.st_mode & 07777);

    int error = 0;
    if (!WriteAll(fd, bytes))
        error = errno;
    // A disk may tell that it is full only when the data reach it; some
    // file systems do not sync (EINVAL): nothing to wait for there.
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        error = errno;
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return Failed(error);
    }
    // The new name itself reaches the disk with the folder.
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    if (const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

QByteArray SheetPdf(const tools::Sheet& sheet) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(SheetPageLayout());
        writer.setResolution(600);
        writer.setTitle(QString::fromStdString(tools::SheetTitle(sheet.kind)));
        writer.setCreator(QString::fromStdString(sheet.program));
        if (!PaintSheet(sheet, &writer))
            return {};
    }  // the writer finishes the document when it goes
    return bytes;
}

SaveResult WriteSheetPdf(const tools::Sheet& sheet, const QString& path) {
    const QByteArray pdf = SheetPdf(sheet);
    if (pdf.isEmpty())
        return SaveResult{SaveFailure::NotDrawn, 0};
    return WriteFileWhole(path, pdf);
}

namespace {

// Keeps every dialog that the preview opens (Qt's print and page set-up
// dialogs, the choice of a PDF file) modal to the preview alone: as the
// preview itself, each would otherwise be modal to the whole program.
class DialogsModalToPreview final : public QObject {
public:
    explicit DialogsModalToPreview(QWidget* preview) : QObject(preview) { preview->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // A dialog is polished when it is built or as it is first shown,
        // once exec() has made it modal to the whole program, before its
        // window is mapped; either way it is made modal to the preview. A
        // modality changed is set through no modality: the same flag set
        // again would not reach its native window.
        if (event->type() == QEvent::ChildPolished) {
            auto* dialog = qobject_cast<QDialog*>(static_cast<QChildEvent*>(event)->child());
            if (dialog && dialog->isWindow() && !dialog->isVisible() &&
                dialog->windowModality() != Qt::WindowModal) {
                dialog->setWindowModality(Qt::NonModal);
                dialog->setWindowModality(Qt::WindowModal);
            }
        }
        return false;
    }
};

}  // namespace

bool PrintSheet(const tools::Sheet& sheet, QWidget* parent, const FailureReport& report, QPrinter* printer) {
    std::optional<QPrinter> ownPrinter;
    if (!printer)
        printer = &ownPrinter.emplace(QPrinter::HighResolution);
    printer->setPageLayout(SheetPageLayout());
    // The print dialog suggests the document's name as the PDF's.
    printer->setDocName(QString::fromStdString(tools::SheetFileStem(sheet.kind)));
    printer->setCreator(QString::fromStdString(sheet.program));

    // Saves to `path` and says a failure; true when the file is whole.
    const auto save = [&sheet, &report](const QString& path) {
        const SaveResult saved = WriteSheetPdf(sheet, path);
        if (!saved && report)
            report(SaveFailureText(path, saved));
        return bool(saved);
    };

    // The preview paints on a preview engine (a picture); only its print
    // action (after the print dialog was accepted) paints on the printer and
    // accepts. Printing to a PDF file is not left to Qt, which would write
    // the file as it goes and say nothing of a full disk: no painting on the
    // printer then, the file is ours.
    // Modal to the window it is opened from, not to the whole program: that
    // window may itself be modal to a dialog (the molar-mass window over the
    // bottle's label, over the dilution), and a second window modal to the
    // whole program above the dialog makes matchbox and Qt hand the keyboard
    // back and forth between the two without end: the preview never paints.
    QPrintPreviewDialog dialog(printer, parent);
    if (parent)
        dialog.setWindowModality(Qt::WindowModal);
    new DialogsModalToPreview(&dialog);
    bool failed = false;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        const bool previewing =
            target->paintEngine() && target->paintEngine()->type() == QPaintEngine::Picture;
        if (!previewing && target->outputFormat() == QPrinter::PdfFormat)
            failed = !save(target->outputFileName());
        else
            PaintSheet(sheet, target);
    });

    // "enregistrer en PDF": a file name, then the file; the preview closes
    // once it is saved and stays open after a failure.
    auto* savePdf = new QAction(SavePdfActionText(), &dialog);
    savePdf->setObjectName(QStringLiteral("saveSheetPdf"));
    savePdf->setToolTip(QStringLiteral("enregistrer la fiche dans un fichier PDF"));
    if (auto* toolbar = dialog.findChild<QToolBar*>()) {
        toolbar->addSeparator();
        toolbar->addAction(savePdf);
    } else {
        dialog.addAction(savePdf);
    }
    QObject::connect(savePdf, &QAction::triggered, &dialog, [&dialog, &save] {
        QFileDialog chooser(&dialog, QStringLiteral("enregistrer la fiche en PDF"));
        chooser.setAcceptMode(QFileDialog::AcceptSave);
        chooser.setFileMode(QFileDialog::AnyFile);
        chooser.setNameFilter(QStringLiteral("fichiers PDF (*.pdf)"));
        chooser.setDefaultSuffix(QStringLiteral("pdf"));
        chooser.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        chooser.selectFile(QStringLiteral("fiche.pdf"));
        if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
            return;
        if (save(chooser.selectedFiles().constFirst()))
            dialog.accept();
    });
    const bool done = dialog.exec() == QDialog::Accepted && !failed;
    // The window it was opened from has the keyboard again, also where no
    // window manager gives it back.
    if (QWidget* opener = parent ? parent->window() : nullptr; opener && opener->isVisible()) {
        opener->raise();
        opener->activateWindow();
    }
    return done;
}

}  // namespace sheets
