// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmhelp.h"

#include "controls/controltable.h"
#include "controls/programtitle.h"
#include "controls/style.h"
#include "controls/textbox.h"
#include "controls/twips.h"
#include "records/databar.h"
#include "records/recordsource.h"
#include "reference/sprinkler.h"
#include "reference/uniformsource.h"

#include <QExposeEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

using controltable::Kind;
using controltable::noTab;

namespace {
QWidget* helpRecords(QWidget* parent)
{
    return new DataBar(QStringLiteral("phelp.mdb"), QStringLiteral("phelp"), {QStringLiteral("phelp")}, parent);
}
} // namespace

FrmHelp::FrmHelp()
    : Form(QStringLiteral("frmHelp"), caption(programTitle(), 106, tr("Help")),
           QRect(1740, 945, 8835, 6825), Frame::FixedDialog)
    , m_random(std::make_unique<RandomUniformSource>())
{
    // The text boxes lie on the window's own background colour, without a border.
    const QColor background = palette().color(QPalette::Window);
    const QFont titleFont = fonts::font(QStringLiteral("Times New Roman"), 36, 700, true);
    TextBox* helpText = nullptr;
    QPushButton* returnButton = nullptr;
    TextBox* programName = nullptr; // the title above the help text
    const controltable::Control controls[] = {
        // kind            design name  kept in       parent  left, top, width, height  caption         background  text             font                 tab
        {Kind::ReadingBox, "Text1",     helpText,     {},     {1560, 1200, 5775, 4455}, {},             background, colors::darkRed, fonts::systemBold(), noTab},
        {Kind::Button,     "cmdExit",   returnButton, {},     {2880, 5880, 2775, 495},  tr("&Return"),  {},         {},              fonts::systemBold(), 0},
        {Kind::ReadingBox, "Text2",     programName,  {},     {1080, 120, 6615, 810},   programTitle(), background, colors::teal,    titleFont,           noTab},
        {Kind::Made,       "DataH",     m_records,    {},     {120, 6000, 1140, 375},   {},             {},         {},              {},                  noTab,  helpRecords},
    };
    controltable::build(this, controls);

    helpText->setAccessibleName(tr("Help text"));
    helpText->setFrameShape(QFrame::NoFrame);
    helpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Return is the only tab stop: the scrolling keys read the help text from there.
    setScrolledText(helpText, returnButton);
    programName->setAccessibleName(programTitle());
    programName->setMultiLine(false);
    programName->setFrameShape(QFrame::NoFrame);
    programName->setCentred(true);
    m_records->setCaption(QStringLiteral("Data1"));
    m_records->hide();
    m_records->bind(helpText, QStringLiteral("phelp"));
    connect(returnButton, &QPushButton::clicked, this, &QWidget::hide);

    // The sprinkler ticks for as long as the window exists, shown or hidden.
    auto* sprinkleTimer = new QTimer(this);
    sprinkleTimer->setObjectName(QStringLiteral("Timer1"));
    sprinkleTimer->setInterval(60);
    connect(sprinkleTimer, &QTimer::timeout, this, &FrmHelp::sprinkle);
    sprinkleTimer->start();

    m_records->open();
}

FrmHelp::~FrmHelp() = default;

void FrmHelp::moveFirst()
{
    m_records->recordset()->moveFirst();
}

void FrmHelp::setRandomSource(std::unique_ptr<UniformSource> source)
{
    m_random = std::move(source);
}

void FrmHelp::sprinkle()
{
    const QSize client = size();
    const QVector<SprinklePoint> points =
        sprinkler::sprinkle(*m_random, float(client.width() * twips::perPixel),
                            float(client.height() * twips::perPixel));
    // A hidden window keeps drawing, without anything to show for it.
    if (!isVisible())
        return;

    // Only the points' own pixels are repainted. A point under a control stays hidden
    // behind it, so it costs the control no repaint.
    QRegion dirty;
    m_undrawn.clear();
    for (const SprinklePoint& p : points) {
        const QPoint at = sprinkler::pixel(p, client);
        if (childAt(at))
            continue;
        m_undrawn.append({at, QColor(p.red, p.green, p.blue)});
        dirty += QRect(at, QSize(1, 1));
    }
    update(dirty);
}

void FrmHelp::paintEvent(QPaintEvent*)
{
    // The background under the points is already plain: only the new points are set.
    if (m_undrawn.isEmpty())
        return;
    QPainter p(this);
    for (const Dot& d : std::as_const(m_undrawn))
        p.fillRect(QRect(d.pixel, QSize(1, 1)), d.colour);
    m_undrawn.clear();
}

void FrmHelp::showEvent(QShowEvent* e)
{
    // Shown again, the window starts from a clear background.
    m_undrawn.clear();
    Form::showEvent(e);
    if (!m_watchingExposure && windowHandle()) {
        windowHandle()->installEventFilter(this);
        m_watchingExposure = true;
    }
}

bool FrmHelp::eventFilter(QObject* watched, QEvent* e)
{
    // Uncovered after another window lay over it, the part that comes to light is
    // painted afresh, so the points that were there are gone.
    if (e->type() == QEvent::Expose && watched == windowHandle()) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QRegion exposed = static_cast<QExposeEvent*>(e)->region();
        QT_WARNING_POP
        m_undrawn.clear();
        update(exposed.isEmpty() ? rect() : exposed);
    }
    return Form::eventFilter(watched, e);
}
