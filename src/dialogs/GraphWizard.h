#pragma once

#include <QDialog>

#include "notes/GraphWizardFigure.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace vortan {

// "Gwizard1": turns columns of the table into a point-sequence figure. Created for one
// use; Run() shows it modally and gives the slot of the figure it made, or 0. The caller
// checks HasFreeFigureSlot first and handles what follows a made figure.
class TGwizard1 : public QDialog {
    Q_OBJECT
public:
    // `selection` is the grid's selection, `tableRows` the table's row count.
    TGwizard1(TDocument& doc, FormulaEnvironment& env, MessageSink& messages, const GridSelection& selection,
              int tableRows, QWidget* parent = nullptr);

    int Run();
    // The slot of the figure made by OK, 0 before or without one.
    int MadeSlot() const { return madeSlot_; }

    // OK: makes the figure and closes, or keeps the window open after a wrong row.
    void BtnOkClick();

    // The controls, for tests and wiring.
    QComboBox* XColumn() const { return columns_[0]; }
    QComboBox* YColumn() const { return columns_[1]; }
    QComboBox* ZColumn() const { return columns_[2]; }
    QLineEdit* FirstRow() const { return firstRow_; }
    QLineEdit* LastRow() const { return lastRow_; }
    QCheckBox* Points() const { return points_; }
    QCheckBox* Polyline() const { return polyline_; }
    QComboBox* FigureName() const { return figureName_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }

private:
    void BuildControls();
    void SetTabOrder();
    void ShowChoices(const GraphWizardChoices& choices);
    GraphWizardChoices ReadChoices() const;

    TDocument& doc_;
    FormulaEnvironment& env_;
    MessageSink& messages_;
    int madeSlot_ = 0;

    QComboBox* columns_[3] = {};
    QLineEdit* firstRow_ = nullptr;
    QLineEdit* lastRow_ = nullptr;
    QCheckBox* points_ = nullptr;
    QCheckBox* polyline_ = nullptr;
    QComboBox* figureName_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace vortan
