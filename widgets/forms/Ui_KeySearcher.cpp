/*
 * Lays out a keyword edit beside a search button and sends both the button and Enter through one
 * slot. That slot turns away blank input, then asks the repeat guard, and only then signals the
 * owner to search. Typing is reported separately, and the owner can have the model and texture
 * counts shown in a list under the box.
 */
#include "Ui_KeySearcher.h"

#include "MyQLineEdit_B.h"
#include "My_button.h"
#include "SearchResultList.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QMessageBox>

namespace {
// The right border is left out so that the field runs into the search button beside it.
const char* const kEditStyle =
    ".MyQLineEdit_B{background:transparent;background-image: url(:images/kiv/mini/bg_search.png);border: 1px "
    "solid rgb(47,61,83);border-right:0px;border-top-left-radius: 2.5px;border-bottom-left-radius: 2.5px;}";
} // namespace

Ui_KeySearcher::Ui_KeySearcher(QWidget* parent) : QWidget(parent) {
    InitWidgetImages();
    setFixedSize(262, 27);
    auto* bar = new QWidget(this);
    bar->setFixedSize(262, 27);
    frameGrid = new QGridLayout(this);
    ZeroGridLayoutSpacing(frameGrid);
    frameGrid->addWidget(bar, 0, 0);
    barGrid = new QGridLayout(bar);
    ZeroGridLayoutSpacing(barGrid);
    // Only the edit's column stretches; of the 262 pixels the edit takes 233, which leaves 29 for
    // the button.
    const int stretches[] = {0, 1, 0, 0, 0};
    for (int column = 0; column < 5; ++column)
        barGrid->setColumnStretch(column, stretches[column]);

    okButton = new My_button(2, bar);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->SetImageFile(QStringLiteral(":images/kiv/mini/btn_search_ok.png"));
    keywordEdit = new MyQLineEdit_B(bar);
    keywordEdit->setObjectName(QStringLiteral("keywordEdit"));
    keywordEdit->setFixedSize(233, 27);
    keywordEdit->SetPlaceholder(QStringLiteral("搜模型"));
    keywordEdit->setStyleSheet(QString::fromLatin1(kEditStyle));
    barGrid->addWidget(keywordEdit, 0, 1, Qt::AlignCenter);
    barGrid->addWidget(okButton, 0, 3, Qt::AlignCenter);
    resultList = new SearchResultList(this);
    resultList->setObjectName(QStringLiteral("resultList"));

    connect(okButton, &My_button::clicked, this, &Ui_KeySearcher::Slot_click_btn_ok);
    // textEdited fires for the user's typing only, so ClearKeyword does not raise
    // signal_search_key_changed.
    connect(keywordEdit, &QLineEdit::textEdited, this, &Ui_KeySearcher::signal_search_key_changed);
    connect(keywordEdit, &QLineEdit::returnPressed, this, &Ui_KeySearcher::Slot_click_btn_ok);
}

void Ui_KeySearcher::ClearKeyword() {
    keywordEdit->clear();
}

void Ui_KeySearcher::ResetSearchTime() {
    repeatGuard.Restart();
}

void Ui_KeySearcher::Slot_click_btn_ok() {
    // Simplifying trims the ends and joins runs of spaces: "  red   chair " is checked as "red
    // chair", and a box of spaces counts as empty.
    const QString keyword = keywordEdit->text().simplified();
    if (keyword.isEmpty()) {
        QMessageBox::question(nullptr, QStringLiteral("提示"), QStringLiteral("请输入合适的搜索关键字"),
                              QMessageBox::StandardButtons(QMessageBox::Ok));
        return;
    }
    // Asked last, so that a blank keyword never reaches the guard.
    if (repeatGuard.Accept(keyword, QStringLiteral("Ui_KeySearcher::Slot_click_btn_ok()")))
        emit signal_click_btn_ok();
}

void Ui_KeySearcher::slot_show_result_list(int modelCount, int textureCount) {
    resultList->SetCounts(modelCount, textureCount);
    // Worked out in screen coordinates on each call, so the list follows a moved window. It starts
    // 8 pixels below the 27-pixel box.
    resultList->setGeometry(QRect(mapToGlobal(QPoint(0, 0)) + QPoint(5, 35), QSize(250, 20)));
    resultList->show();
}
