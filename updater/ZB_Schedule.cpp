/*
 * Draws a progress bar from six picture segments on two stacked grids. The constructor builds the
 * background grid on the widget itself and the fill grid on a child laid over it. SetValue turns a
 * percentage into pixels of m_width, then shows or hides the fill segments and sizes the middle
 * column. Both width setters change m_width without keeping the percentage, so SetValue has to be
 * called again after them.
 */
#include "ZB_Schedule.h"

#include <QGridLayout>
#include <QPalette>
#include <QPixmap>

namespace {

QWidget* BarSegment(const char* name, const QString& picture) {
    auto* segment = new QWidget;
    segment->setObjectName(QString::fromLatin1(name));
    const QPixmap pixmap(picture);
    // A picture that fails to load leaves the segment with its default palette.
    if (!pixmap.isNull()) {
        QPalette palette = segment->palette();
        palette.setBrush(QPalette::Window, QBrush(pixmap));
        segment->setPalette(palette);
    }
    segment->setAutoFillBackground(true);
    return segment;
}

void Transparent(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setBrush(widget->backgroundRole(), QBrush(Qt::transparent, Qt::SolidPattern));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

ZB_Schedule::ZB_Schedule(QWidget* parent, int width, int height)
    : QWidget(parent), m_width(width), m_height(height) {
    m_backLeft = BarSegment("bg_left", QStringLiteral(":/images/jindu/sys_jindu_bg_left.png"));
    m_backMid = BarSegment("bg_mid", QStringLiteral(":/images/jindu/sys_jindu_bg_mid.png"));
    m_backRight = BarSegment("bg_right", QStringLiteral(":/images/jindu/sys_jindu_bg_right.png"));
    m_fillLeft = BarSegment("fill_left", QStringLiteral(":/images/jindu/sys_jindu_fbg_left.png"));
    m_fillMid = BarSegment("fill_mid", QStringLiteral(":/images/jindu/sys_jindu_fbg_mid.png"));
    m_fillRight = BarSegment("fill_right", QStringLiteral(":/images/jindu/sys_jindu_fbg_right.png"));

    setFixedHeight(height);
    setFixedWidth(width + m_endAllowance);

    m_backLayout = new QGridLayout(this);
    m_backLayout->setObjectName(QStringLiteral("back_layout"));
    m_backLayout->setSpacing(0);
    m_backLayout->setContentsMargins(0, 0, 0, 0);
    m_backLayout->setColumnMinimumWidth(0, 12);
    m_backLayout->setColumnStretch(0, 0);
    m_backLayout->addWidget(m_backLeft, 0, 0);
    m_backLayout->setColumnStretch(1, 1);
    m_backLayout->addWidget(m_backMid, 0, 1);
    m_backLayout->setColumnMinimumWidth(2, 12);
    m_backLayout->setColumnStretch(2, 0);
    m_backLayout->addWidget(m_backRight, 0, 2);

    // Kept out of the back layout and created after the background segments, so it stacks above
    // them.
    m_fill = new QWidget(this);
    m_fill->setObjectName(QStringLiteral("fill"));
    m_fillLayout = new QGridLayout(m_fill);
    m_fillLayout->setObjectName(QStringLiteral("fill_layout"));
    m_fillLayout->setSpacing(0);
    m_fillLayout->setContentsMargins(0, 0, 0, 0);
    m_fillLayout->setColumnMinimumWidth(0, 12);
    m_fillLayout->addWidget(m_fillLeft, 0, 0);
    m_fillLayout->setColumnMinimumWidth(1, width - 6);
    m_fillLayout->setColumnStretch(1, 0);
    m_fillLayout->addWidget(m_fillMid, 0, 1);
    m_fillLayout->setColumnMinimumWidth(2, 12);
    m_fillLayout->addWidget(m_fillRight, 0, 2);
    // The empty fourth column takes the spare width; without it the three segments would be
    // stretched past their set widths.
    m_fillLayout->setColumnStretch(3, 1);
    m_fill->setGeometry(0, 0, width + m_endAllowance, height);

    Transparent(this);
    Transparent(m_fill);
}

// With m_width 400, 50 percent gives n = 200: the middle column is 194 and the fill 12 + 194 + 12
// = 218. At 100 percent the fill is 418, which is the bar plus the end allowance of 18. The
// product is 64-bit so that it cannot overflow.
void ZB_Schedule::SetValue(int percent) {
    const int n = static_cast<int>(static_cast<qint64>(percent) * m_width / 100);
    if (n <= 0) {
        m_fillLeft->hide();
        m_fillMid->hide();
        m_fillRight->hide();
    } else if (n <= 3) {
        m_fillLeft->show();
        m_fillMid->hide();
        m_fillRight->hide();
        m_fillLayout->setColumnMinimumWidth(1, 0);
    } else if (n <= 6) {
        // At 4 to 6 pixels n - 6 is not above zero, so the two caps stand without a middle.
        m_fillLeft->show();
        m_fillMid->hide();
        m_fillRight->show();
        m_fillLayout->setColumnMinimumWidth(1, 0);
    } else {
        m_fillLeft->show();
        m_fillMid->show();
        m_fillRight->show();
        // Above 100 percent n is held at m_width, so the middle column stops growing.
        m_fillLayout->setColumnMinimumWidth(1, (n < m_width ? n : m_width) - 6);
    }
}

void ZB_Schedule::SetWidth(int width) {
    m_width = width;
    setFixedWidth(width + m_endAllowance);
    // Opens the middle column to its full length until the next SetValue.
    m_fillLayout->setColumnMinimumWidth(1, width - 6);
    m_fill->setGeometry(0, 0, width + m_endAllowance, m_height);
}

void ZB_Schedule::SetPlainWidth(int width) {
    m_width = width;
    setFixedWidth(width);
}
