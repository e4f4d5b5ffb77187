/*
 * Builds a row of five state tabs, puts the server's counts into their captions and passes clicks
 * on. The state number ties everything together: it is the index into kStates, the key in tabs,
 * the id a click brings back and the argument of StateArgs. Selection lives in the tabs
 * themselves, so the row keeps no current state of its own.
 */
#include "IntModelStateButtons.h"
#include "IntIndexCollectionButton.h"
#include "UiHelpers.h"

#include <QGridLayout>

#include <json/value.h>

#include <algorithm>
#include <climits>

namespace {

struct State {
    const char* caption;
    const char* countKey;
};
// The order is fixed: the index is the state number that StateArgs translates, so moving a row
// here means changing the switch too.
const State kStates[] = {{"全部", "model_num"},
                         {"待完善", "uncomplate_num"},
                         {"待审核", "audit_wait_num"},
                         {"审核未通过", "audit_no_num"},
                         {"已通过", "audit_ok_num"}};
constexpr int kStateCount = int(std::size(kStates));

// The member as a count: numbers and numeric texts, never below 0; anything else 0.
int CountOf(const Json::Value& counts, const char* key) {
    // Tested before isMember, which may not be called on an array, text or number.
    if (!counts.isObject() || !counts.isMember(key))
        return 0;
    const Json::Value& value = counts[key];
    qint64 n = 0;
    // Unsigned values too big for qint64 are cut to INT_MAX before the cast, which would otherwise
    // turn them negative. The other branches give 2.7 as 2, "12" as 12 and "abc" as 0.
    if (value.isIntegral())
        n = value.isInt64() ? value.asInt64() : qint64(std::min<quint64>(value.asUInt64(), INT_MAX));
    else if (value.isDouble())
        n = qint64(std::clamp(value.asDouble(), 0.0, double(INT_MAX)));
    else if (value.isString())
        n = QString::fromStdString(value.asString()).toLongLong();
    // Keeps the result within int: 3000000000 becomes 2147483647 and -5 becomes 0.
    return int(std::clamp<qint64>(n, 0, INT_MAX));
}

} // namespace

IntModelStateButtons::IntModelStateButtons(QWidget* parent) : QWidget(parent) {
    SetBackgroundImage(this, QString(), 0, false);
    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    grid->setColumnStretch(0, 0);
    for (int i = 0; i < kStateCount; ++i) {
        grid->setColumnStretch(2 * i + 1, 0);
        grid->setColumnStretch(2 * i + 2, 0);
        // Tabs stand in the odd columns and 38-pixel gaps in the even ones after them: state 4 is
        // in column 9, its gap is column 10, and column 11 takes the spare width.
        grid->setColumnMinimumWidth(2 * i + 2, 38);
    }
    grid->setColumnStretch(2 * kStateCount + 1, 1);
    for (int state = 0; state < kStateCount; ++state) {
        auto* tab = new IntIndexCollectionButton(this, 52, 26);
        tab->setObjectName(QStringLiteral("stateTab%1").arg(state));
        tab->SetIdAndText(state, QString::fromUtf8(kStates[state].caption));
        tab->SetId(state);
        connect(tab, &Clickable_QLabel::Iclicked, this, &IntModelStateButtons::Slot_item_clicked);
        tabs.insert(state, tab);
        grid->addWidget(tab, 0, 2 * state + 1);
    }
}

QString IntModelStateButtons::StateArgs(int state) {
    switch (state) {
    case 1:
        return QStringLiteral("uncomplate=yes");
    case 2:
        return QStringLiteral("audit=0");
    case 3:
        return QStringLiteral("audit=2");
    case 4:
        return QStringLiteral("audit=1");
    default:
        return QString();
    }
}

void IntModelStateButtons::SetCurrentState(int state, bool dimOthers) {
    for (auto it = tabs.constBegin(); it != tabs.constEnd(); ++it) {
        const bool current = it.key() == state;
        // Without dimOthers the other captions keep their look. SetTextActive leaves the clickable
        // flag alone, so even a dimmed tab can be clicked.
        if (current || dimOthers)
            it.value()->SetTextActive(current);
        it.value()->SetSelected(current);
    }
}

// Each tab also changes width with its new text, so the tabs to its right move. A value that is
// not an object sets every count to 0.
void IntModelStateButtons::SetCounts(const Json::Value& counts) {
    for (int state = 0; state < kStateCount; ++state)
        tabs.value(state)->SetText(QStringLiteral("%1(%2)")
                                       .arg(QString::fromUtf8(kStates[state].caption))
                                       .arg(CountOf(counts, kStates[state].countKey)));
}

void IntModelStateButtons::Slot_item_clicked(int state) {
    for (auto it = tabs.constBegin(); it != tabs.constEnd(); ++it) {
        const bool current = it.key() == state;
        it.value()->SetSelected(current);
        it.value()->SetTextActive(current);
    }
    // Sent after the tabs have changed, so a receiver that asks them already finds the new choice.
    emit Signal_item_clicked(state);
}
