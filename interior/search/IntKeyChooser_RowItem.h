#pragma once

#include "Clickable_QLabel.h"

class QGridLayout;
class QLabel;

// One entry of the search scope list: its text, lit under the pointer; a click reports the scope id.
class IntKeyChooser_RowItem : public Clickable_QLabel {
    Q_OBJECT
public:
    explicit IntKeyChooser_RowItem(QWidget* list);

    void SetItem(int id, const QString& text);
    int GetId() const { return scopeId; }
    QString GetText() const;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QGridLayout* layout = nullptr;
    QLabel* textLabel = nullptr;
    QWidget* ownerList = nullptr;
    int scopeId = 0;
};
