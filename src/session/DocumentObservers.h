/*
 * Fans each DocumentObserver notification out to a list of observers, so the document, which tells
 * one observer, reaches every window that joined. Each override forwards the same call with the
 * same arguments to the listed observers in the order they were added. The list holds raw pointers
 * and owns nothing, so an observer must be removed before it is destroyed.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "document/DocumentObserver.h"

namespace vortan {

// The document tells one observer; every window that follows it joins this list.
class DocumentObservers final : public DocumentObserver {
public:
    // Null and an observer already in the list are ignored, so each observer is told at most once
    // per notification.
    void Add(DocumentObserver* observer) {
        if (observer && std::find(list_.begin(), list_.end(), observer) == list_.end()) list_.push_back(observer);
    }
    // Removes every occurrence; removing an observer that is not in the list does nothing.
    void Remove(DocumentObserver* observer) { std::erase(list_, observer); }

    void FigureRowsChanged() override { Each(&DocumentObserver::FigureRowsChanged); }
    void UserFunctionRowsChanged() override { Each(&DocumentObserver::UserFunctionRowsChanged); }
    void ParameterRowsChanged() override { Each(&DocumentObserver::ParameterRowsChanged); }
    void SegmentRowsChanged() override { Each(&DocumentObserver::SegmentRowsChanged); }
    void NameChanged(int tokenCode) override { Each(&DocumentObserver::NameChanged, tokenCode); }
    void FigureSamplesInvalidated(int slot) override { Each(&DocumentObserver::FigureSamplesInvalidated, slot); }
    void UserFunctionSamplesInvalidated(int number) override {
        Each(&DocumentObserver::UserFunctionSamplesInvalidated, number);
    }
    void SegmentDrawingInvalidated(int number) override { Each(&DocumentObserver::SegmentDrawingInvalidated, number); }
    void RedrawRequested() override { Each(&DocumentObserver::RedrawRequested); }
    void DocumentReset() override { Each(&DocumentObserver::DocumentReset); }
    void DocumentLoaded() override { Each(&DocumentObserver::DocumentLoaded); }
    void ViewAreaRestored() override { Each(&DocumentObserver::ViewAreaRestored); }
    void AngleLockApplied(bool locked) override { Each(&DocumentObserver::AngleLockApplied, locked); }
    void PanelGroupsChanged() override { Each(&DocumentObserver::PanelGroupsChanged); }
    void NoteTextReplaced() override { Each(&DocumentObserver::NoteTextReplaced); }
    void FitGraphToScreen() override { Each(&DocumentObserver::FitGraphToScreen); }
    void ProjectNameChanged(const std::u16string& name) override { Each(&DocumentObserver::ProjectNameChanged, name); }
    void UndoStateChanged(bool canUndo, bool canRedo) override {
        Each(&DocumentObserver::UndoStateChanged, canUndo, canRedo);
    }

private:
    // A copy, so that an observer may leave the list while being told.
    template <typename Method, typename... Args>
    void Each(Method method, const Args&... args) {
        // Because the loop walks this copy, an observer added during a notification waits for the
        // next one, and an observer removed during it still receives this one.
        const std::vector<DocumentObserver*> now = list_;
        // The same arguments are passed by const reference to every observer in turn.
        for (DocumentObserver* o : now) (o->*method)(args...);
    }

    std::vector<DocumentObserver*> list_;
};

}  // namespace vortan
