#pragma once

#include <memory>

#include "app/ProgramScriptHost.h"
#include "document/DocumentObserver.h"
#include "output/Sound.h"
#include "output/SoundSynthesis.h"
#include "platform/QtSoundPlayer.h"
#include "script/ScriptRunner.h"
#include "script/ScriptSplit.h"
#include "session/Session.h"

namespace vortan {

// The document's script in the running program: translated whenever a project is
// read or an undo step restores one, run from the data panel's buttons and started
// by the redraw when a watched name changed.
class ProgramScripts final : public DocumentObserver {
public:
    ProgramScripts(Session& session, GraphWindow& graph, DataPanel& panel);
    ~ProgramScripts() override;

    // Rebuilds the script from the note text; true when every block compiled.
    bool Translate();
    // What a translation asks of the data panel.
    ScriptSplitHooks SplitHooks();
    ScriptRunner& Runner() { return runner_; }
    ProgramScriptHost& Host() { return host_; }
    TSound& Sound() { return sound_; }
    // Whether some block's On ... Change list names parameter 1-14.
    bool WatchesParameter(int parameter) const;

    void DocumentLoaded() override { Translate(); }
    void DocumentReset() override;

private:
    void ShowButtons();

    Session& session_;
    DataPanel& panel_;
    QtSoundPlayer player_;
    TSound sound_{player_};
    // Sampling sets the variable parameter without telling anyone, so no point may be remembered.
    ScriptEnvironment soundEnvironment_{session_.env};
    SoundSynthesis synthesis_{soundEnvironment_, session_.messages, sound_};
    ProgramScriptHost host_;
    ScriptRunner runner_{session_, host_};
};

}  // namespace vortan
