#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class IntKeyChooser;
class IntKeyChooser_RowItem;
class QGridLayout;

// The pop-up list of search scopes under the scope chooser, one row per scope. It closes itself when the
// user clicks elsewhere and is hidden, not destroyed, between uses.
class IntKeyChooser_List : public QWidget {
    Q_OBJECT
public:
    // The chooser takes each row's click.
    IntKeyChooser_List(IntKeyChooser* owner, const QList<QPair<int, QString>>& entries);

    QList<IntKeyChooser_RowItem*> GetRows() const { return rows; }

private:
    QGridLayout* layout = nullptr;
    QGridLayout* innerLayout = nullptr;
    QWidget* panel = nullptr;
    IntKeyChooser* ownerChooser = nullptr;
    QList<IntKeyChooser_RowItem*> rows;
};
