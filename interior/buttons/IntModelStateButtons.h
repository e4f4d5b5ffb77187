#pragma once

#include <QMap>
#include <QWidget>

class IntIndexCollectionButton;
class QGridLayout;

namespace Json {
class Value;
}

// The row of review-state tabs of the user's uploaded models: 0 "全部", 1 "待完善", 2 "待审核",
// 3 "审核未通过", 4 "已通过", each with its count in the caption. The chosen tab has the bright caption and
// takes no clicks; a click on another is sent as Signal_item_clicked(state).
class IntModelStateButtons : public QWidget {
    Q_OBJECT
public:
    explicit IntModelStateButtons(QWidget* parent);

    // The state's tab bright and chosen; the others not chosen, and dim when dimOthers.
    void SetCurrentState(int state, bool dimOthers);
    // The captions with the counts of the reply ("model_num", "uncomplate_num", "audit_wait_num",
    // "audit_no_num", "audit_ok_num"); a missing, negative or non-numeric count shows 0.
    void SetCounts(const Json::Value& counts);
    IntIndexCollectionButton* Tab(int state) const { return tabs.value(state); }
    // The model list's extra arguments that filter it to a state (0 all, 1 to be completed, 2 waiting,
    // 3 refused, 4 passed); "" for 0 and any unknown state.
    static QString StateArgs(int state);

signals:
    void Signal_item_clicked(int state);

public slots:
    void Slot_item_clicked(int state);

private:
    QMap<int, IntIndexCollectionButton*> tabs;
    QGridLayout* grid = nullptr;
};
