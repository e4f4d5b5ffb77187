/*
 * Shows the number of models found as a link in a pop-up and turns a click on it into a page
 * number. The link's slot hides the pop-up and emits signal_click_btn_search_result, which the
 * constructor has chained to the searcher's signal_result_btn_clicked. A press that reaches the
 * pop-up itself goes to mousePressEvent instead, which closes the pop-up and posts the press to
 * the window beneath.
 */
#include "SearchResultList.h"

#include "C_TextButton_A.h"
#include "UiHelpers.h"
#include "Ui_KeySearcher.h"

#include <QApplication>
#include <QGridLayout>
#include <QMouseEvent>
#include <QWindow>

namespace {
const char* const kLinkStyle = "color:rgb(26,77,108);font:12px;";
} // namespace

SearchResultList::SearchResultList(Ui_KeySearcher* owner) : QWidget(owner, Qt::Popup), searcher(owner) {
    modelLink = new C_TextButton_A(this);
    modelLink->setObjectName(QStringLiteral("modelLink"));
    modelLink->setStyleSheet(QString::fromLatin1(kLinkStyle));
    modelLink->SetText(QStringLiteral("<u>0 个模型</u>"));
    textureLink = new C_TextButton_A(this);
    textureLink->setObjectName(QStringLiteral("textureLink"));
    textureLink->setStyleSheet(QString::fromLatin1(kLinkStyle));
    textureLink->SetText(QStringLiteral("<u>0 个贴图</u>"));

    // The press that closes the pop-up is handed on here, not by Qt as well.
    setAttribute(Qt::WA_NoMouseReplay);
    setFixedSize(250, 20);
    SetBackgroundColor(this, 238, 238, 238, 0);
    SetRoundedMask(this, 2);
    auto* grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 0);
    grid->setColumnMinimumWidth(0, 18);
    grid->setColumnStretch(1, 1);
    // The links are as wide as their texts: a press beside them is no click on them.
    grid->addWidget(modelLink, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(textureLink, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);

    connect(modelLink, &C_TextButton::clicked, this, &SearchResultList::Slot_click_btn_model_result);
    connect(textureLink, &C_TextButton::clicked, this, &SearchResultList::Slot_click_btn_texture_result);
    connect(this, &SearchResultList::signal_click_btn_search_result, searcher,
            &Ui_KeySearcher::signal_result_btn_clicked);
}

void SearchResultList::SetCounts(int modelCount, int textureCount) {
    modelLink->SetText(QStringLiteral("<u>%1 个模型</u>").arg(modelCount));
    textureLink->hide();
}

void SearchResultList::Slot_click_btn_model_result() {
    // Hidden before the signal goes out, so that whatever the receivers open or switch to does not
    // run under an open pop-up.
    hide();
    emit signal_click_btn_search_result(312);
}

void SearchResultList::Slot_click_btn_texture_result() {
    hide();
    emit signal_click_btn_search_result(313);
}

void SearchResultList::mousePressEvent(QMouseEvent* event) {
    event->accept();
    const QPoint global = event->globalPosition().toPoint();
    // Must come before widgetAt, which could otherwise find this pop-up at the point instead of
    // what lies under it.
    close();
    QWidget* beneath = QApplication::widgetAt(global);
    QWindow* target = beneath ? beneath->window()->windowHandle() : nullptr;
    // Outside the application's own windows there is nothing to hand the press to.
    if (!target)
        return;
    // The event needs window coordinates: a window at (100, 50) pressed at global (130, 90) gets
    // (30, 40).
    const QPointF local = target->mapFromGlobal(global);
    // Posted rather than sent, so it is delivered after this handler has returned; the event queue
    // then owns the event. As it goes to the window, Qt itself finds the child widget under the
    // point.
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, local, local,
                                                        event->globalPosition(), event->button(),
                                                        event->buttons(), event->modifiers()));
}
