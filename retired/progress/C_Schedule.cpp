/*
 * Draws a horizontal progress bar from two overlaid grids of picture segments: a track that also
 * holds the percentage label, and a fill whose columns follow the value. The constructor builds
 * both once; afterwards SetValue picks the visible fill pieces through ShowFill, sizes the middle
 * column and rewrites the label. SetBarWidth supplies the divisor for SetValue, so it has to come
 * before the SetValue call it should affect.
 */
#include "C_Schedule.h"
#include "RetiredResources.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QPalette>

namespace {

const int kCapWidth = 12;
// Middle width of a full fill at the default sizes: 12 + 94 + 12 = 118, which equals the bar width
// of 100 plus the end allowance of 18.
const int kFullMiddle = 94;

QWidget* Segment(const char* name, const QString& picture) {
    auto* segment = new QWidget;
    segment->setObjectName(QString::fromLatin1(name));
    SetBackgroundImage(segment, picture, 0, false);
    return segment;
}

void MakeTransparent(QWidget* widget) {
    QPalette palette;
    palette.setBrush(widget->backgroundRole(), QBrush(Qt::transparent, Qt::SolidPattern));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

C_Schedule::C_Schedule() {
    InitRetiredImages();
    m_trackLeft = Segment("trackLeft", QStringLiteral(":/images/sys_jindu_bg_left.png"));
    m_trackMiddle = Segment("trackMiddle", QStringLiteral(":/images/sys_jindu_bg_mid.png"));
    m_trackRight = Segment("trackRight", QStringLiteral(":/images/sys_jindu_bg_right.png"));
    m_fillLeft = Segment("fillLeft", QStringLiteral(":/images/sys_jindu_fbg_left.png"));
    m_fillMiddle = Segment("fillMiddle", QStringLiteral(":/images/sys_jindu_fbg_mid.png"));
    m_fillRight = Segment("fillRight", QStringLiteral(":/images/sys_jindu_fbg_right.png"));

    m_percentLabel = new QLabel;
    m_percentLabel->setObjectName(QStringLiteral("percentLabel"));
    m_percentLabel->setText(QStringLiteral("%"));

    setFixedHeight(m_height);
    setFixedWidth(m_barWidth + m_endAllowance + m_labelWidth);

    m_trackGrid = new QGridLayout;
    ZeroGridLayoutSpacing(m_trackGrid);
    setLayout(m_trackGrid);
    m_trackGrid->setColumnStretch(0, 0);
    m_trackGrid->setColumnMinimumWidth(0, kCapWidth);
    m_trackGrid->addWidget(m_trackLeft, 0, 0);
    m_trackGrid->setColumnStretch(1, 1);
    m_trackGrid->addWidget(m_trackMiddle, 0, 1);
    m_trackGrid->setColumnStretch(2, 0);
    m_trackGrid->setColumnMinimumWidth(2, kCapWidth);
    m_trackGrid->addWidget(m_trackRight, 0, 2);
    m_trackGrid->setColumnStretch(3, 0);
    m_trackGrid->setColumnMinimumWidth(3, m_labelWidth);
    m_trackGrid->addWidget(m_percentLabel, 0, 3);

    // The fill is a plain child outside the track layout. Being created after the track segments
    // became children, it is stacked above them.
    m_fill = new QWidget(this);
    m_fill->setObjectName(QStringLiteral("fill"));
    m_fill->setGeometry(0, 0, m_barWidth + m_endAllowance + m_labelWidth, m_height);
    m_fillGrid = new QGridLayout(m_fill);
    ZeroGridLayoutSpacing(m_fillGrid);
    m_fillGrid->setColumnStretch(0, 0);
    m_fillGrid->setColumnMinimumWidth(0, kCapWidth);
    m_fillGrid->addWidget(m_fillLeft, 0, 0);
    m_fillGrid->setColumnStretch(1, 0);
    m_fillGrid->setColumnMinimumWidth(1, kFullMiddle);
    m_fillGrid->addWidget(m_fillMiddle, 0, 1);
    m_fillGrid->setColumnStretch(2, 0);
    m_fillGrid->setColumnMinimumWidth(2, kCapWidth);
    m_fillGrid->addWidget(m_fillRight, 0, 2);
    // The empty last column takes the surplus width, which keeps the fill segments packed against
    // the left edge.
    m_fillGrid->setColumnStretch(3, 1);

    MakeTransparent(this);
    MakeTransparent(m_fill);
}

void C_Schedule::ShowFill(bool left, bool middle, bool right) {
    m_fillLeft->setVisible(left);
    m_fillMiddle->setVisible(middle);
    m_fillRight->setVisible(right);
}

void C_Schedule::SetValue(int v) {
    // The bar width is the divisor; without a width there is nothing to fill.
    qint64 p = m_barWidth > 0 ? qint64(v) * 100 / m_barWidth : -1;
    // Integer division drops the fraction. With a bar width of 100, v = 3 shows the left cap
    // alone, v = 5 both caps, and v = 50 both caps around a middle of at least 44 with "50%". Zero
    // still shows the left cap.
    if (p < 0) {
        p = 0;
        ShowFill(false, false, false);
    } else if (p >= 100) {
        p = 100;
        ShowFill(true, true, true);
        m_fillGrid->setColumnMinimumWidth(1, kFullMiddle);
    } else if (p <= 3) {
        ShowFill(true, false, false);
        // A column's minimum width outlasts the hiding of its widget, so it is cleared here or an
        // earlier, larger value would leave a gap.
        m_fillGrid->setColumnMinimumWidth(1, 0);
    } else if (p <= 6) {
        ShowFill(true, false, true);
        m_fillGrid->setColumnMinimumWidth(1, 0);
    } else {
        ShowFill(true, true, true);
        m_fillGrid->setColumnMinimumWidth(1, v - 6);
    }
    m_percentLabel->setText(QString::number(p) + QLatin1Char('%'));
}

// Does not redraw: fill and label keep their last look until the next SetValue.
void C_Schedule::SetBarWidth(int w) {
    m_barWidth = w;
    setFixedWidth(w);
}

// Replaces the percentage only until the next SetValue writes the label again.
void C_Schedule::SetText(const QString& text) {
    m_percentLabel->setText(text);
}
