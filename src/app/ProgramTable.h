#pragma once

#include <QPointer>
#include <functional>

#include "dialogs/NoteEditor.h"

namespace vortan {

class Session;
class TCalcForm;
class TableGrid;

// The table page of the note editor as the program wires it: the calculator edits the
// table formula and cell texts, accepting writes the grid into the document and redraws,
// and the graph wizard makes a point sequence from the selected columns.
class ProgramTable {
public:
    struct Hooks {
        std::function<void()> redraw;
        // Opens the figure property dialog of a figure the wizard made.
        std::function<void(int slot)> openFigure;
        bool largeDisplay = false;
    };

    ProgramTable(Session& session, TCalcForm* calculator, Hooks hooks);

    // Fills the editor's table-page hooks; the page opens on the document's table.
    void AddTo(NoteEditor::Hooks& editor);
    // Writes the grid into the document's table; true when the table changed.
    bool Accept(TableGrid& grid);
    // The graph-wizard button of the page.
    void RunWizard(TableGrid& grid);

private:
    Session& session_;
    QPointer<TCalcForm> calculator_;
    Hooks hooks_;
};

}  // namespace vortan
