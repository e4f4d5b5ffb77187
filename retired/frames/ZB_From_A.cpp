/*
 * Builds the frameless dialog in a fixed order: content and size, then the title bar and border
 * labels, and last the layout that takes them in. Title bar drags arrive through BeginDrag, DragTo
 * and EndDrag, which work in global coordinates, since the window moves under the mouse.
 */
#include "ZB_From_A.h"
#include "QDialogtopbar_A.h"
#include "RetiredResources.h"
#include "UiHelpers.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPalette>

ZB_From_A::ZB_From_A(int width, int height, QWidget* parent) : QWidget(parent) {
    InitRetiredImages();
    SetBackgroundImage(this, QStringLiteral(":/images/sys_from_bg.png"), 0, false);
    setAttribute(Qt::WA_ShowModal);

    m_content = new QWidget;
    SetSize(width, height);
    setWindowTitle(QStringLiteral("Pelvarin"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);

    m_titleBar = new QDialogtopbar_A(this);
    for (int i = 0; i < 5; ++i) {
        m_border[i] = new QLabel;
        SetBackgroundImage(m_border[i], OldFrameBorderPictures()[i], 0, false);
    }
    m_layouts = BuildOldFrameLayouts(this, m_titleBar, width, m_border, m_content);
}

void ZB_From_A::SetSize(int w, int h) {
    setFixedSize(w, h);
    SetRoundedMask(this, 4);
    // Null during the constructor's call; later calls replace the 30 pixels set by
    // BuildOldFrameLayouts with 35.
    if (m_titleBar)
        m_titleBar->setFixedSize(w, 35);
}

void ZB_From_A::SetTitle(const QString& title) {
    m_titleBar->SetTitle(title);
}

void ZB_From_A::BeginDrag(QMouseEvent* event) {
    m_drag.Begin(this, event->globalPosition().toPoint());
}

void ZB_From_A::DragTo(QMouseEvent* event) {
    m_drag.MoveTo(this, event->globalPosition().toPoint());
}

void ZB_From_A::EndDrag() {
    m_drag.End(this);
}

void ZB_From_A::m_close() {
    // Emitted first, so directly connected receivers run before the window closes.
    emit signalclose();
    close();
}
