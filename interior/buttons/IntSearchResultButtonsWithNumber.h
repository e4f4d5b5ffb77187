#pragma once

#include "IntSearchResultButtons.h"

class QLabel;

// The result-type tabs with a small count after each: the count of a type shows up to 99, then "99+".
class IntSearchResultButtonsWithNumber : public IntSearchResultButtons {
    Q_OBJECT
public:
    explicit IntSearchResultButtonsWithNumber(QWidget* parent);

    // As the plain row's, then every count is cleared.
    void SetCurrentType(int type, bool lockOthers) override;
    void ClearNumbers();
    QLabel* NumberLabel(int type) const { return numbers.value(type); }

public slots:
    // A type without a count changes nothing.
    void Slot_SetItemNumber(int type, int count);

private:
    QMap<int, QLabel*> numbers;
};
