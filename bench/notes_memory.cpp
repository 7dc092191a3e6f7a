// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory with large notes open: the notes box holding them after Open
// Notes, or a bare QPlainTextEdit given the same text. Prints the resident size in
// MiB once the box is shown and idle; bench/notes-memory.sh runs both and
// compares.
//
//   notes_memory box|bare [MiB, default 16]
#include "notes/notesbox.h"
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
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool bare = args.value(1) == QLatin1String("bare");
    const qsizetype size = qsizetype(args.value(2, QStringLiteral("16")).toInt()) * 1024 * 1024;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(prose(size, true).toLatin1()) != size)
            qFatal("cannot write the notes file");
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
        notes->setText(std::move(notesfile::read(sys::systemOwn(), path).text)); // as Open Notes does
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
