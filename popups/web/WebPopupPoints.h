#pragma once

#include <QString>

// The command of the points pages: "RefreshBonusPoints" has the dispatcher ask for the user's points (request
// code 101) at its next turn. Answers "" to every command.
namespace WebPopupPoints {
QString Answer(const QString& command);
}
