// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the text of an SVG picture into outlines, so that drawing the picture
// loads no font (the start-up picture's fonts stayed resident after it was gone):
//   QT_QPA_PLATFORM=offscreen quillmere-outline <picture with text> <picture out>
// The program's start-up picture is made so from its source:
//   build/tools/quillmere-outline resources/pictures/source/splash.svg resources/pictures/splash.svg
// Each text becomes a path drawn with the same font as Qt SVG draws the text, placed
// by its anchor; everything else is copied as it stands.
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QPainterPath>
#include <QStack>
#include <QTextLayout>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstdio>

namespace {
// A text's attributes, its own over those of the groups around it.
using Attributes = QHash<QString, QString>;

QFont fontOf(const Attributes& a)
{
    QFont f(a.value(QStringLiteral("font-family"), QStringLiteral("serif")));
    f.setPixelSize(qRound(a.value(QStringLiteral("font-size"), QStringLiteral("16")).toDouble()));
    f.setItalic(a.value(QStringLiteral("font-style")) == QLatin1String("italic"));
    f.setBold(a.value(QStringLiteral("font-weight")) == QLatin1String("bold"));
    return f;
}

QString number(double v)
{
    return QString::number(qRound(v * 100) / 100.0, 'g', 7);
}

QString pathData(const QPainterPath& path)
{
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            d += u'M' + number(e.x) + u' ' + number(e.y);
        } else if (e.isLineTo()) {
            d += u'L' + number(e.x) + u' ' + number(e.y);
        } else { // a curve: this point and the two that follow
            const QPainterPath::Element c1 = path.elementAt(i + 1);
            const QPainterPath::Element c2 = path.elementAt(i + 2);
            d += u'C' + QStringList{number(e.x), number(e.y), number(c1.x), number(c1.y), number(c2.x), number(c2.y)}.join(u' ');
            i += 2;
        }
    }
    return d;
}

QString outline(const Attributes& a, const QString& text)
{
    const QFont font = fontOf(a);
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const double width = line.naturalTextWidth();
    double x = a.value(QStringLiteral("x")).toDouble();
    const QString anchor = a.value(QStringLiteral("text-anchor"));
    if (anchor == QLatin1String("middle"))
        x -= width / 2;
    else if (anchor == QLatin1String("end"))
        x -= width;
    QPainterPath path;
    path.addText(x, a.value(QStringLiteral("y")).toDouble(), font, text);
    return pathData(path);
}
} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: quillmere-outline <picture with text> <picture out>\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "quillmere-outline: %s cannot be read or %s written\n", argv[1], argv[2]);
        return 1;
    }
    QXmlStreamReader r(&in);
    r.setNamespaceProcessing(false); // names are copied as they are written
    QXmlStreamWriter w(&out);
    QStack<Attributes> inherited;
    inherited.push({});
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            Attributes a = inherited.top();
            for (const QXmlStreamAttribute& attribute : r.attributes())
                a.insert(attribute.name().toString(), attribute.value().toString());
            if (r.name() == QLatin1String("text")) {
                const QString text = r.readElementText();
                w.writeComment(QStringLiteral(" %1 ").arg(text));
                w.writeEmptyElement(QStringLiteral("path"));
                if (a.contains(QStringLiteral("fill")))
                    w.writeAttribute(QStringLiteral("fill"), a.value(QStringLiteral("fill")));
                w.writeAttribute(QStringLiteral("d"), outline(a, text));
                continue;
            }
            inherited.push(a);
        } else if (r.isEndElement()) {
            inherited.pop();
        }
        w.writeCurrentToken(r);
        if (r.isStartDocument()) {
            w.writeCharacters(QStringLiteral("\n"));
            w.writeComment(QStringLiteral(" Made by quillmere-outline from %1, its text as outlines. ")
                               .arg(QString::fromLocal8Bit(argv[1])));
        }
        // The reader drops the line breaks outside the picture's element.
        if (inherited.size() == 1 && !r.isEndDocument())
            w.writeCharacters(QStringLiteral("\n"));
    }
    if (r.hasError()) {
        std::fprintf(stderr, "quillmere-outline: %s: %s\n", argv[1], qPrintable(r.errorString()));
        return 1;
    }
    return 0;
}
