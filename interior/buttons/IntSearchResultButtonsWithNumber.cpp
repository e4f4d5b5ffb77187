/*
 * Puts one small count label behind each tab of the base row and finds it again through a map
 * keyed by type. Counts come in one type at a time through Slot_SetItemNumber, while a change of
 * type wipes them all, so the old figures do not stay beside the new choice.
 */
#include "IntSearchResultButtonsWithNumber.h"

#include <QGridLayout>
#include <QLabel>

IntSearchResultButtonsWithNumber::IntSearchResultButtonsWithNumber(QWidget* parent)
    : IntSearchResultButtons(parent) {
    int k = 0;
    for (auto it = typeNames.constBegin(); it != typeNames.constEnd(); ++it, ++k) {
        auto* number = new QLabel(this);
        number->setObjectName(QStringLiteral("typeCount%1").arg(it.key()));
        number->setStyleSheet(QStringLiteral("color:rgb(229,125,35);font:bold 10px;"));
        number->setFixedSize(20, 14);
        numbers.insert(it.key(), number);
        // The labels take the even columns from 2 on: k = 0, 1, 2 gives columns 2, 4, 6.
        grid->addWidget(number, 0, 2 * k + 2, Qt::AlignTop);
    }
}

void IntSearchResultButtonsWithNumber::SetCurrentType(int type, bool lockOthers) {
    IntSearchResultButtons::SetCurrentType(type, lockOthers);
    ClearNumbers();
}

void IntSearchResultButtonsWithNumber::ClearNumbers() {
    for (QLabel* number : std::as_const(numbers))
        number->clear();
}

void IntSearchResultButtonsWithNumber::Slot_SetItemNumber(int type, int count) {
    // A type that is not in the map gives a null pointer here and adds no entry.
    QLabel* number = numbers.value(type);
    if (!number)
        return;
    // Below 0 the search failed: no number rather than a false one.
    if (count < 0)
        number->clear();
    else
        number->setText(count < 100 ? QString::number(count) : QStringLiteral("99+"));
}
