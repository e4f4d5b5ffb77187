#pragma once

#include <QIdentityProxyModel>

class QFileDialog;

// Qt's file dialog shows the dates of its files in the desktop's locale (QLocale::system()), which on a
// plain desktop is "C" ("15 Dec 2026 05:02"). This proxy shows them in the client's own locale, as every
// other date of the client.
class LocalDatesFileModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The dialog's views take their rows through the proxy from now on; the dialog owns it.
    static void Install(QFileDialog& dialog);
};
