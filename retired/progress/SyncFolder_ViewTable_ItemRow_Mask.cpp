/*
 * Covers a list row with a translucent layer and animates an indicator in its centre. The
 * constructor only stores the row; Start sizes the mask, builds the indicator and starts the timer
 * that drives timerEvent, and the destructor stops it. ShowMask only makes the widget visible, so
 * Start has to be called as well.
 */
#include "SyncFolder_ViewTable_ItemRow_Mask.h"
#include "My_button.h"
#include "RetiredResources.h"
#include "UiHelpers.h"
#include "WidgetTime.h"

#include <QGridLayout>
#include <QPixmap>
#include <QTimerEvent>

SyncFolder_ViewTable_ItemRow_Mask::SyncFolder_ViewTable_ItemRow_Mask(QWidget* row) : m_row(row) {}

SyncFolder_ViewTable_ItemRow_Mask::~SyncFolder_ViewTable_ItemRow_Mask() {
    WidgetTime::KillTimer(this, m_timerId);
}

void SyncFolder_ViewTable_ItemRow_Mask::Start() {
    if (m_grid)
        return;
    InitRetiredImages();
    if (m_row)
        setFixedSize(m_row->width(), m_row->height());
    SetBackgroundColorAlpha(this, 0, 0, 0, 150, 0);

    m_grid = new QGridLayout;
    ZeroGridLayoutSpacing(m_grid);
    m_indicator = new My_button(5);
    m_indicator->setObjectName(QStringLiteral("busyIndicator"));
    m_indicator->SetClickable(false);
    m_indicator->SetImage(QPixmap(QStringLiteral(":/images/sys_circle.png")));
    setLayout(m_grid);
    m_grid->addWidget(m_indicator, 0, 0, Qt::AlignCenter);

    m_timerId = WidgetTime::StartTimer(this, 200);
}

void SyncFolder_ViewTable_ItemRow_Mask::ShowMask() {
    show();
}

void SyncFolder_ViewTable_ItemRow_Mask::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_timerId || !m_indicator)
        return;
    // Frames 0 to 4 give states 1 to 5; the next tick finds 5 and wraps to state 1.
    if (m_frame > 4)
        m_frame = 0;
    m_indicator->SetState(m_frame + 1);
    ++m_frame;
}
