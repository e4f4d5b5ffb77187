#pragma once

#include <QtGlobal>

class QObject;

// Drives a progress bar given as a plain object through its setMaximum/setValue slots, so the transfer
// library needs no widget. Bars count in int: large totals are scaled down so that done/total keeps its ratio.
void ShowTransferProgress(QObject* bar, qint64 done, qint64 total);
