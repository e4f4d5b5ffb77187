/*
 * Lays out the search box and turns the ok button or Return into a search. Both end in
 * Slot_click_btn_ok, which cleans the text, turns away an empty one, asks the repeat guard and
 * only then emits. Typing takes its own path and is passed on as signal_search_key_changed.
 */
#include "IntUi_KeySearcher.h"
#include "IntKeyChooser.h"
#include "InteriorResources.h"
#include "MyQLineEdit_B.h"
#include "My_button.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QMessageBox>

IntUi_KeySearcher::IntUi_KeySearcher(QWidget* parent) : QWidget(parent), ownerWidget(parent) {
    setObjectName(QStringLiteral("IntUi_KeySearcher"));
    InitInteriorImages();
    InitThisUI();
}

void IntUi_KeySearcher::InitThisUI() {
    setFixedSize(283, 27);
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("searchStrip"));
    strip->setFixedSize(260, 27);

    chooser = new IntKeyChooser(strip);
    chooser->setFixedSize(65, 27);
    // The leading dot limits the rule to this exact class, so child widgets do not pick it up. The
    // inner borders are left out here and on the edit, so the two look like one field.
    chooser->setStyleSheet(QStringLiteral(
        ".IntKeyChooser{background:transparent;background-image: url(:images/kiv/mini/bg_search.png);border: 1px "
        "solid rgb(47,61,83);border-right:0px;}"));
    edit = new MyQLineEdit_B(strip);
    edit->setObjectName(QStringLiteral("searchEdit"));
    // Chooser and edit take 65 + 166 = 231 of the strip's 260 pixels, which leaves 29 for the ok
    // button.
    edit->setFixedSize(166, 27);
    edit->setStyleSheet(QStringLiteral(
        ".MyQLineEdit_B{background:transparent;background-image: url(:images/kiv/mini/bg_search.png);border: 1px "
        "solid rgb(47,61,83);border-left:0px;border-right:0px;}"));
    edit->SetPlaceholder(QStringLiteral("搜索精选集/模型/贴图"));
    okButton = new My_button(2, strip);
    okButton->setObjectName(QStringLiteral("searchOkButton"));
    okButton->SetImageFile(QStringLiteral(":images/kiv/mini/btn_search_ok.png"));

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->addWidget(strip, 0, 0);
    innerLayout = new QGridLayout(strip);
    ZeroGridLayoutSpacing(innerLayout);
    innerLayout->setColumnStretch(0, 0);
    innerLayout->setColumnStretch(1, 1);
    innerLayout->setColumnStretch(2, 0);
    innerLayout->setColumnStretch(3, 0);
    innerLayout->setColumnStretch(4, 0);
    innerLayout->addWidget(chooser, 0, 0, Qt::AlignCenter);
    innerLayout->addWidget(edit, 0, 1, Qt::AlignCenter);
    innerLayout->addWidget(okButton, 0, 3, Qt::AlignCenter);

    connect(okButton, &My_button::clicked, this, &IntUi_KeySearcher::Slot_click_btn_ok);
    connect(edit, &QLineEdit::returnPressed, this, &IntUi_KeySearcher::Slot_click_btn_ok);
    // textEdited reports edits by the user, not text set by code.
    connect(edit, &QLineEdit::textEdited, this, &IntUi_KeySearcher::signal_search_key_changed);
}

void IntUi_KeySearcher::ClearText() {
    edit->clear();
}

void IntUi_KeySearcher::ResetLastSearchTime() {
    repeatGuard.Restart();
}

void IntUi_KeySearcher::Slot_click_btn_ok() {
    // Inner runs of blanks shrink to one as well: "  red   sofa " becomes "red sofa", so spacing
    // alone does not make a new keyword for the guard.
    const QString keyword = edit->text().simplified();
    if (keyword.isEmpty()) {
        QMessageBox::question(nullptr, QStringLiteral("提示"), QStringLiteral("请输入合适的搜索关键字"),
                              QMessageBox::StandardButtons(QMessageBox::Ok));
        // Leaves before the guard is asked, so an empty try does not count as a search.
        return;
    }
    // The guard gets the keyword without the scope, so choosing another scope does not make it a
    // new search.
    if (!repeatGuard.Accept(keyword, QStringLiteral("IntUi_KeySearcher::Slot_click_btn_ok()")))
        return;
    emit signal_click_btn_ok();
    emit signal_go_search(chooser->CurrentScope(), keyword);
}

void IntUi_KeySearcher::slot_show_result_list(int, int) {}
