#pragma once

#include <QDialog>
#include <QPoint>
#include <array>
#include <functional>
#include <optional>

#include "dialogs/OptionsAcceptance.h"
#include "session/Session.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vortan {

class TCalcForm;
class FormulaPictureBox;

// "オプション": the document-wide options on the pages "グラフ", "視点" and "関数" and
// the size of the table. The controls work on copies; " O K " checks the table size and
// stores everything with one undo snapshot, "ｷｬﾝｾﾙ" and Esc leave the document alone.
// Only the view page's "初期化" takes effect at once. Modal; run it with exec().
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // `calculator` (may be null: the base point cannot be edited then) edits the base point;
    // `windowState` (may be null) holds the drag direction.
    OptionsDialog(Session& session, TCalcForm* calculator, QWidget* parent = nullptr,
                  TWindowState* windowState = nullptr);
    ~OptionsDialog() override;

    // Runs after the options were stored (and after the view page's "初期化"): the owner
    // applies the view and redraws. Without it the document's observers get a redraw request.
    std::function<void()> applied;

    // The controls as values, and back.
    OptionsForm Form() const;
    void ShowForm(const OptionsForm& form);

    // " O K ": corrects a bad table size in its field and stays open, or stores and closes.
    void AcceptOptions();
    // The "初期化" of page 0 "グラフ", 1 "視点", 2 "関数".
    void ResetPage(int page);
    // The base-point picture's action: the formula in the calculator; one that uses baseP is refused.
    void EditBasePoint();

    // Controls, for the owner and for tests.
    QTabWidget* Pages() const { return pages_; }
    QCheckBox* ShowSyncBox() const { return showSync_; }
    QCheckBox* ShowPropertyBox() const { return showProperty_; }
    QCheckBox* GuideLineBox() const { return guideLine_; }
    QCheckBox* LabelFixBox() const { return labelFix_; }
    QCheckBox* AxisColourBox() const { return axisColour_; }
    QComboBox* ArcSizeList() const { return arcSize_; }
    QRadioButton* DensityButton(int level) const;
    QCheckBox* LimitVerticalBox() const { return limitVertical_; }
    QRadioButton* MoveObjectButton() const { return moveObject_; }
    QRadioButton* MoveEyeButton() const { return moveEye_; }
    FormulaPictureBox* BasePointPicture() const { return basePicture_; }
    QRadioButton* RadianButton() const { return radians_; }
    QRadioButton* DegreeButton() const { return degrees_; }
    QRadioButton* NaturalLogButton() const { return naturalLog_; }
    QRadioButton* CommonLogButton() const { return commonLog_; }
    QLineEdit* RowsField() const { return rows_; }
    QLineEdit* ColumnsField() const { return columns_; }
    QPushButton* ResetButton(int page) const;
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }

    void done(int result) override;

private:
    QWidget* BuildGraphPage();
    QWidget* BuildViewPage();
    QWidget* BuildFunctionPage();
    QWidget* BuildButtonRow();
    QPushButton* AddResetButton(QWidget* page, int index);
    void ShowTableSize(const TableSizeCheck& check);
    void Applied();

    Session& session_;
    TCalcForm* calculator_ = nullptr;
    TWindowState* windowState_ = nullptr;
    TVortanfunction basePoint_;

    QTabWidget* pages_ = nullptr;
    QCheckBox* showSync_ = nullptr;
    QCheckBox* showProperty_ = nullptr;
    QCheckBox* guideLine_ = nullptr;
    QCheckBox* labelFix_ = nullptr;
    QCheckBox* axisColour_ = nullptr;
    QComboBox* arcSize_ = nullptr;
    std::array<QRadioButton*, 5> density_{};
    QCheckBox* drawOnDrag_ = nullptr;
    QCheckBox* sphereFix_ = nullptr;
    QCheckBox* meshOnDrag_ = nullptr;
    QCheckBox* limitVertical_ = nullptr;
    QRadioButton* moveObject_ = nullptr;
    QRadioButton* moveEye_ = nullptr;
    FormulaPictureBox* basePicture_ = nullptr;
    QGroupBox* stereoGroup_ = nullptr;
    QRadioButton* radians_ = nullptr;
    QRadioButton* degrees_ = nullptr;
    QRadioButton* naturalLog_ = nullptr;
    QRadioButton* commonLog_ = nullptr;
    QLineEdit* rows_ = nullptr;
    QLineEdit* columns_ = nullptr;
    std::array<QPushButton*, 3> resetButtons_{};
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    // Where the dialog was last closed; it reopens there.
    static std::optional<QPoint> lastPosition_;
};

}  // namespace vortan
