#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "dialogs/ColourPalette.h"
#include "dialogs/MarkupMenu.h"
#include "document/SegmentRecord.h"
#include "session/Session.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace vortan {

class TCalcForm;

// "連結図形のプロパティ": edits a copy of one connected figure (its shape, vertices, pens, fills, option,
// front/back distinction and caption) and writes it back only when the vertex list fits the shape.
// Modal; run it with exec(). Closing refreshes the data panel's connected-figure rows.
class SegmentPropertyDialog : public QDialog {
    Q_OBJECT
public:
    // `number` is the connected figure 1-60; `palette` (may be null) offers the colour, width, line style and
    // pattern choosers; `calculator` (may be null) serves the caption menu's "[関数電卓]".
    SegmentPropertyDialog(Session& session, int number, TFmSetColor* palette = nullptr, QWidget* parent = nullptr,
                          TCalcForm* calculator = nullptr);
    ~SegmentPropertyDialog() override;

    int Number() const { return number_; }
    // The edited copy as the controls last set it (shape, pens, fills, caption position).
    const Tsegment& EditedRecord() const { return seg_; }

    // Controls, for the owner and for tests.
    QLineEdit* VertexField() const { return vertexField_; }
    QRadioButton* ShapeButton(int shape) const;
    QCheckBox* OptionBox() const { return optionBox_; }
    QCheckBox* FrontBackBox() const { return frontBackBox_; }
    QCheckBox* AfterimageBox() const { return afterimageBox_; }
    QComboBox* CaptionField() const { return captionField_; }
    QToolButton* PositionButton(int position) const;
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* DeleteButton() const { return deleteButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    QWidget* CaptionPanel() const { return captionPanel_; }
    QWidget* SecondStylePanel() const { return secondStyle_.panel; }
    QToolButton* FillButton(bool second) const { return (second ? secondStyle_ : firstStyle_).fill; }
    QToolButton* PatternButton(bool second) const { return (second ? secondStyle_ : firstStyle_).pattern; }

    // The menus the right mouse button opens, built for the present state.
    std::unique_ptr<QMenu> BuildVertexMenu();
    std::unique_ptr<QMenu> BuildStyleMenu();

    // Chooses a shape as its button does; 0 is what "削 除" sets.
    void SelectShape(int shape);
    // Accepts as " O K " does: deletes, refuses with a message, or stores the record and closes.
    void AcceptEdits();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct StyleButtons {
        QWidget* panel = nullptr;
        QToolButton* colour = nullptr;
        QToolButton* width = nullptr;
        QToolButton* style = nullptr;
        QToolButton* fill = nullptr;
        QToolButton* pattern = nullptr;
    };

    void BuildLayout();
    QWidget* BuildShapePanel();
    QWidget* BuildStylePanel();
    StyleButtons BuildStyleRow(QWidget* parent);
    QWidget* BuildCaptionPanel();
    QWidget* BuildButtonRow();

    void ShowRecord();
    void ShowStyleButtons();
    void UpdatePanels();
    void RefreshCaptionPresets();
    void CaptionPresetChosen();
    void PositionClicked(int position);
    void ShowPositions();
    void OpenChooser(QToolButton* button);
    void PasteStyle();
    void DeleteFigure();
    void StoreFigure();
    bool InUse() const;

    Session& session_;
    int number_;
    QPointer<TFmSetColor> palette_;
    TCalcForm* calculator_ = nullptr;
    Tsegment seg_;

    QLineEdit* vertexField_ = nullptr;
    std::array<QRadioButton*, ShapeRightAngle + 1> shapeButtons_{};
    QCheckBox* afterimageBox_ = nullptr;
    QCheckBox* frontBackBox_ = nullptr;
    QCheckBox* optionBox_ = nullptr;
    StyleButtons firstStyle_;
    StyleButtons secondStyle_;
    QWidget* stylePanel_ = nullptr;
    QWidget* captionPanel_ = nullptr;
    QComboBox* captionField_ = nullptr;
    std::unique_ptr<MarkupMenu> markupMenu_;
    std::array<QToolButton*, 14> positionButtons_{};
    QPushButton* okButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    // Where the dialog was last closed; it reopens there.
    static std::optional<QPoint> lastPosition_;
};

}  // namespace vortan
