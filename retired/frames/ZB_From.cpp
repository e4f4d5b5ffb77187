/*
 * Builds the frameless dialog, hands title bar drags to OldFrameDrag and animates a number, not a
 * widget: each timer step changes m_foldExtent and emits changeform, and the listener reads the
 * value. ToggleFold and SetUnfolding set the direction, which stepFold follows until it reaches an
 * end and stops the timer. The constructor leaves the content empty, as FillContent is pure
 * virtual.
 */
#include "ZB_From.h"
#include "DebugStream.h"
#include "My_button.h"
#include "QDialogtopbar.h"
#include "RetiredResources.h"
#include "UiHelpers.h"
#include "WidgetTime.h"

#include <QBitmap>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QTimerEvent>

#include <algorithm>

namespace {
const int kFoldStepMs = 20;
} // namespace

ZB_From::ZB_From(int width, int height, QWidget* parent, int kind) : QWidget(parent), m_kind(kind) {
    InitRetiredImages();
    QPixmap background;
    if (background.load(QStringLiteral(":/images/vembly/sys_login_bg.png"))) {
        setMask(background.mask());
        QPalette palette = this->palette();
        palette.setBrush(QPalette::Window, QBrush(background));
        setPalette(palette);
    }
    setAttribute(Qt::WA_ShowModal);

    m_content = new QWidget;
    // m_titleBar is still null here, so only the window is sized; BuildOldFrameLayouts gives the
    // bar its first size.
    SetSize(width, height);
    setWindowTitle(QStringLiteral("Pelvarin"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);

    m_titleBar = new QDialogtopbar(this, kind);
    for (int i = 0; i < 5; ++i) {
        m_border[i] = new QLabel;
        m_border[i]->setStyleSheet(
            QStringLiteral("background-image:url(%1)").arg(OldFrameBorderPictures()[i]));
    }
    m_layouts = BuildOldFrameLayouts(this, m_titleBar, width, m_border, m_content);

    if (kind == 2) {
        // Only a parent that has the slot hears of the fold steps; any other parent is left alone.
        if (parent && parent->metaObject()->indexOfSlot("m_FTPlistREF()") >= 0)
            connect(this, SIGNAL(changeform()), parent, SLOT(m_FTPlistREF()));
        // showA and showB are virtual, so a click runs the subclass's override.
        connect(m_titleBar->GetButton(2), &My_button::clicked, this, &ZB_From::showA);
        connect(m_titleBar->GetButton(3), &My_button::clicked, this, &ZB_From::showB);
    }
}

ZB_From::~ZB_From() {
    (DebugStream(0) << QStringLiteral("ZB_From析构")).EndLine();
}

void ZB_From::SetSize(int w, int h) {
    setFixedSize(w, h);
    SetRoundedMask(this, 4);
    if (m_titleBar)
        m_titleBar->setFixedSize(w, 23);
}

void ZB_From::SetTitle(const QString& title) {
    m_titleBar->SetTitle(title);
}

void ZB_From::BeginDrag(QMouseEvent* event) {
    m_drag.Begin(this, event->globalPosition().toPoint());
}

void ZB_From::DragTo(QMouseEvent* event) {
    if (m_kind == 1)
        m_drag.MoveTo(this, event->globalPosition().toPoint());
}

void ZB_From::EndDrag() {
    m_drag.End(this);
}

void ZB_From::m_close() {
    if (m_kind == 1) {
        close();
        return;
    }
    // Set to true so that the flip in ToggleFold makes it false: this path folds, whatever the
    // direction was.
    m_unfolding = true;
    ToggleFold();
}

void ZB_From::deletes(long) {}

void ZB_From::showA() {}

void ZB_From::showB() {}

void ZB_From::ToggleFold() {
    // Flipped before the check, so a running animation turns round at its next step without a
    // second timer.
    m_unfolding = !m_unfolding;
    if (m_animating)
        return;
    m_animating = true;
    m_foldTimer = WidgetTime::StartTimer(this, kFoldStepMs);
}

void ZB_From::SetUnfolding(bool unfolding) {
    m_unfolding = unfolding;
}

void ZB_From::timerEvent(QTimerEvent* event) {
    if (m_foldTimer != 0 && event->timerId() == m_foldTimer)
        stepFold();
    else
        QWidget::timerEvent(event);
}

void ZB_From::stepFold() {
    // Tested before the step, so the step that reaches 0 or 200 still emits changeform; the timer
    // stops one tick later without a signal.
    if ((m_unfolding && m_foldExtent >= m_fullExtent) || (!m_unfolding && m_foldExtent <= 0)) {
        WidgetTime::KillTimer(this, m_foldTimer);
        m_foldTimer = 0;
        m_animating = false;
        return;
    }
    // Unfolding from 0 adds 200 / 20 + 4 = 14, then 186 / 20 + 4 = 13, giving 27. The 4 keeps
    // steps going once the division yields 0; min and max hold the extent within its ends.
    if (m_unfolding)
        m_foldExtent = std::min(m_foldExtent + (m_fullExtent - m_foldExtent) / 20 + 4, m_fullExtent);
    else
        m_foldExtent = std::max(m_foldExtent - (m_foldExtent / 20 + 4), 0);
    emit changeform();
}
