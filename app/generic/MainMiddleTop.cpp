/*
 * Builds a strip of two background pieces, with the title label laid out inside the second, which
 * takes the spare width. Title text is written to the label and read back from it, so no second
 * copy can differ. A double click becomes a signal, which the constructor connects to
 * UiDriverManager.
 */
#include "MainMiddleTop.h"
#include "UiDriverManager.h"
#include "WindowDragForwarder.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

MainMiddleTop::MainMiddleTop(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainMiddleTop"));
    setFixedHeight(30);
    WindowDragForwarder::Install(this);
    m_leftPiece = new QWidget(this);
    m_leftPiece->setObjectName(QStringLiteral("middleTopLeft"));
    SetBackgroundImage(m_leftPiece, QStringLiteral(":images/kiv/main/bg_main_middle_top_l.png"), 0, true);
    m_middlePiece = new QWidget(this);
    m_middlePiece->setObjectName(QStringLiteral("middleTopMiddle"));
    SetBackgroundImage(m_middlePiece, QStringLiteral(":images/kiv/main/bg_main_middle_top_m.png"), 0, false);
    m_title = new QLabel(m_middlePiece);
    m_title->setObjectName(QStringLiteral("middleTopTitle"));
    // Plain text, so a title with angle brackets is shown letter for letter instead of being read
    // as rich text.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(QStringLiteral("color:rgb(241,243,255);font:14px;"));
    m_title->setText(QStringLiteral("客厅"));

    m_grid = new QGridLayout();
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setColumnStretch(0, 0);
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(2, 0);
    setLayout(m_grid);
    m_grid->addWidget(m_leftPiece, 0, 0);
    m_grid->addWidget(m_middlePiece, 0, 1);
    m_middleGrid = new QGridLayout();
    ZeroGridLayoutSpacing(m_middleGrid);
    m_middlePiece->setLayout(m_middleGrid);
    m_middleGrid->addWidget(m_title, 0, 0, Qt::AlignVCenter);

    // Qt ends this connection when the strip is deleted, so no disconnect is needed.
    connect(this, &MainMiddleTop::signal_main_middle_top_double_clicked, UiDriverManager::Instance(),
            &UiDriverManager::Slot_switch_normal_max_size);
}

void MainMiddleTop::SetTitleText(QString title) {
    m_title->setText(title);
}

QString MainMiddleTop::GetTitleText() const {
    return m_title->text();
}

// The event stays accepted, so Qt does not pass the double click on to the parent widget.
void MainMiddleTop::mouseDoubleClickEvent(QMouseEvent*) {
    emit signal_main_middle_top_double_clicked();
}
