// Printing a preparation sheet (tools/sheet.h, laid out by sheets/preparation_sheet.h): Qt's print
// preview, where the user chooses a printer, saves a PDF file or cancels,
// and a PDF file written directly.
//
//   sheets::PrintSheet(sheet, this, windows::ShowMessage);   // "imprimer la fiche"
//   if (const sheets::SaveResult saved = sheets::WriteSheetPdf(sheet, path); !saved)
//       show(sheets::SaveFailureText(path, saved));
//
// The sheet is laid out on A4 portrait; the usual sheets take one page.
//
// A PDF file is always ours to write, never Qt's: the whole document is made
// in memory, written to a temporary file beside the chosen one, flushed to
// the disk and only then renamed over it. On a full disk, a read-only or
// forbidden folder, the temporary file is removed and the chosen name is left
// as it was (absent, or the earlier file whole); the failure is said in
// French, naming the file and the cause:
//   "la fiche n'a pas pu être enregistrée dans « /media/cle/fiche.pdf » : plus
//    de place sur le disque. Aucun fichier n'a été écrit."
#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <cstddef>
#include <functional>

#include "tools/sheet.h"

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace sheets {

// The tooltip of the windows' "imprimer la fiche" buttons.
QString PrintButtonHint();

// A4 portrait, margins of 15 mm.
QPageLayout SheetPageLayout();

// Paints the sheet on `device` (a printer, a PDF writer) in the device's page
// layout, page after page. False when painting on it cannot start.
bool PaintSheet(const tools::Sheet& sheet, QPagedPaintDevice* device);

// Why a file could not be saved whole.
enum class SaveFailure {
    None,
    DiskFull,       // no space left, or the user's quota reached
    AccessDenied,   // the folder or the file is forbidden
    ReadOnly,       // a read-only disk or key
    FolderMissing,  // the folder does not exist
    NameTooLong,
    NotDrawn,  // the sheet could not be painted as a PDF
    Other,     // any other refusal of the system (an input/output error, ...)
};

struct SaveResult {
    SaveFailure failure = SaveFailure::None;
    int systemError = 0;  // errno of the call that failed, 0 when none
    explicit operator bool() const { return failure == SaveFailure::None; }
};

// The cause as the message says it: "plus de place sur le disque", "accès
// refusé", "accès refusé (disque en lecture seule)", "dossier introuvable",
// "nom de fichier trop long", "la fiche n'a pas pu être mise en page",
// "erreur d'écriture sur le disque (code 5)"; empty for a success.
QString SaveFailureCause(const SaveResult& result);
// The message of a failed save, naming the file and the cause (see the top).
QString SaveFailureText(const QString& path, const SaveResult& result);

// The title of the preview's action that saves the sheet as a PDF file.
QString SavePdfActionText();

// Writes `size` bytes of `data` to the open file `fd`, as POSIX write(2)
// does: the count written, or -1 with errno set. Tests put a failing one in
// to stand for a disk that fills up while the file is written.
using FileWriter = std::function<long(int fd, const char* data, std::size_t size)>;
// Replaces the writer of every file saved from now on; an empty one restores
// write(2). Returns the one that was in place.
FileWriter SetFileWriter(FileWriter writer);

// Writes `bytes` to `path` whole or not at all: a temporary file in the same
// folder, written, flushed to the disk, then renamed over `path` (whose
// permissions it keeps when it exists). On a failure the temporary file is
// removed and `path` is left as it was. A symbolic link is followed.
SaveResult WriteFileWhole(const QString& path, const QByteArray& bytes);

// The sheet as a PDF document (A4 portrait, fonts embedded); empty when it
// could not be painted.
QByteArray SheetPdf(const tools::Sheet& sheet);

// Writes the sheet to the PDF file `path`, whole or not at all (see
// WriteFileWhole).
SaveResult WriteSheetPdf(const tools::Sheet& sheet, const QString& path);

// Says a failure to save, in French (windows::ShowMessage in the windows).
using FailureReport = std::function<void(const QString& message)>;

// Opens Qt's print preview of the sheet, modal to `parent` (to the whole
// program when there is none), on `printer`
// (a printer of the system's default when none is given), laid out on A4
// portrait. Nothing is printed or written unless the user prints or saves
// from the dialog; closing or cancelling it changes nothing, and `parent`'s
// window has the keyboard again.
//
// Printing to a printer is Qt's. A PDF file goes through WriteSheetPdf: the
// preview's action "enregistrer en PDF" asks for a file name, and the print
// dialog's choice of printing to a PDF file is routed there too. A failure
// to save is given to `report` (over the preview, which stays open after its
// own action failed, so that the user can choose another place). True when
// the sheet was printed or saved whole.
bool PrintSheet(const tools::Sheet& sheet, QWidget* parent, const FailureReport& report,
                QPrinter* printer = nullptr);

}  // namespace sheets
