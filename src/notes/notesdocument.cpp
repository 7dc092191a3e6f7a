// SPDX-License-Identifier: GPL-3.0-or-later
#include "notesdocument.h"

#include "controls/exacttext.h"
#include "controls/programtitle.h"
#include "notes/dialogfolder.h"
#include "notes/notesbox.h"
#include "notes/printlayout.h"
#include "notes/printnotes.h"
#include "notes/recoverykeeper.h"
#include "platform/commondialog.h"
#include "platform/platform.h"
#include "platform/printerjob.h"
#include "storage/filestate.h"
#include "storage/notesfile.h"
#include "storage/notesstore.h"

#include <QAction>
#include <QLabel>
#include <QLocale>

NotesDocument::NotesDocument(NotesBox* box, QLabel* fileLabel, NotesStore& store)
    : m_box(box)
    , m_fileLabel(fileLabel)
    , m_store(store)
    , m_dialog(std::make_unique<CommonDialog>())
    , m_printLayout(std::make_unique<PrintLayout>())
    , m_keeper(std::make_unique<RecoveryKeeper>(box, store, [this] { return m_fileName; }))
{
    QObject::connect(m_keeper.get(), &RecoveryKeeper::unprotected, m_keeper.get(), [this](const QString& why) {
        warn(tr("Unsaved notes are not protected against a crash: no copy of them can be kept in %1.\n%2")
                 .arg(m_store.folderPath(), why));
    });
}

NotesDocument::~NotesDocument() = default;

void NotesDocument::setMenuItems(QAction* copy, QAction* cut, QAction* bold)
{
    m_copy = copy;
    m_cut = cut;
    m_bold = bold;
}

void NotesDocument::setFileName(const QString& path)
{
    m_fileLabel->setText(path);
    m_fileLabel->adjustSize();
    m_fileLabel->setVisible(!path.isEmpty());
    m_fileName = path;
}

void NotesDocument::setUpFileDialog()
{
    m_dialog->Filter = tr("Text files|*.TXT");
    m_dialog->FilterIndex = 1;
    if (m_dialog->FileName.isEmpty())
        m_dialog->InitDir = firstDialogFolder();
}

// Every failure and refusal of the notes commands is told the same way.
void NotesDocument::warn(const QString& text)
{
    platform().messageBox(text, programTitle(), MsgIcon::Warning, MsgButtons::Ok);
}

void NotesDocument::enableCopyAndCut(bool enabled)
{
    m_copy->setEnabled(enabled);
    m_cut->setEnabled(enabled);
}

void NotesDocument::newPage()
{
    if (platform().messageBox(tr("Erase all text?"), tr("New"), MsgIcon::Question,
                              MsgButtons::OkCancel)
        != MsgResult::Ok)
        return;
    m_box->setText(QString());
    setFileName(QString());
    notesNeedNoCopy();
}

void NotesDocument::notesNeedNoCopy()
{
    m_keeper->notesKept();
    if (const QString still = m_store.drop(); !still.isEmpty())
        warn(still);
}

void NotesDocument::start(const QString& fileArgument)
{
    for (const QString& sentence : m_store.sweep())
        warn(sentence);
    if (!fileArgument.isEmpty())
        openPath(fileArgument, true);
    offerRecoveryCopies();
}

void NotesDocument::offerRecoveryCopies()
{
    const NotesStore::Found found = m_store.leftovers();
    for (const QString& sentence : found.told)
        warn(sentence);
    for (const auto& left : found.copies) {
        const recovery::Copy& copy = left->copy;
        // The file Save would write, as it really is: a link's own name could hide it.
        const QString notesFile = realPath(copy.notesFile);
        const QString belongs = notesFile.isEmpty() ? tr("none; they were never saved") : notesFile;
        const QString question
            = tr("Notes that were not saved when %1 last stopped have been kept.\n\n"
                 "Kept: %2\nLength: %3 characters\nNotes file: %4\n\n"
                 "Restore puts them in the notes; Discard removes them for good.")
                  .arg(programTitle(), platform().locale().toString(copy.kept, QLocale::LongFormat))
                  .arg(platform().locale().toString(copy.characters()))
                  .arg(belongs);
        const MsgResult answer = platform().messageBox(question, programTitle(), MsgIcon::Question,
                                                       MsgButtons::RestoreDiscard);
        if (answer == MsgResult::None)
            return; // the run is ending: every copy waits for the next start
        if (answer == MsgResult::Ok) {
            const StoreResult restored = m_store.restore(*left);
            if (!restored.done) {
                warn(restored.told);
                continue;
            }
            m_box->setText(copy.notes());
            setFileName(notesFile);
            m_keeper->notesKept(); // the copy restored is kept until the notes are saved
            if (!restored.told.isEmpty())
                warn(restored.told);
            return; // the others wait for the next start: the notes hold one text at a time
        }
        if (const StoreResult discarded = m_store.discard(*left); !discarded.told.isEmpty())
            warn(discarded.told);
    }
}

void NotesDocument::keepUnsavedNow()
{
    m_keeper->keepNow();
}

void NotesDocument::endAsDesigned()
{
    notesNeedNoCopy();
}

void NotesDocument::open()
{
    setUpFileDialog();
    if (!m_dialog->ShowOpen())
        return; // a cancel ends the command; the last path is not read again
    openPath(m_dialog->FileName, false);
}

void NotesDocument::openPath(const QString& path, bool tellUnreadable)
{
    notesfile::ReadResult file = m_store.open(path);
    if (file.status == notesfile::ReadResult::TooLarge)
        warn(tr("%1 is too large to open as notes: the largest is %2 MiB.").arg(path).arg(notesfile::largestMiB));
    if (file.status == notesfile::ReadResult::Failed && tellUnreadable)
        warn(tr("%1 cannot be opened as notes: %2").arg(path, file.why));
    if (file.status != notesfile::ReadResult::Read)
        return; // from the dialog, a missing or unreadable file ends the command silently
    if (exacttext::longestParagraph(file.text) > NotesBox::longestParagraph) {
        warn(tr("%1 cannot be opened as notes: it has a paragraph longer than %2 characters, the longest "
                "the notes hold.")
                 .arg(path)
                 .arg(NotesBox::longestParagraph));
        return;
    }
    m_box->openText(std::move(file.text), std::move(file.bytes));
    setFileName(path);
    notesNeedNoCopy();
}

void NotesDocument::save()
{
    if (m_fileName.isEmpty()) {
        saveAs();
        return;
    }
    saveTo(m_fileName);
}

void NotesDocument::saveAs()
{
    setUpFileDialog();
    if (!m_dialog->ShowSave())
        return;
    const QString path = m_dialog->FileName;
    if (!saveTo(path))
        return; // the notes stay, under the name they had
    platform().messageBox(tr("Saving As: %1").arg(path), programTitle(), MsgIcon::None, MsgButtons::Ok);
    setFileName(path);
}

bool NotesDocument::saveTo(const QString& path)
{
    if (!mayOverwrite(path))
        return false;
    const StoreResult saved = m_store.saveBytes(path, m_box->fileBytes());
    if (!saved.done) {
        warn(tr("The notes could not be saved to %1.\n%2").arg(path, saved.told));
        return false;
    }
    m_keeper->notesKept();
    if (!saved.told.isEmpty())
        warn(saved.told);
    return true;
}

bool NotesDocument::mayOverwrite(const QString& path)
{
    if (path != m_fileName || !m_store.changedSinceKept(path))
        return true;
    return platform().messageBox(tr("%1 has been changed since these notes were kept.\n\n"
                                    "Replace its text with the notes?")
                                     .arg(path),
                                 programTitle(), MsgIcon::Question, MsgButtons::OkCancel)
        == MsgResult::Ok;
}

void NotesDocument::print()
{
    const std::unique_ptr<PrinterJob> printer = platform().defaultPrinter();
    if (!printNotes(printer.get(), *m_printLayout, m_box->text(), m_box->fontAttributes()))
        platform().messageBox(tr("Document could not be printed."), programTitle(), MsgIcon::None,
                              MsgButtons::Ok);
}

// Copy, Cut and Paste act on the notes wherever the focus is; only the menu's own
// Copy and Cut grey themselves, until the next Paste.
void NotesDocument::copyButton()
{
    platform().setClipboardText(m_box->selText());
}

void NotesDocument::copy()
{
    platform().setClipboardText(m_box->selText());
    enableCopyAndCut(false);
}

void NotesDocument::cut()
{
    // A cut that would join two paragraphs into one too long is refused by the box
    // with a beep; then the clipboard and the menu stay as they were too.
    const QString selected = m_box->selText();
    const int before = m_box->length();
    m_box->setSelText(QString());
    if (!selected.isEmpty() && m_box->length() == before)
        return;
    platform().setClipboardText(selected);
    enableCopyAndCut(false);
}

void NotesDocument::paste()
{
    bool readable = false;
    const QString text = platform().clipboardText(&readable);
    if (!readable) {
        warn(tr("The clipboard could not be read; the notes are unchanged."));
        return;
    }
    // No text on the clipboard deletes the selection; text that would make the notes
    // too long for a notes file, or a paragraph too long to type in, changes nothing.
    const NotesBox::Paste pasted = m_box->pasteText(text);
    if (pasted != NotesBox::Paste::Done) {
        const QString why = pasted == NotesBox::Paste::NotesTooLong
            ? tr("The clipboard text would make the notes longer than the %1 MiB a notes file holds; "
                 "the notes are unchanged.")
                  .arg(notesfile::largestMiB)
            : tr("The clipboard text would make a paragraph longer than %1 characters, the longest "
                 "the notes hold; the notes are unchanged.")
                  .arg(NotesBox::longestParagraph);
        warn(why);
        return;
    }
    enableCopyAndCut(true);
}

void NotesDocument::chooseFont()
{
    m_dialog->Flags = fontflags::screenFonts | fontflags::printerFonts | fontflags::effects;
    m_dialog->Font = m_box->fontAttributes();
    if (!m_dialog->ShowFont())
        return;
    m_box->setFontAttributes(m_dialog->Font);
}

void NotesDocument::toggleBold()
{
    FontAttributes font = m_box->fontAttributes();
    font.FontBold = !font.FontBold;
    m_box->setFontAttributes(font);
    // The mark shows what the last Bold did, not what the font dialog chose.
    m_bold->setChecked(font.FontBold);
}
