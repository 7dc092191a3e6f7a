// SPDX-License-Identifier: GPL-3.0-or-later
// Printing on the system's default printer, as the program does it. ctest runs each
// function in an environment of its own: printsOnTheDefaultPrinter with PRINTER
// naming the CUPS PDF queue QuillmereTest (which the test runner sets up on a CUPS
// scheduler of its own, named by CUPS_SERVER), and
// noPrinter with CUPS_SERVER pointing at a closed port.
#include "platform/qtplatform.h"
#include "support/mainwindow.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

namespace {
const QString queue = QStringLiteral("QuillmereTest");

// The real default printer behind the scripted dialogs.
struct PrintingWindow : MainWindow {
    PrintingWindow() { fake->printer = [] { return QtPlatform().defaultPrinter(); }; }
};

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The ids of the queue's jobs, finished or not.
QSet<int> jobIds()
{
    QSet<int> ids;
    const QRegularExpression id(QStringLiteral("^%1-(\\d+)\\s").arg(queue), QRegularExpression::MultilineOption);
    for (const QString& which : {QStringLiteral("completed"), QStringLiteral("not-completed")}) {
        auto it = id.globalMatch(run(QStringLiteral("lpstat"), {QStringLiteral("-W"), which, QStringLiteral("-o"), queue}));
        while (it.hasNext())
            ids.insert(it.next().captured(1).toInt());
    }
    return ids;
}

// The queue writes each job into the PDF file its device names (lpstat shows
// file:///path as ///path).
QString outputFile()
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(": (?:file:)?//(/\\S+)"))
                                          .match(run(QStringLiteral("lpstat"), {QStringLiteral("-v"), queue}));
    return m.hasMatch() ? m.captured(1) : QString();
}

// Where the first word of a PDF begins, in points from the top left of its page.
QPointF firstWordAt(const QString& pdf)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("<word xMin=\"(-?[\\d.]+)\" yMin=\"(-?[\\d.]+)\""))
                                          .match(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QPointF(-1, -1);
}

int pdfPages(const QString& pdf)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                                          .match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}
} // namespace

class TestDefaultPrinter final : public QObject {
    Q_OBJECT
private slots:
    void printsOnTheDefaultPrinter();
    void noPrinter();
};

void TestDefaultPrinter::printsOnTheDefaultPrinter()
{
    QVERIFY2(qEnvironmentVariable("PRINTER") == queue, "run through ctest, which sets PRINTER for this test");
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    QVERIFY2(!info.isNull() && info.printerName() == queue,
             "the CUPS queue QuillmereTest is missing: scripts/run-tests.sh sets it up");

    // One line more than a page holds, so the job must run onto a second page.
    // The page is the printer's whole printable area.
    QPrinter probe(info, QPrinter::HighResolution);
    const QMarginsF least = probe.pageLayout().minimumMargins();
    probe.setPageMargins(least, probe.pageLayout().units());
    const QFontMetricsF fm(FontAttributes().toFont(), &probe);
    const double pageHeight = probe.pageLayout().paintRectPixels(probe.resolution()).height();
    const int perPage = int(pageHeight / fm.lineSpacing());
    QVERIFY(perPage > 10);
    QStringList lines;
    for (int i = 1; i <= perPage + 1; ++i)
        lines << QStringLiteral("Line %1 of the notes").arg(i);

    const QString pdf = outputFile();
    QVERIFY2(!pdf.isEmpty(), "the queue QuillmereTest does not print into a file");
    QFile::remove(pdf);
    auto removeOutput = qScopeGuard([&] { QFile::remove(pdf); });

    PrintingWindow m;
    m.notes()->setText(lines.join(QStringLiteral("\r\n")));
    const QSet<int> before = jobIds();
    m.item("mnuFilePrint")->trigger();
    QVERIFY(m.fake->messages.isEmpty());

    // The job reaches the queue, and the queue writes it out.
    QSet<int> added;
    const QDeadlineTimer deadline(90000);
    while (!deadline.hasExpired()) {
        if (added.isEmpty())
            added = jobIds() - before;
        if (added.size() == 1 && pdfPages(pdf) > 0)
            break;
        QTest::qWait(250);
    }
    QCOMPARE(added.size(), 1);
    QVERIFY2(QFile::exists(pdf), qPrintable(QStringLiteral("no PDF of job %1 in %2").arg(*added.begin()).arg(pdf)));
    QCOMPARE(pdfPages(pdf), 2);

    // The notes start at the corner of the printer's printable area, not at margins
    // of Qt's own (10 pt), give or take the first letter's side bearing.
    QCOMPARE(probe.pageLayout().units(), QPageLayout::Point);
    const QPointF first = firstWordAt(pdf);
    QVERIFY2(first.x() > least.left() - 0.5 && first.x() < least.left() + 3 && first.y() > least.top() - 0.5
                 && first.y() < least.top() + 3,
             qPrintable(QStringLiteral("first word at %1, %2 pt; printable area from %3, %4 pt")
                            .arg(first.x()).arg(first.y()).arg(least.left()).arg(least.top())));
}

void TestDefaultPrinter::noPrinter()
{
    QVERIFY2(!qEnvironmentVariable("CUPS_SERVER").isEmpty(), "run through ctest, which points CUPS_SERVER at a closed port");
    PrintingWindow m;
    m.notes()->setText(QStringLiteral("Nothing to print on"));
    QElapsedTimer clock;
    clock.start();
    m.button("cmdANprint")->click();
    QVERIFY(clock.elapsed() < 10000); // at once, not after a long wait
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.fake->messages[0].text, QStringLiteral("Document could not be printed."));
    QCOMPARE(m.fake->messages[0].title, QStringLiteral("Quillmere"));
    QCOMPARE(m.notes()->text(), QStringLiteral("Nothing to print on"));
}

QTEST_MAIN(TestDefaultPrinter)
#include "tst_defaultprinter.moc"
