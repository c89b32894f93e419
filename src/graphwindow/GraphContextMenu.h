#pragma once

#include <QMenu>
#include <functional>

#include "graphwindow/GraphMenuContent.h"

namespace vortan {

// What the entries of the graph window's pop-up menu do; a null action leaves its entry disabled.
struct TGraphMenuActions {
    std::function<void()> pointProperty;
    std::function<void()> segmentProperty;
    std::function<void()> curveProperty;
    std::function<void()> surfaceProperty;
    std::function<void(int slot)> newPoint;
    std::function<void()> toggleConnect;
    std::function<void()> clearAfterimages;
    std::function<void()> options;
    std::function<void()> copy;
    std::function<void()> print;
};

// The pop-up menu for the content; the letters of "点を打つ" sit in a grid of one
// or two columns. The menu belongs to parent and deletes itself once it is closed.
QMenu* CreateGraphMenu(const TGraphMenuContent& content, const TGraphMenuActions& actions, QWidget* parent);

}  // namespace vortan
