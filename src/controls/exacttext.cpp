// SPDX-License-Identifier: GPL-3.0-or-later
#include "exacttext.h"

#include <QMimeData>

#include <utility>

#include <algorithm>

namespace exacttext {

namespace {
constexpr char16_t controlPictures = 0x2400; // U+2400 + code shows a C0 control
constexpr char16_t deletePicture = 0x2421;
} // namespace

QChar displayChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20 && u != u'\t')
        return QChar(char16_t(controlPictures + u));
    if (u == 0x7F)
        return QChar(deletePicture);
    return c;
}

QChar modelChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= controlPictures && u < controlPictures + 0x20)
        return QChar(char16_t(u - controlPictures));
    if (u == deletePicture)
        return QChar(char16_t(0x7F));
    return c;
}

namespace {
// Writes the display text of model text at d, which may be where the model text
// is: the display text is never longer. Returns the end.
QChar* displayInto(const QChar* s, const QChar* const end, QChar* d)
{
    while (s < end) {
        if (*s == u'\r' && s + 1 < end && s[1] == u'\n') {
            *d++ = u'\n';
            s += 2;
        } else {
            *d++ = displayChar(*s++);
        }
    }
    return d;
}
} // namespace

QString toDisplay(const QString& model)
{
    // Written through a pointer: the text can be megabytes long.
    QString out(model.size(), Qt::Uninitialized);
    out.truncate(displayInto(model.constData(), model.constData() + model.size(), out.data()) - out.constData());
    return out;
}

QString toDisplay(QString&& model)
{
    if (model.isDetached()) { // made over the model text itself: no second copy of megabytes
        QChar* const start = model.data();
        model.truncate(displayInto(start, start + model.size(), start) - start);
        return std::move(model);
    }
    return toDisplay(std::as_const(model));
}

QString fromDisplay(QStringView display)
{
    const auto isBreak = [](QChar c) { return c == u'\n' || c == QChar::ParagraphSeparator; };
    return fromDisplay(display, std::count_if(display.begin(), display.end(), isBreak));
}

QString fromDisplay(QStringView display, qsizetype breaks)
{
    QString out(display.size() + qMax<qsizetype>(breaks, 0), Qt::Uninitialized);
    QChar* d = out.data();
    qsizetype left = breaks; // room for this many more breaks
    for (const QChar c : display) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == QChar::ParagraphSeparator) {
            if (--left < 0)
                return fromDisplay(display); // the count was short: the breaks are counted here
            *d++ = u'\r';
            *d++ = u'\n';
        } else if (u >= 0x20 && u < controlPictures) { // nearly every character: itself
            *d++ = c;
        } else {
            *d++ = modelChar(c);
        }
    }
    out.truncate(d - out.data()); // the count was long: no room left unwritten
    return out;
}

QString fromForeign(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            out.append(u'\r');
        out.append(text[i]);
    }
    return out;
}

QString toForeign(QStringView model)
{
    QString out;
    out.reserve(model.size());
    for (qsizetype i = 0; i < model.size(); ++i) {
        if (!(model[i] == u'\r' && i + 1 < model.size() && model[i + 1] == u'\n'))
            out.append(model[i]);
    }
    return out;
}

namespace {
const QString exactMimeType = QStringLiteral("application/x-quillmere-exact-text");
} // namespace

QMimeData* toMime(const QString& text)
{
    auto* data = new QMimeData;
    data->setText(toForeign(text));
    data->setData(exactMimeType, text.toUtf8());
    return data;
}

QString fromMime(const QMimeData& data)
{
    if (data.hasFormat(exactMimeType))
        return QString::fromUtf8(data.data(exactMimeType));
    return data.hasText() ? fromForeign(data.text()) : QString();
}

qsizetype longestParagraph(QStringView model)
{
    qsizetype longest = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i + 1 < model.size(); ++i) {
        if (model[i] == u'\r' && model[i + 1] == u'\n') {
            longest = qMax(longest, i - start);
            start = i + 2;
            ++i;
        }
    }
    return qMax(longest, model.size() - start);
}

qsizetype toDisplayOffset(QStringView model, qsizetype offset)
{
    offset = qBound<qsizetype>(0, offset, model.size());
    qsizetype pairs = 0;
    for (qsizetype i = 0; i + 1 < offset; ++i) {
        if (model[i] == u'\r' && model[i + 1] == u'\n') {
            ++pairs;
            ++i;
        }
    }
    // Between a CR and its LF: stay at the end of the paragraph.
    if (offset > 0 && offset < model.size() && model[offset - 1] == u'\r' && model[offset] == u'\n')
        return offset - 1 - pairs;
    return offset - pairs;
}

} // namespace exacttext
