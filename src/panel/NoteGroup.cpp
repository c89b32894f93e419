/*
 * Lays out the notes group as part of DataPanel: script buttons stacked from the top, with docked
 * sticker widgets below them. SetSBScript creates buttons lazily, up to kScriptButtonSlots, and
 * hides unused slots. PlaceScriptButtons positions the visible ones. NoteGroupHeight uses the same
 * ScriptButtonTop spacing and 4-pixel gap, so the group's height matches what PlaceScriptButtons
 * lays out.
 */
#include "panel/NoteGroup.h"

#include <QToolButton>
#include <algorithm>

#include "panel/DataPanel.h"
#include "panel/RowLayout.h"

namespace vortan {

namespace {
constexpr int kButtonGap = 4;
constexpr int kFirstButtonTop = 22;
}  // namespace

int NoteGroupHeight(int visibleButtons, int buttonHeight, int stickersHeight) {
    // With no visible buttons and no stickers, the group keeps its fixed default height.
    // Otherwise, for 2 buttons 20 pixels high and no stickers, the height is 22+2*24 = 70, plus 0,
    // plus 4, giving 74.
    if (visibleButtons <= 0 && stickersHeight <= 0) return kNoteGroupHeight;
    return ScriptButtonTop(visibleButtons, buttonHeight) + stickersHeight + kButtonGap;
}

// Index 0 sits at 22, and each further index adds the button height plus the 4-pixel gap.
int ScriptButtonTop(int index, int buttonHeight) { return kFirstButtonTop + index * (buttonHeight + kButtonGap); }

// Buttons are created when first needed and kept; slots beyond the blocks are hidden.
void DataPanel::SetSBScript(const std::vector<ScriptButtonState>& blocks) {
    // Blocks beyond the slot count are ignored.
    const int count = std::min<int>(static_cast<int>(blocks.size()), kScriptButtonSlots);
    for (int i = 0; i < kScriptButtonSlots; ++i) {
        QToolButton*& button = scriptButtons_[static_cast<std::size_t>(i)];
        if (i >= count) {
            if (button) button->hide();
            continue;
        }
        if (!button) {
            button = new QToolButton(groups_[GroupNotes]);
            button->setAutoRaise(true);
            button->setToolTip(QString::fromStdU16String(u"ｽｸﾘﾌﾟﾄの実行"));
            // Script buttons reuse the add-user button's icon.
            button->setIcon(addUserButton_->icon());
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            // The lambda captures the slot index, so a button always runs the script at its
            // position, whatever text it shows later.
            connect(button, &QToolButton::clicked, this, [this, i] {
                if (hooks_.runScript) hooks_.runScript(i);
            });
        }
        const ScriptButtonState& block = blocks[static_cast<std::size_t>(i)];
        // "&" would turn the next letter into a shortcut instead of showing it.
        button->setText(QString::fromStdU16String(block.name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // A block marked invisible keeps its button but hides it, so VisibleScriptButtons and the
        // layout skip it.
        button->setVisible(block.visible);
    }
    LayoutGroups();
}

int DataPanel::VisibleScriptButtons() const {
    int visible = 0;
    for (QToolButton* button : scriptButtons_)
        if (button && !button->isHidden()) ++visible;
    return visible;
}

void DataPanel::SetDockedStickers(const std::vector<QWidget*>& stickers) {
    dockedStickers_ = stickers;
    // Stickers are reparented into the notes group, and LayoutGroups then positions them.
    for (QWidget* sticker : dockedStickers_) sticker->setParent(groups_[GroupNotes]);
    LayoutGroups();
}

int DataPanel::DockedStickersHeight() const {
    int height = 0;
    for (QWidget* sticker : dockedStickers_)
        if (sticker && !sticker->isHidden()) height += sticker->height() + kButtonGap;
    return height;
}

void DataPanel::PlaceScriptButtons(int width) {
    int index = 0;
    QFont font = this->font();
    // The font is three quarters of formulaSize but never below 9 points; for example, 16 gives
    // 12.
    font.setPointSize(std::max(9, units_.formulaSize * 3 / 4));
    for (QToolButton* button : scriptButtons_) {
        if (!button || button->isHidden()) continue;
        button->setFont(font);
        // The button width leaves a 4-pixel margin on each side and is clamped at 0 for narrow
        // panels.
        button->setGeometry(4, ScriptButtonTop(index++, units_.rowHeight), std::max(0, width - 8),
                            units_.rowHeight);
    }
    // Docked stickers follow the buttons, one below the other.
    int top = ScriptButtonTop(index, units_.rowHeight);
    for (QWidget* sticker : dockedStickers_) {
        if (!sticker || sticker->isHidden()) continue;
        sticker->move(4, top);
        // Raising keeps each sticker above any overlapping button.
        sticker->raise();
        top += sticker->height() + kButtonGap;
    }
}

}  // namespace vortan
