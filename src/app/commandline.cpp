// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include "controls/programtitle.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

namespace commandline {

namespace {
QString tr(const char* text) { return QCoreApplication::translate("commandline", text); }

void print(FILE* to, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
}

// Whether the file name, decoded as the system decodes local 8-bit names, names the
// file given: Qt 6 takes every name as UTF-8, and bytes that are not UTF-8 cannot
// be written back.
bool namesItself(const QString& file, int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray given(argv[i]);
        if (QFile::decodeName(given) == file && QFile::encodeName(file) != given)
            return false;
    }
    return true;
}
} // namespace

std::optional<Options> parse(int argc, char* argv[], int* status)
{
    // An application of its own, without the GUI: the parser's help needs one, and
    // the GUI one would need a display.
    const QCoreApplication core(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QCommandLineParser parser;
    parser.setApplicationDescription(tr("Study the book of Proverbs and keep notes beside it."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, tr("Show this help and end."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, tr("Show the version and end."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("FILE"), tr("A notes file to open once the main window shows."),
                                 QStringLiteral("[FILE]"));
    // The usage names the program as it is installed, whatever path started it.
    const QString usage = parser.helpText().replace(QStringLiteral("Usage: ") + arguments.constFirst(),
                                                    QStringLiteral("Usage: quillmere"));
    if (!parser.parse(arguments) || parser.positionalArguments().size() > 1) {
        const QString error = parser.positionalArguments().size() > 1 ? tr("Only one notes file can be opened.")
                                                                      : parser.errorText();
        print(stderr, QStringLiteral("quillmere: %1\n%2").arg(error, usage));
        *status = 1;
        return std::nullopt;
    }
    if (parser.isSet(help)) {
        print(stdout, usage);
        *status = 0;
        return std::nullopt;
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("%1 %2\n").arg(programTitle(), QStringLiteral(QUILLMERE_VERSION)));
        *status = 0;
        return std::nullopt;
    }
    Options options;
    options.notesFile = parser.positionalArguments().value(0);
    if (!namesItself(options.notesFile, argc, argv)) {
        print(stderr, QStringLiteral("quillmere: %1\n").arg(tr("the name of FILE is not UTF-8, and Qt programs can "
                                                             "name files only in UTF-8: %2").arg(options.notesFile)));
        *status = 1;
        return std::nullopt;
    }
    return options;
}

} // namespace commandline
