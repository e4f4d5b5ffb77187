/*
 * Builds a frameless loading panel with a message, a busy bar and a cancel button stacked in the
 * middle, and switches its text and button by a kind number. SetMessage changes only the contents,
 * so showing the panel is up to the caller. A click on the button goes through slot_click, which
 * hides the panel and then signals.
 */
#include "C_Londing.h"
#include "RetiredResources.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The text is inserted unescaped, so markup characters in it are read as rich text.
QString wrapped(const QString& text) {
    return QStringLiteral("<div style='  font-weight:600; font-size:12px;'><b>") + text +
           QStringLiteral("</b></div>");
}

} // namespace

C_Londing::C_Londing(QWidget* parent) : QWidget(parent) {
    InitRetiredImages();
    setWindowFlags(Qt::CustomizeWindowHint | Qt::FramelessWindowHint);
    hide();
    SetBackgroundImage(this, QStringLiteral(":/images/loading_bg.png"), 0, false);
    m_message = new QLabel(wrapped(QStringLiteral("正在获取远程数据，请稍等……")));
    m_message->setObjectName(QStringLiteral("message"));
    m_cancel = new QPushButton(QStringLiteral("取消"));
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_busy = new QProgressBar;
    m_busy->setObjectName(QStringLiteral("busy"));
    // With minimum and maximum both 0, QProgressBar shows continuous movement instead of a
    // percentage.
    m_busy->setMinimum(0);
    m_busy->setMaximum(0);
    m_busy->setFixedSize(200, 20);
    m_busy->setTextVisible(false);

    m_grid = new QGridLayout;
    // The layout is installed first, so each widget added below becomes a child of this panel and
    // is deleted with it.
    setLayout(m_grid);
    // The empty outer columns and rows take the spare space, which keeps the three widgets in the
    // centre.
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnStretch(1, 0);
    m_grid->setColumnMinimumWidth(1, 200);
    m_grid->setColumnStretch(2, 1);
    m_grid->setRowStretch(0, 1);
    m_grid->setRowMinimumHeight(1, 30);
    m_grid->setRowMinimumHeight(2, 25);
    m_grid->setRowMinimumHeight(3, 30);
    m_grid->setRowStretch(4, 1);
    m_grid->addWidget(m_message, 1, 1, Qt::AlignCenter);
    m_grid->addWidget(m_busy, 2, 1, Qt::AlignCenter);
    m_grid->addWidget(m_cancel, 3, 1, Qt::AlignCenter);
    connect(m_cancel, &QPushButton::clicked, this, &C_Londing::slot_click);
}

void C_Londing::SetMessage(const QString& text, int kind) {
    switch (kind) {
    case 0:
        m_message->setText(wrapped(QStringLiteral("正在获取远程数据，请稍等……")));
        // Each handled kind sets the button explicitly, because the panel keeps the state of the
        // previous call: kind 1 followed by kind 0 needs this show().
        m_cancel->show();
        break;
    case 1:
        m_message->setText(wrapped(QStringLiteral("登录中，请稍等……")));
        m_cancel->hide();
        break;
    case 2:
        m_message->setText(wrapped(QStringLiteral("正在加载用户数据，请稍等……")));
        m_cancel->hide();
        break;
    case 3:
        m_message->setText(wrapped(text));
        m_cancel->hide();
        break;
    case 4:
        m_message->setText(wrapped(text));
        m_cancel->show();
        break;
    default:
        break;
    }
}

QString C_Londing::Text() const {
    return m_message->text();
}

void C_Londing::slot_click() {
    hide();
    // The signal comes last, so no member is touched after the receivers have run.
    emit this_delete();
}
