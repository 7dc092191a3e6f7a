// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory with large notes open: the notes box holding them after Open
// Notes, or a bare QPlainTextEdit given the same text. Prints the resident size in
// MiB once the box is shown and idle; bench/notes-memory.sh runs both and
// compares. With `peak`, prints what the notes box holds once open and idle, then
// the peak during Open, during Save and during Find Next, each against it.
//
//   notes_memory box|bare|peak [MiB, default 16]
#include "notes/notesbox.h"
#include "search/bytesearch.h"
#include "storage/notesstore.h"
#include "storage/notesfile.h"
#include "storage/systemcalls.h"
#include "prose.h"
#include "resident.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {
// Open, Save and Find Next of the notes at path, each one's peak resident memory
// beside what the box holds once open.
void measurePeaks(const QString& path, QTemporaryDir& dir)
{
    NotesBox box;
    box.resize(286, 321);
    box.show();
    QCoreApplication::processEvents();
    resetPeak();
    notesfile::ReadResult file = notesfile::read(sys::systemOwn(), path);
    box.openText(std::move(file.text), std::move(file.bytes)); // as Open Notes does
    box.repaint();
    const double open = peakMiB();
    const double held = residentMiB();

    NotesStore store({dir.filePath(QStringLiteral("state"))});
    resetPeak();
    if (const StoreResult saved = store.saveBytes(dir.filePath(QStringLiteral("saved.txt")), box.fileBytes()); !saved.done)
        qFatal("cannot save: %s", qPrintable(saved.told));
    const double save = peakMiB();

    resetPeak();
    const QByteArray* bytes = box.exactBytes();
    if (!bytes || !bytesearch::find(QByteArrayView(*bytes).chopped(2), 0, u"wisdom is folly", true)->notFound)
        qFatal("found");
    const double find = peakMiB();
    std::printf("held once open %.1f MiB; peak during Open %.1f (%.2f), Save %.1f (%.2f), Find Next %.1f (%.2f)\n",
                held, open, open / held, save, save / held, find, find / held);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool bare = args.value(1) == QLatin1String("bare");
    // Save ends the file with one more CR LF: notes that Save can write back.
    const qsizetype size = qsizetype(args.value(2, QStringLiteral("16")).toInt()) * 1024 * 1024
        - (args.value(1) == QLatin1String("peak") ? 2 : 0);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(prose(size, true).toLatin1()) != size)
            qFatal("cannot write the notes file");
    }

    if (args.value(1) == QLatin1String("peak")) {
        measurePeaks(path, dir);
        return 0;
    }
    std::unique_ptr<QPlainTextEdit> box;
    if (bare) {
        box = std::make_unique<QPlainTextEdit>();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            qFatal("cannot read the notes file");
        box->setPlainText(QString::fromLatin1(f.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    } else {
        auto notes = std::make_unique<NotesBox>();
        notesfile::ReadResult file = notesfile::read(sys::systemOwn(), path);
        notes->openText(std::move(file.text), std::move(file.bytes)); // as Open Notes does
        box = std::move(notes);
    }
    box->resize(286, 321);
    box->show();
    QTimer::singleShot(1000, &app, [] {
        std::printf("%.1f\n", residentMiB());
        QApplication::quit();
    });
    return QApplication::exec();
}
